// The zone-select screen (state 8): pages through zones 1 to 50, shows the
// zone's objectives against the player's best values, unlocks zones that the
// total XP pays for, and slides down the miniature map with MAP PREVIEW on.
//
// Hidden: holding `map`, `boost`, `teleport` and `up` together with the
// cursor on zone 42 unlocks bonus mission 20 and marks it beaten.
#include "game/frontend/zoneselect.h"

#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/mapoutline.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/savedata.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/trace.h"

// The whole screen is rebuilt on every call: ZoneSelect_Update clears sprites, text and buttons,
// adds them again, and reads the pressed button. It then tries to unlock the zone under the
// cursor, moves the cursor by d-pad or by stick and arrows, and draws that zone's details. The
// helpers share g_ZoneSelectCursor, so whatever they read follows a move at once. g_MiniMapSlide
// links the panel to the text, since each item is left out once the slide reaches its limit.
// SELECT only raises g_ZoneSelectConfirm here.
i32 g_ZoneSelectConfirm = 0;
i32 g_ZoneSelectCursor = 1;
i32 g_ZoneSelectHoldLeft = 0;
i32 g_ZoneSelectHoldRight = 0;
float g_ZoneSelectStickTime = 0.0f;
float g_ZoneSelectStepTime = 0.0f;

enum {
  ZS_ID_BACK = 1,
  ZS_ID_LEFT = 2,
  ZS_ID_RIGHT = 3,
  ZS_ID_SELECT = 8,
  ZS_ID_PANEL = 17,
  // A fresh press leaves the counter at 0, because the previous input was not held. It then grows
  // by one per call, and the first repeat comes on the 17th call after the press. A repeat sets
  // 13, raised to 14 in the same call, so later steps come every third call.
  ZS_HOLD_PRESS = 13,    // a d-pad counter just after a step
  ZS_HOLD_REPEAT = 15,   // above this a held d-pad steps again
  ZS_SLIDE_STEP = 8,
  ZS_HIDDEN_ZONE = 42,
  ZS_MEDAL_MISSION_20 = 114,
  ZS_MEDAL_MISSION_20_BEATEN = 134,
  ZS_DEF_TICK = 372,
  ZS_DEF_MEDAL = 49,
  ZS_PICTURE = 53,
};

static const float k_StickEdge = 10.0f;
static const float k_StepSlow = 0.15f;
// Both intervals are in seconds; the faster one applies once the direction has been held for 0.3.
static const float k_StepFast = 0.055f;
static const float k_StepFastAfter = 0.3f;

// Activities shown by an icon code: Hostile Forces, Search & Rescue,
// Critical Urgency as sprite definitions, 0 for an empty slot.
static const i32 k_ActivityIcons[16][3] = {
    {0, 0, 0},       {103, 0, 0},     {104, 0, 0},     {105, 0, 0},     {103, 105, 0},   {103, 104, 0},
    {103, 104, 105}, {103, 105, 104}, {104, 103, 0},   {104, 105, 0},   {104, 103, 105}, {104, 105, 103},
    {105, 104, 0},   {105, 103, 0},   {105, 104, 103}, {105, 103, 104},
};

static i32 Fresh(i32 now, i32 before) { return now && !before; }
// Reads at the cursor's present position, so a value fetched before a step belongs to the old
// zone.
static i32 Field(i32 field) { return ZoneTable_Get(g_ZoneSelectCursor, field); }
static i32 Record(i32 word) { return Profile_GetSlotWord(g_ZoneSelectCursor, word); }
static i32 MinimumCursor(void) { return g_CheatDesignerAccess ? 0 : 1; }

i32 ZoneSelect_HiddenComboHeld(void) {
  return g_ZoneSelectCursor == ZS_HIDDEN_ZONE && g_Input.map && g_Input.boost && g_Input.teleport && g_Input.up;
}

// One cursor step with its sound and the new zone's miniature map.
static void ZoneSelect_Step(i32 delta) {
  g_ZoneSelectCursor += delta;
  Sfx_PlaySound(0, UI_SOUND_VOLUME);
  // The buffer holds a single zone's map, so it must be read again on every step or the panel
  // would show the zone just left.
  ZoneSelect_ReadMiniMap(g_ZoneSelectCursor);
}

static void ZoneSelect_MoveByPad(void) {
  const i32 c = g_ZoneSelectCursor;
  if (g_Input.left && (!g_InputPrev.left || g_ZoneSelectHoldLeft > ZS_HOLD_REPEAT)) {
    g_ZoneSelectHoldLeft = ZS_HOLD_PRESS;
    if (c > MinimumCursor()) ZoneSelect_Step(-1);
  }
  if (g_Input.right && (!g_InputPrev.right || g_ZoneSelectHoldRight > ZS_HOLD_REPEAT)) {
    g_ZoneSelectHoldRight = ZS_HOLD_PRESS;
    // The cursor is read again here, not taken from c, because the left branch may just have moved
    // it.
    if (g_ZoneSelectCursor < ZONE_SELECT_LAST) ZoneSelect_Step(1);
  }
  // Counting by the previous input is what resets the counter on a fresh press and gives the long
  // first delay.
  g_ZoneSelectHoldLeft = g_InputPrev.left ? g_ZoneSelectHoldLeft + 1 : 0;
  g_ZoneSelectHoldRight = g_InputPrev.right ? g_ZoneSelectHoldRight + 1 : 0;
}

// The stick and the arrow buttons repeat on the clock: slowly at first,
// faster once held a while.
static void ZoneSelect_MoveByStick(i32 id) {
  i32 delta = 0;
  // At either end of the range delta stays 0, which also resets the repeat clock below.
  if ((g_Input.lx > k_StickEdge || id == ZS_ID_RIGHT) && g_ZoneSelectCursor < ZONE_SELECT_LAST) delta = 1;
  else if ((g_Input.lx < -k_StickEdge || id == ZS_ID_LEFT) && g_ZoneSelectCursor > MinimumCursor()) delta = -1;
  if (!delta) {
    g_ZoneSelectStickTime = 0.0f;
    g_ZoneSelectStepTime = 0.0f;
    return;
  }
  g_ZoneSelectStickTime += FrameTimer_GetDelta();
  const float interval = g_ZoneSelectStickTime >= k_StepFastAfter ? k_StepFast : k_StepSlow;
  const float now = FrameTimer_Now();
  // A step time of 0 marks a new hold, so the first step is immediate. After that more than 0.15 s
  // must pass between steps, or 0.055 s once g_ZoneSelectStickTime has reached 0.3.
  if (g_ZoneSelectStepTime == 0.0f || now - g_ZoneSelectStepTime > interval) {
    g_ZoneSelectStepTime = now;
    ZoneSelect_Step(delta);
  }
}

static void ZoneSelect_Unlock(void) {
  // Only a zone in state 0 that the total XP covers goes further, so an unlock and its save
  // request happen once per zone.
  if (g_TotalXp < Field(14) || Record(ZONE_WORD_STATE) != 0) return;
  // The rank must be taken before the state word changes, or the comparison below could not see a
  // rise.
  const i32 rank = Progress_GetPlayerRank();
  Profile_SetSlotWord(g_ZoneSelectCursor, ZONE_WORD_STATE, 1);
  if (Progress_GetPlayerRank() > rank) g_FcDesktopNewArt = 1;
  // The unlock is progress: keep it.
  g_SaveRequest = 1;
}

static void ZoneSelect_DrawTicks(void) {
  const i32 score = Record(ZONE_WORD_BEST_SCORE);
  const i32 rescues = Record(ZONE_WORD_BEST_RESCUES);
  const i32 time = Record(ZONE_WORD_BEST_TIME);
  for (i32 row = 0; row < 3; ++row) {
    const i32 y = 146 + 20 * row;
    // Hardest row first: score 13, 12, 11; survivors 7, 5, 3; times 6, 4, 2.
    if (score >= Field(13 - row)) Sprite_CreateByDef(ZS_DEF_TICK, 420, y, 7.0f);
    if (rescues >= Field(7 - 2 * row)) Sprite_CreateByDef(ZS_DEF_TICK, 313, y, 7.0f);
    // Times are better when lower, and the + 1 lets a time equal to the target count: for a target
    // of 3600, 3600 passes and 3601 does not.
    if (time < Field(6 - 2 * row) + 1) Sprite_CreateByDef(ZS_DEF_TICK, 245, y, 7.0f);
  }
}

static void DrawNumber(const char* format, i32 a, i32 b, float x, float y, u32 colour) {
  char text[32];
  // Both numbers are always passed; a format with a single %d simply ignores the second.
  snprintf(text, sizeof text, format, a, b);
  Text_Draw(2, text, x, y, 1.0f, 0, colour);
}

// Centred on a given x, where Text_DrawCentred centres on the screen.
static void DrawCentredOn(i32 font, const char* text, float cx, float y, i32 layer, u32 colour) {
  const float width = Text_Width(font, text, 0.0f, 0.0f, 1.0f);
  // Half the width is cut to a whole number, so text 75 wide centred on 93 starts at 93 - 37 = 56.
  Text_Draw(font, text, cx - static_cast<float>(static_cast<i32>(width) / 2), y, 1.0f, layer, colour);
}

static void ZoneSelect_DrawDetails(i32 unlocked, u32 label, u32 value) {
  const i32 slide = g_MiniMapSlide;
  const i32 c = g_ZoneSelectCursor;
  // The limits in this function compare with g_MiniMapSlide, so items higher on the screen vanish
  // first as the panel comes down.
  if (slide < 56) Text_Draw(0, Loc_Get(LOC_ZONE_NAMES, c), 190.0f, 64.0f, 1.0f, 0, value);
  if (slide < 22) {
    char text[32];
    snprintf(text, sizeof text, "%s %d", "ZONE", c);
    Text_Draw(2, text, 191.0f, 32.0f, 1.0f, 0, label);
    const i32 code = Field(17);
    // The range test guards the 16-row icon table against any other code. Code 4, for example,
    // puts 103 at x 250 and 105 at x 270.
    if (code >= 0 && code < 16)
      for (i32 slot = 0; slot < 3; ++slot)
        if (k_ActivityIcons[code][slot]) Sprite_CreateByDef(k_ActivityIcons[code][slot], 250 + 20 * slot, 17, 0.0f);
  }
  // A locked zone stops here, so its XP price stands where the column headings would be and no
  // objectives are drawn.
  if (!unlocked) {
    char text[64];
    snprintf(text, sizeof text, "%s: %d %s", "ZONE LOCKED", Field(14), "XP REQUIRED");
    Text_Draw(2, text, 190.0f, 90.0f, 1.0f, 0, g_UiTextColour);
    return;
  }
  if (slide < 138) Text_Draw(2, "OBJECTIVES", 190.0f, 142.0f, 1.0f, 0, label);
  if (slide < 89) {
    Text_Draw(2, "BEST TIME", 190.0f, 90.0f, 1.0f, 0, label);
    Text_Draw(2, "RESCUES", 270.0f, 90.0f, 1.0f, 0, label);
    Text_Draw(2, "HI-SCORE", 340.0f, 90.0f, 1.0f, 0, label);
    Text_Draw(2, "XP", 415.0f, 90.0f, 1.0f, 0, label);
  }
  if (slide < 112) {
    Text_DrawTime(2, Record(ZONE_WORD_BEST_TIME), 190.0f, 110.0f, 1.0f, 0, value);
    DrawNumber("%d/%d", Record(ZONE_WORD_BEST_RESCUES), Field(7), 270.0f, 110.0f, value);
    DrawNumber("%d", Record(ZONE_WORD_BEST_SCORE), 0, 340.0f, 110.0f, value);
  }
  // The objective rows, hardest first, each hidden as the panel reaches it.
  static const i32 k_RowLimit[3] = {160, 180, 206};
  static const char* const k_RowXp[3] = {"+30XP", "+20XP", "+10XP"};
  for (i32 row = 0; row < 3; ++row) {
    if (slide >= k_RowLimit[row]) continue;
    const float y = 162.0f + 20.0f * row;
    // Row 0 reads fields 7, 6 and 13, row 1 reads 5, 4 and 12, and row 2 reads 3, 2 and 11, the
    // same pairing as the ticks.
    DrawNumber("%d", Field(7 - 2 * row), 0, 290.0f, y, value);
    Text_DrawTime(2, Field(6 - 2 * row), 212.0f, y, 1.0f, 0, value);
    DrawNumber("%d", Field(13 - row), 0, 380.0f, y, value);
    Text_Draw(2, k_RowXp[row], 340.0f, y, 1.0f, 0, label);
  }
  if (slide < 206) {
    Sprite_CreateByDef(48, 260, 143, 7.0f);
    Sprite_CreateByDef(46, 189, 145, 7.0f);
    Sprite_CreateByDef(45, 189, 165, 7.0f);
    Sprite_CreateByDef(44, 188, 185, 7.0f);
    if (Record(ZONE_WORD_PERFECT) == 1) DrawCentredOn(0, "PERFECT", 93.0f, 205.0f, 0, value);
  }
}

static void ZoneSelect_DrawXp(i32 unlocked, u32 value) {
  const i32 score = Record(ZONE_WORD_BEST_SCORE);
  i32 xp = 0;
  for (i32 field = 11; field <= 13; ++field)
    if (score >= Field(field)) xp += 10;
  // A record without XP is filled in from its rating and marked for saving if that differs.
  // Nothing is drawn on this call; a positive rating shows from the next one.
  if (Record(ZONE_WORD_XP) < 1) {
    const i32 rating = Progress_GetZoneRating(g_ZoneSelectCursor);
    if (rating != Record(ZONE_WORD_XP)) {
      Profile_SetSlotWord(g_ZoneSelectCursor, ZONE_WORD_XP, rating);
      g_SaveDirty = 1;
    }
    return;
  }
  const i32 rescues = Record(ZONE_WORD_BEST_RESCUES);
  const i32 rescueTier = rescues < Field(5) ? 1 : rescues < Field(7) ? 2 : 3;
  const i32 time = Record(ZONE_WORD_BEST_TIME);
  const i32 timeTier = time < Field(4) + 1 ? (time < Field(6) + 1 ? 3 : 2) : 1;
  // The sum runs from 40 to 150. Two score targets met, rescue tier 2 and time tier 3 give 20 + 40
  // + 60 = 120.
  xp += 20 * rescueTier + 20 * timeTier;
  const i32 slide = g_MiniMapSlide;
  // Nine definitions from 49 to 57 cover the tier pairs: time tier 3 with rescue tier 2 gives 49 +
  // 6 + 1 = 56. The sprite moves up as the panel comes down.
  if (slide < 70) Sprite_CreateByDef(ZS_DEF_MEDAL + 3 * (timeTier - 1) + (rescueTier - 1), 10, 30 - slide, 7.0f);
  if (slide < 112 && unlocked) DrawNumber("%d/150", xp, 0, 415.0f, 110.0f, value);
}

static void ZoneSelect_DrawPanel(void) {
  if (Fresh(g_Input.drop_teleport, g_InputPrev.drop_teleport) || g_PressedButtonId == ZS_ID_PANEL) {
    // Only the toggle depends on the cheat; a slide already started continues below on later
    // calls.
    if (g_CheatMapPreview) {
      g_MiniMapShown = !g_MiniMapShown;
      Sfx_PlaySound(5, UI_SOUND_VOLUME);
    }
  }
  if (!g_MiniMapShown && g_MiniMapSlide > ZONE_SELECT_SLIDE_HIDDEN) g_MiniMapSlide -= ZS_SLIDE_STEP;
  // From -10, 27 steps of 8 end at 206, the first value not under 204, and 27 steps back land on
  // -10 exactly. At 206 the last objective row is hidden too, so a change to the step or the ends
  // must be checked against those limits.
  if (g_MiniMapShown && g_MiniMapSlide < ZONE_SELECT_SLIDE_SHOWN) g_MiniMapSlide += ZS_SLIDE_STEP;
  const float slide = static_cast<float>(g_MiniMapSlide);
  // The total XP line is drawn only with the panel fully up; from the first step on, the panel's
  // rectangles and map take its place.
  if (g_MiniMapSlide < ZONE_SELECT_SLIDE_HIDDEN + 1) {
    char text[32];
    snprintf(text, sizeof text, "%s %05d", "TOTAL XP:", g_TotalXp);
    DrawCentredOn(2, text, 77.0f, 25.0f, 4, 0xFFFFFFFFu);
    return;
  }
  Prim_QueueFilledRect(4.0f, slide + 8.0f, 475.0f, 0.0f, 0xFF000000u);
  Prim_QueueFilledRect(0.0f, slide + 8.0f, 4.0f, 0.0f, 0xFFFFFFFFu);
  Prim_QueueFilledRect(0.0f, slide + 8.0f, 480.0f, slide + 4.0f, 0xFFFFFFFFu);
  Prim_QueueFilledRect(476.0f, slide + 8.0f, 480.0f, 0.0f, 0xFFFFFFFFu);
  Prim_DrawPreviewMapOutline(g_MiniMapBuffer, g_MiniMapSlide - 264);
}

void ZoneSelect_Update(void) {
  if (g_GameState != GAME_CHOOSE_LEVEL) return;
  // SELECT counts only once the latch is set, which needs a call with fire released.
  if (!g_Input.fire) g_FcFireLatch = 1;

  Sprite_ClearFrom(0);
  Text_Clear();
  Prim_ResetFade();
  Prim_ClearSegments();
  Button_FreeAll();
  Screen_Load(ZS_PICTURE);
  Sprite_Create(1.0f, 0, 0, SPRITE_DEF_PICTURE, 0, 0, 0xFFFFFFFFu, 0.0f);
  // Buttons must be added before Button_Update below, since Button_FreeAll has just emptied the
  // list.
  Button_AddText(39, 38, 408, 257, 0, 0, ZS_ID_SELECT, 0, "SELECT", 1.0f, 0xFF000000u, BUTTON_SELECTABLE, 7);
  Button_AddDir(24, 23, 34, 257, 0, 0, ZS_ID_BACK, BUTTON_TOUCH_ONLY);
  if (g_ZoneSelectCursor < ZONE_SELECT_LAST + 1)
    Button_AddDirLayer(75, 74, 465, 145, 0, 0, ZS_ID_RIGHT, BUTTON_DIR_RIGHT, 7);
  if (g_ZoneSelectCursor > MinimumCursor()) Button_AddDirLayer(81, 80, 15, 145, 0, 0, ZS_ID_LEFT, BUTTON_DIR_LEFT, 7);
  const i32 id = Button_Update();
  g_PressedButtonId = id;

  if (id == ZS_ID_BACK) {
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    // The way back depends on the current zone: a bonus zone returns to the mission screen, any
    // other to the menu.
    g_GameState = g_CurrentZone < BONUS_ZONE_FIRST ? GAME_MENU : GAME_MISSIONS;
    Frontend_EnterState();
    return;
  }
  if (id == ZS_ID_SELECT && g_FcFireLatch) g_ZoneSelectConfirm = 1;

  // This runs before the moves, so a zone reached on this call is tested for unlocking on the
  // next.
  ZoneSelect_Unlock();
  ZoneSelect_MoveByPad();
  ZoneSelect_MoveByStick(id);

  const i32 unlocked = Record(ZONE_WORD_STATE) > 0;
  u32 label = unlocked ? g_UiTextColour : g_UiAccentColour + 0x44000000u;
  // A locked zone keeps the same white but with 0x44 instead of 0xFF in the top byte, which draws
  // it faintly.
  u32 value = unlocked ? 0xFFFFFFFFu : 0x44FFFFFFu;
  // Tested after the moves, so it sees the final cursor. The override changes only the colours;
  // drawing continues as usual.
  if (ZoneSelect_HiddenComboHeld()) {
    Medal_Unlock(ZS_MEDAL_MISSION_20);
    Medal_Unlock(ZS_MEDAL_MISSION_20_BEATEN);
    Text_DrawCentred(0, "CONGRATULATIONS!", 0.0f, 240.0f, 1.0f, 0, 0xFF0000FFu);
    label = 0xFFFFFFFFu;
    value = 0xFF00FFFFu;
  }
  ZoneSelect_DrawTicks();
  ZoneSelect_DrawDetails(unlocked, label, value);
  ZoneSelect_DrawXp(unlocked, value);
  ZoneSelect_DrawPanel();
  if (unlocked && g_CurrentZone > 0) Progress_ComputeOnlineScore(g_ZoneSelectCursor, 0, 1, 0);

  Trace_SetField("cursor", g_ZoneSelectCursor);
  Trace_SetField("totalxp", g_TotalXp);
}
