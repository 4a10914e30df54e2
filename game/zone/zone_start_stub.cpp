// Stand-in for zone start until the lifecycle lands: the zone state back to
// its start values, the map read, the ship's sprite and body, the map objects.
#include <cstdio>

#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonemsg.h"
#include "game/zone/trail.h"
#include "source/os/linux/file.h"

// Sets up the selected zone in a reduced form, without HUD sprites, tiles, stars or ship guns. The
// map image is read before the enemy paths and map objects that depend on it, and the sprite and
// object tables are emptied before anything is put in them. Zones above 50 start with one life,
// except 70, which gets three like the ordinary zones. The telepod count goes to -1 before the
// drop, and the trail is reset last because it copies the ship's position.
void Zone_Start(void) {
  Physics_ClearBodies();
  Physics_Reset();
  g_ZoneTimer = 0;
  g_ZoneFrameCounter = 0;
  g_ShipEnergy = g_HudEnergy = 100;
  g_Score = g_Survivors = g_Engineers = 0;
  g_DeathTimer = g_GameOverCountdown = g_ObjectiveHold = 0;
  g_Paused = 0;
  g_WarpGridState = 0;
  g_GhostMode = g_HitCooldown = g_RespawnInvulnerable = g_GlassSoundTimer = 0;
  g_DistanceFlown = g_SteeringAmount = 0.0f;
  g_ZoneShotsFired = g_ZoneBombsThrown = 0;
  g_ZoneCompleteCountdown = 0;
  g_ReplayRequested = g_NextZoneLocked = g_EndingRequested = 0;
  char name[64];
  std::snprintf(name, sizeof name, "%s%d%s", "data\\zonemap", g_SelectedZone, ".dat");
  u32 size = 0;
  File_ReadAll(name, g_ZoneMap, ZONE_MAP_BYTES, &size, 0);
  EnemyPath_LoadForMap(g_ZoneMap);
  g_CurrentZone = g_WarpCursor = g_SelectedZone;
  Sprite_ClearFrom(0);
  g_ShipX = 236.0f;
  g_ShipY = 200.0f;
  g_ShipSprite = Sprite_CreateByDef(302, 208, 200, 9.0f);
  g_ShipBody = Body_Create(240, 0, 0.0f, g_SelectedZone >= 51 && g_SelectedZone <= 69 ? 4 : 0);
  Object_ClearAll();
  ZoneMsg_ClearAll();
  g_Lives = g_SelectedZone > 50 && g_SelectedZone != 70 ? 1 : 3;
  Zone_SpawnMapObjects();
  g_TeleportState = g_TeleportTarget = 0;
  g_TelepodCount = -1;
  Telepod_Drop(2);
  Trail_Reset();
}
