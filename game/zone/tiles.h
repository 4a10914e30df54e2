// Tiles and the background: the visible tile window and the star field.
#pragma once
#include "source/os/common/types.h"

i32 Tile_UpdateWindow(void);          // the plain tile window
i32 Tile_UpdateWindowOutlined(void);  // the outlined look of the bonus zones and RETRO WORLD
void Zone_UpdateBackground(void);     // one step of the star field

// Damages the tile under the screen point; 1 when the point is solid after the hit.
// a, b and c are not read; probe makes tile 692 solid.
i32 Tile_Hit(float x, float y, i32 a, i32 b, float c, i32 damage, i32 probe);
// Tile_Hit over a grid of points around (cx, cy); 1 when any hit something solid.
i32 Tile_HitArea(float cx, float cy, float radius, i32 step, i32 damage, i32 a);
