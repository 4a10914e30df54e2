// Stand-in for the player ship until it lands: it stays where zone start put it.
#include "game/zone/ship.h"
#include "game/zone/zone.h"

float g_ShipX = 0.0f;
float g_ShipY = 0.0f;
i32 g_Weapon = 0;
float g_WeaponGauge = 0.0f;
i32 g_ShipSprite = -1;
i32 g_ShipBody = -1;
i32 g_GunLock = 0;

i32 Ship_Update(void) {
  if (g_GunLock > 0) --g_GunLock;
  return 0;
}

float g_CameraX = 0.0f;
float g_ScrollY = 0.0f;
float g_ScrollSpeed = 0.5f;
i32 g_CameraLocked = 0;
i32 g_CameraLockFromStart = 0;
i32 g_ScrollStopped = 0;
float g_BeamLength = 0.0f;
float g_BeamSamplesX[BEAM_SAMPLES] = {};
float g_BeamSamplesY[BEAM_SAMPLES] = {};
i32 g_BoostPressCount = 0;
i32 g_EarlyBoost = 0;

i32 Ship_Damage(i32 amount, i32) {
  g_ShipEnergy -= amount;
  if (g_ShipEnergy < 0) g_ShipEnergy = 0;
  return 0;
}
