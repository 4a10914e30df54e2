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
extern float g_ScrollY;      // vertical scroll in px, growing as the zone advances
extern float g_ScrollSpeed;  // px added to the scroll a frame
extern float g_CameraX;      // the camera's x in the zone, 0..1504
extern i32 g_CameraLocked;
extern i32 g_ScrollStopped;
// The four direction speeds; after each move they hold the move itself.
extern float g_ShipSpeedLeft, g_ShipSpeedRight, g_ShipSpeedUp, g_ShipSpeedDown;

// 0, or -1 when the ship fell out at the bottom this frame.
i32 Ship_Update(void);
