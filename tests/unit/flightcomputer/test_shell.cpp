// The shell: widgets, the desktop's ids, the medal grid's selection, the
// back action per page and the saves asked for by kept progress.
#include "game/foundation/trophies.h"
#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

using ShellTest = FcTest;

TEST_F(ShellTest, AWidgetReportsOnThePressOnlyAndReArmsOnReleaseOrLeaving) {
  // Each call rebuilds the widget list with one 16-wide widget, id 42, and states both this
  // frame's input and the one before, so the cases can tell a fresh press from a held button.
  auto frame = [](const InputState& now, const InputState& before) {
    FcDesktop_ClearWidgets();
    FcDesktop_AddWidget(100.0f, 100.0f, 0, 42, 16);
    Input(now, before);
    FcDesktop_UpdateWidgets();
    return g_PressedButtonId;
  };
  const InputState fire = With(&InputState::fire);
  g_FcPointer = {108.0f, 108.0f};
  EXPECT_EQ(frame(fire, {}), 42);
  EXPECT_EQ(g_FcHoverId, 42);
  EXPECT_EQ(frame(fire, fire), -1);  // held
  EXPECT_EQ(frame({}, fire), -1);    // released
  EXPECT_EQ(frame(fire, {}), 42);
  EXPECT_EQ(frame(With(&InputState::drop_teleport), {}), 42);  // the secondary press
  EXPECT_EQ(g_SfxLastPlayed, 22);
  g_FcPointer = {100.0f, 108.0f};  // on the edge: outside
  EXPECT_EQ(frame(fire, {}), -1);
  EXPECT_EQ(g_FcHoverId, -1);
  // The widget starts at 100 and is 16 wide, so 115.9 is just short of the far edge at 116, while
  // 100 itself missed.
  g_FcPointer = {115.9f, 115.9f};
  EXPECT_EQ(frame(fire, {}), 42);
}

TEST_F(ShellTest, TheWidgetCountStopsAtTheLastRecord) {
  FcDesktop_ClearWidgets();
  for (i32 i = 0; i < 250; ++i) FcDesktop_AddWidget(static_cast<float>(i), 0.0f, 0, i + 1, 4);
  // Ids run one ahead of the record index: record FC_WIDGET_LAST - 1 holds id 199, so
  // FC_WIDGET_LAST is 199. The count stays there however many more are added, and ids 200 to 250
  // all land in that one record.
  EXPECT_EQ(g_FcWidgetCount, FC_WIDGET_LAST);
  EXPECT_EQ(g_FcWidgets[FC_WIDGET_LAST].id, 250);  // later ones overwrite the last record
  EXPECT_EQ(g_FcWidgets[FC_WIDGET_LAST - 1].id, 199);
}

TEST_F(ShellTest, TheTitleCyclesElevenWallpapersAndTheFirstPressKeepsItsMedal) {
  for (i32 press = 1; press <= 11; ++press) {
    // Cleared before each press, or the request made by the first would still read 1 on the later
    // ones.
    g_SaveRequest = 0;
    EXPECT_EQ(FcDesktop_Act(FC_ID_TITLE), 0);
    EXPECT_EQ(g_FcDesktopWallpaper, press % 11);
    EXPECT_EQ(g_SaveRequest, press == 1 ? 1 : 0) << press;  // only the new medal asks for a save
  }
  EXPECT_EQ(Medal_IsUnlocked(21), 1);
  // The stored value reads 11 although the wallpaper index has wrapped to 0 by then (11 % 11).
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_BACKDROPS), 11);
}

TEST_F(ShellTest, DesktopIdsOpenTheirPages) {
  const struct {
    i32 id, page, state;
  } cases[] = {
      {FC_ID_CONCEPT, FC_PAGE_CONCEPT_FIRST, FC_STATE}, {FC_ID_HOSTILES, FC_PAGE_HOSTILES_FIRST, FC_STATE},
      {FC_ID_MINES, FC_PAGE_MINES, FC_STATE},           {FC_ID_PROGRESS, FC_PAGE_MEDAL_GRID, FC_STATE},
      {FC_ID_MUSIC, FC_PAGE_STATS, FC_STATE},           {FC_ID_CALC, FC_PAGE_CALCULATOR, FC_STATE},
      {FC_ID_COMMS, FC_PAGE_COMMS, FC_STATE},           {FC_ID_ART, FC_PAGE_GALLERY_FIRST, FC_STATE},
      {FC_ID_CLOCK, FC_PAGE_CLOCK, FC_STATE},           {FC_ID_CHEATS, FC_PAGE_DESKTOP, GAME_CHEATS},
      {FC_ID_BOMBS, 0, GAME_BOMBS},                     {FC_ID_INVADERS, 0, GAME_INVADERS},
      {FC_ID_MEMORY, 0, GAME_PELMANISM},                {FC_ID_MISSIONS, 0, GAME_MISSIONS},
  };
  for (const auto& c : cases) {
    SetUp();
    // Must start at 0, as the pages, the cheats and the missions are expected to leave it so; only
    // the three minigames set it.
    g_FlightComputerLaunched = 0;
    EXPECT_EQ(FcDesktop_Act(c.id), 0) << c.id;
    EXPECT_EQ(g_GameState, c.state) << c.id;
    // Rows that leave for another game state have no page to check, so their page column is not
    // compared.
    if (c.state == FC_STATE) EXPECT_EQ(g_ScreenPhase, c.page) << c.id;
    const i32 minigame = c.state == GAME_BOMBS || c.state == GAME_INVADERS || c.state == GAME_PELMANISM;
    EXPECT_EQ(g_FlightComputerLaunched, minigame) << c.id;
  }
  g_FlightComputerLaunched = 0;
  SetUp();
  // Leaving for the menu returns 1, where the ids in the table return 0.
  EXPECT_EQ(FcDesktop_Act(FC_ID_BACK), 1);
  EXPECT_EQ(g_GameState, GAME_MENU);
}

TEST_F(ShellTest, TheIconSetHoldSwitchesAtExactly600Frames) {
  auto hold = [](i32 frames, float ly) {
    InputState in{};
    in.boost = 1;
    in.ly = ly;
    for (i32 f = 0; f < frames; ++f) {
      // Sounds are forgotten before each update, so after a hold g_SfxLastPlayed tells of its last
      // frame alone: 1 when the 600th frame has just chimed, -1 when that frame was silent.
      ClearSounds();
      Input(in, in);
      FlightComputer_Update();
    }
  };
  hold(599, 12.8f);
  EXPECT_EQ(g_CheatOsIcons, 0);
  Input({});
  FlightComputer_Update();  // let go: the count starts again
  // Had the released frame not reset the count, these would bring it to 1198 and the icons would
  // have switched on the way.
  hold(599, 12.8f);
  EXPECT_EQ(g_CheatOsIcons, 0);
  hold(1, 12.8f);
  EXPECT_EQ(g_CheatOsIcons, 1);
  EXPECT_EQ(g_SfxLastPlayed, 1);
  hold(100, 12.8f);  // held on: no second chime
  EXPECT_EQ(g_SfxLastPlayed, -1);
  Input({});
  FlightComputer_Update();
  // The sign of ly picks the direction: +12.8 turned the icon set on, -12.8 turns it off after the
  // same 600 frames.
  hold(600, -12.8f);
  EXPECT_EQ(g_CheatOsIcons, 0);
}

class MedalGridTest : public FcTest {
 protected:
  void SetUp() override {
    FcTest::SetUp();
    FcDesktop_Act(FC_ID_PROGRESS);
  }
};

TEST_F(MedalGridTest, TheSelectionFollowsScrollAndCursor) {
  // No update has run on the page yet, so this is the selection left by opening it, not the medal
  // under the cursor.
  EXPECT_EQ(g_FcSelectedMedal, 0);
  // Holding down scrolls one rest position: the top row shows medals 5..9.
  for (i32 f = 0; f < 8; ++f) {
    Input(With(&InputState::down), With(&InputState::down));
    FlightComputer_Update();
  }
  Input({});
  FlightComputer_Update();
  EXPECT_EQ(g_MedalGridScroll, 36);
  // One row of five has scrolled past, and the middle column is two cells in: 5 + 2 = 7.
  EXPECT_EQ(g_FcSelectedMedal, 7);  // the cursor sits in the middle column
  // Holding right moves one cell every sixth frame and stops at the fifth column.
  i32 moves = 0, last = g_FcSelectedMedal;
  // 36 frames at one step every six would allow six moves, but only two cells remain to the right
  // of medal 7, so it ends on 9.
  for (i32 f = 0; f < 36; ++f) {
    Input(With(&InputState::right), With(&InputState::right));
    FlightComputer_Update();
    moves += g_FcSelectedMedal != last;
    last = g_FcSelectedMedal;
  }
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(g_FcSelectedMedal, 9);
  EXPECT_EQ(g_ScratchX, 336.0f);
}

TEST_F(MedalGridTest, APointerPastTheLastMedalIsRefused) {
  g_MedalGridScroll = MEDAL_GRID_BOTTOM;
  // Touch positions are given in quarter pixels, hence the factor of four. With 145 first in the
  // upper row, this cell would be medal 145 + 5 + 4 = 154.
  g_Touch.x = static_cast<i16>(4 * 340);  // fifth column, lower row
  g_Touch.y = static_cast<i16>(4 * 170);
  g_Touch.dx = 4;
  Input({});
  FlightComputer_Update();
  EXPECT_EQ(g_MedalGridPointerMiss, 1);
  // Two columns of 64 left of the fifth column's 336: the refused pointer has not moved the cursor
  // from the middle column.
  EXPECT_EQ(g_ScratchX, 208.0f);
  g_Touch.x = static_cast<i16>(4 * 90);  // first column, upper row: medal 145
  g_Touch.y = static_cast<i16>(4 * 110);
  FlightComputer_Update();
  EXPECT_EQ(g_MedalGridPointerMiss, 0);
  EXPECT_EQ(g_FcSelectedMedal, 145);
  // g_Touch is global and outlives the test, so it is left zeroed.
  g_Touch = {};
}

TEST_F(MedalGridTest, FireOpensTheDetailAndBackReturnsToTheGrid) {
  Input({});
  FlightComputer_Update();  // the latch: fire seen released
  Input(With(&InputState::fire));
  FlightComputer_Update();
  EXPECT_EQ(g_ScreenPhase, FC_PAGE_MEDAL_DETAIL);
  // A frame without input must leave the detail page open. The way back to the grid is the first
  // case of BackClosesTheDeepestLevelOfEachPage.
  Input({});
  FlightComputer_Update();
  EXPECT_EQ(g_ScreenPhase, FC_PAGE_MEDAL_DETAIL);
}

// The back action of the dispatcher on the flight computer's pages.
TEST_F(ShellTest, BackClosesTheDeepestLevelOfEachPage) {
  const struct {
    i32 page, mail, nextPage, nextMail;
  } cases[] = {
      {FC_PAGE_MEDAL_DETAIL, 0, FC_PAGE_MEDAL_GRID, 0},
      {FC_PAGE_COMMS, 3, FC_PAGE_COMMS, 0},  // an open e-mail closes; the list stays
      {FC_PAGE_COMMS, 0, FC_PAGE_DESKTOP, 0},
      {FC_PAGE_CALCULATOR, 0, FC_PAGE_DESKTOP, 0},
      {FC_PAGE_CLOCK, 0, FC_PAGE_DESKTOP, 0},
      {FC_PAGE_STATS, 0, FC_PAGE_DESKTOP, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    g_ScreenPhase = c.page;
    g_CommsOpenMail = c.mail;
    // These three start non-zero so that the checks below can see the back action clear them; left
    // at 0 they would pass whatever it did.
    g_FcListSelection = 2;
    g_RenderKeepFrame = 1;
    g_CalcFireLatch = 1;
    Input(With(&InputState::bomb));
    Frontend_Update(1);
    EXPECT_EQ(g_GameState, FC_STATE) << c.page;
    EXPECT_EQ(g_ScreenPhase, c.nextPage) << c.page;
    EXPECT_EQ(g_CommsOpenMail, c.nextMail) << c.page;
    if (c.mail) EXPECT_EQ(g_FcListSelection, 0);
    if (c.page == FC_PAGE_MEDAL_DETAIL) EXPECT_EQ(g_RenderKeepFrame, 0);
    if (c.nextPage == FC_PAGE_DESKTOP) EXPECT_EQ(g_CalcFireLatch, 0);
  }
}

TEST_F(ShellTest, CommsListsOneRowPerReachedMilestoneAndOpeningMarksItRead) {
  g_ScreenPhase = FC_PAGE_COMMS;
  // A state word of 1 is a milestone reached but unread; opening its mail raises it to 2.
  Profile_SetSlotWord(1, ZONE_WORD_STATE, 1);
  Profile_SetSlotWord(10, ZONE_WORD_STATE, 1);
  Input({});
  FlightComputer_Update();
  i32 rows = 0;
  for (const ButtonRecord& b : g_Buttons) rows += b.used && b.id >= COMMS_ID_ROW && b.id < COMMS_ID_ROW + 6;
  EXPECT_EQ(rows, 2);
  Input(With(&InputState::down));
  FlightComputer_Update();
  EXPECT_EQ(g_FcListSelection, 1);
  Input(With(&InputState::fire));
  FlightComputer_Update();
  // Mail numbers count from 1 while rows count from 0, so row 1 opens mail 2, which belongs to
  // slot 10.
  EXPECT_EQ(g_CommsOpenMail, 2);
  EXPECT_EQ(Profile_GetSlotWord(10, ZONE_WORD_STATE), 2);
  // Down past the last row goes to the diary row only while it is shown.
  SetUp();
  g_ScreenPhase = FC_PAGE_COMMS;
  // With a single milestone reached there is one row, so the first press down already goes past
  // the last mail.
  Profile_SetSlotWord(1, ZONE_WORD_STATE, 2);
  g_CheatPreFlightComms = 1;
  Input(With(&InputState::down));
  FlightComputer_Update();
  EXPECT_EQ(g_FcListSelection, COMMS_DIARY_ROW);
  Input(With(&InputState::fire));
  FlightComputer_Update();
  EXPECT_EQ(g_ScreenPhase, FC_PAGE_DIARY);
}

TEST_F(ShellTest, StatisticsValuesKeepTheirUnits) {
  // Time is kept in frames at 60 a second (600 / 60 = 10) and row 8 in half metres: 1998 is 999 m,
  // 2000 switches to kilometres, and 5123 is 2561.5 m, shown as 2.56 km.
  const struct {
    i32 row, value;
    const char* text;
  } cases[] = {
      {0, 600, "10 seconds"}, {4, 3, "x 3"}, {8, 1998, "999 m"}, {8, 2000, "1.00 km"}, {8, 5123, "2.56 km"},
      {19, 7, "7"},
  };
  for (const auto& c : cases) {
    // A statistics row is an offset from PROFILE_VALUE_TIME_PLAYED, so the profile values must
    // stay in the order of the rows.
    Profile_SetSlotValue(PROFILE_VALUE_TIME_PLAYED + c.row, c.value);
    char text[48];
    StatsPage_FormatValue(c.row, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.row;
  }
}

}  // namespace
