// Runs the minigames through the front-end dispatcher one frame at a time,
// with the input a player would give: held actions, fresh presses, button
// activations by selection and fire or by a tap.
#pragma once
#include <gtest/gtest.h>

#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/buttons.h"
#include "game/foundation/medals.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "tests/unit/spine/spine_fixture.h"

inline void Minigame_ResetGlobals(void) {
  Spine_ResetGlobals();
  Sprite_InitPool();
  Button_InitAll();
  Text_Clear();
  g_FlightComputerLaunched = 0;
  g_MinigamePlayFrames = 0;
  g_Paused = 0;
  g_ObjectiveHold = 0;
  g_MinigameTimer = 0;
  g_CocoRowTimer = 0;
  g_CocoSpeedLeft = g_CocoSpeedRight = 0.0f;
  g_InvadersBestLevel = 1;
  g_InvadersFireCooldown = 0;
  for (SfxSlot& s : g_SfxSlots) s.cooldown = 0;
}

class MinigameTest : public ::testing::Test {
 protected:
  void SetUp() override { Minigame_ResetGlobals(); }
  void TearDown() override { g_FlightComputerLaunched = 0; }

  // Enters a game as its starters do.
  static void Enter(i32 state, i32 launched = 0) {
    g_FlightComputerLaunched = launched;
    g_GameState = state;
    g_MinigameLevel = 1;
    g_MinigameScore = 0;
    g_RoundState = 0;
    Frontend_EnterState();
    g_ButtonLock = 0;
  }

  // One frame with `in` held (the last frame's input becomes the previous).
  static i32 Frame(const InputState& in = {}) {
    g_InputPrev = g_Input;
    g_Input = in;
    return Frontend_Update(1);
  }
  static void Frames(i32 n, const InputState& in = {}) {
    for (i32 i = 0; i < n; ++i) Frame(in);
  }
  static InputState Held(i32 InputState::*flag) {
    InputState in = {};
    in.*flag = 1;
    return in;
  }
  // A fresh press on this frame, released on the next.
  static void Tap(i32 InputState::*flag) {
    Frame({});
    Frame(Held(flag));
    Frame({});
  }

  static i32 SlotOf(i32 id) {
    for (i32 slot = 0; slot < BUTTON_SLOTS; ++slot)
      if (g_Buttons[slot].used && g_Buttons[slot].id == id) return slot;
    return -1;
  }
  // Activates the button with this id as a player would: a selectable one
  // by selecting it and pressing fire, any other by a tap on it.
  static void Activate(i32 id) {
    const i32 slot = SlotOf(id);
    ASSERT_GE(slot, 0) << "no button " << id;
    const ButtonRecord b = g_Buttons[slot];
    g_ButtonLock = 0;
    if (b.dirMode == BUTTON_SELECTABLE) {
      g_SelectedButton = slot;
      g_Input = {};
      Frame(Held(&InputState::fire));
      g_Input = {};
      return;
    }
    g_ButtonTouchBlocked = 0;
    g_Touch = {};
    g_Touch.x = static_cast<i16>(b.x * 2);
    g_Touch.y = static_cast<i16>(b.y * 2);
    g_Touch.down = 1;
    Frame({});
    g_Touch.prevDown = 1;
    g_Touch.down = 0;
    Frame({});
    g_Touch = {};
  }

  static i32 SoundPlayed(i32 slot) { return g_SfxSlots[slot].cooldown > 0 ? 1 : 0; }
  static void ForgetSounds(void) {
    for (SfxSlot& s : g_SfxSlots) s.cooldown = 0;
  }
};
