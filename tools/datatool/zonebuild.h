// The zone and path builder: zone sources (a legend, then rows of 63
// characters with zone row 0 last) into zone map images, path sources into
// path files, and the zone-select miniature of a map. Every check that fails
// gives "file:line: reason".
#pragma once
#include <string>

#include "game/zone/zonemap.h"

enum {
  ZONE_SOURCE_COLUMNS = 63,  // map columns 1..63; column 0 stays empty
  MINI_MAP_ROWS = 80,
  MINI_MAP_COLUMNS = 64,
  MINI_MAP_CELLS = MINI_MAP_ROWS * MINI_MAP_COLUMNS,
  MINI_MAP_BYTES = MINI_MAP_CELLS * 2,
  MINI_MAP_EMPTY = 65535,
  PATH_SPEED_MIN = 1,       // hundredths
  PATH_SPEED_MAX = 12800,
};

struct ZoneBuildSummary {
  i32 startRow, startColumn;
  i32 exitRow;           // -1 none
  i32 survivorsOffered;  // survivors and engineers the zone's pickups hold
};

// A path source into its 2,000 records: "speed S" first (px per tenth of a
// frame, stored in hundredths), then one waypoint "x y" or command (move,
// jump, loop, end, event N) a line; ';' starts a comment line.
i32 ZoneBuild_ParsePath(const std::string& text, const std::string& file, PathRecord* records, std::string* error);

// A zone source into a map image (cells in the game's order). pathAvailable
// says which path ids have a source. 0, or -1 with the reason in *error.
i32 ZoneBuild_ParseZone(const std::string& text, const std::string& file, i32 zone, const bool* pathAvailable,
                        i16* map, ZoneBuildSummary* summary, std::string* error);

// The zone-select miniature: the map's first 80 rows, zone row 0 at the
// bottom (row 79), 65535 for an empty cell.
void ZoneBuild_MiniMap(const i16* map, u16* mini);
