// A small RGBA painter for the data tool's sheets and pictures. Shapes are
// given in the sheet's texel units and drawn antialiased at the canvas's
// scale (pixels per texel), so the same code paints the SD and HD files.
#pragma once
#include <vector>

#include "source/os/common/types.h"

struct Colour {
  float r, g, b, a;
};

Colour Colour_Rgb(u32 rgb, float alpha = 1.0f);  // 0xRRGGBB
Colour Colour_Mix(Colour a, Colour b, float t);
Colour Colour_Scale(Colour c, float k);  // brightness, alpha kept

struct Canvas {
  i32 width, height;  // pixels
  float scale;        // pixels per texel
  std::vector<float> rgba;
};

void Canvas_Init(Canvas* canvas, i32 width, i32 height, float scale);
// Blends a colour over the pixel with the given coverage (0..1).
void Canvas_Blend(Canvas* canvas, i32 px, i32 py, Colour c, float coverage);
std::vector<u8> Canvas_ToBytes(const Canvas& canvas);

// Clip rectangle in texels (shapes outside it are not drawn); the whole
// canvas when w or h is 0.
void Canvas_Clip(Canvas* canvas, float x, float y, float w, float h);

// Coverage-based shapes; a shader callback may colour each pixel.
typedef Colour (*CanvasShader)(float x, float y, const void* user);  // x, y in texels
void Canvas_FillCircle(Canvas* c, float cx, float cy, float radius, Colour colour);
void Canvas_FillEllipse(Canvas* c, float cx, float cy, float rx, float ry, Colour colour);
void Canvas_Ring(Canvas* c, float cx, float cy, float radius, float thickness, Colour colour);
void Canvas_FillRect(Canvas* c, float x, float y, float w, float h, Colour colour);
void Canvas_FillRoundRect(Canvas* c, float x, float y, float w, float h, float radius, Colour colour);
void Canvas_StrokeRoundRect(Canvas* c, float x, float y, float w, float h, float radius, float thickness,
                            Colour colour);
void Canvas_Line(Canvas* c, float x0, float y0, float x1, float y1, float thickness, Colour colour);
// Any simple polygon (even-odd), points as x, y pairs.
void Canvas_FillPolygon(Canvas* c, const float* points, i32 count, Colour colour);
void Canvas_FillPolygonShaded(Canvas* c, const float* points, i32 count, CanvasShader shader, const void* user);
// Soft round glow: full at the centre, fading to nothing at radius.
void Canvas_Glow(Canvas* c, float cx, float cy, float radius, Colour colour);
// Vertical gradient over a rectangle.
void Canvas_Gradient(Canvas* c, float x, float y, float w, float h, Colour top, Colour bottom);

// Block capitals, digits and a few signs from a 5 x 7 pattern; size is the
// glyph height in texels. Returns the width drawn.
float Canvas_Text(Canvas* c, float x, float y, float size, const char* text, Colour colour);
float Canvas_TextWidth(float size, const char* text);
void Canvas_TextCentred(Canvas* c, float cx, float y, float size, const char* text, Colour colour);

// A small deterministic random generator for the painter.
u32 Art_Random(u32* state);
float Art_RandomFloat(u32* state);  // 0..1
