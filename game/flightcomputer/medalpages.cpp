// The medal grid (page 39) and the medal detail page (40) with its reward
// effect.
//
// Hidden combinations of the detail page (each toggle chimes):
// - designer access, on medal 0: hold boost and map with the left stick
//   pushed left for more than 300 frames, then press teleport; the new value
//   is kept in profile value 153;
// - hold boost with the right stick pushed up for more than 300 frames, then
//   press map: EXPERIMENTAL GUN on medal 10, DUAL SHOT on 11, HOMING BULLETS
//   on 12, BENDY MAP on 13;
// - RETRO WORLD, on medal 20: hold map with the right stick pulled down and
//   press teleport ten times;
// - press up while map is held: TV LINES on medal 30, LECCY GRIDS on 31,
//   CORNER FLASHES on 32;
// - SILLY RABBIT: presses of teleport are counted on the pages of medals 40,
//   41, 42 and 43; the counts 3, 1, 4, 1 arm it and then 5, 9, 4, 6 toggle
//   it. The counts start again only when the grid is entered from the
//   desktop.
#include <cstdio>
#include <cstring>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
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
#include "game/foundation/touch.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"

// g_ScratchX/Y are the minigames' shared scratch (minigame.cpp); the medal
// grid borrows them as its cursor and places it on entry.
i32 g_MedalGridScroll = MEDAL_GRID_TOP;
// State 2 means a scroll is running or settling, 1 means it has come to rest, and 3 means the
// pointer placed the cursor.
i32 g_MedalGridScrollState = 0;
i32 g_MedalGridScrollStep = 0;
i32 g_MedalGridStickCentred = 0;
i32 g_MedalGridPointerMiss = 0;
i32 g_FcSelectedMedal = 0;
i32 g_MedalComboCounters[4] = {};
i32 g_MedalComboStage = 0;

enum {
  GRID_LEFT = 80,
  GRID_RIGHT = 336,
  GRID_TOP_ROW = 100,
  GRID_LOW_ROW = 164,
  GRID_PITCH = 64,
  GRID_REST_OFFSET = 36,
  GRID_MOVE_EVERY = 6,
  MEDAL_ICON = 117,
  TROPHY_ICON_HELD = 380,
  TROPHY_ICON_LOCKED = 374,
  NAME_LONG = 36,
  MEDAL_DESIGNER = 0,
  MEDAL_GUN_FIRST = 10,  // 10..13: the four weapon and map toggles
  MEDAL_RETRO = 20,
  MEDAL_LINES_FIRST = 30,  // 30..32
  MEDAL_RABBIT_FIRST = 40,  // 40..43
  RETRO_PRESSES = 10,
  COMBO_AXIS = 11,
};

// True just for the frame in which a button goes down, so a held button counts once.
static i32 Fresh(i32 now, i32 before) { return now && !before ? 1 : 0; }
// At rest a row sits exactly on the cursor's top line: scroll 100 gives 64 % 64 = 0, and so do 36
// and -28. The remainder of a negative scroll may be negative, but the test against zero still
// holds.
static i32 AtRest(i32 scroll) { return (scroll - GRID_REST_OFFSET) % GRID_PITCH == 0; }

// Inverts the layout of the drawing loop, y = 64 * row + scroll. At scroll 100 and cursor y 164
// the quotient is (100 - 64 - 36) / 64 = 0, which gives 5 plus the column, the second row. The
// result fits the picture when the scroll is at rest, since the division drops partial rows.
static i32 MedalGrid_MedalAt(i32 scroll, float cursorX, float cursorY) {
  const i32 row = (scroll - (static_cast<i32>(cursorY) - GRID_TOP_ROW) - GRID_REST_OFFSET) / GRID_PITCH;
  return (1 - row) * 5 + (static_cast<i32>(cursorX) - GRID_LEFT) / GRID_PITCH;
}

// Leaves the cursor's y out and takes the top row for granted, so callers set g_ScratchY to
// GRID_TOP_ROW first. At scroll 36 and x 144 it gives (1 - 0) * 5 + 1 = 6.
static void MedalGrid_Recompute(void) {
  g_FcSelectedMedal = (1 - (g_MedalGridScroll - GRID_REST_OFFSET) / GRID_PITCH) * 5 +
                      (static_cast<i32>(g_ScratchX) - GRID_LEFT) / GRID_PITCH;
}

// The icon of a medal: its award, or its trophy's cup; tinted while locked.
static i32 Medal_Icon(i32 medal, i32* locked) {
  const i32 grade = Trophy_GetMedalIconGrade(medal);
  i32 tier = Medal_GetTier(medal);
  // Without a usable grade the award icon is drawn and the medal's own unlock state decides the
  // tint. Medals from MEDAL_WORD_COUNT on skip this and get a cup whatever their grade.
  if (medal < MEDAL_WORD_COUNT && grade < 1) {
    *locked = !Medal_IsUnlocked(medal);
    return MEDAL_ICON + tier;
  }
  // Grades 4 and 14 share cup 5; a grade above 10 picks the locked set. Grade 14 therefore gives
  // icon 374 + 5 = 379, grade 4 gives 380 + 5 = 385.
  if (grade == 4 || grade == 14) tier = 5;
  *locked = grade > 10;
  return (grade > 10 ? TROPHY_ICON_LOCKED : TROPHY_ICON_HELD) + tier;
}

// Just the upper end is clamped here. The effect is started with the clamped number, so the
// selection must be stored before that call.
static void MedalDetail_Open(i32 medal) {
  g_FcSelectedMedal = medal > MEDAL_LAST ? MEDAL_LAST : medal;
  g_ScreenPhase = FC_PAGE_MEDAL_DETAIL;
  AwardEffect_Start(g_FcSelectedMedal);
}

// Moves the grid by one step while a direction is held; a positive step goes towards the first
// medals. The step must divide GRID_PITCH, or the rest test would miss rows: with 8, a row takes
// eight frames. The selection is not recomputed here but once the scroll settles in
// MedalGrid_Update.
static void MedalGrid_Scroll(i32 step) {
  g_MedalGridScrollState = 2;
  g_MedalGridScrollStep = step;
  // One start sound per push of the stick: the flag is cleared here and comes back when the stick
  // is within 2 of its centre.
  if (g_MedalGridStickCentred) {
    if (step > 0 ? g_FcSelectedMedal > 4 : g_FcSelectedMedal < 142) Fc_PlaySound(0, FC_UI_VOLUME);
    g_MedalGridStickCentred = 0;
  }
  const i32 may = step > 0 ? g_MedalGridScroll < MEDAL_GRID_TOP
                           : g_MedalGridScroll > MEDAL_GRID_BOTTOM && g_FcSelectedMedal < 145;
  if (!may) return;
  g_MedalGridScroll += step;
  if (AtRest(g_MedalGridScroll)) Fc_PlaySound(0, FC_UI_VOLUME);
}

static void MedalGrid_CursorFrame(void) {
  const i16 x = static_cast<i16>(g_ScratchX), y = static_cast<i16>(g_ScratchY);
  // Two passes draw a 62-unit square and one 2 units further out on each side; the zigzag below
  // lies 4 units out.
  for (i16 inset = 0; inset <= 2; inset = static_cast<i16>(inset + 2)) {
    const i16 x0 = static_cast<i16>(x - inset), y0 = static_cast<i16>(y - inset);
    const i16 x1 = static_cast<i16>(x + 62 + inset), y1 = static_cast<i16>(y + 62 + inset);
    Prim_QueueSegment(x0, y0, x1, y0, 0xFFFFFFFFu);
    Prim_QueueSegment(x1, y0, x1, y1, 0xFFFFFFFFu);
    Prim_QueueSegment(x1, y1, x0, y1, 0xFFFFFFFFu);
    Prim_QueueSegment(x0, y1, x0, y0, 0xFFFFFFFFu);
  }
  // The sum gives the top byte 0x77 as long as the accent colour's own top byte is zero; otherwise
  // the two add up.
  const u32 zigzag = g_UiAccentColour + 0x77000000u;
  const float fx = g_ScratchX - 4.0f, fy = g_ScratchY - 4.0f, fe = 70.0f;
  Prim_QueueZigzagStrip(fx, fy, fx + fe, fy, 3.0f, zigzag);
  Prim_QueueZigzagStrip(fx + fe, fy, fx + fe, fy + fe, 3.0f, zigzag);
  Prim_QueueZigzagStrip(fx + fe, fy + fe, fx, fy + fe, 3.0f, zigzag);
  Prim_QueueZigzagStrip(fx, fy + fe, fx, fy, 3.0f, zigzag);
}

// Rebuilds the whole page each frame: clear, move, draw, add the buttons, then read them. Because
// the buttons are read last, a press on a scroll arrow is remembered in s_LastId and acts in the
// next frame.
void MedalGrid_Update(void) {
  static i32 s_LastId = -1;
  FcDesktop_ClearWidgets();
  Sprite_ClearFrom(0);
  Text_Clear();
  Sprite_SetPosF(Sprite_CreateByDef(8, 0, 0, 8.0f), 0.0f, -10.0f);
  Button_FreeAll();
  Frontend_AddBackButton();
  Frontend_DrawSelectHint();
  // While this latch is clear, neither a click nor fire opens a medal; one frame with fire
  // released sets it.
  if (!g_Input.fire) g_FcFireLatch = 1;
  Prim_ClearSegments();

  // The cursor moves at most every sixth frame.
  g_FcListSelection += 1;
  // The counter runs from 1 to 6, and the step to 7 allows a move and sets it back to 1. A
  // negative count is also brought back to 1 here.
  if (g_FcListSelection > GRID_MOVE_EVERY || g_FcListSelection < 0) {
    g_FcListSelection = 1;
    i32 moved = 0;
    if ((g_Input.left || g_Input.lx < -10.0f) && g_ScratchX > GRID_LEFT) {
      g_ScratchX -= GRID_PITCH;
      moved = 1;
    } else if ((g_Input.right || g_Input.lx > 10.0f) && g_ScratchX < GRID_RIGHT && g_FcSelectedMedal < MEDAL_LAST) {
      g_ScratchX += GRID_PITCH;
      moved = 1;
    }
    // A sideways move takes the cursor back to the top row, even if the pointer had left it on the
    // lower one, because the recomputation assumes that row.
    if (moved) {
      Fc_PlaySound(0, FC_UI_VOLUME);
      g_ScratchY = GRID_TOP_ROW;
      MedalGrid_Recompute();
    }
  }

  if (g_Input.up || g_Input.ly > 10.0f || s_LastId == FC_ID_UP) {
    MedalGrid_Scroll(8);
  } else if (g_Input.down || g_Input.ly < -10.0f || s_LastId == FC_ID_DOWN) {
    MedalGrid_Scroll(-8);
  } else if (g_MedalGridScrollState == 2) {
    // After the direction is released the last step is repeated until a row lines up. Released at
    // scroll 60 with step -8, the grid passes 52 and 44 and stops at 36, where the selection is
    // worked out again.
    if (!AtRest(g_MedalGridScroll)) g_MedalGridScroll += g_MedalGridScrollStep;
    if (AtRest(g_MedalGridScroll)) {
      g_ScratchY = GRID_TOP_ROW;
      MedalGrid_Recompute();
      g_MedalGridScrollState = 1;
    }
  }
  if (g_Input.ly >= -2.0f && g_Input.ly <= 2.0f) g_MedalGridStickCentred = 1;

  // The pointer is ignored until a scroll has settled, since a cell has no fixed medal before
  // that.
  if (Touch_Moved() && g_MedalGridScrollState != 2) {
    g_FcPointer = {g_Touch.x / 4.0f, g_Touch.y / 4.0f};
    g_MedalGridScrollState = 3;
    const float oldX = g_ScratchX, oldY = g_ScratchY;
    i32 cx = static_cast<i32>(g_FcPointer.x), cy = static_cast<i32>(g_FcPointer.y);
    // The pointer is clamped to the grid and snapped to a cell's corner: x 200 becomes 80 + 120 /
    // 64 * 64 = 144. Unlike the stick, it can choose the lower of the two rows.
    cx = cx < GRID_LEFT ? GRID_LEFT : cx > GRID_RIGHT ? GRID_RIGHT : cx;
    cy = cy < GRID_TOP_ROW ? GRID_TOP_ROW : cy > GRID_LOW_ROW ? GRID_LOW_ROW : cy;
    g_ScratchX = static_cast<float>(GRID_LEFT + (cx - GRID_LEFT) / GRID_PITCH * GRID_PITCH);
    g_ScratchY = static_cast<float>(GRID_TOP_ROW + (cy - GRID_TOP_ROW) / GRID_PITCH * GRID_PITCH);
    const i32 medal = MedalGrid_MedalAt(g_MedalGridScroll, g_ScratchX, g_ScratchY);
    if (medal < MEDAL_COUNT) {
      g_FcSelectedMedal = medal;
      g_MedalGridPointerMiss = 0;
    } else {
      // A cell past the last medal puts the cursor back and marks a miss, which blocks a click on
      // that cell further down.
      g_ScratchX = oldX;
      g_ScratchY = oldY;
      g_MedalGridPointerMiss = 1;
    }
  }

  const i32 selected = g_FcSelectedMedal > MEDAL_LAST ? MEDAL_LAST : g_FcSelectedMedal;
  const char* name = Medal_GetName(selected);
  const float nameScale = strlen(name) > NAME_LONG ? 0.75f : 1.0f;
  Text_DrawCentred(0, name, 0.0f, 54.0f, nameScale, 0,
                   Medal_IsUnlocked(selected) ? 0xFFFFFFFFu : g_UiAccentColour + 0x99000000u);

  if (g_MedalGridScroll < MEDAL_GRID_TOP) Button_AddImage(78, 77, 450, 120, 0, 0, FC_ID_UP, BUTTON_DIR_UP, 9, 2);
  if (g_MedalGridScroll > MEDAL_GRID_BOTTOM)
    Button_AddImage(72, 71, 450, 170, 0, 0, FC_ID_DOWN, BUTTON_DIR_DOWN, 9, 2);

  for (i32 i = 0; i < MEDAL_COUNT; ++i) {
    const i32 y = GRID_PITCH * (i / 5) + g_MedalGridScroll;
    // Rows outside the screen get no sprite. At scroll 100 the fifth row lies at 356 and is drawn,
    // the sixth at 420 is skipped.
    if (y <= -70 || y >= 380) continue;
    i32 locked = 0;
    const i32 def = Medal_Icon(i, &locked);
    const i32 sprite = Sprite_CreateByDef(def, GRID_LEFT + GRID_PITCH * (i % 5), y, 7.0f);
    Sprite_SetScale(sprite, 0.5f, 0.5f);
    if (locked) Sprite_SetColour(sprite, 0x44FFFFFFu);
  }
  MedalGrid_CursorFrame();

  // The touch cells cover two rows and exist at rest alone, so a click cannot land on a moving
  // row. Each x is a column's centre, such as 80 + 32 = 112.
  if (AtRest(g_MedalGridScroll)) {
    static const i32 k_X[5] = {112, 176, 240, 304, 368};
    for (i32 k = 0; k < 10; ++k)
      Button_AddDir(-1, -1, k_X[k % 5], k < 5 ? 130 : 190, 128, 128, FC_ID_GRID_CELL + k, BUTTON_TOUCH_ONLY);
  }

  const i32 id = Button_Update();
  s_LastId = id;
  g_PressedButtonId = id;
  if (id == FC_ID_BACK) {
    Fc_PlaySound(0, FC_UI_VOLUME);
    g_ScreenPhase = FC_PAGE_DESKTOP;
    return;
  }
  // The end of a swipe must not count as a click, and the latch must be set.
  const i32 open = !g_TouchSwiped && g_FcFireLatch;
  if (id >= FC_ID_GRID_CELL && open && !g_MedalGridPointerMiss &&
      MedalGrid_MedalAt(g_MedalGridScroll, g_ScratchX, g_ScratchY) < MEDAL_COUNT) {
    // Turns the cell's id into a medal by the rows scrolled past. The amount taken off is 1 * 5 +
    // 95 = 100 at scroll 100 and 95 at scroll 36, so the same cell opens a medal five higher one
    // row down.
    MedalDetail_Open(id - ((g_MedalGridScroll - GRID_REST_OFFSET) / GRID_PITCH * 5 + 95));
    return;
  }
  if (Fresh(g_Input.fire, g_InputPrev.fire) && open) {
    MedalDetail_Open(g_FcSelectedMedal);
    Fc_PlaySound(0, FC_UI_VOLUME);
    return;
  }
  // A scroll can settle with the cursor in a column that the last row does not fill. The selection
  // then falls back to the last medal and the cursor to the second column, (144 - 80) / 64 = 1.
  if (g_FcSelectedMedal > MEDAL_LAST) {
    g_FcSelectedMedal = MEDAL_LAST;
    g_ScratchX = 144.0f;
  }
}

// Drops the arming as well as the counts, so a toggle has to be earned from the start again.
void MedalDetail_ClearCombos(void) {
  for (i32& c : g_MedalComboCounters) c = 0;
  g_MedalComboStage = 0;
}

static void Medal_Toggle(i32* flag) {
  *flag = !*flag;
  Fc_PlaySound(1, FC_TOGGLE_VOLUME);
}

// Wants all four counts exact. Counts only rise between clears, so one press too many on a page
// rules out a pattern that has not yet been met.
static i32 Combo_Counts(const i32 (&counts)[4]) {
  for (i32 k = 0; k < 4; ++k)
    if (g_MedalComboCounters[k] != counts[k]) return 0;
  return 1;
}

// Runs once a frame on the detail page. The two held combinations share g_FcHoldCounter, and any
// frame that fits neither sets it to zero. It is not cleared by a toggle, so while the hold goes
// on each further press toggles again.
static void MedalDetail_Combos(i32 medal) {
  static i32 s_RetroPresses = 0;
  const InputState& in = g_Input;
  const InputState& prev = g_InputPrev;

  if (in.boost && in.map && in.lx < -COMBO_AXIS && medal == MEDAL_DESIGNER) {
    g_FcHoldCounter += 1;
    if (g_FcHoldCounter > FC_HIDDEN_HOLD_FRAMES && Fresh(in.teleport, prev.teleport)) {
      Medal_Toggle(&g_CheatDesignerAccess);
      // This is the one toggle here that is written to the profile; the save is requested after
      // the value is set.
      Profile_SetSlotValue(PROFILE_VALUE_DESIGNER_ACCESS, g_CheatDesignerAccess ? 1 : 0);
      g_SaveRequest = 1;
    }
  } else if (in.boost && in.ry > COMBO_AXIS && medal >= MEDAL_GUN_FIRST && medal < MEDAL_GUN_FIRST + 4) {
    g_FcHoldCounter += 1;
    if (g_FcHoldCounter > FC_HIDDEN_HOLD_FRAMES && Fresh(in.map, prev.map)) {
      // The order of the flags is the order of medals 10 to 13.
      i32* const flags[4] = {&g_CheatExperimentalGun, &g_CheatDualShot, &g_CheatHomingBullets, &g_CheatBendyMap};
      Medal_Toggle(flags[medal - MEDAL_GUN_FIRST]);
    }
  } else {
    g_FcHoldCounter = 0;
  }

  if (in.map && in.ry < -COMBO_AXIS && medal == MEDAL_RETRO) {
    // The press is tested before the increment, so frames without a new press leave the count
    // alone. Letting go of map or the stick loses it through the else branch.
    if (Fresh(in.teleport, prev.teleport) && ++s_RetroPresses >= RETRO_PRESSES) {
      s_RetroPresses = 0;
      Medal_Toggle(&g_CheatRetroWorld);
    }
  } else {
    s_RetroPresses = 0;
  }

  if (in.map && Fresh(in.up, prev.up) && medal >= MEDAL_LINES_FIRST && medal < MEDAL_LINES_FIRST + 3) {
    i32* const flags[3] = {&g_CheatTvLines, &g_CheatLeccyGrids, &g_CheatCornerFlashes};
    Medal_Toggle(flags[medal - MEDAL_LINES_FIRST]);
  }

  if (Fresh(in.teleport, prev.teleport) && medal >= MEDAL_RABBIT_FIRST && medal < MEDAL_RABBIT_FIRST + 4) {
    static const i32 k_Arm[4] = {3, 1, 4, 1};
    static const i32 k_Fire[4] = {5, 9, 4, 6};
    g_MedalComboCounters[medal - MEDAL_RABBIT_FIRST] += 1;
    // The pages may be visited in any order, but the counts must stand at 3, 1, 4, 1 at some
    // moment. From there 2, 8, 0 and 5 more presses complete the second pattern.
    if (Combo_Counts(k_Arm)) g_MedalComboStage = 1;
    if (g_MedalComboStage && Combo_Counts(k_Fire)) {
      MedalDetail_ClearCombos();
      Medal_Toggle(&g_CheatSillyRabbitMode);
      // The sheet is loaded with the new value, so this has to follow the toggle.
      SpriteSheet_LoadWorld(g_CheatSillyRabbitMode);
    }
  }
}

// Draws the clamped medal, reads the back button, runs the effect and checks the combinations
// last. Holding teleport leaves out the backdrop sprite, the description and the back button, so
// the icon stands alone.
void MedalDetail_Update(void) {
  const i32 medal = g_FcSelectedMedal < 0 ? 0 : g_FcSelectedMedal > MEDAL_LAST ? MEDAL_LAST : g_FcSelectedMedal;
  Prim_ClearSegments();
  Sprite_ClearFrom(0);
  Text_Clear();
  if (!g_Input.teleport) Sprite_SetPosF(Sprite_CreateByDef(8, 0, 0, 8.0f), 0.0f, -10.0f);

  char text[160];
  const char* description = Medal_GetDescription(medal);
  // Seven medals in a row show the running number of kills after their description.
  if (medal >= MEDAL_KILLS_FIRST && medal <= MEDAL_KILLS_FIRST + 6)
    snprintf(text, sizeof text, "%s (%d)", description, Stat_GetKills());
  else if (medal == MEDAL_GLASS)
    snprintf(text, sizeof text, "%s (%d)", description, Stat_GetGlassSmashed());
  else
    snprintf(text, sizeof text, "%s", description);
  const float scale = medal == MEDAL_LAST && Loc_GetLanguage() == LOC_LANG_ITALIAN ? 0.7f : 0.75f;
  i32 iconLocked = 0;
  const i32 icon = Medal_Icon(medal, &iconLocked);
  // A locked medal whose trophy is missing or not held is drawn dim.
  const i32 grade = Trophy_GetMedalIconGrade(medal);
  const i32 dimmed = !Medal_IsUnlocked(medal) && (grade < 1 || grade > 10);
  if (!g_Input.teleport)
    Text_DrawCentred(0, text, 0.0f, 52.0f, scale, 0, dimmed ? g_UiAccentColour + 0x99000000u : 0xFFFFFFFFu);
  const i32 sprite = Sprite_CreateByDef(icon, 176, 90, 9.0f);
  if (dimmed) Sprite_SetColour(sprite, 0x66FFFFFFu);

  Prim_ClearBatches();
  Button_FreeAll();
  if (!g_Input.teleport) Frontend_AddBackButton();
  const i32 id = Button_Update();
  g_PressedButtonId = id;

  // The effect runs while drop_teleport is held on an unlocked medal. In other frames the
  // keep-frame flag is cleared, so it does not outlast the effect.
  if (g_Input.drop_teleport && Medal_IsUnlocked(medal)) AwardEffect_Run(medal);
  else g_RenderKeepFrame = 0;

  if (id == FC_ID_BACK) {
    Fc_PlaySound(0, FC_UI_VOLUME);
    g_ScreenPhase = FC_PAGE_MEDAL_GRID;
    // The effect may have run earlier in this same frame, so the flag is cleared again before the
    // grid takes over.
    g_RenderKeepFrame = 0;
    return;
  }
  MedalDetail_Combos(medal);
}
