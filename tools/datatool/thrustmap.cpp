// Thrust maps: the level source's parser and the checks of a level (ids,
// the start and the top opening, room round the pick-ups, turrets on the
// walls, and a way for the ship from the start past every pick-up to the top).
#include "tools/datatool/thrustmap.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "game/flightcomputer/thrust.h"
#include "game/zone/collision.h"
#include "tools/datatool/datatool.h"

namespace {

// The ship's centre at the start, and the lattice of the flight grid.
const i32 kStartX = 210, kStartY = 27;
const i32 kGridTop = -16;

// Gives the index of the lattice point at or just before (x, y), or -1 off the grid. The signs are
// tested on x and y themselves because division rounds towards zero: x = -1 would give column 0.
// The start (210, 27) gives column 105 and row 21, so index 5145.
i32 GridIndex(i32 x, i32 y) {
  const i32 gx = x / 2, gy = (y - kGridTop) / 2;
  if (x < 0 || gx >= THRUSTMAP_GRID_W || y < kGridTop || gy >= THRUSTMAP_GRID_H) return -1;
  return gy * THRUSTMAP_GRID_W + gx;
}

}  // namespace

i32 ThrustMap_Parse(const char* name, const std::string& text, ThrustMapSource* out, std::string* error) {
  memset(out, 0, sizeof *out);
  i32 legend[256];
  i32 legendLine[256] = {};
  // -2 marks a character the legend has not named. It differs from every tile id and from
  // THRUSTMAP_EMPTY, so a map row can tell an unknown character from an empty cell.
  for (i32& v : legend) v = -2;
  legend[static_cast<u8>('.')] = THRUSTMAP_EMPTY;
  std::istringstream in(text);
  std::string line;
  i32 n = 0, section = 0, rows = 0;
  while (std::getline(in, line)) {
    ++n;
    // Files with CRLF line ends keep the '\r' after getline. It has to go before the section names
    // are compared and the 17 cells are counted.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line == "legend") {
      section = 1;
      continue;
    }
    if (line == "map") {
      section = 2;
      out->mapLine = n;
      continue;
    }
    if (section == 0) return DataTool_Fail(error, name, n, "expected \"legend\" or \"map\"");
    if (section == 1) {
      char c = 0;
      long id = -1;
      char rest[8] = {};
      // The look is optional, so two converted fields are enough. A ';' can't be a legend
      // character, as such a line has already been skipped as a comment.
      if (sscanf(line.c_str(), "%c %ld%7s", &c, &id, rest) < 2 || line.size() < 3 || line[1] != ' ')
        return DataTool_Fail(error, name, n, "a legend line is \"<char> <tile id> <look>\"");
      if (c == '.') return DataTool_Fail(error, name, n, "'.' is the empty cell");
      if (id < 0 || id > THRUSTMAP_LAST_ID)
        return DataTool_Fail(error, name, n, "tile id " + std::to_string(id) + " has no picture (ids 0 to 986)");
      // A character named twice takes the later id, for the map rows that follow it.
      legend[static_cast<u8>(c)] = static_cast<i32>(id);
      legendLine[static_cast<u8>(c)] = n;
      continue;
    }
    if (rows >= THRUSTMAP_ROWS) return DataTool_Fail(error, name, n, "more than 10 map rows");
    if (line.size() != THRUSTMAP_COLUMNS)
      return DataTool_Fail(error, name, n, "a map row has 17 cells, not " + std::to_string(line.size()));
    // The source lists the top row first while cells count from the bottom, so the first map line
    // becomes row 9 and the tenth row 0. The row limit checked above keeps this from going
    // negative.
    const i32 row = THRUSTMAP_ROWS - 1 - rows;
    out->rowLine[row] = n;
    for (i32 column = 0; column < THRUSTMAP_COLUMNS; ++column) {
      // The cast keeps characters above 127 from becoming negative indexes where char is signed.
      const i32 v = legend[static_cast<u8>(line[column])];
      if (v == -2) return DataTool_Fail(error, name, n, std::string("'") + line[column] + "' is not in the legend");
      out->cells[row * THRUSTMAP_COLUMNS + column] = static_cast<u16>(v);
    }
    ++rows;
  }
  if (rows != THRUSTMAP_ROWS) return DataTool_Fail(error, name, n, "the map has " + std::to_string(rows) + " rows, not 10");
  (void)legendLine;
  return 0;
}

void ThrustMap_Write(const ThrustMapSource& map, u8 out[THRUSTMAP_BYTES]) {
  for (i32 i = 0; i < THRUSTMAP_CELLS; ++i) {
    // Writing byte by byte, low byte first, gives the same file on any host: id 986 (0x3DA)
    // becomes DA 03 and an empty cell FF FF.
    out[2 * i] = static_cast<u8>(map.cells[i] & 0xFF);
    out[2 * i + 1] = static_cast<u8>(map.cells[i] >> 8);
  }
}

float ThrustMap_WallDistance(const ThrustMapSource& map, float x, float y) {
  // Walls are the tiles' outlines: only the cells round the point can be near.
  const i32 column = (static_cast<i32>(x) + 32) >> 5, row = (303 - static_cast<i32>(y)) >> 5;
  float best = 1e9f;
  for (i32 r = row - 1; r <= row + 1; ++r) {
    for (i32 c = column - 1; c <= column + 1; ++c) {
      if (c < 0 || c >= THRUSTMAP_COLUMNS || r < 0 || r >= THRUSTMAP_ROWS) continue;
      const i32 id = map.cells[r * THRUSTMAP_COLUMNS + c];
      // Empty cells hold 65535, so this also keeps them from indexing the shape table.
      if (id > THRUSTMAP_LAST_ID) continue;
      const i32 shape = g_TileShapes[id];
      if (shape < 0 || shape >= TILE_SHAPES) continue;
      const float cx = static_cast<float>(32 * c - 32), cy = static_cast<float>(272 - 32 * r);
      const TileShapeOutline& o = g_TileShapeOutlines[shape];
      for (i32 w = 0; w < o.wallCount; ++w) {
        const float ax = cx + o.walls[w][0], ay = cy + o.walls[w][1];
        const float bx = cx + o.walls[w][2], by = cy + o.walls[w][3];
        const float dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
        // t is the nearest place along the wall as a fraction, and len is the squared length. For
        // a wall from (192, 16) to (224, 16), the point (210, 27) gives t = 0.5625 and distance
        // 11. At x = 230, t is 1.1875, clamped to 1, so the wall's end counts. A wall of no length
        // uses its first point.
        float t = len > 0.0f ? ((x - ax) * dx + (y - ay) * dy) / len : 0.0f;
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const float ex = ax + t * dx - x, ey = ay + t * dy - y;
        const float d = std::sqrt(ex * ex + ey * ey);
        if (d < best) best = d;
      }
    }
  }
  return best;
}

// The caller supplies 240 * 144 = 34560 bytes. Rows run from y = -16 down to 270 and columns from
// x = 0 to 478. A point exactly 10 units from a wall counts as blocked.
void ThrustMap_ClearPoints(const ThrustMapSource& map, u8* grid) {
  for (i32 gy = 0; gy < THRUSTMAP_GRID_H; ++gy)
    for (i32 gx = 0; gx < THRUSTMAP_GRID_W; ++gx)
      grid[gy * THRUSTMAP_GRID_W + gx] =
          ThrustMap_WallDistance(map, static_cast<float>(2 * gx), static_cast<float>(kGridTop + 2 * gy)) >
                  THRUSTMAP_FLIGHT_CLEAR
              ? 1
              : 0;
}

// Expects a map that ThrustMap_Parse accepted. The checks stop at the first failure, and level is
// used directly as the table index, so it is checked first.
i32 ThrustMap_Validate(const char* name, const ThrustMapSource& map, i32 level, std::string* error) {
  if (level < 1 || level > THRUST_LEVELS) return DataTool_Fail(error, name, 1, "no level " + std::to_string(level));
  const ThrustLevel& row = g_ThrustLevels[level];
  const i32 mapLine = map.mapLine;
  // Turns a screen y into the source line of its map row for the error text, falling back to the
  // "map" line when y is outside the rows.
  auto lineOf = [&](i32 y) {
    const i32 r = (303 - y) >> 5;
    return r >= 0 && r < THRUSTMAP_ROWS ? map.rowLine[r] : mapLine;
  };
  auto clearWithin = [&](i32 cx, i32 cy, i32 radius) {
    return ThrustMap_WallDistance(map, static_cast<float>(cx), static_cast<float>(cy)) > static_cast<float>(radius);
  };
  if (!clearWithin(kStartX, kStartY, THRUSTMAP_FLIGHT_CLEAR))
    return DataTool_Fail(error, name, lineOf(kStartY), "the ship's start (210, 27) is not 10 units clear of walls");
  for (i32 i = 0; i < row.pickups; ++i) {
    const i32 cx = row.pickupX[i] + 8, cy = row.pickupY[i] + 8;
    if (!clearWithin(cx, cy, THRUSTMAP_PICKUP_CLEAR))
      return DataTool_Fail(error, name, lineOf(cy),
                  "pick-up " + std::to_string(i + 1) + " at (" + std::to_string(row.pickupX[i]) + ", " +
                      std::to_string(row.pickupY[i]) + ") is not 12 units clear of walls");
  }
  for (i32 i = 0; i < row.turrets; ++i) {
    const i32 x = row.turretX[i], y = row.turretY[i];
    // A wall within reach of the turret's 16-unit box: its edge points.
    bool wall = false;
    // Samples all four sides of the box every 2 units and stops once a point is within reach of a
    // wall.
    for (i32 k = 0; k <= 16 && !wall; k += 2) {
      const float pts[4][2] = {{static_cast<float>(x + k), static_cast<float>(y)},
                               {static_cast<float>(x + k), static_cast<float>(y + 16)},
                               {static_cast<float>(x), static_cast<float>(y + k)},
                               {static_cast<float>(x + 16), static_cast<float>(y + k)}};
      for (const auto& p : pts)
        if (ThrustMap_WallDistance(map, p[0], p[1]) <= static_cast<float>(THRUSTMAP_TURRET_REACH)) wall = true;
    }
    if (!wall)
      return DataTool_Fail(error, name, lineOf(y + 8),
                  "turret " + std::to_string(i + 1) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") stands against no wall");
  }
  // The fill: from the start over points 10 units clear of walls.
  std::vector<u8> grid(THRUSTMAP_GRID_W * THRUSTMAP_GRID_H);
  ThrustMap_ClearPoints(map, grid.data());
  std::vector<u8> reached(grid.size());
  std::vector<i32> queue;
  const i32 start = GridIndex(kStartX, kStartY);
  reached[static_cast<size_t>(start)] = 1;
  queue.push_back(start);
  // A breadth-first fill. The queue grows while it is read, so it is walked by index, since
  // push_back may move its storage. Points are marked when queued, so none enters twice.
  for (size_t q = 0; q < queue.size(); ++q) {
    const i32 i = queue[q], gx = i % THRUSTMAP_GRID_W, gy = i / THRUSTMAP_GRID_W;
    static const i32 k_Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : k_Steps) {
      const i32 nx = gx + s[0], ny = gy + s[1];
      if (nx < 0 || nx >= THRUSTMAP_GRID_W || ny < 0 || ny >= THRUSTMAP_GRID_H) continue;
      const i32 j = ny * THRUSTMAP_GRID_W + nx;
      if (!grid[static_cast<size_t>(j)] || reached[static_cast<size_t>(j)]) continue;
      reached[static_cast<size_t>(j)] = 1;
      queue.push_back(j);
    }
  }
  bool top = false;
  // The way out counts as found when any reached point lies on the lattice row y = -2, just above
  // the screen. That is grid row 7.
  for (i32 gx = 0; gx < THRUSTMAP_GRID_W && !top; ++gx) top = reached[static_cast<size_t>(GridIndex(2 * gx, -2))] != 0;
  if (!top) return DataTool_Fail(error, name, map.rowLine[THRUSTMAP_ROWS - 1], "no way from the start out through the top");
  for (i32 i = 0; i < row.pickups; ++i) {
    const i32 cx = row.pickupX[i] + 8, cy = row.pickupY[i] + 8;
    const i32 g = GridIndex(cx & ~1, cy & ~1);
    // A centre off the grid counts as unreachable, and the test for it must come before the
    // lookup.
    if (g < 0 || !reached[static_cast<size_t>(g)])
      return DataTool_Fail(error, name, lineOf(cy),
                  "no way from the start to pick-up " + std::to_string(i + 1) + " at (" +
                      std::to_string(row.pickupX[i]) + ", " + std::to_string(row.pickupY[i]) + ")");
  }
  return 0;
}
