// The zone map image and the enemy path files.
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_MAP_ROWS = 600,
  ZONE_MAP_LAYERS = 6,
  ZONE_MAP_COLUMNS = 64,
  ZONE_MAP_CELLS = ZONE_MAP_ROWS * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS,
  ZONE_MAP_BYTES = ZONE_MAP_CELLS * 2,
};

extern i16 g_ZoneMap[ZONE_MAP_CELLS];

// Loads every path file the map names that is not loaded yet.
void EnemyPath_LoadForMap(const i16* map);
void EnemyPath_ClearLoaded(void);
