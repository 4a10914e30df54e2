// Millisecond and second timers and the local date and time.
#pragma once
#include "source/os/common/types.h"

struct LocalTime {
  u16 year;
  u16 month;   // 1-12
  u16 day;     // day of month
  u16 hour;
  u16 minute;
  u16 second;
  u32 counterSeconds;  // whole seconds of the monotonic counter
};

u64 Timer_GetMilliseconds(void);
double Timer_GetSeconds(void);
u32 Timer_GetLocalTime(LocalTime* out);
