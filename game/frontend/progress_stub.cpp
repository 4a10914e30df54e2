// Stand-in for the online-score query until the progress queries land: the
// value from the profile's best score and time, or the run's; never drawn.
#include "game/foundation/profile.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

enum { ZONE_FIELD_TIME_LIMIT = 2 };

i32 Progress_ComputeOnlineScore(i32 zone, i32 live, i32, i32) {
  if (zone < 0 || zone >= PROFILE_ZONE_SLOTS) return 0;
  const i32 score = live ? g_Score : g_Profile->slots[zone].words[ZONE_WORD_BEST_SCORE];
  const i32 seconds = live ? g_ZoneTimer / 60 : g_Profile->slots[zone].words[ZONE_WORD_BEST_TIME];
  const i64 left = static_cast<i64>(ZoneTable_Get(zone, ZONE_FIELD_TIME_LIMIT)) + 1 - seconds;
  const i64 value = left > 0 ? left * score : 0;
  return static_cast<i32>(value);
}
