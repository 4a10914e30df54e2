// Stand-in for the minigames until they land: every update returns at once.
#include "game/flightcomputer/minigame.h"

i32 g_ThrustInputLock = 0;
float g_MinigameX = 0.0f;
float g_MinigameY = 0.0f;
i32 g_MinigameScore = 0;
i32 g_MinigameLevel = 1;
i32 g_MinigameFileLoaded = 0;
i32 g_MinigameCounter = 0;
SnakeSegment g_SnakeSegments[SNAKE_SEGMENTS] = {};
i32 g_SnakeLength = 5;
i32 g_SnakeFoodX = 0, g_SnakeFoodY = 0;
i32 g_SnakeHeadX = 224, g_SnakeHeadY = 128;
i32 g_SnakeShipsLeft = 33;
i32 g_SnakeDirection = 0, g_SnakePrevDirection = 0;

void Snake_Update(void) {}
void Coconuts_Update(void) {}
void Thrust_Update(void) {}
void MemoryTest_Update(void) {}
void BombChallenge_Update(void) {}
void Invaders_Update(void) {}
