// A zone map of any cells under the tile code: the path loader's scan, both
// tile windows with their walls, a grid of tile hits with linked breaking,
// and the zone map view's outline. The input is a run of whole map rows
// (768 bytes each) laid into an empty map, then a parameter block: where the
// rows go, the scroll, the camera, the ship, the teleport cursor, the damage.
// Nothing may touch memory outside the map, only the tile, code and health
// layers may change, and walls may only be built for shown tiles near the
// ship or the cursor.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/foundation/mapoutline.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/tiles.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

enum { ROW_BYTES = ZONE_MAP_ROW_STRIDE * 2, PARAM_WORDS = 8 };

i16 s_Before[ZONE_MAP_CELLS];

i32 Word(const uint8_t* p) { return (i16)(p[0] | p[1] << 8); }

// A wall may only come from a tile within 45 px of the ship or the cursor:
// both its ends lie within 45 + 32 px of one of them.
bool WallNear(float x, float y) {
  const float reach = 45.0f + 32.0f + 0.01f;
  if (fabsf(x - g_ShipX) <= reach && fabsf(y - g_ShipY) <= reach) return true;
  return g_TeleportState > 0 && fabsf(x - g_TeleportCursorX) <= reach && fabsf(y - g_TeleportCursorY) <= reach;
}

void CheckWalls(void) {
  for (const WallRecord& w : g_Walls) {
    if (!w.segments[0].payload.used) continue;
    const WallSegment& s = w.segments[0];
    if (!WallNear(s.startX, s.startY) || !WallNear(s.endX, s.endY)) abort();
    if (s.startX < -64.0f || s.startX > 544.0f || s.startY < -128.0f || s.startY > 304.0f) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(FuzzScratch_Folder()) != 0) abort();
  Profile_Init();
  Sprite_InitPool();
  Prim_Init();
  g_GameState = GAME_PLAY;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t paramBytes = PARAM_WORDS * 2;
  if (size < paramBytes) return 0;
  const size_t rows = (size - paramBytes) / ROW_BYTES > ZONE_MAP_ROWS ? ZONE_MAP_ROWS : (size - paramBytes) / ROW_BYTES;
  const uint8_t* p = data + size - paramBytes;
  // The rows go in with their lowest at zone row `base`.
  const i32 base = (i32)((u32)Word(p) % (u32)(ZONE_MAP_ROWS - rows + 1));
  ZoneMap_Clear(g_ZoneMap);
  for (size_t k = 0; k < rows; ++k) {
    const i32 row = base + (i32)(rows - 1 - k);  // the input, like a file, holds its top row first
    memcpy(&g_ZoneMap[ZoneMap_Index(row, 0, 0)], data + k * ROW_BYTES, ROW_BYTES);
  }
  memcpy(s_Before, g_ZoneMap, sizeof s_Before);

  g_ScrollY = (float)(32 * base + Word(p + 2) % 512) + (p[4] & 31) * (1.0f / 32.0f);
  g_CameraX = (float)(Word(p + 6) % 1600);
  g_ShipX = (float)((u32)Word(p + 8) % 480u);
  g_ShipY = (float)((u32)Word(p + 10) % 272u);
  g_TeleportState = p[12] & 7;
  g_TeleportCursorX = (float)(p[13] * 2);
  g_TeleportCursorY = (float)(p[14]);
  g_CurrentZone = p[15] % 71;
  const i32 damage = Word(p + 4) % 200;

  EnemyPath_ClearLoaded();
  EnemyPath_LoadForMap(g_ZoneMap);
  Sprite_ClearFrom(0);
  Tile_CreateSprites();
  Object_ClearAll();
  Physics_Reset();
  Prim_ClearBatches();
  Prim_ClearSegments();

  Tile_UpdateWindow();
  CheckWalls();
  Tile_UpdateWindowOutlined();
  CheckWalls();
  for (i32 y = -48; y < 320; y += 13)
    for (i32 x = -8; x < 490; x += 29) {
      Tile_Hit((float)x + 0.5f, (float)y + 0.25f, 0, 0, 0.0f, damage, p[12] & 8);
      Object_ClearAll();
    }
  Tile_HitArea(240.0f, 136.0f, 50.0f, 30, damage, 0);
  Object_ClearAll();
  Prim_DrawZoneMapOutline(g_ZoneMap, base - 40 + p[3] % 120);

  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i)
    if (g_ZoneMap[i] != s_Before[i] && (i % ZONE_MAP_ROW_STRIDE) / ZONE_MAP_COLUMNS > ZONE_MAP_LAYER_HEALTH) abort();
  return 0;
}
