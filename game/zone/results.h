// Results and the zone-complete screen: the run turned into experience
// points, a medal, best values and unlocks; the screen that shows them and
// lets the player continue, replay, view the high scores or go to zone
// select; and the challenge zone's own results screen.
#pragma once
#include "source/os/common/types.h"

enum {
  RESULTS_PERFECT_XP = 150,
  RESULTS_PICTURE = 54,
  RESULTS_ID_UNLOCK_CONTINUE = 8,
  RESULTS_ID_CONTINUE = 29,
  RESULTS_ID_REPLAY = 30,
  RESULTS_ID_HIGH_SCORES = 75,
  RESULTS_ID_ZONE_SELECT = 91,
  RESULTS_ID_RESTART = 8,  // challenge screen
  RESULTS_ID_BACK = 1,
};

extern i32 g_ZoneCompleteCountdown;  // 60 when the exit is passed; results at 2, the screen at 1
// This run's XP per category and the gains over the zone record.
extern i32 g_ResultRunScoreXp;
extern i32 g_ResultRunRescueXp;
extern i32 g_ResultRunTimeXp;
extern i32 g_ResultScoreXpGain;
extern i32 g_ResultRescueXpGain;
extern i32 g_ResultTimeXpGain;
extern i32 g_ResultBestTimeTier;    // 1..3: the medal's metal
extern i32 g_ResultBestRescueTier;  // 0..3: its stripes
extern i32 g_ResultOldRescueTier;
extern i32 g_MedalAlreadyHeld;
extern i32 g_ResultPrevZoneXp;
extern i32 g_NewZoneUnlocked;
extern i32 g_FinalZoneCompleted;
extern i32 g_NextZoneLocked;         // the next zone is still locked
extern i32 g_ReplayRequested;        // REPLAY ZONE chosen
extern i32 g_ZoneSelectRequested;    // ZONE SELECT on the zone-complete screen: 1 chosen, 2 leave now
extern i32 g_CompleteExitCountdown;  // frames before the chosen exit
extern i32 g_EndingRequested;        // zone 50 completed and continued
extern u32 g_ResultLabelColour;
extern u32 g_ResultValueColour;

// Once per completed zone, when the countdown reads 2.
void Results_Compute(void);
// The zone-complete screen: 0 to stay (its choices arrive through the flags above).
i32 ZoneComplete_Update(void);
// Zone 70's results screen.
void Results_UpdateChallenge(void);
// Every value above back to its zone-start value.
void Results_ClearAll(void);
