// The measured frame time, read by a few screen timers (the game itself
// counts frames).
#pragma once
#include "source/os/common/types.h"

extern float g_FrameDelta;      // seconds between the last two updates
extern float g_FrameTimerLast;  // engine clock at the last update, seconds

void FrameTimer_Update(void);
float FrameTimer_GetDelta(void);
// The engine clock at the last update, seconds.
float FrameTimer_Now(void);
