// The window-level side of the backends, used by the platform layer only
// (window.cpp, egl.cpp, platform.cpp): opening the machine, the window and
// its display mode, the event queue, cursor visibility, grab and warp.
// backend.cpp picks one implementation at Backend_Open and dispatches.
#pragma once
#include "source/os/linux/backend.h"
#include "source/os/linux/platform.h"

enum BackendEventType : u32 {
  BACKEND_EVENT_CLOSE = 1,        // the user closed the window
  BACKEND_EVENT_SIZE = 2,         // a = client width, b = client height
  BACKEND_EVENT_ACTIVATE = 3,     // a = 1 gained, 0 lost
  BACKEND_EVENT_WHEEL = 4,        // a = +1 one notch up, -1 one notch down
  BACKEND_EVENT_LBUTTON_DOWN = 5  // left button pressed in the client area
};

struct BackendEvent {
  u32 type;
  i32 a;
  i32 b;
};

struct BackendOps {
  const char* name;
  i32 (*open)(char* error, u32 errorSize);
  void (*close)(void);
  // 0 and the display mode noted for the full-screen window, -1 when the
  // display has no mode of that size.
  i32 (*setDisplayMode)(u32 width, u32 height);
  void (*restoreDisplayMode)(void);
  void* (*createWindow)(const char* title, u32 width, u32 height, u32 fullscreen);
  void (*destroyWindow)(void* window);
  void (*beginPump)(u32 frame);  // frame = the tick the coming polls belong to
  u32 (*pollEvent)(BackendEvent* out);
  void (*getClientRect)(void* window, u32 width, u32 height, ScreenRect* out);
  u32 (*isCursorOverClient)(void* window);
  void (*showCursor)(u32 show);  // +1 or -1 on the display count, cursor shown while >= 0
  void (*setGrab)(void* window, u32 grab);
  u32 (*messageBox)(const char* caption, const char* text, u32 buttons);
  // Native handles for EGL (desktop: X11 display and window).
  void* (*nativeDisplay)(void* window);
  unsigned long (*nativeWindow)(void* window);
  // Devices (backend.h).
  u32 (*isVirtualKeyDown)(u32 virtualKey);
  u32 (*getCursorPos)(i32* x, i32* y);
  void (*setCursorPos)(i32 x, i32 y);
  u32 (*getMouseButtons)(void);
  i32 (*getPadState)(u32 port, BackendPadState* out);
};

extern const BackendOps g_BackendDesktop;
extern const BackendOps g_BackendHeadless;

// Picks the backend from QUELT_HEADLESS and opens it: 0, or -1 with the
// reason in error. Backend_Close returns to the idle state, in which the
// device queries read the headless raw state.
i32 Backend_Open(char* error, u32 errorSize);
void Backend_Close(void);
const BackendOps* Backend_Ops(void);
u32 Backend_IsOpen(void);

// Headless only: tests post window events directly, and read what the last
// message box said.
void Backend_HeadlessPostEvent(const BackendEvent* event);
const char* Backend_HeadlessLastBoxCaption(void);
const char* Backend_HeadlessLastBoxText(void);
i32 Backend_HeadlessCursorCount(void);  // the display count of the cursor
u32 Backend_HeadlessGrabbed(void);
