// The front-end dispatcher: title start press, back presses, save requests,
// and the enter-state set-up's shared part.
#include <string>

#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/buttons.h"
#include "game/foundation/medals.h"
#include "game/foundation/random.h"
#include "game/foundation/text.h"
#include "tests/unit/spine/spine_fixture.h"

namespace {

// The tests load the spine's globals, simulate a press and run Frontend_Update for one frame, then
// read the outcome from the same globals. Its return value is 0 unless a zone has to start, in
// which case it is ZONE_RESULT_START_ZONE. Other tests call Frontend_EnterState directly, which
// prepares the screen named by g_GameState and must therefore run after that global is set. The
// button tests further down also have to sit out a short lock after a screen change before a press
// counts.
class DispatcherTest : public SpineTest {};

TEST_F(DispatcherTest, TitleIgnoresAStartPressOnItsFirstFrameAndTakesTheNext) {
  g_GameState = GAME_STARTUP;
  g_TitleActive = 1;
  g_TitleFirstFrame = 1;
  Press(&InputState::fire);
  EXPECT_EQ(Frontend_Update(1), 0);
  EXPECT_EQ(g_GameState, GAME_STARTUP);
  // Drops the first-frame flag, which would otherwise swallow the next press as well.
  Game_TitleFrame();
  EXPECT_EQ(g_TitleFirstFrame, 0);
  EXPECT_EQ(g_TitleActive, 1);
  Press(&InputState::start);
  EXPECT_EQ(Frontend_Update(1), 0);
  EXPECT_EQ(g_GameState, GAME_MENU);
  EXPECT_EQ(g_TitleActive, 0);
}

TEST_F(DispatcherTest, TitleWaitsForAFreshPress) {
  g_GameState = GAME_STARTUP;
  g_TitleActive = 1;
  g_Input.fire = 1;
  g_InputPrev.fire = 1;  // held from before
  Frontend_Update(1);
  EXPECT_EQ(g_GameState, GAME_STARTUP);
  g_Input = {};
  g_InputPrev = {};
  // The previous touch state is still up after the reset, so this is a fresh touch and starts the
  // game just as a button does.
  g_Touch.down = 1;
  Frontend_Update(1);
  EXPECT_EQ(g_GameState, GAME_MENU);
}

// The pulse is an angle, tested at the sine's middle, peak and trough. Squaring the level makes
// the middle 100 rather than the halfway 150. Only the top byte, the alpha, changes.
TEST_F(DispatcherTest, TitleTextPulsesInAlphaOnly) {
  const struct {
    float pulse;
    u32 colour;
  } cases[] = {
      {0.0f, 0x64FFFFFFu},           // a = 0.5: 0.25 x 200 + 50 = 100
      {1.5707964f, 0xFAFFFFFFu},     // a = 1: 250
      {-1.5707964f, 0x32FFFFFFu},    // a = 0: 50
  };
  for (const auto& c : cases) EXPECT_EQ(Game_TitleTextColour(c.pulse), c.colour) << c.pulse;
}

// One row of the back-press table: the first four fields are loaded into globals, the last two are
// expected after one frame.
struct BackCase {
  i32 state;
  i32 phase;
  i32 round;
  i32 launched;  // g_FlightComputerLaunched
  i32 nextState;
  i32 nextPhase;
};

// The flight computer steps back within its own pages before it leaves for the menu, so phase 40
// goes to 39 but phase 12 goes to 0. Minigames ignore the press in some phases or rounds:
// GAME_COCONUTS stays in phase 1 and leaves in phase 2. A game launched from the flight computer
// returns there instead of to the mission list, and the ending ignores the press altogether.
TEST_F(DispatcherTest, BackPressByStateAndPhase) {
  const BackCase cases[] = {
      {GAME_CREDITS, 0, 0, 0, GAME_MENU, 0},
      {GAME_MENU, 0, 0, 0, GAME_STARTUP, 0},
      {GAME_OS, 0, 0, 0, GAME_MENU, 0},
      {GAME_OS, 40, 0, 0, GAME_OS, 39},
      {GAME_OS, 59, 1, 0, GAME_OS, 59},
      {GAME_OS, 59, 0, 0, GAME_OS, 0},
      {GAME_OS, 60, 2, 0, GAME_OS, 0},  // the comms list; an open e-mail closes instead
      {GAME_OS, 12, 0, 0, GAME_OS, 0},
      {GAME_MISSIONS, 0, 0, 0, GAME_OS, 0},
      {GAME_CHEATS, 0, 0, 0, GAME_OS, 0},
      {GAME_TRON, 1, 1, 0, GAME_MISSIONS, 0},
      {GAME_TRON, 0, 0, 1, GAME_OS, 0},
      {GAME_COCONUTS, 1, 0, 0, GAME_COCONUTS, 1},
      {GAME_COCONUTS, 2, 0, 0, GAME_MISSIONS, 0},
      {GAME_THRUST, 1, 0, 0, GAME_THRUST, 1},
      {GAME_THRUST, 0, 0, 0, GAME_MISSIONS, 0},
      {GAME_PELMANISM, 0, 1, 0, GAME_PELMANISM, 0},
      {GAME_PELMANISM, 0, 2, 0, GAME_MISSIONS, 0},
      {GAME_BOMBS, 0, 1, 0, GAME_BOMBS, 0},
      {GAME_INVADERS, 0, 0, 1, GAME_OS, 0},
      {GAME_OPTIONS, 0, 0, 0, GAME_MENU, 0},
      {GAME_CHOOSE_LEVEL, 0, 0, 0, GAME_MENU, 0},
      {GAME_OVER, 0, 0, 0, GAME_MENU, 0},
      {GAME_WIN, 0, 0, 0, GAME_WIN, 0},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " phase " << c.phase << " round " << c.round);
    Spine_ResetGlobals();
    g_GameState = c.state;
    g_ScreenPhase = c.phase;
    g_RoundState = c.round;
    g_FlightComputerLaunched = c.launched;
    g_MinigamePauseActive = 1;
    Press(&InputState::bomb);
    EXPECT_EQ(Frontend_Update(1), 0);
    EXPECT_EQ(g_GameState, c.nextState);
    EXPECT_EQ(g_ScreenPhase, c.nextPhase);
    // The launch flag is used up on the return to GAME_OS: the GAME_INVADERS row goes from 1 to 0.
    // In other rows it keeps its value.
    EXPECT_EQ(g_FlightComputerLaunched, c.nextState == GAME_OS && c.launched ? 0 : c.launched);
    if (c.nextState == GAME_STARTUP) {
      EXPECT_EQ(g_TitleActive, 1);
    }
  }
  // Spine_ResetGlobals does not touch the launch flag, so a leftover value would reach later
  // tests.
  g_FlightComputerLaunched = 0;
  g_MinigamePauseActive = 0;
}

// With zone 0 the same press leads to GAME_MENU, as the table above shows; the zone number alone
// makes the difference.
TEST_F(DispatcherTest, BackOutsideTheMainZonesLeadsToTheMissionList) {
  g_GameState = GAME_OVER;
  g_CurrentZone = 55;
  Press(&InputState::bomb);
  Frontend_Update(1);
  EXPECT_EQ(g_GameState, GAME_MISSIONS);
}

TEST_F(DispatcherTest, BackOnADeepPageOfTheFlightComputerClearsTheKeptFrame) {
  g_GameState = GAME_OS;
  g_ScreenPhase = 40;
  g_RenderKeepFrame = 1;
  Press(&InputState::bomb);
  Frontend_Update(1);
  EXPECT_EQ(g_RenderKeepFrame, 0);
}

TEST_F(DispatcherTest, SaveRequestBecomesDirtyAndRunsNoScreenThatFrame) {
  g_GameState = GAME_MENU;
  g_SaveRequest = 1;
  // A non-zero start exposes both a stray increment and a stray clear.
  g_FrontendFrames = 3;
  Press(&InputState::bomb);  // would go back to the title if a screen ran
  EXPECT_EQ(Frontend_Update(1), 0);
  EXPECT_EQ(g_SaveDirty, 1);
  EXPECT_EQ(g_SaveRequest, 0);
  EXPECT_EQ(g_GameState, GAME_MENU);
  EXPECT_EQ(g_FrontendFrames, 3);
}

// 2213 is the last value before the wrap. The 10000 case shows that anything beyond it also
// returns to 0, not just an exact match, and GAME_WIN leaves the counter alone.
TEST_F(DispatcherTest, BackdropCountsAndWrapsOutsideTheEnding) {
  const struct {
    i32 state;
    i32 before;
    i32 after;
  } cases[] = {
      {GAME_MENU, 0, 1}, {GAME_MENU, 2213, 0}, {GAME_MENU, 10000, 0}, {GAME_MENU, 2212, 2213}, {GAME_WIN, 5, 5},
  };
  for (const auto& c : cases) {
    Spine_ResetGlobals();
    g_GameState = c.state;
    g_BackdropTime = c.before;
    Frontend_Update(1);
    EXPECT_EQ(g_BackdropTime, c.after) << "state " << c.state << " from " << c.before;
  }
}

// After a reset zone 1 is open and zone 5 is locked; designer access opens it. A refused press
// returns 0 and leaves g_SelectedZone as it was.
TEST_F(DispatcherTest, ZoneSelectConfirmStartsOnlyAnUnlockedZone) {
  const struct {
    i32 zone;
    i32 designer;
    i32 result;
  } cases[] = {{1, 0, ZONE_RESULT_START_ZONE}, {5, 0, 0}, {5, 1, ZONE_RESULT_START_ZONE}};
  for (const auto& c : cases) {
    Spine_ResetGlobals();
    g_GameState = GAME_CHOOSE_LEVEL;
    g_ZoneSelectCursor = c.zone;
    g_CheatDesignerAccess = c.designer;
    Press(&InputState::fire);
    EXPECT_EQ(Frontend_Update(1), c.result) << "zone " << c.zone;
    EXPECT_EQ(g_SelectedZone, c.result ? c.zone : 0);
  }
}

TEST_F(DispatcherTest, EnterStateReseedsTheStarsWithFiveDrawsEach) {
  g_GameState = GAME_MENU;
  // Only the difference is checked, since the fixture does not rewind the generator. At five draws
  // a star, 1,500 draws cover 300 stars.
  const u32 before = Random_DrawCount();
  Frontend_EnterState();
  EXPECT_EQ(Random_DrawCount() - before, 1500u);
  for (const StarRecord& s : g_StarRecords) {
    ASSERT_GE(s.speed, 1);
    ASSERT_LE(s.speed, 7);
    ASSERT_GE(s.x, 0.0f);
    ASSERT_LE(s.x, 479.0f);
    ASSERT_LE(s.y, 271.0f);
    ASSERT_LE(s.kind, 6);
    ASSERT_GE(s.brightness, 0.25f);
    ASSERT_LE(s.brightness, 0.745f);
    ASSERT_EQ(s.dy, 2.0f);
    ASSERT_EQ(s.life, 200);
  }
  // Another set-up draws the next 1,500 numbers: a different field.
  const StarRecord first = g_StarRecords[0];
  const StarRecord second = g_StarRecords[1];
  Frontend_EnterState();
  EXPECT_FALSE(first.x == g_StarRecords[0].x && first.y == g_StarRecords[0].y && second.x == g_StarRecords[1].x &&
               second.y == g_StarRecords[1].y);
}

TEST_F(DispatcherTest, EnterStateClearsPerScreenCounters) {
  g_GameState = GAME_OPTIONS;
  g_OptionsRow = 3;
  g_CheatPosition = 7;
  g_FrontendFrames = 40;
  g_ZoneSelectConfirm = 1;
  // Read beforehand because only the step of one per set-up matters, not the starting value.
  const i32 transitions = Profile_GetSlotValue(PROFILE_VALUE_TRANSITIONS);
  Frontend_EnterState();
  EXPECT_EQ(g_OptionsRow, 0);
  EXPECT_EQ(g_CheatPosition, 0);
  EXPECT_EQ(g_FrontendFrames, 0);
  EXPECT_EQ(g_ZoneSelectConfirm, 0);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TRANSITIONS), transitions + 1);
}

// The last played zone wins over the current one (12 over 3), and -1 falls back to the current
// zone (7). Zone 60 is outside the list and gives 1. Zone 0 also gives 1, unless designer access
// makes it selectable.
TEST_F(DispatcherTest, ZoneSelectAfterABonusMissionPutsTheCursorOnZoneOne) {
  const struct {
    i32 lastPlayed;
    i32 current;
    i32 designer;
    i32 cursor;
  } cases[] = {{60, 60, 0, 1}, {12, 3, 0, 12}, {-1, 7, 0, 7}, {-1, 0, 0, 1}, {-1, 0, 1, 0}};
  for (const auto& c : cases) {
    Spine_ResetGlobals();
    g_LastPlayedZone = c.lastPlayed;
    g_CurrentZone = c.current;
    g_CheatDesignerAccess = c.designer;
    // The reset leaves the cursor at 1, which would let the cases expecting 1 pass even if the
    // set-up wrote nothing.
    g_ZoneSelectCursor = 0;
    g_GameState = GAME_CHOOSE_LEVEL;
    Frontend_EnterState();
    EXPECT_EQ(g_ZoneSelectCursor, c.cursor) << "last played " << c.lastPlayed << " current " << c.current;
  }
}

// Positions are divided by the unit: 400 becomes 100 and is inside. 200 and 600 land exactly on
// the edges 50 and 150, which count as outside.
TEST_F(DispatcherTest, PointerInRectTakesNegativePositionsAsOutside) {
  const struct {
    i16 x, y;
    i32 inside;
  } cases[] = {{400, 400, 1}, {-400, 400, 0}, {400, -400, 0}, {200, 400, 0}, {600, 400, 0}, {800, 400, 0}};
  for (const auto& c : cases) {
    g_Touch.x = c.x;
    g_Touch.y = c.y;
    // Rectangle x 50..150, y 50..150 in units of 4.
    EXPECT_EQ(Frontend_PointerInRect(50, 150, 100, 100, 4), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace

namespace {

class ScreenButtonsTest : public SpineTest {
 protected:
  // Frames with nothing pressed until the button lock after a screen change
  // has run out.
  static void WaitOutLock(i32 (*update)(void)) {
    // Both input records are cleared each time, so no frame looks like a press or a held button.
    for (i32 i = 0; i < 6; ++i) {
      g_Input = {};
      g_InputPrev = {};
      update();
    }
  }
  // Gives Frontend_Update the argument-free form that WaitOutLock takes; MainMenu_Update already
  // has it.
  static i32 Dispatch(void) { return Frontend_Update(1); }
};

TEST_F(ScreenButtonsTest, ReplayOnGameOverHandsTheStartCodeToTheTick) {
  g_GameState = GAME_HOLD;
  g_LastZoneResult = ZONE_RESULT_OUT_OF_TIME;
  g_MissionFailed = 1;
  // Entering GAME_HOLD moves straight on to GAME_OVER and clears the failure flag.
  Frontend_EnterState();
  ASSERT_EQ(g_GameState, GAME_OVER);
  EXPECT_EQ(g_MissionFailed, 0);
  WaitOutLock(Dispatch);
  // The press below acts on the selected button, so replay must be the default choice.
  ASSERT_EQ(g_Buttons[g_SelectedButton].id, GAMEOVER_ID_REPLAY);
  Press(&InputState::fire);
  EXPECT_EQ(Frontend_Update(1), ZONE_RESULT_START_ZONE);
}

// The challenge zone's game over lists its three targets, hardest first,
// with the survivors its results screen asks for on the same rows.
TEST_F(ScreenButtonsTest, ChallengeGameOverShowsTheSurvivorTargetsHardestFirst) {
  g_GameState = GAME_HOLD;
  g_CurrentZone = 70;
  Frontend_EnterState();
  ASSERT_EQ(g_GameState, GAME_OVER);
  std::string shown;
  float lastY = -1.0f;
  for (i32 i = 0; i < g_Text.cursor; ++i) {
    const GlyphQuad& q = g_Text.glyphs[i];
    if (q.x > 400.0f && q.character) {  // the right-aligned column at x 460
      // Glyphs are read in stored order, and a change of y starts a new row. The empty check
      // avoids a leading space.
      if (q.y != lastY && !shown.empty()) shown += ' ';
      shown += (char)q.character;
      lastY = q.y;
    }
  }
  EXPECT_EQ(shown, "139/139 137/139 135/139");
  g_CurrentZone = 0;
}

TEST_F(ScreenButtonsTest, UnsavedOptionsLeaveASaveButtonOnTheMainMenu) {
  g_GameState = GAME_MENU;
  g_SettingsDirty = 1;
  Frontend_EnterState();
  WaitOutLock(MainMenu_Update);
  // Stays -1 if no slot matches, and the assertion then stops the test before it is used as a
  // selection.
  i32 save = -1;
  for (i32 slot = 0; slot < BUTTON_SLOTS; ++slot)
    if (g_Buttons[slot].used && g_Buttons[slot].id == MENU_ID_SAVE) save = slot;
  ASSERT_GE(save, 0);
  g_SelectedButton = save;
  Press(&InputState::fire);
  EXPECT_EQ(MainMenu_Update(), 0);
  // The button only raises the request; the dispatcher turns it into g_SaveDirty on a later frame.
  EXPECT_EQ(g_SaveRequest, 1);
  EXPECT_EQ(g_SettingsDirty, 0);
  EXPECT_EQ(g_GameState, GAME_MENU);
  // With nothing left to save the button is gone on the next frame.
  Release();
  MainMenu_Update();
  for (i32 slot = 0; slot < BUTTON_SLOTS; ++slot)
    EXPECT_FALSE(g_Buttons[slot].used && g_Buttons[slot].id == MENU_ID_SAVE) << slot;
}

}  // namespace
