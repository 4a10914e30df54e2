// Stand-in for the tile window and the star field until they land.
#include "game/zone/tiles.h"

i32 Tile_UpdateWindow(void) { return 1; }
i32 Tile_UpdateWindowOutlined(void) { return 1; }
void Zone_UpdateBackground(void) {}
