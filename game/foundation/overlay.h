// In-game overlay: drawn from the vector layer's frame preparation in zone play.
#pragma once
#include "source/os/common/types.h"

extern i32 g_FlashAlarm;      // set on an alarm, run down by the overlay
extern i32 g_FlashDamage;     // set on a hit
extern i32 g_FlashHeal;       // set on a health pickup
extern i32 g_HealthBarValue;  // the energy the bars show, -1 none

void Prim_DrawInGameOverlay(void);
