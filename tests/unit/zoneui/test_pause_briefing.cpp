/*
 * Drives the pause menu and the zone briefing one update at a time with simulated presses, and
 * checks result codes, counters and sprites through the globals that both screens use. The
 * fixtures rebuild the zone state and then open their screen by hand, with g_Paused for the pause
 * menu and a g_BriefingCountdown of 1 for the briefing. A press is set up just before the update
 * that has to answer it, so the order of the two calls matters. Frames supplies the idle updates
 * in between and stops once the briefing has closed or given a result.
 */
#include <gtest/gtest.h>

#include "game/foundation/buttons.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/frontend/render.h"
#include "game/zone/briefing.h"
#include "game/zone/pause.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"
#include "tests/support/zone_fixture.h"

namespace {

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZoneFixture_Apply();
    g_Paused = 1;
    // Gives the menu live sprites to release, so that a handle of -1 after closing means
    // something.
    for (i32 i = 0; i < PAUSE_SPRITES; ++i) g_PauseSprites[i] = Sprite_CreateByDef(6 + i, 0, 0, 8.0f);
  }
};

TEST_F(PauseTest, StatesAndPresses) {
  // Row {0, 1, PAUSE_STAY, 3, 1} reads: in state 0, slot 1 moves to state 3 and the game stays
  // paused. In state 3, slot 0 then gives PAUSE_RESTART and slot 1 goes back to 0. A cancel press
  // resumes from state 4 too and leaves that state as it was.
  struct Case {
    i32 state;
    i32 slot;  // -1: a cancel press instead of a button
    i32 result, stateAfter, paused;
  } cases[] = {
      {0, 0, PAUSE_RESUMED, 0, 0},   {0, 1, PAUSE_STAY, 3, 1},          {0, 2, PAUSE_STAY, 4, 1},
      {0, 3, PAUSE_STAY, 5, 1},      {3, 0, PAUSE_RESTART, 3, 1},       {4, 0, PAUSE_ZONE_SELECT, 4, 1},
      {5, 0, PAUSE_MAIN_MENU, 5, 1}, {3, 1, PAUSE_STAY, 0, 1},          {4, 1, PAUSE_STAY, 0, 1},
      {5, 1, PAUSE_STAY, 0, 1},      {0, -1, PAUSE_RESUMED, 0, 0},      {4, -1, PAUSE_RESUMED, 4, 0},
  };
  for (const Case& c : cases) {
    // Run again for each row, because a row that resumes clears g_Paused and the sprite handles.
    SetUp();
    g_PauseConfirm = c.state;
    if (c.slot >= 0) ZoneFixture_PressSlot(c.slot);
    else ZoneFixture_Press(&InputState::bomb);
    g_ButtonLock = 0;
    EXPECT_EQ(Pause_Update(), c.result) << c.state << "/" << c.slot;
    EXPECT_EQ(g_PauseConfirm, c.stateAfter) << c.state << "/" << c.slot;
    EXPECT_EQ(g_Paused, c.paused) << c.state << "/" << c.slot;
    EXPECT_EQ(g_BombInputDelay, 10);
    if (!c.paused) {
      for (i32 s : g_PauseSprites) EXPECT_EQ(s, -1);
    }
  }
  // A cancel press while the latch is up does nothing; the latch comes up on close.
  SetUp();
  // One press serves both updates below: it is ignored while the latch is 1 and answered once the
  // latch is 0.
  g_PauseInputLatch = 1;
  ZoneFixture_Press(&InputState::bomb);
  EXPECT_EQ(Pause_Update(), PAUSE_STAY);
  g_PauseInputLatch = 0;
  EXPECT_EQ(Pause_Update(), PAUSE_RESUMED);
  EXPECT_EQ(g_PauseInputLatch, 1);
}

class BriefingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZoneFixture_Apply();
    // A count above zero means the briefing is open; it starts at 1 and counts up.
    g_BriefingCountdown = 1;
  }
  // Runs at most n updates with the input released and returns the first nonzero result, or 0 if
  // there was none.
  static i32 Frames(i32 n) {
    i32 r = 0;
    for (i32 i = 0; i < n && g_BriefingCountdown > 0 && r == 0; ++i) {
      ZoneFixture_Release();
      r = Briefing_Update();
    }
    return r;
  }
  static i32 TicksAt(i32 x) {
    i32 n = 0;
    for (const SpriteRecord& s : g_SpritePool)
      if (s.active && s.definition == BRIEFING_TICK_DEF && s.x == (float)x) ++n;
    return n;
  }
};

TEST_F(BriefingTest, PressesWaitForTheFirstTenFrames) {
  // START, ZONE SELECT and cancel in turn, on the frames that count 2 to 10.
  for (i32 frame = 0; frame < 9; ++frame) {
    if (frame % 3 == 2) ZoneFixture_Press(&InputState::bomb);
    else ZoneFixture_PressSlot(frame % 3);
    EXPECT_EQ(Briefing_Update(), 0) << frame;
    EXPECT_GT(g_BriefingCountdown, 0);
  }
  // Nine updates take the count from 1 to 10, so the press below is the first one to be answered.
  EXPECT_EQ(g_BriefingCountdown, 10);
  ZoneFixture_Press(&InputState::bomb);
  EXPECT_EQ(Briefing_Update(), ZONE_RESULT_BRIEFING_SELECT);
  EXPECT_EQ(g_BriefingCountdown, 0);
  EXPECT_EQ(g_Paused, 1);
}

TEST_F(BriefingTest, TutorialPagesOncePerRun) {
  ZoneFixture_SetZone(2, k_FixtureZone2);
  g_SelectedZone = 2;
  // Twelve idle frames get past the ten in which presses are ignored.
  Frames(12);
  ZoneFixture_PressSlot(0);
  EXPECT_EQ(Briefing_Update(), 0);
  ASSERT_EQ(g_TutorialPagerActive, 1);
  EXPECT_EQ(g_TutorialPage, 1);
  EXPECT_GT(g_BriefingCountdown, 0);
  // Each page turns once the background has faded out.
  for (i32 page = 1; page < 3; ++page) {
    // The fade is set by hand at both ends: the press at BG_FADE_MAX only requests the turn, and
    // the idle frame at BG_FADE_MIN carries it out.
    g_BgFade = BG_FADE_MAX;
    ZoneFixture_PressSlot(0);
    Briefing_Update();
    EXPECT_EQ(g_PageTurn, 1);
    g_BgFade = BG_FADE_MIN;
    Frames(1);
    // The second turn leaves the last page and closes the briefing, so page 2 is expected on the
    // first pass only.
    if (page == 1) {
      EXPECT_EQ(g_TutorialPage, 2);
    }
  }
  EXPECT_EQ(g_BriefingCountdown, 0);
  EXPECT_EQ(g_TutorialPage, -1);
  EXPECT_EQ(g_TutorialShown[2], 1);
  // The next briefing of the same zone starts on the first START.
  g_BriefingCountdown = 1;
  Frames(12);
  ZoneFixture_PressSlot(0);
  Briefing_Update();
  EXPECT_EQ(g_TutorialPagerActive, 0);
  EXPECT_EQ(g_BriefingCountdown, 0);
}

TEST_F(BriefingTest, ObjectiveTicks) {
  // A value equal to its limit counts: 300 seconds earns one tick and 301 none, while a score of
  // 2999 earns two and 3000 three.
  struct Case {
    i32 bestTime, bestRescues, bestScore;
    i32 timeTicks, rescueTicks, scoreTicks;
  } cases[] = {
      {PROFILE_NO_TIME, 0, 0, 0, 0, 0}, {300, 5, 1000, 1, 1, 1}, {240, 8, 2999, 2, 2, 2},
      {180, 10, 3000, 3, 3, 3},         {301, 4, 999, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Profile_SetSlotWord(1, ZONE_WORD_BEST_TIME, c.bestTime);
    Profile_SetSlotWord(1, ZONE_WORD_BEST_RESCUES, c.bestRescues);
    Profile_SetSlotWord(1, ZONE_WORD_BEST_SCORE, c.bestScore);
    // Reopening at 1 makes the next frame lay out the ticks afresh. The last row expects 0 after a
    // row of 3, so leftover sprites would show up.
    g_BriefingCountdown = 1;
    Frames(1);
    EXPECT_EQ(TicksAt(245), c.timeTicks) << c.bestTime;
    EXPECT_EQ(TicksAt(313), c.rescueTicks) << c.bestRescues;
    EXPECT_EQ(TicksAt(420), c.scoreTicks) << c.bestScore;
  }
}

TEST_F(BriefingTest, ActivitySlotsAndFinalZoneMedal) {
  EXPECT_EQ(g_ActivitySlots[0][0], -1);
  EXPECT_EQ(g_ActivitySlots[7][1], 2);
  EXPECT_EQ(g_ActivitySlots[15][2], 1);
  for (i32 code = 1; code < BRIEFING_ACTIVITY_CODES; ++code) EXPECT_GE(g_ActivitySlots[code][0], 0);
  // A copy of the shared zone, whose first field has to match the zone number given to
  // ZoneFixture_SetZone.
  i32 fields[FIXTURE_FIELDS];
  for (i32 f = 0; f < FIXTURE_FIELDS; ++f) fields[f] = k_FixtureZone1[f];
  fields[0] = 49;
  fields[15] = -1;
  ZoneFixture_SetZone(49, fields);
  g_SelectedZone = 49;
  Frames(12);
  ZoneFixture_PressSlot(0);
  Briefing_Update();
  EXPECT_EQ(g_BriefingCountdown, 0);
  EXPECT_TRUE(Medal_IsUnlocked(MEDAL_FINAL_ZONE_REACHED));
}

}  // namespace
