// Beam and laser-field emitters: the beams between the emitters of a chain
// (some of which stop shots), the emitters going off when their switch is
// disabled in order, and the laser fields spanned by four corner emitters,
// which hurt the ship and set off bombs.
#include "game/flightcomputer/cheats.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/zone/collision.h"
#include "game/zone/linelist.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

// Each emitter step draws the beam to its partner, shifts its linked field and handles a switch
// trigger. The fields are drawn and tested in a separate pass over this table, which retires a
// field once an emitter has marked it off. Corners hold world x, so the camera is subtracted
// before drawing or testing.
LaserField g_LaserFields[LASER_FIELDS];

namespace {

enum { FIELD_DAMAGE = 100 };
constexpr float kShotStopDistance = 8.0f;

i32 StopsShots(i32 variant) { return variant == 1 || variant == 5 || variant == 9 || variant == 13; }

u32 ColourOf(i32 colourIndex) {
  return colourIndex >= 0 && colourIndex < SECURITY_COLOURS ? g_SecurityColours[colourIndex] : 0u;
}

void StopShots(float ax, float ay, float bx, float by) {
  for (const ShotCacheEntry& e : g_ShotCache) {
    if (!e.live) continue;
    const float px = e.x + 4.0f + (float)e.origin - g_CameraX;
    const float py = e.y + 15.0f;
    if (Physics_PointSegmentDistance(ax, ay, bx, by, px, py) < kShotStopDistance) {
      ZoneObject& shot = g_ZoneObjects[e.slot];
      if (shot.alive) shot.remove = 1;
    }
  }
}

void DrawBeam(ZoneObject* o, const ZoneObject* p) {
  const float ax = Obj_ScreenX(o) + 15.0f, ay = o->y + 15.0f;
  const float bx = Obj_ScreenX(p) + 15.0f, by = p->y + 15.0f;
  const u32 colour = ColourOf(o->colourIndex);
  const i32 fieldEmitter = o->type == OBJ_FIELD_EMITTER || o->type == OBJ_FIELD_EMITTER_CLOSING;
  if (fieldEmitter && !g_CheatLeccyGrids) {
    LineList_Add(ax + 8.0f, ay + 8.0f, bx + 8.0f, by + 8.0f, 10.0f, colour);
  } else {
    Prim_QueueLightning(ax + 8.0f, ay + 8.0f, bx + 8.0f, by + 8.0f, 50.0f, colour);
  }
  if (StopsShots(o->variant)) StopShots(ax, ay, bx, by);
}

void SwitchOff(ZoneObject* o) {
  const float sx = Obj_ScreenX(o);
  // ColourOf returns 0 for an index out of range; forcing the top byte makes the result opaque in
  // that case too.
  const u32 colour = ColourOf(o->colourIndex) | 0xFF000000u;
  const i32 g = Object_Spawn(OBJ_MARKER, sx + 16.0f, o->y + 16.0f, 0.0f, 0.0f);
  if (g >= 0) {
    ZoneObject* ghost = &g_ZoneObjects[g];
    Obj_SetSprite(ghost, o->spriteDef, 7, 1);
    ghost->colour = colour;
    Sprite_SetColour(ghost->sprite, colour);
  }
  if (o->variant == 1) Sfx_PlaySound(30, 120);
  o->remove = 1;
  o->switchedOff = 1;
  if (o->fieldLink >= 0 && o->fieldLink < LASER_FIELDS) g_LaserFields[o->fieldLink].off = 1;
}

i32 ShipInside(const LaserField& f) {
  const float cam = g_CameraX;
  // The ship is tested against shifted corners, 0 and 1 by +2 and 2 and 3 by -12, so x values of
  // 100 and 200 become 102 and 188. SetOffBombs uses the unshifted ones.
  return Physics_PointInQuad(g_ShipX + 4.0f, g_ShipY + 4.0f, f.x[0] - cam + 2.0f, f.y[0], f.x[1] - cam + 2.0f,
                             f.y[1], f.x[2] - cam - 12.0f, f.y[2], f.x[3] - cam - 12.0f, f.y[3]);
}

void SetOffBombs(const LaserField& f) {
  const float cam = g_CameraX;
  for (i32 i = 0; i < g_BombTrackCount && i < BOMB_TRACK_SIZE; ++i) {
    BombTrackPoint& p = g_BombTrack[i];
    if (!p.active) continue;
    if (!Physics_PointInQuad((float)p.x, (float)p.y, f.x[0] - cam, f.y[0], f.x[1] - cam, f.y[1], f.x[2] - cam,
                             f.y[2], f.x[3] - cam, f.y[3])) {
      continue;
    }
    ZoneObject& bomb = g_ZoneObjects[p.bomb];
    // A timer of 0 makes the bomb explode on its next ObjBomb_Think. The slot is checked first
    // because it may hold another object by now; the point is retired either way, so it triggers
    // once.
    if (bomb.alive && bomb.type == OBJ_BOMB) bomb.timer = 0;
    p.active = 0;
  }
}

}  // namespace

void ObjLaser_EmitterThink(ZoneObject* o, i32) {
  if (o->fieldLink >= 0 && o->fieldLink < LASER_FIELDS) {
    LaserField& f = g_LaserFields[o->fieldLink];
    // Whole units by which the field trails the emitter, with corner 0 kept 24 below it: an
    // emitter at 100 and a corner at 120 give 4. Every corner moves by the same amount, which
    // keeps the shape.
    const float d = (float)(i32)(o->y - (float)(i32)(f.y[0] - 24.0f));
    for (float& y : f.y) y += d;
  }
  if (o->sprite >= 0) {
    Sprite_SetColour(o->sprite, ColourOf(o->colourIndex) | 0xFF000000u);
    Sprite_SetPosF(o->sprite, (float)(i32)(Obj_ScreenX(o) + 16.0f), (float)(i32)(o->y + 16.0f));
  }
  if (o->partner >= 0 && o->partner < ZONE_OBJECTS) {
    const ZoneObject* p = &g_ZoneObjects[o->partner];
    // The partner's slot may hold something else by now, so its type is checked too.
    if (p->alive && Obj_IsEmitter(p->type)) DrawBeam(o, p);
  }
  if (o->triggered == 1) {
    if (o->colourIndex >= 0 && o->colourIndex < SECURITY_COLOURS &&
        g_SecurityProgress[o->colourIndex] == o->sequence) {
      SwitchOff(o);
    }
    // Cleared even when the order is wrong, so a trigger out of turn is dropped and not
    // remembered.
    o->triggered = 0;
  }
}

void Beam_UpdateLaserFields(void) {
  for (LaserField& f : g_LaserFields) {
    if (!f.active) continue;
    if (f.off) f.active = 0;  // still drawn and tested this once
    if (!g_MapViewOpen) {
      const float cam = g_CameraX;
      Prim_QueueQuad(f.x[1] - cam, f.y[1], f.x[0] - cam, f.y[0], f.x[2] - cam, f.y[2], f.x[3] - cam, f.y[3],
                     ColourOf(f.colourIndex));
    }
    // While the death timer is nonzero, fields are still drawn but affect neither ship nor bombs.
    if (g_DeathTimer != 0) continue;
    if (Obj_ShipIsFree() && ShipInside(f)) {
      g_RespawnInvulnerable = 0;
      if (!g_GhostMode && g_HitCooldown <= 0) Ship_Damage(FIELD_DAMAGE, 0);
      // Ends the whole pass, so at most one field damages the ship per call.
      return;
    }
    SetOffBombs(f);
  }
}
