// The minigames: the frame they share (scratch globals, pause overlay, the
// ways back, the common screen pieces), the snake, space coconuts and the
// invaders. Each game is one update the front-end dispatcher calls every
// frame; each returns at once unless the game state is its own.
#pragma once
#include "source/os/common/types.h"

enum {
  SNAKE_SEGMENTS = 71,
  SNAKE_START_LENGTH = 5,
  SNAKE_SHIPS = 33,
  SNAKE_MOVE_FRAMES = 10,  // countdown between moves: a move every 11th frame
  SNAKE_DYING_FRAMES = 12,
  COCO_MAP_BYTES = 10000,
  COCO_MAP_ROWS = 500,
  COCO_MAP_COLUMNS = 20,
  COCO_OBJECTS = 150,
  COCO_LEVELS = 6,
  COCO_ROW_FRAMES = 5,     // a row is read when the row timer passes this
  COCO_END_FRAMES = 120,   // the end-of-level countdown a marker starts
  INVADER_RECORDS = 42,
  INVADER_SHOTS = 90,
  INVADER_STARS = 60,
  INVADER_LEVELS = 4,
  INVADER_FIRE_FRAMES = 40,
  MINIGAME_OVERLAY_DEF = 8,
};

// Cell values of a coconut map.
enum CocoCell {
  COCO_EMPTY = 0,
  COCO_HAZARD = 1,
  COCO_GOLD = 2,    // worth 1000
  COCO_GEM = 3,     // worth 5000
  COCO_MARKER = 4,  // the end of the level
};

// Kinds of the invaders' shot records.
enum InvaderShotKind {
  INVADER_SHOT_PLAYER = 0,
  INVADER_SHOT_SMALL_BANG = 1,
  INVADER_SHOT_LARGE_BANG = 2,
  INVADER_SHOT_BOMB = 3,
};

struct SnakeSegment {
  i32 used;
  float x, y;  // top-left corner of the segment's 32-pixel cell
  i32 direction;  // the picture frame of its direction
};

struct CocoObject {
  i32 used;
  float x, y;
  i32 sprite;  // definition
  float frame;
};

struct InvaderRecord {
  i32 used;
  float x, y;
  i32 kind;  // the sprite definition is kind + 182
  i32 hitPoints;
};

struct InvaderShot {
  i32 used;
  float x, y;
  i32 kind;  // InvaderShotKind
  i32 frame;
  float dx, dy;
};

struct InvaderStar {
  i32 speed;  // 1..64
  float x, y;
  i32 depth;  // 0..2
};

extern i32 g_ThrustInputLock;  // one-frame input lock of the thrust game

// Scratch shared by the minigames (and their set-ups in the front end).
extern float g_ScratchX;  // the player's x
extern float g_ScratchY;  // the next map row plus one
extern i32 g_MinigameScore;
extern i32 g_MinigameLevel;
extern i32 g_MinigameFileLoaded;
extern i32 g_MinigameCounter;
extern i32 g_MinigameTimer;
extern i32 g_MinigameDir;
// Play frames run past the pause test since start-up (for the trace).
extern i32 g_MinigamePlayFrames;

// Snake.
extern SnakeSegment g_SnakeSegments[SNAKE_SEGMENTS];
extern i32 g_SnakeLength;
extern i32 g_SnakePrevDir;  // the request as it stood at the start of the frame
extern i32 g_SnakeShipsLeft;
extern i32 g_SnakeFood[2];  // x, y of the ship to eat

// Space coconuts.
extern u8 g_CocoMapBuffer[COCO_MAP_BYTES];
extern CocoObject g_CocoObjects[COCO_OBJECTS];
extern float g_CocoSpeedLeft, g_CocoSpeedRight;
extern i32 g_CocoRowTimer;

// Invaders.
extern InvaderRecord g_Invaders[INVADER_RECORDS];
extern InvaderShot g_InvaderShots[INVADER_SHOTS];
extern InvaderStar g_InvaderStars[INVADER_STARS];
extern i32 g_InvadersBestLevel;
extern i32 g_InvadersFrames;
extern i32 g_InvadersFireCooldown;

// The frame.
// Leaves the game: mission select, or the desktop when the game was started
// there; sound 19 when `sound` is set.
void MinigameExit(i32 sound);
// The pause overlay; non-zero: paused, skip the rest of this frame.
i32 MinigamePause_Update(void);
// Common screen pieces.
void Minigame_ClearScreen(void);  // sprites, text and buttons
void Minigame_DrawLevelCaption(float y, u32 colour);
void Minigame_AddSelectButton(void);
// Sprite_SetFrame with the frame taken round the picture's frame count.
void Minigame_SetFrame(i32 sprite, float frame);
void Minigame_AddButton(i32 id, i32 x, i32 y, const char* label);
// The won screens' medal, centred from `top`, no lower than `bottom`.
void Minigame_DrawMedal(float top, float bottom);
// Headless test entry (QUELT_MINIGAME=42..47, "45d" as if started from the
// desktop): the first main-menu frame goes straight into that game.
void Minigame_TestEntry(void);
// Publishes the trace fields of the running minigame.
void Minigame_Trace(void);

// The snake.
void Snake_Start(void);
void Snake_Update(void);

// Space coconuts.
// Reads level `level`'s map into the buffer: 0, or -1 with the buffer as it
// was (a missing or short file).
i32 Coconuts_LoadMap(i32 level);
// Reads a coconut map from memory (a file's bytes): 0, or -1 when too short.
i32 Coconuts_SetMap(const u8* data, u32 size);
void Coconuts_Update(void);

// Invaders.
void Invaders_BuildFormation(void);
// One in this many per invader and frame drops a bomb.
i32 Invaders_BombDivisor(i32 level);
void Invaders_Update(void);

// The thrust game, the memory test and the bomb challenge (their own headers
// hold their data).
void Thrust_Update(void);
void MemoryTest_Update(void);
void BombChallenge_Update(void);
