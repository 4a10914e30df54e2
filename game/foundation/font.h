// The three bitmap fonts: glyph tables (compiled in), the sheet each font is
// drawn from, and binding a font's sheet and sizes to a program.
#pragma once
#include "source/os/common/types.h"

struct ShaderProgram;

enum {
  FONT_COUNT = 3,
  FONT_FIXED_CELLS = 5,  // a draw-call font number: font 0 in fixed cells
  FONT_GLYPHS = 256,
};

// One glyph: a rectangle on the font's sheet (texels; u < 0 marks a missing
// character) and its metrics (x offset, top above the baseline, advance).
struct FontGlyph {
  float u, v, width, height;
  float xOffset, yOffset, advance;
};

struct FontGlyphTable {
  FontGlyph glyphs[FONT_GLYPHS];
};

struct FontInfo {
  i32 sheet;           // sprite sheet the font is drawn from
  const char* name;    // the sheet's file name
  float texWidth;        // uniform size in texels
  float texHeight;
  float spaceWidth;
  i32 storedDoubled;   // table stored at twice the sheet's scale
};
extern const FontInfo k_FontInfo[FONT_COUNT];

// How the data tool renders a font's glyphs: a 26.6 pixel size and a 16.16
// horizontal scale, both in the table's stored units.
struct FontPaint {
  i32 size26_6;
  i32 xScale16_16;
};
extern const FontPaint k_FontPaint[FONT_COUNT];

// The tables as stored (fonts 0 and 2 at twice their sheet's scale) and as
// used at run time (all at sheet scale once Font_InitTables has run).
extern const FontGlyphTable k_FontGlyphsStored[FONT_COUNT];
extern FontGlyphTable g_FontGlyphs[FONT_COUNT];

// Copies the stored tables and halves the rectangles and metrics of fonts 0
// and 2.
void Font_InitTables(void);

// The advance of a glyph as read (font 1 adds 4 to its stored advance).
float Font_Advance(i32 font, u8 c);

extern i32 g_FontCurrent;  // font whose sizes and sheet are bound, -1 none

// Sends the font's sizes to the program and binds its sheet when the font
// differs from the current one.
void Font_Bind(ShaderProgram* program, i32 font);
