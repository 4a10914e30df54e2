// Progress queries over the profile: total XP, zone rating, player rank,
// online score and the milestone states that drive the story mail.
#include <cstdio>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/text.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/results.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

// Works out progress from words kept per zone in the profile. Progress_UpdateTotalXp repairs and
// sums the zone XP, while the rating, online score and rank are computed on request from stored
// bests, zone targets and zone states. The milestone functions share each zone's state word, where
// 1 is new and 2 is seen; the two that query it can also change g_FcDesktopNewComms, so they are
// not plain reads.
i32 g_TotalXp = 0;
i32 g_MiniMapShown = 0;
i32 g_MiniMapSlide = ZONE_SELECT_SLIDE_HIDDEN;

const i32 k_MilestoneZones[PROGRESS_MILESTONES] = {1, 10, 20, 30, 40, 50};

// 150 is the highest sum Progress_GetZoneRating can give: three scores at 10, three times at 20
// and three rescue counts at 20.
enum { ZONE_XP_MAX = 150, FIRST_BONUS_ZONE = 51 };

static i32 Progress_Word(i32 zone, i32 word) { return Profile_GetSlotWord(zone, word); }

static i32 Progress_IsMilestone(i32 zone) {
  for (i32 z : k_MilestoneZones)
    if (z == zone) return 1;
  return 0;
}

void Progress_UpdateTotalXp(void) {
  g_TotalXp = 0;
  g_MiniMapShown = 0;
  g_MiniMapSlide = ZONE_SELECT_SLIDE_HIDDEN;
  Prim_ClearBatches();
  for (i32 zone = 0; zone <= ZONE_SELECT_LAST; ++zone) {
    const i32 xp = Progress_Word(zone, ZONE_WORD_XP);
    // An XP word outside 0 to 150 is zeroed in the profile, and the next line reads the slot again
    // so that the total takes the repaired value.
    if (xp < 0 || xp > ZONE_XP_MAX) Profile_SetSlotWord(zone, ZONE_WORD_XP, 0);
    g_TotalXp += Progress_Word(zone, ZONE_WORD_XP);
  }
  g_TotalXp += Profile_GetWord(PROFILE_WORD_BONUS_XP);
  g_FcFireLatch = 0;
  if (g_CurrentZone >= FIRST_BONUS_ZONE) g_CurrentZone = 1;
}

i32 Progress_GetZoneRating(i32 zone) {
  const i32 score = Progress_Word(zone, ZONE_WORD_BEST_SCORE);
  const i32 time = Progress_Word(zone, ZONE_WORD_BEST_TIME);
  const i32 rescues = Progress_Word(zone, ZONE_WORD_BEST_RESCUES);
  i32 xp = 0;
  for (i32 field = 11; field <= 13; ++field)
    if (score >= ZoneTable_Get(zone, field)) xp += 10;
  // The easiest time target counts the second after it too.
  if (time <= ZoneTable_Get(zone, 2) + 1) xp += 20;
  // In whole seconds this means at most the target: with 60 in field 4, a time of 60 counts and 61
  // does not.
  if (time < ZoneTable_Get(zone, 4) + 1) xp += 20;
  if (time < ZoneTable_Get(zone, 6) + 1) xp += 20;
  for (i32 field = 3; field <= 7; field += 2)
    if (rescues >= ZoneTable_Get(zone, field)) xp += 20;
  return xp;
}

i32 Progress_ComputeOnlineScore(i32 zone, i32 live, i32 draw, i32 dim) {
  const i64 score = live ? g_Score : Progress_Word(zone, ZONE_WORD_BEST_SCORE);
  const i64 seconds = live ? g_ZoneTimer / 60 : Progress_Word(zone, ZONE_WORD_BEST_TIME);
  // With a target of 120, a time of 100 and a score of 5000, left is 21 and the result 105000.
  // From 121 seconds on it is 0.
  i64 left = static_cast<i64>(ZoneTable_Get(zone, 2)) + 1 - seconds;
  if (left < 0) left = 0;
  i64 value = left * score;
  // A damaged record must not wrap the score round.
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  const i32 result = static_cast<i32>(value);
  if (draw) {
    char text[16];
    snprintf(text, sizeof text, "%05d", result);
    Text_Draw(2, "ONLINE SCORE", 190.0f, 228.0f, 1.0f, 0, g_ResultLabelColour);
    Text_Draw(2, text, 300.0f, 228.0f, 1.0f, 0, dim ? 0x44FFFFFFu : 0xFFFFFFFFu);
  }
  return result;
}

i32 Progress_GetPlayerRank(void) {
  if (Medal_IsUnlocked(MEDAL_GAME_WON)) return 21;
  static const i32 k_RankZones[] = {21, 16, 11, 9, 8, 7, 6, 5, 4, 3, 2};
  // The highest zone comes first, so the first one reached decides: zone 21 gives rank 12, zone 16
  // gives 11, zone 2 gives 2.
  i32 rank = 12;
  for (i32 zone : k_RankZones) {
    if (Progress_Word(zone, ZONE_WORD_STATE) >= 1) return rank;
    rank -= 1;
  }
  return 1;
}

i32 Progress_GetMilestoneState(i32 zone) {
  if (zone < 0 || zone > ZONE_SELECT_LAST || !Progress_IsMilestone(zone)) return 0;
  const i32 state = Progress_Word(zone, ZONE_WORD_STATE);
  if (zone == ZONE_SELECT_LAST) {
    // The last zone's mail comes once the zone has been played.
    i32 value = 0;
    if (Progress_Word(zone, ZONE_WORD_XP) > 0) {
      value = 2;
      g_FcDesktopNewComms = 1;
    }
    // A seen mail overrides the XP test above and takes back the flag it may just have raised.
    if (state >= 2) {
      g_FcDesktopNewComms = 0;
      return 1;
    }
    return value;
  }
  if (state == 1) {
    g_FcDesktopNewComms = 1;
    return 2;
  }
  return state >= 2 ? 1 : 0;
}

u64 Progress_GetNewContentState(void) {
  i32 found = 0;
  for (i32 zone = 1; zone <= ZONE_SELECT_LAST; ++zone) {
    if (!Progress_IsMilestone(zone) || Progress_Word(zone, ZONE_WORD_XP) <= 0 || found > 1) continue;
    if (Progress_Word(zone, ZONE_WORD_STATE) == 1) {
      found = 2;
      g_FcDesktopNewComms = 1;
    } else {
      found = 1;
    }
  }
  if (!found) {
    found = 1;
    if (Progress_Word(1, ZONE_WORD_STATE) == 1) {
      found = 2;
      g_FcDesktopNewComms = 1;
    }
  }
  // The upper half is always 1 and the lower half 1 or 2, so new mail returns 0x100000002.
  return (static_cast<u64>(1) << 32) | static_cast<u32>(found);
}

void Progress_MarkMilestoneSeen(i32 n) {
  if (n < 1 || n > PROGRESS_MILESTONES) return;
  const i32 zone = k_MilestoneZones[n - 1];
  // Only state 1 moves on, so a milestone still at 0 stays there. n counts from 1: 3 means zone
  // 20.
  if (Progress_Word(zone, ZONE_WORD_STATE) == 1) Profile_SetSlotWord(zone, ZONE_WORD_STATE, 2);
}
