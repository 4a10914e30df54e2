// The process skeleton: start-up chain, frame loop, shutdown chain, the game
// window and its EGL surface and context, and the window and cursor state
// that the input devices read.
#pragma once
#include <EGL/egl.h>

#include "source/os/common/types.h"

struct PlatformState {
  i32 configCount;
  i32 eglMajor;
  i32 eglMinor;
  EGLDisplay display;
  EGLContext context;
  EGLSurface surface;
  EGLConfig config;
  void* window;
  u32 width;
  u32 height;
  u32 quit;
  u32 fullscreen;
};

extern PlatformState g_PlatformState;

// Window and cursor state.
extern u32 g_WindowActive;    // last activation state, initially 1
extern u32 g_CursorVisible;   // 1 keeps the system cursor shown over the client area
extern u8 g_CursorHidden;     // 1 while we have hidden the system cursor
extern u32 g_ClipEnabled;     // cursor confinement wanted by the game
extern u32 g_ClipArmed;       // armed by a left click in the client area

struct ScreenRect {
  i32 left;
  i32 top;
  i32 right;
  i32 bottom;
};
extern ScreenRect g_ScreenClientRect;  // client area in screen coordinates

extern i16 g_WheelCounter;   // +1 per notch up, -1 per notch down, wrapping
extern u32 g_WarpPending;    // a cursor warp waiting for the mouse poll
extern i32 g_WarpX;          // warp target, screen coordinates
extern i32 g_WarpY;
extern u32 g_Destroying;
extern u32 g_OverlayActive;  // 1 while the online overlay is shown

int Platform_Main(void);
i32 Platform_Init(void);
i32 Platform_Shutdown(void);
u32 Platform_Update(void);
i32 Platform_SwapBuffers(void);
void* Platform_GetWindow(void);
u32 Platform_GetWidth(void);
u32 Platform_GetHeight(void);
u32 Platform_IsQuitRequested(void);
u32 Platform_GetFrameCount(void);  // ticks run so far; tick N is frame N
void Platform_RequestQuit(void);
void Platform_SetCursorVisible(u32 flag);
void Platform_SetCursorClip(u32 flag);
void Platform_WarpCursor(float fx, float fy);
void Steam_OnOverlayActivated(u8 active);

float Platform_Sinf(float x);
float Platform_Cosf(float x);
float Platform_Fabsf(float x);
float Platform_Atan2f(float y, float x);
