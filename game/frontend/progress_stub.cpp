// Stand-in for the progress queries until zone select lands.
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/frontend/zoneselect.h"

i32 Progress_ComputeOnlineScore(i32, i32, i32, i32) { return 0; }

i32 Progress_GetPlayerRank(void) {
  static const i32 k_Zones[11] = {21, 16, 11, 9, 8, 7, 6, 5, 4, 3, 2};
  static const i32 k_Ranks[11] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  if (Medal_IsUnlocked(MEDAL_GAME_WON)) return 21;
  for (i32 i = 0; i < 11; ++i)
    if (Profile_GetSlotWord(k_Zones[i], ZONE_WORD_STATE) >= 1) return k_Ranks[i];
  return 1;
}
