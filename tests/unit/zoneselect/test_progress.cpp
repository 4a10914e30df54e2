// The progress queries over small fixture profiles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/text.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

namespace {

// Writes the word as given, with no range check here, which lets the tests store damaged values
// such as 151 XP.
void SetZone(i32 zone, i32 word, i32 value) { Profile_SetSlotWord(zone, word, value); }

// A zone's best values: score, time in seconds, rescues.
void SetBest(i32 zone, i32 score, i32 time, i32 rescues) {
  SetZone(zone, ZONE_WORD_BEST_SCORE, score);
  SetZone(zone, ZONE_WORD_BEST_TIME, time);
  SetZone(zone, ZONE_WORD_BEST_RESCUES, rescues);
}

// The characters queued in the text renderer, in queue order.
std::string QueuedText(u32 colour) {
  // Walks the whole glyph array and goes by the used flag, not the cursor. Filtering by colour
  // lets a test tell in which colour a number was drawn.
  std::string s;
  for (const GlyphQuad& g : g_Text.glyphs)
    if (g.used && g.colour == colour) s += static_cast<char>(g.character);
  return s;
}

class ProgressTest : public ::testing::Test {
 protected:
  // Besides the profile, the queries use the current zone, the running score and timer, and the
  // new-mail flag. All are zeroed so that a result depends only on what the test stores.
  void SetUp() override {
    Profile_Init();
    SaveData_ResetProfile();
    g_CurrentZone = 0;
    g_Score = 0;
    g_ZoneTimer = 0;
    g_FcDesktopNewComms = 0;
    Text_Clear();
  }
};

// The sum is 30 + 150 + 40 + 15 = 235. The words 151 and -2 lie outside 0 to 150, so they add
// nothing and are written back as 0, while 150 is still accepted. Zone 60 is neither added nor
// changed.
TEST_F(ProgressTest, TotalXpSumsTheMainZonesAndTheBonusAndMendsDamagedWords) {
  SetZone(0, ZONE_WORD_XP, 30);
  SetZone(3, ZONE_WORD_XP, 151);  // damaged: above the most a zone can earn
  SetZone(4, ZONE_WORD_XP, -2);   // damaged
  SetZone(5, ZONE_WORD_XP, 150);
  SetZone(50, ZONE_WORD_XP, 40);
  SetZone(60, ZONE_WORD_XP, 90);  // bonus missions are not counted
  Profile_SetWord(PROFILE_WORD_BONUS_XP, 15);
  // These start away from their resting values, so the checks below prove that the call also
  // closes the map panel, clears the latch and sends a bonus zone back to zone 1.
  g_MiniMapShown = 1;
  g_MiniMapSlide = 204;
  g_FcFireLatch = 1;
  g_CurrentZone = 55;
  Progress_UpdateTotalXp();
  EXPECT_EQ(g_TotalXp, 30 + 150 + 40 + 15);
  EXPECT_EQ(Profile_GetSlotWord(3, ZONE_WORD_XP), 0);
  EXPECT_EQ(Profile_GetSlotWord(4, ZONE_WORD_XP), 0);
  EXPECT_EQ(Profile_GetSlotWord(60, ZONE_WORD_XP), 90);
  EXPECT_EQ(g_MiniMapShown, 0);
  EXPECT_EQ(g_MiniMapSlide, -10);
  EXPECT_EQ(g_FcFireLatch, 0);
  EXPECT_EQ(g_CurrentZone, 1);

  // Zone 50 is the last one the call leaves as the current zone; 55 above was replaced.
  g_CurrentZone = 50;
  Progress_UpdateTotalXp();
  EXPECT_EQ(g_CurrentZone, 50);
}

// Each time or survivor target is worth 20 and each score target 10, so meeting all nine gives 60
// + 60 + 30 = 150. The cases step across one limit at a time: 5999 points meet one score target,
// 6000 meet two.
TEST_F(ProgressTest, ZoneRatingCountsEachTargetTheBestValuesMeet) {
  // Zone 1: times 500 / 75 / 40, survivors 20 / 40 / 55, scores 5000 / 6000 / 8250.
  const struct {
    i32 score, time, rescues, xp;
  } cases[] = {
      {0, PROFILE_NO_TIME, 0, 0},  // fresh
      {8250, 40, 55, 150},         // everything
      {0, 501, 0, 20},             // the easiest time holds up to its second after
      {0, 502, 0, 0},
      {0, 75, 0, 40},  // the stricter ones hold below their second after
      {0, 76, 0, 20},
      {0, 40, 0, 60},
      {0, 41, 0, 40},
      {5999, PROFILE_NO_TIME, 0, 10},
      {6000, PROFILE_NO_TIME, 0, 20},
      {0, PROFILE_NO_TIME, 39, 20},
      {0, PROFILE_NO_TIME, 54, 40},
  };
  for (const auto& c : cases) {
    // All three best values are overwritten for each case, so no profile reset is needed in
    // between.
    SetBest(1, c.score, c.time, c.rescues);
    EXPECT_EQ(Progress_GetZoneRating(1), c.xp) << c.score << " " << c.time << " " << c.rescues;
  }
}

TEST_F(ProgressTest, OnlineScoreIsTheSecondsLeftTimesTheScore) {
  // Zone 1's limit is 500 seconds.
  SetBest(1, 1000, 100, 0);
  // The seconds left include the current one: 500 - 100 + 1 = 401. With a time of 600 the result
  // would be -99, which counts as 0.
  EXPECT_EQ(Progress_ComputeOnlineScore(1, 0, 0, 0), 401 * 1000);
  SetBest(1, 1000, 600, 0);
  EXPECT_EQ(Progress_ComputeOnlineScore(1, 0, 0, 0), 0);
  SetBest(1, 0, PROFILE_NO_TIME, 0);
  // The second argument switches from the stored best values to the running score and timer. The
  // timer counts frames, so 659 / 60 gives 10 whole seconds and 500 - 10 + 1 = 491.
  g_Score = 200;
  g_ZoneTimer = 60 * 10 + 59;  // ten whole seconds
  EXPECT_EQ(Progress_ComputeOnlineScore(1, 1, 0, 0), 491 * 200);
  EXPECT_EQ(QueuedText(0xFFFFFFFFu), "") << "nothing drawn unless asked";

  // Here 500 - 495 + 1 = 6 seconds times 2 points give 12, drawn as five digits. The third
  // argument asks for drawing and the fourth picks the fainter colour.
  SetBest(1, 2, 495, 0);
  EXPECT_EQ(Progress_ComputeOnlineScore(1, 0, 1, 1), 12);
  EXPECT_EQ(QueuedText(0x44FFFFFFu), "00012");
  Text_Clear();
  Progress_ComputeOnlineScore(1, 0, 1, 0);
  EXPECT_EQ(QueuedText(0xFFFFFFFFu), "00012");

  // A damaged record gives the largest score rather than a wrapped one.
  SetBest(1, INT32_MAX, -100000, 0);
  // The product would be 100501 times INT32_MAX, far beyond 32 bits, so the result has to be held
  // at the top of the range.
  EXPECT_EQ(Progress_ComputeOnlineScore(1, 0, 0, 0), INT32_MAX);
}

// Up to zone 9 the rank equals the zone; after that 11, 16 and 21 give 10, 11 and 12. Zones 10 and
// 12 alone leave the rank at 1. State 2 counts as unlocked just as state 1 does.
TEST_F(ProgressTest, PlayerRankFollowsTheFurthestZoneUnlocked) {
  const struct {
    i32 zone, state, rank;
  } cases[] = {{0, 0, 1}, {2, 1, 2}, {9, 1, 9}, {11, 2, 10}, {16, 1, 11}, {21, 1, 12}, {10, 1, 1}, {12, 1, 1}};
  for (const auto& c : cases) {
    SaveData_ResetProfile();
    SetZone(c.zone, ZONE_WORD_STATE, c.state);
    EXPECT_EQ(Progress_GetPlayerRank(), c.rank) << "zone " << c.zone;
    // The medal overrides the zones and gives rank 21. The reset at the top of the loop has to
    // clear it again, or the next case would start at 21.
    Medal_Unlock(MEDAL_GAME_WON);
    EXPECT_EQ(Progress_GetPlayerRank(), 21) << "zone " << c.zone;
  }
}

// The value is 2 for a new milestone, 1 for one already read and 0 for none. Zone 50 also needs XP
// before it counts as new: state 1 gives 0 without XP and 2 with 10 XP. Once read, it gives 1
// either way.
TEST_F(ProgressTest, MilestoneStatesAndTheNewMailFlag) {
  const struct {
    i32 zone, state, xp;
    i32 value, comms;  // comms: the new-mail flag after the call, from 0
  } cases[] = {
      {10, 0, 0, 0, 0}, {10, 1, 0, 2, 1}, {10, 2, 0, 1, 0}, {10, 3, 0, 1, 0}, {5, 1, 0, 0, 0},
      {51, 1, 0, 0, 0}, {50, 1, 0, 0, 0}, {50, 1, 10, 2, 1}, {50, 2, 10, 1, 0}, {50, 2, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SaveData_ResetProfile();
    g_FcDesktopNewComms = 0;
    SetZone(c.zone, ZONE_WORD_STATE, c.state);
    SetZone(c.zone, ZONE_WORD_XP, c.xp);
    EXPECT_EQ(Progress_GetMilestoneState(c.zone), c.value) << "zone " << c.zone << " state " << c.state;
    EXPECT_EQ(g_FcDesktopNewComms, c.comms) << "zone " << c.zone << " state " << c.state;
  }
  // Read mail of the last zone lowers a raised flag.
  SaveData_ResetProfile();
  SetZone(50, ZONE_WORD_STATE, 2);
  SetZone(50, ZONE_WORD_XP, 10);
  g_FcDesktopNewComms = 1;
  EXPECT_EQ(Progress_GetMilestoneState(50), 1);
  EXPECT_EQ(g_FcDesktopNewComms, 0);
}

TEST_F(ProgressTest, NewContentStateOverFixtureProfiles) {
  // The result packs two values into 64 bits. The upper half is 1 in all these cases; the lower
  // half is 2 when there is something new and 1 when there is not.
  const u64 high = static_cast<u64>(1) << 32;
  struct Zone {
    i32 zone, state, xp;
  };
  const struct {
    const char* name;
    // The array always holds two entries, so a case with a single zone repeats it; writing the
    // same words twice changes nothing.
    Zone zones[2];
    u32 low;
  } cases[] = {
      {"fresh", {{1, 1, 0}, {1, 1, 0}}, 2},
      {"first mail read, zone played", {{1, 2, 30}, {1, 2, 30}}, 1},
      {"first mail read, zone not played", {{1, 2, 0}, {1, 2, 0}}, 1},
      {"zone 10 played and its mail new", {{1, 2, 30}, {10, 1, 20}}, 2},
      {"zone 10 played and read", {{1, 2, 30}, {10, 2, 20}}, 1},
      {"zone 1 played, its mail new", {{1, 1, 30}, {1, 1, 30}}, 2},
  };
  for (const auto& c : cases) {
    SaveData_ResetProfile();
    g_FcDesktopNewComms = 0;
    for (const Zone& z : c.zones) {
      SetZone(z.zone, ZONE_WORD_STATE, z.state);
      SetZone(z.zone, ZONE_WORD_XP, z.xp);
    }
    EXPECT_EQ(Progress_GetNewContentState(), high | c.low) << c.name;
    EXPECT_EQ(g_FcDesktopNewComms, c.low == 2 ? 1 : 0) << c.name;
  }
}

TEST_F(ProgressTest, MarkMilestoneSeenReadsOnlyANewMilestone) {
  for (i32 n = 1; n <= PROGRESS_MILESTONES; ++n) {
    SaveData_ResetProfile();
    // Milestones are numbered from 1 and the table from 0, hence n - 1.
    const i32 zone = k_MilestoneZones[n - 1];
    SetZone(zone, ZONE_WORD_STATE, 1);
    Progress_MarkMilestoneSeen(n);
    EXPECT_EQ(Profile_GetSlotWord(zone, ZONE_WORD_STATE), 2) << "n " << n;
    SetZone(zone, ZONE_WORD_STATE, 0);
    Progress_MarkMilestoneSeen(n);
    EXPECT_EQ(Profile_GetSlotWord(zone, ZONE_WORD_STATE), 0) << "a locked zone stays locked";
  }
  SaveData_ResetProfile();
  // A copy of the whole record, so the comparison catches a write to any slot when the number is 0
  // or 7, not just one to a milestone zone.
  ProfileRecord before = *g_Profile;
  Progress_MarkMilestoneSeen(0);
  Progress_MarkMilestoneSeen(7);
  EXPECT_EQ(memcmp(&before, g_Profile, sizeof before), 0);
}

}  // namespace
