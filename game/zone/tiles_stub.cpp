// Stand-in for the tile window and the star field until they land.
#include "game/zone/tiles.h"

void Tile_CreateSprites(void) {}
void Zone_CreateBackground(void) {}
i32 Tile_UpdateWindow(void) { return 1; }
i32 Tile_UpdateWindowOutlined(void) { return 1; }
i32 Tile_Hit(float, float, i32, i32, float, i32, i32) { return 0; }
void Zone_UpdateBackground(void) {}
i32 Tile_HitArea(float, float, float, i32, i32, i32) { return 0; }
