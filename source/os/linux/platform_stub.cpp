// Stand-in platform until the window, EGL and backends land: runs the
// start-up chain and QUELT_FRAMES frames without a window.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/frontend/game.h"
#include "source/os/common/job.h"
#include "source/os/linux/backend.h"
#include "source/os/linux/config.h"
#include "source/os/linux/input.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/timer.h"
#include "source/os/linux/trace.h"
#include "steam/steam.h"

// These globals and the functions below have the same names as those in platform.cpp, so a program
// can link only one of the two.
PlatformState g_PlatformState = {};
u32 g_WindowActive = 1;
u32 g_CursorVisible = 1;
u8 g_CursorHidden = 0;
u32 g_ClipEnabled = 0;
u32 g_ClipArmed = 0;
ScreenRect g_ScreenClientRect = {};
i16 g_WheelCounter = 0;
u32 g_WarpPending = 0;
i32 g_WarpX = 0;
i32 g_WarpY = 0;
u32 g_Destroying = 0;
u32 g_OverlayActive = 0;

static u32 s_Frame = 0;

// Calls the modules directly instead of through a chain table, and returns 1 when a start-up step
// fails.
int Platform_Main(void) {
  Config_Load();
  Config_Save();
  if (Platform_Init() != 0) return 1;
  Config_Save();
  if (Job_Init() != 0) { Platform_Shutdown(); return 1; }
  if (Steam_Init() != 0) { Job_Shutdown(); Platform_Shutdown(); return 1; }
  Input_Init();
  if (Game_Init() != 0) { Steam_Shutdown(); Job_Shutdown(); Platform_Shutdown(); return 1; }
  const char* frames = getenv("QUELT_FRAMES");
  // Without QUELT_FRAMES a single frame runs.
  u32 limit = frames ? static_cast<u32>(atoi(frames)) : 1;
  while (!g_PlatformState.quit) {
    Platform_Update();
    if (g_PlatformState.quit) break;
    ++s_Frame;
    Game_Tick(0.016f);
    Game_RenderFrame();
    Platform_SwapBuffers();
    // The limit is tested after the frame, so 3 stops after the third frame and 0 still runs one.
    if (s_Frame >= limit) g_PlatformState.quit = 1;
  }
  Game_Shutdown();
  Input_Shutdown();
  Steam_Shutdown();
  Job_Shutdown();
  Platform_Shutdown();
  return 0;
}

// Copies the stored size without clamping it and creates no window, so Platform_GetWindow keeps
// returning null.
i32 Platform_Init(void) {
  g_PlatformState.width = g_DisplaySettings.width;
  g_PlatformState.height = g_DisplaySettings.height;
  g_PlatformState.fullscreen = g_DisplaySettings.fullscreen;
  g_PlatformState.quit = 0;
  return 0;
}
i32 Platform_Shutdown(void) { return 0; }
// Does not set quit itself; the loop ends through the frame limit or Platform_RequestQuit.
u32 Platform_Update(void) { Job_Update(); Steam_Update(); return 1; }
i32 Platform_SwapBuffers(void) { return 0; }
void* Platform_GetWindow(void) { return g_PlatformState.window; }
u32 Platform_GetWidth(void) { return g_PlatformState.width; }
u32 Platform_GetHeight(void) { return g_PlatformState.height; }
u32 Platform_IsQuitRequested(void) { return g_PlatformState.quit; }
void Platform_RequestQuit(void) { g_PlatformState.quit = 1; }
void Platform_SetCursorVisible(u32 flag) { g_CursorVisible = flag; }
void Platform_SetCursorClip(u32 flag) { g_ClipEnabled = flag; }
void Platform_WarpCursor(float, float) {}
void Steam_OnOverlayActivated(u8 active) { g_OverlayActive = active != 0; }

float Platform_Sinf(float x) { return static_cast<float>(std::sin(static_cast<long double>(x))); }
float Platform_Cosf(float x) { return static_cast<float>(std::cos(static_cast<long double>(x))); }
float Platform_Fabsf(float x) { return std::fabs(x); }
float Platform_Atan2f(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
}

// Time comes from the frame count at 60 frames per second, so it does not depend on how fast the
// run goes: frame 1 gives 16, frame 3 gives 50 and frame 60 gives 1000. Multiplying before
// dividing keeps the rounding from adding up, and the cast makes the product 64-bit.
u64 Timer_GetMilliseconds(void) { return static_cast<u64>(s_Frame) * 1000u / 60u; }
double Timer_GetSeconds(void) { return static_cast<double>(Timer_GetMilliseconds()) * 0.001; }
// The calendar fields come from the real clock, while counterSeconds follows the frame count and
// so stands still between frames.
u32 Timer_GetLocalTime(LocalTime* out) {
  time_t now = time(nullptr);
  struct tm t;
  localtime_r(&now, &t);
  // struct tm counts years from 1900 and months from 0, hence the two corrections.
  out->year = static_cast<u16>(t.tm_year + 1900);
  out->month = static_cast<u16>(t.tm_mon + 1);
  out->day = static_cast<u16>(t.tm_mday);
  out->hour = static_cast<u16>(t.tm_hour);
  out->minute = static_cast<u16>(t.tm_min);
  out->second = static_cast<u16>(t.tm_sec);
  out->counterSeconds = static_cast<u32>(Timer_GetMilliseconds() / 1000u);
  return 1;
}

// The one input state behind the Backend functions below. Backend_HeadlessInput hands out a
// pointer to it, so whatever a caller writes there shows up in the next query.
static BackendRawInput s_RawInput = {};
BackendRawInput* Backend_HeadlessInput(void) { return &s_RawInput; }
u32 Backend_IsHeadless(void) { return 1; }
// The bound is tested before the index, so virtual keys of 256 and above read as up.
u32 Backend_IsVirtualKeyDown(u32 vk) { return vk < 256 && s_RawInput.keys[vk] ? 1u : 0u; }
u32 Backend_GetCursorPos(i32* x, i32* y) {
  *x = s_RawInput.cursorX;
  *y = s_RawInput.cursorY;
  // The coordinates are written either way; the return value tells whether they count.
  return s_RawInput.cursorValid;
}
// Moves the position that Backend_GetCursorPos reports but leaves cursorValid as it was.
void Backend_SetCursorPos(i32 x, i32 y) { s_RawInput.cursorX = x; s_RawInput.cursorY = y; }
u32 Backend_GetMouseButtons(void) { return s_RawInput.mouseButtons; }
i32 Backend_GetPadState(u32 port, BackendPadState* out) {
  // Ports run from 0 to 3. On -1 the output is left untouched, so callers must check the result
  // before using it.
  if (port >= 4 || !s_RawInput.padConnected[port]) return -1;
  *out = s_RawInput.pads[port];
  return 0;
}
void Trace_SetField(const char*, i64) {}
