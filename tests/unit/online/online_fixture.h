// The online leaderboard layer over the real Steam layer, job system and
// stand-in client, with the spine's globals and the layer's own put back to
// their start-up values. Seed() fills the store with the demo players.
#pragma once
#include "game/frontend/highscores.h"
#include "game/frontend/online.h"
#include "source/os/common/thread.h"
#include "steam/client/client_seed.h"
#include "steam/client/client_store.h"
#include "tests/unit/spine/spine_fixture.h"
#include "tests/unit/steam/steam_fixture.h"

// What the demo store holds for the user (see steam/client/client_seed.cpp).
enum : u32 { SEED_USER_RANK = 41, SEED_MASTER_ENTRIES = 81, SEED_USER_SCORE = 1500000, SEED_ELITE = 2500000 };

inline void Online_ResetGlobals(void) {
  g_OnlineState = ONLINE_STATE_LOST;
  Online_Init();
  for (i32& handle : g_OnlineHandles) handle = ONLINE_HANDLE_IDLE;
  g_OnlineUploadCount = 0;
  g_OnlineFriendCount = 0;
  g_OnlineFriendsRequested = 0;
  g_OnlineFriendsComplete = 0;
  g_OnlineFetchBoard = ONLINE_BOARD_NONE;
  g_OnlineShownBoard = ONLINE_BOARD_NONE;
  g_OnlineFetchTab = ONLINE_TAB_GLOBAL;
  g_OnlineShownTab = ONLINE_TAB_GLOBAL;
  g_OnlinePageKind = ONLINE_PAGE_FETCH;
  g_OnlineViewOpen = 0;
  g_LeaderboardCache.state = LEADERBOARD_CACHE_EMPTY;
  g_LeaderboardCache.board = -1;
  g_LeaderboardCache.usedCount = 0;
  g_HighScoresOpen = 0;
  g_HighScoresPendingBoard = -1;
  g_HighScoresFetchPending = 0;
  g_HighScoresFetchDelay = 0.0f;
  g_HighScoresLastBoard = -1;
  g_HighScoresLastColumn = 0;
  g_HighScoresColumn = 0;
  g_HighScoresOnlineDisabled = 0;
  g_HighScoresLastUploadZone = -1;
  g_HighScoresHoldTimer = 0.0f;
  g_ZoneCompleteCountdown = 0;
}

class OnlineFixture : public SteamFixture {
 protected:
  void SetUp() override {
    SteamFixture::SetUp();
    Spine_ResetGlobals();
    Online_ResetGlobals();
  }
  void TearDown() override {
    Online_ResetGlobals();
    Spine_ResetGlobals();
    SteamFixture::TearDown();
  }

  // The demo players, their scores and 25 of them as friends.
  void Seed() {
    ASSERT_EQ(ClientStore_Open(settings_.databasePath), 0);
    const char* boards[CLIENT_APP_BOARD_COUNT];
    for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) boards[i] = ClientApp_BoardName(i);
    ClientFriend self = {settings_.userId, {}};
    snprintf(self.persona, sizeof self.persona, "%s", settings_.persona);
    ASSERT_EQ(ClientStore_EnsureBoards(boards, CLIENT_APP_BOARD_COUNT), 0);
    ASSERT_EQ(ClientStore_PutPlayers(&self, 1), 0);
    ASSERT_EQ(ClientSeed_Fill(&settings_), 0);
    ClientStore_Close();
  }

  // Started layer with the friends list in place.
  void StartOnline() {
    ASSERT_EQ(Start(), 0);
    Online_Update(1);
    Online_Update(1);
    ASSERT_EQ(g_OnlineFriendsComplete, 1);
  }

  // One tick of what the layer sees: jobs, callbacks, the pump.
  static void Tick() {
    Frame();
    Online_Update(1);
  }

  // Pumps until the layer is ready and no job runs (bounded by frames, never a
  // timing check); true when it got there.
  static bool PumpUntilReady(u32 maxFrames = 20000) {
    for (u32 i = 0; i < maxFrames; ++i) {
      if (g_OnlineState == ONLINE_STATE_READY && !Steam_IsBusy()) return true;
      Tick();
      Thread_Sleep(1);
    }
    return g_OnlineState == ONLINE_STATE_READY && !Steam_IsBusy();
  }

  // A whole fetch of board and tab, published.
  static bool Fetch(i32 board, i32 tab) {
    g_OnlineFetchTab = tab;
    if (!Online_StartFetch(board)) return false;
    return PumpUntilReady();
  }

  static i32 StoredScore(i32 board, u64 player) {
    ClientEntry e = {};
    const u64 handle = ClientStore_FindBoard(ClientApp_BoardName(static_cast<u32>(board)));
    return ClientStore_ReadPlayer(handle, player, &e) ? e.score : -1;
  }

  static const LeaderboardView& Shown(i32 which) {
    const LeaderboardView* views[3] = {&g_LeaderboardDisplay.player, &g_LeaderboardDisplay.top,
                                       &g_LeaderboardDisplay.range};
    return *views[which];
  }
};

enum { VIEW_PLAYER = 0, VIEW_TOP = 1, VIEW_RANGE = 2 };
