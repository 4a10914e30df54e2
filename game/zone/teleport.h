// Teleport, telepods and the zone map view. Only what other modules read so
// far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_MapViewOpen;
extern i32 g_TeleportThisFrame;  // a teleport happened this frame; the tick clears it
