// Frame render and present. Only what the sprite renderer reads so far.
#pragma once
#include "source/os/common/types.h"

// 1 when the configured window width is 1280 or more: the frame is drawn at
// 1920 x 1088 and textures come from the high-definition folder.
extern i32 g_HighDefinition;
