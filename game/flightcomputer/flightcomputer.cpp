// The flight computer's shell: the per-frame page dispatch, the desktop with
// its icons, title and clock line, and the widget list of pointer hit boxes
// that the calculator and mines pages use.
//
// Hidden on the desktop: holding boost with the left stick pushed up for
// exactly 600 frames switches to the other icon set (a chime); boost with the
// stick pulled down for 600 frames switches back.
#include "game/flightcomputer/flightcomputer.h"

#include <cstdio>
#include <cstring>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"
#include "source/os/linux/trace.h"

// Runs the screen while g_GameState is FC_STATE, with g_ScreenPhase choosing the page. On the
// desktop a frame clears and rebuilds its sprites, text and buttons, then hands the pressed
// button's id to FcDesktop_Act, which changes the page or the game state. The page updates come
// after that, so a page opened from the desktop already runs in the same frame. The widget list is
// a separate hit test against g_FcPointer that also reports through g_PressedButtonId, so the id
// has to be read before the next update resets it.
FcWidget g_FcWidgets[FC_WIDGETS] = {};
i32 g_FcWidgetCount = 0;
FcPoint g_FcPointer = {100.0f, 100.0f};
i32 g_FcHoverId = -1;
i32 g_FcDesktopWallpaper = 0;
i32 g_FcDesktopNewComms = 0;
i32 g_FcDesktopNewArt = 0;
i32 g_FcHoldCounter = 0;
i32 g_FcHoldCounter2 = 0;
i32 g_FlightComputerLaunched = 0;
u32 g_UiTextColour = 0xFFFFCB26u;
u32 g_UiAccentColour = 0x00FFCB26u;
float g_SelectHintX = 480.0f;
float g_SelectHintY = 257.0f;
float g_SelectHintScale = 1.0f;
i32 g_FcFireLatch = 0;
i32 g_FcListSelection = 0;
i32 g_FcCommsShown = 0;

enum {
  ICON_BASE = 84,
  ICON_BASE_OS = 90,
  ICON_NEW_OFFSET = 3,
  ICON_HOLD_AXIS = 11,
  WALLPAPERS = 10,
  MEDAL_WALLPAPER = 21,
  MEDAL_CONCEPT = 6,
  MEDAL_INVADERS = 134,
  MEDAL_BOMBS = 133,
  MEDAL_MEMORY = 132,
  ZONE_BEYOND = 70,
  BUTTONS_ROW_FLIGHT_COMPUTER = 4,
  BUTTONS_ROW_CHEATS = 227,
  BUTTONS_ROW_BEYOND = 228,
};

static const char k_OsTitle[] = "KOLVETRA OS 3.1";

static i32 Fresh(i32 now, i32 before) { return now && !before ? 1 : 0; }

void Fc_PlaySound(i32 sound, i32 volume) { Sfx_PlaySound(sound, volume); }

// The used flag is cleared on all records because FcDesktop_UpdateWidgets goes by that flag and
// not by the count.
void FcDesktop_ClearWidgets(void) {
  g_FcWidgetCount = 0;
  for (FcWidget& w : g_FcWidgets) w.used = 0;
  Button_FreeAll();
}

// The count stops at FC_WIDGET_LAST, so once the list is full each new widget replaces the last
// one instead of writing past the array.
void FcDesktop_AddWidget(float x, float y, i32 definition, i32 id, i32 size) {
  g_FcWidgets[g_FcWidgetCount] = {1, x, y, definition, id, size, 0};
  if (g_FcWidgetCount < FC_WIDGET_LAST) g_FcWidgetCount += 1;
}

// A widget's state is 1 from a press inside its box until a release or until the pointer leaves. A
// press needs a change since the previous frame, so dragging a held button onto a widget does not
// press it, and g_PressedButtonId holds an id for one update only.
void FcDesktop_UpdateWidgets(void) {
  g_FcHoverId = -1;
  g_PressedButtonId = -1;
  const i32 primaryPress = Fresh(g_Input.fire, g_InputPrev.fire);
  const i32 primaryRelease = Fresh(g_InputPrev.fire, g_Input.fire);
  const i32 secondaryPress = Fresh(g_Input.drop_teleport, g_InputPrev.drop_teleport) ||
                             (g_Touch.secondary == 2 && g_TouchPrev.secondary == 0);
  const i32 secondaryRelease = Fresh(g_InputPrev.drop_teleport, g_Input.drop_teleport) ||
                               (g_Touch.secondary == 0 && g_TouchPrev.secondary == 2);
  for (FcWidget& w : g_FcWidgets) {
    if (!w.used) continue;
    const float size = static_cast<float>(w.size);
    // The comparisons are strict, so a pointer exactly on an edge misses: a box at x 100 with size
    // 20 takes 100 < x < 120. Where boxes overlap, the later widget's id stays in g_FcHoverId.
    const i32 over = w.x < g_FcPointer.x && g_FcPointer.x < w.x + size && w.y < g_FcPointer.y &&
                     g_FcPointer.y < w.y + size;
    if (!over) {
      w.state = 0;
    } else {
      g_FcHoverId = w.id;
      if (primaryPress && w.state != 1) {
        g_PressedButtonId = w.id;
        w.state = 1;
        if (g_CheatOsIcons) Fc_PlaySound(0, 35);
      } else if (secondaryPress && w.state != 1) {
        g_PressedButtonId = w.id;
        w.state = 1;
        Fc_PlaySound(22, FC_UI_VOLUME);
      } else if ((primaryRelease || secondaryRelease) && w.state == 1) {
        w.state = 0;
      }
    }
    if (w.definition > 0) Sprite_CreateByDef(w.definition, static_cast<i32>(w.x), static_cast<i32>(w.y), 3.0f);
  }
}

// The held hidden combination that switches the icon set.
static void FcDesktop_IconSetHold(void) {
  const i32 on = g_Input.boost && g_Input.ly > ICON_HOLD_AXIS;
  const i32 off = g_Input.boost && g_Input.ly < -ICON_HOLD_AXIS;
  if (!on && !off) {
    g_FcHoldCounter = 0;
    return;
  }
  g_FcHoldCounter += 1;
  // Up and down share one counter, and the direction held on the frame that reaches
  // FC_ICON_HOLD_FRAMES decides. The test is for equality, so holding on does not switch or chime
  // again.
  if (g_FcHoldCounter == FC_ICON_HOLD_FRAMES) {
    Fc_PlaySound(1, FC_TOGGLE_VOLUME);
    g_CheatOsIcons = on ? 1 : 0;
  }
}

struct DesktopIcon {
  i32 id;
  // The form -1 - row keeps row 0 of the button table apart from row 0 of the desktop table: row
  // 227 is stored as -228, and -1 - (-228) gives 227 back.
  i32 label;  // row of the desktop label table, or -1 - row of the button table
  i32 x, y;
};

static const DesktopIcon k_Icons[] = {
    {FC_ID_MISSIONS, 3, 114, 100}, {FC_ID_PROGRESS, 4, 50, 100},
    {FC_ID_CONCEPT, 1, 242, 174},  {FC_ID_CHEATS, -1 - BUTTONS_ROW_CHEATS, 306, 174},
    {FC_ID_HOSTILES, 2, 50, 174},  {FC_ID_CALC, 6, 434, 174},
    {FC_ID_MINES, 5, 434, 100},    {FC_ID_INVADERS, 7, 370, 100},
    {FC_ID_BEYOND, -1 - BUTTONS_ROW_BEYOND, 370, 174}, {FC_ID_BOMBS, 9, 306, 100},
    {FC_ID_MEMORY, 8, 242, 100},   {FC_ID_MUSIC, 10, 178, 174},
    {FC_ID_COMMS, 11, 178, 100},   {FC_ID_ART, 12, 114, 174},
};

static i32 FcDesktop_IconShown(i32 id) {
  switch (id) {
    case FC_ID_CONCEPT: return Medal_IsUnlocked(MEDAL_CONCEPT);
    case FC_ID_CHEATS: return Profile_GetSlotValue(PROFILE_VALUE_DESIGNER_ACCESS) > 0;
    case FC_ID_INVADERS: return Medal_IsUnlocked(MEDAL_INVADERS);
    case FC_ID_BEYOND: return g_CheatApexChallenger != 0;
    case FC_ID_BOMBS: return Medal_IsUnlocked(MEDAL_BOMBS);
    case FC_ID_MEMORY: return Medal_IsUnlocked(MEDAL_MEMORY);
    case FC_ID_COMMS: return Progress_GetNewContentState() != 0;
    default: return 1;
  }
}

static i32 FcDesktop_IconNew(i32 id) {
  switch (id) {
    case FC_ID_MISSIONS: return g_NewBonusMedal;
    case FC_ID_PROGRESS: return g_NewMedal;
    case FC_ID_COMMS: return g_FcDesktopNewComms;
    case FC_ID_ART: return g_FcDesktopNewArt;
    default: return 0;
  }
}

// Nothing on the screen is kept from the frame before, so a newly unlocked icon appears with the
// next build. While teleport is held the title and clock are added as buttons, and only then can
// FC_ID_TITLE and FC_ID_CLOCK be pressed on the desktop; otherwise they are plain text.
static void FcDesktop_Build(void) {
  static i32 s_TeleportHeld = 0;
  FcDesktop_ClearWidgets();
  Sprite_ClearFrom(0);
  Text_Clear();
  Button_AddDir(24, 23, 34, 257, 0, 0, FC_ID_BACK, BUTTON_TOUCH_ONLY);

  char clockLine[64];
  Clock_FormatDateTime(clockLine);
  if (g_Input.teleport) {
    Button_AddTextButton(42, 41, 100, 60, 0, 0, FC_ID_TITLE, 0, k_OsTitle, 1.0f, BUTTON_COLOUR_NORMAL);
    Button_AddTextButton(42, 41, 380, 60, 0, 0, FC_ID_CLOCK, 0, clockLine, 1.0f, BUTTON_COLOUR_NORMAL);
  } else {
    if (s_TeleportHeld) Button_Reset(1);
    // The accent colour has a zero alpha byte, so the sum sets alpha to 0x33 without a carry:
    // 0x00FFCB26 becomes 0x33FFCB26.
    const u32 colour = g_UiAccentColour + 0x33000000u;
    Text_Draw(2, k_OsTitle, 20.0f, 55.0f, 1.0f, 0, colour);
    Text_Draw(2, clockLine, 330.0f, 55.0f, 1.0f, 0, colour);
  }
  s_TeleportHeld = g_Input.teleport;
  Text_DrawCentred(2, Loc_Get(LOC_BUTTONS, BUTTONS_ROW_FLIGHT_COMPUTER), 0.0f, 30.0f, 1.0f, 0, 0xFFFFFFFFu);

  const i32 base = g_CheatOsIcons ? ICON_BASE_OS : ICON_BASE;
  for (const DesktopIcon& icon : k_Icons) {
    if (!FcDesktop_IconShown(icon.id)) continue;
    // The "new" picture lies three definitions further on: 87 for 84, or 93 for 90.
    const i32 image = FcDesktop_IconNew(icon.id) ? base + ICON_NEW_OFFSET : base;
    Button_Add(image, image, icon.x, icon.y, 0, 0, icon.id);
    const char* label = icon.label >= 0 ? Loc_Get(LOC_FC_MENU, icon.label) : Loc_Get(LOC_BUTTONS, -1 - icon.label);
    // Centres the label by allowing 7 pixels a character: 8 characters at x 114 start at 114 - 56
    // / 2 = 86. strlen counts bytes, so a multi-byte character counts more than once.
    const float x = static_cast<float>(icon.x) - static_cast<float>(strlen(label) * 7) / 2.0f;
    Text_Draw(2, label, x, static_cast<float>(icon.y + 40), 1.0f, 0, 0xFFFFFFFFu);
  }
}

// Button_Reset with its sprites freed.
static void FcDesktop_ResetButtons(void) { Button_Reset(1); }

// A g_RoundState of 0 is the intro in Invaders_Update; a value left over from an earlier game
// would open in the middle of a round or on a result.
static void FcDesktop_StartMinigame(i32 state) {
  g_GameState = state;
  g_RoundState = 0;
  g_FlightComputerLaunched = 1;
}

// Returns 1 when the chosen action left the flight computer. With drawOnly no button is read, but
// the icon set hold still counts.
i32 FcDesktop_Update(i32 drawOnly) {
  FcDesktop_IconSetHold();
  FcDesktop_Build();
  if (drawOnly) {
    Button_DrawAll();
    return 0;
  }
  g_PressedButtonId = Button_Update();
  if (g_PressedButtonId > 1) Button_SaveSelection();
  return FcDesktop_Act(g_PressedButtonId);
}

// Returns 1 for the zone start and for the way back to the menu. The minigames, mission select and
// the cheats page return 0 although they change g_GameState, which is why FlightComputer_Update
// checks the state again.
i32 FcDesktop_Act(i32 id) {
  switch (id) {
    case FC_ID_BEYOND:
      g_GameState = GAME_PLAY;
      g_ZoneSelectCursor = ZONE_BEYOND;
      g_CurrentZone = ZONE_BEYOND;
      g_SelectedZone = ZONE_BEYOND;
      Zone_Start();
      return 1;
    case FC_ID_CONCEPT: g_ScreenPhase = FC_PAGE_CONCEPT_FIRST; return 0;
    case FC_ID_CHEATS: g_GameState = GAME_CHEATS; return 0;
    case FC_ID_HOSTILES:
      g_ScreenPhase = FC_PAGE_HOSTILES_FIRST;
      FcDesktop_ResetButtons();
      return 0;
    case FC_ID_MINES:
      FcDesktop_ResetButtons();
      // Zero means that fire has not yet been seen released on the new page; the press that opened
      // it may still be held.
      g_FcFireLatch = 0;
      g_ScreenPhase = FC_PAGE_MINES;
      Mines_NewBoardFrom(1);
      return 0;
    case FC_ID_MISSIONS:
      g_NewBonusMedal = 0;
      g_GameState = GAME_MISSIONS;
      Fc_PlaySound(0, FC_UI_VOLUME);
      Frontend_EnterState();
      return 0;
    case FC_ID_PROGRESS:
      FcDesktop_ResetButtons();
      MedalDetail_ClearCombos();
      g_MedalGridScroll = MEDAL_GRID_TOP;
      g_NewMedal = 0;
      g_ScreenPhase = FC_PAGE_MEDAL_GRID;
      Medal_Evaluate(0);
      g_ScratchX = 208.0f;
      g_ScratchY = 100.0f;
      g_FcSelectedMedal = 0;
      g_FcFireLatch = 0;
      return 0;
    case FC_ID_INVADERS:
      FcDesktop_ResetButtons();
      FcDesktop_StartMinigame(GAME_INVADERS);
      g_MinigameLevel = 1;
      g_MinigameScore = 0;
      Frontend_EnterState();
      return 0;
    case FC_ID_MEMORY:
      FcDesktop_StartMinigame(GAME_PELMANISM);
      FcDesktop_ResetButtons();
      g_ScratchX = 208.0f;
      g_ScratchY = 100.0f;
      g_MedalGridScroll = MEDAL_GRID_TOP;
      g_FcSelectedMedal = 0;
      g_MinigameLevel = 1;
      g_MinigameScore = 0;
      return 0;
    case FC_ID_BOMBS:
      FcDesktop_ResetButtons();
      FcDesktop_StartMinigame(GAME_BOMBS);
      Frontend_EnterState();
      return 0;
    case FC_ID_MUSIC:
      g_ScreenPhase = FC_PAGE_STATS;
      g_StatsScroll = 80;
      FcDesktop_ResetButtons();
      return 0;
    case FC_ID_CALC:
      FcDesktop_ResetButtons();
      g_CalcEntry = 0;
      g_ScreenPhase = FC_PAGE_CALCULATOR;
      return 0;
    case FC_ID_COMMS:
      FcDesktop_ResetButtons();
      g_FcFireLatch = 0;
      g_ScreenPhase = FC_PAGE_COMMS;
      g_FcListSelection = 0;
      g_CommsOpenMail = 0;
      return 0;
    case FC_ID_ART:
      FcDesktop_ResetButtons();
      g_ScreenPhase = FC_PAGE_GALLERY_FIRST;
      g_FcDesktopNewArt = 0;
      return 0;
    case FC_ID_CLOCK:
      g_ScreenPhase = FC_PAGE_CLOCK;
      g_ClockControlsTimer = FC_CLOCK_CONTROL_FRAMES;
      return 0;
    case FC_ID_TITLE:
      // Runs through 0 to 10 and back to 0, eleven values, which FlightComputer_Update turns into
      // the pictures 16 to 26.
      g_FcDesktopWallpaper = g_FcDesktopWallpaper >= WALLPAPERS ? 0 : g_FcDesktopWallpaper + 1;
      Profile_SetSlotValue(PROFILE_VALUE_BACKDROPS, Profile_GetSlotValue(PROFILE_VALUE_BACKDROPS) + 1);
      if (!Medal_IsUnlocked(MEDAL_WALLPAPER)) {
        Medal_Unlock(MEDAL_WALLPAPER);
        g_SaveRequest = 1;  // a new medal is kept even if the program ends soon
      }
      return 0;
    case FC_ID_BACK:
      Fc_PlaySound(0, FC_UI_VOLUME);
      g_GameState = GAME_MENU;
      Frontend_EnterState();
      return 1;
    default: return 0;
  }
}

// The pages drawn over the wallpaper.
static i32 Fc_PageHasWallpaper(i32 page) {
  return page == FC_PAGE_DESKTOP || page == FC_PAGE_MEDAL_GRID ||
         (page >= FC_PAGE_HOSTILES_FIRST && page <= FC_PAGE_HOSTILES_LAST) || page == FC_PAGE_CALCULATOR ||
         page == FC_PAGE_MINES || (page == FC_PAGE_COMMS && g_CommsOpenMail == 0);
}

i32 FlightComputer_Update(void) {
  if (g_GameState != FC_STATE) return 0;
  if (g_ScreenPhase < FC_PAGE_DESKTOP_END) {
    if (FcDesktop_Update(0) == 1) return 1;
    // Mission select, the cheats page and the minigames build their own screen.
    if (g_GameState != FC_STATE) return 0;
  }
  if (g_ScreenPhase == FC_PAGE_CLOCK) ClockPage_Update();
  // The else keeps a detail page that returns to the grid from also running the grid's update in
  // this frame, so one press cannot act on both.
  if (g_ScreenPhase == FC_PAGE_MEDAL_DETAIL) MedalDetail_Update();
  else if (g_ScreenPhase == FC_PAGE_MEDAL_GRID) MedalGrid_Update();
  if (g_ScreenPhase == FC_PAGE_MINES) Mines_Update();
  if (g_ScreenPhase == FC_PAGE_CALCULATOR) Calculator_Update();
  if (g_ScreenPhase == FC_PAGE_COMMS) Comms_Update();
  if (g_ScreenPhase >= FC_PAGE_HOSTILES_FIRST && g_ScreenPhase <= FC_PAGE_HOSTILES_LAST) {
    Hostiles_Update();
  } else {
    if (g_ScreenPhase >= FC_PAGE_CONCEPT_FIRST && g_ScreenPhase <= FC_PAGE_CONCEPT_END) ConceptArt_Update();
    if (g_ScreenPhase >= FC_PAGE_GALLERY_FIRST && g_ScreenPhase <= FC_PAGE_GALLERY_END) ArtGallery_Update();
    if (g_ScreenPhase == FC_PAGE_DIARY) Diary_Update();
  }

  // Read after the page updates, so a page change made in them already decides the wallpaper and
  // the steps below.
  const i32 page = g_ScreenPhase;
  if (Fc_PageHasWallpaper(page)) {
    Screen_Load(g_FcDesktopWallpaper < 1 ? 16 : 16 + g_FcDesktopWallpaper);
    Sprite_Create(1.0f, 0, 0, SPRITE_DEF_PICTURE, 0, 0, 0xFFFFFFFFu, 0.0f);
  }
  if (page == FC_PAGE_MINES) Mines_PointerStep();
  if (page == FC_PAGE_STATS) StatsPage_Update();
  return 0;
}

void FlightComputer_Trace(void) {
  Trace_SetField("phase", g_ScreenPhase);
  Trace_SetField("calc", g_CalcEntry);
  Trace_SetField("medal", g_FcSelectedMedal);
  Trace_SetField("mines", g_MineResult);
  // The board goes out as two bit masks, bit i of low for cell i and bit i of high for cell i +
  // MINE_CELLS / 2: cells 0 and 3 alone give low = 9. Half the board has to fit in 64 bits.
  i64 low = 0, high = 0;
  for (i32 i = 0; i < MINE_CELLS / 2; ++i) {
    if (g_MineCells[i]) low |= static_cast<i64>(1) << i;
    if (g_MineCells[i + MINE_CELLS / 2]) high |= static_cast<i64>(1) << i;
  }
  Trace_SetField("minecells0", low);
  Trace_SetField("minecells1", high);
  Trace_SetField("sfx", g_SfxLastPlayed);
  // Cleared once reported, so a sound shows up in one trace record and not in those after it.
  g_SfxLastPlayed = -1;
}
