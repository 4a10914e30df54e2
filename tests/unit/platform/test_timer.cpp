/*
 * Checks that the real clock never runs backwards, that local time bases are validated, and that
 * virtual time moves by frames. Mode and time base are global timer state, so the second test
 * restores both at its end.
 */
#include <gtest/gtest.h>

#include "source/os/linux/timer.h"

TEST(Timer, FirstCallIsZeroAndTheClockNeverGoesBack) {
  Timer_SetVirtual(0);
  EXPECT_EQ(Timer_GetMilliseconds(), 0u);
  u64 last = 0;
  for (int i = 0; i < 1000; ++i) {
    u64 now = Timer_GetMilliseconds();
    EXPECT_GE(now, last);
    last = now;
  }
  EXPECT_DOUBLE_EQ(Timer_GetSeconds(), static_cast<double>(Timer_GetMilliseconds()) * 0.001);
}

TEST(Timer, LocalTimeBaseAcceptsOnlyRealDates) {
  struct Case {
    const char* text;
    i32 result;
  } cases[] = {
      {"2013-12-17T07:30:00", 0}, {"2024-02-29T23:59:59", 0}, {"", 0},
      {"2013-02-29T00:00:00", -1}, {"2013-12-17T24:00:00", -1}, {"2013-13-01T00:00:00", -1},
      {"2013-12-17 07:30:00", -1}, {"2013-12-17T07:30:00Z", -1}, {"1969-12-31T23:59:59", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Timer_SetLocalTimeBase(c.text), c.result) << c.text;
  Timer_SetVirtual(1);
  ASSERT_EQ(Timer_SetLocalTimeBase("2024-02-29T23:59:59"), 0);
  LocalTime t = {};
  Timer_GetLocalTime(&t);
  // Sixty frames make one virtual second, which carries 23:59:59 on 29 February 2024 over into 1
  // March.
  for (int i = 0; i < 60; ++i) Timer_AdvanceFrame();
  Timer_GetLocalTime(&t);
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.counterSeconds, 1u);
  Timer_SetLocalTimeBase(nullptr);
  Timer_SetVirtual(0);
}
