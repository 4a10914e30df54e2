// The leaderboard layer: names, ranks, whole fetches over the demo store,
// the range cache, the friends list, paging and cancelling.
#include <cstring>
#include <string>
#include <vector>

#include "tests/unit/online/online_fixture.h"

namespace {

// Online_SanitizeName edits the buffer in place. The first 16 bytes stay, and what lies beyond
// them becomes dots, one for each surplus byte up to three: 17 bytes end in one dot, while 19 and
// 24 bytes both end in three, 19 bytes in all.
TEST(OnlineNames, ShortenedForDisplay) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"Ace", "Ace"},
      {"Fifteen letters", "Fifteen letters"},
      {"Silent Lancer 77", "Silent Lancer 77"},  // 16 bytes: untouched
      {"Seventeen letters", "Seventeen letter."},
      {"Nineteen characters", "Nineteen charact..."},
      {"Twenty characters!!", "Twenty character..."},
      {"A name of twenty-five ch", "A name of twenty..."},
      {"Pad<Glyph", "Pad?Glyph"},
      {"Caf\xC3\xA3 Bar", "Caf? Bar"},  // a two-byte character is one "?"
      {"\x80Zed", "?Zed"},              // an extended first byte, in place
  };
  for (const auto& c : cases) {
    char name[32] = {};
    // The copy leaves out the terminator. The zeroed buffer supplies it, and a fresh buffer for
    // each case keeps one in-place edit from reaching the next.
    memcpy(name, c.in, strlen(c.in));
    Online_SanitizeName(name, LEADERBOARD_NAME_LIMIT);
    EXPECT_STREQ(name, c.out) << '"' << c.in << '"';
  }
}

// The buffer is full of '#' and the copy of 3 bytes brings its own terminator, so name[3] is the
// first byte the call has no business with. Reading or writing up to a fixed length instead of the
// terminator would show there.
TEST(OnlineNames, StopsAtTheTerminatorWhateverFollows) {
  char name[32];
  memset(name, '#', sizeof name);
  memcpy(name, "Ab", 3);
  Online_SanitizeName(name, LEADERBOARD_NAME_LIMIT);
  EXPECT_STREQ(name, "Ab");
  EXPECT_EQ(name[3], '#');
}

// Gives all three rank fields the same value, as a delivered row whose global rank is known.
// LeaderboardView_AssignRanks then has to replace rank and displayRank itself, so leftovers from
// here would fail the friends test.
LeaderboardEntry Row(const char* name, i64 score, u32 rank) {
  LeaderboardEntry e = {};
  snprintf(e.name, sizeof e.name, "%s", name);
  e.score = score;
  e.displayRank = e.rank = e.highestRank = rank;
  return e;
}

// The friends list is sorted by global rank and ranked by position; display
// rank 1 stays for the elite score, ties share a display rank.
TEST(OnlineRanks, FriendsListDisplayRanks) {
  struct Case {
    const char* what;
    std::vector<LeaderboardEntry> rows;  // in delivery order
    i64 elite;
    // Indexed by sorted position, not by delivery: in the first case "b" is delivered first but
    // belongs in row 1, behind the elite "a".
    std::vector<u32> displayRanks;  // after sorting
  };
  // With nobody at the elite score, each display rank is the position plus one. Scores 90, 80, 80,
  // 70 give 2, 3, 3, 5: the tie shares 3 and the next row still counts both tied rows. With two
  // elite rows both show 1 and the third row shows 3.
  const Case cases[] = {
      {"elite friend first", {Row("b", 90, 5), Row("a", 100, 1), Row("c", 80, 9)}, 100, {1, 2, 3}},
      {"nobody elite", {Row("a", 90, 2), Row("b", 80, 3), Row("c", 70, 4)}, 100, {2, 3, 4}},
      {"tie, no elite", {Row("a", 90, 2), Row("b", 80, 3), Row("c", 80, 4), Row("d", 70, 5)}, 100, {2, 3, 3, 5}},
      {"tie after elite", {Row("a", 100, 1), Row("b", 80, 3), Row("c", 80, 4), Row("d", 70, 5)}, 100, {1, 2, 2, 4}},
      {"two elite", {Row("a", 100, 1), Row("b", 100, 2), Row("c", 70, 5)}, 100, {1, 1, 3}},
  };
  for (const Case& c : cases) {
    LeaderboardView view;
    LeaderboardView_Init(&view, 9);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      // The view is filled by hand, so hasEntry and usedCount have to be set along with the
      // entries before the ranks are assigned.
      view.ranked[i].entry = c.rows[i];
      view.ranked[i].hasEntry = 1;
    }
    view.usedCount = static_cast<u32>(c.rows.size());
    LeaderboardView_AssignRanks(&view, c.elite, 1);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      // The global rank is overwritten by the list position: "b" arrives with rank 5 and leaves
      // with rank 2.
      EXPECT_EQ(view.ranked[i].entry.rank, i + 1) << c.what << " row " << i;
      EXPECT_EQ(view.ranked[i].entry.displayRank, c.displayRanks[i]) << c.what << " row " << i;
      if (i) {
        EXPECT_LE(view.ranked[i].entry.score, view.ranked[i - 1].entry.score) << c.what;
      }
    }
  }
}

// Adds nothing to the fixture. It only gives these tests a suite name of their own.
class OnlineLayer : public OnlineFixture {};

// One global fetch fills three views: the top rows, the player's own entry, and five rows that
// start at the player's rank. The data is seeded before the layer starts. All three top rows are
// special here because they tie at the elite score.
TEST_F(OnlineLayer, MasterBoardGlobal) {
  Seed();
  StartOnline();
  ASSERT_TRUE(Fetch(0, ONLINE_TAB_GLOBAL));
  EXPECT_EQ(g_OnlineShownBoard, 0);
  const LeaderboardView& top = Shown(VIEW_TOP);
  // Fatal on purpose, since the rows below are read by index.
  ASSERT_EQ(top.usedCount, 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_TRUE(LeaderboardEntry_IsSpecial(&top.rows[i])) << i;
    EXPECT_EQ(top.rows[i].score, SEED_ELITE);
  }
  EXPECT_STREQ(top.rows[0].name, "Red Comet 1");
  EXPECT_STREQ(top.rows[1].name, "Blue Comet 2");
  const LeaderboardView& player = Shown(VIEW_PLAYER);
  ASSERT_EQ(player.usedCount, 1u);
  EXPECT_EQ(player.ranked[0].hasEntry, 1u);
  EXPECT_EQ(player.ranked[0].entry.rank, SEED_USER_RANK);
  EXPECT_EQ(player.ranked[0].entry.score, SEED_USER_SCORE);
  EXPECT_STREQ(player.ranked[0].entry.name, "Pilot");
  const LeaderboardView& range = Shown(VIEW_RANGE);
  ASSERT_EQ(range.usedCount, 5u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(range.rows[i].rank, SEED_USER_RANK + i);
  EXPECT_EQ(range.rows[0].score, SEED_USER_SCORE);
  // The top view already starts at rank 1, so it can only move down.
  EXPECT_TRUE(Online_CanPageTopDown());
  EXPECT_FALSE(Online_CanPageTopUp());
}

// Without an own entry there is no rank to start the range at, so it continues below the three top
// rows. Only the first row holds the elite score on this board, unlike board 0.
TEST_F(OnlineLayer, BoardWithoutThePlayersScore) {
  Seed();
  StartOnline();
  ASSERT_TRUE(Fetch(2, ONLINE_TAB_GLOBAL));  // even zones hold no score of the user
  EXPECT_EQ(Shown(VIEW_PLAYER).usedCount, 0u);
  ASSERT_EQ(Shown(VIEW_TOP).usedCount, 3u);
  EXPECT_TRUE(LeaderboardEntry_IsSpecial(&Shown(VIEW_TOP).rows[0]));
  EXPECT_FALSE(LeaderboardEntry_IsSpecial(&Shown(VIEW_TOP).rows[1]));
  ASSERT_EQ(Shown(VIEW_RANGE).usedCount, 5u);
  EXPECT_EQ(Shown(VIEW_RANGE).rows[0].rank, 4u);  // the rank after the last top row
}

TEST_F(OnlineLayer, FriendsListWithThePlayerInserted) {
  Seed();
  StartOnline();
  ASSERT_EQ(g_OnlineFriendCount, 20);  // the first 20 of the 25
  ASSERT_TRUE(Fetch(0, ONLINE_TAB_FRIENDS));
  // The whole sorted list stays in the fetch record. The shown views are short cuts from it, so
  // the order is checked here.
  const LeaderboardView& friends = g_LeaderboardFetch.friends;
  // 20 friends have a master score; with the player that is 21: the last is dropped.
  ASSERT_EQ(friends.usedCount, 20u);
  for (u32 i = 1; i < friends.usedCount; ++i)
    EXPECT_LE(friends.ranked[i].entry.score, friends.ranked[i - 1].entry.score) << i;
  // The one friend holding the elite score is the top view and the only special row.
  ASSERT_EQ(Shown(VIEW_TOP).usedCount, 1u);
  EXPECT_EQ(Shown(VIEW_TOP).rows[0].score, SEED_ELITE);
  // The view holds one row, but its total counts the whole friends list.
  EXPECT_EQ(Shown(VIEW_TOP).total, 20u);
  // The player is 11th among them; the list starts at the player.
  const LeaderboardView& player = Shown(VIEW_PLAYER);
  ASSERT_EQ(player.usedCount, 1u);
  // This is the position among the friends, not the global SEED_USER_RANK.
  EXPECT_EQ(player.ranked[0].entry.rank, 11u);
  EXPECT_STREQ(player.ranked[0].entry.name, "Pilot");
  ASSERT_EQ(Shown(VIEW_RANGE).usedCount, 5u);
  EXPECT_EQ(Shown(VIEW_RANGE).rows[0].rank, 11u);
  EXPECT_EQ(Shown(VIEW_RANGE).rows[0].displayRank, 11u);
}

// The player ties with a friend for the best score, 7000, and one friend trails with 5000. Two
// rows are then special, and the range starts at the second of them instead of at a row below the
// top view. "Tail" shows display rank 3 because both elite rows share rank 1.
TEST_F(OnlineLayer, FriendsWithThePlayerAtTheEliteScore) {
  AddFriend(900001, "Rival");
  AddFriend(900002, "Tail");
  ASSERT_EQ(ClientStore_Open(settings_.databasePath), 0);
  const char* boards[CLIENT_APP_BOARD_COUNT];
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) boards[i] = ClientApp_BoardName(i);
  // The boards have to exist before ClientStore_FindBoard can look one up by name.
  ASSERT_EQ(ClientStore_EnsureBoards(boards, CLIENT_APP_BOARD_COUNT), 0);
  // The uploads below pass an id and a score but no name, so the names are stored separately here.
  ClientFriend players[3] = {{900001, "Rival"}, {900002, "Tail"}, {settings_.userId, "Pilot"}};
  ASSERT_EQ(ClientStore_PutPlayers(players, 3), 0);
  const u64 board = ClientStore_FindBoard(ClientApp_BoardName(5));
  ASSERT_EQ(ClientStore_Upload(board, 900001, 7000, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(ClientStore_Upload(board, settings_.userId, 7000, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(ClientStore_Upload(board, 900002, 5000, nullptr, nullptr, nullptr), 0);
  // The test ends its own use of the store before the layer starts, with all rows in place.
  ClientStore_Close();
  StartOnline();
  ASSERT_TRUE(Fetch(5, ONLINE_TAB_FRIENDS));
  ASSERT_EQ(Shown(VIEW_TOP).usedCount, 2u);  // both elite rows
  EXPECT_TRUE(LeaderboardEntry_IsSpecial(&Shown(VIEW_PLAYER).ranked[0].entry));
  const LeaderboardView& range = Shown(VIEW_RANGE);
  ASSERT_EQ(range.usedCount, 2u);  // from the last special row: the threshold line, then the rest
  EXPECT_TRUE(LeaderboardEntry_IsSpecial(&range.rows[0]));
  EXPECT_STREQ(range.rows[1].name, "Tail");
  EXPECT_EQ(range.rows[1].displayRank, 3u);
}

TEST_F(OnlineLayer, RangeCacheServesDownloadsAndRetriesAfterAFailure) {
  Seed();
  StartOnline();
  // This test drives the range request directly instead of calling Online_StartFetch, so the state
  // and board of a running fetch are set by hand.
  g_OnlineState = ONLINE_STATE_FETCHING;
  g_OnlineFetchBoard = 0;
  // A reference to the live slot: the loop below ends when polling changes the handle, and a copy
  // would stay pending.
  i32& handle = g_OnlineHandles[ONLINE_REQUEST_RANGE];
  auto range = [&](u32 rank) {
    Online_StartRange(0, rank);
    // Sampled before the first Frame call, because a finished download would read as idle. One
    // means that a download was started, zero that the cache answered.
    const u32 busy = Steam_IsBusy();
    for (u32 i = 0; i < 20000 && handle == ONLINE_HANDLE_PENDING; ++i) {
      Frame();
      Online_PollRangeCache(&handle, &g_LeaderboardFetch.range, SEED_ELITE);
      Thread_Sleep(1);
    }
    return busy;
  };
  EXPECT_EQ(range(25), 1u);
  // The window starts 24 ranks before the one asked for: 25 gives 1, and 48 further down gives 24.
  // Rank 30 falls inside the first window and leaves it where it is.
  EXPECT_EQ(g_LeaderboardCache.firstRank, 1u);
  EXPECT_EQ(range(30), 0u) << "ranks 30 to 34 come from the cache";
  EXPECT_EQ(g_LeaderboardFetch.range.rows[0].rank, 30u);
  EXPECT_EQ(range(48), 1u);
  EXPECT_EQ(g_LeaderboardCache.firstRank, 24u);
  EXPECT_EQ(g_LeaderboardFetch.range.rows[0].rank, 48u);
  EXPECT_EQ(g_LeaderboardFetch.range.usedCount, 5u);

  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_IO);
  // Emptied by hand, since the window from rank 24 could otherwise answer the request for rank 30
  // and the failure would never be reached.
  g_LeaderboardCache.board = -1;
  g_LeaderboardCache.state = LEADERBOARD_CACHE_EMPTY;
  EXPECT_EQ(range(30), 1u);
  EXPECT_EQ(g_LeaderboardFetch.range.usedCount, 0u);
  EXPECT_EQ(g_LeaderboardCache.board, -1) << "a failed download holds no window";
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_NONE);
  EXPECT_EQ(range(30), 1u) << "fetched again";
  EXPECT_EQ(g_LeaderboardFetch.range.rows[0].rank, 30u);
}

// The first range rank after each press, both tabs, to both ends.
TEST_F(OnlineLayer, PagingStopsAtBothEnds) {
  struct Case {
    i32 tab;
    i32 down;
    std::vector<u32> firsts;
  };
  // A press moves five rows by four, so one row stays in sight. Globally the player's rank 41 goes
  // down to 45, and going up stops at 4, below the top rows. Among friends 19 + 4 is cut to 20,
  // the last row, and 3 - 4 to 1. The repeated last value is a press that changes nothing.
  const Case cases[] = {
      {ONLINE_TAB_GLOBAL, 1, {45, 49, 53, 57, 61, 65, 69, 73, 77, 81, 81}},
      {ONLINE_TAB_GLOBAL, 0, {37, 33, 29, 25, 21, 17, 13, 9, 5, 4, 4}},
      {ONLINE_TAB_FRIENDS, 1, {15, 19, 20, 20}},
      {ONLINE_TAB_FRIENDS, 0, {7, 3, 1, 1}},
  };
  Seed();
  StartOnline();
  for (const Case& c : cases) {
    // Fetching again puts the range back on the player, so each case starts from the same place
    // whatever the one before it did.
    ASSERT_TRUE(Fetch(0, c.tab));
    ASSERT_EQ(Shown(VIEW_RANGE).rows[0].rank, c.tab == ONLINE_TAB_GLOBAL ? SEED_USER_RANK : 11u);
    for (size_t i = 0; i < c.firsts.size(); ++i) {
      if (c.down) Online_PageDown();
      else Online_PageUp();
      ASSERT_TRUE(PumpUntilReady());
      const LeaderboardView& range = Shown(VIEW_RANGE);
      ASSERT_GT(range.usedCount, 0u);
      EXPECT_EQ(range.rows[0].rank, c.firsts[i]) << "tab " << c.tab << (c.down ? " down " : " up ") << i;
      // Fewer than five rows are allowed: at friends rank 20 only the last row is left.
      EXPECT_LE(range.usedCount, 5u);
    }
  }
  // At the top of the friends list the elite friend is the threshold line.
  EXPECT_TRUE(LeaderboardEntry_IsSpecial(&Shown(VIEW_RANGE).rows[0]));
}

TEST_F(OnlineLayer, TopPagingAndJumpingToThePlayer) {
  Seed();
  StartOnline();
  ASSERT_TRUE(Fetch(0, ONLINE_TAB_GLOBAL));
  // Top pages overlap by one row as well, which is why rank 3 leads the second page.
  Online_TopPageDown();  // the last top row is special: ranks 3 to 5
  ASSERT_TRUE(PumpUntilReady());
  EXPECT_EQ(Shown(VIEW_TOP).rows[0].rank, 3u);
  EXPECT_TRUE(LeaderboardEntry_IsSpecial(&Shown(VIEW_TOP).rows[0])) << "tied with the elite score of the board";
  EXPECT_FALSE(LeaderboardEntry_IsSpecial(&Shown(VIEW_TOP).rows[1]));
  EXPECT_EQ(Shown(VIEW_RANGE).rows[0].rank, SEED_USER_RANK) << "top paging leaves the range";
  EXPECT_TRUE(Online_CanPageTopUp());
  Online_TopPageUp();
  ASSERT_TRUE(PumpUntilReady());
  EXPECT_EQ(Shown(VIEW_TOP).rows[0].rank, 1u);

  Online_PageDown();
  ASSERT_TRUE(PumpUntilReady());
  // Makes sure the range has left the player, or the jump below would pass without doing anything.
  ASSERT_NE(Shown(VIEW_RANGE).rows[0].rank, SEED_USER_RANK);
  Online_JumpToPlayer();
  ASSERT_TRUE(PumpUntilReady());
  EXPECT_EQ(Shown(VIEW_RANGE).rows[0].rank, SEED_USER_RANK);
}

// A fresh fetch never marks rows special by the board shown before it: here
// board 6's second row holds board 4's best score.
TEST_F(OnlineLayer, EliteMarksComeFromTheBoardBeingFetched) {
  ASSERT_EQ(ClientStore_Open(settings_.databasePath), 0);
  const char* boards[CLIENT_APP_BOARD_COUNT];
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) boards[i] = ClientApp_BoardName(i);
  ASSERT_EQ(ClientStore_EnsureBoards(boards, CLIENT_APP_BOARD_COUNT), 0);
  ClientFriend players[3] = {{900001, "One"}, {900002, "Two"}, {900003, "Three"}};
  ASSERT_EQ(ClientStore_PutPlayers(players, 3), 0);
  const u64 four = ClientStore_FindBoard(ClientApp_BoardName(4));
  const u64 six = ClientStore_FindBoard(ClientApp_BoardName(6));
  ASSERT_EQ(ClientStore_Upload(four, 900001, 9000, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(ClientStore_Upload(six, 900001, 12000, nullptr, nullptr, nullptr), 0);
  // The same 9000 that is the best score of board 4. If that value were still in use while board 6
  // is fetched, this second row would be marked special.
  ASSERT_EQ(ClientStore_Upload(six, 900002, 9000, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(ClientStore_Upload(six, 900003, 8000, nullptr, nullptr, nullptr), 0);
  ClientStore_Close();
  StartOnline();
  ASSERT_TRUE(Fetch(4, ONLINE_TAB_GLOBAL));
  ASSERT_TRUE(Fetch(6, ONLINE_TAB_GLOBAL));
  const LeaderboardView& top = Shown(VIEW_TOP);
  ASSERT_EQ(top.usedCount, 3u);
  EXPECT_TRUE(LeaderboardEntry_IsSpecial(&top.rows[0]));
  EXPECT_FALSE(LeaderboardEntry_IsSpecial(&top.rows[1]));
  EXPECT_FALSE(LeaderboardEntry_IsSpecial(&top.rows[2]));
}

TEST_F(OnlineLayer, CancelWaitsForTheRunningJobThenShowsNothing) {
  Seed();
  // Set before the start. The delay keeps the first job running when the cancel comes one tick
  // later.
  settings_.latency = 30;
  StartOnline();
  ASSERT_EQ(Online_StartFetch(0), 1);
  Tick();
  Online_Cancel();
  EXPECT_EQ(g_OnlineState, ONLINE_STATE_CANCELLING);
  // Cancelling needs ticks to finish, because the running job has to end first. The frame limit
  // turns a hang into a failure.
  for (u32 frames = 0; g_OnlineState == ONLINE_STATE_CANCELLING && frames < 20000; ++frames) {
    Tick();
    Thread_Sleep(1);
  }
  EXPECT_EQ(g_OnlineState, ONLINE_STATE_READY);
  EXPECT_FALSE(Steam_IsBusy()) << "no request was started after the cancel";
  EXPECT_EQ(Shown(VIEW_TOP).usedCount + Shown(VIEW_RANGE).usedCount + Shown(VIEW_PLAYER).usedCount, 0u);
}

// Each round makes one kind of request fail. Fetch must still reach the ready state, and all three
// views must be empty rather than keep rows of an earlier fetch. The failure is cleared after each
// round so that it can't reach the next.
TEST_F(OnlineLayer, FailedRequestsLeaveEmptyViewsAndTheLayerReady) {
  const u32 ops[] = {CLIENT_OP_FIND_BOARD, CLIENT_OP_DOWNLOAD, CLIENT_OP_READ_ENTRY};
  const u32 modes[] = {CLIENT_FAIL_REFUSE, CLIENT_FAIL_IO, CLIENT_FAIL_SILENT};
  Seed();
  StartOnline();
  // Shortens the wait for a request that gets no answer, which would otherwise last for the normal
  // timeout.
  g_SteamLeaderboardTimeoutMs = 100;
  for (u32 op : ops) {
    for (u32 mode : modes) {
      if (op == CLIENT_OP_READ_ENTRY && mode != CLIENT_FAIL_REFUSE) continue;  // read_entry only refuses
      Client_SetFailure(op, mode);
      ASSERT_TRUE(Fetch(0, ONLINE_TAB_GLOBAL)) << op << "/" << mode;
      EXPECT_EQ(Shown(VIEW_TOP).usedCount + Shown(VIEW_RANGE).usedCount + Shown(VIEW_PLAYER).usedCount, 0u)
          << op << "/" << mode;
      Client_SetFailure(op, CLIENT_FAIL_NONE);
    }
  }
  // Five rows more than asked never overflow a view; the own rank, no longer
  // one row, is not found.
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_EXTRA);
  ASSERT_TRUE(Fetch(0, ONLINE_TAB_GLOBAL));
  EXPECT_EQ(Shown(VIEW_TOP).usedCount, 3u);
  EXPECT_EQ(Shown(VIEW_RANGE).usedCount, 5u);
  EXPECT_EQ(Shown(VIEW_PLAYER).usedCount, 0u);
  // With no own rank the range starts below the top rows, just as on a board without the player's
  // score.
  EXPECT_EQ(Shown(VIEW_RANGE).rows[0].rank, 4u);
}

}  // namespace
