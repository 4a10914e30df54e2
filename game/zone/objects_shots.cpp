// Player shots against the shootable objects, kills and their trophies, and
// the experimental weapon's beam.
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/tiles.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"

// Works out what the player's shots and beam hit and what follows from it. Obj_ShotThink tests one
// shot against a target list shared through g_ObjectFrame and hands contacts to ApplyHit, which
// takes damage off the target's timer; Obj_UpdateBeam lowers timer itself. Both end in
// Obj_DestroyByShot, which counts the kill and flags the object with remove rather than freeing
// it, so later tests have to pass over it.
i32 g_BeamHitFlash = 0;

namespace {

enum { BEAM_POINTS = 20, BEAM_SPARK_DEF = 358, TRAIL_FAST_EXPLOSIONS = 5 };

// Damage of a player shot by its look.
i32 ShotDamage(i32 definition) {
  if (definition == 197 || definition == 199 || definition == 200) return 2;
  if (definition == 198 || definition == 203 || definition == 204) return 3;
  return 1;
}

// Repeated when a target comes up in the list, because an earlier shot may have flagged it since
// the list was built.
i32 IsTestable(const ZoneObject& t) { return t.alive && t.shootable && !t.remove && t.sprite >= 0; }

// The side-gun shot of weapons 3 to 5 takes its look (and so its damage)
// from the zone and its direction.
void RestyleSpreadShot(ZoneObject* o) {
  const i32 zone = g_CurrentZone;
  // Zones up to 10 use looks 201 and 202 for damage 1, zones 11 to 20 use 199 and 200 for damage
  // 2, and later zones use 203 and 204 for damage 3.
  const i32 tier = zone > 20 ? 2 : (zone >= 11 ? 1 : 0);
  static const i32 kRight[3] = {201, 199, 203};
  static const i32 kLeft[3] = {202, 200, 204};
  Obj_SetSprite(o, o->speedX > 0.0f ? kRight[tier] : kLeft[tier], 7, 1);
}

void SteerMissile(ZoneObject* o) {
  const float tx = g_HomingTargetX == NO_HOMING_TARGET && g_HomingTargetY == NO_HOMING_TARGET ? g_ShipX
                                                                                            : g_HomingTargetX;
  const float ty = g_HomingTargetY;
  // Speed changes by 0.1 a call until it reaches about 6, so a full turn from 6 to -6 takes some
  // 120 calls.
  if (o->x < tx && o->speedX < 6.0f) o->speedX += 0.1f;
  if (o->x > tx && o->speedX > -6.0f) o->speedX -= 0.1f;
  if (o->y < ty && o->speedY < 6.0f) o->speedY += 0.1f;
  if (o->y > ty && o->speedY > -6.0f) o->speedY -= 0.1f;
}

// One hit of a shot on a shootable object.
void ApplyHit(ZoneObject* shot, ZoneObject* t, i32 d) {
  const i32 satellite = shot->type == OBJ_SATELLITE;
  const i32 isSwitch = t->type == OBJ_SWITCH;
  if (isSwitch && !satellite) {
    if (t->parameter > 0) {  // faces away: only a bomb or a mine blast opens it
      shot->remove = 1;
      return;
    }
    // Warns about a switch shot out of order, but not when this hit finishes it: with damage 1, a
    // timer of 3 warns and a timer of 1 does not.
    if (!t->disabled && !Security_IsNext(t) && t->timer > d) {
      g_ShipLayerHold = 30;
      ZoneMsg_ShowObjective(11, 100.0f, 111.0f, 190, 0.5f, 0xFF3333FFu, 2);
      Obj_AddProfileValue(PROFILE_VALUE_MISTAKES, 1);
    }
  }
  if (t->passive) return;
  const i32 before = t->timer;
  // Satellites can touch a switch but take nothing off its timer.
  if (!(satellite && isSwitch)) t->timer -= d;
  const i32 shielded = t->type == OBJ_TURRET && t->partner >= 0;
  if (!shielded && !(isSwitch && t->disabled)) Sprite_Flash(t->sprite);
  // A switch hit out of turn that survives stops the shot without the usual hit sound; a satellite
  // passes on.
  if (isSwitch && !Security_IsNext(t) && t->timer > 0) {
    if (!satellite) {
      shot->remove = 1;
      Obj_AddProfileValue(PROFILE_VALUE_SWITCHES_HIT, 1);
    }
  } else if (t->timer > 0) {
    Sfx_PlaySound(10, 65);
  }
  // A disabled switch shot again is not destroyed (nor counted) again.
  if (t->timer < 1 && !(isSwitch && before < 1)) Obj_DestroyByShot(t);
}

}  // namespace

i32 Obj_Explode(float x, float y, float speedX) { return Object_Spawn(OBJ_EXPLOSION, x, y, speedX, 0.0f); }

void Obj_CountKills(i32 n) {
  Stat_AddKills(n);
  const i32 kills = Stat_GetKills();
  // Separate tests, not a chain, so a jump past several limits unlocks all of them; 1000 kills
  // reach the first two.
  if (kills >= 500) Trophy_Unlock(4);
  if (kills >= 1000) Trophy_Unlock(16);
  if (kills >= 5000) Trophy_Unlock(26);
}

void Obj_DestroyByShot(ZoneObject* t) {
  // Position plus size is the object's centre, so size acts as a radius here.
  const float ex = Obj_ScreenX(t) + t->size - 16.0f;
  const float ey = t->y + t->size - 16.0f;
  if (t->type == OBJ_SWITCH) {
    // A switch already disabled goes without explosion or sound, yet still counts as a kill below.
    if (!t->disabled) {
      Obj_Explode(ex, ey, 0.0f);
      Sfx_PlaySound(26 + Random_Next() % 3, 120);
    }
  } else if (t->type == OBJ_TURRET) {
    Obj_Explode(ex, ey, 0.0f);
    Sfx_PlaySound(26 + Random_Next() % 3, 95);
  } else {
    Sfx_PlaySound(25, 95);
    Random_Next();
    Obj_Explode(ex, ey, g_TrailChoice == TRAIL_FAST_EXPLOSIONS ? 5.0f : 0.0f);
  }
  Obj_CountKills(1);
  t->remove = 1;
}

void Obj_ShotThink(ZoneObject* o, i32) {
  const i32 satellite = o->type == OBJ_SATELLITE;
  if (o->type == OBJ_SIDE_SHOT) o->y -= g_ScrollSpeed;
  if (o->type == OBJ_SIDE_SHOT_SPREAD) {
    if (o->sprite < 0) {
      o->remove = 1;
    } else {
      RestyleSpreadShot(o);
    }
  }
  if (o->type == OBJ_MISSILE) SteerMissile(o);
  // Read after the restyling above, since the new look decides the damage.
  const i32 d = ShotDamage(o->spriteDef);
  const float px = (float)o->origin + o->x + 7.0f;
  const float py = o->y + 7.0f;
  ObjectFrame& f = g_ObjectFrame;
  // The first shot to get here builds the list and later ones reuse it while shootableBuilt stays
  // set.
  if (!f.shootableBuilt) {
    f.shootableCount = 0;
    for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
      if (IsTestable(g_ZoneObjects[i])) f.shootable[f.shootableCount++] = i;
    }
    f.shootableBuilt = 1;
  }
  // These two kinds are spent on their first contact; others carry on and can hit several targets
  // in one call.
  const i32 usedUp = o->type == OBJ_SHOT || o->type == OBJ_SIDE_SHOT_SPREAD;
  for (i32 k = 0; k < f.shootableCount; ++k) {
    ZoneObject* t = &g_ZoneObjects[f.shootable[k]];
    if (!IsTestable(*t)) continue;
    // Being tested is enough, a hit is not needed. The last turret or path enemy reached becomes
    // the missiles' target, whatever its distance.
    if (t->type == OBJ_TURRET || t->type == OBJ_PATH_ENEMY) {
      g_HomingTargetX = Obj_ScreenX(t) - t->size;
      g_HomingTargetY = t->y;
    }
    const float dx = px - ((float)t->origin + t->x + t->size);
    const float dy = py - (t->y + t->size);
    // Circle test with 2 units of margin: size 16 gives radius 18, so offsets 10 and 14 hit, as
    // 296 is below 324.
    if (dx * dx + dy * dy >= (t->size + 2.0f) * (t->size + 2.0f)) continue;
    ApplyHit(o, t, d);
    if (usedUp) {
      o->remove = 1;
      break;
    }
  }
  // Satellites skip the screen bounds and tile checks that remove other shots.
  if (satellite) return;
  const float rx = o->x + 7.0f;
  if (rx < -12.0f || py < -16.0f || rx > 484.0f || py > 508.0f) o->remove = 1;
  // The tile under the shot is found by where the shot is on the screen.
  if (Tile_Hit(Obj_ScreenX(o) + 7.0f, py, 0, 0, 0.0f, 1, 0)) o->remove = 1;
}

void Obj_UpdateBeam(void) {
  if (!(g_BeamLength > 0.0f && g_Weapon == 15)) return;
  float* px = g_BeamSamplesX;
  float* py = g_BeamSamplesY;
  i32 reach = BEAM_POINTS;
  auto queue = [](float x0, float y0, float x1, float y1, u32 glow) {
    Prim_QueueBeamGlow(x0, y0, x1, y1, 26.0f, glow, 0.3f, 0);
    Prim_QueueBeamCore(x0, y0, x1, y1, 16.0f, 0xFFFFFFFFu, 0.1f, 0);
  };
  for (i32 i = 1; i < BEAM_POINTS; ++i) {
    const float a = Random_Next() % 50 == 0 ? 8.3f : 4.0f;
    // Shifts a point by up to about 6 units, or about 12 in one draw out of 50. Point 0 is left
    // where it is, so the beam keeps its origin.
    px[i] += ((float)(Random_Next() % 1000) * 0.001f - 0.5f) * 3.0f * a;
    py[i] += ((float)(Random_Next() % 1000) * 0.001f - 0.5f) * 3.0f * a;
    queue(px[i], py[i], px[i - 1], py[i - 1], g_BeamHitFlash > 0 ? 0x770000FFu : 0x77FF0000u);
    if (i == 1) Sprite_CreateByDef(BEAM_SPARK_DEF, (i32)(px[1] - 8.0f), (i32)py[1], 6.0f);
    if (Tile_Hit(px[i], py[i], 0, 0, 0.0f, 1, 0)) {
      // Samples from here on do no damage, though one more segment is drawn past the tile.
      reach = i;
      if (i + 1 < BEAM_POINTS) queue(px[i + 1], py[i + 1], px[i], py[i], 0x77FF0000u);
      Sprite_CreateByDef(BEAM_SPARK_DEF, (i32)(px[i] - 8.0f), (i32)py[i], 6.0f);
      break;
    }
    if (i == BEAM_POINTS - 1) {
      Sprite_CreateByDef(BEAM_SPARK_DEF, (i32)px[i], (i32)py[i], 6.0f);
      queue(px[i - 1], py[i - 1], px[i], py[i], 0x77FF0000u);
    }
  }
  // Lowered after drawing and set to 2 by a hit further down, so a hit tints the next two calls.
  if (g_BeamHitFlash > 0) --g_BeamHitFlash;
  for (ZoneObject& t : g_ZoneObjects) {
    // The timer test keeps an object that is already shot down from being counted twice.
    if (!t.alive || !t.shootable || t.timer <= 0) continue;
    const float cx = (float)t.origin + t.x + t.size;
    const float cy = t.y + t.size;
    for (i32 k = 0; k < reach && t.timer > 0; ++k) {
      // Samples are in screen space and objects in world space, so the camera position is added
      // first.
      const float bx = px[k] + g_CameraX;
      if (!(cx > bx && cx < bx + 32.0f && cy > py[k] && cy < py[k] + 32.0f)) continue;
      if (t.type == OBJ_SWITCH && t.parameter > 0) break;
      if (t.passive) continue;
      // One point per sample inside the box, so three samples on a target take 3 off in a single
      // call.
      --t.timer;
      g_BeamHitFlash = 2;
      // A switch out of turn that survives makes no sound.
      if (!(t.type == OBJ_SWITCH && !Security_IsNext(&t) && t.timer > 0)) Sfx_PlaySound(10, 65);
      if (t.timer < 1) {
        Obj_DestroyByShot(&t);
        break;
      }
    }
  }
}
