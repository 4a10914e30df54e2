// Zone objects.
#pragma once
#include "source/os/common/types.h"

enum { ZONE_OBJECTS = 650, LASER_FIELDS = 20, SECURITY_COLOURS = 4 };

enum ZoneObjectType : i32 {
  OBJ_SHOT = 0,
  OBJ_EXPLOSION = 5,
  OBJ_BOMB = 16,
  OBJ_TELEPOD = 17,
  OBJ_SWITCH = 21,
  OBJ_SIDE_GUN_REAR = 29,
  OBJ_SIDE_GUN_TWIN = 30,
  OBJ_SATELLITE = 32,
  OBJ_TELEPORT_FLASH = 77,
  OBJ_SIDE_GUN_SPREAD = 80,
  OBJ_MISSILE = 81,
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
  u32 colour;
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
  float spawnX, spawnY;
  i32 counted;
};

struct LaserField {
  i32 active;
  i32 owner;
  float x[4], y[4];              // follow the owner (map x, screen y)
  float placedX[4], placedY[4];  // as placed at zone start; the map view draws these
  i32 colourIndex;
  i32 off;
};

extern ZoneObject g_ZoneObjects[ZONE_OBJECTS];
extern LaserField g_LaserFields[LASER_FIELDS];
extern const u32 g_SecurityColours[SECURITY_COLOURS];  // 0xAABBGGRR
extern i32 g_SecurityProgress[SECURITY_COLOURS];
extern i32 g_SideGunSide;
extern i32 g_CheckpointPurge;
extern i32 g_ZoneStartScroll;
extern i32 g_CameraLockFromStart;

// One marker per colour over the next switch of that colour; (-64, -64) hides it.
struct SecurityMarker {
  float x, y;
  i32 sprite;
};
extern SecurityMarker g_SecurityMarkers[SECURITY_COLOURS];
extern i32 g_ExitRow;  // the map row of the exit

// A record of the given type; the slot, or -1 when none could be had.
i32 Object_Spawn(i32 type, float x, float y, float speedX, float speedY);
// Turns the map's object layers into zone objects.
void Zone_SpawnMapObjects(void);
// Every object's frame: 0, or the zone result the exit or a failure gives.
i32 Object_UpdateAll(void);
// Zone start: every record free.
void Object_ClearAll(void);
// The laser fields' beams (also drawn during the death pause).
void Beam_UpdateLaserFields(void);
