// The options screen's volume, rows and hidden unlock, and the main menu's
// hidden counter.
#include "game/foundation/medals.h"
#include "tests/unit/spine/spine_fixture.h"

namespace {

class OptionsTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    g_GameState = GAME_OPTIONS;
  }
  static i32 Volume(void) { return g_Profile->slots[80].words[2]; }
};

TEST_F(OptionsTest, VolumeFollowsThePointerAndTheStick) {
  const struct {
    const char* name;
    i32 start;
    i16 touchX, touchY;  // 1920 x 1088 units; 0, 0 with the pointer up
    i32 left, right;
    float lx;
    i32 want;
  } cases[] = {
      {"pointer on the slider", 1000, 400, 200, 0, 0, 0.0f, (200 - 104) * 45},
      {"pointer left of it", 1000, 100, 200, 0, 0, 0.0f, 0},
      {"pointer right of it", 1000, 1700, 200, 0, 0, 0.0f, 32768},
      {"pointer below the row", 1000, 100, 400, 0, 0, 0.0f, 1000},
      {"right held", 1000, 0, 0, 0, 1, 0.0f, 1512},
      {"stick left", 1000, 0, 0, 0, 0, -11.0f, 488},
      {"right at the top", 32600, 0, 0, 0, 1, 0.0f, 32768},
      {"left at the bottom", 100, 0, 0, 1, 0, 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spine_ResetGlobals();
    g_GameState = GAME_OPTIONS;
    g_Profile->slots[80].words[2] = c.start;
    g_Touch.down = c.touchX || c.touchY;
    g_Touch.x = c.touchX;
    g_Touch.y = c.touchY;
    g_Input.left = c.left;
    g_Input.right = c.right;
    g_Input.lx = c.lx;
    g_InputPrev = g_Input;  // held, not fresh: no row move
    Options_Update();
    EXPECT_EQ(Volume(), c.want);
    EXPECT_EQ(g_Music.volumeSetting, c.want);
    EXPECT_EQ(g_Music.volume, c.want);
    EXPECT_EQ(g_SettingsDirty, c.want != c.start ? 1 : 0);
    EXPECT_EQ(g_OptionsRow, 0);
  }
  g_Music.volumeSetting = MUSIC_DEFAULT_VOLUME;
  g_Music.volume = MUSIC_DEFAULT_VOLUME;
}

TEST_F(OptionsTest, RowNavigationSkipsHiddenRowsAndReachesSaveOnlyWithChanges) {
  const struct {
    i32 row, direction, trails, dirty, want;
  } cases[] = {
      {0, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 1, 0, 1, 4}, {1, 1, 1, 0, 3}, {3, 1, 1, 0, 3}, {3, 1, 1, 1, 4},
      {4, 1, 1, 1, 4}, {4, -1, 0, 1, 1}, {4, -1, 1, 1, 3}, {3, -1, 1, 0, 1}, {1, -1, 0, 0, 0}, {0, -1, 1, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Options_NextRow(c.row, c.direction, c.trails, c.dirty), c.want)
        << "row " << c.row << " dir " << c.direction << " trails " << c.trails << " dirty " << c.dirty;
}

TEST_F(OptionsTest, DownPressMovesOneRowAFreshPressAtATime) {
  Press(&InputState::down);
  Options_Update();
  EXPECT_EQ(g_OptionsRow, 1);
  g_InputPrev = g_Input;  // held
  Options_Update();
  EXPECT_EQ(g_OptionsRow, 1);
  // Left on the pad row switches the analogue pad off and marks the change.
  g_Input = {};
  g_Input.left = 1;
  g_InputPrev = g_Input;
  Options_Update();
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD), 0);
  EXPECT_EQ(g_SettingsDirty, 1);
  Press(&InputState::down);
  Options_Update();
  EXPECT_EQ(g_OptionsRow, OPTIONS_ROW_SAVE);
}

TEST_F(OptionsTest, RowColoursFadeAsUnsignedWordsDownToTheDimColour) {
  g_OptionsRow = 1;
  g_OptionRowColours[0] = 0xFFFFFFFFu;
  g_OptionRowColours[1] = 0x10FFFFFFu;
  g_OptionRowColours[2] = 0x6AFFFFFFu;
  g_OptionRowColours[3] = 0x66FFFFFFu;
  g_OptionRowColours[4] = 0x80FFFFFFu;
  Options_FadeRowColours();
  EXPECT_EQ(g_OptionRowColours[0], 0xF7FFFFFFu);  // above 0x7FFFFFFF: still fades
  EXPECT_EQ(g_OptionRowColours[1], 0xFFFFFFFFu);  // the selected row
  EXPECT_EQ(g_OptionRowColours[2], 0x66FFFFFFu);  // stops at the dim colour
  EXPECT_EQ(g_OptionRowColours[3], 0x66FFFFFFu);
  EXPECT_EQ(g_OptionRowColours[4], 0x78FFFFFFu);
  for (i32 i = 0; i < 40; ++i) Options_FadeRowColours();
  EXPECT_EQ(g_OptionRowColours[0], 0x66FFFFFFu);
}

// The hidden unlock of the ship-trail row: boost, map and drop_teleport held
// together.
TEST_F(OptionsTest, HoldingBoostMapAndDropTeleportUnlocksTheTrailRow) {
  const struct {
    i32 boost, map, drop, unlocked;
  } cases[] = {{1, 1, 1, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 1, 0}};
  for (const auto& c : cases) {
    Spine_ResetGlobals();
    g_GameState = GAME_OPTIONS;
    g_Input.boost = c.boost;
    g_Input.map = c.map;
    g_Input.drop_teleport = c.drop;
    g_InputPrev = g_Input;
    Options_Update();
    EXPECT_EQ(Medal_IsUnlocked(MEDAL_SHIP_TRAILS), c.unlocked) << c.boost << c.map << c.drop;
  }
  // With the row shown, a fresh right press on it picks the next trail.
  Medal_Unlock(MEDAL_SHIP_TRAILS);
  g_OptionsRow = OPTIONS_ROW_TRAIL;
  Press(&InputState::right);
  Options_Update();
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TRAIL), 1);
  EXPECT_EQ(g_SettingsDirty, 1);
}

// The main menu's hidden counter: fresh map presses while medal 6 is held;
// the 50th switches APEX CHALLENGER on and starts the count again.
TEST_F(OptionsTest, FiftyHiddenMenuPressesSwitchApexChallengerOn) {
  g_GameState = GAME_MENU;
  g_MenuSecretPresses = 0;
  Press(&InputState::map);
  MainMenu_Update();
  EXPECT_EQ(g_MenuSecretPresses, 0);  // without the medal the press does not count
  Medal_Unlock(MENU_SECRET_MEDAL);
  for (i32 i = 1; i <= 49; ++i) {
    Press(&InputState::map);
    MainMenu_Update();
    Release();
    MainMenu_Update();
  }
  EXPECT_EQ(g_MenuSecretPresses, 49);
  EXPECT_EQ(g_CheatApexChallenger, 0);
  Press(&InputState::map);
  MainMenu_Update();
  EXPECT_EQ(g_CheatApexChallenger, 1);
  EXPECT_EQ(g_MenuSecretPresses, 0);
  g_CheatApexChallenger = 0;
}

}  // namespace

namespace {

class MenuHotAreaTest : public SpineTest {
 protected:
  static void TouchFrame(i32 down, i32 prevDown, i16 x, i16 y) {
    g_Input = {};
    g_InputPrev = {};
    g_Touch.down = down;
    g_Touch.prevDown = prevDown;
    g_Touch.active = down;
    g_Touch.x = g_Touch.rawX = x;
    g_Touch.y = g_Touch.rawY = y;
    MainMenu_Update();
  }
  // A tap at a position in 1920 x 1088 units, after the button lock ran out.
  static void Tap(i16 x, i16 y) {
    for (i32 i = 0; i < 6; ++i) TouchFrame(0, 0, x, y);
    TouchFrame(1, 0, x, y);
    TouchFrame(0, 1, x, y);
  }
};

// The hidden hot area: the top left corner of the menu picture, centre
// (24, 16) in logical units, 96 x 64 in the 960 x 544 space.
TEST_F(MenuHotAreaTest, TapsOnTheTopLeftCornerCountTowardApexChallenger) {
  g_GameState = GAME_MENU;
  g_MenuSecretPresses = 0;
  Frontend_EnterState();
  Tap(1000, 600);  // the middle of the screen is no hot area
  EXPECT_EQ(g_MenuSecretPresses, 0);
  Tap(96, 64);
  EXPECT_EQ(g_MenuSecretPresses, 1);
  Tap(200, 64);  // x 100 in the 960 space: beyond the area's right edge at 96
  EXPECT_EQ(g_MenuSecretPresses, 1);
  for (i32 i = 2; i <= MENU_SECRET_PRESSES; ++i) Tap(96, 64);
  EXPECT_EQ(g_CheatApexChallenger, 1);
  EXPECT_EQ(g_MenuSecretPresses, 0);
  EXPECT_EQ(g_GameState, GAME_MENU);
  g_CheatApexChallenger = 0;
}

}  // namespace
