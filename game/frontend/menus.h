// The main menu (state 0), the options screen (2) and the game-over screen
// (7). Each update returns at once outside its own state.
//
// Hidden unlocks of these screens:
// - main menu hot area: an invisible touch-only button (id 101) over the top
//   left corner of the menu picture, centre (24, 16), hit size 96 x 64;
// - main menu hidden press: a new `map` press while medal 6 (game won) is
//   held; each press of either kind counts, every tenth plays sound 0 at the
//   count as volume, and the 50th switches APEX CHALLENGER on;
// - options: holding `boost`, `map` and `drop_teleport` together unlocks
//   medal 136, which shows the ship-trail row.
#pragma once
#include "source/os/common/types.h"

enum {
  MENU_ID_BACK = 1,
  MENU_ID_PLAY = 4,
  MENU_ID_OPTIONS = 6,
  MENU_ID_FLIGHT_COMPUTER = 7,
  MENU_ID_CREDITS = 11,
  MENU_ID_SAVE = 17,
  MENU_ID_QUIT = 73,
  MENU_ID_HIGH_SCORES = 75,
  MENU_ID_HOT_AREA = 101,
  OPTIONS_ID_VOLUME_ROW = 21,
  OPTIONS_ID_PAD_ROW = 70,
  OPTIONS_ID_TRAIL_ROW = 72,
  GAMEOVER_ID_BACK = 33,
  GAMEOVER_ID_REPLAY = 34,
};

enum {
  MENU_SECRET_MEDAL = 6,
  MENU_SECRET_PRESSES = 50,
  MEDAL_SHIP_TRAILS = 136,
  OPTIONS_ROWS = 5,
  OPTIONS_ROW_VOLUME = 0,
  OPTIONS_ROW_PAD = 1,
  OPTIONS_ROW_TRAIL = 3,
  OPTIONS_ROW_SAVE = 4,
  MUSIC_VOLUME_MAX = 32768,
  MUSIC_VOLUME_STEP = 512,
  TRAIL_CHOICE_MAX = 20,
};

extern i32 g_MainMenuSelection;
extern i32 g_MenuSecretPresses;
extern i32 g_PressedButtonId;
extern i32 g_SettingsDirty;  // options changed since the last save request
extern i32 g_OptionsRow;
extern u32 g_OptionRowColours[OPTIONS_ROWS];

i32 MainMenu_Update(void);
void MainMenu_Layout(void);
void Options_Update(void);
i32 GameOver_Update(void);
// The game-over screen (built once when the state is entered).
void GameOver_Build(void);

// Pieces of the options screen, for its tests.
void Options_FadeRowColours(void);
// The row a navigation press leads to (direction -1 up, +1 down).
i32 Options_NextRow(i32 row, i32 direction, i32 trailsUnlocked, i32 dirty);
