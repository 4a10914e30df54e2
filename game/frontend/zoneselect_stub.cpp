// Stand-in for zone select, mission select and the progress queries until
// they land: the screens return at once.
#include "game/frontend/zoneselect.h"

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"

i32 g_ZoneSelectConfirm = 0;
i32 g_ZoneSelectCursor = 1;
i32 g_ZoneSelectHoldLeft = 0;
i32 g_ZoneSelectHoldRight = 0;
i32 g_MissionJustCleared = 0;
u8 g_ZoneMiniMap[ZONE_MINIMAP_BYTES] = {};

void ZoneSelect_Update(void) {}
i32 MissionSelect_Update(i32) { return 0; }
void Progress_UpdateTotalXp(void) {}

// The progress queries the flight computer reads, over the zone records.
static const i32 k_MilestoneZones[6] = {1, 10, 20, 30, 40, 50};

static i32 Progress_ZoneState(i32 zone) { return Profile_GetSlotWord(zone, ZONE_WORD_STATE); }
static i32 Progress_ZoneXp(i32 zone) { return Profile_GetSlotWord(zone, ZONE_WORD_XP); }

i32 Progress_GetPlayerRank(void) {
  static const i32 k_Zones[11] = {21, 16, 11, 9, 8, 7, 6, 5, 4, 3, 2};
  if (Medal_IsUnlocked(MEDAL_GAME_WON)) return 21;
  for (i32 k = 0; k < 11; ++k)
    if (Progress_ZoneState(k_Zones[k]) >= 1) return 12 - k;
  return 1;
}

i32 Progress_GetMilestoneState(i32 zone) {
  if (zone == 50) {
    i32 value = 0;
    if (Progress_ZoneXp(50) > 0) {
      value = 2;
      g_FcDesktopNewComms = 1;
    }
    if (Progress_ZoneState(50) >= 2) {
      g_FcDesktopNewComms = 0;
      return 1;
    }
    return value;
  }
  for (i32 z : k_MilestoneZones) {
    if (z != zone) continue;
    const i32 state = Progress_ZoneState(zone);
    if (state == 1) {
      g_FcDesktopNewComms = 1;
      return 2;
    }
    return state >= 2 ? 1 : 0;
  }
  return 0;
}

i64 Progress_GetNewContentState(void) {
  i32 found = 0;
  for (i32 z : k_MilestoneZones) {
    if (Progress_ZoneXp(z) <= 0 || found > 1) continue;
    if (Progress_ZoneState(z) == 1) {
      found = 2;
      g_FcDesktopNewComms = 1;
    } else {
      found = 1;
    }
  }
  if (found == 0) {
    found = 1;
    if (Progress_ZoneState(1) == 1) {
      found = 2;
      g_FcDesktopNewComms = 1;
    }
  }
  return (static_cast<i64>(1) << 32) | found;
}

void Progress_MarkMilestoneSeen(i32 n) {
  if (n < 1 || n > 6) return;
  const i32 zone = k_MilestoneZones[n - 1];
  if (Progress_ZoneState(zone) == 1) Profile_SetSlotWord(zone, ZONE_WORD_STATE, 2);
}
