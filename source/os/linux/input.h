// Raw input devices: four gamepads, the keyboard and the mouse, each an
// array of float elements that a poll fills.
#pragma once
#include "source/os/common/types.h"

enum InputDeviceType : u32 {
  INPUT_DEVICE_GAMEPAD = 1,
  INPUT_DEVICE_KEYBOARD = 2,
  INPUT_DEVICE_MOUSE = 3,
};

#define INPUT_GAMEPAD_ELEMENTS 20
#define INPUT_KEYBOARD_ELEMENTS 148
#define INPUT_MOUSE_ELEMENTS 6
#define INPUT_DEVICE_COUNT 6

// Keyboard rows the polls treat specially.
#define INPUT_KEY_LEFT_CTRL 112
#define INPUT_KEY_RIGHT_ALT 115

struct InputDevice {
  u32 type;
  u16 port;
  u32 connected;
  float* state;
};

// One row of the key table: the virtual key and the row number plus one.
struct KeyTableRow {
  u16 virtualKey;
  u16 rowPlusOne;
};

extern InputDevice* g_InputDevices[INPUT_DEVICE_COUNT];
extern u32 g_InputDeviceCount;
extern const KeyTableRow g_KeyTable[INPUT_KEYBOARD_ELEMENTS];

void Input_Init(void);
u32 Input_Shutdown(void);
u32 Input_CountDevices(u32 type);
InputDevice* Input_GetDevice(u32 type, u32 index);
u32 Input_UpdateDevice(InputDevice* device);
u32 Input_IsConnected(const InputDevice* device);
u32 Input_IsButtonDown(const InputDevice* device, u32 element);
float Input_GetAxis(const InputDevice* device, u32 element);

// The radial dead zone of a stick: zero inside deadZone, then both raw
// components scaled by (min(length, 32767) - deadZone) / (32767 - deadZone).
void Gamepad_ApplyDeadZone(double x, double y, double deadZone, double* outX, double* outY);
