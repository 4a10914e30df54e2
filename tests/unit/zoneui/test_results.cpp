/*
 * Feeds end-of-zone values to Results_Compute and checks the XP, tiers, medals and records it
 * leaves in globals and in the profile. The table-driven test plays zone 1 with zone 2 as the next
 * zone, and the two tests after it cover zone 0, a next zone that is already open, and final zone
 * 50. Run values and stored bests have to be in place before the call, because it compares them
 * and then overwrites the bests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/frontend/savedata.h"
#include "game/zone/results.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"
#include "tests/support/zone_fixture.h"

namespace {

// Zone 1: survivors 5/8/10, times 300/240/180, scores 1000/2000/3000; zone 2
// needs 20 XP.
struct ResultRun {
  const char* name;
  i32 score, rescued, seconds, lives;
  // Profile contents before the run.
  i32 bestScore, bestRescues, bestTime, storedXp;
  // Expected.
  i32 scoreXp, rescueXp, timeXp;
  // A gain counts only XP for tiers not reached before: "worse replay" earns 20 for rescues and 20
  // for time, yet gains 0 because its stored records are already at tier 3.
  i32 scoreGain, rescueGain, timeGain;
  // Tiers come from the best record after the run. The time tier is 1 even when no limit is met,
  // as "nothing met" shows, while the rescue tier starts at 0. alreadyHeld is 1 for the run below
  // its stored tiers and 0 for the one that equals them.
  i32 timeTier, rescueTier, oldRescueTier, alreadyHeld, unlocked, locked, perfect;
};

// In "first targets", 1000 points give 10 XP, 5 survivors 20 and 299 seconds 20. The total of 50
// passes the 20 that zone 2 needs, so it unlocks; "nothing met" totals 0 and leaves it locked.
const ResultRun k_Runs[] = {
    {"nothing met", 10, 0, 400, 3, 0, 0, PROFILE_NO_TIME, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
    {"first targets", 1000, 5, 299, 3, 0, 0, PROFILE_NO_TIME, 0, 10, 20, 20, 10, 20, 20, 1, 1, 0, 0, 1, 0, 0},
    {"limit + 1 is no time XP", 0, 0, 301, 3, 0, 0, PROFILE_NO_TIME, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
    {"stored limit + 1 counts", 0, 0, 299, 3, 0, 0, 301, 20, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0},
    {"perfect", 3000, 10, 100, 3, 0, 0, PROFILE_NO_TIME, 0, 30, 60, 60, 30, 60, 60, 3, 3, 0, 0, 1, 0, 1},
    {"perfect needs three lives", 3000, 10, 100, 20, 0, 0, PROFILE_NO_TIME, 0, 30, 60, 60, 30, 60, 60, 3, 3, 0, 0, 1, 0, 0},
    {"worse replay", 0, 5, 250, 3, 3000, 10, 170, 150, 0, 20, 20, 0, 0, 0, 3, 3, 3, 1, 1, 0, 0},
    {"equal tiers", 0, 10, 170, 3, 3000, 10, 170, 150, 0, 60, 60, 0, 0, 0, 3, 3, 3, 0, 1, 0, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it must share a namespace with ResultRun;
// a failure then prints the row's name instead of raw bytes.
void PrintTo(const ResultRun& r, std::ostream* os) { *os << r.name; }

class ResultsTest : public ::testing::TestWithParam<ResultRun> {
 protected:
  void SetUp() override {
    ZoneFixture_Apply();
    i32 fields[FIXTURE_FIELDS];
    for (i32 f = 0; f < FIXTURE_FIELDS; ++f) fields[f] = k_FixtureZone2[f];
    ZoneFixture_SetZone(2, fields);
  }
};

TEST_P(ResultsTest, RunsIntoXpMedalsAndRecords) {
  const ResultRun& r = GetParam();
  g_Score = r.score;
  g_Survivors = r.rescued;
  g_Engineers = 0;
  // The timer runs at 60 per second. The extra 59 checks that a part second is dropped: 299 * 60 +
  // 59 = 17999 still counts as 299.
  g_ZoneTimer = r.seconds * 60 + 59;
  g_Lives = r.lives;
  Profile_SetSlotWord(1, ZONE_WORD_BEST_SCORE, r.bestScore);
  Profile_SetSlotWord(1, ZONE_WORD_BEST_RESCUES, r.bestRescues);
  Profile_SetSlotWord(1, ZONE_WORD_BEST_TIME, r.bestTime);
  Profile_SetSlotWord(1, ZONE_WORD_XP, r.storedXp);
  // Read before the run, so that the check is for one more completion and not for a fixed total.
  const i32 completed = Profile_GetSlotValue(PROFILE_VALUE_ZONES_COMPLETED);
  Results_Compute();
  EXPECT_EQ(g_ResultRunScoreXp, r.scoreXp);
  EXPECT_EQ(g_ResultRunRescueXp, r.rescueXp);
  EXPECT_EQ(g_ResultRunTimeXp, r.timeXp);
  EXPECT_EQ(g_ResultScoreXpGain, r.scoreGain);
  EXPECT_EQ(g_ResultRescueXpGain, r.rescueGain);
  EXPECT_EQ(g_ResultTimeXpGain, r.timeGain);
  EXPECT_EQ(g_ResultBestTimeTier, r.timeTier);
  EXPECT_EQ(g_ResultBestRescueTier, r.rescueTier);
  EXPECT_EQ(g_ResultOldRescueTier, r.oldRescueTier);
  EXPECT_EQ(g_MedalAlreadyHeld, r.alreadyHeld);
  EXPECT_EQ(g_NewZoneUnlocked, r.unlocked);
  EXPECT_EQ(g_NextZoneLocked, r.locked);
  EXPECT_EQ(g_ResultPrevZoneXp, r.storedXp);
  const i32 gains = r.scoreGain + r.rescueGain + r.timeGain;
  const i32 runTotal = r.scoreXp + r.rescueXp + r.timeXp;
  // Stored XP never falls: "worse replay" keeps max(150 + 0, 40) = 150.
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_XP), std::max(r.storedXp + gains, runTotal));
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_BEST_SCORE), std::max(r.bestScore, r.score));
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_BEST_RESCUES), std::max(r.bestRescues, r.rescued));
  // Time improves downwards, hence min where the other records take max.
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_BEST_TIME), std::min(r.bestTime, r.seconds));
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_PERFECT), r.perfect);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_PERFECT_ZONE_FIRST) != 0, r.perfect != 0);
  EXPECT_EQ(Profile_GetSlotWord(2, ZONE_WORD_STATE), r.unlocked);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_ZONES_COMPLETED), completed + 1);
  EXPECT_EQ(g_SaveDirty, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, ResultsTest, ::testing::ValuesIn(k_Runs),
                         [](const ::testing::TestParamInfo<ResultRun>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. "limit + 1" becomes "limit___1".
                           std::string n = info.param.name;
                           // The cast below matters because isalnum is undefined for negative char
                           // values.
                           for (char& c : n)
                             if (!isalnum((unsigned char)c)) c = '_';
                           return n;
                         });

TEST(ResultsEdgeTest, ZoneZeroPerfectAwardsNoOtherZonesMedal) {
  ZoneFixture_Apply();
  i32 fields[FIXTURE_FIELDS];
  for (i32 f = 0; f < FIXTURE_FIELDS; ++f) fields[f] = k_FixtureZone1[f];
  fields[0] = 0;
  ZoneFixture_SetZone(0, fields);
  g_CurrentZone = 0;
  g_Score = 3000;
  g_Survivors = 10;
  // 100 seconds, together with the score and survivors above, reaches the top target of each kind.
  g_ZoneTimer = 100 * 60;
  Results_Compute();
  EXPECT_EQ(Profile_GetSlotWord(0, ZONE_WORD_PERFECT), 1);
  // Medal 44 + zone would be zone 18's award (medal 44 is not a perfect medal).
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_PERFECT_ZONE_FIRST - 1), 0);
}

TEST(ResultsEdgeTest, AnUnlockedNextZoneStaysAndTheFinalZoneEnds) {
  ZoneFixture_Apply();
  // State 2 has to survive, whereas writing the usual unlock value of 1 would lower it.
  Profile_SetSlotWord(2, ZONE_WORD_STATE, 2);
  g_Score = 3000;
  g_Survivors = 10;
  g_ZoneTimer = 100 * 60;
  Results_Compute();
  EXPECT_EQ(g_NewZoneUnlocked, 0);
  EXPECT_EQ(Profile_GetSlotWord(2, ZONE_WORD_STATE), 2);

  i32 fields[FIXTURE_FIELDS];
  for (i32 f = 0; f < FIXTURE_FIELDS; ++f) fields[f] = k_FixtureZone1[f];
  fields[0] = 50;
  // Score, survivors and timer carry over from the first half of the test.
  ZoneFixture_SetZone(50, fields);
  g_CurrentZone = 50;
  g_FcDesktopNewComms = 0;
  Results_Compute();
  EXPECT_EQ(g_FinalZoneCompleted, 1);
  EXPECT_EQ(g_NewZoneUnlocked, 1);  // zone 51 asks for nothing
  EXPECT_EQ(g_FcDesktopNewComms, 1);
  EXPECT_TRUE(Medal_IsUnlocked(MEDAL_GAME_WON));
  // Cleared again to show that repeating the final zone does not raise the flag a second time.
  g_FcDesktopNewComms = 0;
  Results_Compute();
  EXPECT_EQ(g_FcDesktopNewComms, 0);
}

}  // namespace
