// Raw input devices: four gamepads, the keyboard and the mouse, polled from
// the backend's raw device state (the same code in both backends).
#include "source/os/linux/input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "source/os/common/memory.h"
#include "source/os/linux/backend.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/trace.h"

// Holds six device records and turns the backend's raw state into float elements. Input_Init
// builds the records; Input_UpdateDevice polls one device into its state array and then hands that
// array to the trace. The query functions read what the last poll stored, so a device must be
// updated before they show anything new. An inactive window or an open overlay makes the polls
// release keys and buttons.
InputDevice* g_InputDevices[INPUT_DEVICE_COUNT] = {};
u32 g_InputDeviceCount = 0;

// Wheel value of the last mouse poll made inside the client area.
static float s_LastInsideWheel = 0.0f;
// QUELT_TRACE_INPUT: put the held elements of every poll into the trace.
static u32 s_TraceInput = 0;

static const float INPUT_TRIGGER_SCALE = 0.003921569f;   // 1/255
static const float INPUT_STICK_SCALE = 1.5259022e-05f * 2.0f;  // 2/65535
static const double INPUT_LEFT_DEAD_ZONE = 7849.0;
static const double INPUT_RIGHT_DEAD_ZONE = 8689.0;
static const double INPUT_STICK_RIM = 32767.0;

// XInput button bits in element order 0..13.
static const u16 INPUT_PAD_BUTTON_BITS[14] = {
    0x0001, 0x0002, 0x0004, 0x0008,  // d-pad up, down, left, right
    0x0040, 0x0080,                  // stick clicks
    0x0100, 0x0200,                  // shoulders
    0x1000, 0x2000, 0x4000, 0x8000,  // A, B, X, Y
    0x0010, 0x0020,                  // Start, Back
};

static u32 Input_ElementCount(u32 type) {
  switch (type) {
    case INPUT_DEVICE_GAMEPAD: return INPUT_GAMEPAD_ELEMENTS;
    case INPUT_DEVICE_KEYBOARD: return INPUT_KEYBOARD_ELEMENTS;
    case INPUT_DEVICE_MOUSE: return INPUT_MOUSE_ELEMENTS;
    default: return 0;
  }
}

// Needs both blocks, or gives back whichever was obtained and returns null, so a slot holds either
// a complete device or nothing.
static InputDevice* Input_CreateDevice(u32 type, u16 port) {
  InputDevice* d = static_cast<InputDevice*>(MEMORY_ALLOC(sizeof(InputDevice)));
  float* state = static_cast<float*>(MEMORY_ALLOC(Input_ElementCount(type) * sizeof(float)));
  if (!d || !state) {
    if (d) Memory_FreePtr(d);
    if (state) Memory_FreePtr(state);
    return nullptr;
  }
  d->type = type;
  d->port = port;
  d->connected = 0;
  d->state = state;
  for (u32 i = 0; i < Input_ElementCount(type); ++i) state[i] = 0.0f;
  return d;
}

void Input_Init(void) {
  // A second call frees the old devices first; the assignments below would otherwise drop their
  // pointers.
  if (g_InputDeviceCount) Input_Shutdown();
  for (u16 port = 0; port < 4; ++port) g_InputDevices[port] = Input_CreateDevice(INPUT_DEVICE_GAMEPAD, port);
  g_InputDevices[4] = Input_CreateDevice(INPUT_DEVICE_KEYBOARD, 0);
  g_InputDevices[5] = Input_CreateDevice(INPUT_DEVICE_MOUSE, 0);
  // The count covers all six slots even when a creation failed, which is why the walks over the
  // table test for null.
  g_InputDeviceCount = INPUT_DEVICE_COUNT;
  s_LastInsideWheel = 0.0f;
  const char* trace = getenv("QUELT_TRACE_INPUT");
  s_TraceInput = trace && *trace && strcmp(trace, "0") != 0;
}

u32 Input_Shutdown(void) {
  for (InputDevice*& d : g_InputDevices) {
    if (!d) continue;
    Memory_FreePtr(d->state);
    Memory_FreePtr(d);
    d = nullptr;
  }
  g_InputDeviceCount = 0;
  return 1;
}

u32 Input_CountDevices(u32 type) {
  u32 n = 0;
  for (u32 i = 0; i < g_InputDeviceCount; ++i)
    if (g_InputDevices[i] && g_InputDevices[i]->type == type) ++n;
  return n;
}

InputDevice* Input_GetDevice(u32 type, u32 index) {
  for (u32 i = 0; i < g_InputDeviceCount; ++i) {
    InputDevice* d = g_InputDevices[i];
    // The short circuit lowers index only on a device of the wanted type: asking for gamepad 2
    // steps it 2, 1, 0 over slots 0 to 2 and returns slot 2.
    if (d && d->type == type && index-- == 0) return d;
  }
  return nullptr;
}

u32 Input_IsConnected(const InputDevice* device) { return device ? device->connected : 0u; }

u32 Input_IsButtonDown(const InputDevice* device, u32 element) {
  if (!device || element >= Input_ElementCount(device->type)) return 0;
  // Strictly above half way: a trigger byte of 127 reads about 0.498 and is up, 128 reads about
  // 0.502 and is down.
  return device->state[element] > 0.5f ? 1u : 0u;
}

float Input_GetAxis(const InputDevice* device, u32 element) {
  if (!device || element >= Input_ElementCount(device->type)) return 0.0f;
  return device->state[element];
}

void Gamepad_ApplyDeadZone(double x, double y, double deadZone, double* outX, double* outY) {
  double length = std::sqrt(x * x + y * y);
  double factor = 0.0;
  // A length of exactly deadZone still gives zero. Capping at the rim keeps the factor at 1 in the
  // corners, where the raw length can reach about 46340. With x 20000, y 0 and dead zone 7849 the
  // factor is 12151 / 24918, about 0.488, so outX is about 9753.
  if (length > deadZone) factor = (std::fmin(length, INPUT_STICK_RIM) - deadZone) / (INPUT_STICK_RIM - deadZone);
  *outX = factor * x;
  *outY = factor * y;
}

// While the window is inactive or the overlay is up, everything reads released.
static bool Input_Suspended(void) { return !g_WindowActive || g_OverlayActive; }

static float Input_Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Bit i set while element i (from first, at most 64 of them) is held or
// deflected past half way.
static i64 Input_HeldBits(const InputDevice* d, u32 first, u32 count) {
  u64 bits = 0;
  // Stops at 64 because a shift by the full width of the type is undefined. The absolute value
  // makes a stick count in either direction, unlike in Input_IsButtonDown.
  for (u32 i = 0; i < count && i < 64; ++i)
    if (std::fabs(d->state[first + i]) > 0.5f) bits |= 1ull << i;
  return static_cast<i64>(bits);
}

static void Input_TraceDevice(const InputDevice* d) {
  if (!s_TraceInput) return;
  static const char* const padFields[4] = {"pad0", "pad1", "pad2", "pad3"};
  switch (d->type) {
    case INPUT_DEVICE_GAMEPAD:
      if (d->port < 4) Trace_SetField(padFields[d->port], Input_HeldBits(d, 0, INPUT_GAMEPAD_ELEMENTS));
      break;
    case INPUT_DEVICE_KEYBOARD:
      Trace_SetField("keys0", Input_HeldBits(d, 0, 64));
      Trace_SetField("keys1", Input_HeldBits(d, 64, 64));
      Trace_SetField("keys2", Input_HeldBits(d, 128, INPUT_KEYBOARD_ELEMENTS - 128));
      break;
    case INPUT_DEVICE_MOUSE:
      Trace_SetField("mousex", static_cast<i64>(std::lround(d->state[0] * 1000.0f)));
      Trace_SetField("mousey", static_cast<i64>(std::lround(d->state[1] * 1000.0f)));
      Trace_SetField("mousebuttons", Input_HeldBits(d, 2, 3));
      Trace_SetField("wheel", static_cast<i64>(d->state[5]));
      break;
  }
}

static void Input_PollGamepad(InputDevice* d) {
  float* e = d->state;
  BackendPadState pad;
  // A suspended poll does not ask the backend at all and leaves connected as it was; only a failed
  // query while active clears it. Either way the elements go to zero.
  if (Input_Suspended() || Backend_GetPadState(d->port, &pad) != 0) {
    if (!Input_Suspended()) d->connected = 0;
    for (u32 i = 0; i < INPUT_GAMEPAD_ELEMENTS; ++i) e[i] = 0.0f;
    return;
  }
  d->connected = 1;
  for (u32 i = 0; i < 14; ++i) e[i] = (pad.buttons & INPUT_PAD_BUTTON_BITS[i]) ? 1.0f : 0.0f;
  e[14] = pad.leftTrigger * INPUT_TRIGGER_SCALE;
  e[15] = pad.rightTrigger * INPUT_TRIGGER_SCALE;
  const struct { i16 x, y; double deadZone; } sticks[2] = {
      {pad.leftX, pad.leftY, INPUT_LEFT_DEAD_ZONE},
      {pad.rightX, pad.rightY, INPUT_RIGHT_DEAD_ZONE},
  };
  for (u32 s = 0; s < 2; ++s) {
    double x, y;
    Gamepad_ApplyDeadZone(sticks[s].x, sticks[s].y, sticks[s].deadZone, &x, &y);
    // Elements 16 to 19 are left x, left y, right x, right y. The clamp matters at raw -32768,
    // which scales to slightly below -1.
    e[16 + 2 * s] = Input_Clamp(static_cast<float>(x) * INPUT_STICK_SCALE, -1.0f, 1.0f);
    e[17 + 2 * s] = Input_Clamp(static_cast<float>(y) * INPUT_STICK_SCALE, -1.0f, 1.0f);
  }
}

static void Input_PollKeyboard(InputDevice* d) {
  float* e = d->state;
  bool suspended = Input_Suspended();
  for (u32 i = 0; i < INPUT_KEYBOARD_ELEMENTS; ++i)
    e[i] = !suspended && Backend_IsVirtualKeyDown(g_KeyTable[i].virtualKey) ? 1.0f : 0.0f;
  // AltGr arrives as Left Ctrl plus Right Alt; it is not a Ctrl press.
  if (e[INPUT_KEY_RIGHT_ALT] > 0.5f) e[INPUT_KEY_LEFT_CTRL] = 0.0f;
}

static void Input_PollMouse(InputDevice* d) {
  float* e = d->state;
  // Runs before the suspension test, so a requested warp is carried out even then, and before the
  // cursor query further down.
  if (g_WarpPending) {
    Backend_SetCursorPos(g_WarpX, g_WarpY);
    g_WarpPending = 0;
  }
  if (Input_Suspended()) {
    e[2] = e[3] = e[4] = 0.0f;
    return;
  }
  // Stays true when the cursor query fails, so the old position is kept while buttons and wheel
  // are still read.
  bool inside = true;
  i32 x = 0, y = 0;
  i32 width = g_ScreenClientRect.right - g_ScreenClientRect.left;
  i32 height = g_ScreenClientRect.bottom - g_ScreenClientRect.top;
  // A client area of no size cannot place the cursor: handled like a failed query.
  if (Backend_GetCursorPos(&x, &y) && width > 0 && height > 0) {
    // With left 100 and right 900, x 300 gives 0.25. Both edges count as inside, and outside
    // positions are stored clamped to the nearest edge.
    float fx = static_cast<float>(static_cast<double>(x - g_ScreenClientRect.left) / width);
    float fy = static_cast<float>(static_cast<double>(y - g_ScreenClientRect.top) / height);
    inside = fx >= 0.0f && fx <= 1.0f && fy >= 0.0f && fy <= 1.0f;
    e[0] = Input_Clamp(fx, 0.0f, 1.0f);
    e[1] = Input_Clamp(fy, 0.0f, 1.0f);
  }
  if (!inside) {
    e[2] = e[3] = e[4] = 0.0f;
    // Wheel movement outside is hidden, not discarded: the counter is not reset here, so whatever
    // it gained shows up at the next poll inside.
    e[5] = s_LastInsideWheel;
    return;
  }
  u32 buttons = Backend_GetMouseButtons();
  e[2] = (buttons & 1) ? 1.0f : 0.0f;
  e[3] = (buttons & 2) ? 1.0f : 0.0f;
  e[4] = (buttons & 4) ? 1.0f : 0.0f;
  e[5] = static_cast<float>(g_WheelCounter);
  s_LastInsideWheel = e[5];
}

u32 Input_UpdateDevice(InputDevice* device) {
  if (!device) return 0;
  switch (device->type) {
    case INPUT_DEVICE_GAMEPAD: Input_PollGamepad(device); break;
    case INPUT_DEVICE_KEYBOARD: Input_PollKeyboard(device); break;
    case INPUT_DEVICE_MOUSE: Input_PollMouse(device); break;
    // An unknown type is left untouched and untraced but still reports 1; 0 means a null device.
    default: return 1;
  }
  Input_TraceDevice(device);
  return 1;
}
