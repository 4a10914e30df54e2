// Stand-in for the player ship until it lands: it stays where zone start put it.
#include "game/zone/ship.h"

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
