// The zone briefing: name, total XP, briefing text, the objective table with
// the player's ticks, the zone's activities and online score, and the
// tutorial pages shown once per run of the program.
#include "game/zone/briefing.h"

#include <cstdio>
#include <cstring>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"

// Runs the screen before a zone, one Briefing_Update call a frame. Each frame clears the sprites,
// text and buttons, draws everything again from the zone table and the profile, and then acts on
// the button pressed. Start either hands the following frames to the tutorial pager or goes
// through EndBriefing into the zone; the other button returns to zone select. g_BriefingCountdown
// counts up while the screen is shown, and both ways out set it back to 0.
i32 g_BriefingCountdown = 0;
// While this is 1, Briefing_Update runs just the pager and leaves the rest of the screen
// untouched.
i32 g_TutorialPagerActive = 0;
i32 g_TutorialPage = -1;
i32 g_TutorialPageLoaded = -1;
// Set when the pager has finished, not when it opens, and held in memory here, so a new run begins
// with every entry 0.
i32 g_TutorialShown[BRIEFING_TUTORIAL_ZONES] = {};
i32 g_BackdropTimeSaved = 0;
i32 g_BriefingBackdropRunning = 0;

const BriefingActivity g_BriefingActivities[BRIEFING_ACTIVITIES] = {
    {"Hostile Forces", 103},
    {"Search & Rescue", 104},
    {"Critical Urgency", 105},
};

// Activity slots by icon code: H(ostile) 0, S(earch) 1, C(ritical) 2, -1 none.
const i8 g_ActivitySlots[BRIEFING_ACTIVITY_CODES][3] = {
    {-1, -1, -1}, {0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {0, 2, -1}, {0, 1, -1}, {0, 1, 2}, {0, 2, 1},
    {1, 0, -1},   {1, 2, -1},  {1, 0, 2},   {1, 2, 0},   {2, 1, -1}, {2, 0, -1}, {2, 1, 0}, {2, 0, 1},
};

namespace {

constexpr u32 k_White = 0xFFFFFFFFu;
// Button_Update's result is compared with these ids, so they must differ from each other.
constexpr i32 k_StartId = 34, k_ZoneSelectId = 33;

const char k_GreetingText[] =
    "Welcome aboard, pilot. This is the training zone: nothing here can hurt you for long. Fly up the shaft, "
    "shoot what moves, and take your time learning the controls before the real zones begin.";

// One line of the objective table: its text height, its label and the zone table fields that hold
// its three targets.
struct ObjectiveRow {
  i32 y;
  const char* label;
  i32 survivorField, timeField, scoreField;
};
// The last row holds the easiest time target, field 2. The fields are the ones
// Progress_GetZoneRating tests, so a change to the table layout has to reach both places.
const ObjectiveRow k_Objectives[3] = {
    {162, "+30XP", 7, 6, 13},
    {182, "+20XP", 5, 4, 12},
    {202, "+10XP", 3, 2, 11},
};

// Adds the XP words afresh on each call and neither reads nor changes g_TotalXp.
i32 TotalXp(void) {
  i32 total = 0;
  for (i32 z = 0; z < PROFILE_ZONE_SLOTS; ++z) total += Profile_GetSlotWord(z, ZONE_WORD_XP);
  return total;
}

// The briefing's buttons go before zone start frees every sprite: a button
// left holding a sprite id would free whatever takes that id next.
i32 EndBriefing(void) {
  Button_FreeAll();
  // LineList_Draw draws nothing while this is non-zero, so a value left here would hide the laser
  // lines in the zone.
  g_BriefingCountdown = 0;
  g_BriefingBackdropRunning = 0;
  Zone_Start();
  return 0;
}

void DrawObjectives(i32 zone) {
  Text_Draw(2, Loc_Get(LOC_ZONE_INTERFACE, 16), 190, 142, 1.0f, 0, g_UiTextColour);
  char text[24];
  const i32 bestScore = Profile_GetSlotWord(zone, ZONE_WORD_BEST_SCORE);
  const i32 bestTime = Profile_GetSlotWord(zone, ZONE_WORD_BEST_TIME);
  const i32 bestRescues = Profile_GetSlotWord(zone, ZONE_WORD_BEST_RESCUES);
  for (i32 r = 0; r < 3; ++r) {
    const ObjectiveRow& row = k_Objectives[r];
    const float y = (float)row.y;
    const i32 survivors = ZoneTable_Get(zone, row.survivorField), time = ZoneTable_Get(zone, row.timeField);
    const i32 score = ZoneTable_Get(zone, row.scoreField);
    snprintf(text, sizeof text, "%d", survivors);
    Text_Draw(2, text, 290, y, 1.0f, 0, k_White);
    Text_DrawTime(2, time, 212, y, 1.0f, 0, k_White);
    snprintf(text, sizeof text, "%d", score);
    Text_Draw(2, text, 380, y, 1.0f, 0, k_White);
    Text_Draw(2, row.label, 340, y, 1.0f, 0, g_UiTextColour);
    // Ticks sit 16 above their row's text: 146, 166 and 186 against 162, 182 and 202.
    const i32 tickY = 146 + 20 * r;
    if (bestRescues >= survivors) Sprite_CreateByDef(BRIEFING_TICK_DEF, 313, tickY, 7.0f);
    // PROFILE_NO_TIME is ruled out first so that it can't earn a tick by comparing low. A target
    // of 90 is met by 90 but not by 91.
    if (bestTime != PROFILE_NO_TIME && bestTime < time + 1) Sprite_CreateByDef(BRIEFING_TICK_DEF, 245, tickY, 7.0f);
    if (bestScore >= score) Sprite_CreateByDef(BRIEFING_TICK_DEF, 420, tickY, 7.0f);
  }
  Sprite_CreateByDef(48, 260, 143, 7.0f);
  Sprite_CreateByDef(46, 189, 145, 7.0f);
  Sprite_CreateByDef(45, 189, 165, 7.0f);
  Sprite_CreateByDef(44, 188, 185, 7.0f);
}

// Font 2 draws "&" as a pad button: the name's ampersand comes from font 0.
void DrawActivityName(const char* name, float x, float y) {
  char part[48];
  const char* amp = strchr(name, '&');
  if (!amp) {
    Text_Draw(2, name, x, y, 1.0f, 0, k_White);
    return;
  }
  // For "Search & Rescue" the precision is 7, which copies "Search " with its space. Each
  // Text_Draw result is the x where the next piece starts.
  snprintf(part, sizeof part, "%.*s", (int)(amp - name), name);
  x = Text_Draw(2, part, x, y, 1.0f, 0, k_White);
  x = Text_Draw(0, "&", x, y + 2, 0.55f, 0, k_White);
  Text_Draw(2, amp + 1, x, y, 1.0f, 0, k_White);
}

}  // namespace

void Briefing_DrawActivityIcons(i32 zone, i32 withNames) {
  i32 code = ZoneTable_Get(zone, 17);
  // Code 0 has no activity in any slot, so a code outside the table draws nothing instead of
  // reading past it.
  if (code < 0 || code >= BRIEFING_ACTIVITY_CODES) code = 0;
  for (i32 slot = 0; slot < 3; ++slot) {
    // Slots keep the table's order. Code 9 is {1, 2, -1}: Search & Rescue at x 250, Critical
    // Urgency at 270, and the third slot skipped.
    const i32 a = g_ActivitySlots[code][slot];
    if (a < 0) continue;
    const BriefingActivity& act = g_BriefingActivities[a];
    Sprite_CreateByDef(act.iconDef, 250 + 20 * slot, 17, 1.0f);
    if (!withNames) continue;
    Sprite_CreateByDef(act.iconDef, 19, 149 + 20 * slot, 1.0f);
    DrawActivityName(act.name, 39, (float)(162 + 20 * slot));
  }
}

i32 Briefing_Update(void) {
  if (g_BriefingBackdropRunning && ++g_BackdropTime > 2213) g_BackdropTime = 0;
  const i32 zone = g_SelectedZone;
  if (g_TutorialPagerActive) {
    // A non-zero result means that pages remain. Once it is 0 the zone is marked as shown and
    // started in the same frame.
    if (ZoneMsg_ContinuePager(ZoneTable_Get(zone, 15), ZoneTable_Get(zone, 16), &g_TutorialPage)) return 0;
    g_TutorialPage = -1;
    g_TutorialPagerActive = 0;
    if (zone >= 0 && zone < BRIEFING_TUTORIAL_ZONES) g_TutorialShown[zone] = 1;
    return EndBriefing();
  }
  g_DeathTimer = 0;
  // Zones above 50 get no briefing: they start at once, before anything is drawn.
  if (zone > 50) return EndBriefing();
  // Ticks and icons are created anew every frame, so without this clearing they would pile up.
  Sprite_ClearFrom(0);
  Text_Clear();
  Sprite_StopFade();
  g_ZoneSelectRequested = 0;
  char text[64];
  snprintf(text, sizeof text, "%s: %05d", Loc_Get(LOC_ZONE_INTERFACE, 19), TotalXp());
  // Centres the line on x 77 and cuts to a whole unit: a width of 121 gives 16.5, drawn at 16.
  Text_Draw(2, text, (float)(i32)(77.0f - Text_Width(2, text, 0, 0, 1.0f) / 2.0f), 25, 1.0f, 4, k_White);
  Prim_StartFadeIn();
  Text_DrawCentred(0, Loc_Get(LOC_ZONE_NAMES, zone), 0, 64, 1.0f, 0, k_White);
  if (zone == 0 && g_Input.drop_teleport)
    Text_DrawWrapped(2, k_GreetingText, 15, 90, 15, 445, 1.0f, 0, k_White);
  else
    Text_DrawWrapped(2, Loc_Get(LOC_BRIEFINGS, zone), 15, 86, 15, 463, 1.0f, 0, k_White);
  ++g_BriefingCountdown;
  DrawObjectives(zone);
  Text_Draw(2, Loc_Get(LOC_ZONE_INTERFACE, 17), 17, 142, 1.0f, 0, g_UiTextColour);
  snprintf(text, sizeof text, "%s %d", Loc_Get(LOC_ZONE_INTERFACE, 18), zone);
  Text_Draw(2, text, 191, 32, 1.0f, 0, g_UiTextColour);
  Briefing_DrawActivityIcons(zone, 1);
  // Called for its drawing alone: live 0 takes the stored bests, and the returned score is
  // dropped.
  if (g_CurrentZone != 0) Progress_ComputeOnlineScore(zone, 0, 1, 0);
  Button_FreeAll();
  Button_AddTextButton(39, 38, 408, 257, 0, 0, k_StartId, 0, Loc_Get(LOC_ZONE_INTERFACE, 15), 1.0f, 0xFF000000u);
  Button_AddTextButton(39, 38, 68, 257, 0, 0, k_ZoneSelectId, 0, Loc_Get(LOC_ZONE_INTERFACE, 10), 1.0f,
                       0xFF000000u);
  const i32 id = Button_Update();
  // Buttons are drawn and updated from the first frame, but a press in the first ten is dropped;
  // the eleventh is the first that counts.
  if (g_BriefingCountdown <= 10) return 0;
  if (id == k_StartId) {
    const i32 firstPage = ZoneTable_Get(zone, 15);
    // A negative first page means that the zone has no tutorial. Otherwise the zone does not start
    // yet: the next call enters the pager branch at the top.
    if (!g_TutorialShown[zone] && firstPage >= 0 && !g_TutorialPagerActive) {
      g_TutorialPagerActive = 1;
      g_TutorialPage = firstPage;
      g_TutorialPageLoaded = -1;
      return 0;
    }
    EndBriefing();
    if ((zone == 49 || zone == 50) && !Medal_IsUnlocked(MEDAL_FINAL_ZONE_REACHED)) {
      Medal_Unlock(MEDAL_FINAL_ZONE_REACHED);
      Trophy_Unlock(23);
    }
    Medal_Evaluate(0);
    return 0;
  }
  // Bomb counts only on the frame it goes down, so holding it from an earlier screen does not
  // leave the briefing.
  if (id == k_ZoneSelectId || (g_Input.bomb && !g_InputPrev.bomb)) {
    Button_Reset(1);
    g_BackdropTimeSaved = g_BackdropTime;
    g_Paused = 1;
    g_BriefingCountdown = 0;
    // A current zone above 50 is replaced by the selected one before zone select takes over.
    if (g_CurrentZone > 50) g_CurrentZone = g_SelectedZone;
    g_BriefingBackdropRunning = 0;
    return ZONE_RESULT_BRIEFING_SELECT;
  }
  return 0;
}
