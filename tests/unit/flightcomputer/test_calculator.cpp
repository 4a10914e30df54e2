// The calculator: key sequences, the shown text, the access codes and their
// effects.
#include <cstdio>
#include <string>

#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

// Types key strings into the calculator and checks what is left in the entry, the sounds, the
// cheat flags, the text colours and the profile. Keys turns each character into a button id for
// Calculator_PressKey, and Shown renders g_CalcEntry in eight zero-padded places. The calculator
// keeps its state in globals, so a case that must start clean calls SetUp again, while most
// chained codes press C first. The last test leaves the key strings and drives the keypad cursor
// through the input state.
class CalculatorTest : public FcTest {
 protected:
  // Presses the keys of a string: digits, "+-x/", "=" and "C".
  static void Keys(const char* keys) {
    for (const char* k = keys; *k; ++k) {
      i32 id = -1;
      // A digit's id is the digit plus one: '0' gives 1 and '9' gives 10. -1 stays free to mark a
      // character without a key.
      if (*k >= '0' && *k <= '9') id = *k - '0' + 1;
      else if (*k == '+') id = CALC_ID_ADD;
      else if (*k == '-') id = CALC_ID_SUBTRACT;
      else if (*k == 'x') id = CALC_ID_MULTIPLY;
      else if (*k == '/') id = CALC_ID_DIVIDE;
      else if (*k == '=') id = CALC_ID_EQUALS;
      else if (*k == 'C') id = CALC_ID_CLEAR;
      // A failed ASSERT returns from this helper only: the rest of the string is not typed, and
      // the calling test goes on.
      ASSERT_NE(id, -1) << *k;
      Calculator_PressKey(id);
    }
  }
  static std::string Shown(void) {
    char text[16];
    // The minus sign takes one of the eight places, so -4 prints as -0000004, while -41234567 runs
    // to nine characters. Both fit in the sixteen bytes.
    snprintf(text, sizeof text, "%08d", g_CalcEntry);
    return text;
  }
};

// A result stays in the entry and serves as the left operand of the next operator: 0-17=/5=
// divides -17 by 5 and shows -3, where rounding down would show -4.
TEST_F(CalculatorTest, KeySequencesShowTheirResult) {
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"123456789", "12345678"},     // a ninth digit is refused
      {"7/0=", "00000007"},          // a zero divisor counts as 1
      {"99999999x2=", "99999999"},   // limited to eight digits
      {"5-9=", "-0000004"},
      {"5-9=5", "-0000045"},         // digits join the end of a negative entry
      {"5-9=12345678", "-41234567"},  // and stop at eight digits
      {"1-99999999=", "-99999998"},
      {"0-99999999=x2=", "-99999999"},  // limited below too
      {"42=", "00000042"},           // nothing pending keeps the entry
      {"6++3=", "00000003"},         // a second operator stores 0
      {"17/5=", "00000003"},
      {"0-17=/5=", "-0000003"},      // division rounds toward zero
      {"12C3", "00000003"},
  };
  for (const auto& c : cases) {
    // GoogleTest runs SetUp once per test, not per row. Without this call the entry and a pending
    // operator would carry over into the next row.
    SetUp();
    Keys(c.keys);
    EXPECT_EQ(Shown(), c.shown) << c.keys;
    EXPECT_EQ(g_SaveRequest, 0) << c.keys;
  }
}

TEST_F(CalculatorTest, ProductsWrapIn32BitsBeforeTheLimit) {
  Keys("99999999x99999999=");
  // Multiplied unsigned because signed overflow is undefined in C++. The low 32 bits are
  // 1674919425, so the limit brings the expected entry to 99999999.
  const i32 wrapped = static_cast<i32>(99999999u * 99999999u);
  const i32 limited = wrapped > 99999999 ? 99999999 : wrapped < -99999999 ? -99999999 : wrapped;
  EXPECT_EQ(g_CalcEntry, limited);
  SetUp();
  // This product tells the order of the two steps apart: limiting before wrapping would show
  // 99999999 instead of 0.
  Keys("65536x65536=");  // 2^32 wraps to 0
  EXPECT_EQ(g_CalcEntry, 0);
}

// A row with a flag is a toggle code and a row with nullptr is a colour code, whose last column is
// the expected text colour.
TEST_F(CalculatorTest, EntryCodesToggleFlagsAndSetColours) {
  const struct {
    const char* keys;
    i32* flag;
    u32 text;
  } cases[] = {
      {"31842057=", &g_CheatRisingPoints, 0},   {"52093814=", &g_CheatBbcMicroPalette, 0},
      {"27365049=", nullptr, 0xFF26CBFFu},      {"81570342=", nullptr, 0xFF0000FFu},
      {"30482715=", nullptr, 0xFF00FFFFu},      {"64201938=", nullptr, 0xFFFF00FFu},
      {"15830472=", nullptr, 0xFF22FF22u},      {"40718263=", nullptr, 0xFFFFCB26u},
  };
  for (const auto& c : cases) {
    SetUp();
    // Zeroed because the fixture starts with 0xFFFFCB26, which is also the colour of the last
    // code. That row passes only if the code really writes it.
    g_UiTextColour = 0;
    Keys(c.keys);
    EXPECT_EQ(g_SfxLastPlayed, 22) << c.keys;
    if (c.flag) {
      EXPECT_EQ(*c.flag, 1) << c.keys;
      ClearSounds();
      // No C is needed here: if the eight digits are still in the entry, further digits are
      // refused and "=" meets the same number again.
      Keys(c.keys);
      EXPECT_EQ(*c.flag, 0) << c.keys;
    } else {
      EXPECT_EQ(g_UiTextColour, c.text) << c.keys;
      // The accent is the text colour with its top byte cleared: 0xFF26CBFF gives 0x0026CBFF.
      EXPECT_EQ(g_UiAccentColour, c.text & 0x00FFFFFFu) << c.keys;
    }
  }
  SetUp();
  // One less than the first code, so it must stay a plain number with no sound and no flag.
  Keys("31842056=");
  EXPECT_EQ(g_SfxLastPlayed, -1);
  EXPECT_EQ(g_CheatRisingPoints, 0);
}

TEST_F(CalculatorTest, PairedCodesSwitchTheirFeature) {
  const struct {
    const char* on;
    const char* off;
    i32* flag;
  } cases[] = {
      {"90623148+1=", "90623148+0=", &g_CheatMapPreview},
      {"47185620+95=", "47185620+59=", &g_GhostToggleEnabled},
      {"73059+92=", "73059+29=", &g_CheatAllLives},
  };
  for (const auto& c : cases) {
    SetUp();
    Keys(c.on);
    EXPECT_EQ(*c.flag, 1) << c.on;
    EXPECT_EQ(g_SfxLastPlayed, 22) << c.on;
    // A sum left in the entry would spoil the next code: 73151, from 73059+92, has room for three
    // more digits and would grow to 73151730.
    Keys("C");  // the shown sum takes no more digits
    Keys(c.off);
    EXPECT_EQ(*c.flag, 0) << c.off;
  }
  SetUp();
  Keys("90623148+2=");
  EXPECT_EQ(g_SfxLastPlayed, -1);
  EXPECT_EQ(g_CalcEntry, 90623150);  // the sum is still shown
}

TEST_F(CalculatorTest, ProfileCodesWriteTheProfileAndAskForASave) {
  // The second operand is the medal number: 72940356 unlocks it and 38510729 locks it again.
  Keys("72940356+6=");
  EXPECT_EQ(Medal_IsUnlocked(6), 1);
  EXPECT_EQ(g_SaveRequest, 1);
  EXPECT_EQ(g_CalcEntry, 72940362);
  // Cleared so that the locking code has to ask for its own save.
  g_SaveRequest = 0;
  Keys("C38510729+6=");
  EXPECT_EQ(Medal_IsUnlocked(6), 0);
  EXPECT_EQ(g_SaveRequest, 1);

  SetUp();
  Keys("72940356+140=");  // beyond the kept medals: no code
  EXPECT_EQ(g_SaveRequest, 0);
  EXPECT_EQ(g_SfxLastPlayed, -1);

  SetUp();
  Keys("25739064+15=");
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_BONUS_XP), 10000);
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_XP), 10000);
  // Switching the XP off does not write zeros: the bonus word goes to 15 and the XP of zone 1 to
  // 150.
  Keys("C25739064+51=");
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_BONUS_XP), 15);
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_XP), 150);
  EXPECT_EQ(g_SaveRequest, 1);

  SetUp();
  Keys("83052917+79=");
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) ASSERT_EQ(Medal_IsUnlocked(m), 1) << m;
  // The same two numbers as above with a minus: the operator is part of the code and decides
  // between unlocking and locking.
  Keys("C83052917-79=");
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) ASSERT_EQ(Medal_IsUnlocked(m), 0) << m;

  SetUp();
  // For the option codes the number after the minus is the value stored: -1 sets the option and -0
  // clears it.
  Keys("61407382-1=");
  EXPECT_EQ(Profile_GetOption(2), 1);
  Keys("C50836271-1=");
  EXPECT_EQ(Profile_GetOption(3), 1);
  Keys("C50836271-0=");
  EXPECT_EQ(Profile_GetOption(3), 0);
  EXPECT_EQ(g_SaveRequest, 1);
}

TEST_F(CalculatorTest, TheResetClearsProgressKeepsStatisticsAndUndoesTheOptions) {
  // Fills zone progress, volume, a statistic, a medal and two options first, so that both what is
  // cleared and what is kept can be seen.
  Profile_SetSlotWord(7, ZONE_WORD_BEST_SCORE, 1234);
  Profile_SetSlotWord(7, ZONE_WORD_STATE, 2);
  Profile_SetWord(PROFILE_WORD_MUSIC_VOLUME, 9000);
  Profile_SetSlotValue(PROFILE_VALUE_BULLETS_FIRED, 77);
  Medal_Unlock(40);
  Profile_SetOption(1, 1);
  Profile_SetOption(3, 1);
  Music_SetHiddenTrack();
  // 739/8042 is 0 in whole numbers, a result many divisions share, so the result alone could not
  // mark this code.
  Keys("739/8042=");
  EXPECT_EQ(Profile_GetSlotWord(7, ZONE_WORD_BEST_SCORE), 0);
  EXPECT_EQ(Profile_GetSlotWord(7, ZONE_WORD_STATE), 0);
  EXPECT_EQ(Profile_GetSlotWord(7, ZONE_WORD_BEST_TIME), PROFILE_NO_TIME);
  // Slots 0 and 1 go back to state 1, unlike slot 7 above, which falls to 0.
  EXPECT_EQ(Profile_GetSlotWord(0, ZONE_WORD_STATE), 1);
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_STATE), 1);
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_MUSIC_VOLUME), 9000);
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_CLEAR_MARK), 1);
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_THRUST_LEVEL), 1);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_BULLETS_FIRED), 77);
  EXPECT_EQ(Medal_IsUnlocked(40), 0);
  EXPECT_EQ(Profile_GetOption(1), 0);
  EXPECT_EQ(Profile_GetOption(3), 0);
  EXPECT_EQ(g_Music.hiddenTrack, 0);  // the cleared option is in effect at once
  EXPECT_EQ(g_SaveRequest, 1);
  EXPECT_EQ(g_SfxLastPlayed, 22);
}

// Positions run down the columns, four keys each: right adds 4 and down adds 1. Down from 3
// therefore goes on to 4, the top of the next column, while moves past 0 or 15 leave the cursor
// where it is.
TEST_F(CalculatorTest, KeypadCursorMovesWithinTheGridAndFiresItsKey) {
  const struct {
    i32 start;
    i32 InputState::*flag;
    i32 end;
  } moves[] = {
      {0, &InputState::left, 0},  {0, &InputState::up, 0},     {0, &InputState::right, 4},
      {4, &InputState::down, 5},  {15, &InputState::down, 15}, {15, &InputState::right, 15},
      {12, &InputState::up, 11},  {3, &InputState::down, 4},
  };
  for (const auto& m : moves) {
    i32 cursor = m.start;
    Input(With(m.flag));
    Calculator_MoveKeypadCursor(&cursor);
    EXPECT_EQ(cursor, m.end) << m.start;
  }
  i32 cursor = 7;  // the "0" key
  g_CalcFireLatch = 0;
  g_PressedButtonId = -1;
  Input(With(&InputState::fire));
  Calculator_MoveKeypadCursor(&cursor);
  EXPECT_EQ(g_PressedButtonId, -1);  // a fire held since the page opened
  // A frame without fire must come between: it is the release that lets the next fire count.
  Input({}, With(&InputState::fire));
  Calculator_MoveKeypadCursor(&cursor);
  Input(With(&InputState::fire));
  Calculator_MoveKeypadCursor(&cursor);
  EXPECT_EQ(g_PressedButtonId, 1);
  for (i32 i = 0; i < CALC_KEYS; ++i) {
    const i32 id = CalcKeyTable[i];
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 16);
  }
}

}  // namespace
