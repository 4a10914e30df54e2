// The drawing data that belongs with the artwork: the 24 sprite sheets, the
// 386 sprite definitions, the world tile table and the full-screen picture
// names. The data tool paints the sheets from these same tables.
#pragma once
#include "source/os/common/types.h"

enum {
  SPRITE_SHEETS = 24,
  SPRITE_DEFS = 386,
  WORLD_TILE_ENTRIES = 1024,
  SCREEN_PICTURES = 58,
  SPRITE_DEF_WORLD_TILE = 361,        // drawn in runs of 221
  SPRITE_DEF_WORLD_TILE_SINGLE = 370, // drawn one at a time
  SPRITE_DEF_FADE_EXEMPT = 368,
  SPRITE_SHEET_PICTURE = 0,
  SPRITE_SHEET_EXPLOSION = 3,
  SPRITE_SHEET_STATIC = 5,
  SPRITE_SHEET_WORLD = 13,
  SPRITE_SHEET_TRAIL = 19,
};

struct SpriteSheetDesc {
  char name[32];
  i32 width;   // the size texel coordinates are counted in
  i32 height;
};

struct SpriteDef {
  i32 sourceX, sourceY;  // static definitions: the rectangle's corner
  i32 width, height;     // texels; animated definitions: the cell size
  i32 frames;
  float animSpeed;
  i32 animated;     // 0 static, 1 cells of a grid covering the sheet
  i32 defaultMode;  // 0, 1 or 4
  i32 firstCell;
  i32 sheet;
  i32 shaderMode;  // 1, 5, or 4
};

extern const SpriteSheetDesc g_SpriteSheets[SPRITE_SHEETS];
extern const SpriteDef g_SpriteDefs[SPRITE_DEFS];
// World-tile frame (a tile id) -> cell of the world sheet (32 per row).
extern const i32 g_WorldTileTable[WORLD_TILE_ENTRIES];
extern const char* const g_ScreenNames[SCREEN_PICTURES];

// The grid cell an animated definition shows for a frame, through the world
// tile table for the tile definitions; the frame is clamped to the
// definition's frames. -1 for a static definition.
i32 SpriteDef_Cell(i32 definition, float frame);
// Top-left texel of the rectangle drawn for a frame.
void SpriteDef_TexelOrigin(i32 definition, float frame, i32* tu, i32* tv);
