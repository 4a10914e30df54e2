// Results and the zone-complete screen.
#pragma once
#include "source/os/common/types.h"

extern i32 g_ZoneCompleteCountdown;  // 60 when the exit is passed; results at 2, the screen at 1
extern i32 g_ZoneSelectRequested;    // ZONE SELECT on the zone-complete screen: 1 chosen, 2 leave now
extern i32 g_ReplayRequested;        // REPLAY ZONE chosen
extern i32 g_NextZoneLocked;         // the next zone is still locked
extern i32 g_EndingRequested;        // zone 50 completed and continued
extern u32 g_ResultLabelColour;      // 0xAABBGGRR

// Once per completed zone, when the countdown reads 2.
void Results_Compute(void);
// The zone-complete screen: 0 to stay (its choices arrive through the flags above).
i32 ZoneComplete_Update(void);
