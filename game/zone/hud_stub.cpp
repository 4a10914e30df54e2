// Stand-in for the HUD until it lands: draws nothing.
#include "game/zone/hud.h"

void Hud_Update(i32) {}
void Hud_UpdateCornerFlashes(void) {}
i32 g_CornerFlashRescue = 0;
i32 g_CornerFlashWeapon = 0;
i32 g_HudWeaponSprite = -1;
