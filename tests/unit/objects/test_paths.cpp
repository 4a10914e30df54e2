// Path enemies acting on the events their path reports.
#include "tests/unit/objects/objects_fixture.h"

namespace {

// Checks what a path enemy does when its path reports an event. EventPath rewrites path 5 to hold
// a single event, Enemy places an enemy on that path, and one frame is enough to trigger it. The
// path table is global, so EventPath has to run before the frame that should see the new event.
class PathEventsTest : public ObjectsTest {
 protected:
  // Path 5: one event, then waypoints at the start.
  static void EventPath(i32 event) {
    // Zeroing every record keeps old waypoints and events of the path from acting after the one
    // under test.
    for (PathRecord& r : g_EnemyPaths[5]) r = {0, 0, 0};
    g_EnemyPaths[5][0] = {0, 0, (i16)event};
  }
  static i32 Enemy() {
    const i32 e = Place(OBJ_PATH_ENEMY, 200.0f, 100.0f);
    Obj(e).pathId = 5;
    Obj(e).enemyKind = 4;
    Obj_SetSprite(&Obj(e), 186, 7, 0);
    Obj(e).timer = 4;
    return e;
  }
};

TEST_F(PathEventsTest, EventsOfThePath) {
  struct Case {
    i32 event;
    i32 spawnedType;  // -1 none
    i32 spawned;
    bool removed;
  };
  // Events 7 and 8 both drop a homing mine, but 7 also removes the enemy. Event 20 removes it and
  // drops nothing.
  const Case cases[] = {
      {4, OBJ_BULLET, 1, false},     {7, OBJ_MINE_HOMING, 1, true}, {8, OBJ_MINE_HOMING, 1, false},
      {9, OBJ_MINE_TIMED, 1, false}, {19, OBJ_BULLET, 2, false},    {20, -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    Object_ClearAll();
    g_Score = 0;
    EventPath(c.event);
    const i32 e = Enemy();
    Frames(1);
    if (c.spawnedType >= 0) {
      EXPECT_EQ(CountLive(c.spawnedType), c.spawned);
    }
    // A removed enemy may still carry its flag or already have lost its slot; either counts.
    EXPECT_EQ(Obj(e).remove != 0 || !Obj(e).alive, c.removed);
  }
}

TEST_F(PathEventsTest, BulletsTakeTheirTypeFromTheEnemysLook) {
  EventPath(4);
  Enemy();
  Frames(1);
  const i32 b = FirstLive(OBJ_BULLET);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Obj(b).spriteDef, 48 + 107);  // a look below 188 fires type 48
  EXPECT_EQ(Obj(b).timer, 199);
  Object_ClearAll();
  EventPath(19);
  Enemy();
  Frames(1);
  std::vector<i32> drops = AllLive(OBJ_BULLET);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(Obj(drops[0]).spriteDef, 48 + 107);
  // Slots are listed in order, so the second bullet is the type 50 one: 50 + 107 = 157.
  EXPECT_EQ(Obj(drops[1]).spriteDef, 50 + 107);
  EXPECT_FLOAT_EQ(Obj(drops[1]).speedY, 1.0f);
}

TEST_F(PathEventsTest, EndOfPathScoresAndSpoilsTheWave) {
  EventPath(20);
  const i32 e = Enemy();
  Obj(e).waveGenerator = 9;
  // One enemy left: a plain kill would bring this to zero and earn the bonus.
  g_WaveCounters[9] = 1;
  Frames(1);
  EXPECT_FALSE(Obj(e).alive);
  EXPECT_EQ(g_Score, 250);
  EXPECT_EQ(g_WaveCounters[9], 1);  // up one, down one: never zero
  EXPECT_EQ(CountLive(OBJ_GAUGE_REFILL), 0);
}

TEST_F(PathEventsTest, PauseVolleysAndRestart) {
  EventPath(11);
  i32 e = Enemy();
  Frames(1);
  EXPECT_EQ(Obj(e).delay, 60);
  Object_ClearAll();
  EventPath(15);
  e = Enemy();
  Frames(1);
  // Eight more frames take the count from 9 to 1, where the bullet is fired.
  EXPECT_EQ(Obj(e).count, 9);
  Frames(8);  // the count reaches 1: one aimed bullet, then a long wait
  EXPECT_EQ(CountLive(OBJ_BULLET), 1);
  EXPECT_EQ(Obj(e).count, 100);
  Object_ClearAll();
  EventPath(21);
  e = Enemy();
  const float y = Obj(e).y;
  Frames(1);
  // The restart anchors the path 4 units above where the enemy stood and rewinds the cursor, so
  // the path repeats from there.
  EXPECT_FLOAT_EQ(Obj(e).anchorY, y - 4.0f);
  EXPECT_EQ(Obj(e).pathCursor, 0);
}

}  // namespace
