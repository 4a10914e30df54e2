// Stand-in game until the game spine lands: starts in the boot state and
// draws nothing.
#include "game/frontend/game.h"

i32 g_GameState = 52;

i32 Game_Init(void) { return 0; }
void Game_Tick(float) {}
void Game_RenderFrame(void) {}
void Game_Shutdown(void) {}
