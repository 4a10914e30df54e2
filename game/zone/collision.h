// Collision world and tile shapes. So far only the tile-shape tables, which
// the world sheet's artwork is drawn from as well.
#pragma once
#include "source/os/common/types.h"

enum { TILE_IDS = 1001, TILE_SHAPES = 24, TILE_SHAPE_MAX_WALLS = 6 };

// Tile id 0..1000 -> collision shape 0..23, or -1 for none.
extern const i32 g_TileShapes[TILE_IDS];

// The walls of each shape, corner to corner in a 32 x 32 tile (y down).
struct TileShapeOutline {
  i32 wallCount;
  i8 walls[TILE_SHAPE_MAX_WALLS][4];  // x0, y0, x1, y1
};
extern const TileShapeOutline g_TileShapeOutlines[TILE_SHAPES];

enum { PHYSICS_BODIES = 10 };

void Physics_Reset(void);
void Physics_ClearBodies(void);  // every body free
// The first free body at (x, y) moving by (0, speedY); -1 when all are taken.
i32 Body_Create(i32 x, i32 y, float speedY, i32 type);
// One step of every used body; 0.
i32 Physics_Step(i32 frozen);

// Distance from p to segment a-b; 10000 when p is over 10 px outside its
// box, -999 for a zero-length segment.
float Physics_PointSegmentDistance(float ax, float ay, float bx, float by, float px, float py);
// Direction from point 0 to point 1 in degrees clockwise from up; 0 for equal points.
float Physics_AngleDegrees(float x0, float y0, float x1, float y1);
// 1 when the point lies inside the four-corner polygon (even-odd rule).
i32 Physics_PointInQuad(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3);
