// The zone exit: once the ship has passed it, the zone's result by its
// category (the zone-complete countdown of a main zone, or a mission's
// objective checked against the zone table).
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/trophies.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"

namespace {

// RESULT_ values are returned by ObjExit_Decide, with 0 meaning no result. FIELD_ values are
// columns read through ZoneTable_Get, and CATEGORY_ values are compared with what the
// FIELD_CATEGORY column holds.
enum {
  RESULT_TIME_OVER = 19,
  RESULT_TOO_FEW = 20,
  RESULT_SCORE_MISSED = 22,
  RESULT_OBJECTIVE_MET = 23,
  FIELD_CATEGORY = 1,
  FIELD_TIME = 2,
  FIELD_SURVIVORS = 3,
  FIELD_SCORE = 11,
  CATEGORY_RESCUE = 1,
  CATEGORY_SCORE = 2,
  CATEGORY_TIME = 3,
  CATEGORY_BONUS_FIRST = 14,
  CATEGORY_BONUS_LAST = 15,
  MISSION_CLEARED_SCORE = 100000,
  COMPLETE_COUNTDOWN = 60,
  FINAL_ZONE = 70,
};

void Unlock(i32 medal, i32 trophy) {
  Medal_Unlock(medal);
  Trophy_Unlock(trophy);
}

// Sets the flag as a side effect, so it may be called only on the success branch.
i32 MissionMet(void) {
  g_MissionJustCleared = 1;
  return RESULT_OBJECTIVE_MET;
}

i32 MainZone(i32 zone, i32 rescued) {
  if (rescued < ZoneTable_Get(zone, FIELD_SURVIVORS)) {
    if (zone == 21 && rescued == 0) {
      // Asked before the unlock, since afterwards the medal would already count as unlocked and
      // the save would not be marked.
      if (!Medal_IsUnlocked(17)) g_SaveDirty = 1;
      Medal_Unlock(17);
      Trophy_Unlock(11);
    }
    return RESULT_TOO_FEW;
  }
  Sprite_StartFadeOut();
  Prim_StartFadeOut();
  Text_FadeOut();
  g_TypewriterColour = 0;
  // This is how a main zone reports success: the return value stays 0 and ObjExit_Think looks at
  // the countdown instead.
  g_ZoneCompleteCountdown = COMPLETE_COUNTDOWN;
  g_EndingRequested = 0;
  if (g_BoostPressCount == 1 && g_EarlyBoost == 1) Unlock(20, 1);
  if (zone == 50) Unlock(MEDAL_GAME_WON, 24);
  if (zone == 18 && g_WeaponPodsTaken == 0) Unlock(44, 10);
  return 0;
}

}  // namespace

i32 ObjExit_Decide(void) {
  const i32 zone = g_CurrentZone;
  const i32 category = ZoneTable_Get(zone, FIELD_CATEGORY);
  const i32 rescued = g_Survivors + g_Engineers;
  // The final zone is handled as a main zone whatever its category says.
  if (category <= 0 || zone == FINAL_ZONE) return MainZone(zone, rescued);
  switch (category) {
    case CATEGORY_RESCUE:
      Profile_SetSlotWord(zone, ZONE_WORD_BEST_RESCUES, rescued);
      return rescued < ZoneTable_Get(zone, FIELD_SURVIVORS) ? RESULT_TOO_FEW : MissionMet();
    case CATEGORY_SCORE:
      Profile_SetSlotWord(zone, ZONE_WORD_BEST_SCORE, g_Score);
      return g_Score < ZoneTable_Get(zone, FIELD_SCORE) ? RESULT_SCORE_MISSED : MissionMet();
    case CATEGORY_TIME: {
      // Whole seconds, rounded down, and the limit itself still passes: with a limit of 60, a
      // timer of 3659 gives 60 and clears, while 3660 gives 61 and fails.
      const i32 seconds = g_ZoneTimer / 60;
      Profile_SetSlotWord(zone, ZONE_WORD_BEST_TIME, seconds);
      return seconds > ZoneTable_Get(zone, FIELD_TIME) ? RESULT_TIME_OVER : MissionMet();
    }
    case CATEGORY_BONUS_FIRST:
    case CATEGORY_BONUS_LAST:
      if (rescued < ZoneTable_Get(zone, FIELD_SURVIVORS)) {
        Profile_SetSlotWord(zone, ZONE_WORD_BEST_RESCUES, rescued);
        return RESULT_TOO_FEW;
      }
      // A cleared bonus zone records a fixed value; its rescue count is written only on failure.
      Profile_SetSlotWord(zone, ZONE_WORD_BEST_SCORE, MISSION_CLEARED_SCORE);
      return MissionMet();
    default:
      return 0;
  }
}

void ObjExit_Think(ZoneObject* o, i32) {
  if (!(g_ShipY < o->y)) return;
  g_TypewriterColour = 0;
  Obj_AddProfileValue(PROFILE_VALUE_TOTAL_POINTS, g_Score);
  Obj_AddProfileValue(PROFILE_VALUE_DISTANCE, (i32)g_DistanceFlown);
  Obj_AddProfileValue(PROFILE_VALUE_FUEL, (i32)g_SteeringAmount);
  const i32 result = ObjExit_Decide();
  // A 0 leaves any result already there untouched. The exit is then noted as 1 while the countdown
  // runs, otherwise with the result itself.
  if (result != 0) g_ObjectFrame.result = result;
  Obj_NoteExit(g_ZoneCompleteCountdown > 0 ? 1 : result);
}
