// Stand-in for the input actions until they land: polls the devices and
// reads the default keyboard bindings into g_Input; no pad, no touch.
#include "game/foundation/action.h"

#include "source/os/linux/input.h"

InputState g_Input = {};
InputState g_InputPrev = {};
TouchState g_Touch = {};

void Action_Init(void) {
  g_Input = {};
  g_InputPrev = {};
}

void Action_Poll(void) {
  g_InputPrev = g_Input;
  for (u32 i = 0; i < g_InputDeviceCount; ++i) Input_UpdateDevice(g_InputDevices[i]);
  const InputDevice* keys = Input_GetDevice(INPUT_DEVICE_KEYBOARD, 0);
  if (!keys) return;
  auto down = [keys](u32 row) { return static_cast<i32>(Input_IsButtonDown(keys, row)); };
  g_Input.fire = down(112) | down(3);
  g_Input.boost = down(110);
  g_Input.bomb = down(111);
  g_Input.map = down(47);
  g_Input.drop_teleport = down(59);
  g_Input.up = down(65);
  g_Input.down = down(61);
  g_Input.left = down(43);
  g_Input.right = down(46);
  g_Input.start = down(12);
}

i32 Action_PadWasUsed(void) { return 0; }
i32 Touch_Poll(void) { return 0; }
void FrameTimer_Update(void) {}
