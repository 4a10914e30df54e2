// Stand-in input devices until the real polls land.
#include "source/os/linux/input.h"

InputDevice* g_InputDevices[INPUT_DEVICE_COUNT] = {};
u32 g_InputDeviceCount = 0;

void Input_Init(void) {}
u32 Input_Shutdown(void) { return 1; }
u32 Input_CountDevices(u32) { return 0; }
InputDevice* Input_GetDevice(u32, u32) { return nullptr; }
// Returns 1 for a non-null device without changing it, so connected and state keep whatever values
// they already held.
u32 Input_UpdateDevice(InputDevice* device) { return device ? 1u : 0u; }
u32 Input_IsConnected(const InputDevice* device) { return device ? device->connected : 0u; }
// element indexes state directly, so callers must pass a valid one. Exactly 0.5 reads as up.
u32 Input_IsButtonDown(const InputDevice* device, u32 element) {
  return device && device->state[element] > 0.5f ? 1u : 0u;
}
float Input_GetAxis(const InputDevice* device, u32 element) { return device ? device->state[element] : 0.0f; }
