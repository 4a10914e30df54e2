// Stand-in for the HUD until it lands: draws nothing.
#include "game/zone/hud.h"

i32 g_HudEnergySprite = -1;
i32 g_HudGaugeSprite = -1;
i32 g_HudWeaponSprite = -1;

void Hud_Update(i32) {}
void Hud_UpdateCornerFlashes(void) {}
i32 g_CornerFlashRescue = 0;
i32 g_CornerFlashWeapon = 0;
