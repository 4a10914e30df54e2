// Puts the flight computer and the spine's globals back to a fresh start,
// on page `page` of state 39, with no input held.
#pragma once
#include <gtest/gtest.h>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/savedata.h"
#include "game/zone/zone.h"
#include "tests/unit/spine/spine_fixture.h"

class FcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Spine_ResetGlobals();
    Button_InitAll();
    g_GameState = FC_STATE;
    g_ScreenPhase = FC_PAGE_DESKTOP;
    g_FcFireLatch = 0;
    g_CalcEntry = 0;
    g_CalcStored = 0;
    g_CalcOp = CALC_OP_NONE;
    g_CalcCursor = 0;
    g_CalcFireLatch = 0;
    g_CommsOpenMail = 0;
    g_FcListSelection = 0;
    g_FcHoldCounter = 0;
    g_FcDesktopWallpaper = 0;
    g_FcPointer = {0.0f, 0.0f};
    g_MedalGridScroll = MEDAL_GRID_TOP;
    g_MedalGridScrollState = 0;
    g_ScratchX = 208.0f;
    g_ScratchY = 100.0f;
    g_FcSelectedMedal = 0;
    g_RenderKeepFrame = 0;
    g_NewMedal = 0;
    MedalDetail_ClearCombos();
    g_CheatOsIcons = g_CheatMenuPolys = g_CheatCollisionBoxes = g_CheatPreFlightComms = 0;
    g_CheatRetroWorld = g_CheatTvLines = g_CheatLeccyGrids = g_CheatCornerFlashes = 0;
    g_CheatExperimentalGun = g_CheatDualShot = g_CheatHomingBullets = g_CheatBendyMap = 0;
    g_CheatRisingPoints = g_CheatBbcMicroPalette = g_CheatMapPreview = g_CheatAllLives = 0;
    g_CheatSillyRabbitMode = 0;
    g_GhostToggleEnabled = 0;
    g_UiTextColour = 0xFFFFCB26u;
    g_UiAccentColour = 0x00FFCB26u;
    FcDesktop_ClearWidgets();
    ClearSounds();
  }

  // Every sound slot ready to play again; nothing played yet.
  static void ClearSounds(void) {
    for (SfxSlot& s : g_SfxSlots) s.cooldown = 0;
    g_SfxLastPlayed = -1;
  }

  // One frame of input: `now` held this frame, `before` the frame before.
  static void Input(const InputState& now, const InputState& before = {}) {
    g_InputPrev = before;
    g_Input = now;
  }

  static InputState With(i32 InputState::*flag) {
    InputState s{};
    s.*flag = 1;
    return s;
  }
};
