// Tiles and the background: the visible tile window and the star field.
#pragma once
#include "source/os/common/types.h"

i32 Tile_UpdateWindow(void);          // the plain tile window
i32 Tile_UpdateWindowOutlined(void);  // the outlined look of the bonus zones and RETRO WORLD
void Zone_UpdateBackground(void);     // one step of the star field
