// Medal_Evaluate: medals and trophies derived from the counters, the zone
// records and the trophies already held.
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/trophies.h"
#include "game/zone/zonetable.h"

// Derives awards in one pass, in an order that matters: trophies already held grant their linked
// medals, counters grant medals by threshold, then the zone records and counts of medals are
// tested for the larger goals. A later test sees what an earlier one unlocked in the same call.
// The medal table is read last, because the final trophy depends on the other linked trophies.
enum { FIRST_MAIN_ZONE = 1, LAST_MAIN_ZONE = 50 };

struct CounterMedal {
  i32 threshold;
  i32 medal;
};

// Rows are tested independently, so every threshold reached is unlocked, not just the highest: 120
// kills unlock medals 31, 32 and 33.
static void Medal_UnlockFrom(i32 value, const CounterMedal* rows, i32 count) {
  for (i32 i = 0; i < count; ++i)
    if (value >= rows[i].threshold) Medal_Unlock(rows[i].medal);
}

// The comparison is strict: with above = 90 a zone counts from 91 on.
static i32 CountMainZones(i32 word, i32 above) {
  i32 n = 0;
  for (i32 zone = FIRST_MAIN_ZONE; zone <= LAST_MAIN_ZONE; ++zone)
    if (Profile_GetSlotWord(zone, word) > above) ++n;
  return n;
}

static i32 CountMedals(i32 first, i32 last) {
  i32 n = 0;
  for (i32 m = first; m <= last; ++m) n += Medal_IsUnlocked(m);
  return n;
}

// A goal met: a new medal with its trophies, or, when the medal is already
// held and resync is set, the trophies again (a refused unlock is retried).
static void Medal_AwardGoal(i32 medal, i32 trophyA, i32 trophyB, i32 resync) {
  if (!Medal_IsUnlocked(medal)) {
    Medal_Unlock(medal);
  } else if (!resync) {
    return;
  }
  Trophy_Unlock(trophyA);
  if (trophyB >= 0) Trophy_Unlock(trophyB);
}

void Medal_Evaluate(i32 resync) {
  for (i32 trophy = 0; trophy < TROPHY_COUNT; ++trophy) {
    i32 medal = Trophy_GetMedal(trophy);
    if (medal >= 0 && IsTrophyUnlocked(trophy)) Medal_Unlock(medal);
  }

  static constexpr CounterMedal k_Glass[] = {{500, MEDAL_GLASS}};
  static constexpr CounterMedal k_Kills[] = {{10, 31}, {50, 32}, {100, 33}, {200, 34}, {500, 35}, {1000, 36}, {5000, 37}};
  static constexpr CounterMedal k_Short[] = {{50, 25}, {100, 26}, {1000, 27}};
  static constexpr CounterMedal k_Long[] = {{100, 28}, {500, 29}, {1000, 30}};
  static constexpr CounterMedal k_Multi[] = {{50, MEDAL_MULTIKILLS}};
  Medal_UnlockFrom(Stat_GetGlassSmashed(), k_Glass, 1);
  Medal_UnlockFrom(Stat_GetKills(), k_Kills, 7);
  Medal_UnlockFrom(Stat_GetShortTeleports(), k_Short, 3);
  Medal_UnlockFrom(Stat_GetLongTeleports(), k_Long, 3);
  Medal_UnlockFrom(Stat_GetMultikills(), k_Multi, 1);
  if (Stat_Get(STAT_BOMB_FLUNG_UP) >= 50) Medal_Unlock(23);
  if (Stat_Get(STAT_BOMB_FLUNG_BEHIND) >= 50) Medal_Unlock(24);
  if (Stat_Get(STAT_BOMB_FLUNG_SIDEWAYS) >= 50) Medal_Unlock(MEDAL_BOMB_SIDEWAYS);

  if (CountMainZones(ZONE_WORD_PERFECT, 0) >= 50) Medal_AwardGoal(MEDAL_ALL_PERFECT, 27, 29, resync);
  if (Profile_GetSlotWord(LAST_MAIN_ZONE, ZONE_WORD_STATE) > 0) Medal_AwardGoal(MEDAL_FINAL_ZONE_REACHED, 23, -1, resync);
  // The range holds 140 medals and includes MEDAL_ALL_AWARDS itself, so 139 can be reached while
  // that one is still locked. Medals unlocked further down count only from the next call.
  if (CountMedals(0, MEDAL_WORD_COUNT - 1) >= 139) Medal_AwardGoal(MEDAL_ALL_AWARDS, 30, -1, resync);

  // Only the totals over the 50 zones are compared, not zone by zone.
  i64 rescued = 0, targets = 0;
  for (i32 zone = FIRST_MAIN_ZONE; zone <= LAST_MAIN_ZONE; ++zone) {
    rescued += Profile_GetSlotWord(zone, ZONE_WORD_BEST_RESCUES);
    targets += ZoneTable_Get(zone, ZONE_FIELD_SURVIVORS_3);
  }
  if (rescued >= targets) Medal_Unlock(MEDAL_ALL_CIVILIANS);

  // Needs the game-won medal and all twenty of medals 115..134.
  if (Medal_IsUnlocked(MEDAL_GAME_WON) && CountMedals(MEDAL_BONUS_BEATEN_FIRST, MEDAL_BONUS_BEATEN_FIRST + 19) == 20)
    Medal_Unlock(MEDAL_EVERYTHING_COMPLETED);

  if (CountMainZones(ZONE_WORD_XP, 90) >= 50) Medal_AwardGoal(MEDAL_ALL_XP, 21, -1, resync);

  if (resync) {
    i32 secrets = CountMedals(MEDAL_SECRET_FIRST, MEDAL_SECRET_FIRST + 9);
    if (secrets >= 1) Trophy_Unlock(5);
    if (secrets >= 10) Trophy_Unlock(6);
  }

  // One linked trophy still locked ends the evaluation. Rows with trophy 0 are skipped because
  // that is the trophy awarded below, and waiting for it would block it for good.
  for (i32 m = 0; m < MEDAL_COUNT; ++m) {
    const MedalTableRow& row = g_MedalTable.rows[m];
    if (row.grade > 0 && row.trophy != 0 && !IsTrophyUnlocked(row.trophy)) return;
  }
  Trophy_Unlock(0);
}
