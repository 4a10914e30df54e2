// The cheat-sequence detector.
#include <vector>

#include "game/foundation/medals.h"
#include "tests/unit/spine/spine_fixture.h"

namespace {

// Button presses are fed to Cheat_CheckSequences one frame at a time, and the tests watch
// g_CheatPosition, the number of codes matched so far. What a finished sequence does depends on
// g_GameState, so each test sets the state before typing. Cheat_PressCode reduces a frame's
// buttons to a single code, which is why simultaneous presses need tests of their own.
class CheatTest : public SpineTest {
 protected:
  // One frame with the press of a code (1 left .. 6 boost), then one frame
  // with nothing pressed.
  static void Type(i32 code) {
    // Indexed by press code. Entry 0 is null because code 0 means no press, so Type must be given
    // 1 to 6.
    static i32 InputState::*const k_Flags[7] = {nullptr,           &InputState::left, &InputState::up,
                                                &InputState::right, &InputState::down, &InputState::map,
                                                &InputState::boost};
    Press(k_Flags[code]);
    Cheat_CheckSequences();
    // The empty frame makes the next press fresh even if it repeats the same code, and it must not
    // disturb the position.
    Release();
    Cheat_CheckSequences();
  }
  static void TypeAll(const i32* codes, i32 count) {
    for (i32 i = 0; i < count; ++i) Type(codes[i]);
  }
};

// Each pair holds two buttons at once and expects the higher code; fire belongs to no sequence and
// gives 0.
TEST_F(CheatTest, PressCodePriority) {
  const struct {
    i32 InputState::*flags[2];
    i32 code;
  } cases[] = {
      {{&InputState::boost, &InputState::left}, 6}, {{&InputState::map, &InputState::down}, 5},
      {{&InputState::down, &InputState::right}, 4}, {{&InputState::right, &InputState::up}, 3},
      {{&InputState::up, &InputState::left}, 2},     {{&InputState::left, nullptr}, 1},
      {{&InputState::fire, nullptr}, 0},
  };
  for (const auto& c : cases) {
    g_Input = {};
    g_InputPrev = {};
    for (auto flag : c.flags)
      if (flag) g_Input.*flag = 1;
    EXPECT_EQ(Cheat_PressCode(), c.code);
  }
}

TEST_F(CheatTest, MenuSequenceOnTheTitleUnlocksTwoMedals) {
  for (i32 state : {GAME_STARTUP, GAME_MENU}) {
    // Locks the medals again, or the second state would start with the first one's unlocks.
    Spine_ResetGlobals();
    g_GameState = state;
    TypeAll(g_CheatMenuSequence, CHEAT_MENU_LENGTH - 1);
    EXPECT_EQ(Medal_IsUnlocked(133), 0);
    Type(g_CheatMenuSequence[CHEAT_MENU_LENGTH - 1]);
    EXPECT_EQ(Medal_IsUnlocked(133), 1) << state;
    EXPECT_EQ(Medal_IsUnlocked(113), 1);
    // Completion rewinds the counter, so the sequence can be entered again.
    EXPECT_EQ(g_CheatPosition, 0);
  }
}

TEST_F(CheatTest, WrongPressResetsEvenWhenItIsTheFirstCode) {
  g_GameState = GAME_MENU;
  TypeAll(g_CheatMenuSequence, 3);  // 2, 4, 1; the next entry is 3
  EXPECT_EQ(g_CheatPosition, 3);
  Type(2);  // wrong here, though it is the sequence's first code
  EXPECT_EQ(g_CheatPosition, 0);
  // Going on from the second entry does not complete it.
  TypeAll(g_CheatMenuSequence + 1, CHEAT_MENU_LENGTH - 1);
  EXPECT_EQ(Medal_IsUnlocked(133), 0);
}

// Up alone is code 2 and would be wrong at this point, resetting the position; boost wins, so it
// moves from 4 to 5.
TEST_F(CheatTest, BoostWithADirectionCountsOnceAsBoost) {
  g_GameState = GAME_MENU;
  TypeAll(g_CheatMenuSequence, 4);  // 2, 4, 1, 3: entry 4 is boost
  g_Input = {};
  g_InputPrev = {};
  g_Input.boost = 1;
  g_Input.up = 1;
  Cheat_CheckSequences();
  EXPECT_EQ(g_CheatPosition, 5);
}

// The same sequence as on the title, but here it flips option 1 and leaves medal 133 locked.
TEST_F(CheatTest, MenuSequenceOnTheOptionsSwitchesTheHiddenMusicBackAndForth) {
  g_GameState = GAME_OPTIONS;
  TypeAll(g_CheatMenuSequence, CHEAT_MENU_LENGTH);
  EXPECT_EQ(Profile_GetOption(1), 1);
  EXPECT_EQ(g_Music.hiddenTrack, 1);
  EXPECT_EQ(g_BackdropTime, BACKDROP_RESTART);
  TypeAll(g_CheatMenuSequence, CHEAT_MENU_LENGTH);
  EXPECT_EQ(Profile_GetOption(1), 0);
  EXPECT_EQ(g_Music.hiddenTrack, 0);
  EXPECT_EQ(Medal_IsUnlocked(133), 0);
}

TEST_F(CheatTest, CreditsSequenceTogglesTheShaderMode) {
  g_GameState = GAME_CREDITS;
  TypeAll(g_CheatCreditsSequence, CHEAT_CREDITS_LENGTH);
  EXPECT_EQ(g_CheatsPageShaderMode, 1);
  TypeAll(g_CheatCreditsSequence, CHEAT_CREDITS_LENGTH);
  EXPECT_EQ(g_CheatsPageShaderMode, 0);
  // The menu sequence means nothing here.
  TypeAll(g_CheatMenuSequence, CHEAT_MENU_LENGTH);
  EXPECT_EQ(Medal_IsUnlocked(133), 0);
}

TEST_F(CheatTest, OtherStatesLeaveTheCounterAndAStateChangeResetsIt) {
  g_GameState = GAME_MENU;
  TypeAll(g_CheatMenuSequence, 3);
  g_GameState = GAME_OS;
  // Code 1 would be wrong after three matches, where 3 is due, yet the position stays because this
  // state does not run the detector's comparison.
  Type(1);
  EXPECT_EQ(g_CheatPosition, 3);
  g_GameState = GAME_MENU;
  Frontend_EnterState();
  EXPECT_EQ(g_CheatPosition, 0);
}

}  // namespace
