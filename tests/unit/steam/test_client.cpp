// The online-service stand-in on its own: ranking, downloads, call delivery
// and the store.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "steam/client/client_seed.h"
#include "steam/client/client_store.h"
#include "steam_fixture.h"

namespace {

// The user's id is far above the ids that Seed gives to other players, so a row of the user cannot
// be confused with a seeded one.
const u64 kSelf = 70000000000000001ull;

// Runs each test against the client alone, with no Steam layer in between. Other players' scores
// go straight into the store, the user's own go through Client_UploadScore, and Await turns a call
// and its later reply into one plain function call. The tests share one binding and one static
// delivery count, so a test that binds by hand has to reset the count first.
class Client : public SteamFixture {
 protected:
  // The order matters: the user id must be in settings_ before the client gets them, and the
  // client must be started before the board lookup, because the start opens the store.
  void SetUp() override {
    SteamFixture::SetUp();
    settings_.userId = kSelf;
    Client_UseSettings(&settings_);
    ASSERT_EQ(Client_Start(), 1u);
    board_ = ClientStore_FindBoard(ClientApp_BoardName(1));
    ASSERT_NE(board_, 0u);
  }

  // Another player's upload, straight into the store, in upload order.
  void Seed(u64 player, i32 score, u64 board = 0) {
    ClientFriend p = {player, {}};
    snprintf(p.persona, sizeof p.persona, "player %llu", static_cast<unsigned long long>(player));
    // A failed ASSERT leaves only this helper, not the test that called it, so the test then runs
    // on without the row.
    ASSERT_EQ(ClientStore_PutPlayers(&p, 1), 0);
    // Zero can stand for "the fixture's board" because SetUp has already ruled it out as a handle
    // of a found board.
    ASSERT_EQ(ClientStore_Upload(board ? board : board_, player, score, nullptr, nullptr, nullptr), 0);
  }

  // Binds the call and pumps until its reply arrives (bounded).
  ClientReply Await(ClientCall call, u32* outPumps = nullptr) {
    ClientReply got = {};
    // A count left over from an earlier call would end the loop below before the first pump.
    delivered_ = 0;
    Client_Bind(&binding_, call, OnReply, &got);
    u32 pumps = 0;
    // The limit turns a missing reply into a failed expectation and a zeroed result instead of a
    // hang.
    while (!delivered_ && pumps < 50) {
      Client_Pump();
      ++pumps;
    }
    // This has to be an EXPECT, since googletest's fatal assertions only compile in functions that
    // return void.
    EXPECT_TRUE(delivered_) << "no reply";
    if (outPumps) *outPumps = pumps;
    return got;
  }

  // Copies the reply into the caller's variable, so nothing points at the client's own reply once
  // the callback is over. It counts deliveries rather than setting a flag, which lets a test
  // notice a second one.
  static void OnReply(const ClientReply* reply, void* context) {
    *static_cast<ClientReply*>(context) = *reply;
    ++delivered_;
  }

  // Reads the rows one by one, then asks for the index just past the last one, which must be
  // refused. Each use of this helper therefore checks the upper bound as well.
  std::vector<ClientEntry> Rows(const ClientReply& reply) {
    std::vector<ClientEntry> rows;
    for (i32 i = 0; i < reply.entryCount; ++i) {
      // Zeroed for each row, so a failed read adds an empty row and not the values of the row
      // before.
      ClientEntry e = {};
      EXPECT_TRUE(Client_ReadEntry(reply.entries, i, &e)) << i;
      rows.push_back(e);
    }
    ClientEntry past;
    EXPECT_FALSE(Client_ReadEntry(reply.entries, reply.entryCount, &past));
    return rows;
  }

  // (user, rank, score) of every row.
  static void ExpectRows(const std::vector<ClientEntry>& rows, const std::vector<ClientEntry>& want) {
    // Stops here on a size mismatch, because the loop indexes both vectors with the same i.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].userId, want[i].userId) << "row " << i;
      EXPECT_EQ(rows[i].globalRank, want[i].globalRank) << "row " << i;
      EXPECT_EQ(rows[i].score, want[i].score) << "row " << i;
    }
  }

  u64 board_ = 0;
  ClientBinding binding_ = {};
  static int delivered_;
};

int Client::delivered_ = 0;

TEST_F(Client, RanksByScoreWithTiesInUploadOrder) {
  Seed(11, 100);
  Seed(12, 100);
  Seed(13, 150);
  Seed(14, 50);
  // The user's 100 comes after the 100s of players 11 and 12 and behind the 150 of player 13,
  // which makes rank 4 and pushes the 50 down to rank 5. A previous rank of 0 means there was no
  // entry before.
  ClientReply up = Await(Client_UploadScore(board_, 100));
  EXPECT_TRUE(up.success);
  EXPECT_TRUE(up.changed);
  EXPECT_EQ(up.previousRank, 0);
  EXPECT_EQ(up.newRank, 4) << "a tie goes behind the earlier uploads";

  ExpectRows(Rows(Await(Client_DownloadRange(board_, CLIENT_RANGE_GLOBAL, 1, 10))),
             {{13, 1, 150}, {11, 2, 100}, {12, 3, 100}, {kSelf, 4, 100}, {14, 5, 50}});

  struct KeepBestCase {
    i32 score;
    u32 changed;
    i32 newRank;
    i32 previousRank;
  };
  // The rows build on each other and cannot be reordered. For example, the 150 moves the user from
  // rank 4 to rank 2, and that 2 is the previous rank the 151 must report.
  const KeepBestCase cases[] = {
      {90, 0, 4, 4},    // worse: the stored score stays
      {100, 0, 4, 4},   // equal: the older upload keeps its place
      {150, 1, 2, 4},   // better, tying the leader who uploaded first
      {151, 1, 1, 2},
  };
  for (const KeepBestCase& c : cases) {
    ClientReply r = Await(Client_UploadScore(board_, c.score));
    EXPECT_TRUE(r.success) << c.score;
    // The reply repeats the score that was sent, even when it is not kept: after the 90 it says 90
    // while the board still holds 100.
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.changed, c.changed) << c.score;
    EXPECT_EQ(r.newRank, c.newRank) << c.score;
    EXPECT_EQ(r.previousRank, c.previousRank) << c.score;
  }
  ExpectRows(Rows(Await(Client_DownloadRange(board_, CLIENT_RANGE_GLOBAL, 1, 2))), {{kSelf, 1, 151}, {13, 2, 150}});
}

TEST_F(Client, GlobalAndAroundUserRangesClipToTheBoard) {
  // Player 101 gets 990, player 102 gets 980, and so on down to 940 for player 106.
  for (u64 p = 1; p <= 6; ++p) Seed(100 + p, 1000 - static_cast<i32>(p) * 10);  // ranks 1..6
  Await(Client_UploadScore(board_, 975));  // between 980 and 970: rank 3 of 7
  struct RangeCase {
    u32 range;
    i32 first;
    i32 last;
    std::vector<i32> ranks;
  };
  // Global bounds are ranks counted from 1, while around-user bounds are offsets from the user's
  // rank 3. So -5..1 means ranks -2 to 4 and is cut to 1 to 4, and 2..9 means ranks 5 to 12 and is
  // cut to 5 to 7. Bounds in reverse order give no rows.
  const RangeCase cases[] = {
      {CLIENT_RANGE_GLOBAL, 1, 3, {1, 2, 3}},
      {CLIENT_RANGE_GLOBAL, 0, 2, {1, 2}},
      {CLIENT_RANGE_GLOBAL, 6, 20, {6, 7}},
      {CLIENT_RANGE_GLOBAL, 8, 9, {}},
      {CLIENT_RANGE_GLOBAL, 3, 2, {}},
      {CLIENT_RANGE_AROUND_USER, 0, 0, {3}},
      {CLIENT_RANGE_AROUND_USER, -1, 1, {2, 3, 4}},
      {CLIENT_RANGE_AROUND_USER, -5, 1, {1, 2, 3, 4}},
      {CLIENT_RANGE_AROUND_USER, 2, 9, {5, 6, 7}},
  };
  for (const RangeCase& c : cases) {
    std::vector<ClientEntry> rows = Rows(Await(Client_DownloadRange(board_, c.range, c.first, c.last)));
    std::vector<i32> ranks;
    for (const ClientEntry& e : rows) ranks.push_back(e.globalRank);
    EXPECT_EQ(ranks, c.ranks) << "range " << c.range << " " << c.first << ".." << c.last;
  }
  // The table compares ranks only, so this ties offset 0 to the user's own row.
  ASSERT_EQ(Rows(Await(Client_DownloadRange(board_, CLIENT_RANGE_AROUND_USER, 0, 0)))[0].userId, kSelf);

  // The board does hold a row, that of player 101. The empty result must therefore come from the
  // user's missing entry and not from an empty board.
  u64 empty = ClientStore_FindBoard(ClientApp_BoardName(2));
  Seed(101, 5, empty);
  EXPECT_EQ(Await(Client_DownloadRange(empty, CLIENT_RANGE_AROUND_USER, -2, 2)).entryCount, 0)
      << "no rows around a user without an entry";
}

TEST_F(Client, DownloadForUsersGivesThoseWithScoresInRankOrder) {
  Seed(21, 10);
  Seed(22, 30);
  Seed(23, 20);
  const u64 asked[] = {21, 99, 22, 21};  // 99 has no entry, 21 is listed twice
  // Rows follow the ranking, not the order asked for, and keep their rank on the whole board:
  // player 21 is third because player 23, who was not asked for, lies in between.
  ExpectRows(Rows(Await(Client_DownloadUsers(board_, asked, 4))), {{22, 1, 30}, {21, 3, 10}});
  // An empty list of users on a valid board still gets a reply, just one without rows.
  EXPECT_EQ(Await(Client_DownloadUsers(board_, asked, 0)).entryCount, 0);
}

TEST_F(Client, RepliesWaitForTheirLatencyAndTheirBinding) {
  Client_SetLatency(3);
  u32 pumps = 0;
  Await(Client_FindBoard(ClientApp_BoardName(0)), &pumps);
  EXPECT_EQ(pumps, 3u);

  Client_SetLatency(1);
  ClientCall late = Client_FindBoard(ClientApp_BoardName(0));
  Client_Pump();
  Client_Pump();  // due, but nobody bound it yet: it waits
  // One pump is enough because the reply is already due, yet it is still a pump that delivers it
  // and not the binding itself.
  ClientReply r = Await(late, &pumps);
  EXPECT_EQ(pumps, 1u);
  EXPECT_TRUE(r.found);

  ClientReply got = {};
  delivered_ = 0;
  ClientCall dropped = Client_FindBoard(ClientApp_BoardName(0));
  Client_Bind(&binding_, dropped, OnReply, &got);
  Client_Unbind(&binding_);
  Client_Pump();
  // Binding the same call again brings nothing back. Unlike the late binding above, where the
  // reply waited, the unbinding has given up the result for good.
  Client_Bind(&binding_, dropped, OnReply, &got);
  Client_Pump();
  EXPECT_EQ(delivered_, 0) << "unbinding drops the result";

  ClientCall first = Client_FindBoard(ClientApp_BoardName(0));
  ClientCall second = Client_FindBoard("NO_SUCH_BOARD");
  Client_Bind(&binding_, first, OnReply, &got);
  Client_Bind(&binding_, second, OnReply, &got);  // replaces the first
  Client_Pump();
  Client_Pump();
  // One delivery for two calls shows that the first reply went nowhere. The count is needed beside
  // the check below, because got.found would also be false if no reply had come.
  EXPECT_EQ(delivered_, 1);
  EXPECT_FALSE(got.found);
  Client_Unbind(&binding_);
}

TEST_F(Client, FailureModesAndInvalidHandles) {
  // An I/O failure still gives a call, whose reply carries the error. A refusal gives call 0 at
  // once, so there is nothing to wait for.
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_IO);
  EXPECT_TRUE(Await(Client_DownloadRange(board_, CLIENT_RANGE_GLOBAL, 1, 5)).ioFailure);
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_REFUSE);
  EXPECT_EQ(Client_DownloadRange(board_, CLIENT_RANGE_GLOBAL, 1, 5), 0u);
  Client_SetFailure(CLIENT_OP_DOWNLOAD, CLIENT_FAIL_NONE);

  Client_SetFailure(CLIENT_OP_UPLOAD, CLIENT_FAIL_SILENT);
  ClientReply got = {};
  delivered_ = 0;
  Client_Bind(&binding_, Client_UploadScore(board_, 5), OnReply, &got);
  // Pumps by hand, because Await would report the missing reply as an error.
  for (int i = 0; i < 20; ++i) Client_Pump();
  EXPECT_EQ(delivered_, 0) << "a silent call never answers";
  Client_Unbind(&binding_);
  Client_SetFailure(CLIENT_OP_UPLOAD, CLIENT_FAIL_NONE);
  EXPECT_EQ(ClientStore_CountEntries(board_), 0) << "a lost upload stores nothing";

  Client_SetSignedIn(0);
  EXPECT_TRUE(Await(Client_FindBoard(ClientApp_BoardName(0))).ioFailure) << "signed out: no service";
  Client_SetSignedIn(1);

  EXPECT_FALSE(Await(Client_FindBoard("NO_SUCH_BOARD")).found);
  EXPECT_EQ(Client_UploadScore(123456, 5), 0u) << "an invalid board handle gives call 0";
  EXPECT_EQ(Client_DownloadRange(123456, CLIENT_RANGE_GLOBAL, 1, 5), 0u);
  EXPECT_EQ(Client_DownloadUsers(0, nullptr, 0), 0u);

  // Once stopped, requests give call 0 and queries give zero. This differs from being signed out,
  // where the call is accepted and its reply reports an I/O failure.
  Client_Stop();
  EXPECT_EQ(Client_FindBoard(ClientApp_BoardName(0)), 0u);
  EXPECT_EQ(Client_RequestStats(), 0u);
  EXPECT_EQ(Client_IsSignedIn(), 0u);
  EXPECT_EQ(Client_GetUserId(), 0u);
  EXPECT_EQ(Client_GetFriendCount(), 0);
}

TEST_F(Client, RepliesReachOnlyThePumpingThreadWhileAJobThreadBinds) {
  // The callback captures nothing, so what it touches has to be static. Statics keep their values
  // when the test is repeated in one process, hence the resets below.
  static std::atomic<int> handled{0};
  static std::atomic<int> wrongThread{0};
  static std::thread::id pumping;
  // Set before the worker exists, so no thread can read the id while it is being written.
  pumping = std::this_thread::get_id();
  handled = 0;
  wrongThread = 0;
  std::atomic<bool> done{false};
  std::atomic<bool> giveUp{false};
  std::thread worker([&] {
    // Static storage keeps the binding valid after the worker ends, even if it gives up with a
    // call still bound.
    static ClientBinding binding;
    for (int i = 0; i < 100 && !giveUp; ++i) {
      // Read before the call is made. If it were read after the binding, a quick reply could
      // already be counted, and the worker would wait for one more that never comes.
      int before = handled.load();
      ClientCall call = i % 2 ? Client_FindBoard(ClientApp_BoardName(i % 51))
                              : Client_DownloadRange(board_, CLIENT_RANGE_GLOBAL, 1, 3);
      Client_Bind(&binding, call,
                  [](const ClientReply*, void*) {
                    if (std::this_thread::get_id() != pumping) ++wrongThread;
                    ++handled;
                  },
                  nullptr);
      while (handled.load() == before && !giveUp) std::this_thread::yield();
    }
    done = true;
  });
  // Pump until the worker is through; the bound only keeps a broken build
  // from hanging (a starved worker on a loaded machine must still finish).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    Client_Pump();
    std::this_thread::yield();
  }
  // Must come before the join, or a worker still waiting for a reply would never end once the
  // pumping has stopped.
  giveUp = true;
  worker.join();
  EXPECT_EQ(handled.load(), 100);
  EXPECT_EQ(wrongThread.load(), 0);
}

TEST_F(Client, BoardsSurviveARestartOfTheProcess) {
  Seed(31, 500);
  Client_Stop();  // the child opens the store itself
  // The statement runs in a child process, so its memory is lost to the parent. The 700 can reach
  // the checks below only through the stored database.
  EXPECT_EXIT(
      {
        if (!Client_Start()) _exit(2);
        ClientCall call = Client_UploadScore(board_, 700);
        _exit(call ? 0 : 1);  // no shutdown: the upload must already be safe
      },
      ::testing::ExitedWithCode(0), "");
  ASSERT_EQ(Client_Start(), 1u);
  ExpectRows(Rows(Await(Client_DownloadRange(board_, CLIENT_RANGE_GLOBAL, 1, 5))), {{kSelf, 1, 700}, {31, 2, 500}});
  char name[64];
  Client_GetPersonaName(31, name, sizeof name);
  EXPECT_STREQ(name, "player 31");
  Client_GetPersonaName(kSelf, name, sizeof name);
  EXPECT_STREQ(name, "Pilot");
  Client_GetPersonaName(555, name, sizeof name);
  EXPECT_STREQ(name, "");
}

TEST_F(Client, SeedGivesATiedTopAndFriendsWithAndWithoutScores) {
  // A copy, so that filling in the friends leaves the settings the client was started with as they
  // are.
  ClientSettings seeded = settings_;
  ASSERT_EQ(ClientSeed_Fill(&seeded), 0);
  u64 master = ClientStore_FindBoard(ClientApp_BoardName(0));
  EXPECT_GE(ClientStore_CountEntries(master), 75);
  std::vector<ClientEntry> top = Rows(Await(Client_DownloadRange(master, CLIENT_RANGE_GLOBAL, 1, 4)));
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0].score, top[1].score);
  EXPECT_EQ(top[1].score, top[2].score);
  // The tie must be exactly three wide at the top, with the fourth score strictly lower.
  EXPECT_GT(top[2].score, top[3].score);
  EXPECT_NE(ClientStore_PlayerRank(master, kSelf), 0);
  // Guards the fixed array of 25 ids and the loop that fills it.
  ASSERT_EQ(seeded.friendCount, 25u);
  u64 ids[25];
  for (u32 i = 0; i < 25; ++i) ids[i] = seeded.friends[i].id;
  i32 withScores = Await(Client_DownloadUsers(master, ids, 25)).entryCount;
  // Together with the next check this demands both kinds of friend, some with an entry and some
  // without.
  EXPECT_GT(withScores, 0);
  EXPECT_LT(withScores, 25);

  std::string ini = root_ + "/seeded/demo.ini";
  ASSERT_EQ(ClientSeed_WriteSettingsFile(ini.c_str(), &seeded), 0);
  ClientSettings read;
  Client_DefaultSettings(&read);
  ASSERT_EQ(Client_ReadSettingsFile(ini.c_str(), &read), 0);
  EXPECT_EQ(read.userId, seeded.userId);
  EXPECT_STREQ(read.databasePath, seeded.databasePath);
  ASSERT_EQ(read.friendCount, 25u);
  // Checking the last friend shows that the list came back whole and not only at its start.
  EXPECT_EQ(read.friends[24].id, seeded.friends[24].id);
  EXPECT_STREQ(read.friends[24].persona, seeded.friends[24].persona);
}

}  // namespace
