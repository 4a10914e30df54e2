// Map outline views: the zone map and the zone-select miniature drawn as
// outlines of their tiles.
#pragma once
#include "source/os/common/types.h"

// 68 rows of the zone map from the start row upward, at fixed screen rows.
void Prim_DrawZoneMapOutline(const i16* map, i32 startRow);
