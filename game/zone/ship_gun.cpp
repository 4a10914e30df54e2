// The ship's main gun with its homing missiles and the experimental beam,
// and the bombs: aimed by direction, thrown on release or flicked by the
// right stick.
#include "game/foundation/actions.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

// Turns fire and bomb input into spawned objects or a beam shape, one frame per call.
// Ship_UpdateGun lets a follow point trail the ship, then either feeds the beam or fires shots and
// missiles on a repeating counter. The beam path sets four control points and has Beam_SampleCurve
// turn them into the sample arrays. Ship_UpdateBombs keeps a fading aim for the bomb button and
// handles stick flicks apart from it. Both entry points first run down a lockout counter and do
// nothing else while it is positive.
i32 g_Weapon = 0;
float g_WeaponGauge = 0.0f;
i32 g_GunLock = 0;
i32 g_AutoFireCounter = 0;
float g_GunFollowX = 0.0f;
float g_BeamLength = 0.0f;
i32 g_BeamPointsX[4] = {};
i32 g_BeamPointsY[4] = {};
float g_BeamSamplesX[SHIP_BEAM_SAMPLES] = {};
float g_BeamSamplesY[SHIP_BEAM_SAMPLES] = {};
float g_BombAimX = 0.0f;
float g_BombAimY = 2.0f;
i32 g_BombFlickCooldown = 0;
i32 g_BombInputDelay = 0;

namespace {

enum {
  AUTO_FIRE_PERIOD = 7,
  MISSILE_FIRST_WEAPON = 12,
  MISSILE_LAST_WEAPON = 14,
  MISSILE_FRAME_PERIOD = 3,
  SOUND_SHOT = 2,
  FLICK_COOLDOWN = 5,
};

constexpr float k_BeamGrow = 16.0f;
constexpr float k_BombAim = 6.0f, k_BombEase = 0.2f, k_StickAim = 9.0f;

i32 Fresh(i32 now, i32 before) { return now && !before; }

float Ease(float v) {
  if (v > k_BombEase) return v - k_BombEase;
  if (v < -k_BombEase) return v + k_BombEase;
  return 0.0f;
}

void Ship_UpdateBeam(void) {
  g_BeamLength += g_Input.fire ? k_BeamGrow : -k_BeamGrow;
  // At full length the tip's y is ship y minus (ship y + 16), that is -16, just above the top of
  // the screen.
  if (g_BeamLength > g_ShipY + 16.0f) g_BeamLength = g_ShipY + 16.0f;
  if (g_BeamLength < 0.0f) g_BeamLength = 0.0f;
  const float e = g_ShipY - g_BeamLength;
  const i32 x = (i32)(g_ShipX + 8.0f);
  g_BeamPointsX[0] = g_BeamPointsX[1] = g_BeamPointsX[2] = x;
  g_BeamPointsX[3] = (i32)(g_GunFollowX + 8.0f);
  g_BeamPointsY[0] = (i32)(g_ShipY + 8.0f);
  g_BeamPointsY[1] = (i32)(e * 0.33333334f);
  g_BeamPointsY[2] = (i32)(e * 0.5f);
  g_BeamPointsY[3] = (i32)e;
  Beam_SampleCurve(g_BeamPointsX, g_BeamPointsY, 0);
}

// One flick of the right stick past +-9 on the frame it crosses.
i32 Ship_Flick(float now, float before, float* sx, float* sy, float ax, float ay) {
  // A reading of exactly 9 still counts as inside, so 9 then 10 is one flick and 10 then 11 is
  // none.
  if (now > k_StickAim && before <= k_StickAim) {
    *sx = ax;
    *sy = ay;
    return 1;
  }
  if (now < -k_StickAim && before >= -k_StickAim) {
    *sx = -ax;
    *sy = -ay;
    return 1;
  }
  return 0;
}

}  // namespace

void Beam_SampleCurve(const i32* xs, const i32* ys, i32) {
  double t = 0.0;
  for (i32 i = 0; i < SHIP_BEAM_SAMPLES; ++i, t += 0.05) {
    const double u = 1.0 - t;
    // Weights of a cubic Bezier curve: at t = 0 the first point has weight 1, and t reaches 1 at
    // sample 20.
    const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    g_BeamSamplesX[i] = (float)(a * xs[0] + b * xs[1] + c * xs[2] + d * xs[3]);
    g_BeamSamplesY[i] = (float)(a * ys[0] + b * ys[1] + c * ys[2] + d * ys[3]);
  }
}

void Ship_UpdateGun(void) {
  if (g_GunLock > 0) {
    --g_GunLock;
    return;
  }
  // Moves at most 1 px per frame and stops on the ship, so the beam's far end lags behind a moving
  // ship.
  if (g_GunFollowX < g_ShipX) g_GunFollowX = g_GunFollowX + 1.0f > g_ShipX ? g_ShipX : g_GunFollowX + 1.0f;
  if (g_GunFollowX > g_ShipX) g_GunFollowX = g_GunFollowX - 1.0f < g_ShipX ? g_ShipX : g_GunFollowX - 1.0f;
  if (g_Weapon >= SHIP_WEAPON_BEAM) {
    Ship_UpdateBeam();
    return;
  }
  // A press resets the counter to 0 and the increment below makes it 1, so with fire held it reads
  // 7 seven frames later and shots come 7 frames apart.
  if (Fresh(g_Input.fire, g_InputPrev.fire) || (g_Input.fire && g_AutoFireCounter == AUTO_FIRE_PERIOD)) {
    g_AutoFireCounter = 0;
    if (g_Weapon >= MISSILE_FIRST_WEAPON && g_Weapon <= MISSILE_LAST_WEAPON &&
        g_ZoneFrameCounter % MISSILE_FRAME_PERIOD == 0)
      Object_Spawn(OBJ_MISSILE, g_ShipX - 8.0f, g_ShipY, 0.0f, -3.0f);
    Sfx_PlaySound(SOUND_SHOT, 64);
    Object_Spawn(OBJ_SHOT, g_ShipX, g_ShipY, 0.0f, -10.0f);
    Profile_SetSlotValue(PROFILE_VALUE_BULLETS_FIRED, Profile_GetSlotValue(PROFILE_VALUE_BULLETS_FIRED) + 1);
  }
  if (++g_AutoFireCounter > AUTO_FIRE_PERIOD) g_AutoFireCounter = 0;
}

void Ship_UpdateBombs(i32) {
  if (g_BombInputDelay > 0) {
    --g_BombInputDelay;
    return;
  }
  const InputState& in = g_Input;
  if (in.left || in.lx < -k_StickAim) g_BombAimX = -k_BombAim;
  if (in.right || in.lx > k_StickAim) g_BombAimX = k_BombAim;
  if (in.up || in.ly > k_StickAim) g_BombAimY = -k_BombAim;
  if (in.down || in.ly < -k_StickAim) g_BombAimY = k_BombAim;
  g_BombAimX = Ease(g_BombAimX);
  g_BombAimY = Ease(g_BombAimY);
  // While the button is down the aim keeps easing to zero, but nothing is thrown and the flick
  // cooldown stands still.
  if (in.bomb) return;
  if (g_InputPrev.bomb) Object_Spawn(OBJ_BOMB, g_ShipX, g_ShipY, g_BombAimX, g_BombAimY);
  if (!g_InputPrev.bomb) {
    if (g_BombFlickCooldown > 0) {
      --g_BombFlickCooldown;
      return;
    }
    float sx = 0.0f, sy = 0.0f;
    // Right stick y is positive up: a flick up throws upward (negative y).
    const i32 thrown = Ship_Flick(in.rx, g_InputPrev.rx, &sx, &sy, k_BombAim, 0.0f) ||
                       Ship_Flick(in.ry, g_InputPrev.ry, &sx, &sy, 0.0f, -k_BombAim);
    if (thrown) {
      Object_Spawn(OBJ_BOMB, g_ShipX, g_ShipY, sx, sy);
      // The decrement at the end of this call takes it to 4 at once, so flicks are ignored for the
      // next four frames that reach the cooldown test.
      g_BombFlickCooldown = FLICK_COOLDOWN;
    }
  }
  if (g_BombFlickCooldown >= 1) --g_BombFlickCooldown;
}
