// The game's one random generator, shared by every caller in a fixed order so
// that one input script gives one run: a linear congruential generator
// (state x 214013 + 2531011) returning bits 16..30 of the state, 0..32767.
// It starts at 1 and is never reseeded.
#pragma once
#include "source/os/common/types.h"

enum { RANDOM_MAX = 0x7FFF };

i32 Random_Next(void);

// Draws made since start-up (tests compare counts around a call).
u32 Random_DrawCount(void);
