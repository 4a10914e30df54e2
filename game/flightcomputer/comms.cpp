// The comms page (60): the list of story e-mails that the milestone zones
// open, and the reader with its eased line scroll.
//
// Hidden on the list: holding boost and map, then pressing teleport, shows
// or hides the pre-flight comms row that leads to the diary.
#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/loc.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/zoneselect.h"

// Runs the comms page one frame at a time: Comms_Update wipes the widgets, sprites, text and
// segments, then hands over to the list or the reader. This number makes the choice: 0 means the
// list, 1 to COMMS_MAILS means that mail is open. Both views queue their buttons first and then
// take the id from Button_Update, so a tap is matched against what was just laid out. Opening or
// closing a mail only changes shared state, and the other view appears on the next update.
i32 g_CommsOpenMail = 0;
i32 g_CommsFirstLine = 0;

enum {
  COMMS_FIRST_Y = 70,
  COMMS_ROW_PITCH = 25,
  COMMS_DIARY_Y = 220,
  COMMS_EASE_FRAMES = 9,
  COMMS_LINE_SPACING = 18,
  MILESTONE_LAST_ZONE = 50,
};

static i32 Fresh(i32 now, i32 before) { return now && !before ? 1 : 0; }

// Takes a mail number counted from 1. Both ease counters are zeroed so that the reader starts idle
// at the first line, whatever was left in them.
static void Comms_OpenMail(i32 mail) {
  g_CommsOpenMail = mail;
  g_CommsFirstLine = 0;
  g_ZoneSelectHoldLeft = 0;
  g_ZoneSelectHoldRight = 0;
  Progress_MarkMilestoneSeen(mail);
}

static void Comms_OpenDiary(void) { g_ScreenPhase = FC_PAGE_DIARY; }

static void Comms_List(void) {
  if (g_Input.boost && g_Input.map && Fresh(g_Input.teleport, g_InputPrev.teleport)) {
    g_CheatPreFlightComms = !g_CheatPreFlightComms;
    Fc_PlaySound(1, FC_TOGGLE_VOLUME);
  }
  // Fire must be seen released here before it may open a mail, so a press carried over from
  // elsewhere does not open one.
  if (!g_Input.fire) g_FcFireLatch = 1;
  Frontend_AddBackButton();
  Frontend_DrawSelectHint();
  Text_DrawCentred(2, "INCOMING", 0.0f, 30.0f, 1.0f, 0, 0xFFFFFFFFu);

  i32 rows = 0;
  i32 states[COMMS_MAILS] = {};
  // Packs the zones with a positive state into consecutive rows. States 0, 2, 0, 1 give two rows
  // holding 2 and 1. The row limit keeps the writes inside the array.
  for (i32 zone = 1; zone <= MILESTONE_LAST_ZONE && rows < COMMS_MAILS; ++zone) {
    const i32 state = Progress_GetMilestoneState(zone);
    if (state > 0) states[rows++] = state;
  }
  const i32 diaryShown = g_CheatPreFlightComms != 0;
  const i32 pointerY = g_Touch.y / 4;
  for (i32 r = 0; r < rows; ++r) {
    const i32 y = COMMS_FIRST_Y + COMMS_ROW_PITCH * r;
    // Row 0 takes pointer heights 57 to 77 and row 1 takes 82 to 102, so the bands never overlap.
    // A finger at rest leaves the pad's selection alone.
    if (Touch_Moved() && g_Touch.dy != 0 && pointerY >= y - 13 && pointerY <= y + 7) g_FcListSelection = r;
    const i32 selected = g_FcListSelection == r, isNew = states[r] == 2;
    const u32 colour = selected ? (isNew ? g_UiTextColour : g_UiAccentColour + 0x99000000u)
                                : (isNew ? 0xFFFFFFFFu : 0xFF999999u);
    Text_DrawCentred(2, Loc_Get(LOC_COMMS_HEADERS, r), 0.0f, static_cast<float>(y), 1.0f, 0, colour);
    Button_AddDir(-1, -1, 240, y - 3, 400, 40, COMMS_ID_ROW + r, BUTTON_TOUCH_ONLY);
  }
  if (diaryShown) {
    const u32 colour = g_FcListSelection == COMMS_DIARY_ROW ? g_UiTextColour : 0xFFFFFFFFu;
    Text_DrawCentred(2, "--Pre flight comms--", 0.0f, COMMS_DIARY_Y, 1.0f, 0, colour);
    Button_AddDir(-1, -1, 240, COMMS_DIARY_Y - 3, 400, 40, COMMS_ID_DIARY, BUTTON_TOUCH_ONLY);
  }

  const i32 id = Button_Update();
  g_PressedButtonId = id;
  if (id == FC_ID_BACK) {
    Fc_PlaySound(0, FC_UI_VOLUME);
    g_ScreenPhase = FC_PAGE_DESKTOP;
    Button_RestoreSelection();
    return;
  }

  const i32 last = rows - 1;
  // The stick counts once per crossing: -8 then -12 moves one row, and staying at -12 moves no
  // further.
  if (Fresh(g_Input.down, g_InputPrev.down) || (g_Input.ly < -10.0f && g_InputPrev.ly >= -10.0f)) {
    if (g_FcListSelection < last) g_FcListSelection += 1;
    else if (diaryShown) g_FcListSelection = COMMS_DIARY_ROW;
  } else if (Fresh(g_Input.up, g_InputPrev.up) || (g_Input.ly > 10.0f && g_InputPrev.ly <= 10.0f)) {
    // Going up from the diary row lands on the last mail, or on row 0 when the list is empty.
    if (g_FcListSelection > last) g_FcListSelection = last < 0 ? 0 : last;
    else if (g_FcListSelection > 0) g_FcListSelection -= 1;
  }

  const i32 fire = Fresh(g_Input.fire, g_InputPrev.fire);
  const i32 onDiary = g_FcListSelection == COMMS_DIARY_ROW;
  if (fire && g_FcFireLatch) {
    // Only a row that is on the list opens.
    if (onDiary && diaryShown) Comms_OpenDiary();
    else if (!onDiary && g_FcListSelection >= 0 && g_FcListSelection < rows) Comms_OpenMail(g_FcListSelection + 1);
  } else if (fire && diaryShown && onDiary) {
    Comms_OpenDiary();
  } else if (id == COMMS_ID_DIARY) {
    Comms_OpenDiary();
  } else if (id >= COMMS_ID_ROW && id < COMMS_ID_ROW + rows) {
    g_FcListSelection = id - COMMS_ID_ROW;
    Comms_OpenMail(g_FcListSelection + 1);
  }
}

static void Comms_CloseMail(void) {
  g_CommsOpenMail = 0;
  g_FcListSelection = 0;
}

static void Comms_Reader(void) {
  // The reader borrows the zone select hold counters for its easing. A step sets one to 9 and the
  // next step waits until both are 0, so a held direction scrolls one line every ten frames.
  i32& up = g_ZoneSelectHoldLeft;
  i32& down = g_ZoneSelectHoldRight;
  Sprite_CreateByDef(6, 0, 0, 8.0f);
  Frontend_AddBackButton();
  Button_AddImage(78, 77, 450, 25, 0, 0, FC_ID_UP, BUTTON_DIR_UP, 9, 2);
  Button_AddImage(72, 71, 450, 257, 0, 0, FC_ID_DOWN, BUTTON_DIR_DOWN, 9, 2);
  i32 direction = SWIPE_NONE;
  float speed = 0.0f;
  Touch_Swipe(0, 0, 720, 544, &direction, &speed, SWIPE_VERTICAL);

  Text_SetDepth(1.0f);
  // After a step down the text starts at 36 and slides 2 pixels a frame to 18; after a step up it
  // starts at 0. The jump of one line is thereby hidden.
  const float y = static_cast<float>(COMMS_LINE_SPACING - 2 * up + 2 * down);
  const i32 below = Text_DrawParagraph(2, Loc_Get(LOC_EMAILS, g_CommsOpenMail - 1), 20.0f, y, 2.0f, 0, 0xFFFFFFFFu,
                                       g_CommsFirstLine);
  const i32 id = Button_Update();
  g_PressedButtonId = id;

  // Sampled before the counters drop, so the frame that ends an ease does not accept a new step.
  const i32 idle = up == 0 && down == 0;
  const i32 wantUp = g_Input.ly >= 10.0f || g_Input.up || direction == SWIPE_DOWN || id == FC_ID_UP;
  const i32 wantDown = g_Input.ly <= -10.0f || g_Input.down || direction == SWIPE_UP || id == FC_ID_DOWN;
  if (up > 0) up -= 1;
  if (down > 0) down -= 1;
  if (idle && wantUp && g_CommsFirstLine > 0) {
    g_CommsFirstLine -= 1;
    up = COMMS_EASE_FRAMES;
  } else if (idle && wantDown && below > 10) {
    g_CommsFirstLine += 1;
    down = COMMS_EASE_FRAMES;
  }

  // The bomb press is used up here, so code that reads the input afterwards does not act on it
  // again.
  if (id == FC_ID_BACK || g_Input.bomb) {
    g_Input.bomb = 0;
    Comms_CloseMail();
  }
}

void Comms_Update(void) {
  g_FcDesktopNewComms = 0;
  FcDesktop_ClearWidgets();
  Sprite_ClearFrom(0);
  Text_Clear();
  Prim_ClearSegments();
  Sprite_SetPosF(Sprite_CreateByDef(7, 0, 0, 8.0f), 0.0f, 220.5f);
  if (g_CommsOpenMail <= 0 || g_CommsOpenMail > COMMS_MAILS) {
    g_CommsOpenMail = 0;
    Comms_List();
  } else {
    Comms_Reader();
  }
}
