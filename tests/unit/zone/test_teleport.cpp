// Teleport, telepods and the map view: the cursor, the jump, telepod
// release and quota, the map view's choice and the travel back.
#include "game/zone/collision.h"
#include "tests/unit/zone/zone_play_fixture.h"

namespace {

// Aiming lasts while teleport is held, so the tests release it by calling Frame() without this
// input.
InputState Aim(i32 InputState::*direction = nullptr) {
  InputState in = Held(&InputState::teleport);
  if (direction) in.*direction = 1;
  return in;
}

i32 UsedBodies(void) {
  i32 n = 0;
  for (const PhysicsBody& b : g_PhysicsBodies) n += b.payload.used != 0;
  return n;
}

TEST_F(ZonePlay, DPadCursorStepsGrowFromAHundredthToNine) {
  Frame(Aim());
  ASSERT_EQ(g_TeleportState, TELEPORT_AIMING);
  EXPECT_FLOAT_EQ(g_TeleportCursorX, g_ShipX);
  // The step grows by 3 a frame from the third held frame: 0.01, 3.01, 6.01, and then 9.01 is cut
  // to 9. The frame that opened the aim is not in the list.
  const float steps[] = {0.01f, 0.01f, 3.01f, 6.01f, 9.0f, 9.0f};
  for (float step : steps) {
    const float x = g_TeleportCursorX;
    Frame(Aim(&InputState::right));
    EXPECT_NEAR(g_TeleportCursorX - x, step, 1e-4f);
  }
  EXPECT_EQ(g_ShipSpeedRight, 0.0f) << "the ship does not drift sideways while aiming";
}

TEST_F(ZonePlay, TheCursorIsPulledBackOntoTheRangeCircle) {
  g_CameraLocked = 1;
  // From x -4 the rim of the circle lies at cursor x -4 + 450 + 16 = 462, just short of the 464
  // checked below. Eighty frames at up to 9 a frame would carry the cursor well past both.
  g_ShipX = -4.0f;
  Frame(Aim());
  Frames(80, Aim(&InputState::right));
  const float d = Physics_Distance(g_ShipX, g_ShipY, g_TeleportCursorX - 16.0f, g_TeleportCursorY, 1);
  EXPECT_NEAR(d, 450.0f, 0.5f);
  EXPECT_LT(g_TeleportCursorX, 464.0f);
}

TEST_F(ZonePlay, ReleasingJumpsToTheCursorUnlessItIsBlocked) {
  g_CameraLocked = 1;
  Frame(Aim());
  Frames(10, Aim(&InputState::up));
  const float offset = g_TeleportCursorY - g_ShipY;
  const float startY = g_ShipY;
  ASSERT_LT(offset, -30.0f);
  const i32 teleports = Stat_GetShortTeleports();
  Frame();
  EXPECT_EQ(g_TeleportState, TELEPORT_JUMPING);
  EXPECT_EQ(Stat_GetShortTeleports(), teleports + 1);
  for (i32 i = 0; i < 30 && g_TeleportState != TELEPORT_NONE; ++i) {
    Frame();
    ASSERT_NE(g_TeleportState, TELEPORT_AIMING);
  }
  EXPECT_EQ(g_TeleportState, TELEPORT_NONE);
  EXPECT_NEAR(g_ShipY, startY + offset, 3.0f);

  // A laser field over the cursor blocks the release.
  Frame(Aim());
  Frames(10, Aim(&InputState::up));
  // Laser fields use map coordinates across, so the camera is added to x. The 8 moves the point
  // inward from the cursor's position, and the corners go round a 40 x 40 square about it in
  // order.
  const float cx = g_TeleportCursorX + 8.0f + g_CameraX, cy = g_TeleportCursorY + 8.0f;
  LaserField& f = g_LaserFields[0];
  f.active = 1;
  const float xs[4] = {cx - 20, cx + 20, cx + 20, cx - 20}, ys[4] = {cy - 20, cy - 20, cy + 20, cy + 20};
  for (i32 k = 0; k < 4; ++k) {
    f.x[k] = xs[k];
    f.y[k] = ys[k];
  }
  const float y = g_ShipY;
  // Teleport is still held here, so the tint shows before the release. The release on the next
  // frame then ends the aim with no jump and no count.
  Frame(Aim());
  EXPECT_EQ(g_SpritePool[g_TeleportCursorSprite].red, 1.0f);
  EXPECT_LT(g_SpritePool[g_TeleportCursorSprite].green, 0.5f) << "shown red";
  Frame();
  EXPECT_EQ(g_TeleportState, TELEPORT_NONE);
  EXPECT_EQ(Stat_GetShortTeleports(), teleports + 1);
  Frames(5);
  EXPECT_NEAR(g_ShipY, y, 0.5f);
}

TEST_F(ZonePlay, ALostLifeWhileAimingKeepsOneCursorBodyAtMost) {
  // The cheat has to be set before Start, which hands out the lives. Twenty of them outlast the
  // fifteen lost in the loop.
  g_CheatAllLives = 1;
  Start(1);
  ASSERT_EQ(g_Lives, 20);
  for (i32 i = 0; i < 15; ++i) {
    Frame(Aim());
    Frame(Aim(&InputState::up));
    Ship_Damage(100, 1);
    Frames(3, Aim());  // still held: the aim waits for the release
    EXPECT_EQ(g_Aiming, 0);
    Frame();
    // The ship owns one body and a running aim a second. A cursor body left behind by a lost life
    // would add one a cycle and soon break this bound.
    ASSERT_LE(UsedBodies(), 2) << "cycle " << i;
    g_DeathTimer = 0;
    g_HitCooldown = g_RespawnInvulnerable = 0;
  }
  EXPECT_EQ(UsedBodies(), 1) << "only the ship once no aim runs";
  const i32 body = Body_Create(0, 0, 0.0f, BODY_TYPE_CURSOR);
  EXPECT_GE(body, 0);
  Body_Remove(body);
}

TEST_F(ZonePlay, QuotaOneAllowsNoTelepodBeyondTheStartOne) {
  ASSERT_EQ(g_TelepodCount, 0);
  Frame(Held(&InputState::drop_teleport));
  EXPECT_EQ(g_TelepodCount, 0);
  EXPECT_EQ(ZonePlay_CountShots(OBJ_TELEPOD), 1);

  Start(16);
  Frame(Held(&InputState::drop_teleport));
  // The count leaves out the start telepod, which holds record 0. The first one dropped is
  // therefore record 1, although two telepod objects are now alive.
  EXPECT_EQ(g_TelepodCount, 1);
  EXPECT_EQ(ZonePlay_CountShots(OBJ_TELEPOD), 2);
  EXPECT_FLOAT_EQ(g_Telepods[1].shipX, g_ShipX - 7.0f);

  Start(57);
  const i32 pods = g_TelepodCount;
  Frame(Held(&InputState::drop_teleport));
  EXPECT_EQ(g_TelepodCount, pods) << "no telepods in the bonus zones";
}

TEST_F(ZonePlay, TheMapViewOpensOnlyInZone0And16To50And70) {
  struct Case {
    i32 zone, opens;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{16, 1}, Case{57, 0}, Case{70, 1}}) {
    Start(c.zone);
    Frame(Held(&InputState::map));
    EXPECT_EQ(g_MapViewOpen, c.opens) << c.zone;
  }
}

TEST_F(ZonePlay, MapViewScrollStartsAt28AndTheStickTakesItDown) {
  Start(0);
  Frame(Held(&InputState::map));
  ASSERT_EQ(g_MapViewOpen, 1);
  EXPECT_NEAR(g_MapScroll, -28.0f, 0.5f);
  InputState down{};
  down.ly = -12.8f;
  Frames(60, down);
  EXPECT_LT(g_MapScroll, -40.0f);
  EXPECT_GT(g_MapScroll, -48.0f);
}

TEST_F(ZonePlay, MapViewPicksTheNearestTelepodThatWayAndTravelsBackToIt) {
  Start(16);
  g_ShipX = 236.0f;
  Frame();
  g_ShipX = 100.0f;
  g_CameraLocked = 1;
  Frame(Held(&InputState::drop_teleport));
  g_ShipX = 40.0f;
  // A frame with nothing held ends the press, so the next drop counts as a new one. The map
  // presses below are spaced in the same way.
  Frame();
  Frame(Held(&InputState::drop_teleport));
  ASSERT_EQ(g_TelepodCount, 2);
  // Copied by value, so the arrival is compared with the record as it was before the travel.
  const TelepodRecord far = g_Telepods[2];
  g_ShipX = 236.0f;
  Frames(100);
  Frame(Held(&InputState::map));
  ASSERT_EQ(g_MapViewOpen, 1);
  Frame();
  Frame(Held(&InputState::left));
  EXPECT_EQ(g_TeleportTarget, 1) << "the nearest on the left";
  Frame();
  Frame(Held(&InputState::left));
  EXPECT_EQ(g_TeleportTarget, 2);
  Frame();
  Frame(Held(&InputState::left));
  EXPECT_EQ(g_TeleportTarget, 2) << "none further left: the choice stays";
  Frame(Held(&InputState::fire));
  Frame();
  EXPECT_EQ(g_MapViewOpen, 0);
  EXPECT_EQ(g_TravellingBack, 1);
  EXPECT_NE(g_TravelMode, TRAVEL_IDLE);
  for (i32 i = 0; i < 300 && g_TravellingBack; ++i) Frame();
  EXPECT_EQ(g_TravelMode, TRAVEL_IDLE);
  EXPECT_NEAR(g_ScrollY, far.scroll, 0.01f);
  EXPECT_FLOAT_EQ(g_ShipY, far.shipY);
  EXPECT_FLOAT_EQ(g_ShipX, far.shipX);
}

TEST_F(ZonePlay, HoldingDropAndTeleportOnTheMapFlipsTheHealthBar) {
  Start(16);
  Frame(Held(&InputState::map));
  InputState both = Held(&InputState::drop_teleport);
  both.teleport = 1;
  // This stops one frame short: the flip needs both buttons held for 334 frames with the map open.
  Frames(333, both);
  EXPECT_EQ(g_CheatHealthBar, 0);
  Frame(both);
  EXPECT_EQ(g_CheatHealthBar, 1);
}

}  // namespace

namespace {

TEST_F(ZonePlay, TravelWindsTheScrollBackWithTheDriftingObjects) {
  Start(16);
  g_ScrollY = 400.0f;
  const i32 drifting = Object_Spawn(OBJ_EXPLOSION, 100.0f, 50.0f, 0.0f, 1.0f);
  const i32 fixed = Object_Spawn(OBJ_EXPLOSION, 100.0f, 60.0f, 0.0f, 0.0f);
  ASSERT_GE(drifting, 0);
  ASSERT_GE(fixed, 0);
  g_ZoneObjects[drifting].drift = 1;
  g_ZoneObjects[fixed].drift = 0;
  const float driftingY = g_ZoneObjects[drifting].y, fixedY = g_ZoneObjects[fixed].y;
  g_TravellingBack = 1;
  g_TravelMode = TRAVEL_REQUESTED;
  g_TravelSpeed = 1.0f;
  g_TeleportTarget = 0;
  const float target = g_Telepods[0].scroll;
  // Called directly, with no object update in between, so the drifting object's own speed is still
  // missing from its y. With a target of 0, for example, the first step would be -100: the scroll
  // goes to 300 and the object to 50 - 100 - 1 = -51.
  ASSERT_TRUE(Teleport_UpdateTravel(1));
  const float step = (target - 400.0f) * 0.25f;
  EXPECT_FLOAT_EQ(g_ScrollY, 400.0f + step);
  EXPECT_EQ(g_TravelMode, TRAVEL_WINDING);
  EXPECT_FLOAT_EQ(g_ZoneObjects[drifting].y, driftingY + step - 1.0f) << "less its own speed, which the update adds";
  EXPECT_FLOAT_EQ(g_ZoneObjects[fixed].y, fixedY);
  // The call that completes the travel still returns true, and the one after it returns false. The
  // bound of 200 ends the loop if the target is never reached.
  for (i32 i = 0; i < 200 && g_TravellingBack; ++i) ASSERT_TRUE(Teleport_UpdateTravel(1));
  EXPECT_FLOAT_EQ(g_ScrollY, target);
  EXPECT_EQ(g_ScrollSpeed, 0.0f);
  EXPECT_FALSE(Teleport_UpdateTravel(1));
}

}  // namespace
