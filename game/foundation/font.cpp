// Glyph tables and per-font facts.
#include "game/foundation/font.h"

#include "game/foundation/font_glyphs.inc"

const FontInfo k_FontInfo[FONT_COUNT] = {
    {14, "menu_big", 512.0f, 256.0f, 36.0f, 1},
    {21, "tiny_font", 256.0f, 512.0f, 20.0f, 0},
    {20, "button_font", 256.0f, 256.0f, 14.0f, 1},
};

const FontPaint k_FontPaint[FONT_COUNT] = {
    {FONT0_PAINT_SIZE, FONT0_PAINT_XSCALE},
    {FONT1_PAINT_SIZE, FONT1_PAINT_XSCALE},
    {FONT2_PAINT_SIZE, FONT2_PAINT_XSCALE},
};

const FontGlyphTable k_FontGlyphsStored[FONT_COUNT] = {
    {{FONT0_GLYPHS}},
    {{FONT1_GLYPHS}},
    {{FONT2_GLYPHS}},
};

FontGlyphTable g_FontGlyphs[FONT_COUNT];
// Starts at -1, a number no font has, so the first bind counts as a change of font.
i32 g_FontCurrent = -1;

// Each table is copied afresh from the stored one before any halving, so a second call gives the
// same values and does not halve twice.
void Font_InitTables(void) {
  for (i32 f = 0; f < FONT_COUNT; ++f) {
    g_FontGlyphs[f] = k_FontGlyphsStored[f];
    // Font 1 is already at sheet scale and stays as copied.
    if (!k_FontInfo[f].storedDoubled) continue;
    for (FontGlyph& g : g_FontGlyphs[f].glyphs) {
      // A missing glyph stays missing: its u stays negative.
      g.u *= 0.5f;
      g.v *= 0.5f;
      g.width *= 0.5f;
      g.height *= 0.5f;
      g.xOffset *= 0.5f;
      g.yOffset *= 0.5f;
      g.advance *= 0.5f;
    }
  }
}

float Font_Advance(i32 font, u8 c) {
  // The 4 is in sheet units, so a font 1 advance of 10 reads as 14.
  float advance = g_FontGlyphs[font].glyphs[c].advance;
  return font == 1 ? advance + 4.0f : advance;
}
