// The bomb challenge: two players on one pad and keyboard walk a 15 x 8
// arena of walls and breakable blocks, drop timed bombs whose flames run
// along rows and columns, collect the pick-ups blocks leave, and lose when
// a flame catches them. Round wins are tallied until RESET.
#pragma once
#include "source/os/common/types.h"

enum {
  BOMB_COLUMNS = 15,
  BOMB_ROWS = 8,
  BOMB_CELLS = 120,
  BOMB_OBJECTS = 130,
  BOMB_CELL = 32,
  BOMB_TOP = 8,  // the arena's first row lies 8 units down
  BOMB_FUSE_FRAMES = 155,
  BOMB_CHAIN_FRAMES = 4,   // a bomb a flame reaches goes off this many frames later
  BOMB_CENTRE_FRAMES = 20,
  BOMB_ARM_FRAMES = 10,
  BOMB_PICKUP_FRAMES = 50,
  BOMB_PICKUP_SAFE = 10,   // flames destroy a pick-up only below this timer
  BOMB_RESULT_FRAMES = 87,
  BOMB_LAYOUTS = 2,
};

// Arena cells: a negative value -i is a block held by object i.
enum {
  BOMB_CELL_EMPTY = 0,
  BOMB_CELL_WALL = 1,
  BOMB_CELL_BOMB = 2,
};

// Object kinds.
enum {
  BOMB_KIND_PLAYER = 0,  // and breakable blocks
  BOMB_KIND_BOMB = 1,
  BOMB_KIND_FLAME = 2,
  BOMB_KIND_RANGE = 3,   // range pick-up
  BOMB_KIND_EXTRA = 4,   // bomb pick-up
};

struct BombObject {
  i32 used;
  i32 x, y;  // top-left of the object's cell
  i32 sprite;
  i32 request;  // players: a bomb asked for
  i32 range;
  i32 maxBombs;
  i32 bombs;  // available
  i32 owner;  // bombs: 0 player 1, 1 player 2
  i32 kind;
  float timer;  // frames
  i32 dx, dy;   // players' step per frame
};

extern i32 g_BombArena[BOMB_CELLS];
extern const i8 g_BombArenaLayouts[BOMB_LAYOUTS][BOMB_CELLS];
extern BombObject g_BombObjects[BOMB_OBJECTS];
extern i32 g_BombNextObject;
extern i32 g_BombResultDelay;
extern i32 g_BombDeathSprite;
extern i32 g_BombDeathFrame;
extern i32 g_BombWins1;  // round wins until RESET, not saved
extern i32 g_BombWins2;

// The first free record from 2 takes a new object (used, at x, y, of the
// kind); -1, and nothing spawned, when every record is in use.
i32 BombChallenge_Spawn(i32 x, i32 y, i32 kind);
// Sets up a round on layout 0 (A) or 1 (B): players at their corners,
// blocks on 60% of the free cells outside the corners.
void BombChallenge_SetupRound(i32 layout);
// The players' movement input: for player 0 or 1, -1, 0 or 1 on each axis
// (y down), the later test of an axis winning.
void BombChallenge_ReadMove(i32 player, i32* dx, i32* dy);
void BombChallenge_Update(void);
