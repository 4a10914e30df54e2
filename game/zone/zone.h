// Zone lifecycle and the in-zone frame. Only the globals other modules read
// are declared so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_Paused;             // the pause menu is up
extern i32 g_ObjectiveHold;      // objective-message hold; sprites do not animate
extern i32 g_BriefingCountdown;  // > 0 while the briefing runs
extern i32 g_ZoneCompleteCountdown;  // > 0 from the exit to the zone-complete screen
