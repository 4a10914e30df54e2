// The player ship.
#pragma once
#include "source/os/common/types.h"

extern float g_ShipX;  // logical screen units
extern float g_ShipY;
extern i32 g_Weapon;         // the current weapon
extern float g_WeaponGauge;  // the special-weapon gauge
extern i32 g_ShipSprite;     // the ship's sprite id, -1 none
extern i32 g_ShipBody;       // the ship's collision body, -1 none
extern i32 g_GunLock;        // frames the main gun is skipped

// 0, or -1 when the ship fell out at the bottom this frame.
i32 Ship_Update(void);
