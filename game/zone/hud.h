// The in-zone HUD.
#pragma once
#include "source/os/common/types.h"

extern i32 g_HudEnergySprite;  // made by zone start, -1 none
extern i32 g_HudGaugeSprite;
extern i32 g_HudWeaponSprite;

// Zone_Step passes 0: the update then ends with the in-zone messages.
void Hud_Update(i32 flag);
void Hud_UpdateCornerFlashes(void);

extern i32 g_CornerFlashRescue;  // corner flash intensities 0 to 255
extern i32 g_CornerFlashWeapon;
