// The player ship. Only what other modules read so far.
#pragma once
#include "source/os/common/types.h"

extern float g_ShipX;  // logical screen units
extern float g_ShipY;
extern i32 g_Weapon;        // the current weapon
extern i32 g_WeaponGauge;
extern i32 g_ShipSprite;  // the ship's sprite id, -1 none
extern i32 g_DeathTimer;  // frames of the death sequence, 0 when alive
