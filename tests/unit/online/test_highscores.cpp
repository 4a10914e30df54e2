// The high-score screen over the real layer: sending a zone's scores,
// signing out, the delayed fetch, the pointer and the pad.
#include <climits>

#include "game/foundation/profile.h"
#include "game/foundation/touch.h"
#include "game/zone/zonetable.h"
#include "tests/unit/online/online_fixture.h"

namespace {

// Plays the high-score screen against the online layer, one tick at a time, and checks what
// reaches the score store and what the player is shown. A finished zone moves the layer from ready
// to uploading and back; an opened screen takes it through fetching after a delay. Signing out can
// interrupt either one. StartOnline comes before any of this in each test, with Seed ahead of it
// where a board needs entries.
class HighScores : public OnlineFixture {
 protected:
  // One game tick as far as the screen goes.
  static void ScreenTick() {
    Frame();
    Online_Update(1);
    HighScores_Frame(1);
    Online_Draw();
    // Copied last, so the screen still sees the difference between old and new input during the
    // tick that brings a press.
    g_InputPrev = g_Input;
  }

  static bool TickUntilReady(u32 maxFrames = 20000) {
    for (u32 i = 0; i < maxFrames; ++i) {
      // Unlike the fixture's pump, this also runs the screen and waits for queued uploads to end.
      // It returns at once when nothing has started yet, so a delayed fetch needs ticks of its own
      // first.
      if (g_OnlineState == ONLINE_STATE_READY && !Steam_IsBusy() && g_OnlineUploadCount == 0) return true;
      ScreenTick();
      Thread_Sleep(1);
    }
    return false;
  }

  // The zone-complete screen of a zone is up.
  static void ZoneComplete(i32 zone, i32 score) {
    g_GameState = GAME_PLAY;
    g_CurrentZone = zone;
    g_Score = score;
    g_ZoneTimer = 0;
    g_ZoneCompleteCountdown = 1;
  }

  // Profile best values that give every zone the online score `each`.
  static void SetProfileScores(i32 each) {
    for (i32 zone = 1; zone <= 50; ++zone) {
      g_Profile->slots[zone].words[ZONE_WORD_BEST_SCORE] = each;
      // With the zone's own table time as its best, time makes no difference between zones, and
      // the master score is 50 times that of zone 1.
      g_Profile->slots[zone].words[ZONE_WORD_BEST_TIME] = ZoneTable_Get(zone, 2);
    }
  }
};

TEST_F(HighScores, ZoneScoresGoToTheMasterAndTheZoneBoardOnce) {
  const struct {
    i32 zone;
    i32 uploads;
    i32 zoneBoardGetsScore;
  } cases[] = {
      {7, 2, 1},
      {0, 1, 0},   // no board of its own: never the master board
      {51, 2, 0},  // a bonus zone: its board does not exist
  };
  StartOnline();
  SetProfileScores(1);  // a master score below any zone's live score
  const i32 master = static_cast<i32>(HighScores_GetMasterScore());
  ASSERT_EQ(master, 50 * Progress_ComputeOnlineScore(1, 0, 0, 0));
  for (const auto& c : cases) {
    ZoneComplete(c.zone, 10000);
    const i32 live = Progress_ComputeOnlineScore(c.zone, 1, 0, 0);
    HighScores_Frame(1);
    EXPECT_EQ(g_OnlineState, ONLINE_STATE_UPLOADING) << c.zone;
    EXPECT_EQ(g_OnlineUploadCount, c.uploads) << c.zone;
    EXPECT_EQ(g_HighScoresOpen, 1) << "only the saving overlay shows";
    ASSERT_TRUE(TickUntilReady()) << c.zone;
    EXPECT_EQ(g_HighScoresOpen, 0) << "the zone-complete screen returns";
    // The master board gets the total from the profile, not the score of this run, so it is the
    // same after each case.
    EXPECT_EQ(StoredScore(0, settings_.userId), master) << c.zone;
    if (c.zoneBoardGetsScore) {
      EXPECT_EQ(StoredScore(c.zone, settings_.userId), live);
    }
    // The zone-complete countdown is still set, so only the remembered zone prevents a second
    // upload. Play without a finished zone forgets it.
    HighScores_Frame(1);
    EXPECT_EQ(g_OnlineState, ONLINE_STATE_READY) << "sent once per zone";
    g_GameState = GAME_MENU;
    HighScores_Frame(1);
    EXPECT_EQ(g_HighScoresLastUploadZone, c.zone) << "the main menu keeps it";
    g_GameState = GAME_PLAY;
    g_ZoneCompleteCountdown = 0;
    HighScores_Frame(1);
    EXPECT_EQ(g_HighScoresLastUploadZone, -1) << "a replay sends again";
  }
}

TEST_F(HighScores, MasterScorePastTheLargestBoardScoreIsClamped) {
  StartOnline();
  SetProfileScores(50000000);
  // Widened before the multiplication, since the product does not fit 32 bits.
  EXPECT_EQ(HighScores_GetMasterScore(), 50 * static_cast<i64>(Progress_ComputeOnlineScore(1, 0, 0, 0)));
  ASSERT_GT(HighScores_GetMasterScore(), static_cast<i64>(INT_MAX));
  ZoneComplete(3, 10);
  HighScores_Frame(1);
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(StoredScore(0, settings_.userId), INT_MAX);
}

TEST_F(HighScores, UploadsWaitForARunningJobAndGoEachToItsBoard) {
  StartOnline();
  // The running job is given this address, so it must stay valid even if an assertion ends the
  // test early. The lookup keeps the layer busy, which makes both uploads queue as waiting.
  static u32 rank = 0;
  ASSERT_EQ(SteamLeaderboard_GetPlayerRank(9, &rank), 0);
  const i32 boards[2] = {4, 9};
  const i64 scores[2] = {444, 999};
  Online_SubmitScores(boards, scores, 2);
  EXPECT_EQ(g_OnlineUploads[0].handle, ONLINE_UPLOAD_WAITING);
  EXPECT_EQ(g_OnlineUploads[1].handle, ONLINE_UPLOAD_WAITING);
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(StoredScore(4, settings_.userId), 444);
  EXPECT_EQ(StoredScore(9, settings_.userId), 999);
}

TEST_F(HighScores, FailedUploadsEndTheSaving) {
  const u32 modes[] = {CLIENT_FAIL_REFUSE, CLIENT_FAIL_IO, CLIENT_FAIL_SILENT};
  StartOnline();
  // Kept short, because an upload that gets no reply has only this timeout to end it.
  g_SteamLeaderboardTimeoutMs = 100;
  for (u32 mode : modes) {
    Client_SetFailure(CLIENT_OP_UPLOAD, mode);
    // Each mode gets a zone of its own, so neither the once-per-zone rule nor an earlier entry can
    // affect the result. StoredScore gives -1 where the player has no entry.
    ZoneComplete(11 + static_cast<i32>(mode), 500);
    HighScores_Frame(1);
    ASSERT_EQ(g_OnlineState, ONLINE_STATE_UPLOADING);
    ASSERT_TRUE(TickUntilReady()) << mode;
    EXPECT_EQ(g_HighScoresOpen, 0);
    EXPECT_EQ(StoredScore(11 + static_cast<i32>(mode), settings_.userId), -1);
  }
}

TEST_F(HighScores, SignedOutAtUploadShowsOneNoticeAndTurnsUploadsOff) {
  StartOnline();
  Client_SetSignedIn(0);
  ZoneComplete(5, 100);
  HighScores_Frame(1);
  EXPECT_EQ(g_MsgBoxShown, 1);
  EXPECT_EQ(HighScores_IsOnlineDisabled(), 1);
  EXPECT_NE(g_OnlineState, ONLINE_STATE_UPLOADING);
  g_MsgBoxShown = 0;
  for (i32 i = 0; i < 5; ++i) ScreenTick();
  EXPECT_EQ(g_MsgBoxShown, 0);
  Client_SetSignedIn(1);
  // A new zone while signed in again: neither the once-per-zone rule nor the sign-in holds the
  // upload back, only the uploads having been turned off.
  ZoneComplete(6, 100);
  HighScores_Frame(1);
  EXPECT_EQ(g_OnlineUploadCount, 0) << "off for the rest of the run";
  EXPECT_EQ(StoredScore(6, settings_.userId), -1);
}

TEST_F(HighScores, LogOnLostMidUploadRecoversOnReturn) {
  // Slow replies keep the upload in flight until the log-on drops.
  settings_.latency = 40;
  StartOnline();
  ZoneComplete(8, 100);
  HighScores_Frame(1);
  ASSERT_EQ(g_OnlineState, ONLINE_STATE_UPLOADING);
  Client_SetSignedIn(0);
  ScreenTick();
  EXPECT_EQ(g_OnlineState, ONLINE_STATE_LOST);
  EXPECT_EQ(g_MsgBoxShown, 1);
  g_MsgBoxShown = 0;
  for (i32 i = 0; i < 5; ++i) ScreenTick();
  EXPECT_EQ(g_MsgBoxShown, 0) << "one notice per loss";
  EXPECT_EQ(g_OnlineState, ONLINE_STATE_LOST);
  Client_SetSignedIn(1);
  // No restart is needed: ticking alone brings the layer back once the client is signed in.
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(g_OnlineState, ONLINE_STATE_READY);
}

TEST_F(HighScores, OpenWaitsASecondThenFetchesTheMasterBoard) {
  Seed();
  StartOnline();
  g_FrameDelta = 1.0f / 60.0f;
  HighScores_Open(0, GAME_MENU);
  EXPECT_EQ(g_HighScoresOpen, 1);
  EXPECT_EQ(g_HighScoresListPos, 2.0f);
  i32 frames = 0;
  while (g_OnlineState == ONLINE_STATE_READY && frames < 200) {
    ScreenTick();
    ++frames;
  }
  // At 1/60 of a second per frame the delay takes 60 frames; the upper limit leaves three more for
  // rounding and for the tick that starts the fetch.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 63);
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(g_OnlineShownBoard, 0);
  EXPECT_EQ(g_LeaderboardDisplay.range.usedCount, 5u);
}

TEST_F(HighScores, SignedOutWhileFetchingShowsOneNotice) {
  Seed();
  settings_.latency = 20;
  StartOnline();
  g_FrameDelta = 1.0f / 60.0f;
  HighScores_Open(0, GAME_MENU);
  for (i32 i = 0; i < 200 && g_OnlineState != ONLINE_STATE_FETCHING; ++i) ScreenTick();
  ASSERT_EQ(g_OnlineState, ONLINE_STATE_FETCHING);
  Client_SetSignedIn(0);
  ScreenTick();
  EXPECT_EQ(g_MsgBoxShown, 1);
  EXPECT_EQ(g_HighScoresOpen, 0);
  i32 notices = 1;
  for (i32 i = 0; i < 400; ++i) {
    // Cleared before each tick and added up after it, so a second notice in any of the 400 ticks
    // raises the sum.
    g_MsgBoxShown = 0;
    ScreenTick();
    notices += g_MsgBoxShown;
    Thread_Sleep(1);
  }
  EXPECT_EQ(notices, 1);
  // The client is still signed out here. A fetch cut off this way ends in ready, while an upload
  // cut off leaves the layer in the lost state.
  EXPECT_EQ(g_OnlineState, ONLINE_STATE_READY) << "the cancelled fetch ended";
}

TEST_F(HighScores, OpeningSignedOutClosesWithTheNotice) {
  StartOnline();
  Client_SetSignedIn(0);
  g_GameState = GAME_MENU;
  // No tick follows, so the open call itself has to notice the sign-out, close the screen and put
  // up the notice.
  HighScores_Open(0, GAME_MENU);
  EXPECT_EQ(g_HighScoresOpen, 0);
  EXPECT_EQ(g_MsgBoxShown, 1);
  EXPECT_EQ(g_GameState, GAME_MENU);
}

// A held pointer on the board-list-down area scrolls every tenth frame, and
// once more on release.
TEST_F(HighScores, HeldPointerScrollsTheChooser) {
  StartOnline();
  HighScores_Open(0, GAME_MENU);
  ScreenTick();
  ASSERT_EQ(g_OnlineListPos, 2);
  g_Touch.x = 100 * 2;
  g_Touch.y = 440 * 2;
  g_Touch.down = 1;
  // Starts as already held, so the first tick does not count as a new press.
  g_Touch.prevDown = 1;
  for (i32 frame = 1; frame <= 20; ++frame) {
    ScreenTick();
    // Frames 1 to 9 give 2, frames 10 to 19 give 3 and frame 20 gives 4; the release then makes it
    // 5.
    EXPECT_EQ(g_OnlineListPos, 2 + frame / 10) << frame;
  }
  g_Touch.down = 0;
  ScreenTick();
  EXPECT_EQ(g_OnlineListPos, 5);
  EXPECT_EQ(g_OnlineFetchBoard, 0) << "the selected board stays";
}

TEST_F(HighScores, PadColumnsSwitchTheTabASecondLater) {
  Seed();
  StartOnline();
  g_FrameDelta = 1.0f / 60.0f;
  HighScores_Open(0, GAME_MENU);
  ASSERT_TRUE(TickUntilReady());
  // The layer is still ready right after opening, so the wait above ends at once. 70 frames pass
  // the one-second delay and start the fetch, and the second wait sees it through.
  for (i32 i = 0; i < 70; ++i) ScreenTick();
  ASSERT_TRUE(TickUntilReady());
  auto press = [](i32 InputState::*flag) {
    // One tick down and one tick up, so that two presses of the same button are two separate
    // edges.
    g_Input = {};
    g_Input.*flag = 1;
    ScreenTick();
    g_Input = {};
    ScreenTick();
  };
  press(&InputState::right);
  press(&InputState::right);
  // Column 0 is the board chooser, 1 the global tab and 2 the friends tab.
  EXPECT_EQ(g_HighScoresColumn, 2);
  for (i32 i = 0; i < 70; ++i) ScreenTick();
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(g_OnlineShownTab, ONLINE_TAB_FRIENDS);
  press(&InputState::left);
  for (i32 i = 0; i < 70; ++i) ScreenTick();
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(g_OnlineShownTab, ONLINE_TAB_GLOBAL);
  press(&InputState::left);
  EXPECT_EQ(g_HighScoresColumn, 0);
  press(&InputState::down);
  EXPECT_EQ(g_OnlineFetchBoard, 1) << "down in the chooser steps the board";
  for (i32 i = 0; i < 70; ++i) ScreenTick();
  ASSERT_TRUE(TickUntilReady());
  EXPECT_EQ(g_OnlineShownBoard, 1);
  // Closes the screen and returns to the state handed to HighScores_Open.
  press(&InputState::bomb);
  EXPECT_EQ(g_HighScoresOpen, 0);
  EXPECT_EQ(g_GameState, GAME_MENU);
}

}  // namespace
