// Stand-in for the player ship until it lands: it stays where zone start put
// it while the zone scrolls at 0.5 px a frame, boosting up to 4.0.
#include "game/foundation/actions.h"
#include "game/foundation/sprite.h"
#include "game/zone/ship.h"

float g_ShipX = 0.0f;
float g_ShipY = 0.0f;
i32 g_Weapon = 0;
float g_WeaponGauge = 0.0f;
i32 g_ShipSprite = -1;
i32 g_ShipBody = -1;
i32 g_GunLock = 0;
float g_ScrollY = 0.0f;
float g_ScrollSpeed = 0.5f;
float g_CameraX = 0.0f;
i32 g_CameraLocked = 0;
i32 g_ScrollStopped = 0;
float g_ShipSpeedLeft = 0.0f, g_ShipSpeedRight = 0.0f, g_ShipSpeedUp = 0.0f, g_ShipSpeedDown = 0.0f;

i32 Ship_Update(void) {
  if (g_GunLock > 0) --g_GunLock;
  const float base = 0.5f;
  if (g_Input.boost || g_ScrollSpeed < base) {
    g_ScrollSpeed += g_ScrollSpeed >= base ? 0.3f : 0.1f;
    if (g_ScrollSpeed > 4.0f) g_ScrollSpeed = 4.0f;
  } else {
    g_ScrollSpeed -= 0.5f;
    if (g_ScrollSpeed < base) g_ScrollSpeed = base;
  }
  g_ScrollY += g_ScrollSpeed;
  Sprite_SetPos(g_ShipSprite, (i32)g_ShipX, (i32)g_ShipY);
  return 0;
}
