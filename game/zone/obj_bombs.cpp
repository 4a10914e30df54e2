// Bombs in flight and their blasts: the fling direction, the track the
// laser fields test, the strike with its fling statistics and multikills.
#include <cmath>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/trophies.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/tiles.h"
#include "game/zone/zone.h"

// A bomb flies until its timer reaches zero, either by counting or because a tile, an object or a
// laser field set it there, and then turns into a blast object that strikes once. Fling speed,
// direction and variant pass from bomb to blast, where they decide the statistics, which switches
// react and the switch points. A bomb still in flight writes one point per step to this ring,
// which the laser fields read.
BombTrackPoint g_BombTrack[BOMB_TRACK_SIZE];
i32 g_BombTrackCount = 0;

namespace {

enum {
  BLAST_STRIKE_TIMER = 22,
  BLAST_DAMAGE = 5,
  BLAST_RING_LIMIT = 2,
  MULTIKILL_TROPHY = 8,
  SWITCH_BOMB_POINTS = 100,
};
constexpr float kMinThrowSpeed2 = 2.0f;
constexpr float kBlastRadius2 = 2025.0f;   // 45 units
constexpr float kSwitchRadius2 = 450.0f;   // a switch must be closer

void NoteBomb(i32 slot) {
  ObjectFrame& f = g_ObjectFrame;
  ++f.bombCount;
  if (f.oldestBomb < 0 || g_ZoneObjects[slot].spawnFrame < g_ZoneObjects[f.oldestBomb].spawnFrame)
    f.oldestBomb = slot;
}

void Explode(ZoneObject* o) {
  const float sx = Obj_ScreenX(o);
  Obj_Explode(sx - 8.0f, o->y - 8.0f, 0.0f);
  Sfx_PlaySound(26 + Random_Next() % 3, 120);
  o->remove = 1;
  // The blast's corner lies 8 up and left of the bomb's, so its centre at +16 falls on the bomb's
  // centre at +8. The speed goes along for ObjBomb_BlastInit to keep.
  const i32 b = Object_Spawn(OBJ_BOMB_BLAST, sx - 8.0f, o->y - 8.0f, o->speedX, o->speedY);
  if (b >= 0) {
    g_ZoneObjects[b].variant = o->variant;
    g_ZoneObjects[b].direction = o->direction;
  }
}

// Called once per destroyed object, not per blast. Ties, including no speed at all, count as
// sideways.
void CountFling(const ZoneObject* blast) {
  const float ax = std::fabs(blast->anchorX);
  if (blast->anchorY < -ax) {
    Stat_Add(STAT_BOMB_FLUNG_UP, 1);
  } else if (blast->anchorY > ax) {
    Stat_Add(STAT_BOMB_FLUNG_BEHIND, 1);
  } else {
    Stat_Add(STAT_BOMB_FLUNG_SIDEWAYS, 1);
  }
}

void Strike(ZoneObject* o) {
  const float bx = (float)o->origin + o->x + 16.0f;
  const float by = o->y + 16.0f;
  i32 destroyed = 0;
  for (ZoneObject& t : g_ZoneObjects) {
    if (!t.alive || t.passive || &t == o) continue;
    if (t.type == OBJ_TURRET && t.partner >= 0) continue;  // shielded
    const float dx = (float)t.origin + t.x + t.size - bx;
    const float dy = t.y + t.size - by;
    const float d2 = dx * dx + dy * dy;
    if (d2 >= kBlastRadius2) continue;
    const i32 isSwitch = t.type == OBJ_SWITCH;
    if (isSwitch && (t.parameter != o->direction || d2 >= kSwitchRadius2)) continue;
    const i32 before = t.timer;
    t.timer -= BLAST_DAMAGE;
    if (!isSwitch) Sprite_Flash(t.sprite);
    // The target's timer serves as its hit points, and only the hit that takes it from above 0 to
    // below 1 destroys. With 5 damage, 5 drops to 0 and counts, 6 drops to 1 and survives, and 0
    // drops to -5 without counting again.
    if (!(t.timer < 1 && before > 0)) continue;
    Obj_Explode(Obj_ScreenX(&t) + t.size - 16.0f, t.y + t.size - 16.0f, 0.0f);
    if (isSwitch) {
      if (o->variant == OBJ_SWITCH) g_Score += SWITCH_BOMB_POINTS;
      Sfx_PlaySound(26 + Random_Next() % 3, 120);
      Obj_AddProfileValue(PROFILE_VALUE_SWITCHES_HIT, 1);
    } else if (t.type == OBJ_TURRET) {
      Sfx_PlaySound(26 + Random_Next() % 3, 95);
    } else {
      Sfx_PlaySound(23 + Random_Next() % 3, 95);
    }
    t.remove = 1;
    CountFling(o);
    ++destroyed;
  }
  if (destroyed > 1) {
    Stat_AddMultikills(1);
    if (Stat_GetMultikills() > 49) Trophy_Unlock(MULTIKILL_TROPHY);
  }
  if (destroyed > 0) {
    o->speedX = o->speedY = 0.0f;
    Obj_CountKills(destroyed);
    Stat_Add(STAT_BOMB_KILLS, destroyed);
  }
  Tile_HitArea(Obj_ScreenX(o) + 16.0f, by, 50.0f, 30, BLAST_DAMAGE, 0);
}

}  // namespace

void ObjBomb_Init(ZoneObject* o, i32) {
  const float sx = o->speedX, sy = o->speedY;
  // The weaker axis is dropped, and a tie keeps the vertical one. Directions run 0 up, 1 right, 2
  // down, 3 left.
  if (std::fabs(sx) > std::fabs(sy)) {
    o->speedY = 0.0f;
    o->direction = sx < 0.0f ? 3 : 1;
  } else {
    o->speedX = 0.0f;
    o->direction = sy < 0.0f ? 0 : 2;
  }
  // Measured on the full throw, before an axis was dropped: (1, 1) gives 2 and flies, (1, 0.9)
  // gives 1.81 and is cancelled before it is counted.
  if (sx * sx + sy * sy < kMinThrowSpeed2) {
    o->alive = 0;  // no bomb
    return;
  }
  ++g_ZoneBombsThrown;
  Sfx_PlaySound(32, 120);
  Obj_AddProfileValue(PROFILE_VALUE_BOMBS_THROWN, 1);
}

void ObjBomb_BlastInit(ZoneObject* o, i32) {
  // Kept for CountFling, because ObjBomb_BlastThink clears the speed on every step.
  o->anchorX = o->speedX;
  o->anchorY = o->speedY;
  o->speedX = 0.0f;
}

void ObjBomb_Think(ZoneObject* o, i32 slot) {
  NoteBomb(slot);
  // Counts towards zero from either side. A timer already at 0 explodes at once, which is how a
  // laser field sets a bomb off.
  if (o->timer < 0) ++o->timer;
  if (o->timer > 0) --o->timer;
  if (o->timer == 0) {
    Explode(o);
    return;
  }
  // The track is kept in screen units, the ones the fields are tested in.
  const float sx = Obj_ScreenX(o);
  g_BombTrack[g_BombTrackCount] = {(i32)(sx + 8.0f), (i32)(o->y + 8.0f), slot, 1};
  g_BombTrackCount = (g_BombTrackCount + 1) % BOMB_TRACK_SIZE;
  if (Tile_Hit(sx + 8.0f, o->y + 8.0f, 0, 0, 0.0f, 0, 0)) {
    o->speedX = o->speedY = 0.0f;
    // The explosion follows on the next step; the zero speed also skips the object test below.
    o->timer = 0;
  }
  if (o->speedX == 0.0f && o->speedY == 0.0f) return;
  const float bx = (float)o->origin + o->x + 8.0f;
  const float by = o->y + 8.0f;
  for (const ZoneObject& t : g_ZoneObjects) {
    if (!t.alive || t.passive) continue;
    const float dx = bx - ((float)t.origin + t.x + t.size);
    const float dy = by - (t.y + t.size);
    if (dx * dx + dy * dy < (t.size + 2.0f) * (t.size + 2.0f)) {
      o->timer = 0;
      // The type hit passes through Explode to the blast, so Strike pays switch points only when
      // the bomb itself ran into a switch.
      o->variant = t.type;
      break;
    }
  }
}

void ObjBomb_BlastThink(ZoneObject* o, i32) {
  if (g_DeathTimer > 0) o->remove = 1;
  o->speedX = o->speedY = 0.0f;
  if (--o->timer < 1) o->remove = 1;
  const i32 t = o->timer;
  if (++g_ObjectFrame.blastRings <= BLAST_RING_LIMIT && g_CheatOldBombRings) {
    const u32 c = t < 8 ? 0u : (u32)(t - 7) * 0x9000000u + 0xFFFF66u;
    const float r = 600.0f - 20.0f * (float)t;
    Prim_QueueShapeEffect(5, Obj_ScreenX(o) + 16.0f, o->y + 16.0f, 0.0f, r, r, c, 0);
  }
  // The timer falls by one per step, so this matches once, and only for a blast that starts above
  // 22.
  if (t == BLAST_STRIKE_TIMER) Strike(o);
}
