// The zone briefing and its tutorial pages.
#pragma once
#include "source/os/common/types.h"

enum { BRIEFING_ZONES = 51 };

extern i32 g_BriefingCountdown;  // > 0 while the briefing runs
extern i32 g_TutorialPage;       // tutorial page shown by the briefing, -1 none
extern i32 g_TutorialPageLoaded;
extern i32 g_BackdropTimeSaved;  // the front-end backdrop time the briefing kept
extern i32 g_BriefingBackdropRunning;
extern i32 g_BriefingShown[BRIEFING_ZONES];

// One frame of the briefing: 0 (stay, or the zone was started) or 25 (back to
// zone select).
i32 Briefing_Update(void);
