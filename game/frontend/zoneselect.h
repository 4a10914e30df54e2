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
// Player rank 1..12, or 21 once the game is won.
i32 Progress_GetPlayerRank(void);
// A zone's story e-mail: 0 none, 1 read, 2 new.
i32 Progress_GetMilestoneState(i32 zone);
// 1 in the high word; 1 or 2 (something new) in the low word.
i64 Progress_GetNewContentState(void);
// Marks milestone n (1..6: zones 1, 10, 20, 30, 40, 50) as read.
void Progress_MarkMilestoneSeen(i32 n);
