// The coconut map compiler: the source's form, the level checks that fail
// the build naming the file and line, and the six maps of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/datatool/cocomap.h"

namespace {

std::string Rows(i32 n, const char* row) {
  std::string out;
  for (i32 i = 0; i < n; ++i) out += std::string(row) + "\n";
  return out;
}

const char* const kMarker = "====================\n";

// Parses and checks; "" when the map passes, else the error.
std::string Check(const std::string& text) {
  static CocoMapSource map;
  std::string error;
  if (CocoMap_Parse("fixture.txt", text, &map, &error) != 0) return error;
  if (CocoMap_Validate("fixture.txt", map, &error) != 0) return error;
  return "";
}

TEST(CocoMapTest, SourceRowsAndTheRepeatShorthand) {
  static CocoMapSource map;
  std::string error;
  const std::string text = "# a comment\n~2\n\n..X.o.O.............\r\n~1\n" + std::string(kMarker);
  ASSERT_EQ(CocoMap_Parse("fixture.txt", text, &map, &error), 0) << error;
  const u8* row496 = map.cells + 496 * COCOMAP_COLUMNS;
  EXPECT_EQ(row496[2], 1);
  EXPECT_EQ(row496[4], 2);
  EXPECT_EQ(row496[6], 3);
  EXPECT_EQ(row496[0], 0);
  EXPECT_EQ(map.rowLine[496], 4);
  for (i32 c = 0; c < COCOMAP_COLUMNS; ++c) EXPECT_EQ(map.cells[494 * COCOMAP_COLUMNS + c], 4);
  for (i32 c = 0; c < COCOMAP_COLUMNS; ++c) EXPECT_EQ(map.cells[498 * COCOMAP_COLUMNS + c], 0);
  for (i32 i = 0; i < 20 * 494; ++i) ASSERT_EQ(map.cells[i], 0) << "rows below the source are empty";
  EXPECT_EQ(map.cells[499 * COCOMAP_COLUMNS], 0);
}

TEST(CocoMapTest, FaultsNameTheFileAndLine) {
  const struct {
    std::string text;
    const char* where;  // the start of the message
    const char* reason;  // a word of it
  } cases[] = {
      {"~3\n....X..\n", "fixture.txt:2: ", "characters"},
      {"~3\n....A...............\n", "fixture.txt:2: ", "'A'"},
      {"~0\n", "fixture.txt:1: ", "~N"},
      {"~499\n" + std::string(kMarker), "fixture.txt:2: ", "499 rows"},
      {"~30\n....X...............\n~40\n", "fixture.txt:3: ", "no marker"},
      {"~493\n" + std::string(kMarker), "fixture.txt:2: ", "row 5"},
      {"~30\n" + std::string(kMarker) + "~4\n" + kMarker, "fixture.txt:4: ", "second marker"},
      {"~10\nXXXXXXXXXXXXXXXXXXXX\n~30\n" + std::string(kMarker), "fixture.txt:2: ", "cannot get past"},
      {"~10\n" + Rows(4, "oooooooooooooooooooo") + "~30\n" + kMarker, "fixture.txt:5: ", "80 objects"},
      // A zig-zag from one edge to the other with five rows between: too far
      // even at the boost's speed.
      {"~10\n.XXXXXXXXXXXXXXXXXXX\n~5\nXXXXXXXXXXXXXXXXXXX.\n~30\n" + std::string(kMarker), "fixture.txt:4: ",
       "cannot get past"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const std::string error = Check(c.text);
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(CocoMapTest, NarrowWaysThroughPass) {
  const std::string cases[] = {
      // A one-cell gap.
      "~10\nXXXXXXXXX.XXXXXXXXXX\n~30\n" + std::string(kMarker),
      // Edge to edge in seven rows: only with the boost.
      "~10\n.XXXXXXXXXXXXXXXXXXX\n~7\nXXXXXXXXXXXXXXXXXXX.\n~30\n" + std::string(kMarker),
      // The marker as low as it may be.
      "~477\n" + std::string(kMarker),
  };
  for (const std::string& text : cases) EXPECT_EQ(Check(text), "") << text.substr(0, 60);
}

TEST(CocoMapTest, TheGamesSixMapsPass) {
  const char* source = getenv("QUELT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (i32 level = 1; level <= 6; ++level) {
    const std::string path = std::string(source) + "/data/minigames/cocomap" + std::to_string(level) + ".txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(Check(text.str()), "") << path;
  }
}

}  // namespace
