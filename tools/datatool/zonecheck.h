// The zone validator: the rules a compiled zone map must keep to be fair
// and winnable against its row of the zone table, the path library and the
// design table. The builder refuses what cannot be played at all; this
// checks what makes a zone play well (targets reachable, pace, switches in
// reach, no unseen fire). Every problem names the zone, and the cell when
// there is one: "zone 3 row 41 column 20: ...".
#pragma once
#include <string>
#include <vector>

#include "game/zone/zonemap.h"

enum {
  ZONE_CHECK_OBJECTS_MAX = 400,  // map objects at zone start (the table holds 650)
  ZONE_CHECK_FIELDS_MAX = 20,
  ZONE_CHECK_LAST = 70,
};

// What a map holds, counted the way the design table counts it.
struct ZoneFacts {
  i32 survivors;       // survivors and engineers in capsules and under glass
  i32 plainSurvivors;  // survivors only (no engineers)
  i32 turrets;
  i32 enemies;  // placed path enemies, queues counted one by one
  i32 waves;    // wave generators
  i32 switches;
  i32 fields;  // complete laser fields
  i32 secrets;
  i32 pods;  // weapon pods, placed or under glass
  i32 exitRow;  // -1 none
  i32 startRow, startColumn;
  i32 objects;    // records made at zone start
  i32 bestScore;  // every kill, pickup and perfect wave
  float restSeconds;   // start to exit at the base scroll
  float boostSeconds;  // boosted the whole way, with the capsules for the hardest target
};

// The path library as loaded: records of ids 0..99 and which have a source.
struct ZonePathLibrary {
  const PathRecord (*records)[PATH_RECORDS];
  const bool* present;
};

// Zones that play a map: the main zones, the bonus zones of categories 14
// and 15, and the challenge zone 70.
bool ZoneCheck_PlaysAMap(i32 zone);
// Whether the zone's activities include Critical Urgency (the clock).
bool ZoneCheck_IsUrgent(i32 zone);

// Counts of a map (no checks).
void ZoneCheck_Facts(const i16* map, i32 zone, ZoneFacts* facts);

// Every rule for one zone; each broken rule appends one problem.
void ZoneCheck_Zone(const i16* map, i32 zone, const ZonePathLibrary& paths, ZoneFacts* facts,
                    std::vector<std::string>* problems);

// Rules across zones 1..70, over the maps given (null for a zone without one):
// each secret medal in one zone only, and, once every zone has its map, all
// ten secret areas, all twenty mission keys and the weapon pod of zone 18.
void ZoneCheck_Campaign(const i16* const* maps, std::vector<std::string>* problems);

// "3-50 57-67 70" for a sorted list of zone numbers (each with a space before it).
std::string ZoneCheck_Ranges(const std::vector<i32>& zones);
