// The clock line and the clock page's alarm.
#include <string>

#include "source/os/linux/timer.h"
#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

// Checks the clock's date line and day count on given times, then the alarm and the controls of
// the clock page frame by frame. The page tests start from a set local time of 07:30:00 and read
// the alarm from the profile, where it is kept in minutes since midnight. Rings runs whole frames
// through FlightComputer_Update and counts those in which the alarm sound started.
struct ClockCase {
  u16 year, month, day, hour, minute, second;
  const char* line;
};

// In these rows the hundreds digit of the year reads 2 whatever it was: 2013 becomes 2213, but
// 1999 becomes 1299. The day has no leading zero, the line ends in a space, and without a weekday
// it begins with one.
TEST(ClockLine, FormatsWeekdayDateTimeAndTheShiftedYear) {
  const ClockCase cases[] = {
      {2013, 12, 17, 7, 30, 0, "Tue Dec 17 07:30:00 2213 "},
      {2000, 1, 1, 0, 0, 0, "Sun Jan 1 00:00:00 2200 "},  // the weekday rule as the computer keeps it
      {1999, 12, 31, 23, 59, 59, " Dec 31 23:59:59 1299 "},  // no weekday before 2000
      {2024, 3, 9, 18, 5, 7, "Sat Mar 9 18:05:07 2224 "},
  };
  for (const ClockCase& c : cases) {
    LocalTime t{c.year, c.month, c.day, c.hour, c.minute, c.second, 0};
    char line[64];
    Clock_FormatDateTimeOf(&t, line);
    EXPECT_STREQ(line, c.line);
  }
}

TEST(ClockLine, DayOfYearCountsFebruaryByTheLeapFlag) {
  LocalTime march1{2012, 3, 1, 0, 0, 0, 0};
  // 31 + 28 + 1 = 60. The leap flag decides, not the year: 2012 is a leap year, yet flag 0 still
  // gives 60. The out pointer may be null.
  EXPECT_EQ(Clock_DayOfYear(&march1, 0, nullptr), 60);
  i32 out = 0;
  EXPECT_EQ(Clock_DayOfYear(&march1, 1, &out), 61);
  EXPECT_EQ(out, 61);
  char two[12];
  Clock_FormatTwoDigits(two, 7);
  EXPECT_STREQ(two, "07");
  Clock_FormatTwoDigits(two, 23);
  EXPECT_STREQ(two, "23");
}

class ClockPageTest : public FcTest {
 protected:
  void SetUp() override {
    FcTest::SetUp();
    ASSERT_EQ(Timer_SetLocalTimeBase("2013-12-17T07:30:00"), 0);
    g_ScreenPhase = FC_PAGE_CLOCK;
    g_ClockFrames = 0;
    g_ClockControlsTimer = FC_CLOCK_CONTROL_FRAMES;
  }
  void TearDown() override { Timer_SetLocalTimeBase(nullptr); }

  // Frames on the page in which the alarm sound started.
  static i32 Rings(i32 frames) {
    i32 rings = 0;
    for (i32 f = 0; f < frames; ++f) {
      // Cleared every frame, or one ring would stay in g_SfxLastPlayed and be counted again in
      // each later frame.
      ClearSounds();
      Input({});
      FlightComputer_Update();
      rings += g_SfxLastPlayed == 6;
    }
    return rings;
  }
};

TEST_F(ClockPageTest, TheAlarmRingsEvery120FramesOfItsMinuteOnThisPageOnly) {
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_MINUTE, 7 * 60 + 30);
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_ON, 1);
  // 360 frames at one ring per 120 give 3.
  EXPECT_EQ(Rings(360), 3);
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_MINUTE, 7 * 60 + 31);
  EXPECT_EQ(Rings(360), 0);
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_MINUTE, 7 * 60 + 30);
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_ON, 0);
  EXPECT_EQ(Rings(360), 0);
  Profile_SetSlotValue(PROFILE_VALUE_ALARM_ON, 1);
  g_ScreenPhase = FC_PAGE_DESKTOP;
  EXPECT_EQ(Rings(360), 0);
}

// The alarm is one number, 60 * hour + minute, but each arrow wraps within its own part: minute
// down from 7:00 gives 7:59, not 6:59, and hour up from 23:15 gives 0:15.
TEST_F(ClockPageTest, AlarmArrowsWrapOnePartAndKeepTheOther) {
  const struct {
    i32 alarm, id, expected;
  } cases[] = {
      {7 * 60 + 0, CLOCK_ID_MINUTE_DOWN, 7 * 60 + 59}, {23 * 60 + 15, CLOCK_ID_HOUR_UP, 15},
      {0 * 60 + 59, CLOCK_ID_MINUTE_UP, 0},            {0 * 60 + 10, CLOCK_ID_HOUR_DOWN, 23 * 60 + 10},
  };
  for (const auto& c : cases) {
    Profile_SetSlotValue(PROFILE_VALUE_ALARM_MINUTE, c.alarm);
    g_SettingsDirty = 0;
    ClockPage_Act(c.id);
    EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_ALARM_MINUTE), c.expected) << c.alarm << " id " << c.id;
    EXPECT_EQ(g_SettingsDirty, 1);
  }
  // Saving turns the unsaved settings mark into a pending save.
  ClockPage_Act(CLOCK_ID_SAVE);
  EXPECT_EQ(g_SaveDirty, 1);
  EXPECT_EQ(g_SettingsDirty, 0);
}

TEST_F(ClockPageTest, ControlsShowForTheirFramesAndComeBackOnATouch) {
  g_ClockControlsTimer = 2;
  Input({});
  FlightComputer_Update();
  EXPECT_EQ(g_Buttons[0].used, 1);  // SETTING
  // The timer started at 2, so this second frame is already one without buttons.
  FlightComputer_Update();
  for (const ButtonRecord& b : g_Buttons) EXPECT_EQ(b.used, 0);
  g_Touch.down = 1;
  FlightComputer_Update();
  EXPECT_EQ(g_ClockControlsTimer, FC_CLOCK_CONTROL_FRAMES);
  g_Touch = {};
}

}  // namespace
