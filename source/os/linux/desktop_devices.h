// The desktop backend's device readings, kept free of SDL types so that
// they can be tested without a display.
//
// SDL's keyboard state (indexed by USB HID scancode, as SDL numbers them)
// read as Windows-style virtual keys.
#pragma once
#include "source/os/common/types.h"

u32 DesktopKeys_IsVirtualKeyDown(const u8* state, int stateCount, u32 virtualKey);

// A game controller's buttons (already XInput bits) and its six axes in
// SDL's order (left x, left y, right x, right y, left trigger, right
// trigger; y down, triggers 0..32767) as an XInput-style pad.
#define DESKTOP_PAD_AXES 6
struct BackendPadState;
void DesktopPads_Convert(u16 buttons, const i16 axes[DESKTOP_PAD_AXES], BackendPadState* out);
