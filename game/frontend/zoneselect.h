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
// The zone's online score: (limit + 1 - seconds, at least 0) x score, from the
// zone record or, with live set, from the run; with draw set it is shown.
i32 Progress_ComputeOnlineScore(i32 zone, i32 live, i32 draw, i32 dim);
// The player's rank from the zones opened so far (1 to 12, 21 once the game is won).
i32 Progress_GetPlayerRank(void);
void Progress_GetNewContentState(void);
