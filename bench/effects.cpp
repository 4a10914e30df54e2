// The medal reward effects at their busiest: one frame of AwardEffect_Run
// and the quad flush for the style-0 discs (medal 12, 960 quads asked of a
// table of 360), the type-15 quad rockets (medal 129) and the border emitter
// of thirty growing by one a frame (medal 131), each over a full particle
// pool. Every iteration starts from the same snapshot.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/flightcomputer/effects.h"
#include "game/foundation/batch.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"

namespace {

void BM_AwardEffectFrame(benchmark::State& state) {
  const i32 medal = static_cast<i32>(state.range(0));
  Sprite_InitPool();
  Prim_Init();
  Particle_Reset();
  AwardEffect_Start(medal);
  // A full pool: the medal's own particles first, the rest sparks and quads.
  for (i32 f = 0; f < 200; ++f) {
    Sprite_ClearFrom(0);
    Prim_ClearBatches();
    Prim_ClearSegments();
    AwardEffect_Run(medal);
  }
  if (Particle_CountLive() < PARTICLES) {
    for (i32 i = 0; i < PARTICLES; ++i) {
      Particle& p = g_Particles[i];
      if (p.life > 0) continue;
      const i32 type = g_AwardEffects[medal].edgeEmitter ? 15 : 14;
      p = {static_cast<float>(i % 480), static_cast<float>(i % 272), 0.5f, -0.5f, 0xFF8080FFu, 0.0f, 500,
           0.0f, 0.0f, type, -1, 0.0f, 0.5f};
    }
  }
  static Particle s_Particles[PARTICLES];
  static BouncingPolygon s_Polygons[POLYGONS];
  memcpy(s_Particles, g_Particles, sizeof s_Particles);
  memcpy(s_Polygons, g_Polygons, sizeof s_Polygons);
  const ParticleEmitter emitter = g_ParticleEmitter;
  const i32 next = g_ParticleNext, timer = g_AwardRocketTimer;
  i32 quads = 0;
  for (auto _ : state) {
    memcpy(g_Particles, s_Particles, sizeof s_Particles);
    memcpy(g_Polygons, s_Polygons, sizeof s_Polygons);
    g_ParticleEmitter = emitter;
    g_ParticleNext = next;
    g_AwardRocketTimer = timer;
    Sprite_ClearFrom(0);
    Prim_ClearBatches();
    Prim_ClearSegments();
    AwardEffect_Run(medal);
    Prim_FlushQuads();
    quads = g_Batch.triangleCount[0] / 2;
    benchmark::DoNotOptimize(quads);
  }
  state.counters["particles"] = Particle_CountLive();
  state.counters["quads"] = quads;
}
BENCHMARK(BM_AwardEffectFrame)->Arg(12)->Arg(129)->Arg(131)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
