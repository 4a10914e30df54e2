// The thrust map compiler: the source's form, the level checks that fail
// the build naming the file and line, the file image, and the ten maps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/datatool/thrustmap.h"

namespace {

const char* const kLegend =
    "; a fixture\n"
    "legend\n"
    "# 290 rock\n"
    "a 309 slope\n"
    "b 310 slope\n"
    "c 308 overhang\n"
    "d 307 overhang\n"
    "~ 260 pipes\n";

// Level 1's open cave; rows top first.
const char* const kOpenCave[10] = {
    "#####.....#######", "##c...........d##", "##.............##", "##.............##", "##.............##",
    "##.............##", "##..a..2.......##", "##b...........a##", "#####.####.##.###", "#################",
};

// Passes the rows on without looking at their length or characters, so a faulty row reaches the
// parser as written. The '.' has no legend line: it stands for an empty cell.
std::string Source(const char* const rows[10], const char* legend = kLegend) {
  std::string text = std::string(legend) + "2 889 small corner\nmap\n";
  for (i32 i = 0; i < 10; ++i) text += std::string(rows[i]) + "\n";
  return text;
}

// Parses and checks as level `level`; "" when the map passes, else the error.
std::string Check(const std::string& text, i32 level = 1) {
  // The same object serves each call, so a case would see what the last map left behind if a parse
  // did not replace it.
  static ThrustMapSource map;
  std::string error;
  if (ThrustMap_Parse("fixture.txt", text, &map, &error) != 0) return error;
  // Validation runs only on a map that parsed, so a fault of form hides faults of the level.
  if (ThrustMap_Validate("fixture.txt", map, level, &error) != 0) return error;
  return "";
}

TEST(ThrustMapTest, RowsTopFirstThroughTheLegendIntoLittleEndianCodes) {
  static ThrustMapSource map;
  std::string error;
  ASSERT_EQ(ThrustMap_Parse("fixture.txt", Source(kOpenCave), &map, &error), 0) << error;
  // The last source row is row 0, the bottom; the first is row 9.
  EXPECT_EQ(map.cells[0], 290);
  // A cell's index is row * columns + column, with row 9 at the top. With 17 columns the '.' at
  // column 5 of the first source row is cell 158, and the 'a' in the seventh source row is cell 3
  // * 17 + 4 = 55.
  EXPECT_EQ(map.cells[9 * THRUSTMAP_COLUMNS + 5], THRUSTMAP_EMPTY);
  EXPECT_EQ(map.cells[8 * THRUSTMAP_COLUMNS + 2], 308);
  EXPECT_EQ(map.cells[3 * THRUSTMAP_COLUMNS + 4], 309);
  EXPECT_EQ(map.cells[3 * THRUSTMAP_COLUMNS + 7], 889);
  EXPECT_EQ(map.rowLine[9], 11);
  EXPECT_EQ(map.rowLine[0], 20);
  u8 bytes[THRUSTMAP_BYTES];
  ThrustMap_Write(map, bytes);
  // Each cell takes two bytes, the low one first: 290 is 0x0122, stored as 0x22, 0x01. An empty
  // cell is stored as 0xFF twice.
  EXPECT_EQ(bytes[0], 290 & 0xFF);
  EXPECT_EQ(bytes[1], 290 >> 8);
  EXPECT_EQ(bytes[2 * (9 * THRUSTMAP_COLUMNS + 5)], 0xFF);
  EXPECT_EQ(bytes[2 * (9 * THRUSTMAP_COLUMNS + 5) + 1], 0xFF);
  // Walls by the tiles' outlines: the floor's top, the slope's diagonal.
  EXPECT_NEAR(ThrustMap_WallDistance(map, 16.0f, 236.0f), 4.0f, 1e-4);
  EXPECT_NEAR(ThrustMap_WallDistance(map, 112.0f, 192.0f), 0.0f, 1e-4);
  EXPECT_GT(ThrustMap_WallDistance(map, 240.0f, 120.0f), 40.0f);
  EXPECT_EQ(Check(Source(kOpenCave)), "");
}

TEST(ThrustMapTest, FaultsNameTheFileAndLine) {
  const char* inRock[10] = {
      "#####.....#######", "##c...........d##", "##.............##", "##.............##", "##.............##",
      "##.............##", "##.#...2.......##", "##b...........a##", "#####.####.##.###", "#################",
  };
  const char* closedTop[10] = {
      "#################", "##c...........d##", "##.............##", "##.............##", "##.............##",
      "##.............##", "##..a..2.......##", "##b...........a##", "#####.####.##.###", "#################",
  };
  // Without the '2' the turret has nothing to stand against; the turret itself is no part of the
  // text.
  const char* noTurretWall[10] = {
      "#####.....#######", "##c...........d##", "##.............##", "##.............##", "##.............##",
      "##.............##", "##..a..........##", "##b...........a##", "#####.####.##.###", "#################",
  };
  // The rock across the sixth row and down column 9 shuts the pick-up into the lower left of the
  // cave.
  const char* sealedPocket[10] = {
      "#####.....#######", "##c...........d##", "##.............##", "##.............##", "##.............##",
      "##########.....##", "##..a..2.#.....##", "##b......#....a##", "#####.####.##.###", "#################",
  };
  const char* shortRow[10] = {
      "#####.....######", "##c...........d##", "##.............##", "##.............##", "##.............##",
      "##.............##", "##..a..2.......##", "##b...........a##", "#####.####.##.###", "#################",
  };
  const char* unknown[10] = {
      "#####.....#######", "##c...........d##", "##......Z......##", "##.............##", "##.............##",
      "##.............##", "##..a..2.......##", "##b...........a##", "#####.####.##.###", "#################",
  };
  // Holds each text by value, since Source returns a temporary. The last three texts do without
  // Source and count their lines from their own first line.
  const struct {
    std::string text;
    const char* want;
  } cases[] = {
      {Source(inRock), "fixture.txt:17: pick-up 1 at (70, 190) is not 12 units clear of walls"},
      {Source(closedTop), "fixture.txt:11: no way from the start out through the top"},
      {Source(noTurretWall), "fixture.txt:17: turret 1 at (192, 182) stands against no wall"},
      {Source(sealedPocket), "fixture.txt:17: no way from the start to pick-up 1 at (70, 190)"},
      {Source(shortRow), "fixture.txt:11: a map row has 17 cells, not 16"},
      {Source(unknown), "fixture.txt:13: 'Z' is not in the legend"},
      {"legend\n# 290 rock\nX 990 glass\nmap\n", "fixture.txt:3: tile id 990 has no picture (ids 0 to 986)"},
      {"# 290 rock\n", "fixture.txt:1: expected \"legend\" or \"map\""},
      {"legend\n# 290 rock\nmap\n#################\n", "fixture.txt:4: the map has 1 rows, not 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.text), c.want);
  const char* deep[10] = {
      "#####.....#######", "##c...........d##", "#################", "##.............##", "##.............##",
      "##.............##", "##..a..2.......##", "##b...........a##", "#####.####.##.###", "#################",
  };
  EXPECT_EQ(Check(Source(deep)), "fixture.txt:17: no way from the start to pick-up 1 at (70, 190)");
}

TEST(ThrustMapTest, TheGamesTenMapsPass) {
  // The maps are read from the source tree, so the test fails, and does not skip, when the
  // variable is unset.
  const char* source = getenv("QUELT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (i32 level = 1; level <= 10; ++level) {
    const std::string path = std::string(source) + "/data/minigames/thrust" + std::to_string(level) + ".txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    // The level number goes along because the checks depend on it. Check calls each text
    // "fixture.txt", so the path is added here to tell which map failed.
    EXPECT_EQ(Check(text.str(), level), "") << path;
  }
}

}  // namespace
