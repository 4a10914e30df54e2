// Zone data per frame on zone 1: the tile window with its walls, the
// collision step and the two star-field updates of a normal frame (goal:
// under 20 us together), and the zone map view's outline of 68 rows and the
// zone-select preview (goal: under 0.2 ms). Reads the built game folder's
// zonemap1.dat (build/game/data, found from the benchmark's own folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/foundation/mapoutline.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/zone/collision.h"
#include "game/zone/ship.h"
#include "game/zone/tiles.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "source/os/linux/file.h"

namespace {

bool LoadZone1(void) {
  char exe[PATH_MAX] = {};
  if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return false;
  std::string dir(exe);
  dir = dir.substr(0, dir.rfind('/'));
  const std::string path = dir + "/../game/data/zonemap1.dat";
  u32 size = 0;
  return File_ReadAll(path.c_str(), g_ZoneMap, ZONE_MAP_BYTES, &size, 0) == ZONE_MAP_BYTES;
}

void SetUpZone(void) {
  g_GameState = GAME_PLAY;
  Profile_Init();
  Sprite_InitPool();
  Prim_Init();
  Physics_Reset();
  Sprite_ClearFrom(0);
  Tile_CreateSprites();
  Zone_CreateBackground();
  g_CurrentZone = 1;
  g_CameraX = 766;  // the ship start's camera
  g_ShipX = 40;     // beside the left wall, so that walls are built
  g_ShipY = 200;
  g_ScrollY = 0;
  g_ScrollSpeed = 0.5f;
  g_ShipBody = Body_Create(240, 0, 0.0f, 0);
}

void BM_ZoneFrame(benchmark::State& state) {
  if (!LoadZone1()) {
    state.SkipWithError("no build/game/data/zonemap1.dat");
    return;
  }
  SetUpZone();
  const std::vector<i16> fresh(g_ZoneMap, g_ZoneMap + ZONE_MAP_CELLS);
  i64 walls = 0;
  for (auto _ : state) {
    g_ScrollY += 0.5f;
    if (g_ScrollY > 32 * 200) {
      state.PauseTiming();
      g_ScrollY = 0;
      std::copy(fresh.begin(), fresh.end(), g_ZoneMap);
      state.ResumeTiming();
    }
    Body_SetPosition(g_ShipBody, g_ShipX + 8, g_ShipY + 8);
    Body_SetSpeed(g_ShipBody, 0, -1);
    Physics_Step(0);
    Zone_UpdateBackground();
    Tile_UpdateWindow();
    Zone_UpdateBackground();
    for (const WallRecord& w : g_Walls) walls += w.segments[0].payload.used != 0;
  }
  state.counters["walls"] = benchmark::Counter((double)walls, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZoneFrame);

void BM_ZoneOutline(benchmark::State& state) {
  if (!LoadZone1()) {
    state.SkipWithError("no build/game/data/zonemap1.dat");
    return;
  }
  Prim_Init();
  i32 start = 0;
  for (auto _ : state) {
    Prim_ClearSegments();
    Prim_ClearBatches();
    Prim_DrawZoneMapOutline(g_ZoneMap, start);
    start = (start + 7) % 200;
  }
}
BENCHMARK(BM_ZoneOutline);

void BM_PreviewOutline(benchmark::State& state) {
  if (!LoadZone1()) {
    state.SkipWithError("no build/game/data/zonemap1.dat");
    return;
  }
  std::vector<u16> mini(80 * 64);
  for (i32 i = 0; i < 80; ++i)
    for (i32 c = 0; c < 64; ++c) {
      const i32 t = ZoneMap_Tile(g_ZoneMap, 79 - i, c);
      mini[i * 64 + c] = t < 0 ? 65535 : (u16)t;
    }
  Prim_Init();
  for (auto _ : state) {
    Prim_ClearSegments();
    Prim_ClearBatches();
    Prim_DrawPreviewMapOutline(reinterpret_cast<const u8*>(mini.data()), -53);
  }
}
BENCHMARK(BM_PreviewOutline);

}  // namespace

BENCHMARK_MAIN();
