// Tiles and the background: the visible tile window and the star field.
#pragma once
#include "source/os/common/types.h"

// Zone start's share: the 221 tile sprites in a row (after Sprite_ClearFrom(0))
// and the 70 stars.
void Tile_CreateSprites(void);
void Zone_CreateBackground(void);

i32 Tile_UpdateWindow(void);          // the plain tile window
i32 Tile_UpdateWindowOutlined(void);  // the outlined look of the bonus zones and RETRO WORLD
// Damages the tile under the screen point; 1 when the point is solid after the hit.
// a, b and c are not read; probe makes tile 692 solid.
i32 Tile_Hit(float x, float y, i32 a, i32 b, float c, i32 damage, i32 probe);
void Zone_UpdateBackground(void);     // one step of the star field
