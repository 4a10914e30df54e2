// The medal and trophy tables, unlock flags, Medal_Evaluate step by step,
// and trophies held by the online stand-in.
#include "game/foundation/trophies.h"
#include "profile_fixture.h"

namespace {

// Gives the fixture tests a suite name of their own. The table tests use plain TEST under another
// name, as they need no profile and one suite cannot mix the two kinds.
class Medals : public ProfileFixture {};

TEST(MedalTable, TrophyLinksAgreeBothWays) {
  // The seven trophies without a medal; with the 24 linked ones counted below they make up
  // trophies 0 to 30.
  const i32 noMedal[] = {0, 5, 6, 7, 12, 15, 27};
  for (i32 t : noMedal) EXPECT_EQ(Trophy_GetMedal(t), -1) << "trophy " << t;
  i32 linked = 0;
  for (i32 t = 0; t < TROPHY_COUNT; ++t) {
    i32 m = Trophy_GetMedal(t);
    if (m < 0) {
      continue;
    }
    ++linked;
    // Must stop the test here, since m indexes the table next.
    ASSERT_LT(m, MEDAL_WORD_COUNT);
    EXPECT_GT(g_MedalTable.rows[m].grade, 0) << "medal " << m;
    EXPECT_EQ(g_MedalTable.rows[m].trophy, t) << "medal " << m;
  }
  EXPECT_EQ(linked, 24);
  // The mirror rows lie beyond this bound and would fail the check: row 140 has a grade and names
  // trophy 0, yet trophy 0 leads back to no medal.
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) {
    if (g_MedalTable.rows[m].grade > 0) {
      EXPECT_EQ(Trophy_GetMedal(g_MedalTable.rows[m].trophy), m) << "medal " << m;
    }
  }
  // The mirrors 140..146 stand for the trophies without a medal.
  for (i32 i = 0; i < 7; ++i) EXPECT_EQ(g_MedalTable.rows[140 + i].trophy, noMedal[i]);
  EXPECT_EQ(g_MedalTable.rows[140].grade, 4);
  // One step outside the range at either end also answers -1.
  EXPECT_EQ(Trophy_GetMedal(-1), -1);
  EXPECT_EQ(Trophy_GetMedal(31), -1);
}

TEST(MedalTable, TiersByGroup) {
  // Both ends are inclusive, and the ranges follow one another without a gap from 0 to 146.
  struct TierRange {
    i32 first, last, tier;
  };
  const TierRange ranges[] = {
      {0, 0, 4},    {1, 1, 3},     {2, 4, 0},     {5, 6, 3},     {7, 17, 1},    {18, 37, 0}, {38, 38, 3},
      {39, 44, 0},  {45, 94, 4},   {95, 114, 2},  {115, 134, 0}, {135, 135, 3}, {136, 144, 0},
      {145, 145, 3}, {146, 146, 0},
  };
  for (const TierRange& r : ranges)
    for (i32 m = r.first; m <= r.last; ++m) EXPECT_EQ(Medal_GetTier(m), r.tier) << "medal " << m;
}

TEST_F(Medals, UnlockRaisesTheNewFlagsOnlyForANewMedal) {
  // Bonus medals run from 95 to 114; the rows for 94 and 115 pin both edges, where only the
  // general flag rises.
  struct FlagCase {
    i32 medal;
    bool held;
    i32 newMedal, newBonus;
  };
  const FlagCase cases[] = {
      {100, false, 1, 1}, {110, false, 1, 1}, {95, false, 1, 1},  {104, false, 1, 1}, {105, false, 1, 1},
      {114, false, 1, 1}, {115, false, 1, 0}, {94, false, 1, 0},  {100, true, 0, 0},  {3, true, 0, 0},
  };
  for (const FlagCase& c : cases) {
    Medal_Clear(c.medal);
    if (c.held) Medal_Unlock(c.medal);
    // Cleared after the preparing unlock, which raises the flags itself.
    g_NewMedal = g_NewBonusMedal = 0;
    Medal_Unlock(c.medal);
    EXPECT_EQ(Medal_IsUnlocked(c.medal), 1) << c.medal;
    EXPECT_EQ(g_NewMedal, c.newMedal) << c.medal << (c.held ? " held" : " new");
    EXPECT_EQ(g_NewBonusMedal, c.newBonus) << c.medal << (c.held ? " held" : " new");
  }
}

// One counter rule of Medal_Evaluate: below the threshold nothing, at it the medal.
struct ThresholdCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*set)(i32 value);
  i32 threshold;
  i32 medal;
  i32 familyFirst;  // lower medals of the same counter, which the value also earns
};

TEST_F(Medals, CounterThresholdsUnlockTheirMedals) {
  // The running counters live in word 2 of their profile slots.
  auto kills = [](i32 v) { Profile_SetSlotWord(PROFILE_SLOT_KILLS, 2, v); };
  auto shortT = [](i32 v) { Profile_SetSlotWord(PROFILE_SLOT_SHORT_TELEPORTS, 2, v); };
  auto longT = [](i32 v) { Profile_SetSlotWord(PROFILE_SLOT_LONG_TELEPORTS, 2, v); };
  const ThresholdCase cases[] = {
      {"glass", [](i32 v) { Profile_SetSlotWord(112, 2, v); }, 500, 2, 2},
      {"kills", kills, 10, 31, 31},   {"kills", kills, 50, 32, 31},     {"kills", kills, 100, 33, 31},
      {"kills", kills, 200, 34, 31},  {"kills", kills, 500, 35, 31},    {"kills", kills, 1000, 36, 31},
      {"kills", kills, 5000, 37, 31}, {"short", shortT, 50, 25, 25},    {"short", shortT, 100, 26, 25},
      {"short", shortT, 1000, 27, 25}, {"long", longT, 100, 28, 28},    {"long", longT, 500, 29, 28},
      {"long", longT, 1000, 30, 28},
      {"multikills", [](i32 v) { Profile_SetSlotWord(107, 2, v); }, 50, 42, 42},
      {"bombs flung sideways", [](i32 v) { Profile_SetSlotWord(104, 2, v); }, 50, 22, 22},
      {"bombs flung up", [](i32 v) { Profile_SetSlotWord(105, 2, v); }, 50, 23, 23},
      {"bombs flung behind", [](i32 v) { Profile_SetSlotWord(106, 2, v); }, 50, 24, 24},
  };
  for (const ThresholdCase& c : cases) {
    // Medals stay once won, so each case needs a fresh profile or the previous one's medals would
    // count against it.
    Profile_ResetDefaults(k_MusicVolume);
    // With all targets at zero, zero rescues would already meet the sum; a target of 1 does not
    // let that happen.
    g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;  // keeps the rescue medal out of the way
    c.set(c.threshold - 1);
    Medal_Evaluate(0);
    EXPECT_EQ(Medal_IsUnlocked(c.medal), 0) << c.what << " " << c.threshold - 1;
    // Just below the threshold, only the lower medals of the same counter may be held. With 99
    // kills those are 31 and 32, earned at 10 and 50, while 33 and everything outside the family
    // must be locked.
    for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m)
      if (Medal_IsUnlocked(m) && (m < c.familyFirst || m >= c.medal))
        ADD_FAILURE() << c.what << " " << c.threshold - 1 << " unlocked medal " << m;
    c.set(c.threshold);
    Medal_Evaluate(0);
    EXPECT_EQ(Medal_IsUnlocked(c.medal), 1) << c.what << " " << c.threshold;
  }
  Profile_ResetDefaults(k_MusicVolume);
  // 5000 matches the highest threshold in the table above, so a rule tied to this slot would show.
  Profile_SetSlotWord(103, 2, 5000);
  g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;
  Medal_Evaluate(0);
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) EXPECT_EQ(Medal_IsUnlocked(m), 0) << "counter 0 awards nothing: " << m;
}

TEST_F(Medals, ZoneGoalsNeedAllFiftyZones) {
  // Used by the tests that unlock or query trophies, which live in the layer and not in the
  // profile.
  ASSERT_EQ(Start(), 0);
  g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;
  // Stops at zone 49, so that zone 50 alone decides both goals.
  SetAllMainZones(ZONE_WORD_PERFECT, 1, 49);
  SetAllMainZones(ZONE_WORD_XP, 150, 49);
  Profile_SetSlotWord(50, ZONE_WORD_XP, 90);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_PERFECT), 0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_XP), 0) << "90 is not above 90";
  EXPECT_EQ(IsTrophyUnlocked(27) + IsTrophyUnlocked(29) + IsTrophyUnlocked(21), 0);

  Profile_SetSlotWord(50, ZONE_WORD_PERFECT, 1);
  // The XP goal is strict: 91 passes where 90 did not.
  Profile_SetSlotWord(50, ZONE_WORD_XP, 91);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_PERFECT), 1);
  // One goal brings two trophies: 29 belongs to the medal, while 27 has none and is seen through
  // mirror 146.
  EXPECT_EQ(IsTrophyUnlocked(27), 1);
  EXPECT_EQ(IsTrophyUnlocked(29), 1);
  EXPECT_EQ(Medal_IsUnlocked(146), 1) << "medal 146 mirrors trophy 27";
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_XP), 1);
  EXPECT_EQ(IsTrophyUnlocked(21), 1);
  // A perfect result and enough XP in zone 50 do not count as reaching it; that rule reads the
  // zone's state word.
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_FINAL_ZONE_REACHED), 0);

  Profile_SetSlotWord(50, ZONE_WORD_STATE, 1);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_FINAL_ZONE_REACHED), 1);
  EXPECT_EQ(IsTrophyUnlocked(23), 1);
}

TEST_F(Medals, RescueSumAgainstTheHighestSurvivorTargets) {
  for (i32 z = 1; z <= 50; ++z) g_ZoneTable[z].words[ZONE_FIELD_SURVIVORS_3] = 10;
  g_ZoneTable[51].words[ZONE_FIELD_SURVIVORS_3] = 1000;  // bonus zones do not count
  SetAllMainZones(ZONE_WORD_BEST_RESCUES, 10);
  // 49 * 10 + 9 = 499 against a target of 50 * 10.
  Profile_SetSlotWord(7, ZONE_WORD_BEST_RESCUES, 9);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_CIVILIANS), 0) << "499 of 500";
  // The surplus here makes up for zone 7, which stays one short of its own target.
  Profile_SetSlotWord(8, ZONE_WORD_BEST_RESCUES, 11);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_CIVILIANS), 1) << "the sum counts, not each zone";
}

TEST_F(Medals, CompletionMedalsCountOtherMedals) {
  ASSERT_EQ(Start(), 0);
  g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;
  // All twenty missions, so that only the won game is lacking.
  for (i32 m = 115; m <= 134; ++m) Medal_Unlock(m);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_EVERYTHING_COMPLETED), 0) << "the game is not won yet";
  Medal_Unlock(MEDAL_GAME_WON);
  Medal_Clear(120);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_EVERYTHING_COMPLETED), 0) << "19 of 20 missions";
  Medal_Unlock(120);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_EVERYTHING_COMPLETED), 1);

  // Of the 140 medal words, the award itself and medal 3 are taken away, leaving 138. The award
  // needs the other 139 and cannot count itself.
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) Medal_Unlock(m);
  Medal_Clear(MEDAL_ALL_AWARDS);
  Medal_Clear(3);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_AWARDS), 0) << "138 medals";
  Medal_Unlock(3);
  Medal_Evaluate(0);
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_AWARDS), 1) << "139 medals";
  EXPECT_EQ(IsTrophyUnlocked(30), 1);
}

TEST_F(Medals, ResyncUnlocksSecretTrophiesAndRetriesRefusedOnes) {
  ASSERT_EQ(Start(), 0);
  g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;
  // One secret medal is enough for trophy 5 but not for trophy 6, which follows once medals 7 to
  // 16 are held.
  Medal_Unlock(MEDAL_SECRET_FIRST + 4);
  Medal_Evaluate(0);
  EXPECT_EQ(IsTrophyUnlocked(5), 0) << "secret trophies only with resync";
  Medal_Evaluate(1);
  EXPECT_EQ(IsTrophyUnlocked(5), 1);
  EXPECT_EQ(IsTrophyUnlocked(6), 0);
  for (i32 m = 7; m <= 16; ++m) Medal_Unlock(m);
  Medal_Evaluate(1);
  EXPECT_EQ(IsTrophyUnlocked(6), 1);

  // A busy layer refuses the trophies of a goal met now; the medal is won
  // regardless, and only a resync evaluation asks for the trophies again.
  SetAllMainZones(ZONE_WORD_PERFECT, 1);
  g_SteamBusy = 1;
  // Confirms that the busy flag really causes a refusal before the evaluation relies on it.
  EXPECT_EQ(Trophy_Unlock(29), -1);
  Medal_Evaluate(0);
  // Lowered before the trophy is read: a busy layer answers not held in any case, which would
  // prove nothing.
  g_SteamBusy = 0;
  EXPECT_EQ(Medal_IsUnlocked(MEDAL_ALL_PERFECT), 1);
  EXPECT_EQ(IsTrophyUnlocked(29), 0);
  Medal_Evaluate(0);
  EXPECT_EQ(IsTrophyUnlocked(29), 0) << "without resync a held medal asks nothing";
  Medal_Evaluate(1);
  EXPECT_EQ(IsTrophyUnlocked(29), 1);
  EXPECT_EQ(IsTrophyUnlocked(27), 1);
}

TEST_F(Medals, HeldTrophiesGiveTheirMedalsBackAfterAReset) {
  ASSERT_EQ(Start(), 0);
  g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;
  struct Held {
    i32 trophy, medal;
  };
  // Trophy 27 has no medal word, marked by -1, so six held trophies should return five medals.
  const Held held[] = {{18, 54}, {1, 20}, {28, 139}, {29, 0}, {13, 3}, {27, -1}};
  for (const Held& h : held) ASSERT_EQ(Trophy_Unlock(h.trophy), 1) << h.trophy;
  // Wipes the medal words but not the trophies, which the layer keeps.
  Profile_ResetDefaults(k_MusicVolume);
  Medal_Evaluate(0);
  i32 expectHeld = 0;
  for (const Held& h : held) {
    if (h.medal < 0) continue;
    ++expectHeld;
    EXPECT_EQ(Medal_IsUnlocked(h.medal), 1) << "trophy " << h.trophy;
  }
  // Counts all the held words, so a medal given back by mistake would show even though no row
  // names it.
  i32 heldWords = 0;
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) heldWords += Medal_IsUnlocked(m);
  EXPECT_EQ(heldWords, expectHeld) << "trophy 27 gives back no medal word";
  EXPECT_EQ(g_NewMedal, 1);

  // Medal 146 follows trophy 27 alone; clearing every word leaves it.
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) Medal_Clear(m);
  EXPECT_EQ(Medal_IsUnlocked(146), 1);
  // This mirror reads trophy 0, which is not held here.
  EXPECT_EQ(Medal_IsUnlocked(140), 0);

  // While the layer is busy every trophy reads as not held: the evaluation
  // then changes no medal word.
  Profile_ResetDefaults(k_MusicVolume);
  g_SteamBusy = 1;
  Medal_Evaluate(1);
  g_SteamBusy = 0;
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) EXPECT_EQ(Medal_IsUnlocked(m), 0) << m;
}

TEST_F(Medals, IconGradeShowsTrophiesNotYetHeld) {
  ASSERT_EQ(Start(), 0);
  // While the medal's trophy is not held, 10 is added to its grade: 54 shows 12 and drops to 2
  // after the unlock, and 140, with grade 4, shows 14.
  EXPECT_EQ(Trophy_GetMedalIconGrade(54), 12);
  EXPECT_EQ(Trophy_GetMedalIconGrade(140), 14);
  EXPECT_EQ(Trophy_GetMedalIconGrade(5), 0) << "no trophy";
  ASSERT_EQ(Trophy_Unlock(18), 1);
  EXPECT_EQ(Trophy_GetMedalIconGrade(54), 2);
  EXPECT_EQ(Trophy_GetMedalIconGrade(-1), 0);
}

TEST_F(Medals, TheLastTrophyNeedsEveryOther) {
  ASSERT_EQ(Start(), 0);
  g_ZoneTable[1].words[ZONE_FIELD_SURVIVORS_3] = 1;
  // Trophy 0 is the one under test, so the loop starts at 1 and leaves out only 12.
  for (i32 t = 1; t < TROPHY_COUNT; ++t) {
    if (t != 12) {
      ASSERT_EQ(Trophy_Unlock(t), 1) << t;
    }
  }
  Medal_Evaluate(0);
  EXPECT_EQ(IsTrophyUnlocked(0), 0) << "trophy 12 is missing";
  ASSERT_EQ(Trophy_Unlock(12), 1);
  Medal_Evaluate(0);
  EXPECT_EQ(IsTrophyUnlocked(0), 1);
  EXPECT_EQ(Medal_IsUnlocked(140), 1);
}

TEST_F(Medals, NegativeTrophyIsRefusedWithoutAsking) {
  ASSERT_EQ(Start(), 0);
  // A marker value: a request that reached the layer would be expected to overwrite it.
  g_SteamLastResult = 99;
  EXPECT_EQ(IsTrophyUnlocked(-1), 0);
  // Asserted, not just expected, because the next check reads the first entry.
  ASSERT_EQ(s_Asserts.size(), 1u);
  EXPECT_EQ(s_Asserts[0], "IsTrophyUnlocked() passed an invalid trophyID");
  EXPECT_EQ(Trophy_Unlock(-5), -1);
  EXPECT_EQ(g_SteamLastResult, 99) << "nothing was asked of the layer";
  // The refused unlock raised an assertion of its own.
  EXPECT_EQ(s_Asserts.size(), 2u);
}

}  // namespace
