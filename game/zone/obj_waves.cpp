// Wave generators and path enemies: a generator releases its wave once the
// ship comes near; path enemies wait, follow their path (mirrored or not),
// act on the path's events and fire volleys.
#include <cmath>

#include "game/foundation/sprite.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"

namespace {

// Releases waves of enemies and moves them along paths. A generator waits for WaveArms, then
// spawns its whole wave in one call and flags itself for removal. Each enemy sits out its lead-in,
// after which Follow advances the path, OnEvent acts on what the path reports and Volley counts
// down to the next shot. Positions on the path are relative to the enemy's anchor, so moving the
// anchor moves the path.
enum {
  KIND_TURNING = 10,  // eight direction frames
  KIND_EASING_FIRST = 11,
  KIND_EASING_LAST = 12,
  VOLLEY_SHOTS = 10,
  VOLLEY_INTERVAL = 100,
  BULLET_TIMER = 200,
  PAUSE_FRAMES = 60,
  FINAL_ZONE = 70,
};

enum PathEvent {
  EVENT_AIMED_SHOT = 4,
  EVENT_BECOME_MINE = 7,
  EVENT_HOMING_MINE = 8,
  EVENT_TIMED_MINE = 9,
  EVENT_TURNED_VOLLEYS = 10,
  EVENT_PAUSE = 11,
  EVENT_AIMED_VOLLEYS = 15,
  EVENT_STOP_VOLLEYS = 16,
  EVENT_DROP_PAIR = 19,
  EVENT_END = 20,
  EVENT_RESTART = 21,
};

// The angle (degrees, 0 up, clockwise) from the enemy to the ship's centre.
float AngleToShip(const ZoneObject* o) {
  return Physics_AngleDegrees((float)o->origin + o->x + o->size, o->y + o->size, Obj_ShipCentreX(),
                              Obj_ShipCentreY());
}

void FireAt(const ZoneObject* o, float degrees) {
  // Takes 0 as right, so callers subtract 90 from the 0-up angle of AngleToShip.
  const float theta = degrees * 0.017453292f;
  // The bullet follows the enemy's look: below 188 gives type 48, 188 and 189 give 47, and
  // anything above gives 50.
  const i32 type = o->spriteDef < 188 ? 48 : (o->spriteDef < 190 ? 47 : 50);
  const i32 b = Object_Spawn(type, Obj_ScreenX(o) - o->size, o->y, std::cos(theta), std::sin(theta));
  if (b >= 0) g_ZoneObjects[b].timer = BULLET_TIMER;
}

void Spawn(i32 type, const ZoneObject* o, float speedY) {
  Object_Spawn(type, Obj_ScreenX(o) - o->size, o->y, 0.0f, speedY);
}

void OnEvent(ZoneObject* o, i32 event) {
  switch (event) {
    case EVENT_AIMED_SHOT:
      FireAt(o, AngleToShip(o) - 90.0f);
      break;
    case EVENT_BECOME_MINE: {
      const i32 m = Object_Spawn(OBJ_MINE_HOMING, Obj_ScreenX(o) - o->size, o->y, 0.0f, 0.0f);
      if (m >= 0) Obj_SetSprite(&g_ZoneObjects[m], o->spriteDef, 7, 1);
      // The enemy goes even if no mine could be spawned.
      o->remove = 1;
      break;
    }
    case EVENT_HOMING_MINE:
      Spawn(OBJ_MINE_HOMING, o, 0.0f);
      break;
    case EVENT_TIMED_MINE:
      Spawn(OBJ_MINE_TIMED, o, 0.0f);
      break;
    case EVENT_TURNED_VOLLEYS:
      o->armed = 1;
      o->count = VOLLEY_SHOTS;
      break;
    case EVENT_PAUSE:
      // The path enemy's think function skips Follow while delay runs, so the volley countdown
      // stands still too.
      o->delay = PAUSE_FRAMES;
      break;
    case EVENT_AIMED_VOLLEYS:
      o->armed = 0;
      o->count = VOLLEY_SHOTS;
      break;
    case EVENT_STOP_VOLLEYS:
      o->count = 0;
      break;
    case EVENT_DROP_PAIR:
      Spawn(48, o, 1.0f);
      Spawn(50, o, 1.0f);
      break;
    case EVENT_END:
      o->remove = 1;
      // Credits the slot of the generator that made this enemy. The range check covers enemies
      // without one.
      if (o->waveGenerator >= 0 && o->waveGenerator < ZONE_OBJECTS) ++g_WaveCounters[o->waveGenerator];
      break;
    case EVENT_RESTART:
      // Starts the path again from where the enemy is now. At size 8 the 4 units cancel the y
      // offset in Follow, so the next step begins at path y 0.
      o->anchorY = o->y - 4.0f;
      o->pathCursor = 0;
      break;
    default:
      break;
  }
}

void Volley(ZoneObject* o) {
  if (o->count <= 0) return;
  // Fires as the count reaches 1. An event sets 10 and this runs in the same frame, so the first
  // shot comes on the ninth call, and later ones every 99 calls.
  if (--o->count != 1) return;
  o->count = VOLLEY_INTERVAL;
  const float a = AngleToShip(o);
  const float fan = 5.0f * (float)o->variant;
  float degrees;
  // Variant is the enemy's place in its wave. Turned shots leave 150 + 25 * variant degrees off
  // the line to the ship, so 200 for variant 2. Aimed ones fan out to both sides: 0 for variant 0,
  // -10 for 2 and +15 for 3.
  if (o->armed) {
    degrees = a + 60.0f + 25.0f * (float)o->variant;
  } else {
    degrees = o->variant % 2 == 0 ? a - 90.0f - fan : a - 90.0f + fan;
  }
  FireAt(o, degrees);
}

// The look of the enemy kinds that show where they are heading.
void Face(ZoneObject* o, float dx, float dy) {
  if (o->sprite < 0) return;
  if (o->enemyKind == KIND_TURNING) {
    if (dx == 0.0f && dy == 0.0f) return;
    // Eight sectors of the direction of motion, from the right clockwise.
    static const i32 kFrameBySector[8] = {6, 7, 0, 3, 2, 1, 4, 5};
    const float deg = std::atan2(dy, dx) * 57.29578f;  // 0 right, 90 down
    // Adding 22.5 centres each sector on its direction. Straight down, 90, gives 112.5 / 45 and
    // sector 2; straight up, -90, floors to -2, which the next line wraps to 6.
    i32 sector = (i32)std::floor((deg + 22.5f) / 45.0f);
    sector = ((sector % 8) + 8) % 8;
    Sprite_SetFrame(o->sprite, (float)kFrameBySector[sector]);
  } else if (o->enemyKind >= KIND_EASING_FIRST && o->enemyKind <= KIND_EASING_LAST) {
    const float target = dx > 0.0f ? 4.5f : (dx < 0.0f ? 0.5f : 2.0f);
    float frame = Sprite_GetFrame(o->sprite);
    // Eases by 0.1 per call and stops on the target, so the frame doesn't jitter around it.
    if (frame < target) frame = frame + 0.1f > target ? target : frame + 0.1f;
    if (frame > target) frame = frame - 0.1f < target ? target : frame - 0.1f;
    Sprite_SetFrame(o->sprite, frame);
  }
}

void Follow(ZoneObject* o) {
  // The offset between object and path position depends on size. It is taken off before the path
  // step and added back after it, so both places must use the same values.
  const float ox = o->size == 8.0f ? 8.0f : 1.0f;
  const float oy = o->size == 8.0f ? 4.0f : -5.0f;
  g_PathFollowId = o->pathId;
  float px = o->x - o->anchorX - ox;
  float py = o->y - o->anchorY - oy;
  const float oldX = px, oldY = py;
  i32 event = 0;
  // An unusable path id leaves the position and event untouched: the enemy stands still but can
  // still fire.
  if (o->pathId >= 0 && o->pathId < PATH_SLOTS) {
    if (o->mirrored) {
      EnemyPath_FollowMirrored(&px, &py, &o->pathCursor, &o->pathMode, &o->pathSpeed, &event, 0.0f);
    } else {
      EnemyPath_Follow(&px, &py, &o->pathCursor, &o->pathMode, &o->pathSpeed, &event);
    }
  }
  OnEvent(o, event);
  Volley(o);
  // The anchor has just moved, so writing back a position computed from the old one would make the
  // enemy jump.
  if (event == EVENT_RESTART) return;
  o->x = o->anchorX + px + ox;
  o->y = o->anchorY + py + oy;
  Face(o, px - oldX, py - oldY);
}

i32 WaveArms(const ZoneObject* g) {
  if (g->type == OBJ_WAVE) {
    if (!(g->y > 0.0f)) return 0;
  } else if (!(g->y + 650.0f > g_ShipY)) {
    return 0;
  }
  // A size of -1 or less drops the horizontal test. Otherwise size 3 means within 96 units of the
  // ship on either side.
  return g->size <= -1.0f ||
         std::fabs(Obj_ShipCentreX() - ((float)g->origin + g->x + 16.0f)) < g->size * 32.0f;
}

// Kind 10 turns through eight frames: its first, last and middle enemies
// take the three looks of the turning kinds.
i32 WaveLook(i32 kind, i32 k, i32 count) {
  if (kind != KIND_TURNING) return kind + 182;
  // Tested first, so a wave of one gets 192. In a wave of five the looks are 192, 194, 194, 194,
  // 193.
  if (k == 0) return 192;
  return k == count - 1 ? 193 : 194;
}

}  // namespace

void ObjWave_GeneratorThink(ZoneObject* o, i32 slot) {
  if (!o->armed) {
    if (!WaveArms(o)) return;
    o->armed = 1;
    o->anchorY = g_ScrollY;
  }
  const i32 kind = o->enemyKind >= 0 && o->enemyKind < ENEMY_KINDS ? o->enemyKind : 0;
  const float speedY = o->type == OBJ_WAVE ? -0.5f : 0.0f;
  for (i32 k = 0; k < o->count; ++k) {
    const i32 e = Object_Spawn(OBJ_PATH_ENEMY, Obj_ScreenX(o), o->y, 0.0f, speedY);
    // Done before the failure check, so a missing enemy leaves a gap instead of closing up the
    // wave. With delay 20 the third enemy starts 40 units higher and has a lead-in of 40 frames.
    o->y -= (float)o->delay;
    if (e < 0) continue;
    ZoneObject* w = &g_ZoneObjects[e];
    if (w->sprite >= 0) Sprite_Destroy(w->sprite);
    w->sprite = Sprite_CreateByDef(WaveLook(kind, k, o->count), -32, -32, 6.0f);
    w->spriteDef = WaveLook(kind, k, o->count);
    w->variant = k;
    w->layer = 6;
    w->waveGenerator = slot;
    w->pathId = o->pathId;
    w->partner = WAVE_ENEMY_PARTNER;
    // Keeps Volley idle until a path event sets a count.
    w->count = -1;
    w->leadIn = (float)(o->delay * k);
    w->delay = 0;
    w->timer = o->type == OBJ_WAVE_LATE && g_CurrentZone == FINAL_ZONE ? 10 : g_EnemyKinds[kind].hitPoints;
    w->size = w->contactRadius = (float)g_EnemyKinds[kind].size;
    w->enemyKind = (i16)kind;
    w->mirrored = o->type == OBJ_WAVE_MIRRORED ? 1 : 0;
  }
  o->remove = 1;
}

void ObjWave_PathEnemyThink(ZoneObject* o, i32) {
  if (o->delay > 0 || (o->partner == WAVE_ENEMY_PARTNER && o->leadIn > 0.0f)) {
    const i32 wave = o->partner == WAVE_ENEMY_PARTNER;
    if (wave) {
      o->leadIn -= 1.0f;
      // Anchor and enemy move down together, so the place on the path doesn't change. One unit per
      // frame over the lead-in makes up for the height added at spawning.
      o->anchorY += 1.0f;
      o->y += 1.0f;
    }
    // A wave enemy with no pause running keeps delay at 0 during its lead-in instead of driving it
    // negative.
    if (!(wave && o->delay < 1)) --o->delay;
  } else {
    Follow(o);
  }
  // Taken only while no target is set, so the first enemy to qualify keeps it against later ones.
  // Turrets overwrite it without this test.
  if (g_HomingTargetX == NO_HOMING_TARGET && o->sprite >= 0 && (float)o->origin + o->x > 0.0f) {
    g_HomingTargetX = Obj_ScreenX(o) - o->size;
    g_HomingTargetY = o->y;
  }
}
