// The mission screen (state 37): pages through the twenty bonus missions
// (zones 51 to 70), shows their status and starts zone play or a minigame.
#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/trace.h"

// MissionSelect_Update turns the cursor into a mission, its zone and its category, draws that
// mission, and only then handles input. A move therefore shows on the next call, while a start
// uses the mission just drawn. The category decides most of the rest: how clearing is judged,
// which status and hints appear, and whether a start enters a minigame state or returns the
// zone-play code. The cursor and the two hold counters are shared with the zone-select screen.
i32 g_MissionJustCleared = 0;

enum {
  MS_ID_BACK = 1,
  MS_ID_LEFT = 2,
  MS_ID_RIGHT = 3,
  MS_ID_SELECT = 8,
  MS_PICTURE = 16,
  // A fresh d-pad press ends its call with the counter at 0 and first repeats 32 calls later. Each
  // repeat then leaves 26, so the next follows after 6 calls. A stick step leaves 16 and repeats
  // every 16 calls.
  MS_HOLD_PRESS = 25,
  MS_HOLD_STICK = 15,
  MS_HOLD_REPEAT = 30,
  MS_DEF_CLEARED = 57,
  MS_MINIGAME_FIRST = 8,  // categories 8..13 are minigames, played in state category + 34
  MS_MINIGAME_LAST = 13,
  MS_BLUE_ZONE = 14,
  MS_RED_ZONE = 15,
  MS_COCONUTS_MISSION = 4,
};

static const float k_StickEdge = 10.0f;
// The stick must pass 10 to step, but the counter keeps running down to 6, so a slight easing of
// the stick does not reset it.
static const float k_StickHold = 6.0f;

static i32 Fresh(i32 now, i32 before) { return now && !before; }

static i32 IsMinigame(i32 category) { return category >= MS_MINIGAME_FIRST && category <= MS_MINIGAME_LAST; }

// Cleared: a minigame's beaten medal, or a bonus zone's first score target.
static i32 MissionSelect_Cleared(i32 n, i32 zone, i32 category) {
  if (IsMinigame(category)) return Medal_IsUnlocked(MEDAL_BONUS_BEATEN_FIRST - 1 + n);
  if (category != MS_BLUE_ZONE && category != MS_RED_ZONE) return 0;
  // Reaching the first score target also unlocks the beaten medal, so drawing the screen can award
  // it.
  if (Profile_GetSlotWord(zone, ZONE_WORD_BEST_SCORE) < ZoneTable_Get(zone, 11)) return 0;
  Medal_Unlock(MEDAL_BONUS_BEATEN_FIRST - 1 + n);
  return 1;
}

static void MissionSelect_DrawHints(i32 n, i32 category, u32 value) {
  // Categories 8, 14 and 15 and missions 18 and 19 have hints; of these, missions other than 1, 5,
  // 18 and 19 keep the default two lines.
  if (category != MS_BLUE_ZONE && category != MS_RED_ZONE && category != 8 && n != 18 && n != 19) return;
  const char* first = "DON'T TOUCH THE SIDES";
  const char* second = "AND RESCUE SURVIVORS!";
  if (n == 1) {
    first = "DON'T TOUCH THE SIDES!";
    second = nullptr;
  } else if (n == 5) {
    first = "CONTROL THE ALIEN";
    second = "EAT THE SHIPS TO WIN!";
  } else if (n == 18 || n == 19) {
    first = "2 PLAYER BONUS";
    second = nullptr;
  }
  Text_DrawCentred(2, first, 0.0f, 120.0f, 1.0f, 0, value);
  if (second) Text_DrawCentred(2, second, 0.0f, 150.0f, 1.0f, 0, value);
}

static void MissionSelect_Draw(i32 n, i32 category, i32 unlocked, i32 cleared) {
  const u32 title = unlocked ? 0xFFFFCB26u : 0x44FFCB26u;
  const u32 value = unlocked ? 0xFFFFFFFFu : 0x44FFFFFFu;
  if (cleared) Sprite_CreateByDef(MS_DEF_CLEARED, 158, 70, 0.0f);
  char text[32];
  snprintf(text, sizeof text, "%s %d", "MISSION", n);
  Text_DrawCentred(2, text, 0.0f, 30.0f, 1.0f, 0, title);
  // The congratulation replaces the name, status and hints until a cursor move resets the flag.
  if (g_MissionJustCleared) {
    Text_DrawCentred(0, "CONGRATULATIONS!", 0.0f, 71.0f, 1.0f, 0, value);
    Text_Draw(0, "MISSION CLEARED", 249.0f, 220.0f, 1.0f, 0, value);
  } else {
    Text_DrawCentred(0, Loc_Get(LOC_MISSION_NAMES, n - 1), 0.0f, 71.0f, 1.0f, 0, value);
    const char* status = category == MS_BLUE_ZONE ? "BLUE ZONE" : category == MS_RED_ZONE ? "RED ZONE" : "SPECIAL FEATURE";
    // The lock is tested first, so it overrides both the category text and the cleared text.
    if (!unlocked) status = "MISSION LOCKED";
    else if (cleared) status = "MISSION CLEARED";
    // The locked status is drawn in full white although the rest of a locked mission is faint.
    Text_DrawRight(0, status, 460.0f, 220.0f, 1.0f, 0, unlocked ? value : 0xFFFFFFFFu);
    if (n == MS_COCONUTS_MISSION) {
      Text_Draw(2, "HI-SCORE", 12.0f, 186.0f, 1.0f, 0, title);
      snprintf(text, sizeof text, "%07d", Profile_GetWord(PROFILE_WORD_COCONUTS_BEST));
      Text_Draw(0, text, 10.0f, 220.0f, 1.0f, 0, value);
    }
    if (!cleared) MissionSelect_DrawHints(n, category, value);
  }
  Text_DrawRight(2, "MISSION STATUS", 460.0f, 186.0f, 1.0f, 0, title);
}

// One move of the cursor; the counter holds off the next repeat.
static void MissionSelect_Move(i32* counter, i32 hold, i32 delta) {
  g_MissionJustCleared = 0;
  *counter = hold;
  Sfx_PlaySound(0, UI_SOUND_VOLUME);
  const i32 n = g_ZoneSelectCursor + delta;
  // Past either end the cursor stays where it is, though the sound has played and the counter has
  // been set.
  if (n >= 1 && n <= MISSION_COUNT) g_ZoneSelectCursor = n;
}

static void MissionSelect_Moves(i32 id) {
  const InputState& in = g_Input;
  const InputState& prev = g_InputPrev;
  // References, so the helper and the counting below change the globals themselves.
  i32& left = g_ZoneSelectHoldLeft;
  i32& right = g_ZoneSelectHoldRight;
  if (id == MS_ID_LEFT || Fresh(in.left, prev.left) || (in.left && left > MS_HOLD_REPEAT))
    MissionSelect_Move(&left, MS_HOLD_PRESS, -1);
  if (id == MS_ID_RIGHT || Fresh(in.right, prev.right) || (in.right && right > MS_HOLD_REPEAT))
    MissionSelect_Move(&right, MS_HOLD_PRESS, 1);
  if (in.lx < -k_StickEdge && (prev.lx > -k_StickEdge || left > MS_HOLD_REPEAT))
    MissionSelect_Move(&left, MS_HOLD_STICK, -1);
  if (in.lx > k_StickEdge && (prev.lx < k_StickEdge || right > MS_HOLD_REPEAT))
    MissionSelect_Move(&right, MS_HOLD_STICK, 1);
  // Counting comes after the steps, so a value set by MissionSelect_Move is raised in the same
  // call if the direction was already held.
  left = prev.left || in.lx < -k_StickHold ? left + 1 : 0;
  right = prev.right || in.lx > k_StickHold ? right + 1 : 0;
}

// Starts mission n: a minigame in its own state, or zone play (15).
static i32 MissionSelect_Start(i32 category, i32 zone) {
  Sfx_PlaySound(0, UI_SOUND_VOLUME);
  // Zone play leaves the state alone and hands the start to the caller through the return value; a
  // minigame changes the state itself and returns 0.
  if (!IsMinigame(category)) {
    g_SelectedZone = zone;
    Sprite_ClearFrom(0);
    return ZONE_RESULT_START_ZONE;
  }
  switch (category) {
    case 11:  // the memory test starts from the medal grid's cursor
      g_ScratchX = 208.0f;
      g_ScratchY = 100.0f;
      g_MinigameLevel = 1;
      g_MinigameScore = 0;
      g_RoundState = 0;
      g_MedalGridScroll = 100;
      g_FcSelectedMedal = 0;
      break;
    case 12: g_RoundState = 0; break;
    case 13:
      g_MinigameLevel = 1;
      g_MinigameScore = 0;
      g_RoundState = 0;
      break;
    case 10: g_ScreenPhase = 0; break;
    default: break;
  }
  g_FlightComputerLaunched = 0;
  // Categories 8 to 13 become states 42 to 47; the memory test, category 11, is state 45.
  g_GameState = category + 34;
  Frontend_EnterState();
  return 0;
}

i32 MissionSelect_Update(i32 setup) {
  if (g_GameState != GAME_MISSIONS) return 0;
  // The zone-select screen can leave the shared cursor outside 1 to 20, at 42 for instance, which
  // would give a wrong zone and medal below.
  if (g_ZoneSelectCursor < 1 || g_ZoneSelectCursor > MISSION_COUNT) g_ZoneSelectCursor = 1;
  const i32 n = g_ZoneSelectCursor;
  // Mission 1 is the first bonus zone, 51, and mission 20 is zone 70.
  const i32 zone = n + BONUS_ZONE_FIRST - 1;
  const i32 category = ZoneTable_Get(zone, 1);

  Screen_Begin(MS_PICTURE);
  Button_AddText(39, 38, 408, 257, 0, 0, MS_ID_SELECT, 0, "SELECT", 1.0f, 0xFFFFFFFFu, BUTTON_DIR_RIGHT, 7);
  Frontend_AddBackButton();
  if (n < MISSION_COUNT) Button_AddDir(75, 74, 465, 130, 0, 0, MS_ID_RIGHT, BUTTON_DIR_RIGHT);
  if (n > 1) Button_AddDir(81, 80, 15, 130, 0, 0, MS_ID_LEFT, BUTTON_DIR_LEFT);

  const i32 unlocked = Medal_IsUnlocked(MEDAL_BONUS_UNLOCK_FIRST - 1 + n);
  // The short circuit matters: MissionSelect_Cleared can unlock a medal and must not run for a
  // locked mission.
  const i32 cleared = unlocked && MissionSelect_Cleared(n, zone, category);
  MissionSelect_Draw(n, category, unlocked, cleared);
  Trace_SetField("cursor", n);
  // The set-up call draws the buttons without Button_Update and returns before any input is read,
  // so it can neither move the cursor nor start a mission.
  if (setup) {
    Button_DrawAll();
    return 0;
  }

  const i32 id = Button_Update();
  g_PressedButtonId = id;
  MissionSelect_Moves(id);
  const i32 select = id == MS_ID_SELECT || Fresh(g_Input.fire, g_InputPrev.fire);
  if (select && (unlocked || g_CheatDesignerAccess)) return MissionSelect_Start(category, zone);
  // SELECT on a locked mission without designer access falls through to here and leaves the screen
  // just as BACK does.
  if (id == MS_ID_BACK || select) {
    g_GameState = GAME_OS;
    Frontend_EnterState();
  }
  return 0;
}
