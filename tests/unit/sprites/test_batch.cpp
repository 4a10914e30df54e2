/*
 * Checks the tables that collect triangles, lines, strips and the trail before they are drawn.
 * Triangles, lines and strips are given in a 480 x 272 space and stored doubled, while trail
 * vertices are already in drawing space. The add calls fill fixed-size tables and drop what does
 * not fit, the flush calls draw them, and the triangles and strips stay in place until a reset
 * empties them. Vertex w comes from shared globals, so the fixture sets these before each test.
 */
#include <gtest/gtest.h>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/batch.h"
#include "game/foundation/spriterender.h"
#include "game/frontend/game.h"

namespace {

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Batch_ResetAll();
    // The trail fields are cleared by hand, so that each test starts with a closed and empty
    // trail.
    g_Batch.trailOpen = 0;
    g_Batch.trailCount = 0;
    g_VertexW = 0.0f;
    g_CheatBendyMap = 0;
    g_GameState = 0;
  }
  void TearDown() override {
    g_CheatBendyMap = 0;
    // The tests change the game state, so it is put to a fixed value for whatever runs next.
    g_GameState = 52;
  }
};

TEST_F(BatchTest, TrianglesAreDoubledWithDepthAndVertexW) {
  g_VertexW = 0.25f;
  // Three corners, the layer, three colours and the depth. The corner (30, 20) is stored as (60,
  // 40).
  EXPECT_EQ(Batch_AddTriangle(10, 20, 30, 20, 10, 40, 0, 0xFF000080u, 0x00FF00FFu, 0x0000FFFFu, 0.75f), 0);
  const PlainVertex* v = g_Batch.triangles0;
  EXPECT_FLOAT_EQ(v[0].x, 20);
  EXPECT_FLOAT_EQ(v[0].y, 40);
  EXPECT_FLOAT_EQ(v[1].x, 60);
  EXPECT_FLOAT_EQ(v[1].y, 40);
  EXPECT_FLOAT_EQ(v[2].x, 20);
  EXPECT_FLOAT_EQ(v[2].y, 80);
  EXPECT_FLOAT_EQ(v[0].z, 0.75f);
  EXPECT_FLOAT_EQ(v[2].w, 0.25f);
  // 0xRRGGBBAA per corner.
  EXPECT_FLOAT_EQ(v[0].r, 1.0f);
  EXPECT_FLOAT_EQ(v[0].a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(v[1].g, 1.0f);
  EXPECT_FLOAT_EQ(v[1].r, 0.0f);
  EXPECT_FLOAT_EQ(v[2].b, 1.0f);
  EXPECT_EQ(Batch_AddTriangle(0, 0, 1, 1, 2, 2, 0, 0, 0, 0, 0), 1);
}

TEST_F(BatchTest, TriangleLayersStopAtTheirCapacity) {
  const struct {
    i32 layer;
    i32 capacity;
  } cases[] = {{0, 400}, {1, 150}, {2, 840}};
  for (const auto& c : cases) {
    for (i32 i = 0; i < c.capacity; ++i)
      ASSERT_EQ(Batch_AddTriangle(0, 0, 1, 0, 0, 1, c.layer, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0), i);
    // A full layer returns 0, which is also the index of the first triangle, so only the unchanged
    // count shows that nothing was added. A layer outside 0 to 2 returns 0 too.
    EXPECT_EQ(Batch_AddTriangle(5, 5, 6, 5, 5, 6, c.layer, 0, 0, 0, 0), 0) << "layer " << c.layer;
    EXPECT_EQ(g_Batch.triangleCount[c.layer], c.capacity);
  }
  for (i32 bad : {-1, 3}) EXPECT_EQ(Batch_AddTriangle(0, 0, 1, 0, 0, 1, bad, 0, 0, 0, 0), 0);
  // Empties layer 0 alone; layer 1 keeps its 150.
  Batch_ResetLayer0();
  EXPECT_EQ(g_Batch.triangleCount[0], 0);
  EXPECT_EQ(g_Batch.triangleCount[1], 150);
}

TEST_F(BatchTest, LineWFollowsTheBendyMapCheatOnlyInZonePlay) {
  // With the cheat on in state 1, w is (y - 480) / 480 of the doubled y: 0 gives -1, and 272
  // becomes 544 and gives 0.1333. Otherwise w is 1.
  const struct {
    i32 cheat, state;
    float w0, w1;
  } cases[] = {
      {1, 1, -1.0f, (544.0f - 480.0f) / 480.0f},
      {1, 0, 1.0f, 1.0f},
      {0, 1, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    Batch_ResetAll();
    g_CheatBendyMap = c.cheat;
    g_GameState = c.state;
    ASSERT_EQ(Batch_AddLine(0, 0, 0, 272, 0, 0xFF000080u, 0xFFFFFFFFu, 0.5f), 0);
    EXPECT_FLOAT_EQ(g_Batch.lines[0].w, c.w0);
    EXPECT_NEAR(g_Batch.lines[1].w, c.w1, 1e-6);
  }
  EXPECT_FLOAT_EQ(g_Batch.lines[0].r, 1.0f);
  EXPECT_FLOAT_EQ(g_Batch.lines[0].g, 0.0f);
  EXPECT_FLOAT_EQ(g_Batch.lines[0].a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(g_Batch.lines[1].y, 544.0f);
}

TEST_F(BatchTest, LinesStopAt970) {
  for (i32 i = 0; i < BATCH_LINES; ++i) ASSERT_EQ(Batch_AddLine(0, 0, 1, 1, 0, 0, 0, 0), i);
  // As with the triangles, a full table returns 0 and the count does not move.
  EXPECT_EQ(Batch_AddLine(9, 9, 9, 9, 0, 0, 0, 0), 0);
  EXPECT_EQ(g_Batch.lineCount, BATCH_LINES);
}

TEST_F(BatchTest, StripsTakeAbgrColoursAndOnlyThirtyOpen) {
  // Strip colours run 0xAABBGGRR, the reverse of the triangles: 0x80FF0000 is blue at half alpha.
  EXPECT_EQ(Batch_BeginStrip(1, 2, 3, 4, 5, 6, 0x80FF0000u, 0xFF0000FFu, 0, 0, 0.3f), 0);
  const PlainVertex* v = g_Batch.strips[0];
  EXPECT_FLOAT_EQ(v[0].r, 0.0f);
  EXPECT_FLOAT_EQ(v[0].g, 0.0f);
  EXPECT_FLOAT_EQ(v[0].b, 1.0f);
  EXPECT_NEAR(v[0].a, 0.5f, 0.003f);
  EXPECT_FLOAT_EQ(v[1].r, 1.0f);
  EXPECT_FLOAT_EQ(v[2].x, 10.0f);
  EXPECT_FLOAT_EQ(v[0].w, 0.0f);
  EXPECT_EQ(Batch_AddStripVertex(7, 8, 0xFFFFFFFFu), 0);
  EXPECT_FLOAT_EQ(v[3].x, 14.0f);
  EXPECT_FLOAT_EQ(v[3].z, 0.3f);  // copied from the strip's first vertex
  EXPECT_EQ(g_Batch.stripHeaders[0].count, 4);
  for (i32 i = 1; i < BATCH_STRIPS; ++i) ASSERT_EQ(Batch_BeginStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), i);
  // Unlike the triangles and lines, a refused strip returns -1. No strip is then current, so the
  // next vertex must not land in strip 29.
  EXPECT_EQ(Batch_BeginStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), -1);
  i32 lastCount = g_Batch.stripHeaders[29].count;
  Batch_AddStripVertex(1, 1, 0);
  EXPECT_EQ(g_Batch.stripHeaders[29].count, lastCount);
  Batch_ResetAll();
  EXPECT_EQ(g_Batch.stripCursor, -1);
  EXPECT_EQ(g_Batch.stripHeaders[0].open, 0);
  EXPECT_EQ(g_Batch.stripHeaders[0].count, 0);
  Batch_AddStripVertex(1, 1, 0);  // no strip open: nothing
  EXPECT_EQ(g_Batch.stripHeaders[0].count, 0);
}

TEST_F(BatchTest, StripHoldsAtMost500Vertices) {
  Batch_BeginStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Opening the strip already stored three vertices, so the count starts at 3. The return value is
  // 0 whether or not a vertex fits; the count tells them apart.
  for (i32 i = 3; i < BATCH_STRIP_VERTICES; ++i) ASSERT_EQ(Batch_AddStripVertex(1, 1, 0), 0);
  EXPECT_EQ(g_Batch.stripHeaders[0].count, 500);
  EXPECT_EQ(Batch_AddStripVertex(1, 1, 0), 0);
  EXPECT_EQ(g_Batch.stripHeaders[0].count, 500);
}

TEST_F(BatchTest, FlushedStripsTakeVertexWAndClose) {
  Batch_BeginStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Set after the strip was opened, to show that the value at the time of the flush is the one
  // used.
  g_VertexW = 0.4f;
  Batch_FlushStrips();
  EXPECT_FLOAT_EQ(g_Batch.strips[0][2].w, 0.4f);
  EXPECT_EQ(g_Batch.stripHeaders[0].open, 0);
  EXPECT_EQ(g_Batch.stripHeaders[0].count, 3);
}

TEST_F(BatchTest, TrailTexelFormulas) {
  // u maps to 64 + 127u, moved 1/128 towards the middle: 0.25 gives 95.75 + 0.0078125, and from
  // 0.5 on it is subtracted. v is flipped: 2.0390625 + 254(1 - v), so 0 gives 256.0390625.
  const struct {
    float u, v, tu, tv;
  } cases[] = {
      {0.25f, 0.0f, 95.7578125f, 256.0390625f},
      {0.75f, 1.0f, 159.2421875f, 2.0390625f},
      {0.5f, 0.5f, 127.5f - 1.0f / 128.0f, 129.0390625f},
  };
  Batch_BeginTrailStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const auto& c : cases) Batch_AddTrailVertex(100, 200, c.u, c.v, 0x80FF0000u);
  for (i32 i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(g_Batch.trail[i].u, cases[i].tu) << i;
    EXPECT_FLOAT_EQ(g_Batch.trail[i].v, cases[i].tv) << i;
  }
  EXPECT_FLOAT_EQ(g_Batch.trail[0].x, 100.0f);  // already in drawing space
  EXPECT_FLOAT_EQ(g_Batch.trail[0].z, 0.5f);
  EXPECT_FLOAT_EQ(g_Batch.trail[0].w, 1.0f);
  EXPECT_FLOAT_EQ(g_Batch.trail[0].b, 1.0f);
  // Offers 600 vertices in all; those beyond the capacity are dropped.
  for (i32 i = 3; i < 600; ++i) Batch_AddTrailVertex(0, 0, 0, 0, 0);
  EXPECT_EQ(g_Batch.trailCount, BATCH_TRAIL_VERTICES);
  Batch_FlushTrailStrip();
  EXPECT_EQ(g_Batch.trailOpen, 0);
}

TEST_F(BatchTest, TrailFlushWithoutVerticesJustCloses) {
  Batch_BeginTrailStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(g_Batch.trailOpen, 1);
  Batch_FlushTrailStrip();
  EXPECT_EQ(g_Batch.trailOpen, 0);
}

TEST_F(BatchTest, FlushedTriangleLayerKeepsItsContentsUntilReset) {
  Batch_AddTriangle(0, 0, 1, 0, 0, 1, 2, 0, 0, 0, 0);
  Batch_FlushTriangles(2);
  // The second flush still finds the triangle, because flushing does not lower the count.
  Batch_FlushTriangles(2);
  EXPECT_EQ(g_Batch.triangleCount[2], 1);
  Batch_ResetAll();
  EXPECT_EQ(g_Batch.triangleCount[2], 0);
}

TEST(BatchColour, SwapReversesTheBytes) {
  EXPECT_EQ(Batch_SwapColourBytes(0x11223344u), 0x44332211u);
  // Swapping twice gives back the input, so one function converts between 0xRRGGBBAA and
  // 0xAABBGGRR in both directions.
  EXPECT_EQ(Batch_SwapColourBytes(Batch_SwapColourBytes(0xA1B2C3D4u)), 0xA1B2C3D4u);
}

}  // namespace
