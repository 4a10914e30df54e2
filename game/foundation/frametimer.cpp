/*
 * Measures each delta against the stamp the previous update left; the first one counts from clock
 * zero.
 */
#include "game/foundation/frametimer.h"

#include "source/os/linux/timer.h"

float g_FrameDelta = 0.0f;
float g_FrameTimerLast = 0.0f;

void FrameTimer_Update(void) {
  g_FrameDelta = (float)Timer_GetSeconds() - g_FrameTimerLast;
  g_FrameTimerLast = (float)Timer_GetSeconds();
}

float FrameTimer_GetDelta(void) { return g_FrameDelta; }

float FrameTimer_Now(void) { return g_FrameTimerLast; }
