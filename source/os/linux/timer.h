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

// Platform only. Headless runs use a virtual clock that advances exactly
// 1000/60 ms per tick, so that runs repeat; switching resets the base.
void Timer_SetVirtual(u32 on);
void Timer_AdvanceFrame(void);
// A fixed local date and time ("2013-12-17T07:30:00") from which the local
// time runs on with the timer; null or "" for the system's. 0, or -1 when
// the text is malformed.
i32 Timer_SetLocalTimeBase(const char* text);
