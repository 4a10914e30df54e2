// The Steam layer over the stand-in: start-up, the guard, achievements,
// friends, language, name lists, overlay and the crash note.
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "source/os/common/rc4.h"
#include "source/os/linux/file.h"
#include "source/os/linux/platform.h"
#include "steam/steam_namelist.h"
#include "steam_fixture.h"

namespace {

// Appends the number without padding, so "n" and 7 give "n7". The name lists and the friends tests
// use it for both input and expected text.
std::string Numbered(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

struct LanguageCase {
  const char* name;
  i32 code;
};

TEST(SteamLanguage, NamesMapToEngineCodes) {
  // Case does not matter, but the whole name has to match: "french " with a trailing space gets
  // 405, the same code as an empty, unknown or null name. Some names share a code, such as the two
  // kinds of Chinese with 71.
  const LanguageCase cases[] = {
      {"FrEnCh", 119},  {"french", 119},     {"GERMAN", 131},   {"italian", 172}, {"Spanish", 339},
      {"brazilian", 293}, {"portuguese", 293}, {"schinese", 71}, {"tchinese", 71}, {"english", 104},
      {"turkish", 370}, {"bulgarian", 54},   {"", 405},         {"klingon", 405}, {"french ", 405},
  };
  for (const LanguageCase& c : cases) EXPECT_EQ(Language_FromName(c.name), c.code) << '"' << c.name << '"';
  EXPECT_EQ(Language_FromName(nullptr), 405);
}

// Tests the layer from start-up to shutdown. Settings are taken at the start, so a test changes
// settings_ first, either directly or by reading a settings text, and only then calls Start. Some
// tests call Steam_Init themselves to look at the state before the first pump or after a failed
// start.
class SteamLayer : public SteamFixture {
 protected:
  // Reads settings text as the stand-in reads a QUELT_ONLINE file; its result.
  i32 ReadSettings(const char* text, ClientSettings* into) {
    const std::string ini = root_ + "/online.ini";
    FILE* f = fopen(ini.c_str(), "w");
    // A value of its own, apart from the 0 and -2 expected of the reader, so a file that could not
    // be written is not taken for malformed text.
    if (!f) return -100;
    fputs(text, f);
    // Closing writes out the buffered text, which has to be in the file before it is read back.
    fclose(f);
    return Client_ReadSettingsFile(ini.c_str(), into);
  }
};

TEST_F(SteamLayer, LanguageComesFromTheConfiguredUser) {
  snprintf(settings_.language, sizeof settings_.language, "french");
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Language_FromSteam(), 119);
  Steam_Shutdown();
  EXPECT_EQ(Language_FromSteam(), 405);  // nothing answers after shutdown
}

TEST_F(SteamLayer, LanguageFromTheSettingsFileIsLowerCased) {
  ASSERT_EQ(ReadSettings("[user]\nid = 1234\npersona = Ace\nlanguage = ItAlIaN\n", &settings_), 0);
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Language_FromSteam(), 172);
  // The id in the file replaces the one the fixture had set.
  EXPECT_EQ(Steam_GetUserId(), 1234u);
}

TEST_F(SteamLayer, SettingsSignTheUserOutAndInOnGivenPumpsAndSetTheReplyTimeout) {
  // A change takes effect within the pump of the given number: pump 3 already shows the user
  // signed out, and pump 5 shows the user signed in again.
  ASSERT_EQ(ReadSettings("[user]\nsign_out_at = 3\nsign_in_at = 5\n[service]\ntimeout = 250\n", &settings_), 0);
  ASSERT_EQ(Start(), 0);  // pump 1
  // The start carries the timeout from the settings over to the leaderboard jobs.
  EXPECT_EQ(g_SteamLeaderboardTimeoutMs, 250u);
  const u32 signedIn[] = {1, 0, 0, 1, 1};  // after pumps 2 to 6
  for (u32 i = 0; i < 5; ++i) {
    Steam_Update();
    EXPECT_EQ(Steam_IsLoggedOn(), signedIn[i]) << "pump " << Client_GetPumpCount();
  }
  // A pump number of 0, a word in place of a number, and timeouts of 0 and 600001 must each be
  // rejected.
  const char* const malformed[] = {"[user]\nsign_out_at = 0\n", "[user]\nsign_in_at = soon\n",
                                   "[service]\ntimeout = 0\n", "[service]\ntimeout = 600001\n"};
  for (const char* text : malformed) {
    ClientSettings s;
    // Each text starts from fresh defaults, so nothing carries over from the text before.
    Client_DefaultSettings(&s);
    EXPECT_EQ(ReadSettings(text, &s), -2) << text;
  }
}

// --- Name lists ---------------------------------------------------------------

struct NameListCase {
  const char* label;
  // A std::string and not a plain pointer, because one text has a zero byte in the middle and its
  // full length must reach the parser.
  std::string text;
  std::vector<std::string> names;  // entries 0.. expected; the rest must be empty
};

TEST(SteamNameList, SplitsLinesByTheListRules) {
  std::string longLine(300, 'x');
  std::string sixtyFive;
  // Makes n0 to n64, one line more than the expected list below, which ends at n63.
  for (int i = 0; i < 65; ++i) sixtyFive += Numbered("n", i) + "\n";
  std::vector<std::string> first64;
  for (int i = 0; i < 64; ++i) first64.push_back(Numbered("n", i));
  // The zero-byte text gives its length of 8 explicitly, or the string would already end at the
  // zero. In the cut-line case 250 letters, 20 spaces and a z are cut at 255, which leaves five
  // spaces at the end. They must go too, so the trimming has to come after the cut.
  const NameListCase cases[] = {
      {"line feeds", "alpha\nbeta\ngamma", {"alpha", "beta", "gamma"}},
      {"crlf like lf", "alpha\r\nbeta\r\ngamma\r\n", {"alpha", "beta", "gamma"}},
      {"trailing spaces and cr", "alpha  \r\nbeta \r \n", {"alpha", "beta"}},
      {"inner spaces kept", "two words\n  lead\n", {"two words", "  lead"}},
      {"empty lines keep their ids", "a\n\nc\n", {"a", "", "c"}},
      {"zero byte ends the text", std::string("a\nb\0c\nd\n", 8), {"a", "b"}},
      {"long line cut at 255", longLine + "\nnext", {std::string(255, 'x'), "next"}},
      {"cut line loses trailing spaces", std::string(250, 'y') + std::string(20, ' ') + "z\n",
       {std::string(250, 'y')}},
      {"lines past 64 ignored", sixtyFive, first64},
      {"empty text", "", {}},
  };
  static char table[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];
  for (const NameListCase& c : cases) {
    // The filler shows whether the parser clears the entries it has no line for. Without it, names
    // from the case before could remain unnoticed.
    memset(table, '?', sizeof table);
    SteamNameList_Parse(c.text.data(), static_cast<u32>(c.text.size()), table);
    for (u32 i = 0; i < STEAM_NAME_TABLE_SIZE; ++i) {
      // Past the expected names each remaining entry of the table must be empty.
      std::string want = i < c.names.size() ? c.names[i] : "";
      EXPECT_EQ(std::string(table[i]), want) << c.label << ", entry " << i;
    }
  }
}

// Adds nothing to the fixture; it only gives the file tests a suite name of their own.
class SteamNameListFile : public SteamFixture {};

TEST_F(SteamNameListFile, EncipheredFileLoadsAndMissingFileLeavesTableEmpty) {
  static char table[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];
  std::string plain = "FIRST\r\nSECOND  \n";
  std::string cipher(plain.size(), '\0');
  // RC4 uses the same operation in both directions, so the function that deciphers the list can
  // also make the test file.
  ASSERT_EQ(Rc4_Crypt(plain.data(), cipher.data(), static_cast<u32>(plain.size()), QUELT_NAMELIST_KEY,
                      STEAM_NAMELIST_KEY_LENGTH),
            0);
  std::string path = root_ + "/list.dat";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Written by size, as enciphered bytes can include zeros.
  fwrite(cipher.data(), 1, cipher.size(), f);
  fclose(f);
  ASSERT_EQ(SteamNameList_Load(path.c_str(), table), 0);
  EXPECT_STREQ(table[0], "FIRST");
  EXPECT_STREQ(table[1], "SECOND");
  EXPECT_STREQ(table[2], "");

  // The table still holds the two names from the load above, so this also shows that a missing
  // file clears it. The result is 1, not 0, though start-up does not treat a missing list as an
  // error.
  EXPECT_EQ(SteamNameList_Load((root_ + "/missing.dat").c_str(), table), 1);
  for (u32 i = 0; i < STEAM_NAME_TABLE_SIZE; ++i) EXPECT_STREQ(table[i], "") << i;
}

TEST_F(SteamNameListFile, GeneratedListsMatchTheServiceNames) {
  ASSERT_EQ(Start(), 0);
  // The index in the table is the id the program uses. A list shifted by one line would address
  // the wrong achievement or board, so names are compared place by place.
  for (u32 i = 0; i < CLIENT_APP_ACHIEVEMENT_COUNT; ++i)
    EXPECT_STREQ(g_AchievementNames[i], ClientApp_AchievementName(i)) << i;
  // The entry after the last name must be empty, which shows that the list is not longer than the
  // service's own.
  EXPECT_STREQ(g_AchievementNames[CLIENT_APP_ACHIEVEMENT_COUNT], "");
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) EXPECT_STREQ(g_LeaderboardNames[i], ClientApp_BoardName(i)) << i;
  EXPECT_STREQ(g_LeaderboardNames[CLIENT_APP_BOARD_COUNT], "");
}

TEST_F(SteamNameListFile, StartUpSucceedsWithoutTheListFiles) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The lists are looked for relative to the working directory, so moving away hides them. The
  // directory belongs to the whole process and has to be restored at the end.
  ASSERT_EQ(chdir(root_.c_str()), 0);  // no data/ folder here
  i32 rc = Start();
  // An EXPECT, like the checks that follow, so that a failure cannot skip the return to the old
  // directory.
  EXPECT_EQ(rc, 0);
  EXPECT_STREQ(g_AchievementNames[0], "");
  EXPECT_STREQ(g_LeaderboardNames[0], "");
  // An empty name is no achievement the service knows.
  EXPECT_EQ(Achievement_Unlock(0), -1);
  // Without board names every find fails: the request ends with -7.
  u32 rank = 0;
  EXPECT_EQ(SteamLeaderboard_GetPlayerRank(0, &rank), 0);
  EXPECT_TRUE(PumpUntilIdle());
  EXPECT_EQ(Steam_GetLastResult(), -7);
  ASSERT_EQ(chdir(cwd), 0);
}

// --- Start-up ----------------------------------------------------------------------

TEST_F(SteamLayer, StartUpFailsWhenTheServiceOrTheStatsRequestFails) {
  // The two failures strike at different points. When the stats request fails, the service is
  // already running, so Steam_Init has to stop it again before it returns -1.
  const u32 ops[] = {CLIENT_OP_START, CLIENT_OP_REQUEST_STATS};
  for (u32 op : ops) {
    settings_.failures[op] = CLIENT_FAIL_REFUSE;
    Client_UseSettings(&settings_);
    EXPECT_EQ(Steam_Init(), -1) << op;
    EXPECT_EQ(g_SteamInitialised, 0u);
    EXPECT_EQ(Client_IsStarted(), 0u) << "a failed start leaves nothing running";
    settings_.failures[op] = CLIENT_FAIL_NONE;
  }
  // After the failed attempts a normal start must still work in the same process.
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(g_SteamInitialised, 1u);
  EXPECT_EQ(Steam_Shutdown(), 0);
  EXPECT_EQ(g_SteamInitialised, 0u);
}

TEST_F(SteamLayer, IdentityOfTheConfiguredUser) {
  settings_.userId = 4242;
  settings_.signedIn = 0;
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Steam_GetUserId(), 4242u);
  EXPECT_EQ(Steam_IsLoggedOn(), 0u);
  // Two pumps ahead, so the first update must leave the user signed out and only the second signs
  // the user in.
  Client_ScheduleSignedIn(Client_GetPumpCount() + 2, 1);
  Steam_Update();
  EXPECT_EQ(Steam_IsLoggedOn(), 0u);
  Steam_Update();
  EXPECT_EQ(Steam_IsLoggedOn(), 1u);
  i32 user = 0;
  EXPECT_EQ(Steam_GetActiveUser(&user, "prompt"), 0);
  EXPECT_EQ(user, 1);
  Steam_Shutdown();
  EXPECT_EQ(Steam_IsLoggedOn(), 0u);
  // The layer differs here from the client beneath it, which gives id 0 once it is stopped.
  EXPECT_NE(Steam_GetUserId(), 0u) << "a fallback ID keeps the save path usable";
}

// --- The guard -----------------------------------------------------------------------

TEST_F(SteamLayer, RefusedRequestsLeaveMinusThree) {
  ASSERT_EQ(Start(), 0);
  // Trophy 3 is unlocked first, so a state of 0 further down can only come from the guard and not
  // from a trophy still locked.
  ASSERT_EQ(Achievement_Unlock(3), 0);
  ASSERT_EQ(Achievement_GetState(3), 2);
  enum { BUSY, NOT_STARTED, BIT_CLEAR };
  struct GuardCase {
    const char* label;
    int how;
    u32 bit;
  };
  // A busy layer or one not started refuses all three groups of requests. A cleared feature bit is
  // checked only against its own group.
  const GuardCase cases[] = {
      {"busy", BUSY, 0},
      {"not started", NOT_STARTED, 0},
      {"achievements bit clear", BIT_CLEAR, STEAM_FEATURE_ACHIEVEMENTS},
      {"friends bit clear", BIT_CLEAR, STEAM_FEATURE_FRIENDS},
      {"leaderboards bit clear", BIT_CLEAR, STEAM_FEATURE_LEADERBOARDS},
  };
  for (const GuardCase& c : cases) {
    if (c.how == BUSY) g_SteamBusy = 1;
    if (c.how == NOT_STARTED) g_SteamInitialised = 0;
    if (c.how == BIT_CLEAR) g_SteamFeatures &= ~c.bit;
    bool all = c.how != BIT_CLEAR;
    if (all || c.bit == STEAM_FEATURE_ACHIEVEMENTS) {
      // The 99 is set before each request, so that a -3 must have been written by that request and
      // a remaining 99 shows that nothing was written.
      g_SteamLastResult = 99;
      EXPECT_EQ(Achievement_Unlock(4), -3) << c.label;
      EXPECT_EQ(g_SteamLastResult, -3) << c.label;
      g_SteamLastResult = 99;
      EXPECT_EQ(Achievement_GetState(3), 0) << c.label << ": even an achieved trophy reads 0";
      EXPECT_EQ(g_SteamLastResult, 99) << c.label << ": the state query leaves the last result";
    }
    if (all || c.bit == STEAM_FEATURE_FRIENDS) {
      FriendRecord records[2];
      i32 count = 77;
      g_SteamLastResult = 99;
      Friends_GetList(2, records, &count);
      EXPECT_EQ(g_SteamLastResult, -3) << c.label;
      // A refused list leaves the caller's count as it was, so a caller cannot rely on it being
      // set to zero.
      EXPECT_EQ(count, 77) << c.label;
    }
    if (all || c.bit == STEAM_FEATURE_LEADERBOARDS) {
      u32 rank = 0;
      g_SteamLastResult = 99;
      EXPECT_EQ(SteamLeaderboard_GetPlayerRank(0, &rank), -3) << c.label;
      EXPECT_EQ(g_SteamLastResult, -3) << c.label;
    }
    // The case changed these globals by hand, so all three are put back before the next one.
    g_SteamBusy = 0;
    g_SteamInitialised = 1;
    g_SteamFeatures = STEAM_FEATURES_DEFAULT;
  }
  Frame();
  u32 achieved = 0;
  // Asks the client directly, because the layer's own answer could be 0 for another reason.
  ASSERT_TRUE(Client_GetAchievement(ClientApp_AchievementName(4), &achieved));
  EXPECT_EQ(achieved, 0u) << "a refused unlock asks nothing of the service";
}

// --- Achievements ------------------------------------------------------------------------

TEST_F(SteamLayer, AchievementsUnlockOnceTheStatsArrived) {
  Client_UseSettings(&settings_);
  // Calls Steam_Init and not Start, because Start already includes the first pump, and that pump
  // would deliver the stats.
  ASSERT_EQ(Steam_Init(), 0);
  EXPECT_EQ(Achievement_Unlock(1), -1) << "the stats have not arrived yet";
  EXPECT_EQ(Achievement_GetState(1), 0);
  Steam_Update();
  EXPECT_EQ(Achievement_GetState(1), 0);
  EXPECT_EQ(Achievement_Unlock(1), 0);
  EXPECT_EQ(g_SteamLastResult, 0);
  EXPECT_EQ(Achievement_GetState(1), 2);
  EXPECT_EQ(Achievement_Unlock(1), 0) << "unlocking again is harmless";
  EXPECT_EQ(Achievement_GetState(1), 2);
  EXPECT_EQ(Achievement_GetState(2), 0);
  // Id 40 lies inside the table but has no name, while -1 and 64 below lie outside it.
  EXPECT_EQ(Achievement_Unlock(40), -1) << "an id without a name fails in the service";
  EXPECT_EQ(g_SteamLastResult, -1);
  EXPECT_EQ(Achievement_Unlock(-1), -1);
  EXPECT_EQ(Achievement_GetState(64), 0);
}

// Unlocking sets the achievement and then stores the stats. A failure of either step must come
// back as -1, and each step is tried with an id of its own so that the first attempt cannot
// influence the second.
TEST_F(SteamLayer, StoreFailureIsReported) {
  ASSERT_EQ(Start(), 0);
  Client_SetFailure(CLIENT_OP_STORE_STATS, CLIENT_FAIL_REFUSE);
  EXPECT_EQ(Achievement_Unlock(6), -1);
  Client_SetFailure(CLIENT_OP_STORE_STATS, CLIENT_FAIL_NONE);
  Client_SetFailure(CLIENT_OP_SET_ACHIEVEMENT, CLIENT_FAIL_REFUSE);
  EXPECT_EQ(Achievement_Unlock(7), -1);
}

TEST_F(SteamLayer, AchievementsSurviveARestartOfTheProcess) {
  Client_UseSettings(&settings_);
  // The child unlocks and dies without shutting anything down.
  EXPECT_EXIT(
      {
        if (Steam_Init() != 0) _exit(2);
        Steam_Update();
        if (Achievement_Unlock(23) != 0 || Achievement_Unlock(0) != 0) _exit(3);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The parent never unlocked anything itself, so the states it sees must come from what the child
  // left in the store.
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Achievement_GetState(23), 2);
  EXPECT_EQ(Achievement_GetState(0), 2);
  // The neighbour of 23 was not unlocked and must not be affected.
  EXPECT_EQ(Achievement_GetState(24), 0);
  Steam_Shutdown();
  // Only the user changes and the store stays the same, so a record kept without its user would
  // show up here.
  settings_.userId = 99;
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(Achievement_GetState(23), 0) << "achievements belong to their user";
}

// --- Friends -----------------------------------------------------------------------------

TEST_F(SteamLayer, FriendsListKeepsTheServiceOrderUpToTheMaximum) {
  // More friends than the 20 asked for below, so the maximum has to cut the list.
  for (u32 i = 0; i < 35; ++i) AddFriend(1000 + i, Numbered("friend ", static_cast<int>(i)).c_str());
  // Gives the first friend a name of 63 characters, which must arrive uncut. That is why the loop
  // below skips index 0 and compares this name separately.
  snprintf(settings_.friends[0].persona, sizeof settings_.friends[0].persona, "%s", std::string(63, 'n').c_str());
  ASSERT_EQ(Start(), 0);
  // One record more than the maximum, filled with a pattern, so a write past the end shows.
  FriendRecord records[21];
  memset(records, 0x55, sizeof records);
  i32 count = -1;
  Friends_GetList(20, records, &count);
  EXPECT_EQ(g_SteamLastResult, 0);
  ASSERT_EQ(count, 20);
  for (i32 i = 0; i < 20; ++i) {
    EXPECT_EQ(records[i].steamId, 1000u + i);
    if (i > 0) {
      EXPECT_EQ(std::string(records[i].personaName), Numbered("friend ", i));
    }
  }
  EXPECT_EQ(std::string(records[0].personaName), std::string(63, 'n'));
  EXPECT_EQ(records[20].steamId, 0x5555555555555555ull) << "nothing written past the maximum";

  Client_SetSignedIn(0);  // the service then answers a count of -1
  count = -1;
  Friends_GetList(20, records, &count);
  // The negative count must become 0 for the caller, and being signed out counts as an empty list
  // and not as an error.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(g_SteamLastResult, 0);
}

// --- Overlay and crash note ----------------------------------------------------------------

TEST_F(SteamLayer, OverlayArrivesAtTheNextPump) {
  ASSERT_EQ(Start(), 0);
  g_OverlayActive = 0;
  Client_ShowOverlay(1);
  // Showing the overlay only queues the change; the flag must not move until the next pump.
  EXPECT_EQ(g_OverlayActive, 0u);
  Steam_Update();
  EXPECT_EQ(g_OverlayActive, 1u);
  Client_ShowOverlay(0);
  Steam_Update();
  EXPECT_EQ(g_OverlayActive, 0u);
}

TEST_F(SteamLayer, MiniDumpWritesACrashNoteInThePerUserFolder) {
  ASSERT_EQ(Start(), 0);
  Steam_WriteMiniDump(11, nullptr);
  char path[4096];
  // Builds the path with the layer's own function, so the test looks in the current user's folder
  // without knowing where it is.
  ASSERT_EQ(UserPath_Build("crash_note.txt", path, sizeof path), 0);
  FILE* f = fopen(path, "rb");
  ASSERT_NE(f, nullptr);
  // Zeroed and read one byte short of its size, so the text always ends in a zero, as strstr
  // needs.
  char text[256] = {};
  size_t n = fread(text, 1, sizeof text - 1, f);
  fclose(f);
  EXPECT_GT(n, 0u);
  // The line feed in the pattern pins down the whole number, so "signal 110" would not match. The
  // time differs from run to run, so only its label is checked.
  EXPECT_NE(strstr(text, "signal 11\n"), nullptr) << text;
  EXPECT_NE(strstr(text, "time: "), nullptr) << text;
}

}  // namespace
