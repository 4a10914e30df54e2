// The player ship: steering, the scroll window, boost, the gun, bombs,
// tilt, walls and damage, frame by frame.
#include "game/zone/trail.h"
#include "tests/unit/zone/zone_play_fixture.h"

namespace {

TEST_F(ZonePlay, HoldingADirectionSpeedsUpToTheMoveLimitAndReleaseStopsAtOnce) {
  g_ShipY = 100.0f;
  g_ShipSpeedLeft = g_ShipSpeedRight = g_ShipSpeedUp = g_ShipSpeedDown = 0.0f;
  // +1.5 while below 6, x 3.1 from the third frame, the body's limit 14 x 0.3.
  const float moves[] = {0.45f, 0.585f, 1.93905f, 3.19815f, 4.2f, 4.2f};
  // A frame starts from the last move, adds 1.5, multiplies by 3.1 from the third frame on, and
  // moves the body by 0.3 of the result. Third frame: (0.585 + 1.5) x 3.1 x 0.3 = 1.93905. Fifth
  // frame: (3.19815 + 1.5) x 3.1 = 14.56, cut to 14, which gives 4.2.
  for (float move : moves) {
    const float y = g_ShipY;
    Frame(Held(&InputState::down));
    EXPECT_NEAR(g_ShipY - y, move, 1e-3f);
    EXPECT_NEAR(g_ShipSpeedDown, move, 1e-3f) << "between frames the speed is the last move";
  }
  const float y = g_ShipY;
  Frame();
  EXPECT_FLOAT_EQ(g_ShipY, y);
  EXPECT_EQ(g_ShipSpeedDown, 0.0f);
  EXPECT_EQ(g_ShipHeld[3], 0);
}

TEST_F(ZonePlay, TheShipHoldsX236WhileTheCameraScrolls) {
  g_ShipX = 100.0f;
  g_CameraX = 0.0f;
  // Up to x 236 the ship itself moves, then the camera takes over. The last move may overshoot by
  // less than the largest step, hence the upper bound of 236 + 4.2.
  Frames(40, Held(&InputState::right));
  // From 100 the ship moves until it reaches x 236 (within the last move).
  EXPECT_GE(g_ShipX, 236.0f);
  EXPECT_LT(g_ShipX, 240.2f);
  EXPECT_GT(g_CameraX, 0.0f);
  const float held = g_ShipX;
  // The frame in which the camera reaches its end is left out of the check, since the rest of that
  // move may go to the ship. The count of 400 ends the loop if the camera never arrives.
  for (i32 i = 0; i < 400 && g_CameraX < 1504.0f; ++i) {
    Frame(Held(&InputState::right));
    if (g_CameraX < 1504.0f) ASSERT_FLOAT_EQ(g_ShipX, held);
  }
  EXPECT_FLOAT_EQ(g_CameraX, 1504.0f);
  Frames(80, Held(&InputState::right));
  EXPECT_FLOAT_EQ(g_ShipX, 464.0f) << "at the camera's end the ship moves to the screen edge";
  EXPECT_FLOAT_EQ(g_CameraX, 1504.0f);
  Frames(80, Held(&InputState::left));
  EXPECT_LE(g_ShipX, 236.0f);
  EXPECT_GT(g_ShipX, 231.8f);
  EXPECT_LT(g_CameraX, 1504.0f);
}

TEST_F(ZonePlay, BoostRaisesTheScrollToFourAndReleaseFallsBackToBase) {
  Frame();
  EXPECT_FLOAT_EQ(g_ScrollSpeed, 0.5f);
  float expected = 0.5f;
  for (i32 i = 0; i < 13; ++i) {
    Frame(Held(&InputState::boost));
    // From 0.5 the eleventh boosted frame reaches 3.8, the twelfth would give 4.1 and is cut to 4,
    // and the thirteenth shows that the limit holds.
    expected = expected + 0.3f > 4.0f ? 4.0f : expected + 0.3f;
    ASSERT_NEAR(g_ScrollSpeed, expected, 1e-4f) << i;
  }
  EXPECT_FLOAT_EQ(g_ScrollSpeed, 4.0f);
  EXPECT_EQ(g_HeartbeatTarget, 120);
  const float scroll = g_ScrollY;
  Frame(Held(&InputState::boost));
  EXPECT_FLOAT_EQ(g_ScrollY - scroll, 4.0f);
  Frame();
  EXPECT_FLOAT_EQ(g_ScrollSpeed, 3.5f);
  EXPECT_EQ(g_HeartbeatTarget, 0);
  // Release takes off 0.5 a frame, so 3.5 needs six more frames to reach the base. The other four
  // show that the speed does not fall below it.
  Frames(10);
  EXPECT_FLOAT_EQ(g_ScrollSpeed, 0.5f);
  EXPECT_EQ(g_BoostPressCount, 1);
  EXPECT_EQ(g_EarlyBoost, 1);

  // After a scroll stop the speed climbs back by 0.1 a frame.
  g_ScrollStopped = 1;
  Frame();
  EXPECT_EQ(g_ScrollSpeed, 0.0f);
  g_ScrollStopped = 0;
  Frame();
  EXPECT_NEAR(g_ScrollSpeed, 0.1f, 1e-5f);
  EXPECT_EQ(g_HeartbeatTarget, 120);
}

TEST_F(ZonePlay, FireShootsAtOnceThenEverySevenFramesAndMissilesOnEveryThirdFrame) {
  const i32 shots = g_ZoneShotsFired;
  std::vector<i32> shotFrames;
  for (i32 i = 0; i < 15; ++i) {
    const i32 before = g_ZoneShotsFired;
    Frame(Held(&InputState::fire));
    if (g_ZoneShotsFired != before) shotFrames.push_back(i);
  }
  EXPECT_EQ(shotFrames, (std::vector<i32>{0, 7, 14}));
  EXPECT_EQ(g_ZoneShotsFired - shots, 3);
  Frame();

  g_Weapon = 12;
  i32 missiles = 0, fired = 0;
  for (i32 i = 0; i < 12; ++i) {
    Frame(i % 2 ? InputState{} : Held(&InputState::fire));
    if (i % 2 == 0) {
      ++fired;
      // Frame has already advanced the counter, so 1 is taken off to get the value the shot saw.
      // If it rises by one a frame, six presses two frames apart meet a multiple of 3 twice,
      // whatever the start.
      if ((g_ZoneFrameCounter - 1) % 3 == 0) ++missiles;
    }
  }
  EXPECT_EQ(ZonePlay_CountShots(OBJ_MISSILE), missiles);
  EXPECT_GT(missiles, 0);
  EXPECT_LT(missiles, fired);
}

TEST_F(ZonePlay, TheBeamSamplesItsCurveAndFiresNoShots) {
  g_Weapon = 15;
  g_GunFollowX = g_ShipX;
  const i32 shots = g_ZoneShotsFired;
  Frames(5, Held(&InputState::fire));
  EXPECT_EQ(g_ZoneShotsFired, shots);
  EXPECT_FLOAT_EQ(g_BeamLength, 80.0f);
  EXPECT_FLOAT_EQ(g_BeamSamplesX[0], (float)(i32)(g_ShipX + 8.0f));
  EXPECT_FLOAT_EQ(g_BeamSamplesY[0], (float)(i32)(g_ShipY + 8.0f));
  // These are the control points of a cubic Bezier curve, sampled at t = index / 20. Only the last
  // x is not 0, so x = 100 t cubed, and the evenly spaced y values give y = 300 t.
  const i32 xs[4] = {0, 0, 0, 100}, ys[4] = {0, 100, 200, 300};
  Beam_SampleCurve(xs, ys, 0);
  EXPECT_NEAR(g_BeamSamplesX[10], 12.5f, 1e-4f);  // t = 0.5: 100 / 8
  EXPECT_NEAR(g_BeamSamplesY[19], 285.0f, 1e-3f);  // t = 0.95 on a straight line
}

TEST_F(ZonePlay, BombsThrowOnReleaseWithTheEasedAimAndTheStickFlicks) {
  struct Case {
    i32 InputState::*direction;
    float sx, sy;
  };
  const Case cases[] = {{&InputState::right, 5.8f, 1.8f}, {&InputState::up, 0.0f, -5.8f}, {nullptr, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    Start(1);
    Frames(20);  // the start aim eases away
    InputState in = Held(&InputState::bomb);
    Frame(in);
    if (c.direction) in.*c.direction = 1;
    Frame(in);
    // The throw comes on the frame in which bomb is let go, with the direction still held so that
    // the aim is kept. The count is read just before that frame.
    in.bomb = 0;
    const i32 bombs = g_ZoneBombsThrown;
    Frame(in);
    if (!c.direction) {
      EXPECT_EQ(g_ZoneBombsThrown, bombs) << "a bomb with no speed of its own is not thrown";
      continue;
    }
    ASSERT_EQ(g_ZoneBombsThrown, bombs + 1);
    const ZoneObject* bomb = nullptr;
    for (const ZoneObject& o : g_ZoneObjects)
      if (o.alive > 0 && o.type == OBJ_BOMB) bomb = &o;
    ASSERT_NE(bomb, nullptr);
    EXPECT_NEAR(bomb->speedX, c.sx, 1e-4f);
    if (c.direction == &InputState::up) EXPECT_NEAR(bomb->speedY, c.sy, 1e-4f);
  }

  // Right-stick flicks: one bomb per crossing, then a cooldown.
  Start(1);
  const i32 bombs = g_ZoneBombsThrown;
  InputState flick{};
  flick.rx = 12.0f;
  Frame(flick);
  EXPECT_EQ(g_ZoneBombsThrown, bombs + 1);
  // The stick goes back to the centre first, so the next flick is a new crossing and the cooldown
  // is what refuses it.
  Frame();
  flick.rx = -12.0f;
  Frame(flick);
  EXPECT_EQ(g_ZoneBombsThrown, bombs + 1) << "cooling down";
  Frames(6);
  flick.rx = 0.0f;
  flick.ry = 12.0f;
  Frame(flick);
  EXPECT_EQ(g_ZoneBombsThrown, bombs + 2);
}

TEST_F(ZonePlay, DiagonalsKeepTheLargerAxisAndTheStickNeedsTheAnaloguePad) {
  g_CameraLocked = 1;
  InputState stick{};
  stick.lx = 8.0f;  // right (8 - 3) x 0.6 = 3.0 -> 0.9 px
  Frame(stick);
  EXPECT_NEAR(g_ShipSpeedRight, 0.9f, 0.01f);  // the world damps x a little
  Frame();
  stick.ly = 8.0f;  // up 3.0 too: the diagonal keeps magnitude 3 -> 0.9 px along it
  // Two axes of 3.0 would add up to 4.24. Scaled back to 3, each axis keeps 3 x 0.7071 = 2.12, or
  // about 0.64 px a frame.
  const float x = g_ShipX, y = g_ShipY;
  Frame(stick);
  EXPECT_NEAR(g_ShipX - x, 0.9f * 0.70710678f, 0.01f);
  EXPECT_NEAR(y - g_ShipY, 0.9f * 0.70710678f, 1e-3f);

  Profile_SetSlotValue(PROFILE_VALUE_ANALOGUE_PAD, 0);
  Frame();
  const float x2 = g_ShipX;
  Frames(5, stick);
  EXPECT_FLOAT_EQ(g_ShipX, x2);
  Frame(Held(&InputState::right));
  EXPECT_GT(g_ShipX, x2) << "the d-pad still steers";
}

TEST_F(ZonePlay, TiltLeansWithSteeringAndLevelsOutInFifteenFrames) {
  Frames(12, Held(&InputState::right));
  EXPECT_FLOAT_EQ(g_ShipTilt, 6.8f);
  EXPECT_EQ(Sprite_GetDef(g_ShipSprite), 305);
  for (i32 i = 1; i <= 15; ++i) {
    Frame();
    if (i < 15) ASSERT_NE(Sprite_GetDef(g_ShipSprite), 302) << i;
  }
  EXPECT_EQ(Sprite_GetDef(g_ShipSprite), 302);
}

TEST_F(ZonePlay, DamageCostsALifeAtZeroEnergyAndInvulnerabilityFollows) {
  Ship_Damage(30, 0);
  EXPECT_EQ(g_ShipEnergy, 70);
  EXPECT_EQ(g_Lives, 3);
  // Energy is 70 here, so 90 takes it below zero. The excess of 20 is dropped and the new life
  // starts with the full 100.
  Ship_Damage(90, 0);
  EXPECT_EQ(g_Lives, 2);
  EXPECT_EQ(g_ShipEnergy, 100);
  EXPECT_EQ(g_HudEnergy, 10);
  EXPECT_EQ(g_HitCooldown, 43);
  EXPECT_EQ(g_DeathTimer, 43);
  EXPECT_EQ(g_RespawnInvulnerable, 100);
  Ship_Damage(100, 0);
  EXPECT_EQ(g_Lives, 2) << "invulnerable";
  Ship_Damage(100, 1);
  EXPECT_EQ(g_Lives, 1) << "forced";
  // Both timers are cleared so that ghost mode alone can stop the next hit.
  g_HitCooldown = g_RespawnInvulnerable = 0;
  g_GhostMode = 1;
  Ship_Damage(100, 0);
  EXPECT_EQ(g_Lives, 1) << "ghost mode";
}

TEST_F(ZonePlay, FallingOutBelowTheScreenIsForcedDamage) {
  // This timer would refuse ordinary damage, so the lost life shows that the fall takes the forced
  // path.
  g_RespawnInvulnerable = 50;
  g_ShipY = 280.0f;
  Frame();
  EXPECT_EQ(g_Lives, 2);
  EXPECT_FLOAT_EQ(g_ShipY, 256.0f);
}

}  // namespace
