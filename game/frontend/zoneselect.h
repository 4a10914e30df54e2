// Zone select, mission select and the progress queries. Only what the game
// spine calls and reads so far.
#pragma once
#include "source/os/common/types.h"

enum { ZONE_MINIMAP_BYTES = 10240 };

extern i32 g_ZoneSelectConfirm;  // set by the zone-select screen to confirm the cursor's zone
extern i32 g_ZoneSelectCursor;
extern i32 g_ZoneSelectHoldLeft;  // hold-repeat counters
extern i32 g_ZoneSelectHoldRight;
extern i32 g_MissionJustCleared;
extern u8 g_ZoneMiniMap[ZONE_MINIMAP_BYTES];

void ZoneSelect_Update(void);
// 1 builds the screen; 0 runs it. 15 starts the chosen mission's zone.
i32 MissionSelect_Update(i32 enter);
void Progress_UpdateTotalXp(void);
void Progress_GetNewContentState(void);
// The zone's online score: max(0, time limit + 1 - seconds) x score, from
// the profile's best values or, with live set, the run's; drawn when asked.
i32 Progress_ComputeOnlineScore(i32 zone, i32 live, i32 draw, i32 dim);
