// The machine under the platform layer. Two implementations: the desktop
// backend (SDL2 window, events, devices, message boxes; EGL on its X11
// window) and the headless backend (no window, surfaceless EGL, input from a
// script, a virtual clock). Nothing above source/os/linux includes SDL.
#pragma once
#include "source/os/common/types.h"

// Raw gamepad state in the XInput layout: button bits as XInput numbers
// them, triggers 0..255, sticks -32768..32767 with y up.
struct BackendPadState {
  u16 buttons;
  u8 leftTrigger;
  u8 rightTrigger;
  i16 leftX;
  i16 leftY;
  i16 rightX;
  i16 rightY;
};

// 1 when QUELT_HEADLESS selects the headless backend.
u32 Backend_IsHeadless(void);

// Keyboard: 1 while the Windows-style virtual key is down.
u32 Backend_IsVirtualKeyDown(u32 virtualKey);

// Mouse: cursor position in screen coordinates (0 when the query fails),
// moving the cursor, and the buttons (bit 0 left, bit 1 middle, bit 2 right).
u32 Backend_GetCursorPos(i32* x, i32* y);
void Backend_SetCursorPos(i32 x, i32 y);
u32 Backend_GetMouseButtons(void);

// Gamepads on ports 0..3: 0 and the state when connected, else -1.
i32 Backend_GetPadState(u32 port, BackendPadState* out);

// The raw device state of the headless backend: the input script writes it
// frame by frame, and tests may write it directly. The desktop backend does
// not use it.
struct BackendRawInput {
  u8 keys[256];           // by virtual key, 1 while down
  i32 cursorX;            // screen coordinates
  i32 cursorY;
  u32 cursorValid;        // 0 makes the cursor query fail
  u32 mouseButtons;       // bit 0 left, bit 1 middle, bit 2 right
  u32 padConnected[4];
  BackendPadState pads[4];
};
BackendRawInput* Backend_HeadlessInput(void);

// Message boxes: the buttons shown and the answer, numbered as Windows
// numbers them. The desktop backend shows a real box (or prints the text to
// stderr when no box can be shown); the headless backend takes its answers
// from QUELT_MSGBOX in order and falls back to the first (default) button.
enum BackendMessageBoxButtons : u32 {
  BACKEND_MB_OK = 0,
  BACKEND_MB_ABORTRETRYIGNORE = 2,
  BACKEND_MB_YESNO = 4,
};
enum BackendMessageBoxAnswer : u32 {
  BACKEND_ID_OK = 1,
  BACKEND_ID_ABORT = 3,
  BACKEND_ID_RETRY = 4,
  BACKEND_ID_IGNORE = 5,
  BACKEND_ID_YES = 6,
  BACKEND_ID_NO = 7,
};
u32 Backend_MessageBox(const char* caption, const char* text, u32 buttons);
