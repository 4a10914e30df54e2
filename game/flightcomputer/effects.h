// Flight computer screen effects (bouncing polygons, particles, fireworks,
// medal rewards). Only the frame-keep flag is declared so far.
#pragma once
#include "source/os/common/types.h"

// While non-zero the sprite pass leaves the previous frame uncleared.
extern i32 g_RenderKeepFrame;
