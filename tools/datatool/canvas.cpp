/*
 * Paints antialiased shapes, glows, gradients and 5x7 text into a float RGBA buffer and converts
 * it to bytes. Most shapes are a signed distance plus a colour function, which Canvas_Shape turns
 * into coverage per pixel; pixels are then written by Canvas_Blend alone. Callers work in texels,
 * which the canvas scale converts to pixels, while the clip is held in pixels. That clip belongs
 * to the thread and not to a canvas, so Canvas_Init or Canvas_Clip has to run on the painting
 * thread first, and again when it switches canvas.
 */
#include "tools/datatool/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Takes 0xRRGGBB: 0xFF8000 gives 1.0, 0.502 and 0.0.
Colour Colour_Rgb(u32 rgb, float alpha) {
  return Colour{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Alpha is mixed as well. t is not clamped, so values outside 0 to 1 extrapolate.
Colour Colour_Mix(Colour a, Colour b, float t) {
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Caps each channel at 1 and leaves alpha alone.
Colour Colour_Scale(Colour c, float k) {
  return Colour{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Per thread, so several canvases can be painted side by side.
static thread_local struct {
  i32 x0, y0, x1, y1;
} s_Clip;

void Canvas_Init(Canvas* canvas, i32 width, i32 height, float scale) {
  canvas->width = width;
  canvas->height = height;
  canvas->scale = scale;
  canvas->rgba.assign((size_t)width * height * 4, 0.0f);
  // An empty rectangle selects the whole canvas. This has to follow the size assignments, which
  // Canvas_Clip reads.
  Canvas_Clip(canvas, 0, 0, 0, 0);
}

// Replaces the current clip instead of intersecting with it. Edges round outwards and the far ones
// are exclusive: at scale 1, x = 1.5 with w = 2 covers pixels 1 to 3.
void Canvas_Clip(Canvas* canvas, float x, float y, float w, float h) {
  if (w <= 0 || h <= 0) {
    s_Clip = {0, 0, canvas->width, canvas->height};
    return;
  }
  float s = canvas->scale;
  s_Clip.x0 = std::max(0, (i32)floorf(x * s));
  s_Clip.y0 = std::max(0, (i32)floorf(y * s));
  s_Clip.x1 = std::min(canvas->width, (i32)ceilf((x + w) * s));
  s_Clip.y1 = std::min(canvas->height, (i32)ceilf((y + h) * s));
}

// Source-over blending with straight, not premultiplied, alpha. White at alpha 0.5 over opaque
// black gives 0.5 at alpha 1; over an empty pixel it stays pure white at alpha 0.5, because the
// division by outA takes the empty pixel's black out again.
void Canvas_Blend(Canvas* canvas, i32 px, i32 py, Colour c, float coverage) {
  // Also the bounds check for the index below, so the clip must never reach past the canvas.
  if (px < s_Clip.x0 || py < s_Clip.y0 || px >= s_Clip.x1 || py >= s_Clip.y1) return;
  float a = c.a * coverage;
  if (a <= 0.0f) return;
  float* p = &canvas->rgba[((size_t)py * canvas->width + px) * 4];
  float outA = a + p[3] * (1.0f - a);
  if (outA <= 0.0f) return;
  for (i32 k = 0; k < 3; ++k) {
    // Indexing from r relies on r, g and b being consecutive floats in Colour.
    float src = (&c.r)[k];
    p[k] = (src * a + p[k] * p[3] * (1.0f - a)) / outA;
  }
  // Written last, because the loop above still needs the old alpha.
  p[3] = outA;
}

std::vector<u8> Canvas_ToBytes(const Canvas& canvas) {
  std::vector<u8> out(canvas.rgba.size());
  for (size_t i = 0; i < out.size(); ++i) {
    float v = canvas.rgba[i];
    // Clamped first, since a value outside 0 to 255 would not survive the cast to u8.
    out[i] = (u8)lrintf(std::clamp(v, 0.0f, 1.0f) * 255.0f);
  }
  return out;
}

// Walks the pixels of a texel-space bounding box; distance(x, y) is a signed
// distance in texels (negative inside).
template <typename Distance, typename Shade>
static void Canvas_Shape(Canvas* c, float bx0, float by0, float bx1, float by1, Distance distance, Shade shade) {
  float s = c->scale;
  // One extra pixel on each side keeps the soft edge, which reaches half a pixel beyond the
  // outline.
  i32 x0 = std::max(s_Clip.x0, (i32)floorf(bx0 * s) - 1), x1 = std::min(s_Clip.x1, (i32)ceilf(bx1 * s) + 1);
  i32 y0 = std::max(s_Clip.y0, (i32)floorf(by0 * s) - 1), y1 = std::min(s_Clip.y1, (i32)ceilf(by1 * s) + 1);
  for (i32 py = y0; py < y1; ++py) {
    float ty = (py + 0.5f) / s;
    for (i32 px = x0; px < x1; ++px) {
      float tx = (px + 0.5f) / s;
      float d = distance(tx, ty) * s;  // pixels
      // Coverage falls from 1 to 0 across one pixel centred on the outline: d = -0.5 gives 1, 0
      // gives 0.5 and 0.5 gives 0.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0.0f) Canvas_Blend(c, px, py, shade(tx, ty), coverage);
    }
  }
}

void Canvas_FillCircle(Canvas* c, float cx, float cy, float radius, Colour colour) {
  Canvas_Shape(
      c, cx - radius, cy - radius, cx + radius, cy + radius,
      [&](float x, float y) { return hypotf(x - cx, y - cy) - radius; }, [&](float, float) { return colour; });
}

void Canvas_FillEllipse(Canvas* c, float cx, float cy, float rx, float ry, Colour colour) {
  // The distance is approximate: exact along the shorter axis, too small along the longer one.
  // With radii 10 and 5, a point one texel past the long end measures (1.1 - 1) * 5 = 0.5, so the
  // edge is softer there. Both radii are divisors and must be above zero.
  float k = std::min(rx, ry);
  Canvas_Shape(
      c, cx - rx, cy - ry, cx + rx, cy + ry,
      [&](float x, float y) { return (hypotf((x - cx) / rx, (y - cy) / ry) - 1.0f) * k; },
      [&](float, float) { return colour; });
}

// The band is centred on the radius: radius 10 with thickness 2 covers 9 to 11.
void Canvas_Ring(Canvas* c, float cx, float cy, float radius, float thickness, Colour colour) {
  float r = radius + thickness;
  Canvas_Shape(
      c, cx - r, cy - r, cx + r, cy + r,
      [&](float x, float y) { return fabsf(hypotf(x - cx, y - cy) - radius) - thickness / 2.0f; },
      [&](float, float) { return colour; });
}

// qx and qy are measured from the centre of the corner arc. The hypotf term handles points beyond
// it, and the min term gives the depth inside. With half sizes 10 and 5 and r = 2, a point 10 to
// the right has qx = 2 and qy = -3, so 2 + 0 - 2 = 0, on the outline.
static float Canvas_RoundBoxDistance(float x, float y, float bx, float by, float hw, float hh, float r) {
  float qx = fabsf(x - bx) - hw + r, qy = fabsf(y - by) - hh + r;
  float outside = hypotf(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

void Canvas_FillRect(Canvas* c, float x, float y, float w, float h, Colour colour) {
  Canvas_FillRoundRect(c, x, y, w, h, 0.0f, colour);
}

void Canvas_FillRoundRect(Canvas* c, float x, float y, float w, float h, float radius, Colour colour) {
  float cx = x + w / 2, cy = y + h / 2;
  // A radius over half the shorter side is cut back to it, which gives fully rounded ends.
  radius = std::min(radius, std::min(w, h) / 2);
  Canvas_Shape(
      c, x, y, x + w, y + h, [&](float px, float py) { return Canvas_RoundBoxDistance(px, py, cx, cy, w / 2, h / 2, radius); },
      [&](float, float) { return colour; });
}

void Canvas_StrokeRoundRect(Canvas* c, float x, float y, float w, float h, float radius, float thickness,
                            Colour colour) {
  float cx = x + w / 2, cy = y + h / 2;
  radius = std::min(radius, std::min(w, h) / 2);
  Canvas_Shape(
      c, x - thickness, y - thickness, x + w + thickness, y + h + thickness,
      [&](float px, float py) {
        // The centre line is inset by half the thickness, so the stroke stays inside the
        // rectangle. The radius shrinks by the same amount to keep the outer corner at the
        // requested radius.
        return fabsf(Canvas_RoundBoxDistance(px, py, cx, cy, w / 2 - thickness / 2, h / 2 - thickness / 2,
                                             std::max(0.0f, radius - thickness / 2))) -
               thickness / 2;
      },
      [&](float, float) { return colour; });
}

static float Canvas_SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  // Clamping t to the segment gives lines round ends. A segment of zero length uses t = 0 and
  // measures to its single point, so Canvas_Line draws a dot.
  float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return hypotf(px - (x0 + t * dx), py - (y0 + t * dy));
}

void Canvas_Line(Canvas* c, float x0, float y0, float x1, float y1, float thickness, Colour colour) {
  float h = thickness / 2;
  Canvas_Shape(
      c, std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
      [&](float x, float y) { return Canvas_SegmentDistance(x, y, x0, y0, x1, y1) - h; },
      [&](float, float) { return colour; });
}

// Takes n x, y pairs and closes the outline itself by starting j at the last point. The size is
// the distance to the nearest edge and the sign follows the even-odd rule, so areas that the
// outline covers twice count as outside.
static float Canvas_PolygonDistance(float x, float y, const float* p, i32 n) {
  float best = 1e30f;
  bool inside = false;
  for (i32 i = 0, j = n - 1; i < n; j = i++) {
    float xi = p[i * 2], yi = p[i * 2 + 1], xj = p[j * 2], yj = p[j * 2 + 1];
    best = std::min(best, Canvas_SegmentDistance(x, y, xi, yi, xj, yj));
    // Counts the edges crossed to the right of the point. The first test fails for horizontal
    // edges, so the division never sees yj equal to yi, and a shared corner is not counted twice.
    if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
  }
  return inside ? -best : best;
}

template <typename Shade>
static void Canvas_Polygon(Canvas* c, const float* points, i32 count, Shade shade) {
  // Starts inside out, so that the first point sets all four limits.
  float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
  for (i32 i = 0; i < count; ++i) {
    bx0 = std::min(bx0, points[i * 2]);
    bx1 = std::max(bx1, points[i * 2]);
    by0 = std::min(by0, points[i * 2 + 1]);
    by1 = std::max(by1, points[i * 2 + 1]);
  }
  Canvas_Shape(
      c, bx0, by0, bx1, by1, [&](float x, float y) { return Canvas_PolygonDistance(x, y, points, count); }, shade);
}

void Canvas_FillPolygon(Canvas* c, const float* points, i32 count, Colour colour) {
  Canvas_Polygon(c, points, count, [&](float, float) { return colour; });
}

// The shader is called with the texel position of each covered pixel's centre, and user is passed
// through unchanged.
void Canvas_FillPolygonShaded(Canvas* c, const float* points, i32 count, CanvasShader shader, const void* user) {
  Canvas_Polygon(c, points, count, [&](float x, float y) { return shader(x, y, user); });
}

// Uses its own loop because the strength falls off across the whole radius: (1 - d) squared gives
// 0.25 halfway out. It reaches 0 at the rim, so the box needs no margin.
void Canvas_Glow(Canvas* c, float cx, float cy, float radius, Colour colour) {
  float s = c->scale;
  i32 x0 = std::max(s_Clip.x0, (i32)floorf((cx - radius) * s)), x1 = std::min(s_Clip.x1, (i32)ceilf((cx + radius) * s));
  i32 y0 = std::max(s_Clip.y0, (i32)floorf((cy - radius) * s)), y1 = std::min(s_Clip.y1, (i32)ceilf((cy + radius) * s));
  for (i32 py = y0; py < y1; ++py) {
    for (i32 px = x0; px < x1; ++px) {
      float d = hypotf((px + 0.5f) / s - cx, (py + 0.5f) / s - cy) / radius;
      if (d >= 1.0f) continue;
      float k = (1.0f - d) * (1.0f - d);
      Canvas_Blend(c, px, py, colour, k);
    }
  }
}

void Canvas_Gradient(Canvas* c, float x, float y, float w, float h, Colour top, Colour bottom) {
  float s = c->scale;
  i32 x0 = std::max(s_Clip.x0, (i32)floorf(x * s)), x1 = std::min(s_Clip.x1, (i32)ceilf((x + w) * s));
  i32 y0 = std::max(s_Clip.y0, (i32)floorf(y * s)), y1 = std::min(s_Clip.y1, (i32)ceilf((y + h) * s));
  for (i32 py = y0; py < y1; ++py) {
    // Sampled at the pixel centre: with h = 4 at scale 1 the rows get 0.125, 0.375, 0.625 and
    // 0.875, so neither end colour appears quite pure.
    float t = std::clamp(((py + 0.5f) / s - y) / h, 0.0f, 1.0f);
    Colour colour = Colour_Mix(top, bottom, t);
    for (i32 px = x0; px < x1; ++px) Canvas_Blend(c, px, py, colour, 1.0f);
  }
}

// ------------------------------------------------------------------ text

struct Glyph5x7 {
  char c;
  u8 rows[7];  // five bits per row, the leftmost column in bit 4
};

// The first row of 'A' is 14, binary 01110, which lights the three middle columns.
static const Glyph5x7 kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},        {'?', {14, 17, 1, 2, 4, 0, 4}},      {'.', {0, 0, 0, 0, 0, 12, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {1, 1, 2, 4, 8, 16, 16}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},       {'\'', {4, 4, 8, 0, 0, 0, 0}},       {'#', {10, 10, 31, 10, 31, 10, 10}},
};

// Lower case is drawn with the capitals. Characters not in the table, such as the space, give
// null.
static const Glyph5x7* Canvas_FindGlyph(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = (char)(ch - 'a' + 'A');
  for (const Glyph5x7& g : kGlyphs)
    if (g.c == ch) return &g;
  return nullptr;
}

// A character takes six cells, five for the glyph and one for the gap, and the last gap is taken
// off. At size 7, two characters measure 2 * 6 - 1 = 11.
float Canvas_TextWidth(float size, const char* text) {
  float cell = size / 7.0f;
  return (float)strlen(text) * cell * 6.0f - cell;
}

float Canvas_Text(Canvas* c, float x, float y, float size, const char* text, Colour colour) {
  float cell = size / 7.0f;
  float pen = x;
  for (const char* p = text; *p; ++p) {
    const Glyph5x7* g = Canvas_FindGlyph(*p);
    if (g) {
      // Cells are drawn 2% too large so that neighbours overlap and leave no seam.
      for (i32 row = 0; row < 7; ++row)
        for (i32 col = 0; col < 5; ++col)
          if (g->rows[row] & (16 >> col))
            Canvas_FillRoundRect(c, pen + col * cell, y + row * cell, cell * 1.02f, cell * 1.02f, cell * 0.25f,
                                 colour);
    }
    // Advances for characters without a glyph too, which keeps the result equal to
    // Canvas_TextWidth.
    pen += cell * 6.0f;
  }
  return pen - x - cell;
}

void Canvas_TextCentred(Canvas* c, float cx, float y, float size, const char* text, Colour colour) {
  Canvas_Text(c, cx - Canvas_TextWidth(size, text) / 2.0f, y, size, text, colour);
}

// A linear congruential generator that wraps at 32 bits. The low eight bits repeat soonest and are
// dropped, which leaves 24. The caller owns the state, so the same seed gives the same sequence.
u32 Art_Random(u32* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state >> 8;
}

// 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1.0 is never
// returned.
float Art_RandomFloat(u32* state) { return (float)(Art_Random(state) & 0xFFFFFF) / 16777216.0f; }
