/*
 * Drives a window on the headless backend by queuing events and writing raw cursor positions, then
 * pumping once and checking the globals and the backend's grab and cursor state. Nothing takes
 * effect from a queued event until the pump, so each step posts first and checks after. The window
 * code keeps much of its state in globals, which the fixture resets before every test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "source/os/linux/backend_ops.h"
#include "source/os/linux/platform_chain.h"
#include "source/os/linux/window.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QUELT_HEADLESS", "1", 1);
    unsetenv("QUELT_INPUT");
    unsetenv("QUELT_MSGBOX");
    char error[256];
    ASSERT_EQ(Backend_Open(error, sizeof error), 0) << error;
    state_ = {};
    state_.width = 640;
    state_.height = 480;
    g_WindowActive = 1;
    g_CursorVisible = 1;
    g_CursorHidden = 0;
    g_ClipEnabled = 0;
    g_ClipArmed = 0;
    g_WheelCounter = 0;
    g_WarpPending = 0;
    g_MouseHook = 1;
    state_.window = Window_Create(&state_, "test");
    ASSERT_NE(state_.window, nullptr);
    // Points at the backend's own input record, so writing a position through it moves the cursor
    // that the next pump sees.
    raw_ = Backend_HeadlessInput();
  }
  void TearDown() override {
    // A test may have destroyed the window already, and this also runs when SetUp failed before
    // creating one.
    if (state_.window) Window_Destroy(&state_);
    g_MouseHook = 0;
    Backend_Close();
  }
  void Post(u32 type, i32 a = 0, i32 b = 0) {
    BackendEvent event = {type, a, b};
    Backend_HeadlessPostEvent(&event);
  }
  u32 Pump() { return Window_PumpMessages(&state_); }
  PlatformState state_ = {};
  BackendRawInput* raw_ = nullptr;
};

TEST_F(WindowTest, WheelCountsOnePerNotchAndWraps) {
  struct Case {
    i16 start;
    std::vector<i32> deltas;
    i16 expect;
  } cases[] = {
      {0, {1, 1, -1}, 1},
      {0, {-1, -1, -1}, -3},
      {0, {3, 0}, 0},  // any delta of 1 or more is one notch up, anything else one down
      {32767, {1}, -32768},
      {-32768, {-1}, 32767},
  };
  for (const Case& c : cases) {
    // The counter is 16 bits wide, so 32767 plus one notch wraps to -32768.
    g_WheelCounter = c.start;
    for (i32 d : c.deltas) Post(BACKEND_EVENT_WHEEL, d);
    // A single pump drains all the queued notches.
    EXPECT_EQ(Pump(), 1u);
    EXPECT_EQ(g_WheelCounter, c.expect) << c.start;
  }
}

TEST_F(WindowTest, CloseAsksToQuitUnlessTheWindowIsBeingDestroyed) {
  Post(BACKEND_EVENT_CLOSE);
  EXPECT_EQ(Pump(), 0u);
  // The request to quit is reported once; the next pump carries on as usual.
  EXPECT_EQ(Pump(), 1u);
  g_Destroying = 1;
  Post(BACKEND_EVENT_CLOSE);
  EXPECT_EQ(Pump(), 1u);
  // SetUp does not reset this flag, so it must not stay raised for later tests.
  g_Destroying = 0;
}

TEST_F(WindowTest, WarpTargetsTheClientAreaOnlyWhileActive) {
  // The warp reads the global platform state, not the fixture's state_, so the global is borrowed
  // and put back.
  PlatformState saved = g_PlatformState;
  g_PlatformState.width = 640;
  g_PlatformState.height = 480;
  g_ScreenClientRect = {100, 50, 740, 530};
  Platform_WarpCursor(0.5f, 0.25f);
  EXPECT_EQ(g_WarpPending, 1u);
  // 100 + 0.5 * 640 = 420 and 50 + 0.25 * 480 = 170.
  EXPECT_EQ(g_WarpX, 420);
  EXPECT_EQ(g_WarpY, 170);
  g_WarpPending = 0;
  Post(BACKEND_EVENT_ACTIVATE, 0);
  Pump();
  Platform_WarpCursor(0.0f, 0.0f);
  EXPECT_EQ(g_WarpPending, 0u);
  EXPECT_EQ(g_WarpX, 420);
  EXPECT_EQ(g_WarpY, 170);
  g_PlatformState = saved;
}

TEST_F(WindowTest, ConfinementNeedsEnabledArmedAndActive) {
  raw_->cursorX = 10;
  raw_->cursorY = 10;
  enum Action { PUMP, CLICK, ENABLE, DISABLE, DEACTIVATE, ACTIVATE };
  // Losing focus disarms, and regaining it does not arm again: that takes a click. The enabled
  // setting survives the focus change, and disabling leaves the window armed, so the last ENABLE
  // grabs without another click.
  struct Step {
    Action action;
    u32 armed;
    u32 grabbed;
  } steps[] = {
      {PUMP, 0, 0},   {CLICK, 1, 0},      {ENABLE, 1, 1},   {PUMP, 1, 1},  {DEACTIVATE, 0, 0},
      {ACTIVATE, 0, 0}, {CLICK, 1, 1},    {DISABLE, 1, 0},  {ENABLE, 1, 1},
  };
  u32 index = 0;
  for (const Step& s : steps) {
    switch (s.action) {
      case CLICK: Post(BACKEND_EVENT_LBUTTON_DOWN); break;
      case ENABLE: Platform_SetCursorClip(1); break;
      case DISABLE: Platform_SetCursorClip(0); break;
      case DEACTIVATE: Post(BACKEND_EVENT_ACTIVATE, 0); break;
      case ACTIVATE: Post(BACKEND_EVENT_ACTIVATE, 1); break;
      case PUMP: break;
    }
    Pump();
    EXPECT_EQ(g_ClipArmed, s.armed) << "step " << index;
    EXPECT_EQ(Backend_HeadlessGrabbed(), s.grabbed) << "step " << index;
    EXPECT_EQ(g_CursorConfined, s.grabbed) << "step " << index;
    ++index;
  }
  // The last step leaves the cursor grabbed, so this shows that destroying the window releases it.
  Window_Destroy(&state_);
  EXPECT_EQ(Backend_HeadlessGrabbed(), 0u);
}

TEST_F(WindowTest, CursorHidesOverTheClientAreaAndShowAndHideStayBalanced) {
  Platform_SetCursorVisible(0);
  // Repeated positions check that the count stays at -1 or 0 instead of drifting. x = 640 still
  // hides the cursor, so the right bound belongs to the client area.
  struct Step {
    i32 x;
    u32 active;
    u32 visibleSetting;
    i32 count;  // the display count: -1 hidden, 0 shown
  } steps[] = {
      {10, 1, 0, -1}, {20, 1, 0, -1}, {-10, 1, 0, 0}, {-20, 1, 0, 0}, {640, 1, 0, -1},
      {10, 0, 0, 0},  {10, 1, 0, -1}, {10, 1, 1, 0},  {10, 1, 0, -1},
  };
  u32 index = 0;
  for (const Step& s : steps) {
    raw_->cursorX = s.x;
    raw_->cursorY = 100;
    if (s.active != g_WindowActive) Post(BACKEND_EVENT_ACTIVATE, static_cast<i32>(s.active));
    g_CursorVisible = s.visibleSetting;
    Pump();
    EXPECT_EQ(Backend_HeadlessCursorCount(), s.count) << "step " << index;
    EXPECT_EQ(g_CursorHidden, s.count < 0 ? 1 : 0) << "step " << index;
    ++index;
  }
  // Destroyed while hidden, the window must give its one hide back.
  Window_Destroy(&state_);
  EXPECT_EQ(Backend_HeadlessCursorCount(), 0);
}
