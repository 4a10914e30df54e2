// The zone and path builder: zone sources (a legend, then rows of 63
// characters with zone row 0 last) into zone map images, path sources into
// path files, and the zone-select miniature of a map. Every check that fails
// gives "file:line: reason".
#pragma once
#include <string>
#include <vector>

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
  ZONE_PASSAGE = 2,  // cells the ship needs side by side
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

// Whether the ship can be in a cell: empty, no collision, or a tile that
// shots break (glass, brick).
bool ZoneBuild_Passable(const i16* map, i32 row, i32 column);
// The blocks of ZONE_PASSAGE x ZONE_PASSAGE passable cells joined to the
// ship's cell, by their lowest row and leftmost column (index row * 64 +
// column). closed (or null) marks cells shut besides the walls, such as
// laser fields.
void ZoneBuild_Flood(const i16* map, const u8* closed, i32 shipRow, i32 shipColumn, std::vector<u8>* reached);
// Whether such a passage leads from the ship's cell up to the exit row.
bool ZoneBuild_PassageToExit(const i16* map, const u8* closed, i32 shipRow, i32 shipColumn, i32 exitRow);

// The path sources of a folder by id: "pathN.txt" or "pathN_motion.txt"
// (the motion named in words, "path3_swoop_left.txt"), N 0..99. A source
// name out of range, or an id given by two files, is refused naming them.
// A missing folder lists nothing.
bool ZoneBuild_ListPaths(const std::string& folder, std::vector<std::string>* byId, std::string* error);
