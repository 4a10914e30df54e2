// Trophies through the Steam layer's achievements, and the medal each one
// stands for.
#include "game/foundation/trophies.h"

#include "game/foundation/medals.h"
#include "source/os/common/assert.h"
#include "steam/steam.h"

static constexpr i16 k_TrophyMedal[TROPHY_COUNT] = {
    -1, 20, 19, 18, 35, -1, -1, -1, 42, 2,  44, 17, -1, 3,  4,   -1,
    36, 43, 54, 90, 92, 38, 94, 1,  6,  40, 37, -1, 139, 0, 135,
};

// A trophy number the table knows; any other is refused through the hook.
static bool Trophy_IsValid(i32 trophy, const char* message) {
  bool ok = trophy >= 0 && trophy < TROPHY_COUNT;
  ENGINE_ASSERT(ok, "%s", message);
  return ok;
}

i32 IsTrophyUnlocked(i32 trophy) {
  if (!Trophy_IsValid(trophy, "IsTrophyUnlocked() passed an invalid trophyID")) return 0;
  return Achievement_GetState(trophy) == 2 ? 1 : 0;
}

i32 Trophy_Unlock(i32 trophy) {
  if (!Trophy_IsValid(trophy, "Trophy_Unlock() passed an invalid trophyID")) return -1;
  return Achievement_Unlock(trophy) == 0 ? 1 : -1;
}

i32 Trophy_GetMedal(i32 trophy) { return trophy >= 0 && trophy < TROPHY_COUNT ? k_TrophyMedal[trophy] : -1; }

i32 Trophy_GetMedalIconGrade(i32 medal) {
  if (medal < 0 || medal >= MEDAL_COUNT) return 0;
  const MedalTableRow& row = g_MedalTable.rows[medal];
  if (row.grade >= 1 && !IsTrophyUnlocked(row.trophy)) return row.grade + 10;
  return row.grade;
}
