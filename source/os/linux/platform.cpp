// The process skeleton: start-up chain, frame loop, shutdown chain.
#include "source/os/linux/platform.h"

#include <GLES2/gl2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "game/flightcomputer/effects.h"
#include "game/frontend/game.h"
#include "source/os/common/job.h"
#include "source/os/linux/backend_ops.h"
#include "source/os/linux/config.h"
#include "source/os/linux/drawskip.h"
#include "source/os/linux/egl.h"
#include "source/os/linux/input.h"
#include "source/os/linux/platform_chain.h"
#include "source/os/linux/screenshot.h"
#include "source/os/linux/timer.h"
#include "source/os/linux/trace.h"
#include "source/os/linux/window.h"
#include "steam/steam.h"
#include "steam/steam_leaderboard.h"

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
u32 g_MouseHook = 0;

static u32 s_Frame = 0;
// Platform_Init clears this and a failure fills it. Platform_GetInitError returns a pointer to
// this buffer, so the text a caller holds changes with the next Platform_Init.
static char s_InitError[512];

u32 Platform_InstallMouseHook(void) {
  g_MouseHook = 1;
  return 1;
}
void Platform_RemoveMouseHook(void) { g_MouseHook = 0; }

const PlatformChain g_PlatformChainDefault = {
    Platform_InstallMouseHook, Platform_RemoveMouseHook, Config_Load,    Config_Save,     Job_Init,
    Job_Update,                Job_Shutdown,               Steam_Init,     Steam_Update,    Steam_Shutdown,
    Input_Init,                Input_Shutdown,           Game_Init,      Game_Tick,       Game_RenderFrame,
    Game_Shutdown,             Platform_SwapBuffers,
};
// This is a copy, so replacing an entry here leaves the default table intact to restore from.
PlatformChain g_PlatformChain = g_PlatformChainDefault;

// For example, 0 becomes 16, 1920 stays as it is and 10000 becomes 8192.
u32 Platform_ClampWindowSize(u32 size) {
  if (size < PLATFORM_MIN_WINDOW_SIZE) return PLATFORM_MIN_WINDOW_SIZE;
  if (size > PLATFORM_MAX_WINDOW_SIZE) return PLATFORM_MAX_WINDOW_SIZE;
  return size;
}

const char* Platform_GetInitError(void) { return s_InitError; }

// Runs at the start of Platform_Main so that a second run in the same process does not inherit a
// pending warp, an armed clip or an overlay flag. g_MouseHook is not reset here; the hook
// functions set and clear it.
static void Platform_ResetWindowState(void) {
  g_WindowActive = 1;
  g_CursorVisible = 1;
  g_CursorHidden = 0;
  g_ClipEnabled = 0;
  g_ClipArmed = 0;
  g_ScreenClientRect = {};
  g_WheelCounter = 0;
  g_WarpPending = 0;
  g_WarpX = g_WarpY = 0;
  g_Destroying = 0;
  g_OverlayActive = 0;
}

// QUELT_FRAMES, QUELT_TRACE, QUELT_SCREENSHOT(_FRAMES) and QUELT_LOCALTIME.
static i32 Platform_ReadEnvironment(char* error, u32 errorSize) {
  const char* frames = getenv("QUELT_FRAMES");
  u32 limit = 0;
  // An unset or empty variable leaves the limit at 0, the same value Platform_ReleaseServices puts
  // back.
  if (frames && frames[0]) {
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success, so a stale value would make
    // a good number look bad.
    errno = 0;
    unsigned long value = strtoul(frames, &end, 10);
    // *end catches trailing text such as "60x", and errno catches overflow. The minus sign needs
    // its own test because strtoul accepts it and wraps the value. The upper bound also makes the
    // cast to u32 lossless.
    if (*end || errno || frames[0] == '-' || value > 100000000ul) {
      snprintf(error, errorSize, "QUELT_FRAMES: \"%s\" is not a frame count", frames);
      return -1;
    }
    limit = static_cast<u32>(value);
  }
  Window_SetFrameLimit(limit);
  const char* localTime = getenv("QUELT_LOCALTIME");
  if (Timer_SetLocalTimeBase(localTime) != 0) {
    snprintf(error, errorSize, "QUELT_LOCALTIME: \"%s\" is not YYYY-MM-DDTHH:MM:SS", localTime);
    return -1;
  }
  if (Screenshot_Configure(getenv("QUELT_SCREENSHOT"), getenv("QUELT_SCREENSHOT_FRAMES"), error, errorSize) != 0)
    return -1;
  return Trace_Open(getenv("QUELT_TRACE"), error, errorSize);
}

// Used after a normal run and after a failed start-up, even one that stops before Backend_Open.
// The calls here must therefore cope with services that were not opened or configured.
static void Platform_ReleaseServices(void) {
  Backend_Close();
  Trace_Close();
  Screenshot_Configure(nullptr, nullptr, nullptr, 0);
  DrawSkip_Configure(nullptr, 0, nullptr, 0);
  Timer_SetLocalTimeBase(nullptr);
  Timer_SetVirtual(0);
  g_SteamLeaderboardLockstep = 0;
  Window_SetFrameLimit(0);
}

// Releases the services but no chain steps; the caller has to undo those first. Returns the exit
// status so that the caller can return it directly.
static int Platform_StartupFailed(const char* step, const char* detail) {
  if (detail && detail[0]) fprintf(stderr, "quelt: start-up failed at %s: %s\n", step, detail);
  else fprintf(stderr, "quelt: start-up failed at %s\n", step);
  Platform_ReleaseServices();
  return PLATFORM_EXIT_STARTUP_FAILED;
}

// Returns 0 after a full run. Modules in the chain table are called through it so that tests can
// replace them, while Platform_Init, Platform_Update and Platform_Shutdown are called directly.
int Platform_Main(void) {
  const PlatformChain& chain = g_PlatformChain;
  char error[512] = "";
  s_Frame = 0;
  Platform_ResetWindowState();
  if (Platform_ReadEnvironment(error, sizeof error) != 0) return Platform_StartupFailed("environment", error);
  if (Backend_Open(error, sizeof error) != 0) return Platform_StartupFailed("backend", error);
  // This waits until the backend is open because draw skipping, the virtual timer and the
  // leaderboard lockstep below all take their mode from Backend_IsHeadless.
  if (DrawSkip_Configure(getenv("QUELT_SKIP_DRAW"), Backend_IsHeadless(), error, sizeof error) != 0)
    return Platform_StartupFailed("environment", error);
  Timer_SetVirtual(Backend_IsHeadless());
  g_SteamLeaderboardLockstep = Backend_IsHeadless();

  // A missing hook is reported but does not stop the start-up.
  if (!chain.installMouseHook()) Backend_MessageBox("Error", "Error : Unable to install mouse hook", BACKEND_MB_OK);
  chain.configLoad();
  // Saving before Platform_Init means the settings are written even when the window or context
  // cannot be created.
  chain.configSave();
  if (Platform_Init() != 0) {
    chain.removeMouseHook();
    return Platform_StartupFailed("Platform_Init", s_InitError);
  }
  chain.configSave();
  i32 result = chain.jobInit();
  if (result != 0) {
    Platform_Shutdown();
    chain.removeMouseHook();
    snprintf(error, sizeof error, "result %d", result);
    return Platform_StartupFailed("Job_Init", error);
  }
  result = chain.steamInit();
  if (result != 0) {
    chain.jobShutdown();
    Platform_Shutdown();
    chain.removeMouseHook();
    snprintf(error, sizeof error, "result %d", result);
    return Platform_StartupFailed("Steam_Init", error);
  }
  chain.inputInit();
  result = chain.gameInit();
  if (result != 0) {
    chain.steamShutdown();
    chain.jobShutdown();
    Platform_Shutdown();
    chain.removeMouseHook();
    snprintf(error, sizeof error, "result %d", result);
    return Platform_StartupFailed("Game_Init", error);
  }

  // The loop keeps no time of its own: the swap paces it.
  while (!g_PlatformState.quit) {
    Platform_Update();
    // Platform_Update may have just set quit; without this test one more tick, render and swap
    // would run after the request.
    if (g_PlatformState.quit) break;
    // Counting before the tick makes the first frame number 1, and the tick, draw skipping,
    // screenshot and trace of one pass all see the same number.
    ++s_Frame;
    // The step is fixed: each tick advances the game by 0.016 seconds however long the frame
    // really took.
    chain.gameTick(0.016f);
    DrawSkip_BeginFrame(s_Frame, g_RenderKeepFrame);
    chain.gameRenderFrame();
    chain.swapBuffers();
    DrawSkip_EndFrame();
    // Fields are set before Trace_EndFrame closes the frame. The state is read after the tick, so
    // it is the one the tick left behind.
    Trace_SetField("frame", s_Frame);
    Trace_SetField("state", g_GameState);
    Trace_EndFrame();
    Timer_AdvanceFrame();
  }

  // Teardown mirrors the start-up: game, input, Steam, jobs, window, hook. The backend closes
  // last, after the window and EGL objects are gone.
  chain.gameShutdown();
  chain.inputShutdown();
  chain.steamShutdown();
  chain.jobShutdown();
  Platform_Shutdown();
  chain.removeMouseHook();
  Platform_ReleaseServices();
  return 0;
}

// Returns 0, or -1 with the reason in s_InitError. The window must exist before Egl_Create, and is
// destroyed again if that fails, so the caller does not call Platform_Shutdown after a failure.
i32 Platform_Init(void) {
  PlatformState* state = &g_PlatformState;
  s_InitError[0] = 0;
  state->width = Platform_ClampWindowSize(g_DisplaySettings.width);
  state->height = Platform_ClampWindowSize(g_DisplaySettings.height);
  state->fullscreen = g_DisplaySettings.fullscreen ? 1u : 0u;
  state->quit = 0;
  state->window = Window_Create(state, g_GameTitle);
  if (!state->window) {
    snprintf(s_InitError, sizeof s_InitError, "the window could not be created");
    return -1;
  }
  if (Egl_Create(state, Backend_IsHeadless(), s_InitError, sizeof s_InitError) != 0) {
    Window_Destroy(state);
    return -1;
  }
  glViewport(0, 0, static_cast<GLsizei>(state->width), static_cast<GLsizei>(state->height));
  // Drops a quit request raised while the window and context were being created, which would
  // otherwise keep the loop from starting.
  state->quit = 0;
  return 0;
}

// EGL goes first because its surface belongs to the window.
i32 Platform_Shutdown(void) {
  Egl_Destroy(&g_PlatformState);
  Window_Destroy(&g_PlatformState);
  return 0;
}

// A result other than 1 from the message pump requests quit, yet jobs and Steam still get their
// update in that pass.
u32 Platform_Update(void) {
  u32 result = Window_PumpMessages(&g_PlatformState);
  if (result != 1) g_PlatformState.quit = 1;
  g_PlatformChain.jobUpdate();
  g_PlatformChain.steamUpdate();
  return result;
}

i32 Platform_SwapBuffers(void) {
  // The capture must come before the swap, since EGL does not by default preserve the back
  // buffer's contents afterwards.
  if (Screenshot_IsWanted(s_Frame)) Screenshot_Capture(s_Frame, g_PlatformState.width, g_PlatformState.height);
  eglSwapBuffers(g_PlatformState.display, g_PlatformState.surface);
  return 0;
}

void* Platform_GetWindow(void) { return g_PlatformState.window; }
u32 Platform_GetWidth(void) { return g_PlatformState.width; }
u32 Platform_GetHeight(void) { return g_PlatformState.height; }
u32 Platform_IsQuitRequested(void) { return g_PlatformState.quit; }
u32 Platform_GetFrameCount(void) { return s_Frame; }
void Platform_RequestQuit(void) { g_PlatformState.quit = 1; }
void Platform_SetCursorVisible(u32 flag) { g_CursorVisible = flag; }
void Platform_SetCursorClip(u32 flag) { g_ClipEnabled = flag; }

// fx and fy are fractions of the client area: with left 100, width 1280 and fx 0.5 the target is
// 740. This only records the target; a second call before the warp is carried out replaces the
// first. Calls while the window is inactive are dropped.
void Platform_WarpCursor(float fx, float fy) {
  if (!g_WindowActive) return;
  g_WarpX = g_ScreenClientRect.left + static_cast<i32>(static_cast<float>(g_PlatformState.width) * fx);
  g_WarpY = g_ScreenClientRect.top + static_cast<i32>(static_cast<float>(g_PlatformState.height) * fy);
  g_WarpPending = 1;
}

void Steam_OnOverlayActivated(u8 active) { g_OverlayActive = active != 0 ? 1u : 0u; }
