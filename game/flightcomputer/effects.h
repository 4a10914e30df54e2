// Flight computer screen effects (bouncing polygons, particles, fireworks,
// medal rewards). Only what the pages call so far.
#pragma once
#include "source/os/common/types.h"

// While non-zero the sprite pass leaves the previous frame uncleared.
extern i32 g_RenderKeepFrame;

// The reward effect of a medal: set up when its detail page opens, then run
// every frame it shows.
void AwardEffect_Start(i32 medal);
void AwardEffect_Run(i32 medal);
