// Tiles and the background: the window of map tiles on screen (plain tile
// sprites, or flat vector quads in the outlined look), the per-frame walls
// around the ship and the teleport cursor, tile damage with debris and the
// linked breaking of glass panes, and the parallax star field.
#pragma once
#include "source/os/common/types.h"

enum {
  TILE_SPRITES = 221,  // made in a row by zone start; the window uses the first 204
  TILE_WINDOW_ROWS = 12,
  TILE_WINDOW_COLUMNS = 17,
  TILE_WINDOW_SPRITES = TILE_WINDOW_ROWS * TILE_WINDOW_COLUMNS,
  TILE_SPRITE_DEF = 361,
  TILE_SPRITE_LAYER = 6,
  TILE_KIND_IDS = 1000,
  TILE_FIRST_GLASS = 935,  // ids from here count as glass for debris and statistics
  BACKGROUND_STARS = 70,
};

// Tile id -> destructibility: 0 indestructible, 1 and 2 destructible, 3..17
// glass pane pieces that break their neighbours.
extern const u8 g_TileKinds[TILE_KIND_IDS];

struct BackgroundStar {
  float x, y;     // screen units
  float depth;    // 0.5 .. 2.5
  i32 sprite;     // -1 none
  u32 colour;     // 0xAABBGGRR
  i32 planet;
};
extern BackgroundStar g_BackgroundStars[BACKGROUND_STARS];
extern i32 g_TileSprites[TILE_SPRITES];

// The kind of a tile id; 0 for an empty cell or an id outside the table.
i32 Tile_Kind(i32 tile);

// Zone start's share: the 221 tile sprites in a row (after Sprite_ClearFrom(0))
// and the 70 stars.
void Tile_CreateSprites(void);
void Zone_CreateBackground(void);

i32 Tile_UpdateWindow(void);          // the plain tile window; 1
i32 Tile_UpdateWindowOutlined(void);  // the outlined look of the bonus zones and RETRO WORLD; 1
// Damages the tile under the screen point; 1 when the point is solid after the hit.
// a, b and c are not read; probe makes tile 692 solid.
i32 Tile_Hit(float x, float y, i32 a, i32 b, float c, i32 damage, i32 probe);
// Tile_Hit over a grid of points around (cx, cy); 1 when any hit something solid.
i32 Tile_HitArea(float cx, float cy, float radius, i32 step, i32 damage, i32 a);
void Zone_UpdateBackground(void);  // one step of the star field
