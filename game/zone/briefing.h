// The zone briefing and its tutorial pages.
#pragma once
#include "source/os/common/types.h"

enum {
  BRIEFING_TUTORIAL_ZONES = 71,  // zones 0 to 70
  BRIEFING_TICK_DEF = 372,
  BRIEFING_ACTIVITIES = 3,
  BRIEFING_ACTIVITY_CODES = 16,
};

struct BriefingActivity {
  const char* name;
  i32 iconDef;
};

extern i32 g_BriefingCountdown;  // > 0 while the briefing runs; counts its frames
extern i32 g_TutorialPagerActive;
extern i32 g_TutorialPage;       // tutorial page shown by the briefing, -1 none
extern i32 g_TutorialPageLoaded;
extern i32 g_TutorialShown[BRIEFING_TUTORIAL_ZONES];  // the zone's pages were shown this run
extern i32 g_BackdropTimeSaved;  // the front-end backdrop time the briefing kept
extern i32 g_BriefingBackdropRunning;

// Hostile Forces, Search & Rescue, Critical Urgency.
extern const BriefingActivity g_BriefingActivities[BRIEFING_ACTIVITIES];
// The activities of each icon code in their three slots (-1 none).
extern const i8 g_ActivitySlots[BRIEFING_ACTIVITY_CODES][3];

// One frame of the briefing: 0 (stay, or the zone was started) or 25 (back to
// zone select).
i32 Briefing_Update(void);
// The zone's activity icons in the top row, and with names the list below
// the zone activity heading.
void Briefing_DrawActivityIcons(i32 zone, i32 withNames);
