// The mouse as a touch panel: widescreen mapping, warp, buttons, swipes.
#include "game/foundation/frametimer.h"
#include "source/os/linux/timer.h"
#include "ui_fixture.h"

namespace {

// The tests set a raw cursor position or button mask, call Touch_Poll and read g_Touch and
// g_TouchPrev. The swipe test instead writes the touch block itself through Drag.
class Touch : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    InitWith(nullptr);
  }
};

TEST_F(Touch, WidescreenMappingOfThePointer) {
  struct MapCase {
    u32 width, height;
    i32 widescreen;
    i32 cursorY;  // of a 1000-high client area
    i16 rawY, y;
  };
  // Without the mapping, 970 of 1000 becomes 970 x 1088 / 1000 = 1055. With it, y is stretched
  // around the centre 544: at 1024 x 768 the factor is (1920 x 768 / 1024) / 1088 = 1440 / 1088,
  // so 250 gives 272 and then 544 - 360 = 184. rawY keeps values beyond the screen, while y is
  // clamped to 0 to 1088. A zero size, or a width that is negative when read as signed, leaves y
  // unmapped.
  const MapCase cases[] = {
      {1280, 720, 1, 500, 544, 544},   {1280, 720, 1, 970, 1051, 1051}, {1280, 720, 1, 0, 3, 3},
      {1024, 768, 1, 250, 184, 184},   {1024, 768, 1, 50, -103, 0},     {1024, 768, 1, 970, 1220, 1088},
      {1024, 768, 0, 970, 1055, 1055}, {0, 0, 1, 970, 1055, 1055},       {1280, 0, 1, 970, 1055, 1055},
      {0xFFFFFC00u, 768, 1, 970, 1055, 1055},
  };
  for (const MapCase& c : cases) {
    g_DisplaySettings.width = c.width;
    g_DisplaySettings.height = c.height;
    g_Widescreen = c.widescreen;
    PlaceCursor(250, c.cursorY);
    Touch_Poll();
    EXPECT_EQ(g_Touch.x, 480);
    EXPECT_EQ(g_Touch.rawX, 480);
    EXPECT_EQ(g_Touch.rawY, c.rawY) << c.width << "x" << c.height << " ws " << c.widescreen << " at " << c.cursorY;
    EXPECT_EQ(g_Touch.y, c.y) << c.width << "x" << c.height << " ws " << c.widescreen << " at " << c.cursorY;
  }
}

TEST_F(Touch, WarpThenPollReturnsThePoint) {
  SetClient(1280, 720);
  // The client area starts away from the screen's origin, so an offset applied by only one of warp
  // and poll would show in the result.
  g_ScreenClientRect = {100, 40, 1380, 760};
  const struct {
    u32 width, height;
    i32 widescreen;
  } setups[] = {{1280, 720, 1}, {1024, 768, 1}, {1280, 720, 0}};
  const i32 points[][2] = {{960, 544}, {480, 300}, {1800, 900}, {40, 1000}};
  for (const auto& s : setups) {
    g_DisplaySettings.width = s.width;
    g_DisplaySettings.height = s.height;
    g_Widescreen = s.widescreen;
    for (const auto& p : points) {
      Touch_WarpCursor(p[0], p[1]);
      Touch_Poll();
      // The cursor stands on whole pixels, and one pixel is 1.5 units wide here and up to about 2
      // high, so the point returns only approximately.
      EXPECT_NEAR(g_Touch.x, p[0], 2) << s.width << "x" << s.height << " ws " << s.widescreen;
      EXPECT_NEAR(g_Touch.y, p[1], 2) << s.width << "x" << s.height << " ws " << s.widescreen;
    }
  }
}

TEST_F(Touch, ButtonsPhasesAndSecondary) {
  struct ButtonCase {
    u32 buttons;
    i32 down, secondary;
  };
  // Only the left button is a touch. While it is down the secondary value stays 0, and right wins
  // over middle when both are held.
  const ButtonCase cases[] = {
      {MOUSE_LEFT_BIT, 1, 0},
      {MOUSE_RIGHT_BIT, 0, 2},
      {MOUSE_MIDDLE_BIT, 0, 3},
      {MOUSE_RIGHT_BIT | MOUSE_MIDDLE_BIT, 0, 2},
      {MOUSE_LEFT_BIT | MOUSE_RIGHT_BIT | MOUSE_MIDDLE_BIT, 1, 0},
      {0, 0, 0},
  };
  for (const ButtonCase& c : cases) {
    raw_->mouseButtons = c.buttons;
    Touch_Poll();
    EXPECT_EQ(g_Touch.down, c.down) << c.buttons;
    EXPECT_EQ(g_Touch.active, c.down) << c.buttons;
    EXPECT_EQ(g_Touch.secondary, c.secondary) << c.buttons;
  }
  // Right on one poll and left on the next: the secondary value drops out of the current block
  // while the press begins.
  raw_->mouseButtons = MOUSE_RIGHT_BIT;
  Touch_Poll();
  raw_->mouseButtons = MOUSE_LEFT_BIT;
  Touch_Poll();
  EXPECT_EQ(g_TouchPrev.secondary, 2) << "the previous block keeps the last secondary value";
  EXPECT_EQ(Touch_Began(), 1);
  // Nothing changed since the last poll, so the same button turns from begun to held.
  Touch_Poll();
  EXPECT_EQ(Touch_Held(), 1);
  EXPECT_EQ(Touch_Began(), 0);
  raw_->mouseButtons = 0;
  Touch_Poll();
  EXPECT_EQ(Touch_Ended(), 1);
  EXPECT_EQ(Touch_Held(), 0);

  PlaceCursor(100, 100);
  Touch_Poll();
  EXPECT_EQ(Touch_Moved(), 1);
  EXPECT_EQ(g_Touch.dx, (i16)(g_TouchPrev.x - g_Touch.x));
  EXPECT_LT(g_Touch.dx, 0) << "previous minus current";
  Touch_Poll();
  EXPECT_EQ(Touch_Moved(), 0);
}

// The touch block as two polls would leave it, in 1920 x 1088 units.
void Drag(i16 px, i16 py, i32 prevDown, i16 x, i16 y, i32 down) {
  // Swipe distances are measured in 960 x 544 units, so a difference of 20 here is a swipe of 10.
  g_TouchPrev.x = px;
  g_TouchPrev.y = py;
  g_Touch.prevDown = prevDown;
  g_Touch.x = x;
  g_Touch.y = y;
  g_Touch.down = down;
}

TEST_F(Touch, SwipeSpeedsDirectionsAndDecay) {
  i32 dir = -1;
  float speed = -1.0f;
  // Down by 10 (960 x 544 units) inside the rectangle.
  Drag(400, 400, 1, 400, 420, 1);
  EXPECT_EQ(Touch_Swipe(0, 0, 960, 544, &dir, &speed, SWIPE_BOTH_AXES), 1);
  EXPECT_EQ(dir, SWIPE_DOWN);
  EXPECT_FLOAT_EQ(speed, 0.5625f);
  EXPECT_EQ(g_TouchSwiped, 1);
  // Released: the last direction with a decaying speed.
  Drag(400, 420, 1, 400, 420, 0);
  // Each call takes 0.2 off the speed: 0.5625, 0.3625, 0.1625. The next step would go below zero,
  // so the speed stops at 0 and the result becomes 0.
  const float after[] = {0.3625f, 0.1625f};
  for (float s : after) {
    EXPECT_EQ(Touch_Swipe(0, 0, 960, 544, &dir, &speed, SWIPE_BOTH_AXES), 1);
    EXPECT_EQ(dir, SWIPE_DOWN);
    EXPECT_NEAR(speed, s, 1e-6f);
  }
  EXPECT_EQ(Touch_Swipe(0, 0, 960, 544, &dir, &speed, SWIPE_BOTH_AXES), 0);
  EXPECT_EQ(Touch_Swipe(0, 0, 960, 544, &dir, &speed, SWIPE_BOTH_AXES), 0);
  EXPECT_EQ(speed, 0.0f);

  struct SwipeCase {
    const char* what;
    i16 px, py, x, y;
    i32 axes;
    i32 result, dir;
    float speed;
  };
  // The speeds fit (distance - 1) / 16, or (distance + 1) / 16 to the right: 10 down gives 9 / 16
  // = 0.5625 and 10 right gives 11 / 16 = 0.6875. When both axes move, the higher speed decides:
  // 10 right with 5 down is 0.6875 against 0.25. In the last row, x is 1000 in the rectangle's
  // units, beyond its width of 960.
  const SwipeCase cases[] = {
      {"right by 10", 400, 400, 420, 400, SWIPE_BOTH_AXES, 1, SWIPE_RIGHT, 0.6875f},
      {"left by 10", 420, 400, 400, 400, SWIPE_BOTH_AXES, 1, SWIPE_LEFT, 0.5625f},
      {"up by 10", 400, 420, 400, 400, SWIPE_BOTH_AXES, 1, SWIPE_UP, 0.5625f},
      {"by 1 is no swipe", 400, 400, 400, 402, SWIPE_BOTH_AXES, 0, SWIPE_NONE, 0.0f},
      {"horizontal only", 400, 400, 400, 420, SWIPE_HORIZONTAL, 0, SWIPE_NONE, 0.0f},
      {"vertical only", 400, 400, 420, 400, SWIPE_VERTICAL, 0, SWIPE_NONE, 0.0f},
      {"faster sideways wins", 400, 400, 420, 410, SWIPE_BOTH_AXES, 1, SWIPE_RIGHT, 0.6875f},
      {"faster down wins", 400, 400, 410, 440, SWIPE_BOTH_AXES, 1, SWIPE_DOWN, 1.1875f},
      {"outside the rectangle", 2000, 400, 2000, 440, SWIPE_BOTH_AXES, 0, SWIPE_NONE, 0.0f},
  };
  for (const SwipeCase& c : cases) {
    // Speed and direction carry over between calls, so a leftover speed would still decay and make
    // a row without a swipe return 1.
    g_SwipeSpeed = 0.0f;
    g_LastSwipeDir = SWIPE_NONE;
    g_TouchSwiped = 0;
    Drag(c.px, c.py, 1, c.x, c.y, 1);
    EXPECT_EQ(Touch_Swipe(0, 0, 960, 544, &dir, &speed, c.axes), c.result) << c.what;
    EXPECT_EQ(dir, c.dir) << c.what;
    EXPECT_FLOAT_EQ(speed, c.speed) << c.what;
    EXPECT_EQ(g_TouchSwiped, c.dir != SWIPE_NONE ? 1 : 0) << c.what;
  }
  // Held still: no direction, the speed decays all the same.
  g_SwipeSpeed = 0.5f;
  g_LastSwipeDir = SWIPE_LEFT;
  Drag(400, 400, 1, 400, 400, 1);
  EXPECT_EQ(Touch_Swipe(0, 0, 960, 544, &dir, &speed, SWIPE_BOTH_AXES), 1);
  EXPECT_EQ(dir, SWIPE_NONE);
  EXPECT_FLOAT_EQ(speed, 0.3f);
  EXPECT_EQ(g_LastSwipeDir, SWIPE_LEFT);
}

TEST(FrameTimer, DeltaIsTheTimeBetweenUpdates) {
  // Virtual time moves only by Timer_AdvanceFrame, 1/60 of a second a call, so the result does not
  // depend on the machine's speed.
  Timer_SetVirtual(1);
  // Sets the starting point: the delta tested below runs from this update to the next.
  FrameTimer_Update();
  Timer_AdvanceFrame();
  Timer_AdvanceFrame();
  FrameTimer_Update();
  EXPECT_NEAR(FrameTimer_GetDelta(), 2.0f / 60.0f, 1e-3f);
  FrameTimer_Update();
  EXPECT_NEAR(FrameTimer_GetDelta(), 0.0f, 1e-3f);
  // The virtual clock is global, so it is switched off for the tests that follow.
  Timer_SetVirtual(0);
}

}  // namespace
