// Turning a completed zone into experience points, a medal, best values,
// unlocks and awards in the profile.
#include "game/zone/results.h"

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/trophies.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

// Rates a finished zone by score, rescues and time, and compares the run with the bests stored in
// the profile. Results_Compute puts the old bests and the run through the same helpers, publishes
// the XP and gains in the g_Result globals, then unlocks zones, medals and trophies and stores the
// new bests. The old bests must be read before they are overwritten, or improvements would show no
// gain. A second call for the same run would count the zone as completed again.
i32 g_ZoneCompleteCountdown = 0;
i32 g_ResultRunScoreXp = 0;
i32 g_ResultRunRescueXp = 0;
i32 g_ResultRunTimeXp = 0;
i32 g_ResultScoreXpGain = 0;
i32 g_ResultRescueXpGain = 0;
i32 g_ResultTimeXpGain = 0;
i32 g_ResultBestTimeTier = 1;
i32 g_ResultBestRescueTier = 0;
i32 g_ResultOldRescueTier = 0;
i32 g_MedalAlreadyHeld = 0;
i32 g_ResultPrevZoneXp = 0;
i32 g_NewZoneUnlocked = 0;
i32 g_FinalZoneCompleted = 0;
i32 g_NextZoneLocked = 0;
i32 g_ReplayRequested = 0;
i32 g_ZoneSelectRequested = 0;
i32 g_CompleteExitCountdown = 0;
i32 g_EndingRequested = 0;
u32 g_ResultLabelColour = 0;
u32 g_ResultValueColour = 0;

namespace {

struct Tier {
  i32 tier, xp;
};

i32 Max0(i32 v) { return v > 0 ? v : 0; }

i32 ScoreXp(i32 score, i32 zone) {
  i32 xp = 0;
  // Three thresholds worth 10 each: a score that meets two earns 20, and the most is 30.
  for (i32 field = 11; field <= 13; ++field) xp += score >= ZoneTable_Get(zone, field) ? 10 : 0;
  return xp;
}

Tier RescueTier(i32 rescued, i32 zone) {
  // Tested from the highest threshold down, so the first match is the best tier.
  if (rescued >= ZoneTable_Get(zone, 7)) return {3, 60};
  if (rescued >= ZoneTable_Get(zone, 5)) return {2, 40};
  if (rescued >= ZoneTable_Get(zone, 3)) return {1, 20};
  return {0, 0};
}

// A stored best of exactly the limit + 1 still earns the first tier; a run
// must be below it.
Tier TimeTier(i32 seconds, i32 zone, bool stored) {
  // Tier 1 is the floor and may carry 0 XP, so the tier alone does not tell whether the time limit
  // was met.
  Tier t{1, 0};
  const i32 limit = ZoneTable_Get(zone, 2) + 1;
  // With 90 in field 2 and the tighter times below missed, a run of 90 seconds earns 20 and one of
  // 91 earns nothing, while a stored 91 still earns 20.
  if (stored ? seconds <= limit : seconds < limit) t.xp = 20;
  if (seconds < ZoneTable_Get(zone, 4) + 1) t = {2, 40};
  if (seconds < ZoneTable_Get(zone, 6) + 1) t = {3, 60};
  return t;
}

i32 TotalZoneXp(void) {
  i32 total = 0;
  for (i32 z = 0; z < PROFILE_ZONE_SLOTS; ++z) total += Profile_GetSlotWord(z, ZONE_WORD_XP);
  return total;
}

// Unlocks a zone record (state 0 to 1), raising the new-art flag when the
// player's rank rose through it.
void UnlockZone(i32 zone) {
  // Read before the state changes, since the comparison below needs the old rank.
  const i32 rankBefore = Progress_GetPlayerRank();
  Profile_SetSlotWord(zone, ZONE_WORD_STATE, 1);
  if (Progress_GetPlayerRank() > rankBefore) g_FcDesktopNewArt = 1;
}

// Leaves g_ResultPrevZoneXp alone, because Results_Compute sets it just before calling this.
void ClearResults(void) {
  g_ResultRunScoreXp = g_ResultRunRescueXp = g_ResultRunTimeXp = 0;
  g_ResultScoreXpGain = g_ResultRescueXpGain = g_ResultTimeXpGain = 0;
  g_ResultBestTimeTier = 1;
  g_ResultBestRescueTier = g_ResultOldRescueTier = 0;
  g_MedalAlreadyHeld = 0;
  g_NewZoneUnlocked = g_FinalZoneCompleted = g_NextZoneLocked = 0;
  g_ReplayRequested = 0;
}

}  // namespace

void Results_ClearAll(void) {
  ClearResults();
  g_ResultPrevZoneXp = 0;
  g_ZoneSelectRequested = g_CompleteExitCountdown = g_EndingRequested = 0;
  g_ResultLabelColour = g_ResultValueColour = 0;
}

void Results_Compute(void) {
  const i32 z = g_CurrentZone;
  // The last table index is refused because zone z + 1 is read further down. Earlier results stay
  // in place on this return.
  if (z < 0 || z >= ZONE_TABLE_COUNT - 1) return;
  const i32 seconds = g_ZoneTimer / 60, rescued = g_Survivors + g_Engineers;
  g_ResultPrevZoneXp = Profile_GetSlotWord(z, ZONE_WORD_XP);
  ClearResults();

  const i32 oldScoreXp = ScoreXp(Profile_GetSlotWord(z, ZONE_WORD_BEST_SCORE), z);
  g_ResultRunScoreXp = ScoreXp(g_Score, z);
  // Only improvement pays: a run worth 30 over an old 10 adds 20, and a worse run adds 0 instead
  // of taking XP away.
  g_ResultScoreXpGain = Max0(g_ResultRunScoreXp - oldScoreXp);

  const Tier oldRescue = RescueTier(Profile_GetSlotWord(z, ZONE_WORD_BEST_RESCUES), z);
  const Tier runRescue = RescueTier(rescued, z);
  g_ResultRunRescueXp = runRescue.xp;
  g_ResultRescueXpGain = Max0(runRescue.xp - oldRescue.xp);
  g_ResultOldRescueTier = oldRescue.tier;
  g_ResultBestRescueTier = runRescue.tier > oldRescue.tier ? runRescue.tier : oldRescue.tier;

  const Tier oldTime = TimeTier(Profile_GetSlotWord(z, ZONE_WORD_BEST_TIME), z, true);
  const Tier runTime = TimeTier(seconds, z, false);
  g_ResultRunTimeXp = runTime.xp;
  g_ResultTimeXpGain = Max0(runTime.xp - oldTime.xp);
  g_ResultBestTimeTier = runTime.tier > oldTime.tier ? runTime.tier : oldTime.tier;
  // Both time and rescues must fall below the stored tiers; matching either one leaves the flag at
  // 0.
  if (oldTime.tier > runTime.tier && runRescue.tier < oldRescue.tier) g_MedalAlreadyHeld = 1;

  const i32 runTotal = g_ResultRunScoreXp + g_ResultRunRescueXp + g_ResultRunTimeXp;
  const i32 gains = g_ResultScoreXpGain + g_ResultRescueXpGain + g_ResultTimeXpGain;
  // The perfect-zone medals stand for zones 1 to 50 (medal 44 + zone).
  if (runTotal == RESULTS_PERFECT_XP && g_Lives == 3 && z <= 50) {
    Profile_SetSlotWord(z, ZONE_WORD_PERFECT, 1);
    // Zone 0 can get the perfect mark above but has no medal, and zone 1 maps to the first one.
    if (z >= 1) Medal_Unlock(MEDAL_PERFECT_ZONE_FIRST - 1 + z);
    if (z == 10) Trophy_Unlock(18);
    if (z == 46) Trophy_Unlock(19);
    if (z == 48) Trophy_Unlock(20);
    if (z == 50) Trophy_Unlock(22);
  }

  const i32 next = z + 1;
  // The profile does not hold this run's gains yet, so they are added here. A stored sum of 100
  // with 20 gained meets a requirement of 120.
  const i32 total = TotalZoneXp() + gains;
  const i32 required = ZoneTable_Get(next, 14);
  if (total >= required && Profile_GetSlotWord(next, ZONE_WORD_STATE) == 0) {
    g_NewZoneUnlocked = 1;
    UnlockZone(next);
  }
  if (total < required) g_NextZoneLocked = 1;

  if (z == 50) g_FinalZoneCompleted = 1;
  if (Profile_AllUrgentPerfect()) Trophy_Unlock(27);
  if (Profile_GetSlotWord(z, ZONE_WORD_STATE) == 0) UnlockZone(z);

  i32 xp = Profile_GetSlotWord(z, ZONE_WORD_XP) + gains;
  Profile_SetSlotWord(z, ZONE_WORD_BEST_SCORE, g_Score > Profile_GetSlotWord(z, ZONE_WORD_BEST_SCORE)
                                                   ? g_Score
                                                   : Profile_GetSlotWord(z, ZONE_WORD_BEST_SCORE));
  if (rescued > Profile_GetSlotWord(z, ZONE_WORD_BEST_RESCUES)) Profile_SetSlotWord(z, ZONE_WORD_BEST_RESCUES, rescued);
  // Lower is better here, unlike score and rescues.
  if (seconds < Profile_GetSlotWord(z, ZONE_WORD_BEST_TIME)) Profile_SetSlotWord(z, ZONE_WORD_BEST_TIME, seconds);
  // The zone's XP ends up no lower than this run's own total: 40 stored plus 20 gained, against a
  // run of 90, stores 90.
  Profile_SetSlotWord(z, ZONE_WORD_XP, xp > runTotal ? xp : runTotal);

  g_SaveDirty = 1;
  if (z == 50) {
    // Checked before the unlock that follows, so the flag is raised for the first win and not for
    // later ones.
    if (!Medal_IsUnlocked(MEDAL_GAME_WON)) g_FcDesktopNewComms = 1;
    Medal_Unlock(MEDAL_GAME_WON);
    Trophy_Unlock(24);
  }
  Medal_Evaluate(0);
  Profile_SetSlotValue(PROFILE_VALUE_ZONES_COMPLETED, Profile_GetSlotValue(PROFILE_VALUE_ZONES_COMPLETED) + 1);
}
