/*
 * Checks shapes at three levels: the triangle tables, the path of one triangle through
 * Prim_DrawShape into the batch, and the effects that Prim_DrawShapeEffects animates. One call to
 * the latter stands for one frame, so the tests count frames by calling it in loops. Sizes, scales
 * and slots live in globals that persist between calls, and later checks in a test build on the
 * values that earlier ones left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/foundation/batch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/prim.h"
#include "game/foundation/shapes.h"
#include "game/frontend/game.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "tests/support/zone_fixture.h"

namespace {

TEST(ShapeTest, TablesHaveTheirCountsAndExtents) {
  struct Case {
    i32 count;
    float extent;
  } cases[SHAPE_COUNT] = {
      {192, 1.791f}, {64, 0.842f}, {48, 1.523f}, {32, 1.601f}, {66, 1.697f},  {80, 1.0f},   {220, 1.025f}, {253, 1.217f},
      {240, 2.511f}, {282, 1.478f}, {392, 1.353f}, {278, 1.185f}, {164, 1.0f}, {233, 1.0f}, {140, 1.0f},   {198, 1.0f},
  };
  for (i32 s = 0; s < SHAPE_COUNT; ++s) {
    EXPECT_EQ(g_ShapeTables[s].count, cases[s].count) << "shape " << s;
    float extent = 0;
    // A triangle is six floats, three x, y pairs, and the extent is the largest absolute value on
    // either axis.
    for (i32 i = 0; i < 6 * g_ShapeTables[s].count; ++i) extent = std::fmax(extent, std::fabs(g_ShapeTables[s].triangles[i]));
    EXPECT_NEAR(extent, cases[s].extent, 0.0005f) << "shape " << s;
  }
  const float first[6] = {0.588f, 0.809f, 0.707f, 0.707f, 0.56f, 0.56f};
  for (i32 i = 0; i < 6; ++i) EXPECT_NEAR(g_ShapeTables[SHAPE_RING].triangles[i], first[i], 0.0015f) << i;
}

TEST(ShapeTest, DrawingSnapsToWholeUnits) {
  Batch_ResetAll();
  const float tri[6] = {0.555f, -0.333f, -0.019f, 1.0f, 0.0f, 0.0f};
  // Offset and position are truncated separately and towards zero. For the first x, 0.555 * 100
  // gives 55 and 240.7 gives 240, so 295, where truncating the sum 296.2 would give 296. For the
  // first y, -33.3 becomes -33, not -34.
  Prim_DrawShape(tri, 1, 240.7f, 136.9f, 0.0f, 100.0f, 100.0f, 0xFF0000FFu, 0);
  ASSERT_EQ(g_Batch.triangleCount[SHAPE_LAYER], 1);
  const float expected[3][2] = {{55 + 240, -33 + 136}, {-1 + 240, 100 + 136}, {240, 136}};
  for (i32 v = 0; v < 3; ++v) {
    // The batch doubles into the drawing space.
    EXPECT_FLOAT_EQ(g_Batch.triangles2[v].x, 2 * expected[v][0]) << v;
    EXPECT_FLOAT_EQ(g_Batch.triangles2[v].y, 2 * expected[v][1]) << v;
  }
  EXPECT_FLOAT_EQ(g_Batch.triangles2[0].r, 1.0f);  // 0xAABBGGRR: red in the low byte
  EXPECT_FLOAT_EQ(g_Batch.triangles2[0].b, 0.0f);
  // A quarter turn moves (1, 0) to (0, 1); coordinates keep to 16 bits.
  Batch_ResetAll();
  const float unit[6] = {1, 0, 0, 0, 0, 0};
  Prim_DrawShape(unit, 1, 0, 0, 1.5707964f, 50, 50, ~0u, 0);
  EXPECT_NEAR(g_Batch.triangles2[0].x, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(g_Batch.triangles2[0].y, 100.0f);
  Batch_ResetAll();
  Prim_DrawShape(unit, 1, 0, 0, 0.0f, 40000, 1, ~0u, 0);
  // 40000 wraps to 40000 - 65536 = -25536 in 16 bits, and doubling makes that -51072.
  EXPECT_FLOAT_EQ(g_Batch.triangles2[0].x, 2.0f * (float)(i16)40000);
}

TEST(ShapeTest, BandColours) {
  // Styles 2 and 3 swap the given colour for green and red, while 4 and 1 keep it. The edge
  // carries the full alpha in its top byte; the band's alpha differs from it only for style 2,
  // where 0xFF becomes 0xDD and 0x40 becomes 0.
  struct Case {
    i32 style;
    u32 alpha, band, edge;
  } cases[] = {
      {2, 0x40000000u, 0, 0x4000FF00u},           {2, 0xFF000000u, 0xDD000000u, 0xFF00FF00u},
      {3, 0x60000000u, 0x60000000u, 0x600000FFu}, {4, 0x80000000u, 0x80000000u, 0x80FFCB26u},
      {1, 0x80000000u, 0x80000000u, 0x80000000u + 0x00FFCB26u},
  };
  for (const Case& c : cases) {
    u32 band, edge;
    Prim_BandColours(c.style, c.alpha, 0x00FFCB26u, &band, &edge);
    EXPECT_EQ(band, c.band) << c.style << " " << std::hex << c.alpha;
    EXPECT_EQ(edge, c.edge) << c.style << " " << std::hex << c.alpha;
  }
}

TEST(ShapeTest, ShieldGrowsShrinksAndStops) {
  ZoneFixture_Reset();
  g_TrailChoice = 3;
  g_TeleportState = 4;
  for (i32 i = 0; i < 18; ++i) Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_ShieldSize, 361.0f);
  // One more frame shows that growth stops at 361.
  Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_ShieldSize, 361.0f);
  g_TeleportState = 0;
  // The size changes by 20 a frame: 361 - 17 * 20 = 21, which is where the countdown reaches 0.
  for (i32 i = 0; i < 17; ++i) Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_ShieldSize, 21.0f);
  EXPECT_EQ(g_ShieldCountdown, 0);
  // Run out: nothing drawn, and no shape-effect slot is marked.
  const float spin = g_VectorSpin;
  Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_ShieldSize, 21.0f);
  EXPECT_FLOAT_EQ(g_VectorSpin, spin);
  for (const ShapeEffect& e : g_Prim.shapeEffects) EXPECT_EQ(e.used, 0);
  // Growth picks up from the size that was left: 21 + 20 = 41.
  g_TeleportState = 4;
  Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_ShieldSize, 41.0f);
}

TEST(ShapeTest, QueueAndBackground) {
  ZoneFixture_Reset();
  Prim_QueueShapeEffect(5, 100, 100, 0, 10, 10, ~0u, 0);
  Prim_QueueShapeEffect(16, 100, 100, 0, 10, 10, ~0u, 0);
  // While the hold is on, drawing keeps the queued effects; the first draw without it uses them
  // up.
  g_ObjectiveHold = 20;
  Prim_DrawShapeEffects();
  EXPECT_EQ(g_Prim.shapeEffects[0].used, 1);
  EXPECT_EQ(g_Prim.shapeEffects[1].used, 1);
  g_ObjectiveHold = 0;
  Prim_DrawShapeEffects();
  EXPECT_EQ(g_Prim.shapeEffects[0].used, 0);
  EXPECT_EQ(g_Prim.shapeEffects[1].used, 0);

  g_CheatMenuPolys = 1;
  g_GameState = GAME_MENU;
  g_SelectedButton = 13;
  g_RenderKeepFrame = 1;
  // Enough frames for each scale to settle on its target for button 13.
  for (i32 i = 0; i < 400; ++i) Prim_DrawShapeEffects();
  EXPECT_EQ(g_RenderKeepFrame, 0);
  EXPECT_FLOAT_EQ(g_BackgroundScale[0], 200.0f);
  EXPECT_FLOAT_EQ(g_BackgroundScale[3], 280.0f);
  // Another button moves the target, and one frame brings the scale 3 nearer: 200 to 203.
  g_SelectedButton = 14;
  Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_BackgroundScale[0], 203.0f);
  // Outside the menu the scale stays where it was.
  g_GameState = GAME_PLAY;
  Prim_DrawShapeEffects();
  EXPECT_FLOAT_EQ(g_BackgroundScale[0], 203.0f);
  struct Case {
    // A step of 3 takes 10 towards 5 as 7, but 6 stops at 5 instead of overshooting to 3.
    float current, target, result;
  } cases[] = {{10, 5, 7}, {6, 5, 5}, {5, 10, 8}, {9, 10, 10}, {4, 4, 4}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Prim_Approach(c.current, c.target, 3), c.result);
  // The flag is global and would otherwise stay on for tests that run later.
  g_CheatMenuPolys = 0;
}

}  // namespace
