// Mines: the timed mine, the proximity mine, the homing mine, and the mine
// blast that opens switches from their open side.
#include <cmath>

#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/tiles.h"

namespace {

// Runs the mines frame by frame. The timed and proximity mines hurt nothing themselves: they spawn
// a blast object and flag themselves for removal, while the homing mine just creeps towards the
// ship. The blast draws a growing ring and calls Strike on one set frame to hit objects, ship and
// tiles. Distances use map x (origin plus x) and screen y, but spawning and drawing take screen x.
enum { MINE_STRIKE_TIMER = 22, MINE_DAMAGE = 5, MINE_SHIP_DAMAGE = 50 };
constexpr float kMineRadius2 = 2025.0f;
constexpr float kProximity = 80.0f;

void Strike(ZoneObject* o) {
  const float bx = (float)o->origin + o->x + 16.0f;
  const float by = o->y + 16.0f;
  for (ZoneObject& t : g_ZoneObjects) {
    if (!t.alive || t.passive || &t == o) continue;
    if (t.type == OBJ_TURRET && t.partner >= 0) continue;  // shielded
    const float cx = (float)t.origin + t.x + t.size;
    const float cy = t.y + t.size;
    if (t.type == OBJ_SWITCH && !ObjMine_OpenSide(t.parameter, bx, by, cx, cy)) continue;
    const float dx = cx - bx, dy = cy - by;
    if (dx * dx + dy * dy >= kMineRadius2) continue;
    const i32 before = t.timer;
    t.timer -= MINE_DAMAGE;
    Sprite_Flash(t.sprite);
    // A disabled switch keeps its record with a timer below 1, so the old value is tested to stop
    // it exploding again. A switch at 5 drops to 0 here and does go off.
    if (t.timer < 1 && !(t.type == OBJ_SWITCH && before < 1)) {
      Obj_Explode(Obj_ScreenX(&t) + t.size - 16.0f, t.y + t.size - 16.0f, 0.0f);
      Sfx_PlaySound(23 + Random_Next() % 6, 120);
      t.remove = 1;
    }
  }
  const float sx = g_ShipX + g_CameraX + 8.0f - bx;
  const float sy = g_ShipY + 8.0f - by;
  if (sx * sx + sy * sy < kMineRadius2) Ship_Damage(MINE_SHIP_DAMAGE, 0);
  Tile_HitArea(Obj_ScreenX(o) + 16.0f, by, 50.0f, 30, MINE_DAMAGE, 0);
}

}  // namespace

i32 ObjMine_OpenSide(i32 facing, float bx, float by, float cx, float cy) {
  switch (facing) {
    case 0: return by >= cy + 2.0f;
    case 1: return bx <= cx - 2.0f;
    case 2: return by <= cy - 2.0f;
    case 3: return bx >= cx + 2.0f;
    default: return 0;
  }
}

void ObjMine_TimedThink(ZoneObject* o, i32) {
  if (--o->timer >= 1) return;
  Sfx_PlaySound(8, 120);
  o->remove = 1;
  Object_Spawn(OBJ_MINE_BLAST, Obj_ScreenX(o) - 8.0f, o->y - 8.0f, o->speedX, o->speedY);
}

void ObjMine_ProximityThink(ZoneObject* o, i32) {
  const float dx = (float)o->origin + o->x - (g_ShipX + g_CameraX);
  const float dy = o->y - g_ShipY;
  if (o->counter == 0 && std::sqrt(dx * dx + dy * dy) < kProximity) {
    o->counter = 1;
    Sfx_PlaySound(18, 55);
  }
  if (o->counter <= 0) return;
  // Once started, the count runs on even if the ship leaves. The starting frame already raises it
  // to 2, so variant 2 blasts at 61, on the 60th frame.
  if (++o->counter > o->variant * 30) {
    Object_Spawn(OBJ_MINE_BLAST, Obj_ScreenX(o) + 8.0f, o->y + 8.0f, 0.0f, 0.0f);
    o->remove = 1;
  }
}

void ObjMine_HomingThink(ZoneObject* o, i32) {
  const float d = Physics_AngleDegrees((float)o->origin + o->x + o->size, o->y + o->size,
                                       g_ShipX + 8.0f + g_CameraX, g_ShipY + 8.0f);
  const float theta = (d - 90.0f) * 0.017453292f;
  o->x += std::cos(theta);
  o->y += std::sin(theta);
}

void ObjMine_BlastThink(ZoneObject* o, i32) {
  if (--o->timer < 1) o->remove = 1;
  const i32 t = o->timer;
  const float r = 100.0f - 2.0f * (float)t;
  Prim_QueueShapeEffect(5, Obj_ScreenX(o) + 16.0f, o->y + 16.0f, 0.0f, r, r, (u32)t * 0x7000000u + 0x116666FFu, 0);
  // The timer falls by one per call and must pass through exactly 22 for the strike, so a blast
  // has to start at 23 or more. The ring's radius is then 100 - 44 = 56, wider than the 45 units
  // that hurt.
  if (t == MINE_STRIKE_TIMER) Strike(o);
}
