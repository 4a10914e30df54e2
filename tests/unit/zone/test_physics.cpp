/*
 * Checks the physics world by numbers: bodies are placed near walls, given a speed and stepped,
 * and then position, stored speed and contacts are compared. Bodies, walls, contacts and the clock
 * are globals shared by the tests, so the fixture resets them first. Expected positions come from
 * speed times a time factor of 0.3 a step, after damping, the speed limit and the push out of
 * walls. The tile, geometry and segment helpers are called directly, without a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/frontend/game.h"
#include "game/zone/collision.h"

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  // Physics_Reset has to come before the loop, which copies the clock it leaves behind. A body's
  // time factor grows with the time since its slot was last stepped, so a stale slot clock would
  // change the distances below.
  void SetUp() override {
    g_GameState = GAME_PLAY;
    Physics_Reset();
    // Every slot freshly stepped, so that dt is 0.3 from here on.
    for (PhysicsBody& b : g_PhysicsBodies) b.payload.lastClock = g_PhysicsClock;
  }
  static i32 UsedWalls() {
    i32 n = 0;
    for (const WallRecord& w : g_Walls) n += w.segments[0].payload.used != 0;
    return n;
  }
};

TEST_F(PhysicsTest, ShipSlidesAlongAFlatWall) {
  Wall_Add(0, 100, 200, 100);  // a floor at y 100
  i32 ship = Body_Create(50, 90, 0, BODY_TYPE_SHIP);
  ASSERT_EQ(ship, 0);
  // Moving freely the ship would reach y 90 + 10 x 0.3 = 93, only 7 from the floor and inside its
  // radius of 11, so it is pushed back. The damping of 0.995 applies to x alone.
  Body_SetSpeed(ship, 10, 10);  // down and right, into the floor
  Physics_Step(0);
  float x, y;
  Body_GetPosition(ship, &x, &y);
  EXPECT_NEAR(y, 89.0f, 1e-4);  // pushed back out to the radius 11
  EXPECT_NEAR(x, 50.0f + 10 * 0.995f * 0.3f, 1e-4);
  const PhysicsBody& b = g_PhysicsBodies[ship];
  EXPECT_NEAR(b.dispY, 0.0f, 1e-4);  // nothing left into the wall
  EXPECT_NEAR(b.dispX, 9.95f, 1e-3);
  // The reverse segment touches at depth 0 after the push: contact 1.
  EXPECT_FLOAT_EQ(Body_TakeContact(ship), 1.0f);
  EXPECT_FLOAT_EQ(Body_TakeContact(ship), 0.0f);
}

TEST_F(PhysicsTest, CursorAndBonusShipPassThroughButReportContact) {
  Wall_Add(0, 100, 200, 100);
  for (i32 type : {BODY_TYPE_CURSOR, BODY_TYPE_BONUS_SHIP}) {
    Physics_ClearBodies();
    // 98 + 10 x 0.3 = 101 is beyond the floor at 100: these two types keep the whole move and
    // still record the touch.
    i32 slot = Body_Create(50, 98, 0, type);
    Body_SetSpeed(slot, 0, 10);
    Physics_Step(0);
    float x, y;
    Body_GetPosition(slot, &x, &y);
    EXPECT_NEAR(y, 101.0f, 1e-4) << type;
    EXPECT_GE(Body_TakeContact(slot), 1.0f) << type;
  }
}

TEST_F(PhysicsTest, FrozenStepMovesFreelyAndKeepsContacts) {
  Wall_Add(0, 100, 200, 100);
  i32 ship = Body_Create(50, 95, 0, BODY_TYPE_SHIP);
  g_BodyContacts[ship] = 7;
  Body_SetSpeed(ship, 0, 10);
  Physics_Step(1);
  float x, y;
  Body_GetPosition(ship, &x, &y);
  EXPECT_NEAR(y, 98.0f, 1e-4);
  EXPECT_EQ(g_BodyContacts[ship], 7);
}

TEST_F(PhysicsTest, DampingAndSpeedClamp) {
  i32 a = Body_Create(0, 0, 0, BODY_TYPE_SHIP);
  i32 b = Body_Create(0, 0, 0, BODY_TYPE_SHIP);
  Body_SetSpeed(a, 10, 10);
  // The limit of 14 is applied after damping: 20 x 0.995 = 19.9 is cut to 14, and 14 x 0.3 = 4.2.
  // Damping last would give 13.93 x 0.3 = 4.179, outside the tolerance.
  Body_SetSpeed(b, 20, -20);
  Physics_Step(0);
  EXPECT_NEAR(g_PhysicsBodies[a].dispX, 9.95f, 1e-4);
  EXPECT_NEAR(g_PhysicsBodies[a].dispY, 10.0f, 1e-4);
  float x, y;
  Body_GetPosition(b, &x, &y);
  EXPECT_NEAR(x, 4.2f, 1e-4);
  EXPECT_NEAR(y, -4.2f, 1e-4);
}

TEST_F(PhysicsTest, TimeFactorAcrossTheClockWrapAndForReusedSlots) {
  g_PhysicsClock = 0xFFFFFFF0u;
  i32 a = Body_Create(0, 0, 0, BODY_TYPE_SHIP);
  // SetUp copied the old clock into the slots. The clock now stands 16 below the 32-bit wrap, so
  // this slot needs the new value for a first step of 0.3.
  g_PhysicsBodies[a].payload.lastClock = g_PhysicsClock;
  Body_SetSpeed(a, 0, 10);
  Physics_Step(0);  // the clock wraps in this step
  EXPECT_LT(g_PhysicsClock, 30u);
  EXPECT_FLOAT_EQ(g_PhysicsBodies[a].payload.timeFactor, 0.3f);
  float x, y;
  Body_GetPosition(a, &x, &y);
  EXPECT_NEAR(y, 3.0f, 1e-4);

  // A slot left alone for two steps keeps its clock: dt 0.9 on its next use.
  Body_Remove(a);
  // Steps leave the clock of a free slot alone, and Body_Create does not refresh it. Two missed
  // steps and the next one make 3 x 0.3 = 0.9.
  Physics_Step(0);
  Physics_Step(0);
  i32 again = Body_Create(0, 0, 0, BODY_TYPE_CURSOR);
  ASSERT_EQ(again, a);
  Physics_Step(0);
  EXPECT_NEAR(g_PhysicsBodies[a].payload.timeFactor, 0.9f, 1e-5);
  Body_GetPosition(a, &x, &y);
  EXPECT_FLOAT_EQ(y, 0.0f);  // made with no speed: not moved
}

TEST_F(PhysicsTest, SlotsAndWallsRunOut) {
  for (i32 i = 0; i < PHYSICS_BODIES; ++i) EXPECT_EQ(Body_Create(i, 0, 0, 0), i);
  EXPECT_EQ(Body_Create(0, 0, 0, 0), -1);
  for (i32 i = 0; i < PHYSICS_WALLS; ++i) EXPECT_EQ(Wall_Add(0, 0, 10, (float)i), i);
  EXPECT_EQ(Wall_Add(0, 0, 1, 1), -1);
  Physics_ClearWalls();
  EXPECT_EQ(Wall_Add(0, 0, 1, 1), 0);
  // Slot -1 is nobody: the calls do nothing.
  Body_Remove(-1);
  Body_SetSpeed(-1, 1, 1);
  Body_SetPosition(-1, 1, 1);
  EXPECT_FLOAT_EQ(Body_TakeContact(-1), 0.0f);
}

TEST_F(PhysicsTest, TileWallsStopAtEightyWalls) {
  // 16 full squares of 5 walls = 80; a 17th tile adds none.
  for (i32 i = 0; i < 16; ++i) Tile_AddCollision(32, i * 32, 0);
  EXPECT_EQ(UsedWalls(), 80);
  Tile_AddCollision(32, 0, 64);
  EXPECT_EQ(UsedWalls(), 80);
  Physics_ClearWalls();
  struct Case {
    i32 tile, walls;
  } cases[] = {{32, 5}, {692, 4}, {954, 0}, {957, 0}, {252, 3}, {224, 1}, {868, 6}, {-1, 0}, {1001, 0}, {-7, 0},
               {30000, 0}};
  for (const Case& c : cases) {
    Physics_ClearWalls();
    Tile_AddCollision(c.tile, 0, 0);
    EXPECT_EQ(UsedWalls(), c.walls) << c.tile;
  }
  // The walls of a shape lie at the tile's corner, in table order.
  Physics_ClearWalls();
  Tile_AddCollision(252, 64, 96);  // shape 11: (0,0)-(32,32) first
  const WallSegment& s = g_Walls[0].segments[0];
  EXPECT_FLOAT_EQ(s.startX, 64);
  EXPECT_FLOAT_EQ(s.startY, 96);
  EXPECT_FLOAT_EQ(s.endX, 96);
  EXPECT_FLOAT_EQ(s.endY, 128);
  EXPECT_FLOAT_EQ(g_Walls[0].segments[1].startX, 96);  // and its reverse
}

TEST_F(PhysicsTest, PointInShape) {
  // The close pairs of points pin the slanted edges: in shape 11, (23,1) with x - y = 22 is empty,
  // while (23,2) with 21 is solid. The special flag turns tile 692 solid but leaves -1 and 954
  // empty.
  struct Case {
    i32 tile, px, py, special, solid;
  } cases[] = {
      {32, 0, 0, 0, 1},    {32, 31, 31, 0, 1},   {-1, 5, 5, 1, 0},    {1001, 5, 5, 0, 0},  {5000, 5, 5, 0, 0},
      {692, 5, 5, 0, 0},   {692, 5, 5, 1, 1},    {954, 5, 5, 1, 0},
      {252, 20, 5, 0, 1},  {252, 30, 2, 0, 0},   {252, 23, 1, 0, 0},  {252, 23, 2, 0, 1},  // shape 11
      {249, 0, 0, 0, 0},   {249, 11, 11, 0, 1},  // shape 12: s >= 22
      {224, 2, 30, 0, 0},  {224, 16, 16, 0, 1},  {224, 30, 1, 0, 0},  // shape 15
      {229, 10, 5, 0, 1},  {229, 15, 15, 0, 0},  {229, 20, 20, 0, 1},  // shape 16
      {864, 30, 30, 0, 1}, {864, 20, 30, 0, 0},  // shape 19
      {866, 2, 2, 0, 0},   {866, 16, 16, 0, 1},  // shape 18
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tile_PointInShape(c.tile, c.px, c.py, c.special), c.solid) << c.tile << " " << c.px << "," << c.py;
}

TEST_F(PhysicsTest, GeometryHelpers) {
  EXPECT_FLOAT_EQ(Physics_Distance(0, 0, 3, 4, 0), 25);
  EXPECT_FLOAT_EQ(Physics_Distance(0, 0, 3, 4, 1), 5);
  struct Angle {
    float x1, y1, degrees;
  } angles[] = {{0, -1, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, 270}, {0, 0, 0}};
  for (const Angle& a : angles) EXPECT_NEAR(Physics_AngleDegrees(0, 0, a.x1, a.y1), a.degrees, 1e-3) << a.x1;
  // A point a little past an end is measured to that end: (105,3) gives the root of 25 + 9. Points
  // 11 away get 10000 instead of a distance and a segment of no length gets -999, so callers must
  // tell these from real results.
  struct Seg {
    float ax, ay, bx, by, px, py, d;
  } segs[] = {
      {0, 0, 100, 0, 50, 5, 5},       {0, 0, 100, 0, -5, 0, 5},   {0, 0, 100, 0, 105, 3, 5.8309518f},
      {0, 0, 100, 0, 50, 11, 10000},  {0, 0, 100, 0, -11, 0, 10000}, {5, 5, 5, 5, 6, 6, -999},
  };
  for (const Seg& s : segs)
    EXPECT_NEAR(Physics_PointSegmentDistance(s.ax, s.ay, s.bx, s.by, s.px, s.py), s.d, 1e-4) << s.px << "," << s.py;
  // A diamond.
  EXPECT_EQ(Physics_PointInQuad(0, 0, 0, -10, 10, 0, 0, 10, -10, 0), 1);
  EXPECT_EQ(Physics_PointInQuad(8, 8, 0, -10, 10, 0, 0, 10, -10, 0), 0);
  EXPECT_EQ(Physics_PointInQuad(5, 5, 0, 0, 10, 0, 10, 10, 0, 10), 1);
  EXPECT_EQ(Physics_PointInQuad(15, 5, 0, 0, 10, 0, 10, 10, 0, 10), 0);
}

TEST_F(PhysicsTest, SegmentBuildModesAndZeroLength) {
  WallSegment s = {};
  s.payload.segmentCount = 9;
  s.startX = 1;
  s.startY = 2;
  s.dirX = 3;
  s.dirY = 4;
  // Mode 0 derives the end from start plus direction: (1,2) + (3,4) = (4,6). The unit vector is
  // (0.6, 0.8), and normal A is that vector turned by a quarter, (unitY, -unitX).
  Physics_BuildSegment(&s, 0);
  EXPECT_FLOAT_EQ(s.endX, 4);
  EXPECT_FLOAT_EQ(s.endY, 6);
  EXPECT_FLOAT_EQ(s.length, 5);
  EXPECT_FLOAT_EQ(s.normalAX, 0.8f);
  EXPECT_FLOAT_EQ(s.normalAY, -0.6f);
  EXPECT_EQ(s.payload.segmentCount, 9);
  s.endX = s.startX;
  s.endY = s.startY;
  // Mode 1 keeps the given end and works out the direction from it. A length of 0.001 replaces
  // zero, which keeps the division for the unit vector finite.
  Physics_BuildSegment(&s, 1);
  EXPECT_FLOAT_EQ(s.length, 0.001f);
  EXPECT_FLOAT_EQ(s.unitX, 0);
  EXPECT_FLOAT_EQ(s.unitY, 0);
}

TEST_F(PhysicsTest, ThrustProbeIsSmall) {
  g_GameState = GAME_THRUST;
  Wall_Add(0, 100, 200, 100);
  i32 probe = Body_Create(50, 97, 0, BODY_TYPE_PROBE);
  Physics_Step(0);
  EXPECT_FLOAT_EQ(g_PhysicsBodies[probe].radius, 1.5f);
  EXPECT_EQ(g_BodyContacts[probe], 0);
  g_GameState = GAME_PLAY;
}

}  // namespace
