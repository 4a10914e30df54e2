// The player ship: steering by d-pad and stick, the vertical scroll with
// boost, the horizontal scroll window, the move through the collision world,
// tilt, fall-out and damage. The gun and bombs are in ship_gun.cpp.
#include "game/zone/ship.h"

#include "game/foundation/actions.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/overlay.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/trophies.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/results.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/platform.h"

// Runs the player ship for one frame, with position, speeds, scroll and camera held in globals.
// Ship_Update lets the teleport code act, updates gun and scroll, then steers and hands the speeds
// to the collision world through Ship_MoveBody. The distance really covered there becomes the next
// frame's starting speeds and is shared out between ship and camera. The four directional speeds
// work in pairs: what counts is right minus left and down minus up. Ship_Damage handles lost
// energy and lives, both for wall hits and for falling out at the bottom.
float g_ShipX = 236.0f;
float g_ShipY = 200.0f;
i32 g_ShipBody = -1;
i32 g_ShipSprite = -1;
float g_ScrollY = 0.0f;
float g_ScrollSpeed = 0.5f;
float g_CameraX = 0.0f;
i32 g_CameraLocked = 0;
i32 g_ScrollStopped = 0;
float g_ShipSpeedLeft = 0.0f, g_ShipSpeedRight = 0.0f, g_ShipSpeedUp = 0.0f, g_ShipSpeedDown = 0.0f;
i32 g_ShipHeld[SHIP_DIRECTIONS] = {};
i32 g_ShipInputX = 0;
i32 g_ShipInputY = 0;
float g_ShipTilt = 3.0f;
u32 g_ShipColour = 0xFFFFFFFFu;
i32 g_BoostPressCount = 0;
i32 g_EarlyBoost = 0;

namespace {

enum {
  HELD_LEFT = 0,
  HELD_RIGHT = 1,
  HELD_UP = 2,
  HELD_DOWN = 3,
  ZONE_FIELD_CATEGORY = 1,
  WALL_CATEGORY_A = 14,
  WALL_CATEGORY_B = 15,
  SOUND_BOOST = 20,
  SOUND_AWARD = 22,
  SOUND_LIFE_LOST = 29,
  TEXT_KANGAROO = 44,
  TROPHY_FELL_OUT = 2,
  TROPHY_KANGAROO = 3,
  MEDAL_KANGAROO = 18,
  MEDAL_FELL_OUT = 19,
  BOOST_TROPHY_PRESSES = 99,
  EARLY_BOOST_FRAMES = 100,
};

constexpr float k_ScrollBase = 0.5f;
constexpr float k_BoostStep = 0.3f, k_BoostCap = 4.0f, k_ScrollCatchUp = 0.1f, k_ScrollFall = 0.5f;
constexpr float k_PadAdd = 1.5f, k_PadAddBelow = 6.0f, k_PadGrow = 3.1000001f, k_PadGrowUp = 3.7f, k_PadCap = 18.6f;
constexpr float k_Decay = 1.5f;
constexpr float k_StickFrom = 3.0f, k_StickGain = 0.6f, k_StickFast = 9.0f, k_StickFastGain = 2.7f;
constexpr float k_SteerPerAxis = 0.07692308f;
constexpr float k_GunFollowReach = 70.0f, k_GunFollowPush = 4.0f;
constexpr float k_BottomSteer = 252.0f, k_FallOut = 276.0f, k_FallOutPlace = 256.0f;
constexpr float k_TiltLevelLow = 3.2f, k_TiltLevelHigh = 3.4f, k_TiltMax = 6.8f;
constexpr u32 k_FadeLimit = 0xEEFFFFFFu, k_FadeStep = 0x07000000u;
// Indexed by the integer part of the tilt, 0 to 6; index 3 is the level sprite, 302.
constexpr i32 k_TiltDefs[7] = {301, 300, 299, 302, 303, 304, 305};

// True just on the frame a button goes down, so a held boost counts as one press.
i32 Fresh(i32 now, i32 before) { return now && !before; }

float Abs(float v) { return v < 0.0f ? -v : v; }

// Any one of the three is enough. A forced hit in Ship_Damage skips this test.
i32 Ship_Invulnerable(void) { return g_GhostMode || g_RespawnInvulnerable > 0 || g_HitCooldown >= 1; }

void Ship_UpdateScrollSpeed(void) {
  const float base = g_ScrollStopped ? 0.0f : k_ScrollBase;
  // Adds 0.5 * 2 = 1 per frame while the zone scrolls and 0 while it is stopped.
  Profile_SetSlotValue(PROFILE_VALUE_DISTANCE, (i32)((float)Profile_GetSlotValue(PROFILE_VALUE_DISTANCE) + base * 2.0f));
  const i32 boostPressed = Fresh(g_Input.boost, g_InputPrev.boost);
  if (boostPressed) {
    ++g_BoostPressCount;
    if (g_BoostPressCount == 1 && g_ZoneTimer < EARLY_BOOST_FRAMES) g_EarlyBoost = 1;
    // The 100th press earns the award and starts the count over.
    if (g_BoostPressCount > BOOST_TROPHY_PRESSES) {
      g_BoostPressCount = 0;
      Trophy_Unlock(TROPHY_KANGAROO);
      if (!Medal_IsUnlocked(MEDAL_KANGAROO)) {
        Sfx_PlaySound(SOUND_AWARD, 120);
        ZoneMsg_ShowReplacing(TEXT_KANGAROO, 100.0f, 111.0f, 95, 0.5f);
        Medal_Unlock(MEDAL_KANGAROO);
      }
    }
  }
  // Also entered without boost when the speed is below the base, as after a stop; it then recovers
  // by 0.1 a frame and boost adds nothing. From 0.5, boost adds 0.3 a frame and reaches the cap of
  // 4 on the 12th.
  if ((g_Input.boost || g_ScrollSpeed < base) && !g_ScrollStopped) {
    if (g_ScrollSpeed >= base) {
      g_ScrollSpeed += k_BoostStep;
      if (g_ScrollSpeed > k_BoostCap) g_ScrollSpeed = k_BoostCap;
    } else {
      g_ScrollSpeed += k_ScrollCatchUp;
      if (g_ScrollSpeed > base) g_ScrollSpeed = base;
    }
    g_HeartbeatTarget = 120;
    if (boostPressed) Sfx_PlaySound(SOUND_BOOST, 75);
  } else {
    // Without boost, 4 falls back to 0.5 in seven frames. A stopped scroll drops straight to 0.
    g_ScrollSpeed -= k_ScrollFall;
    if (g_ScrollSpeed < base) g_ScrollSpeed = base;
    g_HeartbeatTarget = 0;
    if (g_ScrollStopped) g_ScrollSpeed = 0.0f;
  }
}

// The d-pad: each held direction speeds up, then grows fast after two frames.
void Ship_SteerPad(void) {
  const i32 held[SHIP_DIRECTIONS] = {g_Input.left, g_Input.right, g_Input.up, g_Input.down};
  float* speeds[SHIP_DIRECTIONS] = {&g_ShipSpeedLeft, &g_ShipSpeedRight, &g_ShipSpeedUp, &g_ShipSpeedDown};
  for (i32 d = 0; d < SHIP_DIRECTIONS; ++d) {
    if (!held[d]) {
      g_ShipHeld[d] = 0;
      continue;
    }
    float& s = *speeds[d];
    ++g_ShipHeld[d];
    // On the third held frame a speed of 2 becomes 3.5 and then about 10.85, or 12.95 upward. From
    // 7 the addition is skipped, and 21.7 is cut to 18.6.
    if (s < k_PadAddBelow) s += k_PadAdd;
    if (g_ShipHeld[d] > 2) s *= d == HELD_UP ? k_PadGrowUp : k_PadGrow;
    if (s > k_PadCap) s = k_PadCap;
  }
  // The beam's far end is pushed against the steering, 4 a frame, until it is about 70 to the
  // other side. When opposite directions are held, the later test wins: right over left, down over
  // up.
  if (g_Input.left) {
    g_ShipInputX = -1;
    if (g_GunFollowX < g_ShipX + k_GunFollowReach) g_GunFollowX += k_GunFollowPush;
  }
  if (g_Input.right) {
    g_ShipInputX = 1;
    if (g_GunFollowX > g_ShipX - k_GunFollowReach) g_GunFollowX -= k_GunFollowPush;
  }
  if (g_Input.up) g_ShipInputY = 1;
  if (g_Input.down) g_ShipInputY = -1;
}

void Ship_Decay(void) {
  auto decay = [](float& s) {
    s -= k_Decay;
    if (s < 0.0f) s = 0.0f;
  };
  // The direction steered on the pad keeps its speed while the others lose 1.5, stopping at 0.
  if (g_ShipInputX != -1) decay(g_ShipSpeedLeft);
  if (g_ShipInputX != 1) decay(g_ShipSpeedRight);
  if (g_ShipInputY != 1) decay(g_ShipSpeedUp);
  if (g_ShipInputY != -1) decay(g_ShipSpeedDown);
}

void Ship_SteerStick(void) {
  const float lx = g_Input.lx, ly = g_Input.ly;
  // An axis deflected by less than 3 keeps what the pad gave it. At 5 the speed is (5 - 3) * 0.6 =
  // 1.2; at 10 it is 4.2, and being past 9 it is multiplied by 2.7 to 11.34.
  if (ly >= k_StickFrom) {
    g_ShipSpeedUp = (ly - k_StickFrom) * 0.1f * 6.0f;
    g_ShipSpeedDown = 0.0f;
    if (ly >= k_StickFast) g_ShipSpeedUp *= k_StickFastGain;
  } else if (ly <= -k_StickFrom) {
    g_ShipSpeedDown = -(ly + k_StickFrom) * 0.1f * 6.0f;
    g_ShipSpeedUp = 0.0f;
    if (ly <= -k_StickFast) g_ShipSpeedDown *= k_StickFastGain;
  }
  if (lx >= k_StickFrom) {
    g_ShipSpeedRight = (lx - k_StickFrom) * k_StickGain;
    g_ShipSpeedLeft = 0.0f;
    g_ShipInputX = 1;
    if (g_GunFollowX > g_ShipX - k_GunFollowReach) g_GunFollowX -= k_GunFollowPush;
    if (lx >= k_StickFast) g_ShipSpeedRight *= k_StickFastGain;
  } else if (lx <= -k_StickFrom) {
    g_ShipSpeedLeft = -(lx + k_StickFrom) * k_StickGain;
    g_ShipSpeedRight = 0.0f;
    g_ShipInputX = -1;
    if (g_GunFollowX < g_ShipX + k_GunFollowReach) g_GunFollowX += k_GunFollowPush;
    if (lx <= -k_StickFast) g_ShipSpeedLeft *= k_StickFastGain;
  }
}

// Diagonals keep the larger axis magnitude along the steered direction;
// with no input at all the ship stops at once.
void Ship_CombineSpeeds(void) {
  const i32 pad = g_Input.left || g_Input.right || g_Input.up || g_Input.down;
  const i32 stick = Abs(g_Input.lx) >= k_StickFrom || Abs(g_Input.ly) >= k_StickFrom;
  if (pad || stick) {
    if (g_ShipSpeedLeft == 0.0f && g_ShipSpeedRight == 0.0f && g_ShipSpeedUp == 0.0f && g_ShipSpeedDown == 0.0f)
      return;
    const float dx = g_ShipSpeedRight - g_ShipSpeedLeft, dy = g_ShipSpeedDown - g_ShipSpeedUp;
    // Right 6 with up 6 gives m = 6 at 45 degrees, about 4.24 on each axis, so a diagonal is no
    // faster than a straight line.
    const float m = Abs(dx) > Abs(dy) ? Abs(dx) : Abs(dy);
    const float a = dx == 0.0f && dy == 0.0f ? 0.0f : Platform_Atan2f(dy, dx);
    // From here right and up carry the sign of their axis: steering left makes right negative. The
    // differences taken in Ship_MoveBody still come out right.
    g_ShipSpeedLeft = 0.0f;
    g_ShipSpeedRight = Platform_Cosf(a) * m;
    g_ShipSpeedDown = 0.0f;
    g_ShipSpeedUp = -Platform_Sinf(a) * m;
    return;
  }
  g_ShipSpeedLeft = g_ShipSpeedRight = g_ShipSpeedUp = g_ShipSpeedDown = 0.0f;
  for (i32& h : g_ShipHeld) h = 0;
}

void Ship_WallContact(void) {
  const i32 category = ZoneTable_Get(g_CurrentZone, ZONE_FIELD_CATEGORY);
  // Taking the contact before the category test clears it in zones where walls do no harm too.
  if (Body_TakeContact(g_ShipBody) == 0.0f) return;
  if (category != WALL_CATEGORY_A && category != WALL_CATEGORY_B) return;
  if (Ship_Invulnerable()) return;
  const i32 lives = g_Lives;
  // At 100 energy or less this costs a life and the second hit is skipped. With 103 it leaves 3,
  // the lives are unchanged, and the extra 5 finishes the ship.
  Ship_Damage(100, 0);
  if (g_Lives == lives) Ship_Damage(5, 0);
}

void Ship_UpdateTilt(i32 oldTilt) {
  if (g_ShipInputX == 0) {
    // The level band is as wide as one step, so 3.1 and 3.5 both settle at 3.3 without swinging to
    // and fro.
    if (g_ShipTilt < k_TiltLevelLow) g_ShipTilt += 0.2f;
    if (g_ShipTilt > k_TiltLevelHigh) g_ShipTilt -= 0.2f;
  } else {
    const float sign = (float)g_ShipInputX;
    g_ShipTilt += 0.4f * sign;
    // Steering by stick alone leans the ship by 0.5 a frame instead of 0.4.
    if (!g_Input.left && !g_Input.right) g_ShipTilt += 0.1f * sign;
  }
  if (g_ShipTilt < 0.0f) g_ShipTilt = 0.0f;
  if (g_ShipTilt > k_TiltMax) g_ShipTilt = k_TiltMax;
  const i32 tilt = (i32)g_ShipTilt;
  if (tilt != oldTilt && tilt >= 0 && tilt < 7) Sprite_SetDef(g_ShipSprite, k_TiltDefs[tilt]);
}

void Ship_UpdateColour(void) {
  if (g_RespawnInvulnerable >= 1) {
    // Counted here, so the protection does not run down on frames where Ship_Update returns early.
    --g_RespawnInvulnerable;
    g_ShipColour = 0xFFFFFFFFu;
  } else if (g_ShipColour < k_FadeLimit) {
    // Raises the alpha byte by 7 a frame. Stopping at 0xEE keeps the sum from wrapping: 0xED
    // becomes 0xF4, and the next frame sets full white.
    g_ShipColour += k_FadeStep;
  } else {
    g_ShipColour = 0xFFFFFFFFu;
  }
  Sprite_SetColour(g_ShipSprite, g_ShipColour);
}

}  // namespace

i32 Ship_BasicWeapon(i32 zone) { return zone > 20 ? 2 : zone > 10 ? 1 : 0; }

void Ship_ResetForZone(void) {
  g_ScrollY = 0.0f;
  g_ScrollSpeed = k_ScrollBase;
  g_CameraX = 0.0f;
  g_CameraLocked = 0;
  g_ScrollStopped = 0;
  // This is already the window line, so moving right scrolls the camera at once.
  g_ShipX = 236.0f;
  g_ShipY = 200.0f;
  for (i32& h : g_ShipHeld) h = 0;
  g_ShipInputX = g_ShipInputY = 0;
  g_GunLock = 0;
  g_BombAimX = 0.0f;
  g_BombAimY = 2.0f;
  g_BombFlickCooldown = 0;
  g_BombInputDelay = 0;
  g_BoostPressCount = 0;
  g_EarlyBoost = 0;
}

i32 Ship_Update(void) {
  InputState& in = g_Input;
  if (in.left || in.right || in.up || in.down) g_SteeringAmount += 1.0f;
  if (!in.teleport && Abs(in.lx) > 3.0f && Abs(in.ly) > 3.0f)
    g_SteeringAmount += Abs(in.ly) * k_SteerPerAxis + Abs(in.lx) * k_SteerPerAxis;

  const i32 oldTilt = (i32)g_ShipTilt;
  g_ShipInputX = g_ShipInputY = 0;
  if (Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD) == 0) {
    in.lx = in.ly = 0.0f;
    g_InputPrev.lx = g_InputPrev.ly = 0.0f;
  }
  if (g_ZoneCompleteCountdown > 0) return 0;
  if (Teleport_UpdateTravel(1) == 1) {
    Sprite_SetPos(g_ShipSprite, -64, -64);
    return 0;
  }
  Teleport_Update();

  const i32 flying = g_TeleportState == TELEPORT_NONE || g_TeleportState == TELEPORT_AIMING;
  if (flying) {
    Ship_UpdateGun();
    Ship_UpdateScrollSpeed();
  } else {
    g_HeartbeatTarget = 0;
  }
  // Outside the two flying states the speed is not updated, yet the scroll goes on at its last
  // value.
  g_ScrollY += g_ScrollSpeed;

  // The order matters: decay uses the pad's direction, the stick then overrides speeds, the
  // combination needs both, and a wall contact exists only once the body has moved.
  if (g_TeleportState == TELEPORT_NONE && !in.teleport) {
    Teleport_UpdateTravel(2);
    Ship_SteerPad();
    Ship_Decay();
    Ship_SteerStick();
    Ship_CombineSpeeds();
    Ship_MoveBody();
    Ship_WallContact();
    Ship_UpdateBombs(0);
    Ship_UpdateTilt(oldTilt);
  } else {
    // Nothing is steered here, so the ship drifts on with the speeds its last move left.
    Ship_MoveBody();
  }

  if (g_ShipX < -4.0f) g_ShipX = -4.0f;
  if (g_ShipX > 464.0f) g_ShipX = 464.0f;
  // There is no clamp at the bottom, because passing it is the fall-out handled below.
  if (g_ShipY < 0.0f) g_ShipY = 0.0f;
  Ship_UpdateColour();

  if (g_ShipY > k_FallOut && !g_TravellingBack) {
    Trophy_Unlock(TROPHY_FELL_OUT);
    if (!Medal_IsUnlocked(MEDAL_FELL_OUT)) {
      Sfx_PlaySound(SOUND_AWARD, 120);
      Medal_Unlock(MEDAL_FELL_OUT);
    }
    // Forced, so ghost mode and invulnerability do not prevent it. Placing the ship at 256, short
    // of the 276 limit, keeps the next frame from counting the same fall again.
    Ship_Damage(100, 1);
    g_ShipY = k_FallOutPlace;
    return -1;
  }

  const i32 shown = (g_TeleportState == TELEPORT_NONE || g_TeleportState == TELEPORT_AIMING) && !g_TravellingBack;
  if (shown)
    Sprite_SetPos(g_ShipSprite, (i32)g_ShipX, (i32)g_ShipY);
  else
    Sprite_SetPos(g_ShipSprite, -64, -64);

  // A move left can carry the camera past its end: from 2, a move of 5 leaves -3. This eases it
  // back by 1.
  if (g_CameraX < 0.0f) g_CameraX += 1.0f;
  if (g_CameraX > (float)SHIP_CAMERA_MAX) g_CameraX -= 1.0f;
  return 0;
}

void Ship_MoveBody(void) {
  if (g_TeleportState != TELEPORT_NONE && g_TeleportState != TELEPORT_AIMING) return;
  // Past 252 downward steering is dropped in both its forms, a negative up speed from
  // Ship_CombineSpeeds or a down speed. Walls can still push the ship lower.
  if (g_ShipY > k_BottomSteer) {
    if (g_ShipSpeedUp < 0.0f) g_ShipSpeedUp = 0.0f;
    g_ShipSpeedDown = 0.0f;
  }
  const float oldX = g_ShipX, oldY = g_ShipY;
  // The body sits at the centre of the 16 x 16 ship; the 8 is taken off again after the step.
  Body_SetPosition(g_ShipBody, oldX + 8.0f, oldY + 8.0f);
  Body_SetSpeed(g_ShipBody, g_ShipSpeedRight - g_ShipSpeedLeft, g_ShipSpeedDown - g_ShipSpeedUp);
  // Steps the used bodies of the whole collision world, not just the ship's. Ghost mode goes in as
  // frozen, so walls are ignored.
  Physics_Step(g_GhostMode);
  float bx = oldX + 8.0f, by = oldY + 8.0f;
  Body_GetPosition(g_ShipBody, &bx, &by);
  const float dx = bx - 8.0f - oldX, dy = by - 8.0f - oldY;
  g_DistanceFlown += Abs(dy) + Abs(dx);
  // The movement really made, wall pushes included, replaces the steered speeds, again as
  // non-negative pairs.
  g_ShipSpeedRight = dx > 0.0f ? dx : 0.0f;
  g_ShipSpeedLeft = dx < 0.0f ? -dx : 0.0f;
  g_ShipSpeedDown = dy > 0.0f ? dy : 0.0f;
  g_ShipSpeedUp = dy < 0.0f ? -dy : 0.0f;
  g_ShipY = oldY + dy;

  if (g_CameraLocked) {
    g_ShipX = oldX + dx;
    return;
  }
  const float mR = dx > 0.0f ? dx : 0.0f, mL = dx < 0.0f ? -dx : 0.0f;
  const float cameraMax = (float)SHIP_CAMERA_MAX, window = (float)SHIP_WINDOW_X;
  i32 hitMax = 0;
  // Moving right, the ship goes first until x reaches 236; then the camera scrolls in its place
  // until it reaches its maximum, and after that the ship moves again.
  if (g_CameraX < cameraMax) {
    if (g_ShipX < window) {
      g_ShipX += mR;
    } else {
      g_CameraX += mR;
      if (g_CameraX >= cameraMax) {
        g_CameraX = cameraMax;
        hitMax = mR > 0.0f;
      }
    }
  }
  if (g_CameraX >= cameraMax) g_ShipX += mR;
  // Moving left, the ship takes the movement at the camera's left end or while right of 236;
  // otherwise the camera does. With the camera at 500 and the ship at 236, a move of 3 gives
  // camera 497.
  if (!hitMax && g_CameraX <= 0.0f) {
    g_ShipX -= mL;
    g_CameraX = 0.0f;
  } else if (g_ShipX > window) {
    g_ShipX -= mL;
  } else {
    g_CameraX -= mL;
  }
}

i32 Ship_Damage(i32 amount, i32 force) {
  if (!force && Ship_Invulnerable()) return 0;
  g_ShipEnergy -= amount;
  g_FlashDamage = 100;
  g_FlashHeal = 0;
  g_FlashAlarm = 0;
  // Energy 30 less 45 gives -15, which is stored as 0 and costs a life. With 1 or more left, the
  // hit ends here.
  if (g_ShipEnergy >= 1) return 0;
  if (g_ShipEnergy < 0) g_ShipEnergy = 0;

  --g_Lives;
  Profile_SetSlotValue(PROFILE_VALUE_SHIP_DESTROYED, Profile_GetSlotValue(PROFILE_VALUE_SHIP_DESTROYED) + 1);
  g_TeleportTarget = 0;
  g_HitCooldown = ZONE_DEATH_FRAMES;
  g_DeathTimer = ZONE_DEATH_FRAMES;
  g_TeleportState = TELEPORT_NONE;
  for (ZoneObject& o : g_ZoneObjects)
    if (o.alive > 0 && o.type == OBJ_EXPLOSION) o.remove = 1;
  g_RespawnInvulnerable = 100;
  ZoneMsg_Reset();
  Sfx_PlaySound(SOUND_LIFE_LOST, 120);
  // On the last life the refill below is not reached, so energy stays at 0.
  if (g_Lives <= 0) {
    g_GameOverCountdown = ZONE_DEATH_FRAMES;
    Zone_AddTotalsToProfile();
    return 0;
  }
  Teleport_CancelAim();
  g_HudEnergy = 10;
  g_ShipEnergy = 100;
  // Also wipes the damage flash set at the top of this call.
  g_FlashDamage = g_FlashHeal = g_FlashAlarm = 0;
  return 0;
}
