// Stand-in for the in-game overlay until it lands: draws nothing.
#include "game/foundation/overlay.h"

i32 g_FlashAlarm = 0;
i32 g_FlashDamage = 0;
i32 g_FlashHeal = 0;
i32 g_HealthBarValue = -1;

void Prim_DrawInGameOverlay(void) {}
