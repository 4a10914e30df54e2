// The builder's checks of a zone's objects as a whole: switch orders, laser
// field chains and the number of objects, each refused naming the zone row
// and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/zone/zonemap.h"
#include "tools/datatool/zonebuild.h"

namespace {

std::string Row(const std::string& middle) {
  // Pads on the right with open cells, so a character at index i lands in zone column i + 1: the 3
  // in "1...3" is reported at column 5.
  std::string row(63, '.');
  row.replace(0, middle.size(), middle);
  return row;
}

// Zone 0 with the given legend entries and rows above its exit.
std::string Zone(const std::string& legend, const std::vector<std::string>& rows) {
  std::string text = "legend\n. empty\nc capsule kind=0 amount=1\nE exit\nS start\n" + legend + "map\n";
  for (const std::string& r : rows) text += Row(r) + "\n";
  // These three rows are zone rows 2, 1 and 0, so the last of the given rows is zone row 3 and
  // earlier ones lie above it.
  text += Row("E") + "\n" + Row("c") + "\n" + Row("S") + "\n";
  return text;
}

const std::string kLegend =
    "1 switch colour=0 order=1\n2 switch colour=0 order=2\n3 switch colour=0 order=3\n"
    "g switch colour=1 order=1\n"
    "a laser colour=0 sequence=3 variant=4\nb laser colour=0 sequence=3 variant=5\n"
    "d laser colour=0 sequence=3 variant=6\nz laserclose colour=0 sequence=3 variant=7\n"
    "w laser colour=0 sequence=3 variant=7\nx static\n";

TEST(ZoneObjectsCheck, WholeZoneRules) {
  // The object limit is passed by the x cells alone: 8 rows of 63 make 504, over 450.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::string expect;  // empty: accepted
  } cases[] = {
      {"switches 1 to 3 and a full field", {"1.2.3.g", "a.b.d.z"}, ""},
      {"a gap in the order", {"1...3"}, "zone.txt:17: zone row 3 column 5: blue switch 3 has no switch 2"},
      {"an order twice", {"1.2", "..2"}, "zone.txt:17: zone row 4 column 3: blue switch 2 twice (also at zone row 3)"},
      {"a field of three corners", {"a.b.z"}, "blue laser field of corners 4..7 has 3 of its 4 corners"},
      {"a chain ending in an ordinary corner", {"a.b.d.w"}, "laser corner 7 closes its field"},
      {"too many objects", std::vector<std::string>(8, std::string(63, 'x')), "zone row 10 column 63: 506 objects at zone start, more than 450"},
  };
  bool paths[ENEMY_PATHS] = {};
  std::vector<i16> map(ZONE_MAP_CELLS);
  for (const Case& c : cases) {
    std::string error;
    ZoneBuildSummary summary;
    const i32 rc = ZoneBuild_ParseZone(Zone(kLegend, c.rows), "zone.txt", 0, paths, map.data(), &summary, &error);
    // Accepted cases stop here, because an empty string would be found in any error text.
    if (c.expect.empty()) {
      EXPECT_EQ(rc, 0) << c.name << ": " << error;
      continue;
    }
    EXPECT_NE(rc, 0) << c.name;
    // Looks for the text anywhere in the error, so some cases leave out the line and cell in front
    // of it.
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
