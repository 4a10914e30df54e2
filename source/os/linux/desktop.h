// Shared by the desktop backend's files (the only ones that include SDL).
#pragma once
#include <SDL2/SDL.h>

#include "source/os/linux/backend_ops.h"
#include "source/os/linux/desktop_devices.h"


// Game controllers on ports 0..3, opened and closed as they come and go.
void DesktopPads_Open(void);
void DesktopPads_Close(void);
void DesktopPads_OnEvent(const SDL_Event* event);
i32 DesktopPads_GetState(u32 port, BackendPadState* out);
