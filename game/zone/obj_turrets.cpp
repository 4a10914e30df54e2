// Turrets: aim windows by direction, shield overlays released by the
// security progress of their colour, the barrel, hit effects.
#include <cmath>

#include "game/foundation/sprite.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"

namespace {

// Drives turrets and the shields tied to them. A turret first gets its shield and barrel as
// separate objects, then aims, restores its hit points while shielded, and lets the shield go when
// its colour's security progress reaches its sequence. Turret and shield hold each other's slot in
// partner, and both sides check the link. A partner of -1 means undecided and -2 means no shield.
enum { TURRET_SHIELD_TIMER = 5, SHIELD_BLINK = 11, NO_SHIELD = -2 };

// The turret's shield overlay, or null when the partner is no live overlay
// of this turret.
ZoneObject* ShieldOf(const ZoneObject* t, i32 slot) {
  // Slots can be reused, so the index alone proves nothing. The record must be alive, of a shield
  // type and point back at this turret.
  if (t->partner < 0 || t->partner >= ZONE_OBJECTS) return nullptr;
  ZoneObject* s = &g_ZoneObjects[t->partner];
  if (!s->alive || s->type < OBJ_SHIELD_FIRST || s->type > OBJ_SHIELD_LAST || s->partner != slot) return nullptr;
  return s;
}

void Aim(ZoneObject* o) {
  if (++o->counter <= o->mark) return;
  const float mapX = (float)o->origin + o->x;
  if (!(o->y > -100.0f && o->y < 372.0f && mapX > g_CameraX - 100.0f && mapX < g_CameraX + 580.0f)) return;
  // Reset after the window test but before the arc test. An off-screen turret stays loaded and can
  // fire as soon as it comes within 100 units of the screen, while a ship outside the arc costs it
  // a full wait.
  o->counter = 0;
  const float d = Physics_AngleDegrees(mapX + 16.0f, o->y + 16.0f, g_ShipX + 8.0f + g_CameraX, g_ShipY - 32.0f);
  const float theta = (d - 90.0f) * 0.017453292f;
  if (!ObjTurret_FiresAt(o->parameter, theta)) return;
  const i32 colour = o->colourIndex >= 0 && o->colourIndex < SECURITY_COLOURS ? o->colourIndex : 0;
  // Variant 1 with colour 2 gives 98 + 2 = 100; other variants give 47 + 2 = 49.
  const i32 type = (o->variant == 1 ? OBJ_HOMING_SPAWN_FIRST : OBJ_BULLET_SPAWN_FIRST) + colour;
  const float c = std::cos(theta), s = std::sin(theta);
  Object_Spawn(type, Obj_ScreenX(o) + 20.0f * c, o->y + 20.0f * s, c, s);
}

}  // namespace

// Angles are in radians with 0 right and 1.57 down. Cases joined by "or" span straight up, where
// the angle wraps. A ship directly below gives 1.57, which directions 0, 1, 2, 3, 5 and 6 accept.
i32 ObjTurret_FiresAt(i32 direction, float t) {
  switch (direction) {
    case 0: return t > -0.2f && t < 1.8f;
    case 1: return t > 1.4f && t < 3.3f;
    case 2: return t > -0.2f && t < 3.3f;
    case 3: return 1;
    case 4: return t < 0.2f || t > 2.9f;
    case 5: return t < -1.6f || t > 1.4f;
    case 6: return t < 1.8f || t > 4.3f;
    case 7: return t < -1.6f || t > 2.9f;
    case 8: return t < 0.2f || t > 4.3f;
    default: return 0;
  }
}

void ObjTurret_Think(ZoneObject* o, i32 slot) {
  const float sx = Obj_ScreenX(o);
  if (o->partner == -1) {
    if (o->sequence < 1) {
      o->partner = NO_SHIELD;
    } else {
      const i32 colour = o->colourIndex >= 0 && o->colourIndex < SECURITY_COLOURS ? o->colourIndex : 0;
      const i32 s = Object_Spawn(OBJ_SHIELD_FIRST + colour, sx - 16.0f, o->y - 16.0f, 0.0f, 0.0f);
      // On failure partner stays -1, so the spawn is tried again next frame. The barrel below
      // works the same way.
      if (s >= 0) {
        g_ZoneObjects[s].partner = slot;
        o->partner = s;
      }
    }
  }
  if (o->child == -1) {
    const i32 b = Object_Spawn(OBJ_BARREL, sx, o->y, 0.0f, 0.0f);
    if (b >= 0) {
      Obj_SetSprite(&g_ZoneObjects[b], o->parameter + 173, 8, 1);
      o->child = b;
    }
  }
  Aim(o);
  ZoneObject* shield = ShieldOf(o, slot);
  // Any change from 5 is taken as a hit: the points are restored and the shield blinks.
  if (shield && o->timer != TURRET_SHIELD_TIMER) {
    o->timer = TURRET_SHIELD_TIMER;
    shield->timer = SHIELD_BLINK;
    const i32 colour = o->colourIndex >= 0 && o->colourIndex < SECURITY_COLOURS ? o->colourIndex : 0;
    Object_Spawn(OBJ_HIT_EFFECT_FIRST + colour, sx - 16.0f, o->y - 16.0f, 0.0f, 0.0f);
  }
  if (o->sequence > 0 && o->colourIndex >= 0 && o->colourIndex < SECURITY_COLOURS &&
      g_SecurityProgress[o->colourIndex] == o->sequence && o->partner >= 0) {
    if (shield) shield->remove = 1;
    // With sequence 0 the next call sets NO_SHIELD, so a later reset of the colour can't bring the
    // shield back.
    o->partner = -1;
    o->sequence = 0;
  }
  if (o->sprite >= 0) {
    g_HomingTargetX = sx - o->size;
    g_HomingTargetY = o->y;
  }
  if (o->remove) Object_Spawn(OBJ_LARGE_EFFECT, sx + 48.0f, o->y + 48.0f, 0.0f, 0.0f);
}

void ObjTurret_ShieldThink(ZoneObject* o, i32 slot) {
  if (o->timer < 1) {
    o->colour = 0xAAFFFFFFu;
  } else {
    o->colour = 0;
    --o->timer;
  }
  if (o->sprite >= 0) Sprite_SetColour(o->sprite, o->colour);
  const i32 p = o->partner;
  const ZoneObject* t = p >= 0 && p < ZONE_OBJECTS ? &g_ZoneObjects[p] : nullptr;
  // The shield removes itself once its turret is gone or has dropped the link.
  if (!t || !t->alive || t->type != OBJ_TURRET || t->partner != slot) o->remove = 1;
}
