// The touch panel over the first mouse, swipes and the cursor warp.
#include "game/foundation/touch.h"

#include "game/frontend/game.h"
#include "source/os/linux/config.h"
#include "source/os/linux/input.h"
#include "source/os/linux/platform.h"

// Reads the first mouse as a touch panel. Touch_Poll copies the old reading to g_TouchPrev and
// refreshes g_Touch; the state tests and Touch_Swipe then compare old with new. Poll once per
// frame before using them, since a second poll would swallow a press or release. Swipe speed and
// last direction are globals shared by all callers of Touch_Swipe. Touch_WarpCursor converts the
// other way, from panel units to window fractions.
TouchState g_Touch;
TouchPrevious g_TouchPrev;
float g_SwipeSpeed = 0.0f;
i32 g_LastSwipeDir = SWIPE_NONE;
i32 g_TouchSwiped = 0;

enum { MOUSE_X = 0, MOUSE_Y = 1, MOUSE_LEFT = 2, MOUSE_MIDDLE = 3, MOUSE_RIGHT = 4 };

// Truncated toward zero into 16 bits; values beyond the 32-bit range saturate
// first, so a wild pointer fraction cannot make the conversion undefined.
static i16 Touch_Trunc16(float v) {
  // Written as a negated comparison so that NaN, which fails every ordering test, also lands here
  // and becomes 0.
  if (!(v > -2147483648.0f)) v = v != v ? 0.0f : -2147483648.0f;
  if (v >= 2147483520.0f) v = 2147483520.0f;
  return (i16)(i32)v;
}

float Touch_WidescreenRatio(void) {
  // A window size of 0 (or a negative one stored unsigned) has no ratio.
  i32 w = (i32)g_DisplaySettings.width;
  i32 h = (i32)g_DisplaySettings.height;
  if (w <= 0 || h <= 0) return 1.0f;
  // A 960 x 544 window gives 1; 1280 x 800 gives 800 / 725.33, about 1.103.
  return (float)g_DisplaySettings.height / ((float)g_DisplaySettings.width * 0.56666666f);
}

i32 Touch_Poll(void) {
  g_TouchPrev = {g_Touch.prevDown, g_Touch.active, g_Touch.x, g_Touch.y, g_Touch.rawX,
                 g_Touch.rawY, g_Touch.dx, g_Touch.dy, g_Touch.secondary};
  g_Touch.prevDown = g_Touch.down;
  // Cleared before the early returns, so a missing mouse or a held left button leaves it 0.
  g_Touch.secondary = 0;
  InputDevice* mouse = Input_CountDevices(INPUT_DEVICE_MOUSE) ? Input_GetDevice(INPUT_DEVICE_MOUSE, 0) : nullptr;
  if (!mouse) return 0;
  Input_UpdateDevice(mouse);

  float fx = Input_GetAxis(mouse, MOUSE_X);
  float fy = Input_GetAxis(mouse, MOUSE_Y);
  i16 x = Touch_Trunc16(fx * 960.0f * 2.0f);
  g_Touch.rawX = x;
  g_Touch.rawY = Touch_Trunc16(fy * 544.0f * 2.0f);
  float y = fy;
  if (g_Widescreen) {
    float r = Touch_WidescreenRatio();
    // Scales about the screen middle: 0.5 stays 0.5, while at ratio 1.103 the top edge becomes
    // about -0.051, giving a rawY near -56 and a clamped y of 0.
    y = (1.0f + (2.0f * fy - 1.0f) * r) * 0.5f;
    g_Touch.rawY = Touch_Trunc16(y * 544.0f * 2.0f);
    if (y < 0.0f) y = 0.0f;
    if (y > 1.0f) y = 1.0f;
  }
  i16 ty = Touch_Trunc16(y * 544.0f * 2.0f);
  g_Touch.dx = (i16)(g_TouchPrev.x - x);
  g_Touch.dy = (i16)(g_TouchPrev.y - ty);
  g_Touch.x = x;
  g_Touch.y = ty;

  g_Touch.down = (i32)Input_IsButtonDown(mouse, MOUSE_LEFT);
  g_Touch.active = g_Touch.down > 0 ? 1 : 0;
  if (g_Touch.down) return 0;
  if (Input_IsButtonDown(mouse, MOUSE_RIGHT)) g_Touch.secondary = 2;
  else if (Input_IsButtonDown(mouse, MOUSE_MIDDLE)) g_Touch.secondary = 3;
  return 0;
}

i32 Touch_Began(void) { return g_Touch.down && !g_Touch.prevDown ? 1 : 0; }
i32 Touch_Ended(void) { return g_Touch.prevDown && !g_Touch.down ? 1 : 0; }
i32 Touch_Held(void) { return g_Touch.down && g_Touch.prevDown ? 1 : 0; }
// Pointer travel counts even with the button up.
i32 Touch_Moved(void) { return g_Touch.dx != 0 || g_Touch.dy != 0 ? 1 : 0; }

i32 Touch_Swipe(i32 x0, i32 y0, i32 x1, i32 y1, i32* outDirection, float* outSpeed, i32 axes) {
  // Each call takes off 0.2, so a swipe coasts after release; calling twice a frame halves the
  // coasting time.
  g_SwipeSpeed = g_SwipeSpeed > 0.0f ? g_SwipeSpeed - 0.2f : 0.0f;
  i32 direction = SWIPE_NONE;
  // Panel units are halved to match the 960 x 544 rectangle.
  i32 cx = g_Touch.x / 2, cy = g_Touch.y / 2;
  i32 px = g_TouchPrev.x / 2, py = g_TouchPrev.y / 2;
  auto inside = [&](i32 x, i32 y) { return x0 < x && x < x1 && y0 < y && y < y1; };
  if (inside(px, py) && g_Touch.prevDown && inside(cx, cy) && g_Touch.down) {
    if (axes == SWIPE_BOTH_AXES || axes == SWIPE_VERTICAL) {
      if (cy > py + 1) {
        g_TouchSwiped = 1;
        direction = SWIPE_DOWN;
        g_SwipeSpeed = (float)(cy - py - 1) * 0.0625f;
      } else if (cy < py - 1) {
        g_TouchSwiped = 1;
        direction = SWIPE_UP;
        // One unit of travel is ignored: 9 units up give (9 - 1) / 16 = 0.5.
        g_SwipeSpeed = (float)(py - cy - 1) * 0.0625f;
      }
    }
    if (axes == SWIPE_BOTH_AXES || axes == SWIPE_HORIZONTAL) {
      i32 horizontal = SWIPE_NONE;
      float speed = 0.0f;
      if (cx > px + 1) {
        horizontal = SWIPE_RIGHT;
        speed = (float)(cx - px + 1) * 0.0625f;
      } else if (cx < px - 1) {
        horizontal = SWIPE_LEFT;
        speed = (float)(px - cx - 1) * 0.0625f;
      }
      // With both axes the faster one wins and a tie stays vertical. Without a vertical swipe the
      // speed still holds the decayed old value, hence the direction test.
      if (horizontal != SWIPE_NONE && (direction == SWIPE_NONE || speed > g_SwipeSpeed)) {
        g_TouchSwiped = 1;
        direction = horizontal;
        g_SwipeSpeed = speed;
      }
    }
  } else {
    // Reports the last direction while the speed runs down.
    direction = g_LastSwipeDir;
  }
  if (direction != SWIPE_NONE) g_LastSwipeDir = direction;
  if (outDirection) *outDirection = direction;
  if (outSpeed) *outSpeed = g_SwipeSpeed;
  return g_SwipeSpeed > 0.0f ? 1 : 0;
}

void Touch_WarpCursor(i32 x, i32 y) {
  float fx = (float)x * 0.00052083336f;
  float v = (float)y * 0.00091911765f * 2.0f - 1.0f;
  // Undoes the scaling of Touch_Poll; the ratio is above 0 even for an unset window size, so the
  // division holds.
  if (g_Widescreen) v = v / Touch_WidescreenRatio();
  float fy = (v + 1.0f) * 0.5f;
  Platform_WarpCursor(fx, fy);
}
