// Stand-in for the results and the zone-complete screen until they land.
#include "game/zone/results.h"

i32 g_ZoneCompleteCountdown = 0;
i32 g_ZoneSelectRequested = 0;
i32 g_ReplayRequested = 0;
i32 g_NextZoneLocked = 0;
i32 g_EndingRequested = 0;
u32 g_ResultLabelColour = 0xFFFFCB26u;

void Results_Compute(void) {}
i32 ZoneComplete_Update(void) { return 0; }
