// The zone map image and the enemy path files.
//
// A zone map is 600 rows of 6 layers of 64 signed 16-bit little-endian
// cells, no header. Zone rows count upward from 0 at the bottom, where the
// zone starts; the file holds the top row (599) first. Layer 0 is the tile
// id (-1 empty), layer 1 the object code, layers 2..5 its parameters (layer
// 2 is also a tile's health at run time; path ids live in layer 3 for the
// wave generators and in layer 5 for the path enemies).
//
// A path file is 2,000 records {x, y, command} of signed 16-bit words;
// record 1999 holds the path's speed in hundredths in its x.
#pragma once
#include <bit>

#include "source/os/common/types.h"

static_assert(std::endian::native == std::endian::little, "map and path images are read as stored");

enum {
  ZONE_MAP_ROWS = 600,
  ZONE_MAP_LAYERS = 6,
  ZONE_MAP_COLUMNS = 64,
  ZONE_MAP_ROW_STRIDE = ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS,  // 384 cells
  ZONE_MAP_CELLS = ZONE_MAP_ROWS * ZONE_MAP_ROW_STRIDE,
  ZONE_MAP_BYTES = ZONE_MAP_CELLS * 2,
  ZONE_MAP_PLAY_ROWS = 599,  // rows 0..598; the top row is never shown or used
  ZONE_MAP_LAYER_TILE = 0,
  ZONE_MAP_LAYER_CODE = 1,
  ZONE_MAP_LAYER_HEALTH = 2,
  ZONE_TILE_EMPTY = -1,
  ZONE_TILE_IDS = 1000,  // tile ids 0..999

  ENEMY_PATHS = 100,
  PATH_RECORDS = 2000,
  PATH_SPEED_RECORD = 1999,  // its x is the speed x 100
  PATH_FILE_BYTES = PATH_RECORDS * 6,
  PATH_MODE_MOVE = 1,
  PATH_MODE_JUMP = 2,
  PATH_COMMAND_MOVE = 1,
  PATH_COMMAND_JUMP = 2,
  PATH_COMMAND_LOOP = 17,
  PATH_COMMAND_END = 20,
};
static_assert(ZONE_MAP_BYTES == 460800, "zone map file size");

struct PathRecord {
  i16 x, y;
  i16 command;  // 0 or negative: a waypoint; else a command or an event
};
static_assert(sizeof(PathRecord) == 6, "PathRecord layout");
static_assert(sizeof(PathRecord[PATH_RECORDS]) == 12000, "path file size");

extern i16 g_ZoneMap[ZONE_MAP_CELLS];
extern PathRecord g_EnemyPaths[ENEMY_PATHS][PATH_RECORDS];
extern i32 g_EnemyPathLoaded[ENEMY_PATHS];
extern i32 g_PathFollowId;  // the path the followers read; set by the mover before each call

// Index of the cell (zone row, layer, column) in a map image.
inline constexpr i32 ZoneMap_Index(i32 row, i32 layer, i32 column) {
  return (ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_ROW_STRIDE + layer * ZONE_MAP_COLUMNS + column;
}
// The cell of a map image, or null outside rows 0..599 and columns 0..63.
i16* ZoneMap_Cell(i16* map, i32 row, i32 layer, i32 column);
// The tile id of a cell, -1 (empty) off the map or for a value outside -1..999.
i32 ZoneMap_Tile(const i16* map, i32 row, i32 column);

enum ZoneMapLoadResult {
  ZONE_MAP_LOADED = 0,
  ZONE_MAP_MISSING = -1,     // no such file, or it cannot be opened
  ZONE_MAP_WRONG_SIZE = -2,  // not 460,800 bytes
  ZONE_MAP_BAD_TILE = -3,    // a tile id outside -1..999
  ZONE_MAP_NO_START = -4,    // no ship start (code 8) on the playfield, or two
};

// Reads the map file `path` into `map` and checks it. On any failure the map
// is left empty (no tiles, no codes), so nothing of an earlier or a broken map
// is played, and the result says why; *detail (when given) gets the cell or
// size at fault.
i32 ZoneMap_Load(const char* path, i16* map, char* detail, u32 detailSize);
// An empty map: every tile -1, every code and parameter 0.
void ZoneMap_Clear(i16* map);
// Words for a load result: "missing", "damaged: wrong size", ... (the cell
// or size at fault comes in ZoneMap_Load's *detail).
const char* ZoneMap_LoadResultText(i32 result);

// Loads every path file the map names that is not loaded yet.
void EnemyPath_LoadForMap(const i16* map);
// Clears the loaded flags so that the next map load reads its files again; 0.
i32 EnemyPath_ClearLoaded(void);
// One frame of a mover along path g_PathFollowId: position, cursor, mode and
// speed are read and written back; event gets 0 or the last event met.
void EnemyPath_Follow(float* x, float* y, i16* cursor, i16* mode, float* speed, i32* event);
// The same along the path mirrored about its vertical axis (every waypoint x
// negated); spare is not read.
void EnemyPath_FollowMirrored(float* x, float* y, i16* cursor, i16* mode, float* speed, i32* event, float spare);
