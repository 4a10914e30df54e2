// The player profile's options (the rest of the profile record lands with
// its own module).
#pragma once
#include "source/os/common/types.h"

i32 Profile_GetOption(i32 option);
void Profile_SetOption(i32 option, i32 value);
