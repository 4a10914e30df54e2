// Puts the game spine's globals back to their start-up values, so that each
// test starts from a known state whatever ran before it in the process.
#pragma once
#include <gtest/gtest.h>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "game/frontend/cheat.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/msgbox.h"
#include "game/frontend/render.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"

inline void Spine_ResetGlobals(void) {
  Profile_Init();
  SaveData_ResetProfile();
  g_GameState = GAME_MENU;
  g_PrevGameState = GAME_MENU;
  g_ZoneResult = 0;
  g_LastZoneResult = 0;
  g_MissionFailed = 0;
  g_SelectedZone = 0;
  g_LastPlayedZone = -1;
  g_TitleActive = 0;
  g_TitleFirstFrame = 0;
  g_BackdropTime = 0;
  g_SaveRequest = 0;
  g_SaveDirty = 0;
  g_SaveState = SAVE_STATE_READY;
  g_SkipRenderOnce = 0;
  g_ScreenPhase = 0;
  g_RoundState = 0;
  g_MinigamePauseActive = 0;
  g_CurrentZone = 0;
  g_BriefingCountdown = 0;
  g_MsgBoxShown = 0;
  g_SettingsDirty = 0;
  g_OptionsRow = 0;
  g_CheatPosition = 0;
  g_CheatDesignerAccess = 0;
  g_CheatApexChallenger = 0;
  g_CheatsPageShaderMode = 0;
  g_ZoneSelectConfirm = 0;
  g_ZoneSelectCursor = 1;
  g_Input = {};
  g_InputPrev = {};
  g_Touch = {};
  g_PadWasUsed = 0;
}

class SpineTest : public ::testing::Test {
 protected:
  void SetUp() override { Spine_ResetGlobals(); }

  // Makes the named flag a fresh press for the next frame.
  static void Press(i32 InputState::*flag) {
    g_InputPrev = {};
    g_Input = {};
    g_Input.*flag = 1;
  }
  static void Release(void) {
    g_InputPrev = g_Input;
    g_Input = {};
  }
};
