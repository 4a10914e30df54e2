// Frames left undrawn for trace-only headless runs (QUELT_SKIP_DRAW).
#include "source/os/linux/drawskip.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "source/os/linux/screenshot.h"

static u32 s_On = 0;
static u32 s_Scissored = 0;

i32 DrawSkip_Configure(const char* value, u32 headless, char* error, u32 errorSize) {
  s_On = 0;
  s_Scissored = 0;
  if (!value || !value[0] || strcmp(value, "0") == 0) return 0;
  if (strcmp(value, "1") != 0) {
    snprintf(error, errorSize, "QUELT_SKIP_DRAW: \"%s\" is neither 0 nor 1", value);
    return -1;
  }
  s_On = headless ? 1u : 0u;
  return 0;
}

u32 DrawSkip_IsOn(void) { return s_On; }

u32 DrawSkip_IsDrawn(u32 frame, i32 keepFrame) {
  if (!s_On || keepFrame) return 1;
  return Screenshot_IsWanted(frame) || Screenshot_IsWanted(frame + 1) ? 1u : 0u;
}

void DrawSkip_BeginFrame(u32 frame, i32 keepFrame) {
  if (DrawSkip_IsDrawn(frame, keepFrame)) return;
  // Nothing the game sets touches the scissor test: it stays the only
  // difference in GL state, and only for this frame.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  s_Scissored = 1;
}

void DrawSkip_EndFrame(void) {
  if (!s_Scissored) return;
  glDisable(GL_SCISSOR_TEST);
  s_Scissored = 0;
}
