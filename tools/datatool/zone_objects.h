// Checks of a zone's objects as a whole: switch orders 1..n per colour with
// no gap or repeat, complete laser-field chains, and at most 450 objects at
// zone start (the table holds 650 and play spawns the rest).
#pragma once
#include <string>
#include <vector>

#include "game/zone/zonemap.h"

enum { ZONE_OBJECTS_MAX = 450 };

// rowLines[r] is the source line of zone row r. 0, or -1 with
// "file:line: zone row R column C: reason" in *error.
i32 ZoneObjects_Check(const i16* map, const std::string& file, const std::vector<i32>& rowLines, std::string* error);
// The records the map's cells make at zone start (a switch two, a turret
// three, a path-enemy queue one per enemy).
i32 ZoneObjects_Count(const i16* map);
