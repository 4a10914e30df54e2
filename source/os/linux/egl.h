// The EGL display, configuration, surface and OpenGL ES 2 context of the
// game window: a window surface on the desktop, a surfaceless-platform
// pbuffer of the window size when headless.
#pragma once
#include "source/os/linux/platform.h"

// 0, or -1 with the failed call in error (everything made so far released).
i32 Egl_Create(PlatformState* state, u32 headless, char* error, u32 errorSize);
void Egl_Destroy(PlatformState* state);
// Headless: a new pbuffer of the state's size after the window was resized.
void Egl_ResizeSurface(PlatformState* state);
