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
