// The glyph queue and the layout calls: drawing, measuring, wrapping,
// paragraphs and times. Nothing here touches GL (text_gl.cpp draws).
#include "game/foundation/text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/foundation/batch.h"
#include "game/foundation/font.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/random.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/zone/ship.h"

// Turns strings into glyph slots in g_Text and later turns those slots into vertices. A draw call
// works out a Placement for each character, and QueuePlacement writes it at the cursor and returns
// the moved pen; centring, right alignment and paragraphs measure with Text_Width first. Depth is
// copied into each glyph, so it must be set before drawing. Text_BuildVertices then reads a slot
// and applies the fades and the credits hit state, which is kept per slot beside the queue.
TextState g_Text = {};

namespace {

constexpr float k_LogicalWidth = 480.0f;
constexpr i32 k_ParagraphLeft = 32;
constexpr i32 k_ParagraphSpacing = 18;
// An x position, not a width: with the left edge at 32, a line has 416 units.
constexpr i32 k_ParagraphLimit = 448;
constexpr i32 k_ParagraphWordMax = 100;  // bytes of one word, its space and the terminator

float Trunc(float v) { return std::trunc(v); }

bool IsDrawIcon(u8 c) { return c == '<' || c == '&' || c == '#' || c == '$' || c == '{' || c == '}'; }
// Leaves out the braces, which PlaceForDraw treats as icons; PlaceForWrap and Text_Width give them
// their ordinary offsets and advance.
bool IsPadIcon(u8 c) { return c == '<' || c == '&' || c == '#' || c == '$'; }

// The font whose table a draw call reads: 5 is font 0 in fixed cells, and a
// number that names no font reads font 2.
i32 TableFont(i32 font) {
  if (font == FONT_FIXED_CELLS) return 0;
  return (font >= 0 && font < FONT_COUNT) ? font : 2;
}

// Red is the lowest byte and alpha the highest: 0x80FF0000 is pure blue at alpha 128/255, about
// 0.5.
void SetColour(GlyphQuad& q, u32 colour) {
  q.colour = colour;
  q.red = (float)(colour & 0xFF) / 255.0f;
  q.green = (float)((colour >> 8) & 0xFF) / 255.0f;
  q.blue = (float)((colour >> 16) & 0xFF) / 255.0f;
  q.alpha = (float)(colour >> 24) / 255.0f;
}

// How one character is placed: the glyph, the slot's font and scale, offsets
// and the advance (all already multiplied out except where noted).
struct Placement {
  const FontGlyph* glyph;
  i32 slotFont;
  float glyphScale;
  float xOffset;   // added to the pen before truncation
  float yOffset;   // glyph top above the baseline, in glyph units (x glyph scale)
  float advance;   // added to the glyph's x before truncation
  float penShift;  // moves the pen before placing (icons)
  bool used;
  bool white;
};

// Writes the placement into the slot at the cursor and returns the new pen.
float QueuePlacement(const Placement& p, u8 c, float pen, float baseline, i32 layer, u32 colour) {
  pen += p.penShift;
  i32 slot = g_Text.cursor;
  GlyphQuad& q = g_Text.glyphs[slot];
  // Both the glyph's x and the returned pen are cut to whole units. Pen 10 with offset 1.6 and
  // advance 7.7 gives x 11 and pen 18. Text_Width repeats the same two cuts; change them together
  // or measured and drawn widths drift apart.
  float x = Trunc(pen + p.xOffset);
  q.x = x;
  q.y = baseline - p.yOffset * p.glyphScale;
  q.u = p.glyph->u;
  q.v = p.glyph->v;
  q.width = p.glyph->width;
  q.height = p.glyph->height;
  // White icons keep the string's alpha: 0x80123456 becomes 0x80FFFFFF.
  SetColour(q, p.white ? (colour & 0xFF000000u) | 0x00FFFFFFu : colour);
  q.font = p.slotFont;
  q.glyphScale = p.glyphScale;
  q.used = p.used ? 1 : 0;
  q.depth = (i32)Trunc(g_Text.depth);
  q.character = c;
  q.layer = layer;
  // In the credits the glyph's position is kept for Text_HitTestCredits, and its counter is left
  // alone so that a hit survives the text being queued again. In other states the counter is
  // cleared, so an old hit cannot mark a new glyph.
  if (g_GameState == TEXT_CREDITS_STATE) {
    g_Text.hitX[slot] = (i32)x;
    g_Text.hitY[slot] = (i32)(baseline - Trunc(p.yOffset * p.glyphScale));
  } else {
    g_Text.hitCounter[slot] = 0;
  }
  // The cursor stops at the last slot. When the queue is full, further glyphs overwrite that slot
  // while the pen still advances.
  if (g_Text.cursor < TEXT_QUEUE_SIZE - 1) ++g_Text.cursor;
  return Trunc(x + p.advance);
}

// Offsets and advance of an ordinary character (not an icon).
void PlaceText(Placement& p, i32 font, i32 tf, u8 c, float s) {
  p.yOffset = p.glyph->yOffset;
  if (c <= 32) p.xOffset = k_FontInfo[tf].spaceWidth * s;
  else if (font == FONT_FIXED_CELLS) p.xOffset = 22.0f * s;
  else p.xOffset = p.glyph->xOffset * s;
  // In fixed cells a visible character moves the pen by 22 + 10 = 32 units times s, whatever its
  // glyph; at scale 1, where s is 0.5, that is 11 + 5 = 16.
  p.advance = font == FONT_FIXED_CELLS ? 10.0f * s : Font_Advance(tf, c) * s;
}

// Placement of c by the rules of Text_Draw (replace: missing glyphs become "?").
Placement PlaceForDraw(i32 font, u8& c, float s) {
  i32 tf = TableFont(font);
  Placement p = {};
  const FontGlyph* g = &g_FontGlyphs[tf].glyphs[c];
  // A negative u marks a glyph missing from the table. c is a reference, so the slot also records
  // the question mark.
  if (g->u < 0.0f && !Text_IsButtonGlyph(c)) {
    c = '?';
    g = &g_FontGlyphs[tf].glyphs[c];
  }
  p.glyph = g;
  p.slotFont = tf;
  p.glyphScale = s;
  p.used = c > 32;
  // Icon glyphs come from font 2 even in a font 1 string. There the glyph scale is fixed at 0.375
  // while the advance still follows s: 42 units at scale 1.
  if ((tf == 1 || tf == 2) && IsDrawIcon(c)) {
    p.glyph = &g_FontGlyphs[2].glyphs[c];
    p.slotFont = 2;
    p.white = true;
    p.penShift = -2.0f;
    p.xOffset = 0.0f;
    if (tf == 1) {
      p.yOffset = 41.0f;
      p.glyphScale = 0.375f;
      p.advance = 84.0f * s;
    } else {
      p.yOffset = 42.0f;
      p.advance = 58.0f * s;
    }
    return p;
  }
  PlaceText(p, font, tf, c, s);
  return p;
}

// Placement by the rules of Text_DrawWrapped: no "?" replacement; only the
// four pad icons, at glyph scale 0.375 in the string's colour.
Placement PlaceForWrap(i32 font, u8 c, float s) {
  i32 tf = TableFont(font);
  Placement p = {};
  const FontGlyph* g = &g_FontGlyphs[tf].glyphs[c];
  p.glyph = g;
  p.slotFont = tf;
  p.glyphScale = s;
  p.used = c > 32;
  if ((tf == 1 || tf == 2) && IsPadIcon(c)) {
    p.glyph = &g_FontGlyphs[2].glyphs[c];
    p.slotFont = 2;
    p.penShift = -2.0f;
    p.glyphScale = 0.375f;
    p.yOffset = 41.0f;
    // Always 24 units, independent of the string's scale.
    p.advance = 64.0f * 0.375f;
    return p;
  }
  PlaceText(p, font, tf, c, s);
  return p;
}

// The paragraph layout shared by Text_DrawParagraph (draw) and
// Text_CountLines (measure only). Returns the line breaks laid out.
i32 LayoutParagraph(const char* text, float y, float wordScale, i32 layer, u32 colour, i32 firstLine, bool draw,
                    i32 lineLimit) {
  i32 line = 0;
  float pen = (float)k_ParagraphLeft;
  const char* p = text;
  char word[k_ParagraphWordMax];
  while (*p) {
    while (*p == ' ' || *p == '#') ++p;
    if (!*p) break;
    // An @ at the start of a word forces a new line and is not drawn. Standing alone it leaves an
    // empty word, which only breaks the line.
    bool forced = false;
    if (*p == '@') {
      forced = true;
      ++p;
    }
    // Stops at 98 bytes, leaving room for the added space and the terminator; a longer word is
    // laid out in pieces.
    u32 n = 0;
    while (*p && *p != ' ' && *p != '#' && n < k_ParagraphWordMax - 2) word[n++] = *p++;
    if (forced) {
      ++line;
      pen = (float)k_ParagraphLeft;
      if (line >= lineLimit) break;
    }
    if (n == 0) continue;
    word[n++] = ' ';
    word[n] = 0;
    // The measure includes the added space, so a word wraps once the pen after that space would
    // pass 448. A word wider than a whole line is not split and overruns.
    float end = Text_Width(2, word, pen, 0.0f, wordScale);
    if (end > (float)k_ParagraphLimit) {
      ++line;
      pen = (float)k_ParagraphLeft;
      if (line >= lineLimit) break;
      end = Text_Width(2, word, pen, 0.0f, wordScale);
    }
    float lineY = y + (float)(k_ParagraphSpacing * (line - firstLine));
    // Lines outside the visible band take no queue slots, but the pen still moves to the measured
    // end so that the breaks go on being counted.
    if (draw && lineY > 9.0f && lineY < 271.0f) pen = Text_Draw(2, word, pen, lineY, wordScale, layer, colour);
    else pen = end;
  }
  return line;
}

}  // namespace

// Characters exempt from the question mark replacement in PlaceForDraw.
i32 Text_IsButtonGlyph(u8 c) {
  return c == '<' || c == '&' || c == '#' || c == '$' || c == '{' || c == '}' || c == '[' || c == ']';
}

i32 Text_IsExtendedChar(u8 c) { return c == 128 || c == 130 || c == 163 || c == 166 || c == 172; }

float Text_Draw(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour) {
  // The halving pairs with the doubling in Text_BuildVertices: at scale 1, one unit of glyph width
  // covers one output unit.
  float s = scale * 0.5f;
  float pen = x;
  for (const u8* p = (const u8*)text; *p; ++p) {
    u8 c = *p;
    Placement pl = PlaceForDraw(font, c, s);
    pen = QueuePlacement(pl, c, pen, y, layer, colour);
  }
  return pen;
}

float Text_DrawWhite(i32 font, const char* text, float x, float y, float scale, i32 layer) {
  return Text_Draw(font, text, x, y, scale, layer, 0xFFFFFFFFu);
}

// Returns the final pen position, which equals the width only when startX is 0.
float Text_Width(i32 font, const char* text, float startX, float unused, float scale) {
  i32 tf = (font == 0 || font == 1) ? font : 2;
  float s = scale * 0.5f;
  float pen = startX;
  for (const u8* p = (const u8*)text; *p; ++p) {
    u8 c = *p;
    float xOffset, advance;
    if (tf != 0 && IsPadIcon(c)) {
      pen -= 2.0f;
      xOffset = 0.0f;
      advance = (tf == 1 ? 84.0f : 58.0f) * s;
    } else {
      const FontGlyph& g = g_FontGlyphs[tf].glyphs[c];
      xOffset = (c <= 32 ? k_FontInfo[tf].spaceWidth : g.xOffset) * s;
      advance = Font_Advance(tf, c) * s;
    }
    float gx = Trunc(pen + xOffset);
    pen = Trunc(gx + advance);
  }
  return pen;
}

// Centres on the 480-unit screen; x is not read. A width of 101 starts at 189 by integer division.
float Text_DrawCentred(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour) {
  i32 width = (i32)Text_Width(font, text, 0.0f, 0.0f, scale);
  return Text_Draw(font, text, (float)(((i32)k_LogicalWidth - width) / 2), y, scale, layer, colour);
}

// x is the right edge: a string 60 units wide with x = 400 starts at 340.
float Text_DrawRight(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour) {
  return Text_Draw(font, text, x - Text_Width(font, text, 0.0f, 0.0f, scale), y, scale, layer, colour);
}

float Text_DrawWrapped(i32 font, const char* text, float x, float y, float leftMargin, float rightMargin, float scale,
                     i32 layer, u32 colour) {
  float s = scale * 0.5f;
  float pen = x;
  i32 length = (i32)strlen(text);
  i32 lineStart = 0;  // first character of the current line
  for (i32 i = 0; i < length; ++i) {
    u8 c = (u8)text[i];
    Placement pl = PlaceForWrap(font, c, s);
    pen = QueuePlacement(pl, c, pen, y, layer, colour);
    // Glyphs are queued first and taken back if the line turns out too long, so a break happens
    // only after the pen has passed the margin.
    if (pen <= rightMargin) continue;
    // The step uses the scale of the glyph that overflowed. In font 2 at scale 1, y = 100 goes to
    // 110, then 117; on layer 6 it goes on to 137.
    y = Trunc(y + 20.0f * pl.glyphScale);
    if (TableFont(font) == 2) y = Trunc(y + 15.0f * pl.glyphScale);
    if (layer == 6) y = Trunc(y + 40.0f * pl.glyphScale);
    // Back to the last space of this line, so that the partial word moves to
    // the new line; a line without a space breaks after the current glyph.
    i32 j = i + 1;
    while (j > lineStart && text[j] != ' ') --j;
    // If "ab cde" overflows at d, the space is at 2 and i is 4: two glyphs are taken back and the
    // loop resumes at c. If the space comes right after the overflowing glyph, nothing is taken
    // back and the space is skipped.
    if (text[j] == ' ') {
      i32 back = j <= i ? i - j : 0;  // glyphs queued after the space
      g_Text.cursor = g_Text.cursor > back ? g_Text.cursor - back : 0;
      i = j;  // the next line starts after the space
    }
    lineStart = i + 1;
    pen = leftMargin;
  }
  // The y of the last line, not the pen, so a caller can continue below it.
  return y;
}

// Counts breaks, so text on one line gives 0. The font argument is not read; the layout measures
// in font 2.
i32 Text_CountLines(i32 font, const char* text) {
  return LayoutParagraph(text, 0.0f, 1.0f, 0, 0, 0, false, 0x7FFFFFFF);
}

i32 Text_DrawParagraph(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour,
                       i32 firstLine) {
  i32 total = Text_CountLines(2, text);
  i32 laidOut = LayoutParagraph(text, y, scale * 0.5f, layer, colour, firstLine, true, total + 15);
  // The distance from y to the last line laid out: 5 breaks with firstLine 2 give 54.
  return k_ParagraphSpacing * laidOut - k_ParagraphSpacing * firstLine;
}

void Text_FormatTime(i32 seconds, char* out, u32 size) {
  // 10000 and negative values stand for no time and print dashes. Minutes are not carried into
  // hours: 3725 prints as 62:05.
  if (seconds == 10000 || seconds < 0) {
    snprintf(out, size, "--/--");
    return;
  }
  snprintf(out, size, "%02d:%02d", seconds / 60, seconds % 60);
}

float Text_DrawTime(i32 font, i32 seconds, float x, float y, float scale, i32 layer, u32 colour) {
  char text[32];
  Text_FormatTime(seconds, text, sizeof(text));
  return Text_Draw(font, text, x, y, scale, layer, colour);
}

// Hit counters and fade state are kept, so both carry over to the text queued next.
void Text_Clear(void) {
  for (GlyphQuad& q : g_Text.glyphs) q.used = 0;
  g_Text.cursor = 0;
  g_Text.depth = 0.0f;
}

void Text_SetDepth(float depth) { g_Text.depth = depth; }

// fadingOut stays set once alpha reaches 0, which keeps the text invisible until Text_FadeIn or
// Text_StopFade.
void Text_FadeOut(void) {
  g_Text.fadeAlpha = 1.0f;
  g_Text.fadingOut = 1;
}

void Text_FadeIn(void) {
  g_Text.fadingIn = 1;
  g_Text.fadeAlpha = 0.0f;
  g_Text.fadingOut = 0;
}

void Text_StopFade(void) {
  g_Text.fadingIn = 0;
  g_Text.fadingOut = 0;
  g_Text.fadeAlpha = 1.0f;
}

void Text_ClearGlyphHits(void) {
  memset(g_Text.hitCounter, 0, sizeof(g_Text.hitCounter));
  g_Text.hitShift = 0;
}

// A full fade takes 32 calls. Fading in, the 31st reaches 31/32 = 0.96875, and the next sets
// exactly 1 and ends the fade.
void Text_StepFade(void) {
  const float step = 1.0f / 32.0f;
  if (g_Text.fadingIn) {
    if (g_Text.fadeAlpha >= 0.96875f) {
      g_Text.fadeAlpha = 1.0f;
      g_Text.fadingIn = 0;
    } else {
      g_Text.fadeAlpha += step;
      if (g_Text.fadeAlpha > 1.0f) g_Text.fadeAlpha = 1.0f;
    }
  }
  if (g_Text.fadingOut) {
    if (g_Text.fadeAlpha <= step) g_Text.fadeAlpha = 0.0f;
    else g_Text.fadeAlpha -= step;
  }
}

// Moves the counters down with their glyphs when the first n leave the queue: with n = 3, slot 5
// moves to slot 2. Going upwards reads each counter before it is overwritten, and clearing
// hitShift makes the shift apply once.
void Text_ApplyHitShift(void) {
  i32 n = g_Text.hitShift;
  if (g_GameState != TEXT_CREDITS_STATE || n <= 0) return;
  for (i32 i = 0; i < TEXT_QUEUE_SIZE; ++i)
    g_Text.hitCounter[i] = i + n < TEXT_QUEUE_SIZE ? g_Text.hitCounter[i + n] : 0;
  g_Text.hitShift = 0;
}

float Text_GlyphAlpha(i32 slot) {
  const GlyphQuad& q = g_Text.glyphs[slot];
  float a = q.alpha;
  // The fade is a ceiling, not a factor: a glyph at 0.4 stays at 0.4 until the fade drops below
  // that.
  if ((g_Text.fadingIn || g_Text.fadingOut) && a > g_Text.fadeAlpha) a = g_Text.fadeAlpha;
  if (q.layer == TEXT_LAYER_SHIP_FADE) {
    float dx = q.x - g_ShipX, dy = q.y - g_ShipY;
    // Squared distance from the ship: 40 units away gives 0.4, and beyond about 63 units the glyph
    // keeps its own alpha.
    float d = (dy * dy + dx * dx) * 0.00025f;
    if (d < 1.0f && d < a) a = d;
  }
  return a;
}

// Needs the positions QueuePlacement stores in the credits state. A glyph already hit is passed
// over, so later shots fly through it. Layer 1 glyphs have the larger box and use up shots without
// being marked themselves.
void Text_HitTestCredits(i32 slot) {
  const GlyphQuad& q = g_Text.glyphs[slot];
  if (q.font == 2) return;
  float r = q.layer == 1 ? 20.0f : 10.0f;
  for (i32 k = 0; k < CREDITS_SHOTS && g_Text.hitCounter[slot] == 0; ++k) {
    CreditsShot& shot = g_CreditsShots[k];
    if (!shot.active || shot.y >= 230.0f) continue;
    float hx = (float)g_Text.hitX[slot], hy = (float)g_Text.hitY[slot];
    if (std::fabs(shot.x - hx) >= r || std::fabs(shot.y - hy) >= r) continue;
    if (q.layer != 1) {
      g_Text.hitCounter[slot] = 1;
      Sfx_Play(23 + Random_Next() % 3, 100);
      CreditsSpark& spark = g_CreditsSparks[k];
      spark.timer = 20;
      spark.x = hx - 8.0f;
      spark.y = hy - 8.0f;
    }
    shot.active = 0;
  }
}

// Writes the corners in strip order, top left, bottom left, top right, bottom right. An overlay
// ignores the fades and the hit state and gets w = 0.
void Text_BuildVertices(i32 slot, i32 overlay, TexturedVertex* out) {
  const GlyphQuad& q = g_Text.glyphs[slot];
  float alpha = overlay ? q.alpha : Text_GlyphAlpha(slot);
  float x0 = 2.0f * q.x, y0 = 2.0f * q.y;
  float x1 = 2.0f * (q.x + q.width * q.glyphScale), y1 = 2.0f * (q.y + q.height * q.glyphScale);
  const float corners[4][4] = {
      {x0, y0, q.u, q.v},
      {x0, y1, q.u, q.v + q.height},
      {x1, y0, q.u + q.width, q.v},
      {x1, y1, q.u + q.width, q.v + q.height},
  };
  bool hit = !overlay && g_Text.hitCounter[slot] > 0 && q.font != 2;
  for (i32 k = 0; k < 4; ++k) {
    TexturedVertex& v = out[k];
    v.x = corners[k][0];
    v.y = corners[k][1];
    v.z = (float)q.depth;
    v.w = overlay ? 0.0f : g_VertexW;
    v.u = corners[k][2];
    v.v = corners[k][3];
    v.r = q.red;
    v.g = q.green;
    v.b = q.blue;
    v.a = alpha;
    if (hit) {
      // Counts once per vertex, so each build adds four: from 1, the corners get w of 2/300 to
      // 5/300. Building a slot twice in a frame would run its hit effect at double speed.
      ++g_Text.hitCounter[slot];
      v.w = (float)g_Text.hitCounter[slot] / 300.0f;
      v.a = alpha / 3.0f;
    }
  }
}
