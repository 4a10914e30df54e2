// Stand-in for the briefing until it lands: it starts the zone at once.
#include "game/zone/briefing.h"
#include "game/zone/zone.h"

i32 g_BriefingCountdown = 0;
i32 g_TutorialPage = -1;
i32 g_TutorialPageLoaded = -1;
i32 g_BackdropTimeSaved = 0;
i32 g_BriefingBackdropRunning = 0;
i32 g_BriefingShown[BRIEFING_ZONES] = {};

i32 Briefing_Update(void) {
  g_BriefingCountdown = 0;
  Zone_Start();
  return 0;
}
