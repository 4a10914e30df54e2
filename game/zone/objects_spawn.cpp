// Zone object slots and the one table of object types: each type's spawn
// defaults and the behaviour the update runs for it.
#include <cmath>

#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

// Hands out records in a fixed array of zone objects and fills them from a table built at compile
// time. Object_Spawn takes a slot, resets it, turns enemy bullet codes into real bullet types,
// copies the type's defaults, runs the init hook and makes the sprite, in that order, so a later
// stage can override an earlier one. The update looks up behaviours through Object_ThinkOf and
// returns slots through Obj_Free. A hint and a cursor, also written by the update, spare many
// searches. An object's x is relative to the camera position at its spawn; Obj_ScreenX converts
// it.
ZoneObject g_ZoneObjects[ZONE_OBJECTS];
const EnemyKind g_EnemyKinds[ENEMY_KINDS] = {
    {1, 12}, {1, 12}, {1, 12}, {1, 16}, {4, 16}, {4, 16}, {1, 16},
    {3, 16}, {3, 16}, {5, 16}, {5, 16}, {7, 16}, {7, 16}, {1, 16},
};
// The slot the update emptied last, tried first by TakeSlot. It is not cleared when taken, because
// the alive test then rules it out.
i32 g_ObjectSlotHint = 0;
// Second choice after the hint: normally one past the slot handed out last.
i32 g_ObjectSlotCursor = 0;
// Matches the number of live bullets with counted set. MakeEnemyBullet adds and Obj_Free
// subtracts, so a bullet cleared any other way would hold its place in the budget until
// Object_ClearAll.
i32 g_EnemyBulletCount = 0;
i32 g_SideGunSide = 0;
// Spawns lost because the table was full and held nothing that may be evicted. A type out of range
// or a refusal by an init hook is not counted.
i32 g_ObjectSpawnFails = 0;

namespace {

// Flags of the type table: passive, drift, shootable, harmful, kept, and two
// adjustments of the defaults.
constexpr u32 F_PASSIVE = 1u << 0;
constexpr u32 F_DRIFT = 1u << 1;
constexpr u32 F_SHOOTABLE = 1u << 2;
constexpr u32 F_HARMFUL = 1u << 3;
// A kept object counts as visible wherever it is, so UpdateWindow does not drop its sprite.
constexpr u32 F_KEPT = 1u << 4;
constexpr u32 F_CONTACT_IS_SIZE = 1u << 5;  // contact radius = size
constexpr u32 F_ANCHORED = 1u << 6;         // speed y 0, anchor = (x, y)
constexpr u32 PD = F_PASSIVE | F_DRIFT;
// Without the passive flag, contact with the ship can remove the object. Bullets are passive and
// harmful, and UpdateContact removes them by a separate test.
constexpr u32 DSH = F_DRIFT | F_SHOOTABLE | F_HARMFUL;
constexpr u32 PK = F_PASSIVE | F_KEPT;

// One type's defaults. Entries no row covers stay zeroed with used at 0, and their objects keep
// the values from ResetRecord. Since 0 in size or contact selects the default, a row cannot ask
// for a radius of zero: a capsule's contact of 0 gives 16.
struct ObjectTypeInfo {
  i32 used;
  i32 spriteDef;    // made at spawn; -1: made by the update once visible
  i32 spriteLayer;  // the layer the spawn sprite is made on
  // Copied into the object, and used by UpdateWindow when a sprite comes back into view. The two
  // layers may differ: OBJ_STATIC is first made on 8 and remade on 7.
  i32 layer;        // the layer the sprite is (re)made on later
  i32 timer;
  float size;       // 0: the default 16
  float contact;    // 0: the default 16
  u32 flags;
  ObjectInitFn init;
  ObjectThinkFn think;
};

// The range includes both ends. Rows are applied in order, so where two overlap the later one
// wins.
struct TypeRow {
  i32 first, last;
  ObjectTypeInfo info;
};

// The child of -1 means no barrel yet. Slot 0 is a valid slot, so zero could not stand for none
// when RemoveObject looks for the barrel.
void TurretInit(ZoneObject* o, i32) {
  o->counter = 0;
  o->mark = 50;
  o->child = -1;
}

// Weapon 3 gives level 0 and definition 196, weapon 4 gives 197 and weapon 5 gives 198. A weapon
// outside 0 to 14 falls back to the middle look, 197. The shot is counted here, so only OBJ_SHOT
// adds to the total and the side shots do not.
void ShotInit(ZoneObject* o, i32) {
  // The three shot looks follow the weapon's level within its group.
  const i32 level = g_Weapon >= 0 && g_Weapon <= 14 ? g_Weapon % 3 : 1;
  o->spriteDef = level == 0 ? 196 : (level == 2 ? 198 : 197);
  ++g_ZoneShotsFired;
}

void StaticInit(ZoneObject* o, i32) { o->spriteDef = 195; }

void PodInit(ZoneObject* o, i32) { o->mark = 0; }

// Types whose spawn sprite is one definition per type in a run (42 to 45,
// 52 to 55) take it from the type itself.
void ShieldInit(ZoneObject* o, i32) { o->spriteDef = o->type + 269; }
// Type 52 gives 315 and type 55 gives 318. The hook runs after the row's definition is stored and
// before the sprite is made, so the sprite already has the right look.
void HitEffectInit(ZoneObject* o, i32) { o->spriteDef = o->type + 263; }

// Each row gives used, definition, spawn layer, later layer, timer, size, contact, flags, init and
// think. A null think still leaves the object to move, drift, show and touch the ship, as
// StepObject does those for it. A definition of -1 makes no sprite at spawn, and UpdateWindow
// makes none either until something sets the object's spriteDef.
constexpr TypeRow kTypeRows[] = {
    {OBJ_SHOT, OBJ_SHOT, {1, 197, 7, 7, 1000, 0, 0, PD, ShotInit, Obj_ShotThink}},
    {OBJ_BULLET, OBJ_BULLET, {1, -1, 8, 8, 240, 0, 2, PD | F_HARMFUL, nullptr, ObjBullet_Think}},
    {OBJ_HOMING_BULLET, OBJ_HOMING_BULLET,
     {1, -1, 8, 8, 240, 0, 2, PD | F_HARMFUL, nullptr, ObjBullet_HomingThink}},
    {OBJ_SMALL_EFFECT, OBJ_SMALL_EFFECT, {1, 346, 9, 9, 15, 0, 0, PD, nullptr, ObjEffect_TimedThink}},
    {OBJ_EXPLOSION, OBJ_EXPLOSION,
     {1, 122, 8, 8, 31, 0, 0, PD, ObjEffect_ExplosionInit, ObjEffect_ExplosionThink}},
    {OBJ_LARGE_EFFECT, OBJ_LARGE_EFFECT, {1, 161, 9, 9, 19, 0, 0, PD, ObjEffect_LargeInit, ObjEffect_TimedThink}},
    {OBJ_TURRET, OBJ_TURRET, {1, 213, 6, 6, 5, 15, 15, DSH, TurretInit, ObjTurret_Think}},
    {OBJ_BOMB_BLAST, OBJ_BOMB_BLAST, {1, 96, 6, 6, 26, 0, 0, PD, ObjBomb_BlastInit, ObjBomb_BlastThink}},
    {OBJ_BOMB, OBJ_BOMB, {1, 345, 9, 9, 300, 0, 0, PD, ObjBomb_Init, ObjBomb_Think}},
    {OBJ_TELEPOD, OBJ_TELEPOD, {1, 325, 8, 8, 14, 0, 0, PD | F_KEPT, ObjEffect_TelepodInit, ObjEffect_TelepodThink}},
    {OBJ_SWITCH, OBJ_SWITCH, {1, -1, 6, 6, 5, 16, 0, F_DRIFT | F_SHOOTABLE, nullptr, ObjSecurity_SwitchThink}},
    {OBJ_CAPSULE, OBJ_CAPSULE, {1, -1, 6, 6, 5, 16, 0, PD, nullptr, ObjPickup_CapsuleThink}},
    {OBJ_HIDDEN_PICKUP, OBJ_HIDDEN_PICKUP, {1, -1, 6, 6, 5, 16, 0, PD, nullptr, ObjPickup_HiddenThink}},
    {OBJ_BEAM_EMITTER, OBJ_BEAM_EMITTER,
     {1, -1, 7, 7, 1, 4, 4, PD | F_SHOOTABLE, nullptr, ObjLaser_EmitterThink}},
    {OBJ_EMITTER_BASE, OBJ_EMITTER_BASE, {1, -1, 7, 7, 1, 4, 4, PD | F_SHOOTABLE, nullptr, nullptr}},
    {OBJ_BEAM_EMITTER_CLOSING, OBJ_BEAM_EMITTER_CLOSING,
     {1, -1, 7, 7, 1, 4, 4, PD | F_SHOOTABLE, nullptr, ObjLaser_EmitterThink}},
    {OBJ_FIELD_EMITTER, OBJ_FIELD_EMITTER_CLOSING,
     {1, -1, 7, 7, 1, 4, 4, PD | F_SHOOTABLE, nullptr, ObjLaser_EmitterThink}},
    {OBJ_SIDE_SHOT, OBJ_SIDE_SHOT, {1, 267, 8, 8, 1000, 0, 0, PD, nullptr, Obj_ShotThink}},
    {OBJ_SIDE_GUN_REAR, OBJ_SIDE_GUN_REAR, {1, 260, 7, 7, 1, 0, 0, PK, ObjGuns_SideInit, ObjGuns_RearThink}},
    // Passive like every other ship-mounted object: bombs and blasts pass it by.
    {OBJ_SIDE_GUN_TWIN, OBJ_SIDE_GUN_TWIN, {1, 259, 9, 9, 1, 0, 0, PK, ObjGuns_SideInit, ObjGuns_TwinThink}},
    {OBJ_SIDE_SHOT_SPREAD, OBJ_SIDE_SHOT_SPREAD, {1, 201, 7, 7, 1, 0, 0, F_PASSIVE, nullptr, Obj_ShotThink}},
    {OBJ_SATELLITE, OBJ_SATELLITE,
     {1, 261, 8, 8, 1, 0, 0, PK, ObjGuns_SatelliteInit, ObjGuns_SatelliteThink}},
    {OBJ_CAMERA_LOCK, OBJ_CAMERA_LOCK, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_CameraLockThink}},
    {OBJ_CAMERA_UNLOCK, OBJ_CAMERA_UNLOCK, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_CameraUnlockThink}},
    {OBJ_EXIT, OBJ_EXIT, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjExit_Think}},
    {OBJ_CHECKPOINT, OBJ_CHECKPOINT, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_CheckpointThink}},
    {OBJ_TRIGGER_TEXT, OBJ_TRIGGER_TEXT, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_MessageThink}},
    {OBJ_TRIGGER_OBJECTIVE, OBJ_TRIGGER_BANNER, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_MessageThink}},
    {OBJ_TRIGGER_ALARM, OBJ_TRIGGER_ALARM, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_MessageThink}},
    {OBJ_PATH_ENEMY, OBJ_PATH_ENEMY,
     {1, 205, 7, 7, 1, 0, 0, DSH | F_CONTACT_IS_SIZE | F_ANCHORED, ObjWave_PathEnemyInit, ObjWave_PathEnemyThink}},
    {OBJ_SHIELD_FIRST, OBJ_SHIELD_LAST, {1, 311, 9, 9, 2, 0, 0, PD, ShieldInit, ObjTurret_ShieldThink}},
    {OBJ_MARKER, OBJ_MARKER, {1, -1, 8, 8, 5, 1, 0, PD, nullptr, nullptr}},
    {OBJ_BARREL, OBJ_BARREL, {1, -1, 8, 8, 5, 1, 0, PD, nullptr, nullptr}},
    {OBJ_PICKUP_FLASH, OBJ_PICKUP_FLASH, {1, -1, 9, 9, 10, 1, 0, PD, nullptr, ObjEffect_TimedThink}},
    {OBJ_HIT_EFFECT_FIRST, OBJ_HIT_EFFECT_LAST, {1, 315, 9, 9, 10, 1, 0, PD, HitEffectInit, ObjEffect_TimedThink}},
    {OBJ_GAUGE_REFILL, OBJ_GAUGE_REFILL, {1, 159, 7, 7, 15, 16, 0, PD, nullptr, ObjPickup_RefillThink}},
    {OBJ_MINE_TIMED, OBJ_MINE_TIMED, {1, 345, 7, 7, 60, 0, 0, PD, nullptr, ObjMine_TimedThink}},
    {OBJ_MINE_BLAST, OBJ_MINE_BLAST, {1, 130, 7, 7, 26, 0, 0, PD, ObjBomb_BlastInit, ObjMine_BlastThink}},
    {OBJ_MINE_HOMING, OBJ_MINE_HOMING,
     {1, 183, 7, 7, 1, 0, 0, DSH | F_CONTACT_IS_SIZE | F_ANCHORED, nullptr, ObjMine_HomingThink}},
    {OBJ_HAZARD_SMALL, OBJ_HAZARD_SMALL, {1, 96, 7, 7, 2000, 0, 32, DSH | F_ANCHORED, nullptr, nullptr}},
    {OBJ_HAZARD, OBJ_HAZARD, {1, 191, 7, 7, 20, 0, 32, DSH | F_ANCHORED, nullptr, nullptr}},
    {OBJ_WAVE, OBJ_WAVE, {1, 96, 7, 7, 2000, 0, 32, DSH | F_ANCHORED, nullptr, ObjWave_GeneratorThink}},
    {OBJ_WAVE_LATE, OBJ_WAVE_LATE, {1, 96, 7, 7, 2000, 0, 32, DSH | F_ANCHORED, nullptr, ObjWave_GeneratorThink}},
    {OBJ_WAVE_MIRRORED, OBJ_WAVE_MIRRORED,
     {1, 96, 7, 7, 2000, 0, 32, DSH | F_ANCHORED, nullptr, ObjWave_GeneratorThink}},
    {OBJ_FRAGMENT, OBJ_FRAGMENT, {1, 319, 8, 8, 80, 1, 0, PD, nullptr, ObjEffect_FragmentThink}},
    {OBJ_MINE_PROXIMITY, OBJ_MINE_PROXIMITY,
     {1, -1, 0, 0, 20, 16, 0, F_DRIFT | F_SHOOTABLE, nullptr, ObjMine_ProximityThink}},
    {OBJ_SECRET, OBJ_SECRET, {1, 211, 0, 0, 1, 16, 0, PD, nullptr, ObjPickup_SecretThink}},
    {OBJ_TELEPORT_FLASH, OBJ_TELEPORT_FLASH, {1, 306, 8, 8, 30, 1, 0, PD, nullptr, ObjEffect_FlashThink}},
    {OBJ_WEAPON_POD, OBJ_WEAPON_POD, {1, -1, 6, 6, 1, 16, 0, PD, PodInit, ObjPickup_PodThink}},
    {OBJ_PROP, OBJ_PROP, {1, 337, 6, 6, 80, 1, 0, PD, nullptr, ObjTrigger_PropThink}},
    {OBJ_SIDE_GUN_SPREAD, OBJ_SIDE_GUN_SPREAD, {1, 96, 0, 0, 1, 0, 0, PK, ObjGuns_SideInit, ObjGuns_SpreadThink}},
    {OBJ_MISSILE, OBJ_MISSILE, {1, 158, 7, 7, 1000, 0, 0, PD, nullptr, Obj_ShotThink}},
    {OBJ_SCROLL_STOP, OBJ_SCROLL_STOP, {1, 96, 0, 0, 1, 4, 0, PD, nullptr, ObjTrigger_ScrollStopThink}},
    {OBJ_MAP_OBJECT, OBJ_MAP_OBJECT, {1, 96, 0, 6, 5, 16, 0, PD, nullptr, nullptr}},
    {OBJ_DEBRIS, OBJ_DEBRIS, {1, -1, 9, 9, 24, 0, 0, PD, ObjEffect_DebrisInit, ObjEffect_DebrisThink}},
    {OBJ_DEBRIS_SPIN, OBJ_DEBRIS_SPIN,
     {1, -1, 9, 9, 24, 0, 0, PD, ObjEffect_SpinDebrisInit, ObjEffect_SpinDebrisThink}},
    {OBJ_STATIC, OBJ_STATIC, {1, 195, 8, 7, 10, 0, 0, 0, StaticInit, nullptr}},
    {OBJ_BACKDROP, OBJ_BACKDROP, {1, 277, 0, 0, 5, 16, 0, PD, nullptr, nullptr}},
};

// Wraps the array in a struct because a function cannot return a plain array.
struct TypeTable {
  ObjectTypeInfo types[OBJECT_TYPES];
};

// Expands the runs so that a lookup is a direct index by type. As this is evaluated at compile
// time, a row reaching past OBJECT_TYPES fails to build instead of writing out of bounds.
constexpr TypeTable MakeTypeTable() {
  TypeTable t{};
  for (const TypeRow& row : kTypeRows) {
    for (i32 type = row.first; type <= row.last; ++type) t.types[type] = row.info;
  }
  return t;
}
constexpr TypeTable kTypes = MakeTypeTable();
// A run with its ends swapped would fill nothing and leave used at 0, which these checks turn into
// a build error for two of the runs.
static_assert(kTypes.types[OBJ_SHIELD_LAST].used && kTypes.types[OBJ_FIELD_EMITTER_CLOSING].used,
              "type runs reach their last type");

// The slot a new record goes into, or -1.
i32 TakeSlot(void) {
  i32 slot = -1;
  // Both indices are range checked before the alive test, since they are globals that other code
  // also writes.
  if (g_ObjectSlotHint >= 0 && g_ObjectSlotHint < ZONE_OBJECTS && !g_ZoneObjects[g_ObjectSlotHint].alive) {
    slot = g_ObjectSlotHint;
  } else if (g_ObjectSlotCursor >= 0 && g_ObjectSlotCursor < ZONE_OBJECTS &&
             !g_ZoneObjects[g_ObjectSlotCursor].alive) {
    slot = g_ObjectSlotCursor;
  } else {
    // The linear search runs only when both guesses are taken, and its failure proves that every
    // slot is alive, which the eviction below relies on.
    for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
      if (!g_ZoneObjects[i].alive) {
        slot = i;
        break;
      }
    }
  }
  if (slot >= 0) {
    // After the last slot the cursor stays where it was instead of wrapping.
    if (slot + 1 < ZONE_OBJECTS) g_ObjectSlotCursor = slot + 1;
    return slot;
  }
  g_ObjectSlotCursor = 0;
  // A full table: make room from debris, bullets, shots and path enemies.
  i32 evicted = 0;
  // Frees up to two objects but returns only the second, leaving the cursor on the first for the
  // next spawn. With debris in slot 3 and a shot in slot 9 as the first matches, the cursor
  // becomes 3 and 9 is returned. With one match both name the same slot, and with none the result
  // is -1.
  for (i32 i = 0; i < ZONE_OBJECTS && evicted < 2; ++i) {
    const i32 type = g_ZoneObjects[i].type;
    if (type != OBJ_DEBRIS && type != OBJ_DEBRIS_SPIN && !Obj_IsBullet(type) && type != OBJ_SHOT &&
        type != OBJ_PATH_ENEMY) {
      continue;
    }
    // Goes straight to Obj_Free and not through RemoveObject, so an evicted object gives no
    // points.
    Obj_Free(i);
    if (evicted == 0) g_ObjectSlotCursor = i;
    slot = i;
    ++evicted;
  }
  return slot;
}

// Sets everything a type without a table row needs. The fields set to -1 hold indices or handles
// for which 0 could be a real value.
void ResetRecord(ZoneObject* o, i32 type, float x, float y, float speedX, float speedY) {
  *o = ZoneObject{};
  o->type = type;
  o->alive = 1;
  o->x = x;
  o->y = y;
  o->spawnX = x;
  o->spawnY = y;
  o->speedX = speedX;
  o->speedY = speedY;
  o->size = 16.0f;
  o->contactRadius = 16.0f;
  o->scale = 1.0f;
  o->colour = 0xFFFFFFFFu;
  o->timer = 10;
  o->layer = 7;
  o->sprite = -1;
  o->spriteDef = -1;
  // The camera is cut to a whole number here, while Obj_ScreenX subtracts its exact value. With
  // the camera at 100.5 and x 40, origin is 100 and the object shows at 39.5.
  o->origin = (i32)g_CameraX;
  o->spawnFrame = g_ZoneFrameCounter;
  o->colourIndex = -1;
  o->sequence = -1;
  o->triggered = -1;
  o->partner = -1;
  o->fieldLink = -1;
  o->waveGenerator = -1;
  o->pathId = -1;
  o->direction = -1;
}

// Enemy bullets are spawned by colour codes and take a place of the budget.
void MakeEnemyBullet(ZoneObject* o) {
  if (o->type >= OBJ_BULLET_SPAWN_FIRST && o->type <= OBJ_BULLET_SPAWN_LAST) {
    // The definition must be worked out before type is overwritten, because the colour exists only
    // in the spawn code.
    o->spriteDef = o->type + 107;
    o->type = OBJ_BULLET;
  } else {
    o->spriteDef = o->type + 56;
    o->type = OBJ_HOMING_BULLET;
  }
  o->layer = 8;
  // Made here because both bullet rows have definition -1, which makes Object_Spawn skip its own
  // sprite step.
  o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)o->y, 8.0f);
  ++g_EnemyBulletCount;
  // The count is raised first, so a bullet that brings it exactly to the budget is kept and the
  // next one is turned away. The spawn still returns a valid slot for it.
  if (g_EnemyBulletCount > ENEMY_BULLET_BUDGET) {
    --g_EnemyBulletCount;
    o->remove = 1;  // lives for this frame's update, never counted
  } else {
    o->counted = 1;
  }
}

}  // namespace

// Asked anew at every step, so an object whose type changes gets the new type's behaviour from its
// next step. Null means no behaviour.
ObjectThinkFn Object_ThinkOf(i32 type) {
  if (type < 0 || type >= OBJECT_TYPES) return nullptr;
  return kTypes.types[type].think;
}

i32 Obj_IsBullet(i32 type) { return type == OBJ_BULLET || type == OBJ_HOMING_BULLET; }

i32 Obj_IsEmitter(i32 type) {
  return type == OBJ_BEAM_EMITTER || type == OBJ_BEAM_EMITTER_CLOSING || type == OBJ_FIELD_EMITTER ||
         type == OBJ_FIELD_EMITTER_CLOSING;
}

float Obj_ScreenX(const ZoneObject* o) { return (float)o->origin + o->x - g_CameraX; }

// Releases the sprite and the bullet's place in the budget. Type, position and the other fields
// are left alone on purpose: RemoveObject reads them afterwards for score and follow-up spawns.
// Clearing counted and sprite makes a second call harmless to the budget and the sprite.
void Obj_Free(i32 slot) {
  ZoneObject* o = &g_ZoneObjects[slot];
  if (o->alive && Obj_IsBullet(o->type) && o->counted) --g_EnemyBulletCount;
  o->counted = 0;
  if (o->sprite >= 0) Sprite_Destroy(o->sprite);
  o->sprite = -1;
  o->alive = 0;
  o->remove = 0;
  o->fieldLink = -1;
}

// Swaps the sprite at the object's present screen place. With storeLayer zero the new layer lasts
// only for this sprite, and one remade by UpdateWindow goes back to the stored layer.
void Obj_SetSprite(ZoneObject* o, i32 definition, i32 layer, i32 storeLayer) {
  if (o->sprite >= 0) Sprite_Destroy(o->sprite);
  o->sprite = Sprite_CreateByDef(definition, (i32)Obj_ScreenX(o), (i32)o->y, (float)layer);
  o->spriteDef = definition;
  if (storeLayer) o->layer = layer;
}

void Obj_AddProfileValue(i32 slot, i32 amount) { Profile_SetSlotValue(slot, Profile_GetSlotValue(slot) + amount); }

// Returns the slot, or -1 when the type is out of range, no slot can be had or the init hook
// refuses. Callers pass x as a screen position. The call may free other objects to make room, so a
// slot number held from earlier can afterwards name a different object.
i32 Object_Spawn(i32 type, float x, float y, float speedX, float speedY) {
  if (type < 0 || type >= OBJECT_TYPES) return -1;
  const i32 slot = TakeSlot();
  if (slot < 0) {
    ++g_ObjectSpawnFails;
    return -1;
  }
  ZoneObject* o = &g_ZoneObjects[slot];
  ResetRecord(o, type, x, y, speedX, speedY);
  if ((type >= OBJ_BULLET_SPAWN_FIRST && type <= OBJ_BULLET_SPAWN_LAST) ||
      (type >= OBJ_HOMING_SPAWN_FIRST && type <= OBJ_HOMING_SPAWN_LAST)) {
    MakeEnemyBullet(o);
  }
  // Reads the type from the record, not the parameter, because MakeEnemyBullet may have replaced a
  // colour code.
  const ObjectTypeInfo& info = kTypes.types[o->type];
  if (info.used) {
    o->layer = info.layer;
    o->timer = info.timer;
    if (info.size > 0.0f) o->size = info.size;
    if (info.contact > 0.0f) o->contactRadius = info.contact;
    // Must follow the size override above, as it copies the final size.
    if (info.flags & F_CONTACT_IS_SIZE) o->contactRadius = o->size;
    o->passive = (info.flags & F_PASSIVE) ? 1 : 0;
    o->drift = (info.flags & F_DRIFT) ? 1 : 0;
    o->shootable = (info.flags & F_SHOOTABLE) ? 1 : 0;
    o->harmful = (info.flags & F_HARMFUL) ? 1 : 0;
    o->kept = (info.flags & F_KEPT) ? 1 : 0;
    if (info.flags & F_ANCHORED) {
      o->speedY = 0.0f;
      o->anchorX = o->x;
      o->anchorY = o->y;
    }
    // The test keeps the colour definition that MakeEnemyBullet chose, since the bullet rows hold
    // -1.
    if (info.spriteDef >= 0) o->spriteDef = info.spriteDef;
    if (info.init) info.init(o, slot);
    if (!o->alive) {  // refused (a bomb thrown too slowly)
      // Points the cursor back at the unused slot so that it can be taken next.
      g_ObjectSlotCursor = slot;
      return -1;
    }
    // Uses the record's definition, which the init hook may have changed, and leaves alone a
    // sprite that already exists.
    if (o->sprite < 0 && info.spriteDef >= 0) {
      o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)o->y, (float)info.spriteLayer);
    }
  }
  // Applied last so that a scale or colour set by the init hook reaches the sprite.
  if (o->sprite >= 0) {
    Sprite_SetScale(o->sprite, o->scale, o->scale);
    Sprite_SetColour(o->sprite, o->colour);
  }
  return slot;
}

void ObjWave_PathEnemyInit(ZoneObject*, i32) { Obj_AddProfileValue(PROFILE_VALUE_ALIENS_SPAWNED, 1); }
