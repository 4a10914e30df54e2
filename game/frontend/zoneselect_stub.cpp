// Stand-in for the zone-select and mission-select screens until they land:
// their globals, and updates that return at once.
#include "game/frontend/zoneselect.h"

i32 g_ZoneSelectConfirm = 0;
i32 g_ZoneSelectCursor = 1;
i32 g_ZoneSelectHoldLeft = 0;
i32 g_ZoneSelectHoldRight = 0;
float g_ZoneSelectStickTime = 0.0f;
float g_ZoneSelectStepTime = 0.0f;
i32 g_MissionJustCleared = 0;

void ZoneSelect_Update(void) {}
i32 ZoneSelect_HiddenComboHeld(void) { return 0; }
i32 MissionSelect_Update(i32) { return 0; }
