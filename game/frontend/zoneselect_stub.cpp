// Stand-in for zone select, mission select and the progress queries until
// they land: the screens return at once.
#include "game/frontend/zoneselect.h"

i32 g_ZoneSelectConfirm = 0;
i32 g_ZoneSelectCursor = 1;
i32 g_ZoneSelectHoldLeft = 0;
i32 g_ZoneSelectHoldRight = 0;
i32 g_MissionJustCleared = 0;
u8 g_ZoneMiniMap[ZONE_MINIMAP_BYTES] = {};

void ZoneSelect_Update(void) {}
i32 MissionSelect_Update(i32) { return 0; }
void Progress_UpdateTotalXp(void) {}
void Progress_GetNewContentState(void) {}
