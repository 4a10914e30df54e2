// Slots of the object table: the hint, the cursor, eviction from a full
// table, the enemy-bullet budget, and bombs refused when thrown too slowly.
#include "tests/unit/objects/objects_fixture.h"

namespace {

// Spawns objects through Place and checks which slot each one gets, what a full table gives up for
// it, and which fields and counters change. Place returns the slot taken, or -1 when nothing was
// spawned. The tests steer the choice by writing the hint and cursor globals and by freeing
// records, then read the cursor back.
class SlotsTest : public ObjectsTest {
 protected:
  // Every record live with a type that is never evicted, except the given ones.
  static void FillWithStatics() {
    // Place picks the slot, not this loop, which only asks for one more object per record it finds
    // dead.
    for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
      if (!Obj(i).alive) {
        ASSERT_GE(Place(OBJ_STATIC, 100.0f, 100.0f), 0);
      }
    }
  }
};

TEST_F(SlotsTest, HintFirstThenCursorThenFirstFree) {
  for (i32 i = 0; i < 8; ++i) Place(OBJ_STATIC, 0.0f, 0.0f);
  Obj_Free(1);
  Obj_Free(5);
  g_ObjectSlotHint = 5;
  EXPECT_EQ(Place(OBJ_STATIC, 0.0f, 0.0f), 5);  // the hint, though slot 1 is lower
  // The cursor moves to the slot after the one taken. Slot 6 is still live, so the next spawn
  // finds hint and cursor both occupied and falls back to the lowest free slot, 1.
  EXPECT_EQ(g_ObjectSlotCursor, 6);
  EXPECT_EQ(Place(OBJ_STATIC, 0.0f, 0.0f), 1);  // hint and cursor taken: the first free one
  EXPECT_EQ(g_ObjectSlotCursor, 2);
  Obj_Free(7);
  g_ObjectSlotCursor = 7;
  EXPECT_EQ(Place(OBJ_STATIC, 0.0f, 0.0f), 7);  // the cursor
  Obj_Free(ZONE_OBJECTS - 1);
  g_ObjectSlotCursor = ZONE_OBJECTS - 1;
  EXPECT_EQ(Place(OBJ_STATIC, 0.0f, 0.0f), ZONE_OBJECTS - 1);
  EXPECT_EQ(g_ObjectSlotCursor, ZONE_OBJECTS - 1);  // the last slot leaves it
}

TEST_F(SlotsTest, FullTableEvictsUpToTwoAndTakesTheSecond) {
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) Place(i == 10 || i == 20 ? OBJ_DEBRIS : OBJ_STATIC, 50.0f, 50.0f);
  ASSERT_EQ(CountLive(OBJ_DEBRIS), 2);
  // Both debris records go for one new object, and the second is the one reused. Slot 10 is left
  // empty with the cursor on it, so the next spawn needs no eviction; only the third one fails and
  // is counted.
  EXPECT_EQ(Place(OBJ_SMALL_EFFECT, 0.0f, 0.0f), 20);
  EXPECT_FALSE(Obj(10).alive);  // simply gone
  EXPECT_EQ(g_ObjectSlotCursor, 10);
  EXPECT_EQ(Place(OBJ_SMALL_EFFECT, 0.0f, 0.0f), 10);
  EXPECT_EQ(Place(OBJ_SMALL_EFFECT, 0.0f, 0.0f), -1);  // nothing left to evict
  EXPECT_EQ(g_ObjectSpawnFails, 1);
}

TEST_F(SlotsTest, EvictedBulletsGiveTheirPlacesBack) {
  for (i32 i = 0; i < 30; ++i) Place(OBJ_BULLET_SPAWN_FIRST, 100.0f, 100.0f);
  FillWithStatics();
  ASSERT_EQ(g_EnemyBulletCount, 30);
  ASSERT_GE(Place(OBJ_SMALL_EFFECT, 0.0f, 0.0f), 0);
  // One spawn costs two bullets, 30 - 2 = 28. An evicted bullet must lower the count, or the
  // budget would stay short.
  EXPECT_EQ(g_EnemyBulletCount, 28);
  Object_ClearAll();
  EXPECT_EQ(g_EnemyBulletCount, 0);
}

TEST_F(SlotsTest, TheThirtyFirstBulletLivesOneFrameUncounted) {
  i32 last = -1;
  for (i32 i = 0; i < 31; ++i) last = Place(OBJ_BULLET_SPAWN_FIRST + i % 4, 100.0f, 100.0f);
  EXPECT_EQ(g_EnemyBulletCount, 30);
  EXPECT_TRUE(Obj(last).alive);
  EXPECT_TRUE(Obj(last).remove);
  EXPECT_FALSE(Obj(last - 1).remove);
  EXPECT_EQ(Obj(last).type, OBJ_BULLET);
  // The last pass had i = 30, and 30 % 4 = 2, so it used the third spawn code. The code chooses
  // the sprite, while the type becomes the common bullet type.
  EXPECT_EQ(Obj(last).spriteDef, OBJ_BULLET_SPAWN_FIRST + 30 % 4 + 107);
  Frames(1);
  EXPECT_FALSE(Obj(last).alive);
  EXPECT_EQ(CountLive(OBJ_BULLET), 30);
  // The extra bullet was never counted, so freeing it must not lower the count to 29.
  EXPECT_EQ(g_EnemyBulletCount, 30);
}

TEST_F(SlotsTest, HomingBulletCodesShareTheBulletLooks) {
  for (i32 c = 0; c < 4; ++c) {
    const i32 s = Place(OBJ_HOMING_SPAWN_FIRST + c, 100.0f, 100.0f);
    EXPECT_EQ(Obj(s).type, OBJ_HOMING_BULLET);
    EXPECT_EQ(Obj(s).spriteDef, 154 + c);
    EXPECT_EQ(Obj(s).layer, 8);
  }
}

struct BombCase {
  float speedX, speedY;
  bool thrown;
  i32 direction;
  float keptX, keptY;
};

// The larger speed component decides the direction and the other is zeroed: {3, 1} flies right as
// {3, 0}. The squared speed must reach 2, and 0.99 * 0.99 + 1 = 1.9801 misses it.
TEST_F(SlotsTest, BombDirectionAndTheSlowestThrow) {
  const BombCase cases[] = {
      {1.0f, 1.0f, true, 2, 0.0f, 1.0f},     // speed squared exactly 2: thrown; a tie is vertical
      {-1.0f, -1.0f, true, 0, 0.0f, -1.0f},  // up
      {0.99f, 1.0f, false, 2, 0, 0},         // just below 2
      {3.0f, 1.0f, true, 1, 3.0f, 0.0f},     // right
      {-3.0f, 0.0f, true, 3, -3.0f, 0.0f},   // left
      {0.0f, 6.0f, true, 2, 0.0f, 6.0f},     // down
  };
  for (const BombCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speedX << ", " << c.speedY);
    Object_ClearAll();
    // Occupies slot 0 so that the bomb takes slot 1. A refused bomb must put the cursor back from
    // 2 to 1.
    Place(OBJ_STATIC, 0.0f, 0.0f);
    const i32 thrownBefore = g_ZoneBombsThrown;
    const i32 s = Place(OBJ_BOMB, 100.0f, 100.0f, c.speedX, c.speedY);
    if (!c.thrown) {
      EXPECT_EQ(s, -1);
      EXPECT_EQ(g_ObjectSlotCursor, 1);  // back on the slot it had taken
      EXPECT_FALSE(Obj(1).alive);
      EXPECT_EQ(g_ZoneBombsThrown, thrownBefore);
      continue;
    }
    ASSERT_EQ(s, 1);
    EXPECT_EQ(Obj(s).direction, c.direction);
    EXPECT_FLOAT_EQ(Obj(s).speedX, c.keptX);
    EXPECT_FLOAT_EQ(Obj(s).speedY, c.keptY);
    EXPECT_GE(Obj(s).sprite, 0);
    EXPECT_EQ(g_ZoneBombsThrown, thrownBefore + 1);
  }
}

TEST_F(SlotsTest, SpawnDefaultsOfTheTypeTable) {
  g_CameraX = 37.6f;
  g_ZoneFrameCounter = 123;
  const i32 turret = Place(OBJ_TURRET, 10.0f, 20.0f);
  EXPECT_EQ(Obj(turret).origin, 37);
  EXPECT_EQ(Obj(turret).spawnFrame, 123);
  EXPECT_FLOAT_EQ(Obj(turret).size, 15.0f);
  EXPECT_FLOAT_EQ(Obj(turret).contactRadius, 15.0f);
  EXPECT_EQ(Obj(turret).timer, 5);
  EXPECT_EQ(Obj(turret).mark, 50);
  EXPECT_EQ(Obj(turret).child, -1);
  EXPECT_TRUE(Obj(turret).shootable && Obj(turret).harmful && Obj(turret).drift && !Obj(turret).passive);
  const i32 enemy = Place(OBJ_PATH_ENEMY, 10.0f, 20.0f, 1.0f, 2.0f);
  // The vertical speed of 2 passed in is discarded; the start height is kept as the anchor
  // instead.
  EXPECT_FLOAT_EQ(Obj(enemy).speedY, 0.0f);
  EXPECT_FLOAT_EQ(Obj(enemy).anchorY, 20.0f);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_ALIENS_SPAWNED), 1);
  const i32 large = Place(OBJ_LARGE_EFFECT, 100.0f, 100.0f);
  EXPECT_FLOAT_EQ(Obj(large).x, 52.0f);
  const i32 gun = Place(OBJ_SIDE_GUN_TWIN, -32.0f, -32.0f);
  EXPECT_TRUE(Obj(gun).passive && Obj(gun).kept);  // bombs and blasts pass it by
  // A shot takes its look from the weapon at spawn, so the weapon is set before each Place.
  g_Weapon = 15;
  EXPECT_EQ(Obj(Place(OBJ_SHOT, 0.0f, 0.0f)).spriteDef, 197);
  g_Weapon = 12;
  EXPECT_EQ(Obj(Place(OBJ_SHOT, 0.0f, 0.0f)).spriteDef, 196);
  g_Weapon = 5;
  EXPECT_EQ(Obj(Place(OBJ_SHOT, 0.0f, 0.0f)).spriteDef, 198);
}

TEST_F(SlotsTest, ZoneStartResetsWhatAZoneLeavesBehind) {
  // The values set here start away from their cleared state, so a reset missing from
  // Object_ClearAll shows up below.
  g_WeaponPodsTaken = 2;
  g_WhammyCount = 2;
  g_WhammyTimer = 40;
  g_ShipLayerHold = 30;
  g_BeamHitFlash = 2;
  g_SecurityProgress[1] = 3;
  g_WaveCounters[7] = 4;
  Place(OBJ_BULLET_SPAWN_FIRST, 0.0f, 0.0f);
  Object_ClearAll();
  EXPECT_EQ(g_WeaponPodsTaken, 0);
  EXPECT_EQ(g_WhammyCount, 0);
  EXPECT_EQ(g_WhammyTimer, 0);
  EXPECT_EQ(g_ShipLayerHold, 0);
  EXPECT_EQ(g_BeamHitFlash, 0);
  EXPECT_EQ(g_SecurityProgress[1], 0);
  EXPECT_EQ(g_WaveCounters[7], 0);
  EXPECT_EQ(g_EnemyBulletCount, 0);
  EXPECT_EQ(CountLive(OBJ_BULLET), 0);
  for (const LaserField& f : g_LaserFields) EXPECT_FALSE(f.active);
}

}  // namespace
