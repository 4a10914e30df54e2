// Results and zone-complete screens. Only what other modules read so far.
#pragma once
#include "source/os/common/types.h"

extern u32 g_ResultLabelColour;  // 0xAABBGGRR
