// The game window: creation with the full-screen mode change, the message
// pump and the window procedure over the backend's events, and the cursor
// rules (hidden over the client area when the game asks, confined while
// enabled, armed and active).
#pragma once
#include "source/os/linux/backend_ops.h"

void* Window_Create(PlatformState* state, const char* title);
void Window_Destroy(PlatformState* state);
// 1, or 0 when the window was closed (or the QUELT_FRAMES limit was reached).
u32 Window_PumpMessages(PlatformState* state);
// Handles one event; 1 when it asks the loop to quit.
u32 Window_Proc(PlatformState* state, const BackendEvent* event);
// The cursor rules, applied after every pump.
void Window_UpdateCursor(PlatformState* state);
// After this many frames the next pump acts as if the window had been closed;
// 0 for no limit.
void Window_SetFrameLimit(u32 frames);

extern u32 g_CursorConfined;  // 1 while the backend keeps the cursor inside the window

#define WINDOW_FULLSCREEN_PROMPT "Your Video Card doesn't support this resolution in fullscreen mode\nRetry in windowed mode?"
