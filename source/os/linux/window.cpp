// The game window over the backend's events.
#include "source/os/linux/window.h"

#include <GLES2/gl2.h>

#include <cstdlib>

#include "source/os/linux/egl.h"
#include "source/os/linux/platform_chain.h"

u32 g_CursorConfined = 0;
static u32 s_FrameLimit = 0;
static u32 s_FullscreenCursorHidden = 0;

void Window_SetFrameLimit(u32 frames) { s_FrameLimit = frames; }

void* Window_Create(PlatformState* state, const char* title) {
  const BackendOps* ops = Backend_Ops();
  g_Destroying = 0;
  g_CursorConfined = 0;
  s_FullscreenCursorHidden = 0;
  if (state->fullscreen && ops->setDisplayMode(state->width, state->height) != 0) {
    u32 answer = ops->messageBox(title, WINDOW_FULLSCREEN_PROMPT, BACKEND_MB_YESNO);
    if (answer != BACKEND_ID_YES) exit(0);
    state->fullscreen = 0;
    ops->restoreDisplayMode();
  }
  if (state->fullscreen) {
    ops->showCursor(0);
    s_FullscreenCursorHidden = 1;
  }
  void* window = ops->createWindow(title, state->width, state->height, state->fullscreen);
  if (window) ops->getClientRect(window, state->width, state->height, &g_ScreenClientRect);
  return window;
}

void Window_Destroy(PlatformState* state) {
  const BackendOps* ops = Backend_Ops();
  g_Destroying = 1;
  if (g_CursorConfined) ops->setGrab(state->window, 0);
  g_CursorConfined = 0;
  if (g_CursorHidden) ops->showCursor(1);
  g_CursorHidden = 0;
  if (s_FullscreenCursorHidden) ops->showCursor(1);
  s_FullscreenCursorHidden = 0;
  ops->destroyWindow(state->window);
  if (state->fullscreen) ops->restoreDisplayMode();
  state->window = nullptr;
}

u32 Window_Proc(PlatformState* state, const BackendEvent* event) {
  switch (event->type) {
    case BACKEND_EVENT_CLOSE:
      // Closing only asks to quit; the window itself goes in Window_Destroy,
      // after its EGL surface.
      return g_Destroying ? 0u : 1u;
    case BACKEND_EVENT_SIZE:
      state->width = static_cast<u32>(event->a);
      state->height = static_cast<u32>(event->b);
      Egl_ResizeSurface(state);
      glViewport(0, 0, event->a, event->b);
      return 0;
    case BACKEND_EVENT_ACTIVATE:
      g_WindowActive = event->a ? 1u : 0u;
      if (!g_WindowActive) {
        g_ClipArmed = 0;
        Window_UpdateCursor(state);
      }
      return 0;
    case BACKEND_EVENT_WHEEL:
      g_WheelCounter = static_cast<i16>(static_cast<u16>(g_WheelCounter) + (event->a >= 1 ? 1u : 0xFFFFu));
      return 0;
    case BACKEND_EVENT_LBUTTON_DOWN:
      g_ClipArmed = 1;
      return 0;
    default:
      return 0;
  }
}

void Window_UpdateCursor(PlatformState* state) {
  const BackendOps* ops = Backend_Ops();
  u32 wantHidden = 0;
  if (g_CursorVisible != 1 && g_WindowActive) wantHidden = ops->isCursorOverClient(state->window);
  if (wantHidden && !g_CursorHidden) {
    ops->showCursor(0);
    g_CursorHidden = 1;
  } else if (!wantHidden && g_CursorHidden) {
    ops->showCursor(1);
    g_CursorHidden = 0;
  }
  u32 confine = g_MouseHook && g_ClipEnabled == 1 && g_ClipArmed == 1 && g_WindowActive == 1 ? 1u : 0u;
  if (confine != g_CursorConfined) {
    ops->setGrab(state->window, confine);
    g_CursorConfined = confine;
  }
}

u32 Window_PumpMessages(PlatformState* state) {
  const BackendOps* ops = Backend_Ops();
  u32 frame = Platform_GetFrameCount();
  ops->beginPump(frame + 1);
  u32 quit = s_FrameLimit && frame >= s_FrameLimit ? 1u : 0u;
  BackendEvent event;
  while (ops->pollEvent(&event))
    if (Window_Proc(state, &event)) quit = 1;
  if (state->window) ops->getClientRect(state->window, state->width, state->height, &g_ScreenClientRect);
  Window_UpdateCursor(state);
  return quit ? 0u : 1u;
}
