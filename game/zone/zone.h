// Zone lifecycle and the in-zone frame. Only what other modules call and read
// is declared so far.
#pragma once
#include "source/os/common/types.h"

enum { BRIEFING_ZONES = 51 };

extern i32 g_Paused;             // the pause menu is up
extern i32 g_ObjectiveHold;      // objective-message hold; sprites do not animate
extern i32 g_BriefingCountdown;  // > 0 while the briefing runs
extern i32 g_CurrentZone;        // the zone being played (copied from g_SelectedZone at zone start)
extern i32 g_KeepMusic;
extern i32 g_Score;              // zone score
extern i32 g_TutorialPage;       // tutorial page shown by the briefing, -1 none
extern i32 g_TutorialPageLoaded;
extern i32 g_BackdropTimeSaved;  // the front-end backdrop time the briefing kept
extern i32 g_BriefingBackdropRunning;
extern i32 g_BriefingShown[BRIEFING_ZONES];
extern i32 g_ZoneCompleteToSelect;   // the zone-complete screen's zone-select flag
extern i32 g_ZoneCompleteCountdown;  // > 0 from the exit to the zone-complete screen
extern i32 g_GhostToggleEnabled;     // the hidden ghost toggle may be used

// One frame of zone play; the result code (0 stays in the zone).
i32 Zone_Step(i32 onlineAllowed);
void Zone_Start(void);

void EnemyPath_ClearLoaded(void);
void Physics_Reset(void);
