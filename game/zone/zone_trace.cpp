// The zone's fields of the per-frame trace.
#include <cstdio>

#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "source/os/linux/trace.h"

// Shots, effects, overlays, the ship's own guns and the invisible trigger
// records are left out of the object list: a player reading it cares for
// what can hurt, be taken, be shot or stand in the way.
static bool ZoneTrace_Listed(i32 type) {
  switch (type) {
    case OBJ_SHOT: case OBJ_SIDE_SHOT: case OBJ_SIDE_SHOT_SPREAD: case OBJ_MISSILE:
    case OBJ_SMALL_EFFECT: case OBJ_EXPLOSION: case OBJ_LARGE_EFFECT: case OBJ_PICKUP_FLASH:
    case OBJ_FRAGMENT: case OBJ_TELEPORT_FLASH: case OBJ_DEBRIS: case OBJ_DEBRIS_SPIN:
    case OBJ_MARKER: case OBJ_BARREL: case OBJ_EMITTER_BASE: case OBJ_PROP: case OBJ_MAP_OBJECT:
    case OBJ_BACKDROP: case OBJ_TRIGGER_TEXT: case OBJ_TRIGGER_OBJECTIVE: case OBJ_TRIGGER_BANNER:
    case OBJ_TRIGGER_ALARM: case OBJ_SIDE_GUN_REAR: case OBJ_SIDE_GUN_TWIN: case OBJ_SATELLITE:
    case OBJ_SIDE_GUN_SPREAD:
      return false;
    default:
      return !(type >= OBJ_SHIELD_FIRST && type <= OBJ_SHIELD_LAST) &&
             !(type >= OBJ_HIT_EFFECT_FIRST && type <= OBJ_HIT_EFFECT_LAST);
  }
}

static i32 Tenths(float v) { return (i32)(v * 10.0f + (v < 0.0f ? -0.5f : 0.5f)); }

// "slot:type:mapx:y:size:flags:vx:vy:hp:colour:sequence:parameter" per
// object on or near the screen (flags: 1 shootable, 2 harmful, 4 passive,
// 8 disabled or switched off; speeds in tenths), and "x0:y0:x1:y1:x2:y2:x3:y3"
// per active laser field (map x, screen y); then the tiles on screen.
static void ZoneTrace_Objects(void) {
  static char s_Text[16000];
  u32 used = 0;
  for (i32 slot = 0; slot < ZONE_OBJECTS; ++slot) {
    const ZoneObject& o = g_ZoneObjects[slot];
    if (!o.alive || !ZoneTrace_Listed(o.type)) continue;
    const float mapX = (float)o.origin + o.x, screenX = mapX - g_CameraX;
    if (screenX < -96.0f || screenX > 576.0f || o.y < -128.0f || o.y > 336.0f) continue;
    const i32 flags = (o.shootable ? 1 : 0) | (o.harmful ? 2 : 0) | (o.passive ? 4 : 0) |
                      (o.disabled || o.switchedOff ? 8 : 0);
    char item[96];
    const i32 n = snprintf(item, sizeof item, "%s%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d:%d", used ? "," : "", slot, o.type,
                           (i32)mapX, (i32)o.y, (i32)o.size, flags, Tenths(o.speedX), Tenths(o.speedY), o.timer,
                           o.colourIndex, o.sequence, o.type == OBJ_CAPSULE ? o.variant : o.parameter);
    if (n <= 0 || used + (u32)n + 1 >= sizeof s_Text) break;
    snprintf(s_Text + used, sizeof s_Text - used, "%s", item);
    used += (u32)n;
  }
  Trace_SetText("inview", used ? s_Text : "-");
  used = 0;
  for (const LaserField& f : g_LaserFields) {
    if (!f.active) continue;
    const i32 n = snprintf(s_Text + used, sizeof s_Text - used, "%s%d:%d:%d:%d:%d:%d:%d:%d", used ? "," : "",
                           (i32)f.x[0], (i32)f.y[0], (i32)f.x[1], (i32)f.y[1], (i32)f.x[2], (i32)f.y[2], (i32)f.x[3],
                           (i32)f.y[3]);
    if (n <= 0 || used + (u32)n + 1 >= sizeof s_Text) break;
    used += (u32)n;
  }
  Trace_SetText("lasers", used ? s_Text : "-");
  // The tiles still standing in the rows on screen: "ROW:" and then, per
  // row from that one upward, 16 hex digits of columns 1..63 (bit c - 1 of
  // the 64-bit number set while column c holds a tile), rows split by '/'.
  const i32 first = (i32)(g_ScrollY / 32.0f) - 1;
  used = (u32)snprintf(s_Text, sizeof s_Text, "%d:", first < 0 ? 0 : first);
  for (i32 row = first < 0 ? 0 : first; row <= first + 10 && row < ZONE_MAP_PLAY_ROWS; ++row) {
    u64 bits = 0;
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c)
      if (g_ZoneMap[ZoneMap_Index(row, ZONE_MAP_LAYER_TILE, c)] != ZONE_TILE_EMPTY) bits |= 1ull << (c - 1);
    used += (u32)snprintf(s_Text + used, sizeof s_Text - used, "%s%016llx", row > first && row > 0 ? "/" : "",
                          (unsigned long long)bits);
  }
  Trace_SetText("tilerows", s_Text);
}

void Zone_TraceFields(void) {
  Trace_SetField("shipx", (i64)g_ShipX);
  Trace_SetField("shipy", (i64)g_ShipY);
  Trace_SetField("camerax", (i64)g_CameraX);
  Trace_SetField("scroll", (i64)g_ScrollY);
  Trace_SetField("scrollspeed", (i64)(g_ScrollSpeed * 100.0f + 0.5f));
  Trace_SetField("scrollstop", g_ScrollStopped);
  Trace_SetField("cameralock", g_CameraLocked);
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
  Trace_SetField("rescued", g_Survivors + g_Engineers);
  Trace_SetField("warpgrid", g_WarpGridState);
  Trace_SetField("warpcursor", g_WarpCursor);
  if (Trace_WantsObjects()) ZoneTrace_Objects();
}
