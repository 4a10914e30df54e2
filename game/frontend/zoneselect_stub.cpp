// Stand-in for the mission-select screen until it lands.
#include "game/frontend/zoneselect.h"

i32 g_MissionJustCleared = 0;

i32 MissionSelect_Update(i32) { return 0; }
