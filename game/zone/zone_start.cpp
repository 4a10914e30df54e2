// Zone start: every piece of zone state back to its start, the zone's map
// and paths loaded, and the ship, HUD, background, telepods and the map's
// objects built.
#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/buttons.h"
#include "game/foundation/overlay.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/zone/collision.h"
#include "game/zone/hud.h"
#include "game/zone/objects.h"
#include "game/zone/pause.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/tiles.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonemsg.h"
#include "source/os/linux/file.h"

namespace {

// Rebuilds zone play for g_SelectedZone, with Zone_Start calling the helpers in a fixed order.
// Counters and flags are cleared first, then the map image is read into g_ZoneMap, and the
// sprites, body and objects are made after the old ones are dropped. The helpers pass results
// through globals such as g_ShipX, g_TelepodCount and g_SideGunSide rather than return values, so
// moving a call can change what a later one reads.
enum {
  WEAPON_EXPERIMENTAL = 15,
  WEAPON_DUAL_SHOT = 8,
  WEAPON_HOMING = 14,
  SECURITY_MARKER_DEF = 307,
  SECURITY_MARKER_LAYER = 7,
  PROFILE_OPTION_SATELLITES = 2,
};

constexpr float k_CheatGauge = 21.0f;
// Marks a laser field corner that has no position yet.
constexpr float k_FieldUnset = -65536.0f;

struct HudSprite {
  i32 definition, x, y;
};
// The order matters: Zone_CreateFixedSprites picks entries 0, 5 and 6 by index as the energy,
// gauge and weapon sprites.
constexpr HudSprite k_HudSprites[ZONE_HUD_SPRITES] = {
    {347, 5, 4}, {249, 57, 4}, {356, 254, 16}, {205, 386, 246}, {338, 45, 254}, {339, 45, 254}, {272, 36, 254},
};

// Zone 70 lies outside this range and gets the ordinary ship body.
i32 Zone_IsBonusWorld(i32 zone) { return zone >= 51 && zone <= 69; }

// The zone-level values of every part of zone play that lives per zone.
void Zone_ResetState(void) {
  g_ZoneFrameCounter = 0;
  g_ShipEnergy = g_HudEnergy = 100;
  g_Score = g_Survivors = g_Engineers = 0;
  g_DeathTimer = g_GameOverCountdown = 0;
  g_ZoneCompleteCountdown = 0;
  g_ObjectiveHold = 0;
  g_Paused = 0;
  g_PauseConfirm = 0;
  g_WarpGridState = 0;
  g_WarpCursor = g_SelectedZone;
  g_ReplayRequested = g_NextZoneLocked = g_EndingRequested = 0;
  g_KeepMusic = 0;
  g_GhostMode = 0;
  g_HitCooldown = g_RespawnInvulnerable = 0;
  g_GlassSoundTimer = 0;
  g_HeartbeatVolume = 20;
  g_WeaponGauge = 0.0f;
  g_DistanceFlown = g_SteeringAmount = 0.0f;
  g_ZoneShotsFired = g_ZoneBombsThrown = 0;
  g_HealthBarValue = -1;
  g_TrailResetDelay = 0;
  g_ShipLayerHold = 0;
  g_CornerFlashTime = g_CornerFlashWeapon = g_CornerFlashScore = g_CornerFlashRescue = 0;
  Results_ClearAll();
  Ship_ResetForZone();
  Teleport_ResetForZone();
}

void Zone_LoadMap(void) {
  char name[64];
  // Zone 7 gives data\zonemap7.dat.
  std::snprintf(name, sizeof name, "%s%d%s", "data\\zonemap", g_SelectedZone, ".dat");
  char detail[64];
  // A map that is missing or damaged leaves the image empty: the first frame
  // reports it and leaves the zone.
  g_ZoneMapResult = ZoneMap_Load(name, g_ZoneMap, detail, sizeof detail);
  if (g_ZoneMapResult != ZONE_MAP_LOADED)
    std::fprintf(stderr, "quelt: zone %d: map %s %s%s%s\n", g_SelectedZone, name, ZoneMap_LoadResultText(g_ZoneMapResult),
                 detail[0] ? ", " : "", detail);
  // Takes the paths from the image just loaded, so it must follow ZoneMap_Load.
  EnemyPath_LoadForMap(g_ZoneMap);
}

// Must run after Zone_ResetState, which zeroes the gauge. With several cheats on, the last test
// wins: homing beats dual shot, which beats the experimental gun.
void Zone_PickWeapon(void) {
  g_Weapon = Ship_BasicWeapon(g_SelectedZone);
  if (g_CheatExperimentalGun) {
    g_Weapon = WEAPON_EXPERIMENTAL;
    g_WeaponGauge = k_CheatGauge;
  }
  if (g_CheatDualShot) {
    g_Weapon = WEAPON_DUAL_SHOT;
    g_WeaponGauge = k_CheatGauge;
  }
  if (g_CheatHomingBullets) {
    g_Weapon = WEAPON_HOMING;
    g_WeaponGauge = k_CheatGauge;
  }
}

void Zone_CreateFixedSprites(void) {
  // Empties the sprite table, so sprite numbers from the previous zone are no longer valid and
  // every sprite the zone needs has to be made after this.
  Sprite_ClearFrom(0);
  g_ShipSprite = Sprite_CreateByDef(SHIP_SPRITE_DEF_LEVEL, 208, 200, 9.0f);
  for (i32 i = 0; i < ZONE_HUD_SPRITES; ++i)
    g_ZoneHudSprites[i] = Sprite_CreateByDef(k_HudSprites[i].definition, k_HudSprites[i].x, k_HudSprites[i].y, 9.0f);
  g_HudEnergySprite = g_ZoneHudSprites[0];
  g_HudGaugeSprite = g_ZoneHudSprites[5];
  g_HudWeaponSprite = g_ZoneHudSprites[6];
  g_TeleportCursorSprite = Sprite_CreateByDef(TELEPORT_CURSOR_DEF, -64, -64, 9.0f);
  Sprite_SetScale(g_TeleportCursorSprite, 0.5f, 0.5f);
  Tile_CreateSprites();
}

void Zone_ResetSecurityAndFields(void) {
  // Markers wait off screen at -64; their sprites are made here because the table was cleared
  // earlier in zone start.
  for (SecurityMarker& m : g_SecurityMarkers) {
    m.sprite = Sprite_CreateByDef(SECURITY_MARKER_DEF, -64, -64, (float)SECURITY_MARKER_LAYER);
    m.x = m.y = -64.0f;
  }
  for (LaserField& f : g_LaserFields) {
    f.active = 0;
    for (i32 k = 0; k < 4; ++k) f.x[k] = f.y[k] = f.placedX[k] = f.placedY[k] = k_FieldUnset;
  }
}

// A map whose ship start lies further up gives a telepod there at once.
void Zone_PlaceStartScrollTelepod(void) {
  if (g_ZoneStartScroll == 0) return;
  // g_TelepodCount is the index of the latest record, with -1 for none, so the next free record is
  // one further.
  const i32 i = g_TelepodCount + 1;
  // Records from TELEPOD_CHECKPOINT on are not used for this telepod.
  if (i < 0 || i >= TELEPOD_CHECKPOINT) return;
  const i32 slot = Object_Spawn(OBJ_TELEPOD, g_ShipX - 7.0f, g_ShipY + (float)g_ZoneStartScroll, 0.0f, 0.0f);
  TelepodRecord& r = g_Telepods[i];
  r.active = 1;
  r.shipX = g_ShipX - 7.0f;
  r.scroll = (float)g_ZoneStartScroll;
  r.cameraX = g_CameraX;
  r.shipY = g_ShipY;
  r.object = slot;
  // A negative slot means no object was spawned; the record stays active but mapX is left as it
  // was.
  if (slot >= 0) {
    const ZoneObject& o = g_ZoneObjects[slot];
    // Turns a position in pixels into units of eight: origin 400 with x 8 gives 440 / 8 = 55.
    r.mapX = ((float)o.origin + o.x + 32.0f) / 8.0f;
  }
  // The record is a released telepod: the next drop takes the record after it.
  g_TelepodCount = i;
}

void Zone_SpawnShipGuns(void) {
  if (Profile_GetOption(PROFILE_OPTION_SATELLITES) > 0) {
    for (i32 side = 0; side < 2; ++side) {
      // Object_Spawn has no argument for the side, so the global is set before each spawn.
      g_SideGunSide = side;
      Object_Spawn(OBJ_SATELLITE, -32.0f, -32.0f, 0.0f, 0.0f);
    }
  }
  // Pairs of object type and side; the rear gun has a single entry, on side 0.
  static constexpr i32 k_Guns[5][2] = {
      {OBJ_SIDE_GUN_SPREAD, 0}, {OBJ_SIDE_GUN_SPREAD, 1}, {OBJ_SIDE_GUN_REAR, 0}, {OBJ_SIDE_GUN_TWIN, 0},
      {OBJ_SIDE_GUN_TWIN, 1}};
  for (const auto& gun : k_Guns) {
    g_SideGunSide = gun[1];
    Object_Spawn(gun[0], -32.0f, -32.0f, 0.0f, 0.0f);
  }
}

}  // namespace

// Old physics bodies, fades and buttons go first. Map objects need the loaded map and an emptied
// object table, and the ship guns come after Object_ClearAll, which would otherwise remove them.
void Zone_Start(void) {
  Physics_ClearBodies();
  Prim_ResetSegments();
  Physics_Reset();
  Text_StopFade();
  Prim_StartFadeIn();
  Button_FreeAll();

  Zone_ResetState();
  g_ZoneTimer = 0;
  Zone_LoadMap();
  // Only from here does g_CurrentZone name the new zone; the helpers above work from
  // g_SelectedZone.
  g_CurrentZone = g_WarpCursor = g_SelectedZone;
  Zone_PickWeapon();
  Zone_CreateFixedSprites();

  g_ShipY = 200.0f;
  g_GhostMode = g_HitCooldown = g_RespawnInvulnerable = 0;
  g_Score = 0;
  g_TeleportState = TELEPORT_NONE;
  g_Paused = 0;
  g_ZoneFrameCounter = 0;
  g_ShipBody = Body_Create(240, 0, 0.0f, Zone_IsBonusWorld(g_SelectedZone) ? BODY_TYPE_BONUS_SHIP : BODY_TYPE_SHIP);

  Object_ClearAll();
  Zone_ResetSecurityAndFields();
  Zone_CreateBackground();
  ZoneMsg_ClearAll();

  g_Lives = g_SelectedZone > 50 ? ZONE_BONUS_LIVES : ZONE_START_LIVES;
  if (g_CheatAllLives) g_Lives = ZONE_CHEAT_LIVES;
  // Comes last so that zone 70 starts with 3 lives, overriding both the single life of zones above
  // 50 and the 20 of the cheat.
  if (g_SelectedZone == 70) g_Lives = ZONE_START_LIVES;

  Zone_SpawnMapObjects();

  // Set to -1, no records, before the drops below.
  g_TelepodCount = -1;
  g_TeleportTarget = 0;
  Telepod_Drop(2);
  Telepod_Drop(1);

  Sprite_StartFadeIn();
  Text_FadeIn();
  // Follows the two drops because it takes the record after the latest one.
  Zone_PlaceStartScrollTelepod();
  Zone_SpawnShipGuns();
  // Copies the ship and camera position into the trail, so the ship has to be in place by now.
  Trail_Reset();
  g_PointerFollowsShip = 1;
}
