// The zone objects: one Object_UpdateAll over a full mixed table (bullets,
// shots, bombs, path enemies, turrets, switches and laser fields), and the
// map instantiation of a dense map. Goals: below 0.1 ms a frame and 2 ms a
// zone start.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"

namespace {

void SetCode(i32 row, i32 column, i32 code, i32 p2, i32 p3, i32 p4, i32 p5) {
  const i32 v[6] = {0, code, p2, p3, p4, p5};
  for (i32 layer = 1; layer < ZONE_MAP_LAYERS; ++layer) g_ZoneMap[ZoneMap_Index(row, layer, column)] = (i16)v[layer];
}

// About 450 objects over the zone: turrets, switches, capsules, path
// enemies, waves, fields of four corners, props.
void DenseMap(void) {
  std::memset(g_ZoneMap, 0, sizeof g_ZoneMap);
  SetCode(0, 20, 8, 0, 0, 0, 0);
  i32 placed = 0;
  for (i32 row = 8; row < 590 && placed < 440; row += 4) {
    const i32 colour = (row / 4) % 4;
    SetCode(row, 3, 1, 0, colour, 0, 3);
    SetCode(row, 6, 2, 0, colour, 1 + (row / 16) % 9, 0);
    SetCode(row, 9, 3, 0, 0, 2, 0);
    SetCode(row, 12, 13, 2, 10, 3, 1);
    SetCode(row, 15, 24, 4, 1, 2, 10);
    for (i32 k = 0; k < 4; ++k) SetCode(row + (k / 2), 20 + 4 * (k % 2 == 0 ? k / 2 : 1 - k / 2), k == 3 ? 12 : 11, 0, colour, 1, k);
    placed += 10;
  }
}

void ResetZone(void) {
  Sprite_InitPool();
  g_CameraX = 0.0f;
  g_ScrollSpeed = 0.5f;
  g_ShipX = 236.0f;
  g_ShipY = 200.0f;
  g_DeathTimer = 0;
  Object_ClearAll();
}

void BM_SpawnMapObjects(benchmark::State& state) {
  Profile_Init();
  for (auto _ : state) {
    state.PauseTiming();
    DenseMap();
    ResetZone();
    state.ResumeTiming();
    Zone_SpawnMapObjects();
    benchmark::DoNotOptimize(g_ZoneObjects[0].alive);
  }
}
BENCHMARK(BM_SpawnMapObjects)->Unit(benchmark::kMicrosecond);

// A table filled to its 650 records: the map's objects plus bullets, shots,
// bombs and debris around the screen.
void BM_UpdateAllFullTable(benchmark::State& state) {
  Profile_Init();
  DenseMap();
  ResetZone();
  Zone_SpawnMapObjects();
  g_CameraX = 0.0f;
  // As many bombs, bullets and shots as play allows at once (the bomb limit,
  // the bullet budget, the shot cache), path enemies and debris for the rest.
  const i32 kinds[4][2] = {{OBJ_BOMB, 20}, {OBJ_BULLET_SPAWN_FIRST, ENEMY_BULLET_BUDGET}, {OBJ_SHOT, SHOT_CACHE_SIZE},
                           {OBJ_PATH_ENEMY, ZONE_OBJECTS}};
  i32 n = 0;
  for (const auto& kind : kinds) {
    for (i32 k = 0; k < kind[1]; ++k, ++n) {
      i32 free = 0;
      for (const ZoneObject& o : g_ZoneObjects) free += o.alive ? 0 : 1;
      if (free == 0) break;
      const float x = (float)(20 + (n * 37) % 440), y = (float)(10 + (n * 53) % 250);
      Object_Spawn(kind[0] == OBJ_PATH_ENEMY && k % 3 == 0 ? OBJ_DEBRIS : kind[0], x, y, 0.0f,
                   kind[0] == OBJ_BOMB ? -2.0f : 0.0f);
    }
  }
  // A few frames first (turrets put on their barrels), then fill up again.
  for (i32 f = 0; f < 3; ++f) Object_UpdateAll();
  for (i32 k = 0;; ++k) {
    i32 free = 0;
    for (const ZoneObject& o : g_ZoneObjects) free += o.alive ? 0 : 1;
    if (free == 0) break;
    Object_Spawn(OBJ_PATH_ENEMY, (float)(20 + (k * 37) % 440), (float)(10 + (k * 53) % 250), 0.0f, 0.0f);
  }
  // Every frame starts from the same full table, so bombs exploding and
  // shots leaving do not thin it out over the run.
  static ZoneObject table[ZONE_OBJECTS];
  static SpriteRecord sprites[SPRITE_POOL_SIZE];
  static LaserField fields[LASER_FIELDS];
  std::memcpy(table, g_ZoneObjects, sizeof table);
  std::memcpy(sprites, g_SpritePool, sizeof sprites);
  std::memcpy(fields, g_LaserFields, sizeof fields);
  const i32 bullets = g_EnemyBulletCount;
  i32 live = 0;
  for (const ZoneObject& o : g_ZoneObjects) live += o.alive ? 1 : 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(g_ZoneObjects, table, sizeof table);
    std::memcpy(g_SpritePool, sprites, sizeof sprites);
    std::memcpy(g_LaserFields, fields, sizeof fields);
    g_EnemyBulletCount = bullets;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Object_UpdateAll());
  }
  state.counters["live"] = live;
}
BENCHMARK(BM_UpdateAllFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
