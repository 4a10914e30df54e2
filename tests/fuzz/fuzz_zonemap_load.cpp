// A zone map file as zone start reads it: any cells (tiles, codes and their
// parameters) in a map with one ship start, written whole, cut short or one
// cell long. The load either takes the map or leaves it empty; a map it takes
// goes through the path loader and the spawn of the map's objects, which may
// not touch memory outside the map, the object table or the laser fields.
// The input is a run of whole map rows (768 bytes each), then four bytes:
// where the rows go and how long the file is.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/zone/objects.h"
#include "game/zone/zonemap.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

enum { ROW_BYTES = ZONE_MAP_ROW_STRIDE * 2, PARAM_BYTES = 4, CODE_SHIP_START = 8 };

std::vector<i16> s_File(ZONE_MAP_CELLS + 1);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(FuzzScratch_Folder()) != 0) abort();
  if (mkdir("data", 0700) != 0) abort();
  Profile_Init();
  Sprite_InitPool();
  Prim_Init();
  g_GameState = GAME_PLAY;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < PARAM_BYTES) return 0;
  const size_t rows = (size - PARAM_BYTES) / ROW_BYTES > ZONE_MAP_ROWS ? ZONE_MAP_ROWS : (size - PARAM_BYTES) / ROW_BYTES;
  const uint8_t* p = data + size - PARAM_BYTES;
  const i32 base = (i32)((u32)(p[0] | p[1] << 8) % (u32)(ZONE_MAP_ROWS - rows + 1));
  ZoneMap_Clear(s_File.data());
  s_File[ZoneMap_Index(0, ZONE_MAP_LAYER_CODE, 8)] = CODE_SHIP_START;
  for (size_t k = 0; k < rows; ++k) {
    const i32 row = base + (i32)(rows - 1 - k);  // the input, like a file, holds its top row first
    memcpy(&s_File[ZoneMap_Index(row, 0, 0)], data + k * ROW_BYTES, ROW_BYTES);
  }
  // Mostly a whole file; sometimes cut short or one cell too long.
  size_t bytes = ZONE_MAP_BYTES;
  if (p[2] == 1) bytes += 2;
  if (p[2] == 2) bytes -= 1 + p[3] * 7;
  FuzzScratch_Write("data/zonemap1.dat", (const uint8_t*)s_File.data(), bytes);

  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) g_ZoneMap[i] = 0;
  const i32 result = ZoneMap_Load("data\\zonemap1.dat", g_ZoneMap, nullptr, 0);
  if (result != ZONE_MAP_LOADED) {
    for (i32 i = 0; i < ZONE_MAP_CELLS; ++i)
      if (g_ZoneMap[i] != ((i % ZONE_MAP_ROW_STRIDE) < ZONE_MAP_COLUMNS ? ZONE_TILE_EMPTY : 0)) abort();
    return 0;
  }
  if (bytes != ZONE_MAP_BYTES || memcmp(g_ZoneMap, s_File.data(), ZONE_MAP_BYTES) != 0) abort();
  for (i32 i = 0; i < ZONE_MAP_CELLS; i += ZONE_MAP_ROW_STRIDE)
    for (i32 c = 0; c < ZONE_MAP_COLUMNS; ++c)
      if (g_ZoneMap[i + c] < ZONE_TILE_EMPTY || g_ZoneMap[i + c] >= ZONE_TILE_IDS) abort();

  EnemyPath_ClearLoaded();
  EnemyPath_LoadForMap(g_ZoneMap);
  Sprite_ClearFrom(0);
  Object_ClearAll();
  Zone_SpawnMapObjects();
  return 0;
}
