/*
 * Feeds zone and path sources as text to the data tool's parsers and checks the cells, records and
 * error messages they give. Row, OpenRows and Fixture assemble a zone whose lines sit at known
 * numbers, so a test can insert one fault and name the line that must be reported. Parse fills the
 * map, summary and error text held by the test class, and Cell reads the map back. The path tests
 * follow the same pattern with a record array of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/zone/zonemap.h"
#include "tools/datatool/zonebuild.h"

namespace {

// 63 characters: the row's own text padded with the wall character.
std::string Row(const std::string& middle, char fill = '#') {
  // The text is centred at (63 - length) / 2 and must not be longer than 63. A 21-character middle
  // starts at source column 21, so its character 10 is source column 31 and map column 32. A
  // single character also lands there.
  std::string row(63, fill);
  row.replace((63 - middle.size()) / 2, middle.size(), middle);
  return row;
}

// Gives n rows of an open shaft 21 cells wide with walls on both sides.
std::string OpenRows(i32 n) {
  std::string s;
  for (i32 i = 0; i < n; ++i) s += Row(std::string(21, '.')) + "\n";
  return s;
}

// A small winnable zone 0: one survivor, an exit, the start at the bottom.
std::string Fixture(const std::string& extraLegend = "", const std::string& extraRows = "",
                    const std::string& belowExit = "") {
  return "; fixture\n"
         "legend\n"
         ". empty\n"
         "# tile=32\n"
         "B tile=475 health=30\n"
         "c capsule kind=0 amount=1\n"
         "P pathenemy kind=3 health=2 delay=7 path=4\n"
         "E exit\n"
         "S start\n" +
         extraLegend +
         "map\n" + extraRows + Row("..........E..........") + "\n" + belowExit + OpenRows(6) + Row("....B....c....P......") +
         "\n" + OpenRows(3) + Row("..........S..........") + "\n";
}

class ZoneBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Path 4 alone counts as having a source, which is the one the fixture's path enemy uses.
    for (bool& b : paths_) b = false;
    paths_[4] = true;
    // Filled with 0, not the empty tile -1, so the -1 cells the tests find were written by the
    // parser.
    map_.assign(ZONE_MAP_CELLS, 0);
  }
  i32 Parse(const std::string& text, i32 zone = 0) {
    // Clears the message of an earlier parse, so the text checked belongs to this one.
    error_.clear();
    return ZoneBuild_ParseZone(text, "zone.txt", zone, paths_, map_.data(), &summary_, &error_);
  }
  i16 Cell(i32 row, i32 layer, i32 column) const { return map_[ZoneMap_Index(row, layer, column)]; }
  bool paths_[ENEMY_PATHS];
  std::vector<i16> map_;
  ZoneBuildSummary summary_;
  std::string error_;
};

TEST_F(ZoneBuildTest, FixtureReadsBackThroughTheMapAccessors) {
  ASSERT_EQ(Parse(Fixture()), 0) << error_;
  // The last line is zone row 0; source column j is map column j + 1.
  EXPECT_EQ(summary_.startRow, 0);
  // S is character 10 of its 21-character middle: 21 + 10 + 1 = 32.
  EXPECT_EQ(summary_.startColumn, 32);
  EXPECT_EQ(Cell(0, 1, 32), 8);
  EXPECT_EQ(summary_.exitRow, 11);
  EXPECT_EQ(Cell(11, 1, 32), 4);
  EXPECT_EQ(summary_.survivorsOffered, 1);
  EXPECT_EQ(ZoneMap_Tile(map_.data(), 0, 1), 32);
  EXPECT_EQ(ZoneMap_Tile(map_.data(), 0, 0), -1);   // column 0 stays empty
  EXPECT_EQ(ZoneMap_Tile(map_.data(), 12, 5), -1);  // rows above the source are empty
  EXPECT_EQ(ZoneMap_Tile(map_.data(), 599, 5), -1);
  // Row 4: brick with its health in layer 2; the path enemy's parameters.
  EXPECT_EQ(Cell(4, 0, 26), 475);
  EXPECT_EQ(Cell(4, 2, 26), 30);
  // The parameters do not follow the legend's order: health 2, delay 7, kind 3 and path 4 go into
  // layers 2 to 5. P is character 14 of its row, hence column 21 + 14 + 1 = 36.
  EXPECT_EQ(Cell(4, 1, 36), 13);
  EXPECT_EQ(Cell(4, 2, 36), 2);
  EXPECT_EQ(Cell(4, 3, 36), 7);
  EXPECT_EQ(Cell(4, 4, 36), 3);
  EXPECT_EQ(Cell(4, 5, 36), 4);
  EXPECT_EQ(Cell(4, 1, 31), 3);  // the capsule: amount 1 in layer 4, kind 0 in layer 5
  EXPECT_EQ(Cell(4, 4, 31), 1);

  std::vector<u16> mini(MINI_MAP_CELLS);
  ZoneBuild_MiniMap(map_.data(), mini.data());
  // The mini map covers zone rows 0 to 79 with the highest on top, so a cell is at (79 - row) * 64
  // + column. Empty tiles are -1, which reads as 65535 in 16 unsigned bits.
  EXPECT_EQ(mini[79 * 64 + 1], 32);      // zone row 0 at the bottom
  EXPECT_EQ(mini[75 * 64 + 26], 475);    // zone row 4
  EXPECT_EQ(mini[79 * 64 + 0], 65535);   // empty cells
  EXPECT_EQ(mini[0 * 64 + 5], 65535);    // zone row 79
}

TEST_F(ZoneBuildTest, BrokenSourcesAreRefusedAtTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    i32 zone;
    std::string expect;  // the start of the message
  } cases[] = {
      {"row too short", Fixture("", "....\n"), 0, "zone.txt:11: a row has 63 characters"},
      {"unknown character", Fixture("", Row("....Z....") + "\n"), 0, "zone.txt:11: character 'Z'"},
      {"tile id out of range", Fixture("t tile=1000\n"), 0, "zone.txt:10: tile id 1000 outside 0..999"},
      {"negative tile id", Fixture("t tile=-1\n"), 0, "zone.txt:10: tile id -1 outside"},
      {"tile without a picture", Fixture("t tile=797\n"), 0, "zone.txt:10: tile 797 has no picture"},
      {"unknown code number", Fixture("t code=15\n"), 0, "zone.txt:10: unknown object code 15"},
      {"code 38", Fixture("t code=38\n"), 0, "zone.txt:10: unknown object code 38"},
      {"unknown code name", Fixture("t dragon\n"), 0, "zone.txt:10: unknown object 'dragon'"},
      {"parameter out of range", Fixture("t turret direction=9\n"), 0, "zone.txt:10: direction=9 outside 0..8"},
      {"parameter of another code", Fixture("t exit amount=3\n"), 0, "zone.txt:10: 'exit' takes no parameter"},
      {"path without a source", Fixture("t pathenemy path=5\n"), 0, "zone.txt:10: path 5 has no source"},
      {"path by default", Fixture("t wave size=3\n"), 0, "zone.txt:10: path 0 has no source"},
      {"pickup under brick", Fixture("t tile=475 under=1\n"), 0, "zone.txt:10: only glass tiles"},
      {"character twice", Fixture("# tile=33\n"), 0, "zone.txt:10: legend character '#' is already defined at line 4"},
      {"second start", Fixture("", Row("S") + "\n"), 0, "zone.txt:23: a second ship start (the first is at line 11)"},
      {"no legend", "map\n", 0, "zone.txt:1: expected 'legend'"},
      {"start in rows 1..7",
       "legend\n. empty\nS start\nE exit\nc capsule amount=1\nmap\n" + Row("E", '.') + "\n" + Row("S", '.') + "\n" +
           Row("c", '.') + "\n",
       0, "zone.txt:8: a ship start in rows 1..7"},
      {"start in a wall", "legend\n. empty\nS tile=32 start\nE exit\nmap\n" + Row("E", '.') + "\n" + Row("S", '.') + "\n",
       12, "zone.txt:7: the ship starts in a wall"},
      {"main zone without exit", "legend\n. empty\nS start\nmap\n" + Row("S", '.') + "\n", 12,
       "zone.txt:4: a main zone needs an exit"},
      {"walled-off exit", Fixture("", "", Row("") + "\n"), 0, "zone.txt:23: no passage two cells wide"},
      {"a one-cell gap is no passage", Fixture("", "", Row(".") + "\n"), 0, "zone.txt:23: no passage two cells wide"},
      {"too few survivors (zone 1 needs 20)", Fixture(), 1, "zone.txt:10: the zone offers 1 survivors, the target is 20"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Parse(c.text, c.zone), 0) << c.name;
    // Compares the start of the message, so the wording after the expected part is free to change.
    EXPECT_EQ(error_.compare(0, c.expect.size(), c.expect), 0) << c.name << ": " << error_ << "\n" << c.expect;
  }
  // Too many rows, and an exit that even a boosted ship cannot reach in
  // time (zone 51: 13 s).
  std::string tall = "legend\n. empty\nS start\nE exit\nc capsule amount=1\nmap\n" + Row("E", '.') + "\n";
  // The exit row, 597 open rows, the start and the capsule row make 600, one over the limit.
  for (i32 i = 0; i < 597; ++i) tall += Row("", '.') + "\n";
  tall += Row("S", '.') + "\n";
  EXPECT_NE(Parse(tall + Row("c", '.') + "\n"), 0);
  EXPECT_NE(error_.find("more than 599 rows"), std::string::npos) << error_;
  // The capsule row was added to a temporary, so `tall` itself has 599 rows. Putting the capsule
  // beside the start supplies the survivor without another row, and the replacement is 63
  // characters as well.
  tall.replace(tall.rfind(Row("S", '.')), 63, Row("Sc", '.'));
  EXPECT_EQ(Parse(tall), 0) << error_;  // zone 0: 150 s, boosted it takes 79
  EXPECT_NE(Parse(tall, 51), 0);
  EXPECT_EQ(error_.compare(0, 14, "zone.txt:7: th"), 0) << error_;
  EXPECT_NE(error_.find("79 s boosted all the way, over the zone's 13 s"), std::string::npos) << error_;
}

// ';' lines between rows name the stretches of a plan and are no rows; the
// error for a bad row still names its own line.
TEST_F(ZoneBuildTest, CommentLinesBetweenRowsAreNotRows) {
  // With a comment on either side of the exit row, the exit is still in zone row 11. Counted as
  // rows, they would move it.
  ASSERT_EQ(Parse(Fixture("", "; the exit hall\n", "; the climb\n")), 0) << error_;
  EXPECT_EQ(summary_.exitRow, 11);
  EXPECT_EQ(summary_.startRow, 0);
  EXPECT_NE(Parse(Fixture("", "; the exit hall\n" + Row("......Z.....") + "\n")), 0);
  EXPECT_EQ(error_.compare(0, 12, "zone.txt:12:"), 0) << error_;  // line 11 is the comment
}

TEST_F(ZoneBuildTest, GlassAndBricksCountAsPassable) {
  ASSERT_EQ(Parse(Fixture("g tile=941\n", "", Row("..gg..", 'B') + "\n")), 0) << error_;
  // The two ~ cells are the one opening in a full wall row. If they blocked the ship, the parser
  // would find no passage two cells wide.
  ASSERT_EQ(Parse(Fixture("~ tile=954\n", "", Row("~~", '#') + "\n")), 0) << error_;  // no collision
}

TEST(PathBuildTest, SourceIntoRecords) {
  std::vector<PathRecord> r(PATH_RECORDS);
  std::string error;
  ASSERT_EQ(ZoneBuild_ParsePath("; a path\nspeed 4.5\n\n10 -20\nmove\n30 40\nevent 4\njump\nloop\n", "p.txt", r.data(),
                                &error),
            0)
      << error;
  // The speed is kept in hundredths, so 4.5 becomes 450, in a record of its own apart from the
  // waypoints.
  EXPECT_EQ(r[PATH_SPEED_RECORD].x, 450);
  // Waypoints have command 0, move 1, jump 2 and loop 17, and an event stores its own number.
  // Comments and blank lines make no record. The last entry checks that the record after the loop
  // is still zero.
  const PathRecord want[] = {{10, -20, 0}, {0, 0, 1}, {30, 40, 0}, {0, 0, 4}, {0, 0, 2}, {0, 0, 17}, {0, 0, 0}};
  for (size_t i = 0; i < sizeof want / sizeof want[0]; ++i) {
    EXPECT_EQ(r[i].x, want[i].x) << i;
    EXPECT_EQ(r[i].y, want[i].y) << i;
    EXPECT_EQ(r[i].command, want[i].command) << i;
  }
}

TEST(PathBuildTest, BrokenPathsAreRefusedAtTheirLine) {
  std::string longPath = "speed 1\n";
  for (i32 i = 0; i < 1999; ++i) longPath += "1 1\n";
  struct Case {
    std::string text, expect;
  } cases[] = {
      {"0 0\nend\n", "p.txt:1: a path starts with 'speed S'"},
      {"speed 0\n0 0\nend\n", "p.txt:1: speed 0 outside"},
      {"speed 128.01\n0 0\nend\n", "p.txt:1: speed 128.01 outside"},
      {"speed 2\n0 0\n5 5\n", "p.txt:3: the path must finish with 'end' or 'loop'"},
      {"speed 2\njump\nloop\n", "p.txt:3: a loop with no waypoint"},
      {"speed 2\n0 0\nfly\nend\n", "p.txt:3: not a waypoint"},
      {"speed 2\n0 0 0\nend\n", "p.txt:2: not a waypoint"},
      {"speed 2\n0 40000\nend\n", "p.txt:2: not a waypoint"},
      {"speed 2\n0 0\nevent 20\n", "p.txt:3: event 20 is not an event number"},
      {"speed 2\n0 0\nevent 1\nend\n", "p.txt:3: event 1 is not"},
      {longPath + "end\n", "p.txt:2001: more than 1,999 records"},
  };
  for (const Case& c : cases) {
    std::vector<PathRecord> r(PATH_RECORDS);
    std::string error;
    EXPECT_NE(ZoneBuild_ParsePath(c.text, "p.txt", r.data(), &error), 0) << c.expect;
    EXPECT_EQ(error.compare(0, c.expect.size(), c.expect), 0) << error;
  }
  // 1,999 records fit.
  std::vector<PathRecord> r(PATH_RECORDS);
  std::string error, full = "speed 1\n";
  // One waypoint fewer leaves room for `end`, which takes a record itself: 1998 + 1 = 1999.
  for (i32 i = 0; i < 1998; ++i) full += "1 1\n";
  EXPECT_EQ(ZoneBuild_ParsePath(full + "end\n", "p.txt", r.data(), &error), 0) << error;
}

}  // namespace
