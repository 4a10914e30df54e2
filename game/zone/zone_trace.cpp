// The zone's fields of the per-frame trace.
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "source/os/linux/trace.h"

void Zone_TraceFields(void) {
  Trace_SetField("shipx", (i64)g_ShipX);
  Trace_SetField("shipy", (i64)g_ShipY);
  Trace_SetField("camerax", (i64)g_CameraX);
  Trace_SetField("scroll", (i64)g_ScrollY);
  Trace_SetField("lives", g_Lives);
  Trace_SetField("energy", g_ShipEnergy);
  Trace_SetField("score", g_Score);
  Trace_SetField("timer", g_ZoneTimer);
  Trace_SetField("telepods", g_TelepodCount + 1);
  Trace_SetField("teleport", g_TeleportState);
  Trace_SetField("travel", g_TravelMode);
  Trace_SetField("mapview", g_MapViewOpen);
  Trace_SetField("mapscroll", (i64)g_MapScroll);
  Trace_SetField("podtarget", g_TeleportTarget);
  Trace_SetField("paused", g_Paused);
  Trace_SetField("death", g_DeathTimer);
  Trace_SetField("gameover", g_GameOverCountdown);
  Trace_SetField("complete", g_ZoneCompleteCountdown);
  Trace_SetField("hold", g_ObjectiveHold);
  Trace_SetField("weapon", g_Weapon);
  Trace_SetField("shots", g_ZoneShotsFired);
  Trace_SetField("bombs", g_ZoneBombsThrown);
  Trace_SetField("survivors", g_Survivors);
}
