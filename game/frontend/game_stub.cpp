// Stand-in game until the game spine lands: starts in the boot state and
// draws nothing.
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/frontend/render.h"

#include "source/os/linux/input.h"

i32 g_GameState = 52;
i32 g_ScreenPhase = 0;
i32 g_RoundState = 0;
i32 g_MinigamePauseActive = 0;
i32 g_Widescreen = 1;
i32 g_HighDefinition = 1;
i32 g_HighScoresOpen = 0;

i32 Game_Init(void) { return 0; }
// The input actions are not here yet; polling every device keeps the device
// table (and its trace fields) live in the meantime.
void Game_Tick(float) {
  for (u32 i = 0; i < g_InputDeviceCount; ++i) Input_UpdateDevice(g_InputDevices[i]);
}
void Game_RenderFrame(void) {}
void Game_Shutdown(void) {}

i32 Frontend_GetPhase(void) { return g_ScreenPhase; }
i32 Frontend_GetRoundState(void) { return g_RoundState; }
i32 Frontend_IsMinigamePaused(void) { return g_MinigamePauseActive; }
