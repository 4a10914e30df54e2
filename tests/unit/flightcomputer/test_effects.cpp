// The screen effects: polygons replayed from the shared generator, their
// bounce and the quads each style asks for against the vector budgets, the
// particle pool (bursts, linked sparks, overwriting, the border emitter and
// its colours) and the medal table with the detail page's use of it.
#include <vector>

#include "game/flightcomputer/effects.h"
#include "game/foundation/batch.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

// The shared generator replayed: the draws that follow the ones made so far.
class Replay {
 public:
  Replay() {
    for (u32 n = Random_DrawCount(); n > 0; --n) Step();
  }
  i32 Next(void) {
    Step();
    return static_cast<i32>((state_ >> 16) & 0x7FFF);
  }

 private:
  void Step(void) { state_ = state_ * 214013u + 2531011u; }
  u32 state_ = 1;
};

class EffectsTest : public FcTest {
 protected:
  void SetUp() override {
    FcTest::SetUp();
    Sprite_InitPool();
    Prim_ClearBatches();
    Prim_ClearSegments();
    Particle_Reset();
    Polygon_Reset();
    g_BackdropTime = 0;
  }
  static i32 UsedQuads(void) {
    i32 n = 0;
    for (const QuadRecord& q : g_Prim.quads) n += q.used;
    return n;
  }
  static i32 UsedSegments(void) {
    i32 n = 0;
    for (const SegmentRecord& s : g_Prim.segments) n += s.used;
    return n;
  }
  // One frame of the detail page's effect: the batches cleared, then a run.
  static void Frame(i32 medal) {
    Sprite_ClearFrom(0);
    Prim_ClearBatches();
    Prim_ClearSegments();
    AwardEffect_Run(medal);
  }
};

TEST_F(EffectsTest, MedalZeroSpawnsThreeSchemeOnePolygonsFromTheGenerator) {
  Replay replay;
  AwardEffect_Start(0);
  const u32 colours[3] = {0x2200FFFFu, 0x220077FFu, 0x223333FFu};
  for (i32 i = 0; i < 3; ++i) {
    const BouncingPolygon& p = g_Polygons[i];
    ASSERT_TRUE(p.active);
    for (i32 k = 0; k < 4; ++k) {
      EXPECT_EQ(p.x[k], static_cast<float>(replay.Next() % 480)) << i << " x" << k;
      EXPECT_EQ(p.y[k], static_cast<float>(replay.Next() % 272)) << i << " y" << k;
    }
    for (i32 k = 0; k < 4; ++k) EXPECT_EQ(p.dx[k], (static_cast<float>(replay.Next() % 100) * 0.01f - 0.5f) * 8.0f);
    for (i32 k = 0; k < 4; ++k) EXPECT_EQ(p.dy[k], (static_cast<float>(replay.Next() % 100) * 0.01f - 0.5f) * 8.0f);
    EXPECT_EQ(p.colour, colours[i]) << i;
  }
  EXPECT_FALSE(g_Polygons[3].active);
  EXPECT_EQ(g_PolygonNext, 3);
  EXPECT_EQ(Random_Next(), replay.Next());  // nothing else was drawn

  // One frame: each polygon moved and queued with its three mirror images.
  const BouncingPolygon before = g_Polygons[0];
  Frame(0);
  EXPECT_EQ(UsedQuads(), 12);
  const QuadRecord* q = g_Prim.quads;
  for (i32 k = 0; k < 4; ++k) {
    const float x = before.x[k] + before.dx[k], y = before.y[k] + before.dy[k];
    EXPECT_EQ(q[0].x[k], x);
    EXPECT_EQ(q[0].y[k], y);
    EXPECT_EQ(q[1].x[k], 480.0f - x);
    EXPECT_EQ(q[1].y[k], y);
    EXPECT_EQ(q[2].x[k], x);
    EXPECT_EQ(q[2].y[k], 272.0f - y);
    EXPECT_EQ(q[3].x[k], 480.0f - x);
    EXPECT_EQ(q[3].y[k], 272.0f - y);
  }
  for (i32 s = 0; s < 12; ++s) EXPECT_EQ(q[s].colour, colours[s / 4]) << s;
  EXPECT_EQ(g_RenderKeepFrame, 1);  // polygons leave trails
}

TEST_F(EffectsTest, SchemeColoursAndTheirIndexExceptions) {
  const struct {
    i32 scheme, index, slow;
    u32 colour;
  } cases[] = {
      {0, 0, 0, 0x11FF7700u}, {0, 1, 0, 0x11FF6600u}, {0, 2, 0, 0x11FFFF00u}, {0, 3, 0, 0x11FF7700u},
      {2, 1, 0, 0x2222AA22u}, {3, 0, 0, 0x2200FF00u}, {4, 1, 0, 0x22FFFF00u}, {4, 2, 0, 0x22FF00FFu},
      {5, 4, 0, 0x220000FFu}, {5, 5, 0, 0x22FF00FFu}, {0, 0, 1, 0x22FF7777u}, {0, 1, 1, 0x22FF66FFu},
      {0, 2, 1, 0x22FF7777u}, {1, 0, 1, 0x2200FFFFu},
  };
  for (const auto& c : cases) EXPECT_EQ(Polygon_Colour(c.scheme, c.index, c.slow), c.colour) << c.scheme << c.index;
  // Six of scheme 5 take the five exceptions and then the scheme's colour.
  AwardEffect_Start(4);
  for (i32 i = 0; i < 6; ++i) EXPECT_EQ(g_Polygons[i].colour, Polygon_Colour(5, i, 0));
  EXPECT_EQ(g_PolygonNext, 6);
}

TEST_F(EffectsTest, ACornerPassesTheScreenAndTurnsOnlyBeyond478) {
  Polygon_Reset();
  Polygon_Spawn(1);
  BouncingPolygon& p = g_Polygons[0];
  p.y[0] = 262.0f;
  p.dy[0] = 4.0f;
  p.x[1] = 3.0f;
  p.dx[1] = -2.0f;
  i32 frames = 0;
  float highest = 0.0f;
  while (p.dy[0] > 0.0f && frames < 100) {
    Polygon_UpdateDraw();
    if (p.y[0] > highest) highest = p.y[0];
    ++frames;
  }
  EXPECT_EQ(frames, 55);           // 262 + 4 x 55 = 482: the first value above 478
  EXPECT_EQ(highest, 482.0f);      // not pushed back
  EXPECT_GT(highest, 272.0f);
  EXPECT_EQ(p.dy[0], -4.0f);
  EXPECT_EQ(p.x[1], 1.0f + 2.0f * 54);  // below 2 on the first frame, then back up
}

TEST_F(EffectsTest, QuadsPerStyleAgainstTheBudgets) {
  const struct {
    i32 medal;
    i32 queued;  // quad slots used by one frame
  } cases[] = {
      {0, 12},   {4, 24},  {5, 12},  {6, 12 + 72},  // polygons (six for scheme 5), scanlines
      {12, 360}, {17, 360},                        // style 0 asks 960 discs' quads: the table keeps 360
      {18, 24 + 72}, {24, 24}, {30, 24}, {36, 24}, {42, 24 + 72}, {53, 24 + 72},
  };
  for (const auto& c : cases) {
    SetUp();
    g_BackdropTime = 25;  // style 4 squares of side 25, discs of radius 35
    AwardEffect_Start(c.medal);
    Frame(c.medal);
    EXPECT_EQ(UsedQuads(), c.queued) << c.medal;
    Prim_FlushQuads();
    EXPECT_EQ(g_Batch.triangleCount[0], std::min(2 * c.queued, 400)) << c.medal;
  }
}

TEST_F(EffectsTest, RocketQuadsAndSparkSegmentsAgainstTheBudgets) {
  // Type 15 rockets burst into thirty 20 x 20 quads each: eight of them ask
  // 240 quad slots, of which the layer's 400 triangles show 200.
  const struct {
    i32 medal, rockets;
  } cases[] = {{126, 7}, {129, 8}};
  for (const auto& c : cases) {
    SetUp();
    AwardEffect_Start(c.medal);
    i32 most = 0;
    for (i32 f = 0; f < 125; ++f) {
      Frame(c.medal);
      most = std::max(most, UsedQuads());
    }
    EXPECT_EQ(UsedQuads(), 30 * c.rockets) << c.medal;  // every rocket has burst
    EXPECT_LE(most, 31 * c.rockets) << c.medal;
    Prim_FlushQuads();
    EXPECT_EQ(g_Batch.triangleCount[0], std::min(60 * c.rockets, 400)) << c.medal;
  }
  // A pool of line sparks: two segments each but the first, all drawn.
  SetUp();
  Particle_Burst(PARTICLES, 240.0f, 100.0f, 2, 12);
  Prim_ClearSegments();
  Particle_UpdateDraw();
  EXPECT_EQ(UsedSegments(), 2 * (PARTICLES - 1));
  Batch_ResetAll();
  Prim_FlushSegments();
  EXPECT_EQ(g_Batch.lineCount, 2 * (PARTICLES - 1));
  // One sprite a live sprite particle.
  SetUp();
  Particle_Burst(PARTICLES, 240.0f, 100.0f, 0xFFFFFFFFu, 4);
  Sprite_ClearFrom(0);
  Particle_UpdateDraw();
  i32 sprites = 0;
  for (const SpriteRecord& r : g_SpritePool) sprites += r.active;
  EXPECT_EQ(sprites, PARTICLES);
}

TEST_F(EffectsTest, StyleZeroShowsPolygonZerosDiscsAndPolygonOnesFirstFour) {
  AwardEffect_Start(12);
  Frame(12);
  Prim_FlushQuads();
  ASSERT_EQ(g_Batch.triangleCount[0], 400);
  // Ten quads a disc; slots in queue order: polygon 0's sixteen discs (each
  // corner with its three mirror images), then polygon 1's first corner's four.
  for (i32 slot = 0; slot < 200; ++slot) {
    const i32 polygon = slot < 160 ? 0 : 1;
    const i32 disc = (slot % 160) / 10;
    const BouncingPolygon& p = g_Polygons[polygon];
    const i32 corner = disc / 4, mirror = disc % 4;
    const float cx = (mirror & 1) ? 480.0f - p.x[corner] : p.x[corner];
    const float cy = (mirror & 2) ? 272.0f - p.y[corner] : p.y[corner];
    const QuadRecord& q = g_Prim.quads[slot];
    ASSERT_EQ(q.colour, p.colour) << slot;
    EXPECT_EQ(q.x[1], cx) << slot;  // the disc's centre
    EXPECT_EQ(q.y[1], cy) << slot;
  }
  // The rest of polygon 1 and polygons 2..5 are silently left out.
  EXPECT_EQ(g_Prim.quads[359].colour, g_Polygons[2].colour);
}

TEST_F(EffectsTest, AnOddRocketBurstsIntoThirtyOfTheTypeBelow) {
  const struct {
    i32 type;
    float burst;
    u32 mask;  // the colour bits the burst parameter leaves random
    u32 fixed;
  } cases[] = {
      {1, 0.0f, 0x00000000u, 0x12345678u},  // the rocket's own colour
      {3, 2.0f, 0x000000FFu, 0xFF000000u}, {5, 3.0f, 0x0000FF00u, 0xFF000000u},
      {7, 4.0f, 0x00FF0000u, 0xFF000000u}, {9, 6.0f, 0x0000FFFFu, 0xFF000000u},
      {15, 7.0f, 0x00FFFF00u, 0xFF000000u},
  };
  for (const auto& c : cases) {
    SetUp();
    Fireworks_LaunchRocket(c.type, 0x12345678u, c.burst);
    const Particle rocket = g_Particles[0];
    EXPECT_EQ(rocket.x, 240.0f);
    EXPECT_EQ(rocket.y, 288.0f);
    EXPECT_LE(rocket.dy, -3.0f);
    EXPECT_GE(rocket.life, 70);
    EXPECT_LT(rocket.life, 120);
    for (i32 f = 0; f < rocket.life; ++f) {
      Prim_ClearBatches();
      Particle_UpdateDraw();
    }
    EXPECT_EQ(g_ParticleNext, 31) << c.type;
    const float x = g_Particles[0].x, y = g_Particles[0].y;
    for (i32 i = 1; i <= 30; ++i) {
      const Particle& p = g_Particles[i];
      ASSERT_EQ(p.type, c.type - 1) << c.type;
      EXPECT_EQ(p.colour & ~c.mask, c.fixed) << std::hex << p.colour;
      EXPECT_EQ(p.colour, g_Particles[1].colour);  // one colour for the burst
      EXPECT_GE(p.life, 139);  // already updated once: the burst lies further on in the pool
      EXPECT_EQ(p.originX, x);
      EXPECT_EQ(p.originY, y);
    }
  }
  // Burst parameters outside 0..7 make no burst, and even types never burst.
  SetUp();
  Fireworks_LaunchRocket(3, 0xFFFFFFFFu, 9.0f);
  Fireworks_LaunchRocket(4, 0xFFFFFFFFu, 0.0f);
  for (i32 f = 0; f < 130; ++f) Particle_UpdateDraw();
  EXPECT_EQ(g_ParticleNext, 2);
}

TEST_F(EffectsTest, TypeThirteenSparksAreLinkedInPoolOrder) {
  Fireworks_LaunchRocket(13, 0xFFFFFFFFu, 1.0f);
  const i32 life = g_Particles[0].life;
  for (i32 f = 0; f < life; ++f) Particle_UpdateDraw();
  for (i32 i = 1; i <= 30; ++i) {
    ASSERT_EQ(g_Particles[i].type, 12);
    EXPECT_EQ(g_Particles[i].colour, 1u);  // the rounded burst parameter names the line colours
  }
  Prim_ClearSegments();
  g_Particles[0].life = 0;
  Particle_UpdateDraw();
  EXPECT_EQ(UsedSegments(), 60);
  for (i32 i = 1; i <= 30; ++i) {
    const Particle &p = g_Particles[i], &q = g_Particles[i - 1];
    const SegmentRecord& s = g_Prim.segments[2 * (i - 1)];
    const SegmentRecord& m = g_Prim.segments[2 * (i - 1) + 1];
    EXPECT_EQ(s.p0.x, static_cast<i16>(p.x));
    EXPECT_EQ(s.p1.x, static_cast<i16>(q.x));
    EXPECT_EQ(s.p1.y, static_cast<i16>(q.y));
    EXPECT_EQ(m.p0.x, static_cast<i16>(480.0f - p.x));
    EXPECT_EQ(m.p1.x, static_cast<i16>(480.0f - q.x));
    EXPECT_EQ(s.colour, Particle_LineColour(1, p.x, p.y, i));
  }
}

TEST_F(EffectsTest, ThePoolOverwritesItsOldest) {
  Particle_Burst(400, 10.0f, 10.0f, 0xFF0000FFu, 0);
  Particle_Burst(30, 50.0f, 60.0f, 0xFF00FF00u, 2);
  EXPECT_EQ(g_ParticleNext, (400 + 30) % PARTICLES);
  EXPECT_EQ(Particle_CountLive(), PARTICLES);
  for (i32 i = 0; i < 18; ++i) EXPECT_EQ(g_Particles[i].type, 2) << i;  // the oldest went first
  EXPECT_EQ(g_Particles[18].type, 0);
  EXPECT_EQ(g_Particles[411].type, 2);
}

TEST_F(EffectsTest, TheEmitterGoesRoundTheBorderAndKeepsItsCount) {
  Particle_Emit(5, 0xFFFFFFFFu, 15);
  std::vector<ParticleEmitter> path;
  for (i32 f = 0; f < 400; ++f) {
    Sprite_ClearFrom(0);
    Prim_ClearBatches();
    Particle_UpdateEmitter();
    path.push_back(g_ParticleEmitter);
    ASSERT_EQ(Particle_CountLive(), 5) << f;
  }
  // Bottom to the right, up the right side, along the top, down the left side.
  EXPECT_EQ(path[47].x, 464);
  EXPECT_EQ(path[47].y, 240);
  EXPECT_LE(path[47].dy, 0);
  EXPECT_EQ(path[73].x, 464);
  EXPECT_EQ(path[73].y, -16);
  EXPECT_EQ(path[121].x, -16);
  EXPECT_EQ(path[121].y, -16);
  EXPECT_GE(path[121].dy, 0);
  EXPECT_EQ(path[146].x, -16);
  EXPECT_EQ(path[146].y, 234);
  EXPECT_EQ(path[147].x, -6);  // past 240 it continues on the bottom
  EXPECT_EQ(path[147].y, 240);
  for (const ParticleEmitter& e : path) {
    EXPECT_TRUE(e.x == -16 || e.x == 464 || e.y == -16 || e.y == 240) << e.x << "," << e.y;
    EXPECT_EQ(std::abs(e.dx) > 0 && std::abs(e.dy) > 0, false);
  }
}

TEST_F(EffectsTest, EmittedParticlesStartFromTheirTypesPlace) {
  g_ParticleEmitter = {100, 240, 0, -3};
  const struct {
    i32 type;
    float x, y;
    i32 life;
  } cases[] = {
      {1, 208.0f, 104.0f, 90}, {2, 100.0f, 240.0f, 80}, {5, 100.0f, 240.0f, 40},
      {7, 100.0f, 240.0f, 80}, {9, 348.0f, -32.0f, 80},
  };
  for (const auto& c : cases) {
    Particle_Emit(1, 0xFFFFFFFFu, c.type);
    const Particle& p = g_Particles[g_ParticleNext == 0 ? PARTICLES - 1 : g_ParticleNext - 1];
    EXPECT_EQ(p.x, c.x) << c.type;
    EXPECT_EQ(p.y, c.y) << c.type;
    EXPECT_EQ(p.life, c.life) << c.type;
    const float dy = c.type >= 2 && c.type <= 7 ? -3.0f : c.type == 9 ? 3.0f : p.dy;
    EXPECT_EQ(p.dy, dy) << c.type;  // the emitter's motion, or its negation
  }
  Particle_Emit(1, 0xFFFFFFFFu, 15);  // the random position
  const Particle& p = g_Particles[g_ParticleNext - 1];
  EXPECT_LT(p.x, 416.0f);
  EXPECT_LT(p.y, 200.0f);
}

TEST_F(EffectsTest, ColoursAreWorkedModulo2To32WithCRemainders) {
  auto emitted = [](i32 type, float x, float y, i32 life) {
    Particle p{};
    p.type = type;
    p.x = x;
    p.y = y;
    p.life = life;
    p.colour = 0xAB;
    return Particle_EmitterColour(&p, 7);
  };
  // life x 0x3000000 passes 32 bits.
  EXPECT_EQ(emitted(2, 0, 0, 90), static_cast<u32>(90u * 0x3000000u + 0x0FFFFFFFu));
  EXPECT_EQ(emitted(8, 0, 0, 80), static_cast<u32>(80u * 0x3000000u + 0x0F777777u));
  // On the border x is negative: -16 mod 255 is -16.
  const u32 x = static_cast<u32>(-16);
  EXPECT_EQ(emitted(3, -16.0f, 240.0f, 80), ((240u + (x + 255u * 256u) * 256u) * 256u) + 7u);
  EXPECT_EQ(emitted(4, -16.0f, 300.0f, 10),
            2u * (15u * 0x1800000u + 45u * 256u + x * 65536u) - (45u * 256u / 255u) * 255u);
  EXPECT_EQ(emitted(15, -16.0f, 0.0f, 20), ((x + 20u * 0x300u) * 256u + 20u) * 256u + 0x0F0000FFu);
  EXPECT_EQ(emitted(6, 5.0f, 5.0f, 10), 0xABu);  // keeps its own
  // Line colours of the type-12 sparks.
  EXPECT_EQ(Particle_LineColour(1, 300.0f, 10.0f, 3), 255u + 45u * 256u + 45u * 65536u - 0x1000000u);
  EXPECT_EQ(Particle_LineColour(2, 10.0f, 20.0f, 300), 45u + 20u * 256u + 10u * 65536u - 0x1000000u);
  EXPECT_EQ(Particle_LineColour(5, 1.0f, 1.0f, 1), 0xFF00017Fu);
  EXPECT_EQ(Particle_LineColour(7, -3.5f, -20.0f, 1), static_cast<u32>(-20 - 20 * 256 + 23 - 0x1000000));
  EXPECT_EQ(Particle_LineColour(3, 0.0f, 100.0f, 1),
            static_cast<u32>(25600 + (1 - 25600 / 255) * 255 + 25600 - 0x1000000));
}

TEST_F(EffectsTest, TheTableByItsGroups) {
  const struct {
    i32 medal;
    AwardEffect e;  // polygons, styled, rockets, scanlines, keep, scheme, mode, count, colour, emitter
  } cases[] = {
      {0, {1, 0, 0, 0, 0, 1, 0, 0, 0xFFFFFFFFu, 0}},   {5, {1, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0}},
      {6, {1, 0, 0, 1, 0, 0, 0, 0, 0xFFFFFFFFu, 0}},   {11, {1, 0, 0, 1, 0, 5, 0, 0, 0xFFFFFFFFu, 0}},
      {12, {0, 1, 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0}},  {23, {0, 1, 0, 1, 0, 5, 1, 0, 0xFFFFFFFFu, 0}},
      {24, {0, 1, 0, 0, 0, 0, 2, 0, 0xFFFFFFFFu, 0}},  {41, {0, 1, 0, 0, 0, 5, 4, 0, 0xFFFFFFFFu, 0}},
      {42, {0, 1, 0, 1, 0, 0, 2, 0, 0xFFFFFFFFu, 0}},  {53, {0, 1, 0, 1, 0, 5, 3, 0, 0xFFFFFFFFu, 0}},
      {54, {0, 0, 1, 0, 0, 1, 0, 1, 0xFFFFFFFFu, 0}},  {58, {0, 0, 1, 0, 0, 1, 7, 5, 0xFFFFFFFFu, 0}},
      {73, {0, 0, 1, 0, 0, 7, 7, 5, 0xFFFFFFFFu, 0}},  {74, {0, 0, 1, 0, 0, 9, 7, 1, 0xFFFFFFFFu, 0}},
      {83, {0, 0, 1, 0, 0, 11, 0, 5, 0xFFFFFFFFu, 0}}, {84, {0, 0, 1, 0, 1, 1, 0, 1, 0xFFFFFFFFu, 0}},
      {85, {0, 0, 1, 1, 1, 1, 1, 2, 0xFFFFFFFFu, 0}},  {113, {0, 0, 1, 1, 1, 11, 0, 5, 0xFFFFFFFFu, 0}},
      {114, {0, 0, 1, 0, 1, 13, 0, 1, 0xFFFFFFFFu, 0}}, {121, {0, 0, 1, 0, 1, 13, 7, 4, 0xFFFFFFFFu, 0}},
      {122, {0, 0, 1, 0, 1, 15, 7, 3, 0xFFFFFFFFu, 0}}, {129, {0, 0, 1, 0, 1, 15, 0, 8, 0xFFFFFFFFu, 0}},
      {130, {0, 0, 0, 0, 0, 14, 10, 5, 0xFFFFFFFFu, 1}}, {131, {0, 0, 0, 0, 1, 14, 10, 30, 0xFFFFFFFFu, 1}},
      {139, {0, 0, 0, 0, 1, 14, 5, 1, 0xFFFFFFFFu, 1}}, {140, {0, 0, 0, 1, 1, 14, 1, 20, 0xFFFFFFFFu, 1}},
      {146, {0, 0, 0, 0, 1, 14, 5, 1, 0xFFFFFFFFu, 1}},
  };
  for (const auto& c : cases) {
    const AwardEffect& e = g_AwardEffects[c.medal];
    EXPECT_EQ(e.polygons, c.e.polygons) << c.medal;
    EXPECT_EQ(e.styled, c.e.styled) << c.medal;
    EXPECT_EQ(e.rockets, c.e.rockets) << c.medal;
    EXPECT_EQ(e.scanlines, c.e.scanlines) << c.medal;
    EXPECT_EQ(e.keepFrame, c.e.keepFrame) << c.medal;
    EXPECT_EQ(e.scheme, c.e.scheme) << c.medal;
    EXPECT_EQ(e.mode, c.e.mode) << c.medal;
    EXPECT_EQ(e.count, c.e.count) << c.medal;
    EXPECT_EQ(e.rocketColour, c.e.rocketColour) << c.medal;
    EXPECT_EQ(e.edgeEmitter, c.e.edgeEmitter) << c.medal;
  }
}

TEST_F(EffectsTest, RocketsLaunchOnTheFirstShownFrameThenEvery310) {
  AwardEffect_Start(54);  // one rocket of type 1 a launch, bursting in its own colour
  EXPECT_EQ(g_AwardRocketTimer, 1);
  std::vector<i32> launches;
  i32 next = g_ParticleNext;
  for (i32 f = 1; f <= 700; ++f) {
    Frame(54);
    // A launch moves the next index by one, a burst by thirty.
    if ((g_ParticleNext - next + PARTICLES) % PARTICLES % PARTICLE_BURST_COUNT == 1) launches.push_back(f);
    next = g_ParticleNext;
    ASSERT_EQ(g_RenderKeepFrame, 0);
  }
  EXPECT_EQ(launches, (std::vector<i32>{1, 311, 621}));
}

TEST_F(EffectsTest, EmitterMedalsStartTheirPopulationAndGrowAboveModeOne) {
  const struct {
    i32 medal;
    i32 type;
    i32 start;
    i32 perFrame;
  } cases[] = {{131, 15, 30, 1}, {134, 7, 1, 1}, {140, 1, 20, 0}, {146, 5, 1, 1}};
  for (const auto& c : cases) {
    SetUp();
    AwardEffect_Start(c.medal);
    EXPECT_EQ(Particle_CountLive(), c.start) << c.medal;
    EXPECT_EQ(g_Particles[0].type, c.type) << c.medal;
    for (i32 f = 1; f <= 10; ++f) Frame(c.medal);
    EXPECT_EQ(Particle_CountLive(), c.start + 10 * c.perFrame) << c.medal;
    EXPECT_EQ(g_RenderKeepFrame, g_AwardEffects[c.medal].keepFrame) << c.medal;
  }
}

TEST_F(EffectsTest, TheDetailPageShowsTheEffectOnlyWhileHeldAndUnlocked) {
  Medal_Unlock(0);
  g_ScreenPhase = FC_PAGE_MEDAL_DETAIL;
  g_FcSelectedMedal = 0;
  AwardEffect_Start(0);
  Input(With(&InputState::drop_teleport));
  MedalDetail_Update();
  EXPECT_EQ(g_RenderKeepFrame, 1);
  EXPECT_EQ(UsedQuads(), 12);
  const float x = g_Polygons[0].x[0];
  Input({}, With(&InputState::drop_teleport));
  MedalDetail_Update();
  EXPECT_EQ(g_RenderKeepFrame, 0);  // released: the next frame is cleared
  EXPECT_EQ(g_Polygons[0].x[0], x);  // and the polygons wait
  Input(With(&InputState::drop_teleport));
  MedalDetail_Update();
  EXPECT_EQ(g_RenderKeepFrame, 1);
  Medal_Clear(0);
  MedalDetail_Update();
  EXPECT_EQ(g_RenderKeepFrame, 0);  // not for a locked medal
}

}  // namespace
