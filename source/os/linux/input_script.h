// The input script of headless runs (QUELT_INPUT=FILE): one event a line,
// "<frame> <control> <value>", a value holding until changed; frames count
// ticks from 1, and the events of frame N are what the polls of tick N read.
// Lines starting with '#' are comments. See README for the controls.
#pragma once
#include "source/os/linux/backend_ops.h"

enum InputScriptKind : u16 {
  SCRIPT_KEY = 1,        // index = virtual key
  SCRIPT_PAD_BUTTON,     // index = XInput button bit
  SCRIPT_PAD_TRIGGER,    // index 0 left, 1 right
  SCRIPT_PAD_STICK,      // index 0 LX, 1 LY, 2 RX, 3 RY
  SCRIPT_PAD_CONNECTED,
  SCRIPT_MOUSE_X,
  SCRIPT_MOUSE_Y,
  SCRIPT_MOUSE_BUTTON,   // index = button bit
  SCRIPT_MOUSE_WHEEL,
  SCRIPT_WINDOW_CLOSE,
  SCRIPT_WINDOW_FOCUS,
  SCRIPT_WINDOW_SIZE,
};

struct InputScriptEvent {
  u32 frame;
  u16 kind;
  u16 index;
  u16 port;
  float value;
  i32 width;
  i32 height;
};

// A script file may be up to 64 MB; its events are held in a block that
// grows as the parse needs (a bot's whole-zone run holds hundreds of
// thousands).
#define INPUT_SCRIPT_MAX_BYTES (64u << 20)

struct InputScript {
  u32 count;
  u32 next;  // first event not yet applied
  u32 capacity;
  InputScriptEvent* events;  // capacity records, from the memory manager
};

// 0, or -1 with "NAME:LINE: reason: text" in error. The script keeps its
// block between parses; InputScript_Free gives it back.
i32 InputScript_Parse(const char* text, const char* name, InputScript* out, char* error, u32 errorSize);
i32 InputScript_Load(const char* path, InputScript* out, char* error, u32 errorSize);
void InputScript_Free(InputScript* script);

// Applies the events of every frame up to and including `frame` to the raw
// state; window events, wheel notches and left clicks inside the client
// area go to `post`.
void InputScript_Apply(InputScript* script, u32 frame, BackendRawInput* raw, const ScreenRect* client,
                       void (*post)(const BackendEvent* event));
