// The mouse read as a one-finger touch panel in 1920 x 1088 units (the
// logical 480 x 272 screen at four times its size), and swipes.
#pragma once
#include "source/os/common/types.h"

enum {
  TOUCH_WIDTH = 1920,
  TOUCH_HEIGHT = 1088,
  SWIPE_NONE = 0, SWIPE_UP = 1, SWIPE_DOWN = 2, SWIPE_LEFT = 3, SWIPE_RIGHT = 4,
  SWIPE_BOTH_AXES = 0, SWIPE_VERTICAL = 1, SWIPE_HORIZONTAL = 2,
};

struct TouchState {
  i32 down;       // left button held
  i32 prevDown;   // down of the previous poll
  i32 active;
  i16 x, y;       // y corrected for widescreen and clamped to 0..1088
  i16 rawX, rawY; // rawY corrected, not clamped
  i16 dx, dy;     // previous position minus current
  i32 secondary;  // 2 right button, 3 middle button, 0 otherwise or with the left button
};

// The fields of the touch block as they were before the last poll.
struct TouchPrevious {
  i32 prevDown;
  i32 active;
  i16 x, y;
  i16 rawX, rawY;
  i16 dx, dy;
  i32 secondary;
};

extern TouchState g_Touch;
extern TouchPrevious g_TouchPrev;
extern float g_SwipeSpeed;
extern i32 g_LastSwipeDir;
extern i32 g_TouchSwiped;

i32 Touch_Poll(void);
i32 Touch_Began(void);
i32 Touch_Ended(void);
i32 Touch_Held(void);
i32 Touch_Moved(void);
// Rectangle in 960 x 544 units, strictly inside; returns 1 while the swipe
// speed is above 0.
i32 Touch_Swipe(i32 x0, i32 y0, i32 x1, i32 y1, i32* outDirection, float* outSpeed, i32 axes);
void Touch_WarpCursor(i32 x, i32 y);
// The widescreen ratio height / (width x 544/960) of the configured window.
float Touch_WidescreenRatio(void);
