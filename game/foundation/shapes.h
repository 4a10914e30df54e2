// Vector shapes: sixteen flat triangle meshes around a centre in unit
// coordinates, drawn rotated, scaled and coloured into triangle layer 2, and
// the frame's shape-effect pass (message band, teleport shield, the queued
// shape effects and the front-end background meshes).
#pragma once
#include "source/os/common/types.h"

enum {
  SHAPE_COUNT = 16,
  SHAPE_SHIELD = 0,
  SHAPE_RING = 5,  // the ring zone objects queue
  SHAPE_LAYER = 2,
  SHAPE_BAND_LAYER = 1,
  SHAPE_BACKGROUND_LAYOUTS = 9,
};

// A mesh: count triangles of six floats {x0, y0, x1, y1, x2, y2}.
struct ShapeTable {
  const float* triangles;
  i32 count;
};
extern const ShapeTable g_ShapeTables[SHAPE_COUNT];

// The message band request of the frame (cleared once drawn). Colours are
// 0xAABBGGRR; the alpha word keeps only its top byte.
extern i32 g_MessageBandStyle;  // 0 none, 1..4
extern u32 g_MessageBandAlpha;
extern i32 g_MessageBandTop;
extern i32 g_MessageBandBottom;

extern float g_ShieldSize;      // 1.0 at start
extern i32 g_ShieldCountdown;   // frames the shield still shrinks after aiming
extern float g_VectorSpin;      // radians, shared by the shield and the background
extern float g_BackgroundScale[4];
extern float g_BackgroundTarget[4];

// Queues one mesh into triangle layer 2; mode is always 0.
void Prim_DrawShape(const float* table, i32 count, float x, float y, float angle, float scaleX, float scaleY,
                    u32 colour, i32 mode);
// The frame's pass over the band, the shield, the queued shape effects and
// the background meshes.
void Prim_DrawShapeEffects(void);
// The band's colour (a dark band, at most alpha 0xDD, none below 0x55) and
// its edge colour (green, red, yellow or the accent by style).
void Prim_BandColours(i32 style, u32 alpha, u32 accent, u32* band, u32* edge);
// current moved toward target by step, snapping to target within one step.
float Prim_Approach(float current, float target, float step);
