// The thrust game: a small ship turns, thrusts against gravity, fires and
// raises a shield in a screen of 32-unit tiles, collects the level's
// pick-ups past the turrets' shots and leaves through the top. Ten levels,
// each a tile map file and a row of the level table; two modes.
#pragma once
#include "source/os/common/types.h"

enum {
  THRUST_LEVELS = 10,
  THRUST_MAP_BYTES = 340,
  THRUST_MAP_CELLS = 170,
  THRUST_COLUMNS = 17,
  THRUST_ROWS = 10,
  THRUST_EMPTY = 65535,
  THRUST_LAST_TILE = 986,  // the last id with a picture; higher ids draw and collide as empty
  THRUST_OBJECTS = 150,
  THRUST_LEVEL_ROWS = 12,
  THRUST_MAX_PICKUPS = 10,
  THRUST_MAX_TURRETS = 10,
  THRUST_FIRST_EXHAUST = 1,
  THRUST_LAST_EXHAUST = 40,
  THRUST_FIRST_PICKUP = 41,
  THRUST_FIRST_TURRET = 51,
  THRUST_FIRST_SHOT = 61,
  THRUST_LAST_SHOT = 80,
  THRUST_CRASH_FRAMES = 27,
  THRUST_EIGHT_BIT_FUEL = 200,  // extra fuel frames in 8-bit mode
  THRUST_WALL_REACH = 45,       // tiles nearer the ship than this get walls
  THRUST_TURRET_REACH = 70,
  THRUST_HEADING_UP = 54,
};

// Object kinds of the shot records.
enum {
  THRUST_SHOT_PLAYER = 1,
  THRUST_SHOT_TURRET = 2,
};

// One level's row: 45 signed words.
struct ThrustLevel {
  i32 pickups;
  i32 pickupX[THRUST_MAX_PICKUPS];
  i32 pickupY[THRUST_MAX_PICKUPS];
  i32 turrets;
  i32 turretX[THRUST_MAX_TURRETS];
  i32 turretY[THRUST_MAX_TURRETS];
  i32 fuel;          // frames of thrust
  u32 turretColour;  // the turrets' sprite colour
  i32 fireInterval;  // frames between a turret's shots
};
static_assert(sizeof(ThrustLevel) == 180, "45 words a level");

struct ThrustObject {
  i32 used;
  float x, y;  // top-left of a 16-unit object
  i32 sprite;
  i32 timer;
  i32 spare0, spare1;
  i32 kind;  // shots: THRUST_SHOT_PLAYER or THRUST_SHOT_TURRET
  i32 spare2;
  float vx, vy;  // motion per frame
};

extern const ThrustLevel g_ThrustLevels[THRUST_LEVEL_ROWS];
extern u8 g_ThrustMapBuffer[THRUST_MAP_BYTES];
extern ThrustObject g_ThrustObjects[THRUST_OBJECTS];
extern i32 g_ThrustEightBit;  // the mode, kept for the whole run
extern i32 g_ThrustFuel;
extern i32 g_ThrustTargetsTaken;
extern float g_ThrustSpeedX, g_ThrustSpeedY;
extern float g_ThrustAngle;  // heading in 5-degree units, 0..71.5; 54 points up
extern float g_ThrustDirX, g_ThrustDirY;
extern i32 g_ThrustPower;  // 0..30
extern float g_ThrustAccel;
extern i32 g_ThrustShieldUp;
extern i32 g_ThrustNextShot;
extern i32 g_ThrustNextExhaust;
extern i32 g_ThrustShipSprite, g_ThrustShieldSprite;
extern i32 g_ThrustTileSprites[THRUST_MAP_CELLS];

// Cell i's tile code (little-endian in the buffer).
i32 Thrust_Cell(i32 index);
// Cell i's tile id, or -1 for an empty cell (65535, or an id without a
// picture or shape).
i32 Thrust_TileAt(i32 index);
// Cell i's top-left corner.
void Thrust_CellCorner(i32 index, i32* x, i32* y);
// A map from memory (a file's bytes): 0, or -1 with the buffer unchanged
// when it is under 340 bytes; a longer one gives its first 340.
i32 Thrust_SetMap(const u8* data, u32 size);
// Reads level `level`'s file: 0, or -1 with the buffer unchanged (missing
// or short; a short file is reported through the assertion hook once).
i32 Thrust_LoadMap(i32 level);
// Starts play of the current level (the intro's start).
void Thrust_Start(void);
void Thrust_Update(void);
