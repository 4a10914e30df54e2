// Thrust maps: the level designs in data/minigames/thrustN.txt compiled into
// the game's 340-byte maps, and the checks a level must pass.
//
// Source: ';' starts a comment line; blank lines are skipped. After a line
// "legend", one line per character, "<char> <tile id> <what it looks like>"
// ('.' is always an empty cell); after a line "map", ten rows of 17 cells,
// the top row (row 9, just above the screen) first, column 0 just left of
// the screen and column 16 just right of it.
#pragma once
#include <string>

#include "source/os/common/types.h"

enum {
  THRUSTMAP_BYTES = 340,
  THRUSTMAP_COLUMNS = 17,
  THRUSTMAP_ROWS = 10,
  THRUSTMAP_CELLS = 170,
  THRUSTMAP_EMPTY = 65535,
  THRUSTMAP_LAST_ID = 986,
  THRUSTMAP_PICKUP_CLEAR = 12,  // units from a pick-up's centre to the nearest wall
  THRUSTMAP_FLIGHT_CLEAR = 10,  // units from the ship's centre to the nearest wall along the way
  THRUSTMAP_TURRET_REACH = 6,   // a turret's box lies this near a wall
};

struct ThrustMapSource {
  u16 cells[THRUSTMAP_CELLS];  // cell i: column i % 17, row i / 17 (row 0 the bottom)
  i32 rowLine[THRUSTMAP_ROWS];  // source line of each row
  i32 mapLine;                 // the "map" line
};

// Parses the text: 0, or -1 with "name:line: reason" in error.
i32 ThrustMap_Parse(const char* name, const std::string& text, ThrustMapSource* out, std::string* error);

// The checks of level `level` (1..10) on a parsed map against the level
// table: 0, or -1 with "name:line: reason".
i32 ThrustMap_Validate(const char* name, const ThrustMapSource& map, i32 level, std::string* error);

// The little-endian file image.
void ThrustMap_Write(const ThrustMapSource& map, u8 out[THRUSTMAP_BYTES]);

// The flight grid the checks use: 1 for every point (2-unit lattice from
// (0, -16)) more than 10 units from every wall; 240 x 144 points.
enum { THRUSTMAP_GRID_W = 240, THRUSTMAP_GRID_H = 144 };
void ThrustMap_ClearPoints(const ThrustMapSource& map, u8* grid);
// Distance from a point (screen units) to the nearest wall segment of the
// tiles' outlines round it (the walls the ship meets); 1e9 with none near.
float ThrustMap_WallDistance(const ThrustMapSource& map, float x, float y);
