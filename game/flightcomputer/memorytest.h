// The memory test: forty face-down cards, twenty pictures two of each, on a
// 10 x 4 grid; two players at one machine take turns turning two cards. A
// pair stays up and scores and keeps the turn; a mismatch turns back and
// passes it. More than 10 pairs wins the round, 10 each draws.
#pragma once
#include "source/os/common/types.h"

enum {
  MEMORY_CARDS = 40,
  MEMORY_COLUMNS = 10,
  MEMORY_ROWS = 4,
  MEMORY_KINDS = 20,
  MEMORY_RESOLVE_STEP = 69,  // the pick step passes this: the picks are compared
  MEMORY_MOVE_FRAMES = 6,    // a held direction moves the cursor every 6th frame
  MEMORY_WIN_PAIRS = 10,     // more than this wins at once
};

// Face states.
enum {
  MEMORY_DOWN = 0,
  MEMORY_UP = 1,
  MEMORY_MATCHED = 2,
};

struct MemoryCard {
  i32 used;
  i32 spare0, spare1;
  i32 kind;  // 0..19; -1 while unassigned
  i32 spare2, spare3;
  i32 face;  // MEMORY_DOWN, MEMORY_UP, MEMORY_MATCHED
  i32 spare4, spare5, spare6, spare7;
};

struct MemoryCardKind {
  i32 definition;
  i32 position;  // 1: a 16-unit picture 8 units in from the corner; 2: at the corner
  i32 frames;    // animation frames, 0 still
};

extern MemoryCard g_MemoryCards[MEMORY_CARDS];
extern const MemoryCardKind g_MemoryCardKinds[MEMORY_KINDS];
extern i32 g_MemoryPlayer;  // 1 or 2
extern i32 g_MemoryPickStep;
extern i32 g_MemoryFirstPick;
extern i32 g_MemorySecondPick;
extern i32 g_MemoryPairs1;
extern i32 g_MemoryPairs2;
extern i32 g_MemoryMoveTimer;
extern i32 g_MemoryWins1;  // round wins until RESET, not saved
extern i32 g_MemoryWins2;

// Deals a new round: every card face down, each kind on two cards, kind 0's
// first always at card 0.
void MemoryTest_Deal(void);
void MemoryTest_Update(void);
