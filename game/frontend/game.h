// The game's entry points, called by the platform's start-up chain and
// frame loop.
#pragma once
#include "source/os/common/types.h"

extern i32 g_GameState;
extern i32 g_ScreenPhase;  // the current screen's phase or flight-computer page
extern i32 g_RoundState;            // the minigame round state
extern i32 g_MinigamePauseActive;   // the minigame pause overlay is open
extern i32 g_Widescreen;            // config_game.ini [displaysettings] "widescreen", default 1

i32 Game_Init(void);
void Game_Tick(float seconds);
void Game_RenderFrame(void);
void Game_Shutdown(void);

i32 Frontend_GetPhase(void);
i32 Frontend_GetRoundState(void);
i32 Frontend_IsMinigamePaused(void);
