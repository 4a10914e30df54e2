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

enum { PHYSICS_BODIES = 10, TILE_SPECIAL = 692, BODY_TYPE_SHIP = 0, BODY_TYPE_CURSOR = 1, BODY_TYPE_BONUS_SHIP = 4 };

void Physics_Reset(void);
void Physics_ClearBodies(void);  // every body free
// The first free body at (x, y) moving by (0, speedY); -1 when all are taken.
i32 Body_Create(i32 x, i32 y, float speedY, i32 type);
// The body calls do nothing for a slot outside 0..9 (such as -1).
void Body_Remove(i32 slot);
void Body_GetPosition(i32 slot, float* x, float* y);
void Body_SetPosition(i32 slot, float x, float y);
void Body_SetSpeed(i32 slot, float sx, float sy);
// The contact value as a float (0 below 1), then cleared.
float Body_TakeContact(i32 slot);
// One step of every used body; frozen skips the walls. 0.
i32 Physics_Step(i32 frozen);
// Squared distance, or the distance itself when root is non-zero.
float Physics_Distance(float x0, float y0, float x1, float y1, i32 root);
// 1 when the point lies inside the four-corner polygon (even-odd rule).
i32 Physics_PointInQuad(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3);
