// The in-zone screens' fields of the frame trace.
#include "game/foundation/prim.h"
#include "game/zone/briefing.h"
#include "game/zone/hud.h"
#include "game/zone/pause.h"
#include "game/zone/results.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "source/os/linux/trace.h"

// Copies the state of the in-zone screens into the frame trace under fixed names. Most fields are
// single globals, but zonexp adds the score, rescue and time gains to the zone's previous XP, and
// messages is counted on the spot.
void Hud_TraceFields(void) {
  Trace_SetField("pauseconfirm", g_PauseConfirm);
  Trace_SetField("briefing", g_BriefingCountdown);
  Trace_SetField("tutorialpage", g_TutorialPage);
  Trace_SetField("newzone", g_NewZoneUnlocked);
  Trace_SetField("zonexp", g_ResultPrevZoneXp + g_ResultScoreXpGain + g_ResultRescueXpGain + g_ResultTimeXpGain);
  Trace_SetField("messages", ZoneMsg_CountLive());
  Trace_SetField("framecolour", g_Prim.defaultStripColour);
}
