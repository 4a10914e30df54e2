// The in-zone pause menu and its "SURE?" confirmations.
#pragma once
#include "source/os/common/types.h"

enum { PAUSE_SPRITES = 3 };  // top, bottom, backdrop

enum PauseConfirmState : i32 {
  PAUSE_CONFIRM_NONE = 0,
  PAUSE_CONFIRM_RESTART = 3,
  PAUSE_CONFIRM_ZONE_SELECT = 4,
  PAUSE_CONFIRM_MAIN_MENU = 5,
};

enum PauseResult : i32 {
  PAUSE_STAY = 0,
  PAUSE_RESUMED = 1,
  PAUSE_RESTART = 18,
  PAUSE_ZONE_SELECT = 24,
  PAUSE_MAIN_MENU = 28,
};

enum PauseButtonId : i32 {
  PAUSE_ID_RESUME = 29,
  PAUSE_ID_RESTART = 30,
  PAUSE_ID_ZONE_SELECT = 91,
  PAUSE_ID_MAIN_MENU = 90,
  PAUSE_ID_RESTART_YES = 31,
  PAUSE_ID_RESTART_CANCEL = 32,
  PAUSE_ID_ZONE_SELECT_YES = 92,
  PAUSE_ID_ZONE_SELECT_CANCEL = 93,
  PAUSE_ID_MAIN_MENU_YES = 33,
  PAUSE_ID_MAIN_MENU_CANCEL = 34,
};

extern i32 g_PauseConfirm;                 // 0 the menu; 3, 4, 5 a confirmation
extern i32 g_PauseSprites[PAUSE_SPRITES];  // -1 none

// 0 stay paused, 1 play resumed, 18 restart, 24 zone select, 28 main menu.
i32 Pause_Update(void);
