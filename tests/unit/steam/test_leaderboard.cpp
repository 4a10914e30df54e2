// Leaderboard requests through the real job system against the stand-in.
#include <unistd.h>

#include <cstring>
#include <string>

#include "steam/client/client_store.h"
#include "steam_fixture.h"

namespace {

// The other players' ids here run from 501 to 1109, so none collides with the user.
const u64 kSelf = 70000000000000001ull;
const i32 kBoard = 7;  // a zone board

// Sends requests through the Steam layer, where a call only starts a job. Its return value says
// whether the request was accepted, and the outcome is read with Steam_GetLastResult once frames
// have been pumped until the layer is idle. Rows, count and rank are likewise read after that
// point. Other players' scores are written straight into the store.
class Leaderboard : public SteamFixture {
 protected:
  // Sets only the user id and leaves the start to each test, since some add friends or set the
  // client up differently first.
  void SetUp() override {
    SteamFixture::SetUp();
    settings_.userId = kSelf;
  }

  // Other players' scores, straight into the store, in upload order.
  void Seed(i32 board, u64 player, const char* persona, i32 score) {
    ClientFriend p = {player, {}};
    snprintf(p.persona, sizeof p.persona, "%s", persona);
    ASSERT_EQ(ClientStore_PutPlayers(&p, 1), 0);
    // The board can be looked up only while the store is open, so a test calls Start before Seed.
    u64 handle = ClientStore_FindBoard(ClientApp_BoardName(static_cast<u32>(board)));
    ASSERT_NE(handle, 0u);
    ASSERT_EQ(ClientStore_Upload(handle, player, score, nullptr, nullptr, nullptr), 0);
  }

  // Waits for the running request; its result.
  i32 Finish() {
    // An EXPECT notes the hang but still lets the helper return a result.
    EXPECT_TRUE(PumpUntilIdle()) << "the request never finished";
    return Steam_GetLastResult();
  }

  // Splits the score into a low and a high 32-bit word, as the request takes them, and runs the
  // request to its end. The 0 expected here is only the acceptance; the returned value is the real
  // outcome.
  i32 Record(i32 board, u64 score, u32* rank) {
    EXPECT_EQ(SteamLeaderboard_RecordScore(board, static_cast<u32>(score), static_cast<u32>(score >> 32), rank), 0);
    return Finish();
  }

  i32 StoredScore(i32 board, u64 player) {
    ClientEntry e = {};
    u64 handle = ClientStore_FindBoard(ClientApp_BoardName(static_cast<u32>(board)));
    // The odd value marks a missing entry and is used by no test as a score, unlike 0, which could
    // pass for one.
    return ClientStore_ReadPlayer(handle, player, &e) ? e.score : -12345;
  }

  // Frames from the request to the frame whose job delivery clears busy, with
  // no pause between frames: left to the scheduler the job's 10 ms polls would
  // make the count differ from run to run.
  static u32 FramesUntilDone() {
    u32 frames = 0;
    // The limit ends the loop if busy is never cleared, and the frame count then fails the test's
    // comparison.
    while (Steam_IsBusy() && frames < 100000) {
      Frame();
      ++frames;
    }
    return frames;
  }

  // Static, so the addresses handed to a request stay valid whatever becomes of the test object.
  // Sixteen rows are more than any request here asks for, which leaves untouched rows to check
  // behind the count.
  static SteamLeaderboardEntry rows_[16];
  static u32 count_;
  static u32 rank_;
};

SteamLeaderboardEntry Leaderboard::rows_[16];
u32 Leaderboard::count_;
u32 Leaderboard::rank_;

TEST_F(Leaderboard, RecordScoreUploadsTheLowWordAndKeepsTheBest) {
  ASSERT_EQ(Start(), 0);
  Seed(kBoard, 501, "Ace", 8);
  // The high word is 1 and the low word is 5. Only the 5 is stored, so the user lands behind the 8
  // at rank 2; the full number would have led the board.
  EXPECT_EQ(Record(kBoard, (1ull << 32) + 5, &rank_), 0);
  EXPECT_EQ(StoredScore(kBoard, kSelf), 5);
  EXPECT_EQ(rank_, 2u);
  EXPECT_EQ(Record(kBoard, 20, &rank_), 0);
  EXPECT_EQ(rank_, 1u);
  EXPECT_EQ(Record(kBoard, 9, nullptr), 0) << "no rank pointer is fine";
  EXPECT_EQ(StoredScore(kBoard, kSelf), 20) << "the better score stays";
}

TEST_F(Leaderboard, GetScoresFillsRowsAndClipsAtTheEnd) {
  ASSERT_EQ(Start(), 0);
  const char* names[] = {"One", "Two", "Three", "Four", "Five", "Six", "A persona name well over thirty-one"};
  // Gives 700, 600 and so on down to 100, so the player at index i holds rank i + 1.
  for (u64 i = 0; i < 7; ++i) Seed(kBoard, 600 + i, names[i], 700 - static_cast<i32>(i) * 100);
  // The pattern and the odd count make it visible which values the request really writes.
  memset(rows_, 0x5A, sizeof rows_);
  count_ = 99;
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 5, 9, rows_, &count_), 0);
  // Busy is set as soon as the request is accepted, before any frame has run.
  EXPECT_EQ(Steam_IsBusy(), 1u);
  EXPECT_EQ(Finish(), 0);
  // Ranks 5 to 9 were asked for, but the board ends at 7.
  ASSERT_EQ(count_, 3u);
  struct Row {
    const char* name;
    i64 score;
    u32 rank;
  };
  // The last name is cut to 31 characters, which leaves room for the closing zero in the row.
  const Row want[] = {{"Five", 300, 5}, {"Six", 200, 6}, {"A persona name well over thirty", 100, 7}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_STREQ(rows_[i].personaName, want[i].name) << i;
    EXPECT_EQ(rows_[i].score, want[i].score) << i;
    EXPECT_EQ(rows_[i].rank1, want[i].rank) << i;
    EXPECT_EQ(rows_[i].rank2, want[i].rank) << i;
    EXPECT_EQ(rows_[i].rank3, want[i].rank) << i;
    EXPECT_EQ(rows_[i].last, 0u) << i;
  }
  EXPECT_EQ(rows_[3].score, 0x5A5A5A5A5A5A5A5All) << "rows past the count are left alone";

  Seed(kBoard, 650, "Negative", -40);
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 8, 8, rows_, &count_), 0);
  EXPECT_EQ(Finish(), 0);
  ASSERT_EQ(count_, 1u);
  // The stored score has 32 bits and the row has 64. Without sign extension, -40 would read as
  // 4294967256.
  EXPECT_EQ(rows_[0].score, -40) << "scores are sign-extended";
}

TEST_F(Leaderboard, PlayerRankNeedsAnEntry) {
  ASSERT_EQ(Start(), 0);
  Seed(kBoard, 701, "Ace", 100);
  ASSERT_EQ(SteamLeaderboard_GetPlayerRank(kBoard, &rank_), 0);
  // The request is accepted, and the missing entry shows only in its result.
  EXPECT_EQ(Finish(), -6);
  ASSERT_EQ(Record(kBoard, 50, nullptr), 0);
  // Cleared because the static still holds whatever an earlier request wrote.
  rank_ = 0;
  ASSERT_EQ(SteamLeaderboard_GetPlayerRank(kBoard, &rank_), 0);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(rank_, 2u);
}

TEST_F(Leaderboard, FriendScoresOnlyForFriendsWithAnEntry) {
  // The friends belong to the configured settings, so they have to be in place before the start.
  AddFriend(801, "Has one");
  AddFriend(802, "Has none");
  AddFriend(803, "Has the best");
  ASSERT_EQ(Start(), 0);
  Seed(kBoard, 801, "Has one", 10);
  Seed(kBoard, 803, "Has the best", 30);
  Seed(kBoard, 900, "Stranger", 20);
  static FriendRecord friends[3];
  i32 n = 0;
  Friends_GetList(3, friends, &n);
  ASSERT_EQ(n, 3);
  ASSERT_EQ(SteamLeaderboard_GetFriendScores(kBoard, friends, n, rows_, &count_), 0);
  EXPECT_EQ(Finish(), 0);
  // The friend without an entry is left out, and so is the stranger, who has an entry but was not
  // asked for.
  ASSERT_EQ(count_, 2u);
  EXPECT_STREQ(rows_[0].personaName, "Has the best");
  EXPECT_EQ(rows_[0].rank1, 1u);
  EXPECT_STREQ(rows_[1].personaName, "Has one");
  // The rank is that on the whole board: the stranger's 20 lies between the friends' 30 and 10, so
  // the second row says 3, not 2.
  EXPECT_EQ(rows_[1].rank1, 3u);
}

TEST_F(Leaderboard, FailuresGiveTheirResults) {
  ASSERT_EQ(Start(), 0);
  Seed(kBoard, 901, "Ace", 100);
  struct FailureCase {
    const char* label;
    u32 op;
    u32 mode;
    i32 board;
    i32 want;
  };
  // The result tells which stage failed: -7 for finding the board, -1 for the download and -6 for
  // reading an entry. Refusals and I/O failures of the same stage give the same value.
  // CLIENT_OP_COUNT means that no failure is set and the board index alone has to fail.
  const FailureCase cases[] = {
      {"download I/O failure", CLIENT_OP_DOWNLOAD, CLIENT_FAIL_IO, kBoard, -1},
      {"find I/O failure", CLIENT_OP_FIND_BOARD, CLIENT_FAIL_IO, kBoard, -7},
      {"find refused", CLIENT_OP_FIND_BOARD, CLIENT_FAIL_REFUSE, kBoard, -7},
      {"download refused", CLIENT_OP_DOWNLOAD, CLIENT_FAIL_REFUSE, kBoard, -1},
      {"entry unreadable", CLIENT_OP_READ_ENTRY, CLIENT_FAIL_REFUSE, kBoard, -6},
      {"board without a name", CLIENT_OP_COUNT, 0, 60, -7},
      {"board out of the table", CLIENT_OP_COUNT, 0, 64, -7},
  };
  for (const FailureCase& c : cases) {
    if (c.op < CLIENT_OP_COUNT) Client_SetFailure(c.op, c.mode);
    ASSERT_EQ(SteamLeaderboard_GetScores(c.board, 1, 3, rows_, &count_), 0) << c.label;
    EXPECT_EQ(Finish(), c.want) << c.label;
    // Switched off again after each case, so the next one fails for its own reason only.
    if (c.op < CLIENT_OP_COUNT) Client_SetFailure(c.op, CLIENT_FAIL_NONE);
  }
  Client_SetFailure(CLIENT_OP_UPLOAD, CLIENT_FAIL_IO);
  EXPECT_EQ(Record(kBoard, 500, nullptr), -1);
  Client_SetFailure(CLIENT_OP_UPLOAD, CLIENT_FAIL_NONE);
  // The failed upload must leave no entry behind.
  EXPECT_EQ(StoredScore(kBoard, kSelf), -12345);
}

TEST_F(Leaderboard, UnknownBoardNameAsksNoUploadOrDownload) {
  ASSERT_EQ(Start(), 0);
  // Puts a name the service does not know into an unused slot. The request then gets as far as the
  // find and stops there with -7, before any score is sent.
  snprintf(g_LeaderboardNames[55], sizeof g_LeaderboardNames[55], "NOT_A_BOARD");
  EXPECT_EQ(Record(55, 100, nullptr), -7);
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i)
    EXPECT_EQ(ClientStore_CountEntries(ClientStore_FindBoard(ClientApp_BoardName(i))), 0) << i;
  // The table is global, so the slot has to be emptied again for later tests.
  g_LeaderboardNames[55][0] = 0;
}

TEST_F(Leaderboard, SecondRequestInTheSameFrameIsRefused) {
  ASSERT_EQ(Start(), 0);
  Seed(kBoard, 1001, "Ace", 100);
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 1, 1, rows_, &count_), 0);
  EXPECT_EQ(SteamLeaderboard_GetPlayerRank(kBoard, &rank_), -3);
  // The refusal overwrites the shared last result even though the first request is still running.
  EXPECT_EQ(Steam_GetLastResult(), -3);
  EXPECT_EQ(Achievement_Unlock(2), -3) << "no other service request while a job runs";
  Frame();
  // The job may or may not be done after one frame, so the -3 can only be expected while it is
  // still busy.
  if (Steam_IsBusy()) {
    EXPECT_EQ(Steam_GetLastResult(), -3) << "until the first completion overwrites it";
  }
  // The refused requests must not disturb the first one, which still ends well and delivers its
  // row.
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(count_, 1u);
  EXPECT_STREQ(rows_[0].personaName, "Ace");
}

TEST_F(Leaderboard, RowCountNeverExceedsTheCallersArray) {
  AddFriend(1101, "Friend");
  ASSERT_EQ(Start(), 0);
  // Player 1101, the friend, is among these ten and holds rank 2 with 999 points.
  for (u64 i = 0; i < 10; ++i) Seed(kBoard, 1100 + i, "Player", 1000 - static_cast<i32>(i));
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_EXTRA);  // five rows more than asked
  memset(rows_, 0x5A, sizeof rows_);
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 1, 3, rows_, &count_), 0);
  EXPECT_EQ(Finish(), 0);
  // The service hands back eight rows for the three asked for, and the copy must stop at three.
  EXPECT_EQ(count_, 3u);
  EXPECT_EQ(rows_[3].score, 0x5A5A5A5A5A5A5A5All);
  static FriendRecord one[1];
  i32 n = 0;
  Friends_GetList(1, one, &n);
  // The earlier request has filled the first rows, so the pattern must be renewed before row 1 can
  // serve as the marker.
  memset(rows_, 0x5A, sizeof rows_);
  ASSERT_EQ(SteamLeaderboard_GetFriendScores(kBoard, one, 1, rows_, &count_), 0);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(count_, 1u);
  EXPECT_EQ(rows_[1].score, 0x5A5A5A5A5A5A5A5All);
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 4, 3, rows_, &count_), 0);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(count_, 0u) << "an empty range holds no rows";
}

TEST_F(Leaderboard, NeverAnsweredCallTimesOutAndClearsBusy) {
  ASSERT_EQ(Start(), 0);
  // Long enough that the answered find before the silent download always
  // arrives in time, even on a loaded machine.
  g_SteamLeaderboardTimeoutMs = 1500;
  // Only the download stays silent. The find is answered, so the timeout strikes at the second
  // stage and gives -1; a silent find further down gives -7.
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_SILENT);
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 1, 3, rows_, &count_), 0);
  EXPECT_EQ(Finish(), -1);
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_NONE);
  Client_SetFailure(CLIENT_OP_FIND_BOARD, CLIENT_FAIL_SILENT);
  ASSERT_EQ(SteamLeaderboard_GetPlayerRank(kBoard, &rank_), 0);
  EXPECT_EQ(Finish(), -7);
  Client_SetFailure(CLIENT_OP_FIND_BOARD, CLIENT_FAIL_NONE);
  EXPECT_EQ(Record(kBoard, 77, nullptr), 0) << "the next request works";
  EXPECT_EQ(StoredScore(kBoard, kSelf), 77);
}

TEST_F(Leaderboard, InLockstepEveryRequestEndsOnAFixedFrame) {
  ASSERT_EQ(Start(), 0);
  Seed(kBoard, 501, "Ace", 8);
  g_SteamLeaderboardLockstep = 1;
  // Per latency: the find and then the upload or download each take that
  // many pumps (one a frame here); the completion is delivered on the next
  // frame's job update.
  for (u32 latency : {1u, 3u}) {
    Client_SetLatency(latency);
    for (int run = 0; run < 5; ++run) {
      SCOPED_TRACE(testing::Message() << "latency " << latency << " run " << run);
      ASSERT_EQ(SteamLeaderboard_RecordScore(kBoard, 5, 0, &rank_), 0);
      // At latency 1 this makes 3 frames, at latency 3 it makes 7.
      EXPECT_EQ(FramesUntilDone(), 2 * latency + 1);
      EXPECT_EQ(Steam_GetLastResult(), 0);
      ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 1, 2, rows_, &count_), 0);
      EXPECT_EQ(FramesUntilDone(), 2 * latency + 1);
      EXPECT_EQ(count_, 2u);
      ASSERT_EQ(SteamLeaderboard_GetPlayerRank(kBoard, &rank_), 0);
      EXPECT_EQ(FramesUntilDone(), 2 * latency + 1);
      // The user's 5 stays behind the 8 in each run, since sending the same score again changes
      // nothing.
      EXPECT_EQ(rank_, 2u);
    }
  }
  // A reply that never comes still ends by the job's own timeout.
  g_SteamLeaderboardTimeoutMs = 200;
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_SILENT);
  ASSERT_EQ(SteamLeaderboard_GetScores(kBoard, 1, 2, rows_, &count_), 0);
  // Uses Finish and not a frame count, because this end depends on milliseconds and not on pumps.
  EXPECT_EQ(Finish(), -1);
}

TEST_F(Leaderboard, FailedQueueingClearsBusy) {
  ASSERT_EQ(Start(), 0);
  JobQueue* queue = g_LeaderboardQueue;
  g_LeaderboardQueue = nullptr;  // the job cannot be added
  EXPECT_EQ(SteamLeaderboard_GetPlayerRank(kBoard, &rank_), -1);
  EXPECT_EQ(Steam_GetLastResult(), -1);
  // If busy stayed set, each later request would be refused with -3.
  EXPECT_EQ(Steam_IsBusy(), 0u);
  // Put back before the next request, which needs the queue to run its job.
  g_LeaderboardQueue = queue;
  EXPECT_EQ(Record(kBoard, 3, nullptr), 0);
}

TEST_F(Leaderboard, QuittingMidRequestExitsWithStatusZero) {
  Client_UseSettings(&settings_);
  // Runs in a child process because the test shuts down the job system. The exit codes 3, 4 and 5
  // tell whether the start, the request or the shutdown went wrong. The timeout of 0xFFFFFFFF ms
  // is about 49 days, so only the shutdown can end the waiting request, and it must leave -1 as
  // the result.
  EXPECT_EXIT(
      {
        alarm(60);  // a hang guard only: a stuck shutdown dies of SIGALRM
        g_SteamLeaderboardTimeoutMs = 0xFFFFFFFFu;
        if (Steam_Init() != 0) _exit(3);
        Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_SILENT);
        if (SteamLeaderboard_GetScores(kBoard, 1, 3, rows_, &count_) != 0) _exit(4);
        for (int i = 0; i < 5; ++i) Frame();  // the job now waits for an answer that never comes
        Steam_Shutdown();
        _exit(Job_Shutdown() == 0 && !Steam_IsBusy() && Steam_GetLastResult() == -1 ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
