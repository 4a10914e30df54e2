// Zone objects: the fixed table of 650 records that holds everything living
// in a zone apart from the ship, the tiles and the background (shots and
// bullets, turrets and path enemies, bombs and mines, effects, security
// switches and laser emitters, pickups, triggers, wave generators, the exit).
//
// objects_spawn.cpp  slots, the one type table (defaults and think function)
// objects_map.cpp    map code -> spawn function, the post-passes
// objects_update.cpp the per-frame core (motion, window, contact, removal)
// objects_shots.cpp  player shots against shootable objects, the beam
// obj_<family>.cpp   the behaviours, one file per family
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_OBJECTS = 650,
  OBJECT_TYPES = 104,
  ENEMY_KINDS = 14,
  ENEMY_BULLET_BUDGET = 30,
  LASER_FIELDS = 20,
  SHOT_CACHE_SIZE = 30,
  BOMB_TRACK_SIZE = 100,
  SECURITY_COLOURS = 4,
  BOMB_LIMIT = 20,
  PATH_SLOTS = 100,
  WAVE_ENEMY_PARTNER = 1000,   // partner value of a wave-spawned path enemy
  FIELD_MEMBER_LINK = -10,     // field link of the other emitters of a field
};

constexpr float NO_HOMING_TARGET = -100.0f;  // g_HomingTarget x and y when there is none

enum ZoneObjectType : i32 {
  OBJ_SHOT = 0,
  OBJ_BULLET = 1,
  OBJ_SMALL_EFFECT = 4,
  OBJ_EXPLOSION = 5,
  OBJ_LARGE_EFFECT = 6,
  OBJ_TURRET = 14,
  OBJ_BOMB_BLAST = 15,
  OBJ_BOMB = 16,
  OBJ_TELEPOD = 17,
  OBJ_SWITCH = 21,
  OBJ_CAPSULE = 22,
  OBJ_BEAM_EMITTER = 24,
  OBJ_EMITTER_BASE = 25,
  OBJ_BEAM_EMITTER_CLOSING = 26,
  OBJ_SIDE_SHOT = 28,        // shot of the side gun of weapons 9 to 11
  OBJ_SIDE_GUN_REAR = 29,    // weapons 9 to 11
  OBJ_SIDE_GUN_TWIN = 30,    // weapons 6 to 8
  OBJ_SIDE_SHOT_SPREAD = 31, // shot of the side gun of weapons 3 to 5
  OBJ_SATELLITE = 32,
  OBJ_CAMERA_LOCK = 33,
  OBJ_CAMERA_UNLOCK = 34,
  OBJ_FIELD_EMITTER = 35,
  OBJ_FIELD_EMITTER_CLOSING = 36,
  OBJ_PATH_ENEMY = 37,
  OBJ_SHIELD_FIRST = 42,  // 42 + colour index
  OBJ_SHIELD_LAST = 45,
  OBJ_MARKER = 46,        // switch number marker, disabled-emitter ghost
  OBJ_BULLET_SPAWN_FIRST = 47,  // 47 + colour: become type 1
  OBJ_BULLET_SPAWN_LAST = 50,
  OBJ_PICKUP_FLASH = 51,
  OBJ_HIT_EFFECT_FIRST = 52,    // 52 + colour index
  OBJ_HIT_EFFECT_LAST = 55,
  OBJ_GAUGE_REFILL = 56,
  OBJ_EXIT = 57,
  OBJ_CHECKPOINT = 58,
  OBJ_TRIGGER_TEXT = 59,
  OBJ_MINE_TIMED = 60,
  OBJ_MINE_BLAST = 61,
  OBJ_MINE_HOMING = 62,
  OBJ_HAZARD_SMALL = 63,
  OBJ_HAZARD = 65,
  OBJ_WAVE = 67,
  OBJ_WAVE_LATE = 69,
  OBJ_TRIGGER_OBJECTIVE = 70,
  OBJ_TRIGGER_BANNER = 71,
  OBJ_BARREL = 72,
  OBJ_FRAGMENT = 73,
  OBJ_TRIGGER_ALARM = 74,
  OBJ_MINE_PROXIMITY = 75,
  OBJ_SECRET = 76,
  OBJ_TELEPORT_FLASH = 77,
  OBJ_WEAPON_POD = 78,
  OBJ_PROP = 79,
  OBJ_SIDE_GUN_SPREAD = 80,  // weapons 3 to 5
  OBJ_MISSILE = 81,
  OBJ_SCROLL_STOP = 82,
  OBJ_MAP_OBJECT = 83,
  OBJ_WAVE_MIRRORED = 84,
  OBJ_DEBRIS = 91,
  OBJ_DEBRIS_SPIN = 93,
  OBJ_HIDDEN_PICKUP = 95,
  OBJ_STATIC = 96,
  OBJ_HOMING_SPAWN_FIRST = 98,  // 98 + colour: become type 102
  OBJ_HOMING_SPAWN_LAST = 101,
  OBJ_HOMING_BULLET = 102,
  OBJ_BACKDROP = 103,
};

struct ZoneObject {
  i32 type;
  i32 alive;
  float x;  // relative to the section origin
  float y;  // screen y
  float size;
  float speedX, speedY;
  i32 sprite;
  i32 spriteDef;
  i32 layer;
  i32 kept;
  float leadIn;
  i32 spinCounter;
  float scale;
  u32 colour;  // as Sprite_SetColour takes it
  i32 timer;
  i32 remove;
  i32 passive;
  i32 drift;
  i32 counter;
  i32 mark;
  i32 origin;
  i32 shootable;
  i32 harmful;
  float contactRadius;
  i32 count;
  i32 fieldLink;
  i32 disabled;
  i32 switchedOff;
  i32 colourIndex;
  i32 sequence;
  i32 triggered;
  i32 partner;
  i32 variant;
  float anchorX, anchorY;
  i32 linkId;
  i32 waveGenerator;
  i16 pathCursor;
  i32 pathId;
  float pathSpeed;
  i16 pathMode;
  i32 delay;
  i16 enemyKind;
  i32 mirrored;
  i32 parameter;
  i32 armed;
  i32 contactCooldown;
  i32 spawnFrame;
  i32 child;
  i32 direction;
  // Not part of the behaviour: where the record was made (the map view
  // places its markers there) and whether an enemy bullet holds a place of
  // the bullet budget.
  float spawnX, spawnY;
  i32 counted;
};

struct EnemyKind {
  i32 hitPoints;
  i32 size;
};

struct LaserField {
  i32 active;
  i32 owner;
  float x[4], y[4];              // follow the owner (map x, screen y)
  float placedX[4], placedY[4];  // as placed at zone start; the map view draws these
  i32 colourIndex;  // the owner's security colour
  i32 off;  // the owner was switched off: the field goes off in the next field update
};

struct ShotCacheEntry {
  i32 live;
  float x, y;
  i32 origin;
  i32 slot;
};

struct BombTrackPoint {
  i32 x, y;
  i32 bomb;
  i32 active;
};

// One marker per colour over the next switch of that colour; (-64, -64) hides it.
struct SecurityMarker {
  float x, y;
  i32 sprite;
};

extern ZoneObject g_ZoneObjects[ZONE_OBJECTS];
extern const EnemyKind g_EnemyKinds[ENEMY_KINDS];
extern i32 g_ObjectSlotHint;
extern i32 g_ObjectSlotCursor;
extern i32 g_EnemyBulletCount;
extern i32 g_SideGunSide;
extern i32 g_SecuritySwitchTotals[SECURITY_COLOURS];
extern i32 g_SecurityProgress[SECURITY_COLOURS];
extern SecurityMarker g_SecurityMarkers[SECURITY_COLOURS];
extern const u32 g_SecurityColours[SECURITY_COLOURS];  // 0xAABBGGRR, alpha 0x33
extern i32 g_WaveCounters[ZONE_OBJECTS];
extern LaserField g_LaserFields[LASER_FIELDS];
extern ShotCacheEntry g_ShotCache[SHOT_CACHE_SIZE];
extern BombTrackPoint g_BombTrack[BOMB_TRACK_SIZE];
extern i32 g_BombTrackCount;
extern float g_HomingTargetX, g_HomingTargetY;
extern float g_SatelliteTargetX, g_SatelliteTargetY;
extern i32 g_SatelliteTimer;
extern i32 g_WhammyCount, g_WhammyTimer;
extern i32 g_WeaponPodsTaken;
extern i32 g_CheckpointPurge;
extern i32 g_CameraLockFromStart;  // the camera lock of the ship-start cell
extern i32 g_ZoneStartScroll;
extern i32 g_ExitRow;
extern i32 g_LayoutChoice[SECURITY_COLOURS];  // 0 none, 1 or 2: which set of fields a prop keeps
extern i32 g_BeamHitFlash;
extern i32 g_ObjectSpawnFails;  // spawns that found no record since zone start

// A record of the given type at a screen position; the slot, or -1 when no
// record could be had (and for a bomb thrown too slowly).
i32 Object_Spawn(i32 type, float x, float y, float speedX, float speedY);
// Turns the map's object codes into zone objects and links them.
void Zone_SpawnMapObjects(void);
// Every object's frame: 0, or the zone result the exit decides.
i32 Object_UpdateAll(void);
// Zone start: every record free and every table of the objects back to its
// start (counters, hints, security, fields, waves, bomb track).
void Object_ClearAll(void);
// The laser fields: drawn, tested against the ship and the bombs.
void Beam_UpdateLaserFields(void);
// Sets this frame's trace fields from the table.
void Object_TraceFields(void);
// The trace's exit field: 1 once the zone-complete countdown runs, else the
// exit's result.
void Obj_NoteExit(i32 state);
// The experimental weapon's beam (after the laser fields).
void Obj_UpdateBeam(void);

// ---- shared by the core and the behaviour families ----

typedef void (*ObjectThinkFn)(ZoneObject* o, i32 slot);
// A type's own spawn defaults; clearing alive refuses the spawn.
typedef void (*ObjectInitFn)(ZoneObject* o, i32 slot);

// Working values of one Object_UpdateAll call.
struct ObjectFrame {
  i32 result;
  i32 shootableBuilt;
  i32 shootableCount;
  i32 shootable[ZONE_OBJECTS];
  i32 bombCount;
  i32 oldestBomb;
  i32 blastRings;
};
extern ObjectFrame g_ObjectFrame;

// Screen x: origin + x - camera x.
float Obj_ScreenX(const ZoneObject* o);
ObjectThinkFn Object_ThinkOf(i32 type);
i32 Obj_IsBullet(i32 type);
i32 Obj_IsEmitter(i32 type);
// Frees a record at once: no removal rules, no score.
void Obj_Free(i32 slot);
// The record's sprite replaced by a new one of the definition at the
// record's screen position; definition (and layer when storeLayer) kept.
void Obj_SetSprite(ZoneObject* o, i32 definition, i32 layer, i32 storeLayer);
// An explosion (type 5) at a screen point.
i32 Obj_Explode(float x, float y, float speedX);
// Kills that count: the statistic and the kill trophies.
void Obj_CountKills(i32 n);
// A shootable object destroyed by a shot or the beam: its explosion and
// sound by type, a counted kill, flagged for removal.
void Obj_DestroyByShot(ZoneObject* t);
// 1 when t is the next switch of its colour.
i32 Security_IsNext(const ZoneObject* t);
void Security_StepWhammy(void);
// The pick-up rules: the ship is free while not travelling back and not
// jumping.
i32 Obj_ShipIsFree(void);
float Obj_ShipCentreX(void);
float Obj_ShipCentreY(void);
void Obj_AddProfileValue(i32 slot, i32 amount);

// Behaviours, by family (the type table of objects_spawn.cpp names them).
void Obj_ShotThink(ZoneObject* o, i32 slot);
void ObjBullet_Think(ZoneObject* o, i32 slot);
void ObjBullet_HomingThink(ZoneObject* o, i32 slot);
void ObjGuns_RearThink(ZoneObject* o, i32 slot);
void ObjGuns_TwinThink(ZoneObject* o, i32 slot);
void ObjGuns_SpreadThink(ZoneObject* o, i32 slot);
void ObjGuns_SatelliteThink(ZoneObject* o, i32 slot);
void ObjGuns_SideInit(ZoneObject* o, i32 slot);
void ObjGuns_SatelliteInit(ZoneObject* o, i32 slot);
void ObjTurret_Think(ZoneObject* o, i32 slot);
void ObjTurret_ShieldThink(ZoneObject* o, i32 slot);
i32 ObjTurret_FiresAt(i32 direction, float theta);
void ObjBomb_Think(ZoneObject* o, i32 slot);
void ObjBomb_BlastThink(ZoneObject* o, i32 slot);
void ObjBomb_Init(ZoneObject* o, i32 slot);
void ObjBomb_BlastInit(ZoneObject* o, i32 slot);
void ObjMine_TimedThink(ZoneObject* o, i32 slot);
void ObjMine_ProximityThink(ZoneObject* o, i32 slot);
void ObjMine_HomingThink(ZoneObject* o, i32 slot);
void ObjMine_BlastThink(ZoneObject* o, i32 slot);
i32 ObjMine_OpenSide(i32 facing, float bx, float by, float cx, float cy);
void ObjEffect_TimedThink(ZoneObject* o, i32 slot);
void ObjEffect_ExplosionThink(ZoneObject* o, i32 slot);
void ObjEffect_TelepodThink(ZoneObject* o, i32 slot);
void ObjEffect_FragmentThink(ZoneObject* o, i32 slot);
void ObjEffect_FlashThink(ZoneObject* o, i32 slot);
void ObjEffect_DebrisThink(ZoneObject* o, i32 slot);
void ObjEffect_SpinDebrisThink(ZoneObject* o, i32 slot);
void ObjEffect_ExplosionInit(ZoneObject* o, i32 slot);
void ObjEffect_LargeInit(ZoneObject* o, i32 slot);
void ObjEffect_TelepodInit(ZoneObject* o, i32 slot);
void ObjEffect_DebrisInit(ZoneObject* o, i32 slot);
void ObjEffect_SpinDebrisInit(ZoneObject* o, i32 slot);
void ObjSecurity_SwitchThink(ZoneObject* o, i32 slot);
void ObjLaser_EmitterThink(ZoneObject* o, i32 slot);
void ObjPickup_CapsuleThink(ZoneObject* o, i32 slot);
void ObjPickup_HiddenThink(ZoneObject* o, i32 slot);
void ObjPickup_RefillThink(ZoneObject* o, i32 slot);
void ObjPickup_SecretThink(ZoneObject* o, i32 slot);
void ObjPickup_PodThink(ZoneObject* o, i32 slot);
// The capsule's box test: 2 taken, 1 drawn towards the ship, 0 neither.
i32 ObjPickup_CapsuleReach(ZoneObject* o, float sx, float sy);
void ObjTrigger_CheckpointThink(ZoneObject* o, i32 slot);
void ObjTrigger_MessageThink(ZoneObject* o, i32 slot);
void ObjTrigger_CameraLockThink(ZoneObject* o, i32 slot);
void ObjTrigger_CameraUnlockThink(ZoneObject* o, i32 slot);
void ObjTrigger_ScrollStopThink(ZoneObject* o, i32 slot);
void ObjTrigger_PropThink(ZoneObject* o, i32 slot);
void ObjWave_GeneratorThink(ZoneObject* o, i32 slot);
void ObjWave_PathEnemyThink(ZoneObject* o, i32 slot);
void ObjWave_PathEnemyInit(ZoneObject* o, i32 slot);
void ObjExit_Think(ZoneObject* o, i32 slot);
// The exit's decision for the zone's category; 0 or a zone result.
i32 ObjExit_Decide(void);
