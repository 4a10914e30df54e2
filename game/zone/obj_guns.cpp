// The ship-mounted guns (side guns of the special weapons and the orbiting
// satellites): they follow the ship and fire while the fire action is held.
#include "game/foundation/actions.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"

// Guns placed around the ship, each bound to one side by the count it copies from g_SideGunSide at
// its start. The side guns work only while g_Weapon is in their range, and Repeat paces their
// shots; a satellite instead moves and then runs Obj_ShotThink. The satellites steer by one shared
// target and timer, so starting another resets them for both sides.
float g_SatelliteTargetX = 0.0f, g_SatelliteTargetY = 0.0f;
i32 g_SatelliteTimer = 0;

namespace {

i32 WeaponIn(i32 first, i32 last) { return g_Weapon >= first && g_Weapon <= last; }

// The gun's repeat counter; 1 on the frames it may fire.
i32 Repeat(ZoneObject* o, i32 interval) {
  // With an interval of 20 the 21st call can fire. The counter restarts even when fire is not
  // held, so a late press waits for the next turn.
  if (++o->counter <= interval) return 0;
  o->counter = 0;
  return g_Input.fire ? 1 : 0;
}

}  // namespace

void ObjGuns_SideInit(ZoneObject* o, i32) { o->count = g_SideGunSide; }

void ObjGuns_SatelliteInit(ZoneObject* o, i32) {
  o->count = g_SideGunSide;
  g_SatelliteTargetX = (float)(Random_Next() % 240);
  g_SatelliteTargetY = (float)(Random_Next() % 200);
  g_SatelliteTimer = 30;
}

void ObjGuns_RearThink(ZoneObject* o, i32) {
  if (!WeaponIn(9, 11) || !Repeat(o, 30)) return;
  if (o->count == 0) {
    Sfx_PlaySound(15, 70);
    Object_Spawn(OBJ_SIDE_SHOT, g_ShipX - 8.0f, g_ShipY - 10.0f, 0.0f, -6.0f);
  } else {
    Sfx_PlaySound(15, 50);
    Object_Spawn(OBJ_SIDE_SHOT, g_ShipX + 17.0f, g_ShipY - 10.0f, 0.0f, -6.0f);
  }
}

void ObjGuns_TwinThink(ZoneObject* o, i32) {
  if (!WeaponIn(6, 8)) {
    o->x = -32.0f;
    if (o->sprite >= 0) Sprite_Destroy(o->sprite);
    // Cleared so that the next step does not destroy the sprite again.
    o->sprite = -1;
    return;
  }
  o->origin = (i32)g_CameraX;
  o->x = o->count == 0 ? g_ShipX - 25.0f : g_ShipX + 10.0f;
  o->y = g_ShipY + 2.0f;
  if (!Repeat(o, 20)) return;
  Object_Spawn(OBJ_SHOT, o->count == 0 ? g_ShipX - 19.0f : g_ShipX + 20.0f, g_ShipY + 14.0f, 0.0f, -10.0f);
}

void ObjGuns_SpreadThink(ZoneObject* o, i32) {
  if (!WeaponIn(3, 5) || !Repeat(o, 20)) return;
  if (o->count == 0) {
    Object_Spawn(OBJ_SIDE_SHOT_SPREAD, g_ShipX - 19.0f, g_ShipY - 10.0f, -4.0f, -5.0f);
  } else {
    Object_Spawn(OBJ_SIDE_SHOT_SPREAD, g_ShipX + 7.0f, g_ShipY - 10.0f, 4.0f, -5.0f);
  }
}

void ObjGuns_SatelliteThink(ZoneObject* o, i32 slot) {
  o->origin = (i32)g_CameraX;
  // Closes about 6% of the gap each step: from 0 towards 50 the first two steps reach 3.1 and 6.0.
  o->anchorX += (g_SatelliteTargetX - o->anchorX) * 0.0621118f;
  o->anchorY += (g_SatelliteTargetY - o->anchorY) * 0.0621118f;
  o->x = o->count == 0 ? g_ShipX + o->anchorX - 7.0f : g_ShipX - o->anchorX - 7.0f;
  o->y = g_ShipY - o->anchorY;
  if (o->sprite >= 0) {
    o->spinCounter += 100;
    Sprite_SetRotation(o->sprite, (float)o->spinCounter * 0.0027777778f);
  }
  // Only the satellite on side 0 counts down, or a pair would run the shared timer at double
  // speed.
  if (o->count == 0 && --g_SatelliteTimer < 1) {
    Sfx_PlaySound(14, 120);
    g_SatelliteTargetX = 50.0f;
    g_SatelliteTargetY = 40.0f;
    g_SatelliteTimer = 60;
  }
  Obj_ShotThink(o, slot);
}
