// The zone map image, the path slots, the path loader and the two path
// followers.
#include "game/zone/zonemap.h"

#include <cmath>
#include <cstdio>

#include "source/os/linux/file.h"

i16 g_ZoneMap[ZONE_MAP_CELLS];
// Record PATH_SPEED_RECORD of each path holds the speed in its x and is never used as a waypoint.
PathRecord g_EnemyPaths[ENEMY_PATHS][PATH_RECORDS];
// Set once a read has been tried, whether or not it worked.
i32 g_EnemyPathLoaded[ENEMY_PATHS];
// The path both followers read. It is shared, so a caller must set it before each object's step.
i32 g_PathFollowId = 0;

namespace {

// The CODE values are matched against a cell's code layer, and the LAYER values name the layer
// that then holds the path id.
enum {
  CODE_PATH_ENEMY = 13,
  CODE_PATH_ENEMY_QUEUE = 16,
  CODE_FIRST_WAVE = 24,
  CODE_LAST_WAVE = 26,
  LAYER_WAVE_PATH = 3,
  LAYER_ENEMY_PATH = 5,
  PATH_EVENT_END = PATH_COMMAND_END,
  CODE_SHIP_START = 8,
};

constexpr float k_PathSpeedScale = 0.01f;
constexpr float k_PathSpeedFallback = 8.0f;
constexpr float k_PathSpeedMax = 128.0f;
constexpr float k_PathStepScale = 0.1f;
constexpr float k_PathLandSteps = 1.5f;

// The path id a map cell names, or -1 for a code that names none.
i32 EnemyPath_IdOfCell(const i16* map, i32 row, i32 column) {
  const i32 code = map[ZoneMap_Index(row, ZONE_MAP_LAYER_CODE, column)];
  if (code == CODE_PATH_ENEMY || code == CODE_PATH_ENEMY_QUEUE) return map[ZoneMap_Index(row, LAYER_ENEMY_PATH, column)];
  if (code >= CODE_FIRST_WAVE && code <= CODE_LAST_WAVE) return map[ZoneMap_Index(row, LAYER_WAVE_PATH, column)];
  return -1;
}

// Speeds are stored in hundredths: 800 means 8.0, which the step scale turns into 0.8 units a
// call.
float EnemyPath_SpeedOf(const PathRecord* path) { return (float)path[PATH_SPEED_RECORD].x * k_PathSpeedScale; }

// The followers' common step; mirrored negates every waypoint's x. A call
// reads at most one path's worth of records and never the speed record as a
// waypoint: a path that runs off its end, a loop with no waypoint in it and
// an unknown path id all end the path (event 20) with nothing moved.
void EnemyPath_Step(float* x, float* y, i16* cursorIo, i16* modeIo, float* speedIo, i32* event, bool mirrored) {
  *event = 0;
  // The casts make negative numbers huge, so one comparison rejects both ends of the range.
  if ((u32)g_PathFollowId >= (u32)ENEMY_PATHS || (u32)*cursorIo >= (u32)PATH_SPEED_RECORD) {
    *event = PATH_EVENT_END;
    return;
  }
  const PathRecord* path = g_EnemyPaths[g_PathFollowId];
  i32 cursor = *cursorIo;
  // A cursor of 0 starts in jump mode whatever the caller's mode holds, so a new object appears at
  // the first waypoint instead of flying to it.
  i32 mode = cursor == 0 ? (i32)PATH_MODE_JUMP : (i32)*modeIo;
  float speed = *speedIo;
  i32 lastEvent = 0;
  i32 budget = PATH_RECORDS;
  const auto waypointX = [&](i32 i) { return mirrored ? (float)-(i32)path[i].x : (float)path[i].x; };

  // Runs the commands from the cursor up to the next waypoint; false when
  // the path ended there.
  const auto runCommands = [&](bool moving) {
    // Records with a command above 0 are instructions, the rest are waypoints. Cursor, mode and
    // speed are local copies, so a path that ends here leaves the caller's values as they were.
    while (path[cursor].command > 0) {
      // Each command uses up one of the budget, which stops a loop that holds only commands from
      // running forever.
      if (--budget < 0) return false;
      const i32 command = path[cursor].command;
      if (command == PATH_COMMAND_MOVE) {
        // The speed is read when movement begins after a jump. A path already moving keeps the
        // speed it has.
        if (!moving) speed = EnemyPath_SpeedOf(path);
        mode = PATH_MODE_MOVE;
      } else if (command == PATH_COMMAND_JUMP) {
        mode = PATH_MODE_JUMP;
      } else {
        if (command == PATH_COMMAND_END) return false;
        // Commands other than move, jump and end are handed to the caller as the event, loop
        // included. If several stand before one waypoint, only the last is reported.
        lastEvent = command;
      }
      if (command == PATH_COMMAND_LOOP) {
        cursor = 0;
        mode = PATH_MODE_JUMP;
        if (moving) speed = EnemyPath_SpeedOf(path);
      } else if (++cursor >= PATH_SPEED_RECORD) {
        return false;
      }
    }
    return true;
  };

  if (mode == PATH_MODE_JUMP) {
    if (!runCommands(false)) {
      *event = PATH_EVENT_END;
      return;
    }
    // Still in jump mode: land on the waypoint and step past it. If a move command was met on the
    // way, the code goes on below and moves in this same call.
    if (mode != PATH_MODE_MOVE) {
      *x = waypointX(cursor);
      *y = (float)path[cursor].y;
      *cursorIo = (i16)(cursor + 1);
      *modeIo = (i16)mode;
      *speedIo = speed;
      *event = lastEvent;
      return;
    }
  } else if (mode != PATH_MODE_MOVE) {
    return;  // no mode of the followers': nothing moves
  }

  // Does nothing when the jump branch has just stopped at a waypoint. A jump or loop met here
  // changes the mode for the next call, while this one still takes its step.
  if (!runCommands(true)) {
    *event = PATH_EVENT_END;
    return;
  }
  if (speed <= 0.0f || speed > k_PathSpeedMax) speed = k_PathSpeedFallback;
  const float step = speed * k_PathStepScale;
  const float tx = waypointX(cursor), ty = (float)path[cursor].y;
  const float dx = tx - *x, dy = ty - *y;
  // The 0.1 keeps the distance above zero, so the division below holds even when already on the
  // waypoint.
  const float dist = sqrtf(dx * dx + dy * dy + 0.1f);
  // Within one and a half steps it lands exactly and moves on, which avoids overshooting. At speed
  // 8 the step is 0.8, and it lands once the distance is under 1.2.
  if (step * k_PathLandSteps > dist) {
    *x = tx;
    *y = ty;
    ++cursor;
  } else {
    *x += dx * step / dist;
    *y += dy * step / dist;
  }
  *cursorIo = (i16)cursor;
  *modeIo = (i16)mode;
  *speedIo = speed;
  *event = lastEvent;
}

}  // namespace

void ZoneMap_Clear(i16* map) {
  // The first ZONE_MAP_COLUMNS entries of each row are set to the empty tile, the other entries of
  // the row to 0.
  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) map[i] = (i % ZONE_MAP_ROW_STRIDE) < ZONE_MAP_COLUMNS ? ZONE_TILE_EMPTY : 0;
}

// The words complete the sentence built in Zone_LeaveUnplayable, so they start in lower case and
// have no full stop.
const char* ZoneMap_LoadResultText(i32 result) {
  switch (result) {
    case ZONE_MAP_LOADED: return "loaded";
    case ZONE_MAP_MISSING: return "missing";
    case ZONE_MAP_WRONG_SIZE: return "damaged: wrong size";
    case ZONE_MAP_BAD_TILE: return "damaged: a tile id outside -1 to 999";
    case ZONE_MAP_NO_START: return "damaged: not one ship start";
    default: return "not loaded";
  }
}

// The first problem found decides the result, and the detail gives its numbers. After a failure
// the map is cleared, so half-read data is never left in it.
i32 ZoneMap_Load(const char* path, i16* map, char* detail, u32 detailSize) {
  char scratch[1];
  // Without a buffer the text goes to a single byte, so the code below can write its detail
  // without testing for one.
  if (!detail || detailSize == 0) detail = scratch, detailSize = sizeof scratch;
  detail[0] = 0;
  i32 result = ZONE_MAP_LOADED;
  u32 size = 0;
  if (!File_Exists(path)) {
    result = ZONE_MAP_MISSING;
  } else if (File_ReadAll(path, map, ZONE_MAP_BYTES, &size, 0) != ZONE_MAP_BYTES || size != ZONE_MAP_BYTES) {
    result = ZONE_MAP_WRONG_SIZE;
    snprintf(detail, detailSize, "%u bytes, not %d", size, ZONE_MAP_BYTES);
  } else {
    i32 starts = 0;
    for (i32 row = 0; row < ZONE_MAP_ROWS && result == ZONE_MAP_LOADED; ++row) {
      for (i32 column = 0; column < ZONE_MAP_COLUMNS; ++column) {
        const i32 tile = map[ZoneMap_Index(row, ZONE_MAP_LAYER_TILE, column)];
        if (tile < ZONE_TILE_EMPTY || tile >= ZONE_TILE_IDS) {
          result = ZONE_MAP_BAD_TILE;
          snprintf(detail, detailSize, "tile %d at row %d, column %d", tile, row, column);
          // Leaves only the column loop; the row loop stops because the result has changed.
          break;
        }
        // The top row and column 0 never make objects.
        if (row < ZONE_MAP_PLAY_ROWS && column > 0 &&
            map[ZoneMap_Index(row, ZONE_MAP_LAYER_CODE, column)] == CODE_SHIP_START)
          ++starts;
      }
    }
    // None and several are both refused, since the ship needs exactly one place to begin.
    if (result == ZONE_MAP_LOADED && starts != 1) {
      result = ZONE_MAP_NO_START;
      snprintf(detail, detailSize, "%d ship starts", starts);
    }
  }
  if (result != ZONE_MAP_LOADED) ZoneMap_Clear(map);
  return result;
}

i16* ZoneMap_Cell(i16* map, i32 row, i32 layer, i32 column) {
  // The unsigned comparisons catch negatives too: -1 becomes a very large number.
  if ((u32)row >= (u32)ZONE_MAP_ROWS || (u32)column >= (u32)ZONE_MAP_COLUMNS || (u32)layer >= (u32)ZONE_MAP_LAYERS)
    return nullptr;
  return &map[ZoneMap_Index(row, layer, column)];
}

// Always gives a usable id: positions off the map and values outside the tile range read as empty.
i32 ZoneMap_Tile(const i16* map, i32 row, i32 column) {
  if ((u32)row >= (u32)ZONE_MAP_ROWS || (u32)column >= (u32)ZONE_MAP_COLUMNS) return ZONE_TILE_EMPTY;
  const i32 tile = map[ZoneMap_Index(row, ZONE_MAP_LAYER_TILE, column)];
  return tile >= 0 && tile < ZONE_TILE_IDS ? tile : ZONE_TILE_EMPTY;
}

void EnemyPath_LoadForMap(const i16* map) {
  for (i32 row = 0; row < ZONE_MAP_PLAY_ROWS; ++row) {
    for (i32 column = 0; column < ZONE_MAP_COLUMNS; ++column) {
      const i32 id = EnemyPath_IdOfCell(map, row, column);
      // An id of -1 turns into a huge unsigned number and is skipped before it can index the
      // array. A path named by several cells is read once.
      if ((u32)id >= (u32)ENEMY_PATHS || g_EnemyPathLoaded[id]) continue;
      char name[32];
      snprintf(name, sizeof name, "data\\zonepath%d.dat", id);
      u32 size = 0;
      File_ReadAll(name, g_EnemyPaths[id], PATH_FILE_BYTES, &size, 0);
      g_EnemyPathLoaded[id] = 1;
    }
  }
}

// Only the marks are cleared. The old records stay until a later load reads over them.
i32 EnemyPath_ClearLoaded(void) {
  for (i32& loaded : g_EnemyPathLoaded) loaded = 0;
  return 0;
}

void EnemyPath_Follow(float* x, float* y, i16* cursor, i16* mode, float* speed, i32* event) {
  EnemyPath_Step(x, y, cursor, mode, speed, event, false);
}

// The same path with each x negated; the last argument is not used.
void EnemyPath_FollowMirrored(float* x, float* y, i16* cursor, i16* mode, float* speed, i32* event, float) {
  EnemyPath_Step(x, y, cursor, mode, speed, event, true);
}
