// In-game overlay: drawn from the vector layer's frame preparation in zone play.
#pragma once

void Prim_DrawInGameOverlay(void);
#include "source/os/common/types.h"

// Flash counters set by zone play and run down by the overlay.
extern i32 g_FlashAlarm;
extern i32 g_FlashDamage;
extern i32 g_FlashHeal;
