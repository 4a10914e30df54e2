// The per-frame update of the zone objects: the frame's set-up, then for
// every slot motion, scroll drift, the visibility window and its sprite, the
// type's behaviour, contact with the ship and removal with its score; then
// the laser fields, the experimental beam and the bomb limit.
#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/zone/linelist.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "source/os/linux/trace.h"

// Runs one frame for the zone objects. Object_UpdateAll clears the per-frame totals and lists,
// snapshots the player's shots, then steps the slots in order before the laser fields, the beam
// and the bomb limit. Each step moves an object, refreshes its sprite, runs its behaviour, tests
// it against the ship and, if it is marked, removes it. Marking through the remove flag is the
// usual way to end an object, because only that path pays score and records the freed slot for
// reuse.
ObjectFrame g_ObjectFrame;
ShotCacheEntry g_ShotCache[SHOT_CACHE_SIZE];
float g_HomingTargetX = NO_HOMING_TARGET, g_HomingTargetY = NO_HOMING_TARGET;

namespace {

enum { PATH_ENEMY_CONTACT_COOLDOWN = 40 };
// The visibility window, screen units, bounds included.
constexpr float kViewLeft = -60.0f, kViewRight = 500.0f, kViewTop = -80.0f, kViewBottom = 300.0f;

i32 IsPlayerShot(i32 type) {
  return type == OBJ_SHOT || type == OBJ_SIDE_SHOT || type == OBJ_SIDE_SHOT_SPREAD || type == OBJ_MISSILE;
}

// Copies positions before anything moves, so entries show where shots stood at the start of the
// frame, and a shot fired during the update is missing until the next one. Used entries come
// first. When there are more shots than entries, the lowest slots win.
void BuildShotCache(void) {
  i32 n = 0;
  for (i32 i = 0; i < ZONE_OBJECTS && n < SHOT_CACHE_SIZE; ++i) {
    const ZoneObject& o = g_ZoneObjects[i];
    if (!o.alive || !IsPlayerShot(o.type)) continue;
    g_ShotCache[n++] = {1, o.x, o.y, o.origin, i};
  }
  for (; n < SHOT_CACHE_SIZE; ++n) g_ShotCache[n].live = 0;
}

// Off-screen objects live on without a sprite, which frees the sprite until they return. spriteDef
// must therefore stay valid while the sprite is -1, or the object cannot reappear.
void UpdateWindow(ZoneObject* o) {
  const float sx = Obj_ScreenX(o);
  const i32 visible = o->kept || (sx >= kViewLeft && sx <= kViewRight && o->y >= kViewTop && o->y <= kViewBottom);
  if (visible && o->sprite < 0 && o->spriteDef >= 0) {
    o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)o->y, (float)o->layer);
    Sprite_SetColour(o->sprite, o->colour);
    Sprite_SetRotation(o->sprite, 0.0f);
    o->spinCounter = 0;
  } else if (!visible && o->sprite >= 0) {
    Sprite_Destroy(o->sprite);
    o->sprite = -1;
  }
  // Sets the true screen place every frame, which also corrects a sprite just made at x without
  // the camera offset.
  if (o->sprite >= 0) Sprite_SetPosF(o->sprite, sx, o->y);
}

// Tests squared distance between two centres. A bullet of radius 2 has its centre 14 units in from
// its corner and hits closer than 4 units, as (2 + 2) squared is 16. A path enemy of radius 16
// hits closer than 18. Other objects get at least 16 units, so a radius of 4 is raised from 36 to
// 256.
void UpdateContact(ZoneObject* o) {
  if (o->contactCooldown > 0) --o->contactCooldown;
  if (!o->harmful || o->contactCooldown != 0 || g_TravellingBack != 0) return;
  if (g_TeleportState != 0 && g_TeleportState != 4) return;
  const float r = o->contactRadius;
  const i32 bullet = Obj_IsBullet(o->type);
  float cx = (float)o->origin + o->x + r;
  float cy = o->y + r;
  if (bullet) {
    cx += 12.0f;
    cy += 12.0f;
  }
  const float dx = cx - (g_ShipX + 8.0f + g_CameraX);
  const float dy = cy - (g_ShipY + 8.0f);
  float threshold = (r + 2.0f) * (r + 2.0f);
  if (!bullet && threshold < 256.0f) threshold = 256.0f;
  if (dx * dx + dy * dy >= threshold) return;
  Sfx_PlaySound(23 + Random_Next() % 3, 95);
  // Bullets are passive in the type table, so they need the extra test to be used up by a hit.
  if (!o->passive || bullet) {
    if (o->type == OBJ_PATH_ENEMY) {
      // A path enemy survives the touch and cannot hit again until the cooldown has run down, 40
      // steps later.
      o->contactCooldown = PATH_ENEMY_CONTACT_COOLDOWN;
    } else {
      Obj_CountKills(1);
      o->remove = 1;
    }
  }
  // cx is in world units, so the camera is taken off to get a screen position.
  Obj_Explode(cx - g_CameraX - 16.0f, cy - 16.0f, 0.0f);
  // Stops only the damage. Sound, explosion and removal have already happened, so a protected ship
  // still destroys what it touches.
  if (g_GhostMode || g_HitCooldown || g_RespawnInvulnerable) return;
  if (o->type == OBJ_TURRET) {
    // Takes back the mark set above, so a turret that damages the ship stays in place.
    o->remove = 0;
    Ship_Damage(100, 0);
  } else {
    Ship_Damage(20, 0);
  }
}

void AddScore(const ZoneObject* o, i32 points, i32 popUp) {
  g_Score += points;
  if (popUp && g_CheatRisingPoints) ZoneMsg_ShowNumber(points, Obj_ScreenX(o), o->y, 40, 0.5f, g_UiTextColour);
}

// A wave enemy gone: its generator's count of enemies still to destroy.
void CountWaveEnemy(const ZoneObject* o) {
  // The enemy stores its generator's slot, which also indexes the counter. Only the step to
  // exactly zero pays out, so a wave rewards once.
  const i32 gen = o->waveGenerator;
  if (gen < 0 || gen >= ZONE_OBJECTS) return;
  if (--g_WaveCounters[gen] != 0) return;
  // For sizes 8, 16 and 32 the shift equals size minus 16; other sizes use -4.
  float shift = -4.0f;
  if (o->size == 8.0f) shift = -8.0f;
  if (o->size == 16.0f) shift = 0.0f;
  if (o->size == 32.0f) shift = 16.0f;
  Object_Spawn(OBJ_GAUGE_REFILL, Obj_ScreenX(o) + shift, o->y + shift, 0.0f, 0.0f);
  ZoneMsg_ShowById(38, 100.0f, 50.0f, 95, 0.75f, g_UiAccentColour);
  g_Score += 1000;
}

// Frees first and then reads the same record, which works because Obj_Free leaves type and
// position intact. The slot also becomes the hint, so the next spawn reuses it.
void RemoveObject(ZoneObject* o, i32 slot) {
  Obj_Free(slot);
  g_ObjectSlotHint = slot;
  switch (o->type) {
    case OBJ_TURRET:
      // The type is checked because the barrel may be gone and its slot taken by something else.
      // The barrel is only marked and leaves at its own step.
      if (o->child >= 0 && o->child < ZONE_OBJECTS && g_ZoneObjects[o->child].type == OBJ_BARREL)
        g_ZoneObjects[o->child].remove = 1;
      AddScore(o, 500, 1);
      break;
    case OBJ_GAUGE_REFILL:
      AddScore(o, 500, 1);
      break;
    case OBJ_CAPSULE:
    case OBJ_HIDDEN_PICKUP:
      AddScore(o, 150, 0);
      break;
    case OBJ_BEAM_EMITTER:
    case OBJ_BEAM_EMITTER_CLOSING:
    case OBJ_FIELD_EMITTER:
    case OBJ_FIELD_EMITTER_CLOSING:
      AddScore(o, 350, 1);
      break;
    case OBJ_PATH_ENEMY:
      // Must come before CountWaveEnemy: the refill spawned there takes this very slot and
      // overwrites the record o points to.
      AddScore(o, 250, 1);
      CountWaveEnemy(o);
      break;
    case OBJ_SCROLL_STOP:
      if (o->armed) g_ScrollStopped = 0;  // one that never held leaves another's hold alone
      break;
    default:
      break;
  }
}

void StepObject(i32 slot) {
  ZoneObject* o = &g_ZoneObjects[slot];
  if (!o->alive) return;
  // Freezes the objects while the death timer runs, except on the frame when it equals
  // ZONE_DEATH_FRAMES.
  if (g_DeathTimer > 0 && g_DeathTimer != ZONE_DEATH_FRAMES) return;
  o->x += o->speedX;
  o->y += o->speedY;
  // The anchor moves with the object's own speed and the scroll, so behaviours that place an
  // object around it stay in step with the map. A switch's anchor follows only the scroll.
  if (o->type != OBJ_SWITCH) o->anchorY += o->speedY;
  if (o->drift && g_TravelMode != 1 && g_TravelMode != 2) {
    o->y += g_ScrollSpeed;
    o->anchorY += g_ScrollSpeed;
  }
  UpdateWindow(o);
  if (ObjectThinkFn think = Object_ThinkOf(o->type)) think(o, slot);
  // A freed record must not reach the contact test or be removed a second time.
  if (!o->alive) return;  // freed by its own behaviour
  UpdateContact(o);
  if (o->remove && o->type != OBJ_SWITCH) RemoveObject(o, slot);
}

// Acts once the count reaches the limit, not when it passes it. The slot is checked again because
// it may have changed hands since the bomb was noted. The mark takes effect at the bomb's next
// step.
void ApplyBombLimit(void) {
  const i32 oldest = g_ObjectFrame.oldestBomb;
  if (g_ObjectFrame.bombCount < BOMB_LIMIT || oldest < 0) return;
  ZoneObject* b = &g_ZoneObjects[oldest];
  if (b->alive && b->type == OBJ_BOMB) b->remove = 1;
}

i32 s_ExitState = 0;  // the trace's exit field

}  // namespace

void Obj_NoteExit(i32 state) { s_ExitState = state; }

// The resets must come before the steps, since behaviours fill these totals and lists as they run.
// An object spawned into a higher slot than the current one is stepped in the same frame; one in a
// lower slot waits for the next.
i32 Object_UpdateAll(void) {
  g_ObjectFrame.result = 0;
  g_ObjectFrame.shootableBuilt = 0;
  g_ObjectFrame.shootableCount = 0;
  g_ObjectFrame.bombCount = 0;
  g_ObjectFrame.oldestBomb = -1;
  g_ObjectFrame.blastRings = 0;
  Prim_ClearBatches();
  g_BombTrackCount = 0;
  g_HomingTargetX = g_HomingTargetY = NO_HOMING_TARGET;
  Security_StepWhammy();
  LineList_Clear();
  BuildShotCache();
  for (i32 slot = 0; slot < ZONE_OBJECTS; ++slot) StepObject(slot);
  Beam_UpdateLaserFields();
  Obj_UpdateBeam();
  ApplyBombLimit();
  Object_TraceFields();
  return g_ObjectFrame.result;
}

// Drops sprite handles without destroying them, so the sprites must already have been freed.
// Sprite and fieldLink go to -1 because 0 could be a real one.
void Object_ClearAll(void) {
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
    g_ZoneObjects[i] = ZoneObject{};
    g_ZoneObjects[i].sprite = -1;
    g_ZoneObjects[i].fieldLink = -1;
    g_WaveCounters[i] = 0;
  }
  g_ObjectSlotHint = 0;
  g_ObjectSlotCursor = 0;
  g_EnemyBulletCount = 0;
  g_ObjectSpawnFails = 0;
  g_ZoneShotsFired = 0;
  g_ZoneBombsThrown = 0;
  for (i32 c = 0; c < SECURITY_COLOURS; ++c) {
    g_SecuritySwitchTotals[c] = 0;
    g_SecurityProgress[c] = 0;
    g_LayoutChoice[c] = 0;
    // Zone start has freed every sprite and makes the markers' own.
    g_SecurityMarkers[c] = {-64.0f, -64.0f, -1};
  }
  for (LaserField& f : g_LaserFields) {
    f = LaserField{};
    f.owner = -1;
    // Places the corners far outside any zone so that an unused field cannot meet anything.
    for (i32 k = 0; k < 4; ++k) f.x[k] = f.y[k] = f.placedX[k] = f.placedY[k] = -65536.0f;
  }
  for (ShotCacheEntry& e : g_ShotCache) e = ShotCacheEntry{};
  for (BombTrackPoint& p : g_BombTrack) p = BombTrackPoint{};
  g_BombTrackCount = 0;
  g_HomingTargetX = g_HomingTargetY = NO_HOMING_TARGET;
  g_WhammyCount = g_WhammyTimer = 0;
  g_WeaponPodsTaken = 0;
  g_BeamHitFlash = 0;
  g_ShipLayerHold = 0;
  g_CameraLocked = 0;
  g_CameraLockFromStart = 0;
  g_ScrollStopped = 0;
  g_CheckpointPurge = 0;
  g_ZoneStartScroll = 0;
  g_ExitRow = 0;
  g_SideGunSide = 0;
  s_ExitState = 0;
}

void Object_TraceFields(void) {
  i32 objects = 0, enemies = 0, bullets = 0, shots = 0, bombs = 0, pickups = 0, switches = 0;
  for (const ZoneObject& o : g_ZoneObjects) {
    if (!o.alive) continue;
    ++objects;
    switch (o.type) {
      case OBJ_TURRET:
      case OBJ_PATH_ENEMY:
      case OBJ_MINE_HOMING:
      case OBJ_HAZARD_SMALL:
      case OBJ_HAZARD:
        ++enemies;
        break;
      case OBJ_BULLET:
      case OBJ_HOMING_BULLET:
        ++bullets;
        break;
      case OBJ_SHOT:
      case OBJ_SIDE_SHOT:
      case OBJ_SIDE_SHOT_SPREAD:
      case OBJ_MISSILE:
        ++shots;
        break;
      case OBJ_BOMB:
        ++bombs;
        break;
      case OBJ_CAPSULE:
      case OBJ_HIDDEN_PICKUP:
      case OBJ_GAUGE_REFILL:
      case OBJ_SECRET:
      case OBJ_WEAPON_POD:
        ++pickups;
        break;
      case OBJ_SWITCH:
        switches += o.disabled ? 1 : 0;
        break;
      default:
        break;
    }
  }
  i32 fields = 0;
  for (const LaserField& f : g_LaserFields) fields += f.active ? 1 : 0;
  i32 progress = 0;
  // Packs four bits for each colour, the first lowest. Progress of 1, 2, 0 and 3 gives 0x3021, or
  // 12321. Values above 15 lose their upper bits.
  for (i32 c = 0; c < SECURITY_COLOURS; ++c) progress |= (g_SecurityProgress[c] & 0xF) << (4 * c);
  Trace_SetField("objects", objects);
  Trace_SetField("enemies", enemies);
  Trace_SetField("bullets", bullets);
  Trace_SetField("liveshots", shots);
  Trace_SetField("livebombs", bombs);
  Trace_SetField("pickups", pickups);
  Trace_SetField("fields", fields);
  Trace_SetField("engineers", g_Engineers);
  Trace_SetField("switches", switches);
  Trace_SetField("progress", progress);
  Trace_SetField("exit", s_ExitState);
  Trace_SetField("spawnfails", g_ObjectSpawnFails);
}

i32 Obj_ShipIsFree(void) { return g_TravellingBack == 0 && (g_TeleportState == 0 || g_TeleportState == 4); }
// Includes the camera, so it compares with origin plus x, while the vertical centre needs no
// camera term.
float Obj_ShipCentreX(void) { return g_ShipX + 8.0f + g_CameraX; }
float Obj_ShipCentreY(void) { return g_ShipY + 8.0f; }
