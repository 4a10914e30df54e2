// The mapping of zone-play results and front-end start codes onto the next
// state.
#include "tests/unit/spine/spine_fixture.h"

namespace {

// The first two fields are set before the mapping; the others are the values expected after it.
struct ResultCase {
  i32 result;
  i32 zone;  // g_SelectedZone and g_CurrentZone when the result comes
  i32 state;
  i32 lastPlayedZone;
  i32 briefing;
  i32 saveRequest;
};

class ZoneResultTest : public SpineTest {};

TEST_F(ZoneResultTest, EachResultLeadsToItsState) {
  // Zones 50 and 51 pin the edge for result 24: 50 returns to the level choice, 51 to the
  // missions. Results without a mapping of their own, here 99 and -3, end in a game over.
  const ResultCase cases[] = {
      {14, 12, GAME_OVER, -1, 0, 0},          {14, 60, GAME_OVER, -1, 0, 0},
      {17, 12, GAME_MENU, 12, 0, 0},          {17, 60, GAME_MENU, 60, 0, 0},
      {19, 12, GAME_OVER, -1, 0, 0},          {20, 12, GAME_OVER, -1, 0, 0},
      {22, 55, GAME_OVER, -1, 0, 0},          {21, 12, GAME_PLAY, -1, 1, 0},
      {23, 55, GAME_MISSIONS, -1, 0, 1},      {24, 12, GAME_CHOOSE_LEVEL, 12, 0, 0},
      {24, 50, GAME_CHOOSE_LEVEL, 50, 0, 0},  {24, 51, GAME_MISSIONS, 51, 0, 0},
      {25, 12, GAME_CHOOSE_LEVEL, 12, 0, 0},  {26, 50, GAME_WIN, -1, 0, 0},
      {27, 60, GAME_MISSIONS, 60, 0, 0},      {29, 12, GAME_PLAY, -1, 0, 0},
      {99, 12, GAME_OVER, -1, 0, 0},          {-3, 12, GAME_OVER, -1, 0, 0},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "result " << c.result << " in zone " << c.zone);
    // Each row needs fresh globals, or a zone, briefing or save request left by the row before
    // could satisfy or spoil its checks.
    Spine_ResetGlobals();
    g_GameState = GAME_PLAY;
    g_SelectedZone = c.zone;
    g_CurrentZone = c.zone;
    // Result 29 starts from a running countdown, so the expected 0 proves it was cleared. The
    // others start at 0, so the 1 expected for result 21 must come from the mapping.
    g_BriefingCountdown = c.result == 29 ? 5 : 0;
    g_ZoneResult = c.result;
    Game_MapResult();
    EXPECT_EQ(g_GameState, c.state);
    EXPECT_EQ(g_MissionFailed, 0);  // raised by 19, 20 and 22, cleared by the game-over set-up
    EXPECT_EQ(g_LastPlayedZone, c.lastPlayedZone);
    EXPECT_EQ(g_BriefingCountdown, c.briefing);
    EXPECT_EQ(g_SaveRequest, c.saveRequest);
    EXPECT_EQ(g_LastZoneResult, c.result);
    // The result is consumed: it moves to g_LastZoneResult and is zeroed, so a later call does not
    // map it again.
    EXPECT_EQ(g_ZoneResult, 0);
  }
}

TEST_F(ZoneResultTest, GameOverSetUpClearsTheFailureFlag) {
  // The game-over set-up reads the last result for its text and then clears
  // the failure flag; an earlier failure survives a plain game over only
  // until that set-up runs.
  g_GameState = GAME_PLAY;
  g_MissionFailed = 1;
  g_ZoneResult = ZONE_RESULT_GAME_OVER;
  Game_MapResult();
  EXPECT_EQ(g_GameState, GAME_OVER);
  EXPECT_EQ(g_MissionFailed, 0);
  EXPECT_EQ(g_LastZoneResult, ZONE_RESULT_GAME_OVER);
}

TEST_F(ZoneResultTest, BriefingSelectContinuesTheBackdropOneFrameOn) {
  g_GameState = GAME_PLAY;
  g_BackdropTimeSaved = 700;
  g_ZoneResult = ZONE_RESULT_BRIEFING_SELECT;
  Game_MapResult();
  // The saved time 700 comes back as 701.
  EXPECT_EQ(g_BackdropTime, 701);
  g_ZoneResult = 0;
  g_BackdropTimeSaved = 0;
}

TEST_F(ZoneResultTest, FrontEndStartCodeStartsZonePlayOnlyFromTheStartingScreens) {
  struct StartCase {
    i32 state;
    i32 starts;
    i32 skipRender;
  };
  // The level choice is the one starting screen here that also asks for a skipped render.
  const StartCase cases[] = {
      {GAME_MENU, 1, 0},   {GAME_OVER, 1, 0},    {GAME_CHOOSE_LEVEL, 1, 1},
      {GAME_MISSIONS, 1, 0}, {GAME_OPTIONS, 0, 0}, {GAME_OS, 0, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    Spine_ResetGlobals();
    g_GameState = c.state;
    // A marker value: a start replaces the 7 with -1, while a screen that ignores the code must
    // leave it.
    g_LastPlayedZone = 7;
    g_ZoneResult = ZONE_RESULT_START_ZONE;
    Game_MapResult();
    EXPECT_EQ(g_GameState, c.starts ? GAME_PLAY : c.state);
    EXPECT_EQ(g_BriefingCountdown, c.starts);
    EXPECT_EQ(g_LastPlayedZone, c.starts ? -1 : 7);
    EXPECT_EQ(g_SkipRenderOnce, c.skipRender);
    // The code is used up even on the screens that do not start a zone.
    EXPECT_EQ(g_ZoneResult, 0);
  }
}

TEST_F(ZoneResultTest, ReplayOnGameOverStartsTheSameZoneThroughItsBriefing) {
  g_GameState = GAME_PLAY;
  g_SelectedZone = 12;
  g_CurrentZone = 12;
  g_ZoneResult = ZONE_RESULT_GAME_OVER;
  Game_MapResult();
  // The second mapping depends on the state, so going on from any other screen would test nothing.
  ASSERT_EQ(g_GameState, GAME_OVER);
  // REPLAY returns 16 from the game-over screen; the dispatcher hands on 15.
  g_ZoneResult = 16 - 1;
  Game_MapResult();
  EXPECT_EQ(g_GameState, GAME_PLAY);
  // The selection has to survive the game over, as the start code carries no zone number.
  EXPECT_EQ(g_SelectedZone, 12);
  EXPECT_EQ(g_BriefingCountdown, 1);
}

}  // namespace
