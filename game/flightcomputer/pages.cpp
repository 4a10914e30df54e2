// The viewer pages of the flight computer: hostiles (41..52), the concept
// art (18..29) and art gallery (62..89), the pre-flight diary (91) and the
// statistics (90).
//
// Hidden on the hostiles pages: holding boost, map and teleport together on
// the WARBIRD's page (52) congratulates the pilot and unlocks medals 132, 112
// and 137.
#include <cstdio>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/tooltips.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/zoneselect.h"

// Builds full-screen viewer pages: each update clears the screen, draws it anew, runs
// Button_Update and acts on the id that comes back. g_ScreenPhase is both the page on show and the
// way to move, so a page turn appears on the next frame and Back just sets FC_PAGE_DESKTOP. The
// two galleries share Gallery_Page and differ in their picture offset and in how far they open.
// The diary entry and the statistics scroll are globals, so leaving a page here doesn't reset
// them.
i32 g_DiaryEntry = 0;
i32 g_StatsScroll = 0;

// Sprite, width (logical units) and the pips: shields, speed, agility, firepower.
const HostileInfo g_HostileInfo[HOSTILES] = {
    {213, 32, 3, 0, 0, 5}, {182, 16, 1, 5, 3, 1}, {183, 16, 1, 4, 5, 2}, {184, 16, 1, 5, 4, 3},
    {185, 32, 1, 2, 3, 0}, {186, 32, 4, 3, 4, 3}, {187, 32, 4, 4, 2, 3}, {188, 32, 1, 2, 1, 0},
    {191, 32, 5, 3, 0, 4}, {236, 32, 3, 4, 1, 5}, {193, 32, 7, 4, 3, 2}, {194, 32, 7, 3, 4, 2},
};

enum {
  HOSTILES_SECRET_PAGE = 52,
  PIP_DEF = 61,
  ROW_SHIELDS = 147,
  ROW_AGILITY = 148,
  ROW_FIREPOWER = 149,
  ROW_SPEED = 104,
  PICTURE_BLANK = 52,
};

static i32 Fresh(i32 now, i32 before) { return now && !before ? 1 : 0; }
// The stick tests fire on the frame the stick crosses 10, so it must come back inside before it
// can turn another page. Positive ly is up.
static i32 StickLeftEdge(void) { return g_Input.lx < -10.0f && g_InputPrev.lx >= -10.0f; }
static i32 StickRightEdge(void) { return g_Input.lx > 10.0f && g_InputPrev.lx <= 10.0f; }
static i32 StickUpEdge(void) { return g_Input.ly > 10.0f && g_InputPrev.ly <= 10.0f; }
static i32 StickDownEdge(void) { return g_Input.ly < -10.0f && g_InputPrev.ly >= -10.0f; }

static void Page_Clear(void) {
  FcDesktop_ClearWidgets();
  Sprite_ClearFrom(0);
  Text_Clear();
}

static void Page_Picture(i32 picture) {
  Screen_Load(picture);
  Sprite_Create(1.0f, 0, 0, SPRITE_DEF_PICTURE, 0, 0, 0xFFFFFFFFu, 0.0f);
}

static void Page_Back(void) {
  Fc_PlaySound(0, FC_UI_VOLUME);
  g_ScreenPhase = FC_PAGE_DESKTOP;
  Button_RestoreSelection();
}

// The secret branch runs on each frame the buttons are held; the early return keeps an already
// unlocked medal from asking for another save.
static void Hostiles_Unlock(i32 medal) {
  if (Medal_IsUnlocked(medal)) return;
  Medal_Unlock(medal);
  g_SaveRequest = 1;
}

// The page number indexes the table directly, 41 giving entry 0 and 52 entry 11, so this may run
// only while g_ScreenPhase is a hostiles page.
void Hostiles_Update(void) {
  const i32 page = g_ScreenPhase;
  const HostileInfo& h = g_HostileInfo[page - FC_PAGE_HOSTILES_FIRST];
  Page_Clear();
  if (page == HOSTILES_SECRET_PAGE && g_Input.boost && g_Input.map && g_Input.teleport) {
    Text_DrawCentred(2, "CONGRATULATIONS!", 0.0f, 30.0f, 1.0f, 0, 0xFF0000FFu);
    Hostiles_Unlock(132);
    Hostiles_Unlock(112);
    Hostiles_Unlock(137);
  } else {
    Text_DrawCentred(2, Loc_Get(LOC_ENEMY_NAMES, page - FC_PAGE_HOSTILES_FIRST), 0.0f, 30.0f, 1.0f, 0, 0xFFFFFFFFu);
  }

  Frontend_AddBackButton();
  if (page < FC_PAGE_HOSTILES_LAST) Button_AddImage(75, 74, 440, 145, 0, 0, FC_ID_RIGHT, BUTTON_DIR_RIGHT, 9, 20);
  if (page > FC_PAGE_HOSTILES_FIRST) Button_AddImage(81, 80, 40, 145, 0, 0, FC_ID_LEFT, BUTTON_DIR_LEFT, 9, 20);
  const i32 id = Button_Update();
  g_PressedButtonId = id;

  // Drawn at the width the table gives it (logical units, twice as many pixels).
  const i32 sprite = Sprite_CreateByDef(h.definition, 240 - h.width / 2, 70, 7.0f);
  i32 defWidth = 0, defHeight = 0;
  Sprite_GetDefSize(h.definition, &defWidth, &defHeight);
  // A width of 32 on a 128-pixel picture gives 2 * 32 / 128 = 0.5. A definition without a width
  // keeps its own scale, which also avoids dividing by zero.
  if (defWidth > 0) {
    const float scale = 2.0f * static_cast<float>(h.width) / static_cast<float>(defWidth);
    Sprite_SetScale(sprite, scale, scale);
  }
  // Listed in the order shown, which differs from the table's. A rating of 0 draws no pips; the
  // seventh pip stands at x 210 + 120 = 330.
  const struct {
    i32 pips, y, row;
  } rows[4] = {{h.shields, 130, ROW_SHIELDS}, {h.firepower, 150, ROW_FIREPOWER},
               {h.speed, 170, ROW_SPEED},     {h.agility, 190, ROW_AGILITY}};
  for (const auto& r : rows) {
    for (i32 k = 0; k < r.pips; ++k) Sprite_CreateByDef(PIP_DEF, 210 + 20 * k, r.y, 7.0f);
    Text_DrawRight(2, Loc_Get(LOC_BUTTONS, r.row), 200.0f, static_cast<float>(r.y + 14), 1.0f, 0, g_UiTextColour);
  }

  if (id == FC_ID_BACK) {
    Page_Back();
    return;
  }
  // Left is tested first, so it wins when both directions arrive on one frame. The page limits are
  // checked again because the inputs work without an arrow button.
  if ((Fresh(g_Input.left, g_InputPrev.left) || StickLeftEdge() || id == FC_ID_LEFT) &&
      page > FC_PAGE_HOSTILES_FIRST) {
    g_ScreenPhase = page - 1;
    Fc_PlaySound(0, FC_UI_VOLUME);
  } else if ((Fresh(g_Input.right, g_InputPrev.right) || StickRightEdge() || id == FC_ID_RIGHT) &&
             page < FC_PAGE_HOSTILES_LAST) {
    g_ScreenPhase = page + 1;
    Fc_PlaySound(0, FC_UI_VOLUME);
  }
}

// One picture page of a gallery: first..last shown, pages below `open` reachable.
static i32 Gallery_Page(i32 first, i32 lastArrow, i32 open, i32 picture) {
  const i32 page = g_ScreenPhase;
  Page_Clear();
  Page_Picture(picture);
  // The arrow is drawn up to lastArrow, but turning right also needs page < open, so open itself
  // is the last page a turn can reach. In the art gallery that is 62 plus the player's rank: rank
  // 3 opens pages up to 65.
  if (page < lastArrow) Button_AddImage(75, 74, 465, 145, 0, 0, FC_ID_RIGHT, BUTTON_DIR_RIGHT, 9, 60);
  if (page > first) Button_AddImage(81, 80, 15, 145, 0, 0, FC_ID_LEFT, BUTTON_DIR_LEFT, 9, 60);
  Frontend_AddBackButton();
  const i32 id = Button_Update();
  g_PressedButtonId = id;
  if (id == FC_ID_BACK) {
    Page_Back();
    // Zero tells the caller that the page has been left, so it draws nothing more.
    return 0;
  }
  if ((Fresh(g_Input.left, g_InputPrev.left) || id == FC_ID_LEFT || StickLeftEdge()) && page > first) {
    g_ScreenPhase = page - 1;
    Fc_PlaySound(0, FC_UI_VOLUME);
  } else if ((Fresh(g_Input.right, g_InputPrev.right) || id == FC_ID_RIGHT || StickRightEdge()) && page < open) {
    g_ScreenPhase = page + 1;
    Fc_PlaySound(0, FC_UI_VOLUME);
  }
  return 1;
}

void ConceptArt_Update(void) {
  // The picture number is the page less 15: page 18 shows picture 3 and page 29 picture 14.
  Gallery_Page(FC_PAGE_CONCEPT_FIRST, FC_PAGE_CONCEPT_LAST, FC_PAGE_CONCEPT_LAST, g_ScreenPhase - 15);
}

void ArtGallery_Update(void) {
  const i32 page = g_ScreenPhase;
  if (!Gallery_Page(FC_PAGE_GALLERY_FIRST, FC_PAGE_GALLERY_LAST, FC_PAGE_GALLERY_FIRST + Progress_GetPlayerRank(),
                    page - 35))
    return;
  // The page was read before Gallery_Page could change g_ScreenPhase, so the tooltip belongs to
  // the picture drawn on this frame.
  if (g_Input.drop_teleport) Tooltip_DrawForState(page - FC_PAGE_GALLERY_FIRST);
}

void Diary_Update(void) {
  Page_Clear();
  Page_Picture(PICTURE_BLANK);
  Button_AddImage(78, 77, 240, 50, 0, 0, FC_ID_UP, BUTTON_DIR_UP, 9, 60);
  Button_AddImage(72, 71, 240, 180, 0, 0, FC_ID_DOWN, BUTTON_DIR_DOWN, 9, 60);
  Frontend_AddBackButton();
  const i32 id = Button_Update();
  g_PressedButtonId = id;
  if (id == FC_ID_BACK) {
    Page_Back();
    return;
  }
  if ((Fresh(g_Input.up, g_InputPrev.up) || id == FC_ID_UP || StickUpEdge()) && g_DiaryEntry > 0) g_DiaryEntry -= 1;
  else if ((Fresh(g_Input.down, g_InputPrev.down) || id == FC_ID_DOWN || StickDownEdge()) && g_DiaryEntry < DIARY_LAST)
    g_DiaryEntry += 1;
  // Keeps the index into DiaryText in range even if g_DiaryEntry was set to something else outside
  // this page. The step above comes first, so the new entry shows on the same frame.
  if (g_DiaryEntry < 0 || g_DiaryEntry > DIARY_LAST) g_DiaryEntry = 0;
  Text_DrawWrapped(2, DiaryText[g_DiaryEntry], 40.0f, 100.0f, 40.0f, 440.0f, 1.0f, 0, 0xFFFFFFFFu);
  char count[16];
  snprintf(count, sizeof count, "%d/201", g_DiaryEntry);
  Text_DrawCentred(2, count, 0.0f, 230.0f, 1.0f, 0, g_UiTextColour);
}

// Rows of the button text table that label the statistics, in page order.
static const i32 k_StatsLabels[STATS_ROWS] = {134, 135, 136, 137, 138, 139, 159, 140, 141, 142, 143, 212, 206, 144,
                                              145, 204, 205, 146, 150, 151, 152, 153, 154, 155, 156, 157, 158};

enum {
  STATS_TOP = 60,
  STATS_BOTTOM = -1450,
  STATS_SPACING = 60,
  STATS_ROW_TIME = 0,
  STATS_ROW_SHIPS = 4,
  STATS_ROW_DISTANCE = 8,
  STATS_PROFILE_ROWS = 21,  // rows 0..20 show profile values 131..151
};

// Rows 0 to 20 read consecutive profile slots from PROFILE_VALUE_TIME_PLAYED, so changing the row
// order here would show the wrong values. Time is divided by 60 for seconds: 3600 prints 60.
// Distance counts half metres: 1998 prints 999 m and 2000 prints 1.00 km.
void StatsPage_FormatValue(i32 row, char* out, u32 size) {
  if (row < STATS_PROFILE_ROWS) {
    const i32 value = Profile_GetSlotValue(PROFILE_VALUE_TIME_PLAYED + row);
    if (row == STATS_ROW_TIME)
      snprintf(out, size, Loc_GetLanguage() == LOC_LANG_ENGLISH ? "%d seconds" : "%d", value / 60);
    else if (row == STATS_ROW_SHIPS)
      snprintf(out, size, "x %d", value);
    else if (row == STATS_ROW_DISTANCE && value / 2 < 1000)
      snprintf(out, size, "%d m", value / 2);
    else if (row == STATS_ROW_DISTANCE)
      snprintf(out, size, "%.2f km", static_cast<double>(value) * 0.0005);
    else
      snprintf(out, size, "%d", value);
    return;
  }
  i32 value = 0;
  switch (row) {
    case 21: value = Stat_GetKills(); break;
    case 22: value = Stat_GetShortTeleports(); break;
    case 23: value = Stat_GetLongTeleports(); break;
    case 24: value = Stat_GetGlassSmashed(); break;
    case 25:
      // Adds a run of consecutive counters, both ends included, so the total depends on how these
      // constants are numbered.
      for (i32 c = STAT_BOMB_KILLS; c <= STAT_BOMB_FLUNG_BEHIND; ++c) value += Stat_Get(c);
      break;
    default: value = Stat_GetMultikills(); break;
  }
  snprintf(out, size, "%d", value);
}

// A positive amount moves the rows down the screen, back towards the first one. Each end is
// clamped: from 59 a step of 2 stops at 60, not 61. At the bottom limit the row with index 26 has
// its label at -1450 + 26 * 60 = 110.
static void StatsPage_Move(i32 amount) {
  const i32 next = g_StatsScroll + amount;
  if (amount > 0 && g_StatsScroll < STATS_TOP) g_StatsScroll = next > STATS_TOP ? STATS_TOP : next;
  if (amount < 0 && g_StatsScroll > STATS_BOTTOM) g_StatsScroll = next < STATS_BOTTOM ? STATS_BOTTOM : next;
}

void StatsPage_Update(void) {
  static i32 s_LastId = -1;
  Text_Clear();
  Sprite_ClearFrom(0);
  Button_FreeAll();
  Sprite_CreateByDef(6, 0, 0, 8.0f);
  Sprite_SetPosF(Sprite_CreateByDef(7, 0, 0, 8.0f), 0.0f, 220.5f);
  Frontend_AddBackButton();
  Button_AddImage(78, 77, 450, 120, 0, 0, FC_ID_UP, BUTTON_DIR_UP, 8, 2);
  Button_AddImage(72, 71, 450, 170, 0, 0, FC_ID_DOWN, BUTTON_DIR_DOWN, 8, 2);

  // The arrow buttons are tested through the id kept from the previous frame, because
  // Button_Update runs only after the rows are drawn. Up wins if both directions are held.
  if (g_Input.up || g_Input.ly > 10.0f || s_LastId == FC_ID_UP) StatsPage_Move(2);
  else if (g_Input.down || g_Input.ly < -10.0f || s_LastId == FC_ID_DOWN) StatsPage_Move(-2);
  i32 direction = SWIPE_NONE;
  float speed = 0.0f;
  if (Touch_Swipe(240, 0, 720, 544, &direction, &speed, SWIPE_VERTICAL)) {
    // A swipe adds to the button scroll of the same frame. Speed 1.5 moves 12 units; speed 3 would
    // give 24 and is held to 16.
    i32 amount = static_cast<i32>(8.0f * speed);
    if (amount > 16) amount = 16;
    if (direction == SWIPE_DOWN) StatsPage_Move(amount);
    else if (direction == SWIPE_UP) StatsPage_Move(-amount);
  }

  char value[48];
  for (i32 k = 0; k < STATS_ROWS; ++k) {
    const float y = static_cast<float>(g_StatsScroll + STATS_SPACING * k);
    // At scroll 60, rows 0 to 4 are drawn at y 60 to 300, and row 5 at 360 is skipped. The upper
    // limit lies below zero because a value sits 25 under its label and can still be in view.
    if (y < -40.0f || y > 300.0f) continue;
    Text_DrawCentred(2, Loc_Get(LOC_BUTTONS, k_StatsLabels[k]), 0.0f, y, 1.0f, 0, 0xFFFFFFFFu);
    StatsPage_FormatValue(k, value, sizeof value);
    Text_DrawCentred(1, value, 0.0f, y + 25.0f, 1.0f, 0, g_UiTextColour);
  }

  const i32 id = Button_Update();
  s_LastId = id;
  g_PressedButtonId = id;
  if (id == FC_ID_BACK) {
    Text_Clear();
    Fc_PlaySound(0, FC_UI_VOLUME);
    g_ScreenPhase = FC_PAGE_DESKTOP;
    Button_Reset(1);
  }
}
