// The clock line's date helpers and the clock page (61) with its alarm. The
// alarm (profile values 154 and 155) rings only while the page is shown.
#include <cstdio>
#include <cstring>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/buttons.h"
#include "game/foundation/loc.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/savedata.h"
#include "source/os/linux/timer.h"

// Page updates left before the controls disappear. It keeps falling below zero while nobody
// touches the screen, so tests compare with zero by order, not equality.
i32 g_ClockControlsTimer = 0;
// Stays set when the controls time out, so the next touch brings the alarm setting back.
i32 g_ClockSettingMode = 0;
i32 g_ClockFrames = 0;

enum {
  CLOCK_RING_PERIOD = 120,
  CLOCK_RING_SOUND = 6,
  MINUTES_PER_DAY = 1440,
  BUTTONS_ROW_SETTING = 224,
  BUTTONS_ROW_AM = 225,
  BUTTONS_ROW_PM = 226,
  BELL_SPRITE = 228,
  BELL_ON = 226,
  BELL_OFF = 227,
};

static const char* const k_Weekdays[7] = {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"};
static const char* const k_Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The limit of 12 is fixed here, so out must have at least 12 bytes. 7 gives "07" and 12 gives
// "12".
void Clock_FormatTwoDigits(char* out, i32 n) { snprintf(out, 12, n < 10 ? "0%d" : "%d", n); }

// Counts from 1 and also stores the result when out is not null. Day 1 of month 3 gives 31 + 28 +
// 1 = 60, or 61 with leap set.
i32 Clock_DayOfYear(const LocalTime* date, i32 leap, i32* out) {
  static const i32 k_Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  i32 day = date->day;
  // Keeps the table index in range. A month below 1 adds nothing, and the day itself is not
  // checked.
  const i32 month = date->month > 12 ? 12 : date->month;
  for (i32 m = 1; m < month; ++m) day += m == 2 && leap ? 29 : k_Lengths[m - 1];
  if (out) *out = day;
  return day;
}

// The weekday rule counts from a Saturday start and every fourth year as a
// leap year, on common-year month lengths.
void Clock_FormatWeekday(const LocalTime* date, char* out) {
  // Ended first, so a year before 2000 leaves an empty string, not old text.
  out[0] = 0;
  if (date->year < 2000) return;
  const i32 n = date->year - 2000;
  const i32 d = Clock_DayOfYear(date, 0, nullptr);
  // With n 23 and d 60 the sum is 8395 + 5 + 60 = 8460, remainder 4, which is Wed. Three letters
  // and the terminator fill the four bytes.
  snprintf(out, 4, "%s", k_Weekdays[(365 * n + n / 4 + d) % 7]);
}

// out must have room for 48 bytes.
void Clock_FormatDateTimeOf(const LocalTime* date, char* out) {
  char weekday[8], hh[12], mm[12], ss[12];
  Clock_FormatWeekday(date, weekday);
  Clock_FormatTwoDigits(hh, date->hour);
  Clock_FormatTwoDigits(mm, date->minute);
  Clock_FormatTwoDigits(ss, date->second);
  // A month outside 1 to 12 is shown as Jan, which keeps the name lookup inside its table.
  const i32 month = date->month >= 1 && date->month <= 12 ? date->month : 1;
  snprintf(out, 48, "%s %s %d %s:%s:%s %d ", weekday, k_Months[month - 1], date->day, hh, mm, ss, date->year);
  // The year's hundreds digit reads 2: the computer runs two centuries ahead.
  const size_t length = strlen(out);
  // Counts back from the end, so it relies on a four-digit year and the format's trailing space:
  // "2025 " becomes "2225 ".
  if (length >= 4) out[length - 4] = '2';
}

void Clock_FormatDateTime(char* out) {
  LocalTime now = {};
  Timer_GetLocalTime(&now);
  Clock_FormatDateTimeOf(&now, out);
}

// Rebuilds the controls on each call. Once the timer has run out no button exists, so the hidden
// controls can't be pressed.
static void ClockPage_Buttons(void) {
  Button_FreeAll();
  if (g_ClockControlsTimer <= 0) return;
  Button_AddText(39, 38, 80, 257, 0, 0, CLOCK_ID_SETTING, 0, Loc_Get(LOC_BUTTONS, BUTTONS_ROW_SETTING), 1.0f,
                 BUTTON_COLOUR_NORMAL, BUTTON_SELECTABLE, 7);
  if (g_ClockSettingMode) {
    Button_AddImage(78, 77, 120, 40, 0, 0, CLOCK_ID_HOUR_UP, BUTTON_SELECTABLE, 9, 20);
    Button_AddImage(78, 77, 280, 40, 0, 0, CLOCK_ID_MINUTE_UP, BUTTON_SELECTABLE, 9, 20);
    Button_AddImage(72, 71, 120, 220, 0, 0, CLOCK_ID_HOUR_DOWN, BUTTON_SELECTABLE, 9, 20);
    Button_AddImage(72, 71, 280, 220, 0, 0, CLOCK_ID_MINUTE_DOWN, BUTTON_SELECTABLE, 9, 20);
  }
  Button_AddDir(-1, -1, 420, 50, 128, 128, CLOCK_ID_BELL, BUTTON_SELECTABLE);
  const i32 bell = Sprite_CreateByDef(BELL_SPRITE, 404, 36, 7.0f);
  // The bell picture is a sprite apart from its button, so its look is chosen here from the stored
  // alarm state.
  Sprite_SetDef(bell, Profile_GetSlotValue(PROFILE_VALUE_ALARM_ON) == 1 ? BELL_ON : BELL_OFF);
  if (g_SettingsDirty)
    Button_AddText(27, 26, 270, 257, 0, 0, CLOCK_ID_SAVE, 0, Loc_Get(LOC_BUTTONS, 19), 0.65f, 0xFF000000u,
                   BUTTON_TOUCH_ONLY, 9);
}

// The remainder of a negative number is negative in C++, so the limit is added before the second
// remainder: -1 with limit 60 gives 59.
static i32 Wrap(i32 value, i32 limit) { return (value % limit + limit) % limit; }

// Moves one part of the alarm time (hours or minutes), the other kept.
static void ClockPage_MoveAlarm(i32 hours, i32 minutes) {
  // The alarm is stored as minutes since midnight; wrapping it first brings any stored value into
  // 0 to 1439.
  const i32 alarm = Wrap(Profile_GetSlotValue(PROFILE_VALUE_ALARM_MINUTE), MINUTES_PER_DAY);
  // Minutes don't carry into hours: one minute up from 23:59 gives 23:00, stored as 1380.
  const i32 h = Wrap(alarm / 60 + hours, 24), m = Wrap(alarm % 60 + minutes, 60);
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_MINUTE, h * 60 + m);
  g_SettingsDirty = 1;
}

// The alarm is read before the buttons act, so a changed time appears on the next call.
void ClockPage_Update(void) {
  g_ClockFrames += 1;
  g_ClockControlsTimer -= 1;
  if (g_Touch.down) g_ClockControlsTimer = FC_CLOCK_CONTROL_FRAMES;
  Text_Clear();
  Sprite_ClearFrom(0);

  LocalTime now = {};
  Timer_GetLocalTime(&now);
  const i32 alarm = Wrap(Profile_GetSlotValue(PROFILE_VALUE_ALARM_MINUTE), MINUTES_PER_DAY);
  i32 hour = now.hour, minute = now.minute;
  // The large digits show the alarm only while the controls are visible; after the timeout they
  // return to the current time, even in setting mode.
  if (g_ClockSettingMode && g_ClockControlsTimer > 0) {
    hour = alarm / 60;
    minute = alarm % 60;
  }
  char hh[12], mm[12], shown[32];
  Clock_FormatTwoDigits(hh, hour);
  Clock_FormatTwoDigits(mm, minute);
  snprintf(shown, sizeof shown, "%s:%s", hh, mm);
  Text_Draw(0, shown, 50.0f, 195.0f, 5.0f, 0, g_UiTextColour);
  // Hour 0 counts as AM and hour 12 as PM; the digits beside it stay in 24-hour form.
  Text_DrawRight(2, Loc_Get(LOC_BUTTONS, hour > 11 ? BUTTONS_ROW_PM : BUTTONS_ROW_AM), 470.0f, 210.0f, 1.0f, 0,
                 g_UiTextColour);

  ClockPage_Buttons();
  ClockPage_Act(Button_Update());

  // Compares with the real time even while the alarm time is displayed, and sounds again on every
  // 120th update for as long as the minute matches.
  if (Profile_GetSlotValue(PROFILE_VALUE_ALARM_ON) == 1 && alarm / 60 == now.hour && alarm % 60 == now.minute &&
      g_ClockFrames % CLOCK_RING_PERIOD == 0)
    Fc_PlaySound(CLOCK_RING_SOUND, FC_TOGGLE_VOLUME);
}

void ClockPage_Act(i32 id) {
  switch (id) {
    case CLOCK_ID_SETTING: g_ClockSettingMode = !g_ClockSettingMode; break;
    case CLOCK_ID_BELL:
      Profile_SetSlotValue(PROFILE_VALUE_ALARM_ON, Profile_GetSlotValue(PROFILE_VALUE_ALARM_ON) == 1 ? 0 : 1);
      g_SettingsDirty = 1;
      break;
    case CLOCK_ID_HOUR_UP: ClockPage_MoveAlarm(1, 0); break;
    case CLOCK_ID_HOUR_DOWN: ClockPage_MoveAlarm(-1, 0); break;
    case CLOCK_ID_MINUTE_UP: ClockPage_MoveAlarm(0, 1); break;
    case CLOCK_ID_MINUTE_DOWN: ClockPage_MoveAlarm(0, -1); break;
    case CLOCK_ID_SAVE:
      // Hands the change over to the save and clears the page's own mark, which also removes the
      // Save button.
      g_SaveDirty = 1;
      g_SettingsDirty = 0;
      break;
    default: break;
  }
}
