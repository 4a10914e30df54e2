// The calculator page (54): an eight-digit integer calculator on a 4 x 4
// keypad, worked by pointer or by a keypad cursor. Its "=" key also takes
// fixed access codes that switch hidden features; every code that matches
// chimes, and the sum, difference or quotient is still shown afterwards.
#include "game/flightcomputer/flightcomputer.h"

#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/cheatspage.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/zone/zone.h"

// Draws a keypad and number each frame and turns key ids into changes of a small calculator state:
// the entry being typed, the stored number and the pending operator. Calculator_Update rebuilds
// the page, gathers a key from the widgets, the cursor or touch, and hands at most one to
// Calculator_PressKey. On equals the entry is checked against code tables, alone and paired with
// the stored number, before the arithmetic replaces it. Codes that change the profile request a
// save; the others only switch settings in memory or set the interface scheme.
i32 g_CalcEntry = 0;
i32 g_CalcStored = 0;
i32 g_CalcOp = CALC_OP_NONE;
i32 g_CalcCursor = 0;
// Fire works on the keypad only once this is 1, so the press that opened the page doesn't also
// press a key.
i32 g_CalcFireLatch = 0;

// Key id under each cursor index (4 x column + row).
const i32 CalcKeyTable[CALC_KEYS] = {8, 5, 2, 11, 9, 6, 3, 1, 10, 7, 4, 12, 16, 15, 14, 13};

enum {
  CALC_KEY_SIZE = 38,
  CALC_KEY_PITCH = 39,
  CALC_FIRST_X = 160,
  CALC_FIRST_Y = 80,
  CALC_CODE_SOUND = 22,
  CALC_KEY_VOLUME = 60,
  MEDAL_CODE_LIMIT = 140,
  ZONE1_XP_WORD = 1 * PROFILE_SLOT_WORDS + ZONE_WORD_XP,
  PROFILE_COUNTER_SLOTS_END = 128,
};

// Indexed by key id, so digit d has id d + 1. Ids start at 1 and entry 0 is blank.
static const char* const k_KeyLabels[17] = {"", "0", "1", "2", "3", "4", "5", "6", "7", "8",
                                            "9", "C", "=", "x", "/", "+", "-"};

static void Calc_Chime(void) { Fc_PlaySound(CALC_CODE_SOUND, FC_TOGGLE_VOLUME); }

// A code that changed the kept profile asks for a save at once.
static void Calc_ProfileChanged(void) { g_SaveRequest = 1; }

// Leaves the save request to the caller.
static void Calc_SetAllMedals(i32 on) {
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) {
    if (on) Medal_Unlock(m);
    else Medal_Clear(m);
  }
}

// Zone records back to a fresh start; counters, options and medals cleared;
// the statistics values kept.
static void Calc_ResetProgress(void) {
  CheatsPage_ResetProgress(PROFILE_COUNTER_SLOTS_END);
  Calc_ProfileChanged();
}

// The codes on the entry alone.
static void Calc_EntryCodes(i32 entry) {
  // Runs whatever operator is pending. A match chimes here, while any other number returns
  // silently.
  switch (entry) {
    case 31842057: g_CheatRisingPoints = !g_CheatRisingPoints; break;
    case 52093814: g_CheatBbcMicroPalette = !g_CheatBbcMicroPalette; break;
    case 40718263: CheatsPage_SetUiScheme(0); break;
    case 27365049: CheatsPage_SetUiScheme(1); break;
    case 81570342: CheatsPage_SetUiScheme(2); break;
    case 30482715: CheatsPage_SetUiScheme(3); break;
    case 64201938: CheatsPage_SetUiScheme(4); break;
    case 15830472: CheatsPage_SetUiScheme(5); break;
    default: return;
  }
  Calc_Chime();
}

// Returns 1 when the entry is either code, even if the flag already had that value, so a repeated
// code still chimes.
static i32 Calc_Switch(i32 entry, i32 on, i32 off, i32* flag) {
  if (entry != on && entry != off) return 0;
  *flag = entry == on ? 1 : 0;
  return 1;
}

// The codes that pair a stored code with the entry; 1 when one matched.
static i32 Calc_PairedCodes(i32 op, i32 stored, i32 entry) {
  // The operator is part of the code: the same two numbers under another operator match nothing or
  // something else.
  if (op == CALC_OP_ADD) {
    switch (stored) {
      case 72940356:
        // The entry is used directly as the medal's index, so values outside the range are refused
        // before the call.
        if (entry < 0 || entry >= MEDAL_CODE_LIMIT) return 0;
        Medal_Unlock(entry);
        Calc_ProfileChanged();
        return 1;
      case 38510729:
        if (entry < 0 || entry >= MEDAL_CODE_LIMIT) return 0;
        Medal_Clear(entry);
        Calc_ProfileChanged();
        return 1;
      case 90623148: return Calc_Switch(entry, 1, 0, &g_CheatMapPreview);
      case 47185620: return Calc_Switch(entry, 95, 59, &g_GhostToggleEnabled);
      case 73059: return Calc_Switch(entry, 92, 29, &g_CheatAllLives);
      case 25739064:
        if (entry != 15 && entry != 51) return 0;
        Profile_SetWord(PROFILE_WORD_BONUS_XP, entry == 15 ? 10000 : 15);
        Profile_SetWord(ZONE1_XP_WORD, entry == 15 ? 10000 : 150);
        Calc_ProfileChanged();
        return 1;
      case 83052917:
        if (entry != 79) return 0;
        Calc_SetAllMedals(1);
        Calc_ProfileChanged();
        return 1;
      default: return 0;
    }
  }
  if (op == CALC_OP_SUBTRACT) {
    if ((stored == 61407382 || stored == 50836271) && (entry == 1 || entry == 0)) {
      Profile_SetOption(stored == 61407382 ? 2 : SFX_ALTERNATIVE_OPTION, entry);
      // Comes after the option is written, so that the sounds are reloaded under the new setting.
      if (stored == 50836271) Sfx_ReloadSet();
      Calc_ProfileChanged();
      return 1;
    }
    if (stored == 83052917 && entry == 79) {
      Calc_SetAllMedals(0);
      Calc_ProfileChanged();
      return 1;
    }
    return 0;
  }
  if (op == CALC_OP_DIVIDE && stored == 739 && entry == 8042) {
    // Asks for the save itself, unlike the medal helpers.
    Calc_ResetProgress();
    return 1;
  }
  return 0;
}

// Works in 64 bits so that sums and differences can't overflow, then limits the result to the
// display's range on both sides.
static i32 Calc_Arithmetic(i32 op, i32 stored, i32 entry) {
  // Products wrap around in 32 bits before they are limited.
  const i64 a = stored, b = entry;
  // With no operator pending the entry comes back unchanged, apart from the limit.
  i64 result = entry;
  switch (op) {
    case CALC_OP_ADD: result = a + b; break;
    case CALC_OP_SUBTRACT: result = a - b; break;
    // A divisor of 0 counts as 1, so 8 / 0 gives 8. Quotients lose their fraction towards zero: -7
    // / 2 is -3.
    case CALC_OP_DIVIDE: result = a / (b == 0 ? 1 : b); break;
    case CALC_OP_MULTIPLY:
      // Multiplied as unsigned, where wrapping is defined: 65536 x 65536 gives 0.
      result = static_cast<i32>(static_cast<u32>(stored) * static_cast<u32>(entry));
      break;
    default: break;
  }
  if (result > CALC_LIMIT) result = CALC_LIMIT;
  if (result < -CALC_LIMIT) result = -CALC_LIMIT;
  return static_cast<i32>(result);
}

void Calculator_PressKey(i32 id) {
  if (id >= 1 && id <= 10) {
    const i32 digit = id - 1;
    const i32 entry = g_CalcEntry;
    // A digit joins the end of the number, negative ones included, up to
    // eight digits.
    if (entry == 0) g_CalcEntry = digit;
    else if (entry < CALC_DIGIT_LIMIT && entry > -CALC_DIGIT_LIMIT) g_CalcEntry = entry * 10 + (entry < 0 ? -digit : digit);
    return;
  }
  switch (id) {
    // Clears only the number being typed; the stored number and operator stay.
    case CALC_ID_CLEAR: g_CalcEntry = 0; return;
    case CALC_ID_ADD:
    case CALC_ID_SUBTRACT:
    case CALC_ID_DIVIDE:
    case CALC_ID_MULTIPLY:
      g_CalcOp = id == CALC_ID_ADD ? CALC_OP_ADD
                 : id == CALC_ID_SUBTRACT ? CALC_OP_SUBTRACT
                 : id == CALC_ID_DIVIDE ? CALC_OP_DIVIDE
                                        : CALC_OP_MULTIPLY;
      // Nothing is worked out here. A second operator before equals replaces the stored number, so
      // 5 + 3 + 2 = gives 5.
      g_CalcStored = g_CalcEntry;
      g_CalcEntry = 0;
      return;
    case CALC_ID_EQUALS:
      // Both code checks need the typed entry and the operator, so they come before the arithmetic
      // overwrites the one and the reset clears the other.
      Calc_EntryCodes(g_CalcEntry);
      if (Calc_PairedCodes(g_CalcOp, g_CalcStored, g_CalcEntry)) Calc_Chime();
      g_CalcEntry = Calc_Arithmetic(g_CalcOp, g_CalcStored, g_CalcEntry);
      // With the operator gone, pressing equals again keeps the result.
      g_CalcOp = CALC_OP_NONE;
      return;
    default: return;
  }
}

static i32 Fresh(i32 now, i32 before) { return now && !before ? 1 : 0; }

// Moves once per press or per push of the stick past 10, not while held, and turns a fresh fire
// press into the key under the cursor.
void Calculator_MoveKeypadCursor(i32* cursor) {
  i32 step = 0;
  if (Fresh(g_Input.left, g_InputPrev.left) || (g_Input.lx < -10.0f && g_InputPrev.lx >= -10.0f)) step = -4;
  else if (Fresh(g_Input.right, g_InputPrev.right) || (g_Input.lx > 10.0f && g_InputPrev.lx <= 10.0f)) step = 4;
  // A column is four indices, so a sideways step off the keypad falls outside the range and is
  // ignored.
  if (step && *cursor + step >= 0 && *cursor + step < CALC_KEYS) *cursor += step;
  step = 0;
  if (Fresh(g_Input.down, g_InputPrev.down) || (g_Input.ly < -10.0f && g_InputPrev.ly >= -10.0f)) step = 1;
  else if (Fresh(g_Input.up, g_InputPrev.up) || (g_Input.ly > 10.0f && g_InputPrev.ly <= 10.0f)) step = -1;
  // Vertical steps follow the index: down from 3, the foot of the first column, leads to 4, the
  // top of the second.
  if (step && *cursor + step >= 0 && *cursor + step < CALC_KEYS) *cursor += step;

  const i32 fire = Fresh(g_Input.fire, g_InputPrev.fire);
  // Any frame without a fresh press arms the latch, even with fire held down.
  if (!fire) g_CalcFireLatch = 1;
  else if (g_CalcFireLatch && *cursor >= 0 && *cursor < CALC_KEYS) g_PressedButtonId = CalcKeyTable[*cursor];
}

void Calculator_Update(void) {
  FcDesktop_ClearWidgets();
  Text_Clear();
  Sprite_ClearFrom(0);
  Prim_ResetFade();
  Prim_ClearSegments();
  Button_AddDir(24, 23, 34, 257, 0, 0, CALC_ID_BACK, BUTTON_TOUCH_ONLY);
  Frontend_DrawSelectHint();

  for (i32 index = 0; index < CALC_KEYS; ++index) {
    const i32 id = CalcKeyTable[index];
    // Index 5 is column 1, row 1, at x 199 and y 119, and shows id 6, the digit 5.
    const float x = static_cast<float>(CALC_FIRST_X + CALC_KEY_PITCH * (index / 4));
    const float y = static_cast<float>(CALC_FIRST_Y + CALC_KEY_PITCH * (index % 4));
    const i32 digit = id <= 10;
    const u32 alpha = index == g_CalcCursor ? 0x88u : digit ? 0x55u : 0x44u;
    // The alpha is added into the top byte, so the accent colour has to leave that byte 0.
    Prim_QueueFilledRect(x, y, x + CALC_KEY_SIZE, y + CALC_KEY_SIZE, g_UiAccentColour + (alpha << 24));
    const char* label = k_KeyLabels[id];
    const float width = Text_Width(0, label, 0.0f, 0.0f, 1.2f);
    // Font 0 sits on its y: the label's foot near the key's lower edge.
    Text_Draw(0, label, x + CALC_KEY_SIZE / 2.0f - width / 2.0f, y + 31.0f, 1.2f, 0,
              digit ? 0xFFFFFFFFu : g_UiTextColour);
    FcDesktop_AddWidget(x, y, 0, id, CALC_KEY_PITCH);
    Button_AddDir(-1, -1, static_cast<i32>(x) + CALC_KEY_SIZE / 2, static_cast<i32>(y) + CALC_KEY_SIZE / 2, 78, 78,
                  id, BUTTON_TOUCH_ONLY);
  }

  const i32 buttonId = Button_Update();
  if (buttonId == CALC_ID_BACK) {
    g_ScreenPhase = FC_PAGE_DESKTOP;
    // Disarmed on the way out, ready for the next visit.
    g_CalcFireLatch = 0;
    Fc_PlaySound(0, CALC_KEY_VOLUME);
    return;
  }
  FcDesktop_UpdateWidgets();
  Calculator_MoveKeypadCursor(&g_CalcCursor);
  // A key from the widgets or cursor goes before a touch button, so one frame presses one key at
  // most.
  if (g_PressedButtonId == -1) g_PressedButtonId = buttonId;
  if (g_PressedButtonId != -1) {
    Fc_PlaySound(0, CALC_KEY_VOLUME);
    Calculator_PressKey(g_PressedButtonId);
  }

  char shown[16];
  // Padded to eight characters including the sign: 12 shows as 00000012 and -12 as -0000012. Drawn
  // after the key press, so it is up to date.
  snprintf(shown, sizeof shown, "%08d", g_CalcEntry);
  Text_DrawCentred(2, shown, 0.0f, 30.0f, 1.0f, 0, 0xFFFFFFFFu);
}
