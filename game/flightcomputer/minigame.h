// The minigames. Only what the game spine calls and sets up so far.
#pragma once
#include "source/os/common/types.h"

enum { SNAKE_SEGMENTS = 71 };

struct SnakeSegment {
  i32 used;
  float x, y;
  i32 direction;
};

extern i32 g_ThrustInputLock;  // one-frame input lock of the thrust game
// Scratch shared by the minigames.
extern float g_MinigameX;
extern float g_MinigameY;
extern i32 g_MinigameScore;
extern i32 g_MinigameLevel;
extern i32 g_MinigameFileLoaded;
extern i32 g_MinigameCounter;
// Snake.
extern SnakeSegment g_SnakeSegments[SNAKE_SEGMENTS];
extern i32 g_SnakeLength;
extern i32 g_SnakeFoodX, g_SnakeFoodY;
extern i32 g_SnakeHeadX, g_SnakeHeadY;
extern i32 g_SnakeShipsLeft;
extern i32 g_SnakeDirection, g_SnakePrevDirection;

void Snake_Update(void);
void Coconuts_Update(void);
void Thrust_Update(void);
void MemoryTest_Update(void);
void BombChallenge_Update(void);
void Invaders_Update(void);
