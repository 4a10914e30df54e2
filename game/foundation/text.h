// Text renderer: a queue of 900 glyph quads filled by the draw calls every
// frame and drawn from the three font sheets, with measuring, centred,
// right-aligned, wrapped and paragraph text, a time formatter, a text fade,
// the fade near the ship and the credits effect of shots knocking glyphs off.
#pragma once
#include "source/os/common/types.h"

struct ShaderProgram;

enum {
  TEXT_QUEUE_SIZE = 900,
  TEXT_LAYER_OVERLAY = 4,  // drawn last, by Text_RenderOverlay
  TEXT_LAYER_SHIP_FADE = 7,
  TEXT_CREDITS_STATE = 14,
  TEXT_VERTEX_BYTES = 40,
  TEXT_SLOT_BYTES = 4 * TEXT_VERTEX_BYTES,
};

struct GlyphQuad {
  float x, y;  // logical units, top-left of the glyph
  float u, v, width, height;
  u32 colour;  // 0xAABBGGRR
  float red, green, blue, alpha;
  i32 font;  // 0..2 (2 for pad icons)
  float glyphScale;
  i32 used;  // 0 for spaces and control characters
  i32 depth;
  u8 character;
  i32 layer;
};

struct TextState {
  GlyphQuad glyphs[TEXT_QUEUE_SIZE];
  i32 cursor;
  i32 hitCounter[TEXT_QUEUE_SIZE];  // credits: 0 not hit
  i32 hitX[TEXT_QUEUE_SIZE];
  i32 hitY[TEXT_QUEUE_SIZE];
  i32 hitShift;  // pending move of the hit counters (credits scroll)
  float fadeAlpha;
  i32 fadingIn;
  i32 fadingOut;
  float depth;
};
extern TextState g_Text;

void Text_Init(void);
float Text_Draw(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
float Text_DrawWhite(i32 font, const char* text, float x, float y, float scale, i32 layer);
float Text_DrawCentred(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
float Text_DrawRight(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
float Text_DrawWrapped(i32 font, const char* text, float x, float y, float leftMargin, float rightMargin, float scale,
                     i32 layer, u32 colour);
i32 Text_DrawParagraph(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour,
                       i32 firstLine);
float Text_DrawTime(i32 font, i32 seconds, float x, float y, float scale, i32 layer, u32 colour);
float Text_Width(i32 font, const char* text, float startX, float unused, float scale);
i32 Text_CountLines(i32 font, const char* text);
void Text_Clear(void);
void Text_SetDepth(float depth);
void Text_FadeOut(void);
void Text_FadeIn(void);
void Text_StopFade(void);
void Text_ClearGlyphHits(void);
i32 Text_IsButtonGlyph(u8 c);
i32 Text_IsExtendedChar(u8 c);

// The time as Text_DrawTime writes it ("mm:ss", or "--/--").
void Text_FormatTime(i32 seconds, char* out, u32 size);

// Per frame: the text fade step and the pending credits hit shift.
void Text_StepFade(void);
void Text_ApplyHitShift(void);
// The alpha a queued glyph is drawn with (fades and the fade near the ship).
float Text_GlyphAlpha(i32 slot);
// The credits shots against one glyph slot (game state 14).
void Text_HitTestCredits(i32 slot);

void Text_Render(void);         // every used glyph not on the overlay layer
void Text_RenderOverlay(void);  // the glyphs of the overlay layer
void Text_SetAttributes(ShaderProgram* program);

struct TexturedVertex;
// The four vertices of a queued glyph in the 960 x 544 drawing space (top-left,
// bottom-left, top-right, bottom-right). With overlay set: no fades and w 0;
// otherwise the fades apply and a knocked-off glyph's hit counter runs on.
void Text_BuildVertices(i32 slot, i32 overlay, TexturedVertex* out);
