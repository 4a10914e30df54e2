// Map outline views: a zone's tile map as a wire-frame of 4 x 4-unit cells
// (the open sides of solid cells as one-unit segments, sloped tiles as one
// diagonal, a highlight sweeping a column and a row), for the zone map view
// and the zone-select preview. Queued again every frame.
#pragma once
#include "source/os/common/types.h"

enum {
  OUTLINE_ZONE_ROWS = 68,
  OUTLINE_END_MARK = 4104,  // a preview cell below that ends the drawing
};

// 68 rows of the zone map from startRow upward, row startRow at the bottom.
void Prim_DrawZoneMapOutline(const i16* map, i32 startRow);
// The zone-select miniature map (80 rows of 64 little-endian u16 tile codes,
// 65535 empty, row 79 lowest) moved down by yOffset (drawn only for -300..400).
void Prim_DrawPreviewMapOutline(const u8* miniMap, i32 yOffset);
