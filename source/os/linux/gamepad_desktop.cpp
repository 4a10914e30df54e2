// SDL game controllers as XInput-style pads on ports 0..3. A controller
// takes the first free port when it is plugged in and frees it when it goes.
#include "source/os/linux/desktop.h"

// Tracks up to four SDL controllers and turns their readings into XInput-style pad states.
// Controllers enter the slot table from the initial scan or from an added event, and leave it on a
// removed event or at close. Reading a port gathers buttons and axes through SDL, then hands them
// to a conversion that makes no SDL calls. The assertion ties the axis array's size to SDL's own
// count, since SDL's axis numbers index it.
static_assert(SDL_CONTROLLER_AXIS_MAX == DESKTOP_PAD_AXES, "six controller axes");

// The index is the port number and null marks a free port. Controllers keep their slot when
// another one leaves.
static SDL_GameController* s_Pads[4] = {};

static void Pads_Add(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as devices come and go, so the stable instance id is used for comparison.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // The initial scan and an added event can both report the same controller; without this check it
  // would take two ports.
  for (SDL_GameController* pad : s_Pads)
    if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  for (SDL_GameController*& slot : s_Pads) {
    if (slot) continue;
    // A failed open leaves the slot null and therefore free. When all four are taken, the loop
    // ends and the controller is ignored.
    slot = SDL_GameControllerOpen(deviceIndex);
    return;
  }
}

static void Pads_Remove(SDL_JoystickID id) {
  for (SDL_GameController*& slot : s_Pads) {
    if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
      SDL_GameControllerClose(slot);
      slot = nullptr;
    }
  }
}

void DesktopPads_Open(void) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Pads_Add(i);
}

void DesktopPads_Close(void) {
  for (SDL_GameController*& slot : s_Pads) {
    if (slot) SDL_GameControllerClose(slot);
    slot = nullptr;
  }
}

void DesktopPads_OnEvent(const SDL_Event* event) {
  // SDL puts a device index in which for an added controller but an instance id for a removed one,
  // hence the different parameters.
  if (event->type == SDL_CONTROLLERDEVICEADDED) Pads_Add(event->cdevice.which);
  if (event->type == SDL_CONTROLLERDEVICEREMOVED) Pads_Remove(event->cdevice.which);
}

struct PadButtonBit {
  SDL_GameControllerButton button;
  u16 bit;
};
// The bits are XInput's button masks; A and Start held together give 0x1010.
static const PadButtonBit s_ButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
    {SDL_CONTROLLER_BUTTON_START, 0x0010},      {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
    {SDL_CONTROLLER_BUTTON_A, 0x1000},          {SDL_CONTROLLER_BUTTON_B, 0x2000},
    {SDL_CONTROLLER_BUTTON_X, 0x4000},          {SDL_CONTROLLER_BUTTON_Y, 0x8000},
};

// SDL's y axes grow downwards; XInput's grow upwards.
static i16 Pads_AxisUp(i16 value) {
  // Negating -32768 gives 32768, which does not fit in 16 bits and would wrap to full deflection
  // the other way, so it is capped at 32767.
  i32 up = -static_cast<i32>(value);
  return static_cast<i16>(up > 32767 ? 32767 : up);
}

// Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. The product is
// computed as int and cannot overflow.
static u8 Pads_Trigger(i16 value) { return static_cast<u8>(value <= 0 ? 0 : value * 255 / 32767); }

void DesktopPads_Convert(u16 buttons, const i16 axes[DESKTOP_PAD_AXES], BackendPadState* out) {
  out->buttons = buttons;
  out->leftX = axes[SDL_CONTROLLER_AXIS_LEFTX];
  out->leftY = Pads_AxisUp(axes[SDL_CONTROLLER_AXIS_LEFTY]);
  out->rightX = axes[SDL_CONTROLLER_AXIS_RIGHTX];
  out->rightY = Pads_AxisUp(axes[SDL_CONTROLLER_AXIS_RIGHTY]);
  out->leftTrigger = Pads_Trigger(axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
  out->rightTrigger = Pads_Trigger(axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
}

i32 DesktopPads_GetState(u32 port, BackendPadState* out) {
  // A controller may be unplugged before its removed event is handled, so attachment is checked
  // too. On -1, out is not written.
  if (port >= 4 || !s_Pads[port] || !SDL_GameControllerGetAttached(s_Pads[port])) return -1;
  SDL_GameController* pad = s_Pads[port];
  u16 buttons = 0;
  for (const PadButtonBit& b : s_ButtonBits)
    if (SDL_GameControllerGetButton(pad, b.button)) buttons = static_cast<u16>(buttons | b.bit);
  i16 axes[DESKTOP_PAD_AXES];
  for (int a = 0; a < DESKTOP_PAD_AXES; ++a)
    axes[a] = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a));
  DesktopPads_Convert(buttons, axes, out);
  return 0;
}
