// Map outline views: a zone's tile map drawn as a wire-frame through the
// vector layer. Only what other modules call so far.
#pragma once
#include "source/os/common/types.h"

// 68 rows of the zone map from the start row upward, at fixed screen rows.
void Prim_DrawZoneMapOutline(const i16* map, i32 startRow);
// The zone-select miniature map (80 rows of 64 little-endian u16 tile codes,
// row 79 lowest) moved down by the y offset.
void Prim_DrawPreviewMapOutline(const u8* miniMap, i32 yOffset);
