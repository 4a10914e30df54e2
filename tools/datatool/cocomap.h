// Coconut maps: the level designs in data/minigames/cocomapN.txt compiled
// into the game's 10,000-byte maps, and the checks a level must pass.
//
// Source: one line per map row, the first line being row 498 and each next
// line the row below it; 20 characters a row: '.' empty, 'X' hazard, 'o'
// pick-up worth 1000, 'O' worth 5000, '=' the end-of-level marker. A line
// "~N" stands for N empty rows; '#' starts a comment line; blank lines are
// skipped. Rows the source does not reach are empty.
#pragma once
#include <string>

#include "source/os/common/types.h"

enum {
  COCOMAP_BYTES = 10000,
  COCOMAP_COLUMNS = 20,
  COCOMAP_ROWS = 500,
  COCOMAP_FIRST_ROW = 498,     // the first row the game reads
  COCOMAP_LOWEST_MARKER = 21,  // the level must end before row 0 repeats
  COCOMAP_WINDOW_ROWS = 13,    // rows whose objects are on screen at once
  COCOMAP_WINDOW_OBJECTS = 70,
};

struct CocoMapSource {
  u8 cells[COCOMAP_BYTES];
  i32 rowLine[COCOMAP_ROWS];  // source line of each row, 0 for rows not written
  i32 lastLine;
};

// Parses the text: 0, or -1 with "name:line: reason" in error.
i32 CocoMap_Parse(const char* name, const std::string& text, CocoMapSource* out, std::string* error);

// The level checks on a parsed map: 0, or -1 with "name:line: reason".
i32 CocoMap_Validate(const char* name, const CocoMapSource& map, std::string* error);

// The ship's survival search: the first frame (from the start of play, with
// the first row read on frame `firstRead`) on which no reachable position
// is left, or 0 when the ship gets through to the end of the level. `row`
// receives the map row of the latest hazard in play on that frame.
i32 CocoMap_Survive(const u8* cells, i32 firstRead, i32* row);
