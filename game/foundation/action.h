// Input actions, touch and the frame timer. Only what the game spine calls
// so far.
#pragma once
#include "source/os/common/types.h"

struct InputState {
  float lx, ly, rx, ry;
  i32 left, right, up, down;
  i32 map, boost, back, start;
  i32 drop_teleport, teleport, fire, bomb;
};

// The pointer as a one-finger touch panel, in 1920 x 1088 units.
struct TouchState {
  i32 down;
  i32 prevDown;
  i32 active;
  i16 x, y;
  i16 rawX, rawY;
  i16 dx, dy;
  i32 secondary;
};

extern InputState g_Input;
extern InputState g_InputPrev;
extern TouchState g_Touch;

void Action_Init(void);
void Action_Poll(void);
i32 Action_PadWasUsed(void);
i32 Touch_Poll(void);
void FrameTimer_Update(void);
