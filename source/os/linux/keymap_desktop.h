// SDL's keyboard state (indexed by USB HID scancode, as SDL numbers them)
// read as Windows-style virtual keys.
#pragma once
#include "source/os/common/types.h"

u32 DesktopKeys_IsVirtualKeyDown(const u8* state, int stateCount, u32 virtualKey);
