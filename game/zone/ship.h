// The player ship: steering, the scroll with boost, the horizontal scroll
// window, the move through the collision world, the gun, bombs, tilt and
// damage.
#pragma once
#include "source/os/common/types.h"

enum {
  SHIP_BEAM_SAMPLES = 20,
  SHIP_DIRECTIONS = 4,  // held counters: left, right, up, down
  SHIP_CAMERA_MAX = 1504,
  SHIP_WINDOW_X = 236,  // the ship holds this x while the camera can scroll
  SHIP_SPRITE_DEF_LEVEL = 302,
  SHIP_WEAPON_BEAM = 15,
};

extern float g_ShipX;  // top-left of the 16 x 16 ship on the 480 x 272 screen
extern float g_ShipY;
extern i32 g_ShipBody;    // the ship's collision body, -1 none
extern i32 g_ShipSprite;  // the ship's sprite id, -1 none
extern float g_ScrollY;   // vertical scroll in px; grows as the zone advances
extern float g_ScrollSpeed;
extern float g_CameraX;   // 0 .. 1504
extern i32 g_CameraLocked;
extern i32 g_ScrollStopped;
extern float g_ShipSpeedLeft, g_ShipSpeedRight, g_ShipSpeedUp, g_ShipSpeedDown;
extern i32 g_ShipHeld[SHIP_DIRECTIONS];  // frames each d-pad direction has been held
extern i32 g_ShipInputX;                 // horizontal input direction this frame, -1 .. 1
extern i32 g_ShipInputY;                 // vertical input direction this frame
extern float g_ShipTilt;                 // 0 .. 6.8; its integer part picks the sprite
extern u32 g_ShipColour;                 // 0xAABBGGRR
extern i32 g_Weapon;                     // 0 .. 15
extern float g_WeaponGauge;              // the special-weapon gauge
extern i32 g_GunLock;                    // frames the main gun is skipped
extern i32 g_AutoFireCounter;            // 0 .. 7
extern float g_GunFollowX;               // x of the beam's far end
extern float g_BeamLength;
extern i32 g_BeamPointsX[4], g_BeamPointsY[4];
extern float g_BeamSamplesX[SHIP_BEAM_SAMPLES], g_BeamSamplesY[SHIP_BEAM_SAMPLES];
extern float g_BombAimX, g_BombAimY;
extern i32 g_BombFlickCooldown;
extern i32 g_BombInputDelay;  // frames the bomb step is skipped
extern i32 g_BoostPressCount;
extern i32 g_EarlyBoost;      // the first boost came within 100 frames of the start

// One normal frame: 0, or -1 when the ship fell out at the bottom.
i32 Ship_Update(void);
void Ship_MoveBody(void);
void Ship_UpdateGun(void);
void Ship_UpdateBombs(i32 ignored);
// Takes energy; force makes the hit count while invulnerable or in ghost mode. 0.
i32 Ship_Damage(i32 amount, i32 force);
// Samples the cubic curve of four control points into g_BeamSamplesX/Y.
void Beam_SampleCurve(const i32* xs, const i32* ys, i32 ignored);
// Zone start's share: scroll, camera, position, counters, gun and bombs
// back to their start (speeds, tilt, colour, repeat and beam carry over).
void Ship_ResetForZone(void);
// The zone's own weapon: 0 up to zone 10, 1 up to zone 20, 2 above.
i32 Ship_BasicWeapon(i32 zone);
