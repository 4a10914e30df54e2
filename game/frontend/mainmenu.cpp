// The main menu.
#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/frontend/menus.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"
#include "source/os/linux/platform.h"

#include <cstdio>

// Rebuilds and runs the main menu every frame, so the layout needs no state of its own between
// frames. MainMenu_Update clears the screen, adds the buttons, polls them and acts on the pressed
// id, returning 1 when the menu is being left and 0 otherwise. Leaving for another screen goes
// through MainMenu_Go, while the high scores open over the menu without a state change.
i32 g_MainMenuSelection = 0;
i32 g_MenuSecretPresses = 0;
i32 g_PressedButtonId = -1;
i32 g_SettingsDirty = 0;

static void MainMenu_TextButton(i32 x, i32 y, i32 id, const char* label) {
  Button_AddTextButton(27, 26, x, y, 0, 0, id, 0, label, 1.0f, 0xFF000000u);
}

void MainMenu_Layout(void) {
  MainMenu_TextButton(141, 190, MENU_ID_PLAY, "PLAY");
  MainMenu_TextButton(141, 223, MENU_ID_FLIGHT_COMPUTER, "FLIGHT COMPUTER");
  MainMenu_TextButton(141, 256, MENU_ID_OPTIONS, "OPTIONS");
  MainMenu_TextButton(350, 190, MENU_ID_HIGH_SCORES, "HIGH SCORES");
  MainMenu_TextButton(350, 223, MENU_ID_CREDITS, "CREDITS");
  MainMenu_TextButton(350, 256, MENU_ID_QUIT, "QUIT");
  Button_AddDir(-1, -1, 24, 16, 96, 64, MENU_ID_HOT_AREA, 5);
  Progress_GetNewContentState();
  if (g_FcDesktopNewComms || g_NewMedal || g_NewBonusMedal) Sprite_CreateByDef(373, 52, 208, 9.0f);
}

static void MainMenu_CountSecretPress(void) {
  g_MenuSecretPresses += 1;
  // Checked before the reset below, so the 50th press still sounds, at volume 50.
  if (g_MenuSecretPresses % 10 == 0) Sfx_Play(0, g_MenuSecretPresses);
  if (g_MenuSecretPresses >= MENU_SECRET_PRESSES) {
    g_MenuSecretPresses = 0;
    g_CheatApexChallenger = 1;
  }
}

static i32 MainMenu_Go(i32 state) {
  Sfx_PlaySound(0, UI_SOUND_VOLUME);
  g_GameState = state;
  Frontend_EnterState();
  return 1;
}

i32 MainMenu_Update(void) {
  // Must precede the clearing below, which would wipe the high-score screen's sprites, text and
  // buttons.
  if (g_HighScoresOpen) return 0;
  g_Paused = 0;
  g_ObjectiveHold = 0;
  if (g_GameState != GAME_MENU) return 0;

  Sprite_ClearFrom(0);
  Text_Clear();
  Button_FreeAll();
  Screen_Load(51);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0.0f);
  MainMenu_Layout();
  // The button exists only while a setting is unsaved; pressing it clears the flag, so it is gone
  // in the next frame.
  if (g_SettingsDirty) MainMenu_TextButton(363, 25, MENU_ID_SAVE, "SAVE PROGRESS");

  // Polled after all buttons are added, or a press on a missing one would be lost.
  const i32 id = Button_Update();
  g_PressedButtonId = id;
  g_MainMenuSelection = g_SelectedButton;

  if (id == MENU_ID_HOT_AREA ||
      (g_Input.map && !g_InputPrev.map && Medal_IsUnlocked(MENU_SECRET_MEDAL)))
    MainMenu_CountSecretPress();

  switch (id) {
    case MENU_ID_QUIT: Platform_RequestQuit(); return 1;
    case MENU_ID_HIGH_SCORES:
      Sfx_PlaySound(0, UI_SOUND_VOLUME);
      // Board 0 is the master board, and return state 0 is the main menu.
      HighScores_Open(0, 0);
      return 0;
    case MENU_ID_PLAY: return MainMenu_Go(GAME_CHOOSE_LEVEL);
    case MENU_ID_OPTIONS: return MainMenu_Go(GAME_OPTIONS);
    case MENU_ID_FLIGHT_COMPUTER: return MainMenu_Go(GAME_OS);
    case MENU_ID_CREDITS:
      g_Score = 0;
      // The flat word number is split into slot and word: number 19 would be slot 2, word 3. For
      // values other than 15 the credits text is left untouched.
      if (g_Profile->slots[PROFILE_WORD_BONUS_XP / 8].words[PROFILE_WORD_BONUS_XP % 8] == 15)
        snprintf(g_CreditsGreatScoreText, sizeof g_CreditsGreatScoreText, "%s", "GREAT SCORE!");
      return MainMenu_Go(GAME_CREDITS);
    case MENU_ID_SAVE:
      g_SettingsDirty = 0;
      g_SaveRequest = 1;
      return 0;
    default: return 0;
  }
}
