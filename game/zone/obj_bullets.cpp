// Enemy bullets: the plain bullet and the homing bullet that leans towards
// the ship.
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/tiles.h"

namespace {

// A bullet ends when its timer drops below 0, it leaves the bounds or it meets a tile; only the
// tile leaves an effect.
void BulletStep(ZoneObject* o) {
  if (--o->timer < 0) o->remove = 1;
  if (o->y > 350.0f || o->y < -100.0f || o->x > 500.0f || o->x < -58.0f) o->remove = 1;
  const float sx = Obj_ScreenX(o);
  if (Tile_Hit(sx + 15.0f, o->y + 15.0f, 0, 0, 0.0f, 0, 1)) {
    o->remove = 1;
    Object_Spawn(OBJ_SMALL_EFFECT, sx + 8.0f, o->y + 8.0f, 0.0f, 0.0f);
  }
}

}  // namespace

void ObjBullet_Think(ZoneObject* o, i32) { BulletStep(o); }

void ObjBullet_HomingThink(ZoneObject* o, i32) {
  // The limit of 2 stops further gain but does not brake: a bullet already at 3 keeps that speed
  // while the ship lies ahead.
  if (o->speedX < 2.0f && o->x < g_ShipX) o->speedX += 0.02f;
  if (o->speedX > -2.0f && o->x > g_ShipX) o->speedX -= 0.02f;
  if (o->speedY < 2.0f && o->y < g_ShipY) o->speedY += 0.02f;
  if (o->speedY > -2.0f && o->y > g_ShipY) o->speedY -= 0.02f;
  BulletStep(o);
}
