/*
 * Queues shapes through the Prim functions and reads the resulting records straight out of g_Prim,
 * or out of g_Batch after a flush. The pools and cursors are global, so the expected slot numbers
 * hold only because SetUp resets them before each test, and tests that queue several rounds clear
 * or initialise again in between. Effects with random jitter are checked by how many random
 * numbers they use, not by their values. Several tests also fill a pool to its end to pin down
 * what happens to the next request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/foundation/batch.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

namespace {

class PrimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prim_Init();
    Batch_ResetAll();
  }
  i32 UsedQuads() {
    i32 n = 0;
    // The comparison adds 0 or 1 for a slot, whatever non-zero value used may hold.
    for (const QuadRecord& q : g_Prim.quads) n += q.used != 0;
    return n;
  }
};

TEST_F(PrimTest, ThickLineCornersAndCulling) {
  // The width counts to each side of the line: 2 around y 100 gives edges at 102 and 98. Corners 0
  // and 1 belong to the first end, 2 and 3 to the second.
  i32 slot = Prim_QueueLine(10, 100, 110, 100, 2, 0xFF00FF00u, 1, 0);
  ASSERT_EQ(slot, 0);
  const QuadRecord& q = g_Prim.quads[0];
  const float xs[4] = {10, 10, 110, 110}, ys[4] = {102, 98, 102, 98};
  for (i32 k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(q.x[k], xs[k]) << k;
    EXPECT_FLOAT_EQ(q.y[k], ys[k]) << k;
  }
  EXPECT_FLOAT_EQ(q.cachedLength, 100);

  // A line is kept when at least one end lies in the window. The one from y -41 to 301 crosses the
  // whole picture and is still dropped, as neither end is inside, while ends at exactly 300 and
  // -40 count as inside.
  struct Case {
    float x0, y0, x1, y1;
    bool queued;
  } cases[] = {
      {-50, 0, -60, 10, false}, {-50, 0, 10, 10, true}, {501, 0, 600, 0, false},
      {0, -41, 0, 301, false},  {0, 300, 0, -40, true}, {20, 20, 20, 20, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Prim_QueueLine(c.x0, c.y0, c.x1, c.y1, 3, ~0u, 1, 0) >= 0, c.queued) << c.x0 << "," << c.y0;
  // A zero-length line takes length 0.1 and no offsets: a point.
  const QuadRecord& z = g_Prim.quads[3];
  // The first line took slot 0 and the three queued cases took slots 1 to 3, so quads[3] is the
  // last case.
  EXPECT_FLOAT_EQ(z.cachedLength, 0.1f);
  for (i32 k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(z.x[k], 20);

  // Fills what is left of the pool. The line after it lies inside the window, so its -1 comes from
  // the full pool and not from culling.
  for (i32 i = UsedQuads(); i < PRIM_QUADS; ++i) Prim_QueueFilledRect(0, 0, 1, 1, ~0u);
  EXPECT_EQ(Prim_QueueLine(0, 0, 10, 10, 1, ~0u, 1, 0), -1);
}

TEST_F(PrimTest, RingsAreFansOfQuads) {
  // Ten steps of 36 degrees make five quads, because a quad spans two steps: corner 1 is the
  // centre and corners 0, 2 and 3 lie on the circle. Corner 2 is one step round, at x 100 - 20 sin
  // 36, about 88.24.
  EXPECT_EQ(Prim_QueueRing(100, 100, 20, 0, ~0u, 10), 5);
  const QuadRecord& q = g_Prim.quads[0];
  EXPECT_NEAR(q.x[0], 100, 1e-4);  // P(0): straight below the centre
  EXPECT_NEAR(q.y[0], 120, 1e-4);
  EXPECT_FLOAT_EQ(q.x[1], 100);
  EXPECT_FLOAT_EQ(q.y[1], 100);
  EXPECT_NEAR(q.x[2], 100 - 20 * std::sin(36 * M_PI / 180), 1e-4);
  for (i32 i = 0; i < 5; ++i) {  // every outer corner on the circle
    const QuadRecord& r = g_Prim.quads[i];
    for (i32 k : {0, 2, 3}) EXPECT_NEAR(std::hypot(r.x[k] - 100, r.y[k] - 100), 20, 1e-3);
  }
  Prim_ClearBatches();
  // Leaves two free slots for a ring that needs five. The ring is cut short, and the result tells
  // how many quads were queued.
  for (i32 i = 0; i < PRIM_QUADS - 2; ++i) Prim_QueueFilledRect(0, 0, 1, 1, ~0u);
  EXPECT_EQ(Prim_QueueRing(0, 0, 5, 5, ~0u, 10), 2);
}

TEST_F(PrimTest, LightningSplitsWhileTheJitterIsTen) {
  // The counts fit a jitter that halves at each split, with two random numbers a split and two
  // quads a final piece. From 40 the splits happen at 40, 20 and 10: 1 + 2 + 4 = 7 splits use 14
  // numbers and leave 8 pieces, so 16 quads. At 9.9 the line stays whole.
  struct Case {
    float jitter;
    u32 draws;
    i32 quads;
  } cases[] = {{9.9f, 0, 2}, {10, 2, 4}, {40, 14, 16}};
  for (const Case& c : cases) {
    Prim_ClearBatches();
    // The counter runs on from earlier draws, so only the difference is compared.
    u32 before = Random_DrawCount();
    Prim_QueueLightning(100, 50, 100, 200, c.jitter, 0xFF0000FFu);
    EXPECT_EQ(Random_DrawCount() - before, c.draws) << c.jitter;
    EXPECT_EQ(UsedQuads(), c.quads) << c.jitter;
  }
}

TEST_F(PrimTest, BeamsAreTwoHalvesSharingTheCentreLine) {
  // Equal arguments still take a new entry each time, and the core beams have a pool of their own
  // that starts at 0 again.
  EXPECT_EQ(Prim_QueueBeamGlow(10, 100, 110, 100, 2, 0x11223344u, 1, 7), 0);
  EXPECT_EQ(Prim_QueueBeamGlow(10, 100, 110, 100, 2, 0x11223344u, 1, 7), 1);
  EXPECT_EQ(Prim_QueueBeamCore(0, 0, 0, 0, 2, ~0u, 1, 1), 0);
  const BeamEntry& e = g_Prim.beamGlow[0];
  // Corners 1 and 3 of both halves sit on the centre line at y 100. The first half reaches out to
  // 102, the second to 98.
  const float y0[4] = {102, 100, 102, 100}, y1[4] = {98, 100, 98, 100}, xs[4] = {10, 10, 110, 110};
  for (i32 k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(e.half[0].x[k], xs[k]);
    EXPECT_FLOAT_EQ(e.half[0].y[k], y0[k]);
    EXPECT_FLOAT_EQ(e.half[1].y[k], y1[k]);
  }
  EXPECT_FLOAT_EQ(e.half[1].value, 7);
  for (i32 i = 2; i < PRIM_BEAMS; ++i) Prim_QueueBeamGlow(0, 0, 1, 1, 1, ~0u, 1, 0);
  EXPECT_EQ(Prim_QueueBeamGlow(0, 0, 1, 1, 1, ~0u, 1, 0), -1);
}

TEST_F(PrimTest, ZigzagStripDrawsExactlyTheTenPiecesOfTheLine) {
  u32 before = Random_DrawCount();
  Prim_QueueZigzagStrip(0, 100, 100, 100, 3, 0x40FFFFFFu);
  EXPECT_EQ(Random_DrawCount() - before, (u32)PRIM_FLICKER_PIECES);
  EXPECT_EQ(g_Prim.stripCursor, 1);
  const StripRecord& s = g_Prim.strips[0];
  ASSERT_EQ(s.used, 1);
  // Two vertices start the strip and each of the ten pieces adds two: 2 + 2 x 10 = 22.
  ASSERT_EQ(s.count, 22);
  float lo = 1e9f, hi = -1e9f;
  for (i32 i = 0; i < s.count; ++i) {
    lo = std::fmin(lo, s.vertices[i].x);
    hi = std::fmax(hi, s.vertices[i].x);
    EXPECT_FLOAT_EQ(std::fabs(s.vertices[i].y - 100), 3) << i;
  }
  EXPECT_FLOAT_EQ(lo, 0);
  EXPECT_FLOAT_EQ(hi, 100);
  EXPECT_FLOAT_EQ(s.vertices[22].x, 110);  // the eleventh piece is held but not drawn
}

TEST_F(PrimTest, ZigzagSegmentsLightThePieceAtTheSparkPosition) {
  // The whole part of the position picks the piece, so 4.5 lights piece 4, whose end vertices are
  // 10 and 11.
  g_Prim.sparkPosition = 4.5f;
  Prim_QueueZigzagSegments(0, 0, 100, 0, 0, 0x10203040u);
  const StripRecord& s = g_Prim.strips[0];
  // Piece i ends at vertices 2i + 2 and 2i + 3.
  EXPECT_EQ(s.vertices[2 * 4 + 2].colour, 0xFFFFFFFFu);
  // The other pieces keep the red, green and blue they were queued with. Alpha is masked out of
  // the comparison.
  for (i32 i : {0, 3, 5, 9}) EXPECT_EQ(s.vertices[2 * i + 2].colour & 0x00FFFFFFu, 0x00203040u) << i;
  EXPECT_FLOAT_EQ(std::fabs(s.vertices[0].y), 2);  // width 2, scale 1
}

TEST_F(PrimTest, StripVerticesStopAtTheStripSize) {
  // Nothing moves stripCursor here, so all the segments go to strip 0 until it is full. The quads
  // that follow find it full and must leave the count alone.
  for (i32 i = 0; i < 150; ++i) Prim_QueueStripSegment((float)i, 0, (float)i + 1, 0, 1, ~0u, 1);
  EXPECT_EQ(g_Prim.strips[0].count, PRIM_STRIP_VERTICES);
  for (i32 i = 0; i < 150; ++i) Prim_QueueStripQuad(0, 0, 1, 1, 2, 2, 3, 3, ~0u, 0);
  EXPECT_EQ(g_Prim.strips[0].count, PRIM_STRIP_VERTICES);
  // Nothing spilled into the next strip.
  const StripRecord& next = g_Prim.strips[1];
  EXPECT_EQ(next.used, 0);
  for (const StripVertex& v : next.vertices) ASSERT_EQ(v.colour, 0u);
}

TEST_F(PrimTest, StripQuadLooksPickEdgeColours) {
  // Odd vertices are the inner edge and even ones the outer. Colour 0 stands for the default strip
  // colour, 0x30FFFFFF after Prim_Init. Look 10 clears both edges, looks 2 and 3 fade the outer
  // edge to clear white, and looks 1, 5 and 6 take it to 0.
  struct Case {
    u32 colour;
    i32 look;
    u32 inner, outer;
  } cases[] = {
      {0, 0, 0x30FFFFFF, 0x30FFFFFF},          {0x80112233, 0, 0x80112233, 0x80112233},
      {0, 10, 0, 0},                           {0, 1, 0x30FFFFFF, 0},
      {0x80112233, 2, 0x80112233, 0x00FFFFFF}, {0x80112233, 3, 0x80112233, 0x00FFFFFF},
      {0x80112233, 5, 0x80112233, 0},          {0x80112233, 6, 0x80112233, 0},
  };
  for (const Case& c : cases) {
    // Starts every case with an empty strip 0; otherwise the four vertices would be added behind
    // those of the case before.
    Prim_Init();
    Prim_QueueStripQuad(0, 0, 1, 0, 0, 1, 1, 1, c.colour, c.look);
    const StripRecord& s = g_Prim.strips[0];
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.vertices[0].colour, c.outer) << c.look;
    EXPECT_EQ(s.vertices[1].colour, c.inner) << c.look;
    EXPECT_EQ(s.vertices[2].colour, c.outer) << c.look;
    EXPECT_EQ(s.vertices[3].colour, c.inner) << c.look;
  }
  // Look 1 over a faint default colour leaves both edges clear.
  Prim_Init();
  g_Prim.defaultStripColour = 0x20FFFFFF;
  Prim_QueueStripQuad(0, 0, 1, 0, 0, 1, 1, 1, 0, 1);
  EXPECT_EQ(g_Prim.strips[0].vertices[1].colour, 0u);
  // During a fade the alpha follows it.
  Prim_Init();
  // A fade in begins at alpha 0, so 0xFF112233 keeps its colour but loses its alpha, and the
  // default strip colour does the same.
  Prim_StartFadeIn();
  Prim_QueueStripQuad(0, 0, 1, 0, 0, 1, 1, 1, 0xFF112233u, 5);
  EXPECT_EQ(g_Prim.strips[0].vertices[1].colour, 0x00112233u);
  EXPECT_EQ(g_Prim.defaultStripColour, 0x00FFFFFFu);
}

TEST_F(PrimTest, VectorFadeSteps) {
  // Fading out takes 7 a step from 255: 34 steps leave 255 - 238 = 17, and the next one goes
  // straight to 0 instead of 10. Fading in adds 8 a step: 31 steps give 248, and the 32nd is held
  // at 255. Cases run on from each other, so each start must also set the alpha anew.
  struct Case {
    bool in;
    i32 steps;
    u32 alpha;
  } cases[] = {{false, 1, 248}, {false, 2, 241}, {false, 34, 17}, {false, 35, 0}, {false, 50, 0},
               {true, 31, 248}, {true, 32, 255}, {true, 40, 255}};
  for (const Case& c : cases) {
    if (c.in) Prim_StartFadeIn();
    else Prim_StartFadeOut();
    for (i32 i = 0; i < c.steps; ++i) Prim_StepFade();
    EXPECT_EQ(g_Prim.fadeAlpha, c.alpha) << c.in << " " << c.steps;
  }
  EXPECT_EQ(g_Prim.fadingIn, 0);
}

TEST_F(PrimTest, QuadFlushSendsTwoTrianglesPerQuadUnderTheFade) {
  Prim_QueueFilledRect(0, 0, 10, 10, 0xFF332211u);
  Prim_QueueFilledRect(0, 0, 10, 10, 0x10332211u);
  Prim_StartFadeOut();
  // The flush itself takes the first fade step. A quad gets the lower of its own alpha and the
  // fade: 0xFF comes down to 248, while 0x10 stays. A quad sends six vertices, so index 6 is the
  // first of the second quad.
  Prim_FlushQuads();  // fade alpha 248
  EXPECT_EQ(g_Batch.triangleCount[0], 4);
  EXPECT_NEAR(g_Batch.triangles0[0].a, 248 / 255.0f, 1e-6);
  EXPECT_NEAR(g_Batch.triangles0[0].r, 0x11 / 255.0f, 1e-6);
  EXPECT_NEAR(g_Batch.triangles0[6].a, 0x10 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(g_Batch.triangles0[2].x, 20);  // corner 2 = (x1, y0), doubled
  EXPECT_EQ(UsedQuads(), 2);                      // drawn again next frame
}

TEST_F(PrimTest, SegmentFlushDrawsTheFirst970SlotsInItsWindow) {
  EXPECT_EQ(Prim_QueueSegment(0, -5, 10, 10, ~0u), 0);
  EXPECT_EQ(Prim_QueueSegment(0, 300, 10, 10, ~0u), 1);
  EXPECT_EQ(Prim_QueueSegment(0, -2, 10, 10, ~0u), 2);
  for (i32 i = 3; i < 1000; ++i) Prim_QueueSegmentPale(0, 0, 1, 1);
  // Empties the line batch so that lineCount holds only what the flush adds.
  Batch_ResetAll();
  Prim_FlushSegments();
  // One of the first three segments falls outside the window, hence the minus one. Slots the flush
  // reaches are freed, while slot 970 is queued but out of reach and stays used.
  EXPECT_EQ(g_Batch.lineCount, PRIM_SEGMENTS_DRAWN - 1);
  EXPECT_EQ(g_Prim.segments[0].used, 0);
  EXPECT_EQ(g_Prim.segments[969].used, 0);
  EXPECT_EQ(g_Prim.segments[970].used, 1);

  // The ring wraps after 2,280 writes.
  Prim_ClearSegments();
  // Exactly fills the ring, so the next write lands on slot 0 over the oldest segment.
  for (i32 i = 0; i < PRIM_SEGMENTS; ++i) Prim_QueueSegment(0, 0, 1, 1, ~0u);
  EXPECT_EQ(Prim_QueueSegment(0, 0, 1, 1, ~0u), 0);
}

TEST_F(PrimTest, ResetSegmentsDrawsTwoNumbersPerSlot) {
  Prim_QueueSegment(1, 1, 2, 2, ~0u);
  g_Prim.stripCursor = 5;
  g_Prim.outlineSlideOffset = 3;
  u32 before = Random_DrawCount();
  Prim_ResetSegments();
  EXPECT_EQ(Random_DrawCount() - before, 2u * PRIM_SEGMENTS);
  EXPECT_EQ(g_Prim.segments[0].used, 0);
  // The cursor names the last slot written and moves before a write, so -1 makes the next segment
  // take slot 0.
  EXPECT_EQ(g_Prim.segmentCursor, -1);
  EXPECT_EQ(g_Prim.stripCursor, 0);
  EXPECT_FLOAT_EQ(g_Prim.outlineSlideOffset, 40);
  for (i32 i = 0; i < PRIM_SEGMENTS; ++i) {
    ASSERT_GE(g_Prim.wobble[i].a, -0.5f);
    ASSERT_LT(g_Prim.wobble[i].b, 0.5f);
    ASSERT_EQ(g_Prim.wobble[i].slot, i);
  }
  Prim_ClearSegmentWobble();
  EXPECT_EQ(g_Prim.wobble[7].slot, 0);
}

TEST_F(PrimTest, ScanLinesAndShapeEffects) {
  Scanline_Draw(1);
  EXPECT_EQ(UsedQuads(), 72);
  Prim_ClearBatches();
  Scanline_Draw(0);
  EXPECT_EQ(UsedQuads(), 106);
  EXPECT_FLOAT_EQ(g_Prim.quads[0].y[0], 4);
  EXPECT_FLOAT_EQ(g_Prim.quads[0].y[1], 5);

  // The effects form a ring of ten: the eleventh, shape 10, replaces shape 0 in slot 0, and the
  // index is left on slot 1, the next to be written.
  for (i32 i = 0; i < 11; ++i) Prim_QueueShapeEffect(i, 0, 0, 0, 1, 1, ~0u, 0);
  EXPECT_EQ(g_Prim.shapeEffects[0].shape, 10);
  EXPECT_EQ(g_Prim.shapeEffects[1].shape, 1);
  EXPECT_EQ(g_Prim.shapeEffectIndex, 1);
}

TEST_F(PrimTest, DeathRingsFollowTheTimer) {
  g_ShipX = 100;
  g_ShipY = 50;
  // At 30 the ring has radius 26 around (108, 58), 8 to the right of and below the ship position.
  // At 14 no ring is queued, yet the strip cursor still moves on by one.
  g_DeathTimer = 30;
  g_Prim.vertexCursor = 6;
  Prim_DrawDeathRings();
  EXPECT_EQ(UsedQuads(), 5);
  EXPECT_FLOAT_EQ(g_Prim.quads[0].x[1], 108);
  EXPECT_NEAR(g_Prim.quads[0].y[0], 58 + 26, 1e-4);
  EXPECT_EQ(g_Prim.quads[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(g_Prim.stripCursor, 1);
  EXPECT_EQ(g_Prim.vertexCursor, 0);
  Prim_ClearBatches();
  g_DeathTimer = 14;
  Prim_DrawDeathRings();
  EXPECT_EQ(UsedQuads(), 0);
  EXPECT_EQ(g_Prim.stripCursor, 2);
  // SetUp does not touch this global, so it is put back here for the tests that follow.
  g_DeathTimer = 0;
}

TEST_F(PrimTest, PrepareFrameAdvancesTheCounters) {
  // The spark and the ramp are placed at the end of their ranges so that a single call wraps both
  // to 0. The second call then shows the spark's normal step of 0.5.
  g_Prim.sparkPosition = 10;
  g_Prim.outlineRamp = 67;
  g_Prim.stripCursor = 4;
  g_Prim.shapeEffectIndex = 3;
  Prim_PrepareFrame();
  EXPECT_FLOAT_EQ(g_Prim.sparkPosition, 0);
  EXPECT_EQ(g_Prim.outlineRamp, 0);
  EXPECT_EQ(g_Prim.stripCursor, 0);
  EXPECT_EQ(g_Prim.shapeEffectIndex, 0);
  Prim_PrepareFrame();
  EXPECT_FLOAT_EQ(g_Prim.sparkPosition, 0.5f);
}

}  // namespace
