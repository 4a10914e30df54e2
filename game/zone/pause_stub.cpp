// Stand-in for the pause menu until it lands: it stays paused until start.
#include "game/zone/pause.h"

i32 g_PauseConfirm = 0;
i32 g_PauseSprites[PAUSE_SPRITES] = {-1, -1, -1};

i32 Pause_Update(void) { return 0; }
