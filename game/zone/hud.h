// The in-zone HUD.
#pragma once
#include "source/os/common/types.h"

// Zone_Step passes 0: the update then ends with the in-zone messages.
void Hud_Update(i32 flag);
void Hud_UpdateCornerFlashes(void);
