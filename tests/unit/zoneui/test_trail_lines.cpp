/*
 * Checks the trail behind the ship and the queue of lines by running updates and reading the
 * globals they fill. Trail_UpdateDraw hands each point down from the head to the next lower index,
 * fades it and adds the curve to the batch. LineList_Add stores lines, and LineList_Draw turns the
 * visible ones into strips unless another screen is up.
 */
#include <gtest/gtest.h>

#include "game/foundation/batch.h"
#include "game/foundation/prim.h"
#include "game/zone/linelist.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "tests/support/zone_fixture.h"

namespace {

class TrailTest : public ::testing::Test {
 protected:
  void SetUp() override { ZoneFixture_Apply(); }
};

// A colour leaving the head at alpha 0xFF keeps it down to point 30, then
// loses 9 a frame.
TEST_F(TrailTest, PointsFadeBelowPointThirty) {
  g_HeartbeatVolume = 120;
  // Sixty frames outlast the trip from point 51 to point 0, so no starting colour is left.
  for (i32 i = 0; i < 60; ++i) Trail_UpdateDraw();
  // Point 29 has lost 9 once (0xFF - 9 = 0xF6) and point 2 has lost it 28 times (255 - 252 = 3).
  // Point 1 would go below zero and stops at 0.
  struct Case {
    i32 point;
    u32 alpha;
  } cases[] = {{51, 0xFF}, {30, 0xFF}, {29, 0xF6}, {2, 3}, {1, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(g_TrailPoints[c.point].colour >> 24, c.alpha) << "point " << c.point;
  EXPECT_EQ(g_TrailPoints[51].colour, 0xFFFFFFFFu);
  // 238 segments: two vertices each.
  EXPECT_EQ(g_Batch.trailOpen, 1);
  EXPECT_EQ(g_Batch.trailCount, 2 * TRAIL_CURVE_POINTS);
  EXPECT_NEAR(g_TrailTexV, 238.0f - 238 * 1.005f, 1e-3);
}

TEST_F(TrailTest, ObjectiveHoldFreezesThePointsNotTheHead) {
  for (i32 i = 0; i < 5; ++i) Trail_UpdateDraw();
  TrailPoint before[TRAIL_POINTS];
  for (i32 i = 0; i < TRAIL_POINTS; ++i) before[i] = g_TrailPoints[i];
  g_ObjectiveHold = 20;
  // Moving the ship tells a head that still follows from the points that are frozen.
  g_ShipX += 30.0f;
  Trail_UpdateDraw();
  for (i32 i = 0; i < TRAIL_HEAD; ++i) {
    EXPECT_FLOAT_EQ(g_TrailPoints[i].y, before[i].y) << i;
    EXPECT_EQ(g_TrailPoints[i].colour, before[i].colour) << i;
  }
  EXPECT_NEAR(g_TrailPoints[TRAIL_HEAD].x, g_ShipX + 8.0f, 0.5f);
  // Without the hold the points move one along and drift with the scroll.
  g_ObjectiveHold = 0;
  Trail_UpdateDraw();
  // The snapshot is still valid because the held frame changed none of these points. The drift
  // grows with the index, here 10 / 3000.
  EXPECT_FLOAT_EQ(g_TrailPoints[10].y, before[11].y + g_ScrollSpeed + 10.0f / 3000.0f);
}

TEST_F(TrailTest, ResetDelayResetsOnceWhenItRunsOut) {
  g_ZoneFrameCounter = 100;
  for (i32 i = 0; i < 10; ++i) Trail_UpdateDraw();
  // With a delay of 2 the first frame only counts down, and the second puts the points at ship x +
  // 8 = 108.
  g_TrailResetDelay = 2;
  g_ShipX = 100.0f;
  Trail_UpdateDraw();
  EXPECT_NE(g_TrailPoints[0].x, 108.0f);
  Trail_UpdateDraw();
  for (i32 i = 0; i < TRAIL_HEAD; ++i) EXPECT_FLOAT_EQ(g_TrailPoints[i].x, 108.0f) << i;
  // Later frames let the trail stream out again.
  g_ShipX = 200.0f;
  for (i32 i = 0; i < 3; ++i) Trail_UpdateDraw();
  EXPECT_GT(g_TrailPoints[TRAIL_HEAD - 1].x, 150.0f);
  EXPECT_EQ(g_TrailResetDelay, 0);
}

TEST(LineListTest, CullingByTheFirstEnd) {
  // A line goes only if its first end is outside and its second end is beyond the same edge. In
  // the last row the first end is on screen, so the line stays although the other end is far out.
  struct Case {
    float x0, y0, x1, y1;
    bool culled;
  } cases[] = {
      {-20, 50, -15, 400, true},  {-20, 50, 5, 400, false}, {510, 10, 501, 10, true}, {510, 10, 400, 10, false},
      {100, -20, 100, -11, true}, {100, -20, 100, 50, false}, {100, 301, 120, 350, true}, {100, 301, 120, 200, false},
      {100, 100, 600, 400, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineList_IsCulled(c.x0, c.y0, c.x1, c.y1) != 0, c.culled) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
}

TEST(LineListTest, QueueTruncatesDropsAndHidesLines) {
  ZoneFixture_Apply();
  LineList_Clear();
  // The three lines beyond the capacity are dropped. Coordinates truncate towards zero, so -3.6 is
  // stored as -3.
  for (i32 i = 0; i < LINE_LIST_SIZE + 3; ++i) LineList_Add(10.7f, -3.6f, 200.2f, 50.9f, 2, 0xFF0000FFu);
  EXPECT_EQ(g_LineCount, LINE_LIST_SIZE);
  EXPECT_FLOAT_EQ(g_Lines[0].x0, 10.0f);
  EXPECT_FLOAT_EQ(g_Lines[0].y0, -3.0f);
  LineList_Clear();
  LineList_Add(100, 60, 300, 60, 2, 0xFF0000FFu);
  // Lies wholly to the left of the screen, which is why three queued lines make two strips.
  LineList_Add(-50, 60, -30, 60, 2, 0xFF0000FFu);
  LineList_Add(100, 90, 300, 90, 2, 0xFF00FF00u);
  struct Case {
    i32* flag;
    i32 strips;
  } cases[] = {{nullptr, 2}, {&g_MapViewOpen, 0}, {&g_Paused, 0}, {&g_BriefingCountdown, 0},
               {&g_ZoneCompleteCountdown, 0}};
  for (const Case& c : cases) {
    // Resets the cursor and the used marks, so that a row counts only its own strips.
    Prim_Init();
    if (c.flag) *c.flag = 1;
    LineList_Draw();
    if (c.flag) *c.flag = 0;
    EXPECT_EQ(g_Prim.stripCursor, c.strips);
    i32 used = 0;
    for (const StripRecord& s : g_Prim.strips) used += s.used;
    EXPECT_EQ(used, c.strips);
  }
}

}  // namespace
