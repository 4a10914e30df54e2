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

enum { BEAM_SAMPLES = 20 };
extern float g_CameraX;        // horizontal camera position in the zone, 0 to 1504
extern float g_ScrollY;        // vertical scroll in px
extern float g_ScrollSpeed;    // scroll added per frame
extern i32 g_CameraLocked;
extern i32 g_CameraLockFromStart;
extern i32 g_ScrollStopped;
extern float g_BeamLength;     // the experimental beam's length
extern float g_BeamSamplesX[BEAM_SAMPLES];
extern float g_BeamSamplesY[BEAM_SAMPLES];
extern i32 g_BoostPressCount;
extern i32 g_EarlyBoost;

// Takes energy; force makes the hit count while invulnerable or in ghost mode. 0.
i32 Ship_Damage(i32 amount, i32 force);
