// Medals: 147 awards kept in the profile's medal words (0..139) or mirrored
// from a trophy (140..146), their table, and the evaluation that derives
// medals and trophies from the counters and zone records.
#pragma once
#include "source/os/common/types.h"

enum {
  MEDAL_COUNT = 147,
  MEDAL_WORD_COUNT = 140,  // medals 0..139 have a word in the profile
};

// Medals the evaluation and other screens name.
enum {
  MEDAL_ALL_PERFECT = 0,
  MEDAL_FINAL_ZONE_REACHED = 1,
  MEDAL_GLASS = 2,
  MEDAL_EVERYTHING_COMPLETED = 5,
  MEDAL_GAME_WON = 6,
  MEDAL_SECRET_FIRST = 7,  // secret areas 1..10: medals 7..16
  MEDAL_BOMB_SIDEWAYS = 22,
  MEDAL_SHORT_TELEPORT_FIRST = 25,
  MEDAL_LONG_TELEPORT_FIRST = 28,
  MEDAL_KILLS_FIRST = 31,  // 10, 50, 100, 200, 500, 1000, 5000 kills: 31..37
  MEDAL_ALL_XP = 38,
  MEDAL_MULTIKILLS = 42,
  MEDAL_PERFECT_ZONE_FIRST = 45,   // perfect score for zone n: 44 + n
  MEDAL_BONUS_UNLOCK_FIRST = 95,   // bonus mission n unlocked: 94 + n
  MEDAL_BONUS_BEATEN_FIRST = 115,  // bonus mission n beaten: 114 + n
  MEDAL_ALL_AWARDS = 135,
  MEDAL_ALL_CIVILIANS = 139,
  MEDAL_TROPHY_MIRROR_FIRST = 140,
};

struct MedalTableRow {
  i8 tier;    // award icon 0..4 for a medal without a trophy
  i8 grade;   // 0 no trophy; 1..3 ascending; 4 the all-trophies trophy
  i8 trophy;  // trophy number (meaningful when grade > 0)
};

struct MedalTable {
  MedalTableRow rows[MEDAL_COUNT];
};
extern const MedalTable g_MedalTable;
extern i32 g_NewMedal;       // some medal was newly unlocked
extern i32 g_NewBonusMedal;  // one of medals 95..114 (a bonus mission) was newly unlocked

// Profile word number of a medal's word (0..139), -1 for any other number.
i32 Medal_WordIndex(i32 medal);

i32 Medal_IsUnlocked(i32 medal);
void Medal_Unlock(i32 medal);
void Medal_Clear(i32 medal);
i32 Medal_GetTier(i32 medal);
const char* Medal_GetName(i32 medal);
const char* Medal_GetDescription(i32 medal);

void Medal_Evaluate(i32 resync);
