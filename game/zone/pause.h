// The in-zone pause menu.
#pragma once
#include "source/os/common/types.h"

enum { PAUSE_SPRITES = 3 };

extern i32 g_PauseConfirm;                 // 0 the menu; 3, 4, 5 a confirmation
extern i32 g_PauseSprites[PAUSE_SPRITES];  // -1 none

// 0 stay paused, 1 play resumed, 18 restart, 24 zone select, 28 main menu.
i32 Pause_Update(void);
