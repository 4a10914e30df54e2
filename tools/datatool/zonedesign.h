// The design table (data/zones/design.md): one row per zone that plays a
// map, with what the zone is about, what its map holds, its exit row, the
// planned and the play bot's times, the best possible score and the XP that
// unlocks it. The validator compares each row with the compiled map, so
// the table and the maps cannot drift apart.
#pragma once
#include <string>
#include <vector>

#include "source/os/common/types.h"
#include "tools/datatool/zonecheck.h"

enum {
  ZONE_DESIGN_NONE = -1,  // "-" in a number column: not given yet
};

// A row's status: "ready" rows must pass every rule; "draft" rows are
// checked and their problems printed; "-" marks a zone not authored yet.
enum ZoneDesignStatus { ZONE_DESIGN_MISSING, ZONE_DESIGN_DRAFT, ZONE_DESIGN_READY };

struct ZoneDesignRow {
  i32 zone = -1;
  i32 line = 0;
  ZoneDesignStatus status = ZONE_DESIGN_MISSING;
  std::string owner;
  i32 survivors = ZONE_DESIGN_NONE, turrets = ZONE_DESIGN_NONE, enemies = ZONE_DESIGN_NONE,
      waves = ZONE_DESIGN_NONE, switches = ZONE_DESIGN_NONE, fields = ZONE_DESIGN_NONE,
      secrets = ZONE_DESIGN_NONE, exitRow = ZONE_DESIGN_NONE, planSeconds = ZONE_DESIGN_NONE,
      botSeconds = ZONE_DESIGN_NONE, score = ZONE_DESIGN_NONE, xp = ZONE_DESIGN_NONE;
  std::string mechanic;
};

// Rows of the table's markdown text, by zone (rows[z].zone is -1 for a
// zone without a row). 0, or -1 with "file:line: reason" in *error.
i32 ZoneDesign_Parse(const std::string& text, const std::string& file, std::vector<ZoneDesignRow>* rows,
                     std::string* error);

// Differences between a row and the facts of its compiled map, and the
// row's values against the zone table (XP, times).
void ZoneDesign_Compare(const ZoneDesignRow& row, const ZoneFacts& facts, std::vector<std::string>* problems);

// The row the facts of a map make, for pasting into the table: the status,
// owner, times and mechanic come from the given row.
std::string ZoneDesign_RowOf(const ZoneDesignRow& row, const ZoneFacts& facts);
