// The medal table, the medal words and the medal queries.
#include "game/foundation/medals.h"

#include "game/foundation/loc.h"
#include "game/foundation/profile.h"
#include "game/foundation/trophies.h"
#include "source/os/common/assert.h"

// Stores medals 0..139 as words in the profile and reads 140..146 through the trophy linked to
// them in a constant table. Unlocking, clearing and querying a stored medal all go through
// Medal_WordIndex, so the layout is defined in one place. The two flags here are raised when a
// stored medal goes from zero to set.
i32 g_NewMedal = 0;
i32 g_NewBonusMedal = 0;

// Tiers by group, then the medals that stand for a trophy (grade, trophy).
static constexpr MedalTable Medal_BuildTable() {
  // Value-initialised, so unlisted medals keep tier, grade and trophy 0. As 0 is also a real
  // trophy number, grade must be checked before trophy is used.
  MedalTable table{};
  MedalTableRow* t = table.rows;
  struct Range { i32 first, last, tier; };
  constexpr Range tiers[] = {
      {0, 0, 4},     {1, 1, 3},     {5, 6, 3},     {7, 17, 1},   {38, 38, 3},
      {45, 94, 4},   {95, 114, 2},  {135, 135, 3}, {145, 145, 3},
  };
  // Both ends of a range are included: {45, 94, 4} covers 50 medals.
  for (const Range& r : tiers)
    for (i32 m = r.first; m <= r.last; ++m) t[m].tier = (i8)r.tier;
  struct Link { i32 medal, grade, trophy; };
  constexpr Link links[] = {
      {0, 3, 29},   {1, 2, 23},   {2, 1, 9},    {3, 1, 13},   {4, 1, 14},   {6, 2, 24},   {17, 1, 11},
      {18, 1, 3},   {19, 1, 2},   {20, 1, 1},   {35, 1, 4},   {36, 2, 16},  {37, 3, 26},  {38, 2, 21},
      {40, 3, 25},  {42, 1, 8},   {43, 2, 17},  {44, 1, 10},  {54, 2, 18},  {90, 2, 19},  {92, 2, 20},
      {94, 2, 22},  {135, 3, 30}, {139, 3, 28}, {140, 4, 0},  {141, 1, 5},  {142, 1, 6},  {143, 1, 7},
      {144, 1, 12}, {145, 2, 15}, {146, 3, 27},
  };
  for (const Link& l : links) {
    t[l.medal].grade = (i8)l.grade;
    t[l.medal].trophy = (i8)l.trophy;
  }
  return table;
}

constexpr MedalTable g_MedalTable = Medal_BuildTable();

// Medals 0..139 lie in six groups of 26, each group in one word of the
// counter slots 100..125.
i32 Medal_WordIndex(i32 medal) {
  // Medal 31 is in group 31 / 26 = 1 at position 31 % 26 = 5, so it uses word 7 of the sixth
  // counter slot. Changing this order would move medals in existing profiles.
  static constexpr i32 k_GroupWord[6] = {4, 7, 3, 6, 0, 1};
  if (medal < 0 || medal >= MEDAL_WORD_COUNT) return -1;
  i32 slot = PROFILE_SLOT_KILLS + medal % 26;
  return slot * PROFILE_SLOT_WORDS + k_GroupWord[medal / 26];
}

static bool Medal_HasWord(i32 medal, const char* call) {
  bool ok = Medal_WordIndex(medal) >= 0;
  ENGINE_ASSERT(ok, "%s() passed an invalid medal %d", call, medal);
  return ok;
}

i32 Medal_IsUnlocked(i32 medal) {
  // Reduced to exactly 0 or 1 because CountMedals adds up the results.
  if (medal >= 0 && medal < MEDAL_WORD_COUNT) return Profile_GetWord(Medal_WordIndex(medal)) > 0 ? 1 : 0;
  if (medal >= MEDAL_TROPHY_MIRROR_FIRST && medal < MEDAL_COUNT) return IsTrophyUnlocked(g_MedalTable.rows[medal].trophy);
  return 0;
}

void Medal_Unlock(i32 medal) {
  // Mirrored medals 140..146 have no word and are refused here; they change only through their
  // trophy.
  if (!Medal_HasWord(medal, "Medal_Unlock")) return;
  i32 word = Medal_WordIndex(medal);
  // Medal_Evaluate unlocks the same medals again on later calls, so the flags must be raised only
  // while the word is still zero.
  if (Profile_GetWord(word) == 0) {
    g_NewMedal = 1;
    if (medal >= MEDAL_BONUS_UNLOCK_FIRST && medal < MEDAL_BONUS_BEATEN_FIRST) g_NewBonusMedal = 1;
  }
  Profile_SetWord(word, 1);
}

void Medal_Clear(i32 medal) {
  if (Medal_HasWord(medal, "Medal_Clear")) Profile_SetWord(Medal_WordIndex(medal), 0);
}

i32 Medal_GetTier(i32 medal) { return medal >= 0 && medal < MEDAL_COUNT ? g_MedalTable.rows[medal].tier : 0; }
const char* Medal_GetName(i32 medal) { return Loc_Get(LOC_MEDAL_NAMES, medal); }
const char* Medal_GetDescription(i32 medal) { return Loc_Get(LOC_MEDAL_DESCRIPTIONS, medal); }
