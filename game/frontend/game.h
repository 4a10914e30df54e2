// The game's entry points, called by the platform's start-up chain and
// frame loop.
#pragma once
#include "source/os/common/types.h"

extern i32 g_GameState;
extern i32 g_ScreenPhase;  // the current screen's phase or flight-computer page

i32 Game_Init(void);
void Game_Tick(float seconds);
void Game_RenderFrame(void);
void Game_Shutdown(void);
