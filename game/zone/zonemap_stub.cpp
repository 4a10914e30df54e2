// Stand-in for the path files until they land: the map image and no paths.
#include "game/zone/zonemap.h"

i16 g_ZoneMap[ZONE_MAP_CELLS] = {};

void EnemyPath_LoadForMap(const i16*) {}
void EnemyPath_ClearLoaded(void) {}
