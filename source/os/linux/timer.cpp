// Millisecond timer on CLOCK_MONOTONIC (or the virtual frame clock) and the
// local date and time.
#include "source/os/linux/timer.h"

#include <cstdio>
#include <ctime>

static u32 s_Virtual = 0;
static u64 s_VirtualFrames = 0;
static u32 s_HaveBase = 0;
static double s_Base = 0.0;  // counter value of the first call, in milliseconds
static u32 s_HaveLocalBase = 0;
static time_t s_LocalBase = 0;  // seconds since the epoch, read as UTC

// The counter, in milliseconds.
static double Timer_Counter(void) {
  if (s_Virtual) return static_cast<double>(s_VirtualFrames) * 1000.0 / 60.0;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void Timer_SetVirtual(u32 on) {
  s_Virtual = on;
  s_VirtualFrames = 0;
  s_HaveBase = 0;
}

void Timer_AdvanceFrame(void) { ++s_VirtualFrames; }

u64 Timer_GetMilliseconds(void) {
  double counter = Timer_Counter();
  if (!s_HaveBase) {
    s_Base = counter;
    s_HaveBase = 1;
  }
  return static_cast<u64>(counter - s_Base);
}

double Timer_GetSeconds(void) { return static_cast<double>(Timer_GetMilliseconds()) * 0.001; }

i32 Timer_SetLocalTimeBase(const char* text) {
  s_HaveLocalBase = 0;
  if (!text || !text[0]) return 0;
  struct tm t = {};
  int used = 0;
  if (sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
             &t.tm_sec, &used) != 6 || text[used] != 0)
    return -1;
  if (t.tm_year < 1970 || t.tm_year > 9999 || t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 ||
      t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 59)
    return -1;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  struct tm check = t;
  s_LocalBase = timegm(&t);
  struct tm back;
  gmtime_r(&s_LocalBase, &back);
  if (back.tm_mday != check.tm_mday || back.tm_mon != check.tm_mon) return -1;  // 31 February and such
  s_HaveLocalBase = 1;
  return 0;
}

u32 Timer_GetLocalTime(LocalTime* out) {
  u64 elapsed = Timer_GetMilliseconds() / 1000u;
  struct tm t;
  if (s_HaveLocalBase) {
    time_t when = s_LocalBase + static_cast<time_t>(elapsed);
    gmtime_r(&when, &t);
  } else {
    time_t now = time(nullptr);
    localtime_r(&now, &t);
  }
  out->year = static_cast<u16>(t.tm_year + 1900);
  out->month = static_cast<u16>(t.tm_mon + 1);
  out->day = static_cast<u16>(t.tm_mday);
  out->hour = static_cast<u16>(t.tm_hour);
  out->minute = static_cast<u16>(t.tm_min);
  out->second = static_cast<u16>(t.tm_sec);
  out->counterSeconds = static_cast<u32>(Timer_Counter() / 1000.0);
  return 1;
}
