// Stand-in for the path files until they land: the map image and no paths.
#include "game/zone/zonemap.h"

i16 g_ZoneMap[ZONE_MAP_CELLS] = {};

void EnemyPath_LoadForMap(const i16*) {}
void EnemyPath_ClearLoaded(void) {}
i32 g_PathFollowId = -1;
void EnemyPath_Follow(float*, float*, i16*, i16*, float*, i32* event) { *event = 0; }
void EnemyPath_FollowMirrored(float*, float*, i16*, i16*, float*, i32* event, float) { *event = 0; }
