// The ship trail: 52 points that follow the ship, drift with the scroll and
// fade, drawn each frame as a smoothed textured strip.
#pragma once
#include "source/os/common/types.h"

enum {
  TRAIL_POINTS = 52,
  TRAIL_HEAD = TRAIL_POINTS - 1,
  TRAIL_GROUPS = 17,
  TRAIL_GROUP_STEPS = 14,
  TRAIL_CURVE_POINTS = TRAIL_GROUPS * TRAIL_GROUP_STEPS,  // 238
  TRAIL_FADE_FROM = 30,  // points below this lose alpha each frame
};

struct TrailPoint {
  float x, y;     // screen position when recorded
  u32 colour;     // 0xAABBGGRR
  float cameraX;  // g_CameraX when recorded
};

struct TrailCurvePoint {
  float x, y;
  u32 colour;
};

extern TrailPoint g_TrailPoints[TRAIL_POINTS];  // 0 the oldest, 51 the head
extern TrailPoint g_TrailSmoothed[TRAIL_POINTS];
extern TrailCurvePoint g_TrailCurve[TRAIL_CURVE_POINTS];
extern float g_TrailWidth;       // 0.3 at rest
extern float g_TrailHeadOffset;  // 8.0 at rest
extern float g_TrailTexV;
extern i32 g_TrailResetDelay;
extern i32 g_ShipLayerHold;      // frames before the ship sprite goes back to layer 9

void Trail_Reset(void);
void Trail_Smooth(void);
void Trail_AddSegment(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale, float unused,
                      i32 first);
void Trail_UpdateDraw(void);
