// The desktop backend over SDL2 (video driver x11, also under XWayland): the
// window, its events, cursor, grab and warp, full-screen display modes,
// message boxes, keyboard, mouse and game controllers. EGL runs on the
// window's native X11 handles (egl.cpp); SDL makes no GL context of its own.
#include <SDL2/SDL_syswm.h>

#include <cstdio>

#include "source/os/linux/desktop.h"

static SDL_Window* s_Window = nullptr;
static SDL_DisplayMode s_Mode = {};
static u32 s_HaveMode = 0;
static i32 s_CursorCount = 0;
static i32 s_PendingWheel = 0;
static u32 s_Open = 0;

static i32 Desktop_Open(char* error, u32 errorSize) {
  // The hint must precede SDL_Init, which picks the video driver. X11 is required because
  // Desktop_WindowInfo accepts no other subsystem.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    snprintf(error, errorSize, "SDL_Init: %s", SDL_GetError());
    return -1;
  }
  // Controllers are welcome but not needed to play.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) DesktopPads_Open();
  s_CursorCount = 0;
  s_PendingWheel = 0;
  s_HaveMode = 0;
  s_Open = 1;
  return 0;
}

static void Desktop_Close(void) {
  if (!s_Open) return;
  DesktopPads_Close();
  SDL_ShowCursor(SDL_ENABLE);
  SDL_Quit();
  s_Open = 0;
}

static i32 Desktop_SetDisplayMode(u32 width, u32 height) {
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
    if (mode.w == static_cast<int>(width) && mode.h == static_cast<int>(height)) {
      // The mode is noted here, not applied: Desktop_CreateWindow uses it. The first match wins,
      // which in SDL's sorting is the deepest colour and then the highest refresh rate for that
      // size.
      s_Mode = mode;
      s_HaveMode = 1;
      return 0;
    }
  }
  return -1;
}

// The desktop mode comes back by itself when the full-screen window goes.
static void Desktop_RestoreDisplayMode(void) { s_HaveMode = 0; }

static void* Desktop_CreateWindow(const char* title, u32 width, u32 height, u32 fullscreen) {
  // Full screen needs a mode noted by Desktop_SetDisplayMode; without one the window is resizable
  // instead. It starts hidden so that the mode is set before the window appears.
  Uint32 flags = SDL_WINDOW_HIDDEN | (fullscreen && s_HaveMode ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE);
  SDL_Window* window =
      SDL_CreateWindow(title, 0, 0, static_cast<int>(width), static_cast<int>(height), flags);
  if (!window) {
    fprintf(stderr, "quelt: SDL_CreateWindow: %s\n", SDL_GetError());
    return nullptr;
  }
  if (fullscreen && s_HaveMode) SDL_SetWindowDisplayMode(window, &s_Mode);
  SDL_ShowWindow(window);
  s_Window = window;
  return window;
}

static void Desktop_DestroyWindow(void* window) {
  if (!window) return;
  SDL_SetWindowGrab(static_cast<SDL_Window*>(window), SDL_FALSE);
  SDL_DestroyWindow(static_cast<SDL_Window*>(window));
  if (s_Window == window) s_Window = nullptr;
  // The noted mode goes with the window, so the next full-screen window needs a new
  // Desktop_SetDisplayMode call.
  s_HaveMode = 0;
}

static void Desktop_BeginPump(u32) {}

static u32 Desktop_PollEvent(BackendEvent* out) {
  // Owed wheel notches go out before SDL's queue is read, which keeps a fast turn together and
  // ahead of newer events.
  if (s_PendingWheel != 0) {
    *out = {BACKEND_EVENT_WHEEL, s_PendingWheel > 0 ? 1 : -1, 0};
    s_PendingWheel += s_PendingWheel > 0 ? -1 : 1;
    return 1;
  }
  SDL_Event event;
  // Events with no translation are skipped inside the loop, so a return of 0 means the queue is
  // empty.
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        *out = {BACKEND_EVENT_CLOSE, 0, 0};
        return 1;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          // SDL also sends SDL_QUIT when the last window is closed, so one click can yield two
          // close events.
          case SDL_WINDOWEVENT_CLOSE:
            *out = {BACKEND_EVENT_CLOSE, 0, 0};
            return 1;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            *out = {BACKEND_EVENT_SIZE, event.window.data1, event.window.data2};
            return 1;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            *out = {BACKEND_EVENT_ACTIVATE, 1, 0};
            return 1;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            *out = {BACKEND_EVENT_ACTIVATE, 0, 0};
            return 1;
          default:
            break;
        }
        break;
      case SDL_MOUSEWHEEL: {
        i32 notches = event.wheel.y;
        // Natural scrolling reports the wheel with reversed sign; this makes a turn away from the
        // user positive again.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) break;
        // One notch is returned now and the rest is owed: 3 notches store 2 and return +1, and the
        // next two polls return +1 and bring the count down to 0. For -3 it stores -2 and returns
        // -1.
        s_PendingWheel = notches > 0 ? notches - 1 : notches + 1;
        *out = {BACKEND_EVENT_WHEEL, notches > 0 ? 1 : -1, 0};
        return 1;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          *out = {BACKEND_EVENT_LBUTTON_DOWN, 0, 0};
          return 1;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        DesktopPads_OnEvent(&event);
        break;
      default:
        break;
    }
  }
  return 0;
}

static void Desktop_GetClientRect(void* window, u32 width, u32 height, ScreenRect* out) {
  int x = 0, y = 0;
  // SDL supplies the position alone; the size is the caller's. A 640 by 480 window at (100, 50)
  // gives 100, 50, 740, 530. A null window is placed at the origin.
  if (window) SDL_GetWindowPosition(static_cast<SDL_Window*>(window), &x, &y);
  *out = {x, y, x + static_cast<i32>(width), y + static_cast<i32>(height)};
}

static u32 Desktop_IsCursorOverClient(void* window) {
  return window && SDL_GetMouseFocus() == static_cast<SDL_Window*>(window) ? 1u : 0u;
}

static void Desktop_ShowCursor(u32 show) {
  // Hides and shows nest: from 0, two hides give -2, and the first show gives -1 with the cursor
  // still hidden; the second brings it back.
  s_CursorCount += show ? 1 : -1;
  SDL_ShowCursor(s_CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

static void Desktop_SetGrab(void* window, u32 grab) {
  if (window) SDL_SetWindowGrab(static_cast<SDL_Window*>(window), grab ? SDL_TRUE : SDL_FALSE);
}

static u32 Desktop_MessageBox(const char* caption, const char* text, u32 buttons) {
  SDL_MessageBoxButtonData data[3] = {};
  int count = 0;
  Uint32 flags = SDL_MESSAGEBOX_ERROR;
  const Uint32 first = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  if (buttons == BACKEND_MB_YESNO) {
    flags = SDL_MESSAGEBOX_WARNING;
    data[count++] = {first, BACKEND_ID_YES, "Yes"};
    data[count++] = {0, BACKEND_ID_NO, "No"};
  } else if (buttons == BACKEND_MB_ABORTRETRYIGNORE) {
    data[count++] = {first, BACKEND_ID_ABORT, "Abort"};
    data[count++] = {0, BACKEND_ID_RETRY, "Retry"};
    data[count++] = {0, BACKEND_ID_IGNORE, "Ignore"};
  } else {
    data[count++] = {first | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, BACKEND_ID_OK, "OK"};
  }
  SDL_MessageBoxData box = {flags, nullptr, caption, text, count, data, nullptr};
  int answer = 0;
  // Button ids start at 1, so 0 or less means no button was chosen. The caller then gets the first
  // button's id, which is Abort for an assertion box, and the text goes to stderr.
  if (SDL_ShowMessageBox(&box, &answer) != 0 || answer <= 0) {
    fprintf(stderr, "quelt: %s: %s\n", caption ? caption : "", text ? text : "");
    return static_cast<u32>(data[0].buttonid);
  }
  return static_cast<u32>(answer);
}

static u32 Desktop_WindowInfo(void* window, SDL_SysWMinfo* info) {
  if (!window) return 0;
  // SDL_GetWindowWMInfo fails unless the caller fills in the version first.
  SDL_VERSION(&info->version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), info)) return 0;
  // info->info is a union, so the x11 handles are valid only when this check passes.
  return info->subsystem == SDL_SYSWM_X11 ? 1u : 0u;
}

static void* Desktop_NativeDisplay(void* window) {
  SDL_SysWMinfo info;
  return Desktop_WindowInfo(window, &info) ? static_cast<void*>(info.info.x11.display) : nullptr;
}

static unsigned long Desktop_NativeWindow(void* window) {
  SDL_SysWMinfo info;
  return Desktop_WindowInfo(window, &info) ? static_cast<unsigned long>(info.info.x11.window) : 0ul;
}

static u32 Desktop_IsVirtualKeyDown(u32 vk) {
  int count = 0;
  // SDL owns this array and refreshes it as events are pumped, so the answer is as fresh as the
  // last pump.
  const Uint8* state = SDL_GetKeyboardState(&count);
  return DesktopKeys_IsVirtualKeyDown(state, count, vk);
}

static u32 Desktop_GetCursorPos(i32* x, i32* y) {
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  *x = gx;
  *y = gy;
  return 1;
}

static void Desktop_SetCursorPos(i32 x, i32 y) { SDL_WarpMouseGlobal(x, y); }

static u32 Desktop_GetMouseButtons(void) {
  Uint32 state = SDL_GetMouseState(nullptr, nullptr);
  u32 bits = 0;
  if (state & SDL_BUTTON_LMASK) bits |= 1;
  if (state & SDL_BUTTON_MMASK) bits |= 2;
  if (state & SDL_BUTTON_RMASK) bits |= 4;
  return bits;
}

// The entries are positional and must keep the order of BackendOps. Swapping two with the same
// signature, such as Desktop_Close and Desktop_RestoreDisplayMode, would still compile.
const BackendOps g_BackendDesktop = {
    "desktop",
    Desktop_Open,
    Desktop_Close,
    Desktop_SetDisplayMode,
    Desktop_RestoreDisplayMode,
    Desktop_CreateWindow,
    Desktop_DestroyWindow,
    Desktop_BeginPump,
    Desktop_PollEvent,
    Desktop_GetClientRect,
    Desktop_IsCursorOverClient,
    Desktop_ShowCursor,
    Desktop_SetGrab,
    Desktop_MessageBox,
    Desktop_NativeDisplay,
    Desktop_NativeWindow,
    Desktop_IsVirtualKeyDown,
    Desktop_GetCursorPos,
    Desktop_SetCursorPos,
    Desktop_GetMouseButtons,
    DesktopPads_GetState,
};
