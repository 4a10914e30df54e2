// The validator over every compiled zone map and the design table, and the
// fixtures it must refuse, each naming the zone and the cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datatool/zonebuild.h"
#include "tools/datatool/zonecheck.h"
#include "tools/datatool/zonedesign.h"

namespace {

// A path that cannot be opened reads as an empty string, because the failed stream puts nothing
// into s; the caller gets no separate error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Succeeds when the file holds at least size bytes; a longer file passes and its tail is ignored.
// A shorter one returns false but has already overwritten the start of out, so callers must go by
// the result and not by the buffer.
bool ReadBytes(const std::string& path, void* out, size_t size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.read((char*)out, (std::streamsize)size);
  return (size_t)in.gcount() == size;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "  " + l + "\n";
  return s;
}

// The library the game loads: data/zonepathN.dat of the generated tree.
struct Library {
  // One flat block, with path id starting at record id * PATH_RECORDS. Every slot exists from the
  // start, and present tells which ones hold a path that was loaded.
  std::vector<PathRecord> records = std::vector<PathRecord>((size_t)ENEMY_PATHS * PATH_RECORDS);
  bool present[ENEMY_PATHS] = {};
  // The cast lets the flat block be indexed as [path][record]. The view points into this object's
  // storage, so the Library must outlive it and records must not be resized while it is in use.
  ZonePathLibrary View() const {
    return {reinterpret_cast<const PathRecord(*)[PATH_RECORDS]>(records.data()), present};
  }
};

// Runs against real data: the design table comes from the source tree named by QUELT_SOURCE_DIR,
// while paths and maps are read relative to the working directory. Problems are gathered over all
// zones and reported together at the end, so one bad zone does not hide the next.
TEST(ZoneCheck, EveryCompiledMapAgainstItsDesignRow) {
  const char* source = getenv("QUELT_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string tablePath = std::string(source) + "/data/zones/design.md";
  std::vector<ZoneDesignRow> rows;
  std::string error;
  ASSERT_EQ(ZoneDesign_Parse(ReadText(tablePath), tablePath, &rows, &error), 0) << error;

  static Library library;
  // A path file that is absent or too short only clears its present flag here; whether that
  // matters is left to the check of a zone that uses the path.
  for (i32 id = 0; id < ENEMY_PATHS; ++id)
    library.present[id] = ReadBytes("data/zonepath" + std::to_string(id) + ".dat",
                                    &library.records[(size_t)id * PATH_RECORDS], PATH_FILE_BYTES);

  // Each zone keeps its own buffer because ZoneCheck_Campaign looks at all the maps together after
  // the loop. A buffer is sized once per zone, so the pointers stored in mapOf stay valid until
  // then.
  static std::vector<i16> maps[ZONE_CHECK_LAST + 1];
  // An entry stays null for a zone that plays no map, has no design row or has no whole map file.
  const i16* mapOf[ZONE_CHECK_LAST + 1] = {};
  std::vector<i32> missing, drafts, ready;
  std::vector<std::string> failures, notes;
  for (i32 zone = 0; zone <= ZONE_CHECK_LAST; ++zone) {
    if (!ZoneCheck_PlaysAMap(zone)) continue;
    const ZoneDesignRow& row = rows[zone];
    // The parser leaves zone at -1 in entries the table does not fill, so a negative number means
    // the row is absent, which fails whatever the state of the map.
    if (row.zone < 0) {
      failures.push_back("zone " + std::to_string(zone) + ": no row in the design table");
      continue;
    }
    maps[zone].assign(ZONE_MAP_CELLS, 0);
    // A short file counts as not built, just like an absent one. That is an error only once the
    // design row says ready; otherwise the zone is merely listed as not authored.
    if (!ReadBytes("data/zonemap" + std::to_string(zone) + ".dat", maps[zone].data(), ZONE_MAP_BYTES)) {
      if (row.status == ZONE_DESIGN_READY) failures.push_back("zone " + std::to_string(zone) + ": ready but no map was built");
      missing.push_back(zone);
      continue;
    }
    mapOf[zone] = maps[zone].data();
    ZoneFacts facts;
    std::vector<std::string> problems;
    ZoneCheck_Zone(maps[zone].data(), zone, library.View(), &facts, &problems);
    // Remembers how many problems the map's own rules gave, so that the test two statements below
    // can tell whether the design row added any.
    const size_t before = problems.size();
    if (row.status != ZONE_DESIGN_MISSING) ZoneDesign_Compare(row, facts, &problems);
    else problems.push_back("zone " + std::to_string(zone) + ": the design row is not filled in yet");
    // Printed only when the row and the map disagree or the row is still blank: it gives the row
    // as the map's facts would fill it, ready to hold against the table.
    if (problems.size() > before) problems.push_back("zone " + std::to_string(zone) + ": the map's row: " + ZoneDesign_RowOf(row, facts));
    // The same checks run for both kinds of zone and only the destination differs: problems of a
    // ready zone fail the test, while those of a draft are printed as notes.
    if (row.status == ZONE_DESIGN_READY) {
      ready.push_back(zone);
      failures.insert(failures.end(), problems.begin(), problems.end());
    } else {
      drafts.push_back(zone);
      notes.insert(notes.end(), problems.begin(), problems.end());
    }
  }
  // Campaign problems go straight into failures, so a draft map that is present can fail the test
  // here although its own problems are only notes.
  std::vector<std::string> campaign;
  ZoneCheck_Campaign(mapOf, &campaign);
  failures.insert(failures.end(), campaign.begin(), campaign.end());

  printf("zones ready:%s\n", ready.empty() ? " none" : ZoneCheck_Ranges(ready).c_str());
  if (!drafts.empty()) printf("zones in draft (checked, not failing):%s\n%s", ZoneCheck_Ranges(drafts).c_str(), Joined(notes).c_str());
  if (!missing.empty()) printf("zones not authored yet (skipped):%s\n", ZoneCheck_Ranges(missing).c_str());
  EXPECT_TRUE(failures.empty()) << Joined(failures);
}

// A small bonus zone that passes every rule: zone 52 (16 s, 4 survivors).
// Rows are 63 characters; the source's last line is zone row 0.
std::string Row(const std::string& middle) {
  std::string row(63, '#');
  // Centres the text between walls: 21 characters start at index (63 - 21) / 2 = 21 and end at 41.
  // Map columns are one higher than string indexes, so the corridor covers columns 22 to 42 and
  // its middle character lands on column 32.
  row.replace((63 - middle.size()) / 2, middle.size(), middle);
  return row;
}

// Fourteen rows, written from row 13 at the top down to row 0. The two capsules of amount 2 give
// exactly the 4 survivors the zone asks for, so lowering either one breaks the target.
std::string BonusFixture() {
  std::string s =
      "legend\n. empty\n# tile=32\nS start\nE exit\nc capsule kind=0 amount=2\n"
      "P pathenemy kind=3 health=1 path=4\n"
      "map\n";
  s += Row(std::string(21, '.')) + "\n";
  s += Row("..........E..........") + "\n";
  for (i32 i = 0; i < 6; ++i) s += Row(std::string(21, '.')) + "\n";
  // This is row 5, since the six open rows above it are 11 to 6. The capsule at index 4 falls on
  // column 26 and the enemy at index 14 on column 36.
  s += Row("....c.........P......") + "\n";
  for (i32 i = 0; i < 3; ++i) s += Row(std::string(21, '.')) + "\n";
  s += Row("...c.................") + "\n";
  s += Row("..........S..........") + "\n";
  return s;
}

class ZoneCheckFixture : public ::testing::Test {
 public:
  // Rebuilds the whole fixture from its source text, which is why a test may also call it by hand
  // to undo its edits to the map.
  void SetUp() override {
    map_.assign(ZONE_MAP_CELLS, 0);
    // This array is for the builder and lists only paths 4 and 5; the checker looks at
    // library_.present, which also has path 6. A test brings path 6 in by writing the cell
    // directly.
    bool available[ENEMY_PATHS] = {};
    available[4] = available[5] = true;
    // Path 4 loops; path 5 ends; path 6 fires and loops.
    std::string error;
    ASSERT_EQ(ZoneBuild_ParsePath("speed 4\n0 0\nmove\n40 0\n0 0\nloop\n", "path4.txt", Records(4), &error), 0) << error;
    ASSERT_EQ(ZoneBuild_ParsePath("speed 4\n0 0\nmove\n0 300\nend\n", "path5.txt", Records(5), &error), 0) << error;
    ASSERT_EQ(ZoneBuild_ParsePath("speed 4\n0 0\nmove\n40 0\nevent 4\n0 0\nloop\n", "path6.txt", Records(6), &error), 0)
        << error;
    library_.present[4] = library_.present[5] = library_.present[6] = true;
    ZoneBuildSummary summary;
    ASSERT_EQ(ZoneBuild_ParseZone(BonusFixture(), "zone52.txt", 52, available, map_.data(), &summary, &error), 0) << error;
    // The unbroken map must give no problems, otherwise a later test could not put a problem down
    // to its own edit.
    ASSERT_TRUE(Problems().empty()) << Joined(Problems());
  }
  PathRecord* Records(i32 id) { return &library_.records[(size_t)id * PATH_RECORDS]; }
  std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    ZoneFacts facts;
    ZoneCheck_Zone(map_.data(), 52, library_.View(), &facts, &problems);
    return problems;
  }
  // Writes straight into the compiled map, past the builder, so a test can make states that the
  // source parser might refuse. In these tests layer 0 holds the tile, layer 1 the object's type,
  // and layers 3 to 5 its parameters.
  i16& At(i32 row, i32 layer, i32 column) { return map_[ZoneMap_Index(row, layer, column)]; }
  std::vector<i16> map_;
  Library library_;
};

// Each broken fixture gives one problem that names the zone and the cell.
TEST_F(ZoneCheckFixture, BrokenFixturesAreRefusedNamingZoneAndCell) {
  // The lambdas capture nothing, so they convert to plain function pointers and receive the
  // fixture as an argument.
  struct Case {
    const char* what;
    void (*breakIt)(ZoneCheckFixture*);
    const char* expected;
  };
  // Cells of the fixture: start row 0 column 32, exit row 12 column 32,
  // capsules at row 1 column 25 and row 5 column 26, the path enemy at row 5
  // column 36.
  const Case cases[] = {
      {"two exits", [](ZoneCheckFixture* f) { f->At(7, 1, 28) = 4; }, "zone 52 row 12 column 32: a second exit"},
      {"start in row 3",
       [](ZoneCheckFixture* f) {
         // The old start is cleared first; with both in place the map would have two starts and
         // would test another rule.
         f->At(0, 1, 32) = 0;
         f->At(3, 1, 32) = 8;
       },
       "zone 52 row 3 column 32: the ship start is not in row 0"},
      {"survivors one short", [](ZoneCheckFixture* f) { f->At(1, 4, 25) = 1; },
       "zone 52: offers 3 survivors, the target is 4"},
      {"placed enemy on an ending path", [](ZoneCheckFixture* f) { f->At(5, 5, 36) = 5; },
       "zone 52 row 5 column 36: a placed enemy on path 5, which ends"},
      {"firing enemy without a delay",
       [](ZoneCheckFixture* f) {
         // Far up the zone, on a path that shoots.
         f->At(5, 1, 36) = 0;
         // Type 13 is the path enemy and layer 5 its path. No delay is written, hence the 0 frames
         // in the expected message.
         f->At(90, 1, 36) = 13;
         f->At(90, 5, 36) = 6;
       },
       "zone 52 row 90 column 36: an enemy on firing path 6 starts after 0 frames"},
      {"capsule sealed in", [](ZoneCheckFixture* f) {
         // Fills rows 4 to 6 of columns 24 to 28 with the wall tile 32, leaving out the capsule's
         // own cell: 15 - 1 = 14 walls, so no side is open.
         for (i32 r = 4; r <= 6; ++r)
           for (i32 c = 24; c <= 28; ++c)
             if (!(r == 5 && c == 26)) f->At(r, 0, c) = 32;
       },
       "zone 52 row 5 column 26: a capsule the ship cannot reach"},
  };
  for (const Case& c : cases) {
    // Each case edits the map in place, so it has to start from a fresh one. Without this the
    // second exit of the first case would still be there in all the later ones.
    SetUp();
    c.breakIt(this);
    const std::vector<std::string> problems = Problems();
    bool found = false;
    // The expected text must open a message, and further problems are allowed, because one edit
    // can break several rules. In the survivors case, one capsule drops from 2 to 1, so the zone
    // offers 1 + 2 = 3.
    for (const std::string& p : problems) found = found || p.find(c.expected) == 0;
    EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\" in\n" << Joined(problems);
  }
}

TEST_F(ZoneCheckFixture, SwitchesMustBeReachableInOrderBehindTheirFields) {
  // A blue field across the corridor at rows 7..8, owned by switch 1; the
  // switch below it opens it, the one above it cannot come first.
  auto corner = [&](i32 row, i32 column, i32 variant) {
    // The fourth corner closes the field and has its own object type, 12; the other three are type
    // 11. Layer 4 ties the corner to the switch of the same number.
    At(row, 1, column) = variant == 3 ? 12 : 11;
    At(row, 3, column) = 0;
    At(row, 4, column) = 1;
    At(row, 5, column) = variant;
  };
  // The corners run around the rectangle of columns 22 to 42, which is the full width of the
  // corridor, so there is no way past the field at its sides.
  corner(7, 22, 0);
  corner(7, 42, 1);
  corner(8, 42, 2);
  corner(8, 22, 3);
  auto placeSwitch = [&](i32 row, i32 column, i32 order, i32 facing) {
    At(row, 1, column) = 2;
    At(row, 3, column) = 0;
    At(row, 4, column) = order;
    At(row, 5, column) = facing;
  };
  // Row 4 lies between the start and the field, so the ship gets to the switch first and the exit
  // at row 12 opens up.
  placeSwitch(4, 30, 1, 0);
  EXPECT_TRUE(Problems().empty()) << Joined(Problems());
  // Moved above the field: nothing opens the way to it or to the exit.
  At(4, 1, 30) = 0;
  placeSwitch(9, 30, 1, 0);
  const std::vector<std::string> problems = Problems();
  // Must be fatal, since the next two lines index the first two problems. Their order is part of
  // the test: the switch comes before the exit it blocks.
  ASSERT_GE(problems.size(), 2u) << Joined(problems);
  EXPECT_EQ(problems[0].find("zone 52 row 9 column 30: blue switch 1 cannot be reached in order"), 0u) << problems[0];
  EXPECT_EQ(problems[1].find("zone 52 row 12 column 0: the exit cannot be reached"), 0u) << problems[1];
}

// Zone 21 is a clock zone: limit 200 s, second time target 70 s. Its pace
// is held against the target, not the generous limit: too short a zone
// needs no boost, too long a one cannot be boosted in time.
TEST(ZoneCheck, AClockZoneNeedsBoostForItsSecondTimeTarget) {
  const struct {
    i32 exitRow;
    const char* expected;  // nullptr: no pace problem
  } cases[] = {
      {100, "zone 21 row 100 column 0: the second time target asks 0.75 px a frame"},
      {300, nullptr},  // 2.28 px a frame
      {500, nullptr},  // 3.80 px a frame, boosted in 67 s
      {560, "zone 21 row 560 column 0: a boosted run with the hardest survivor target takes 75 s"},
  };
  // The zones built here hold no path enemies, so an empty path list and an empty library are
  // enough.
  bool available[ENEMY_PATHS] = {};
  Library library;
  for (const auto& c : cases) {
    std::string source = "legend\n. empty\n# tile=32\nS start\nE exit\nc capsule kind=0 amount=35\nmap\n";
    // Counts down because the last source line is row 0. The exit row is the top line, which makes
    // its number the length of the zone.
    for (i32 r = c.exitRow; r >= 0; --r)
      source += Row(r == c.exitRow ? "..E.." : r == 1 ? "c...c" : r == 0 ? "..S.." : ".....") + "\n";
    std::vector<i16> map(ZONE_MAP_CELLS, 0);
    ZoneBuildSummary summary;
    std::string error;
    ASSERT_EQ(ZoneBuild_ParseZone(source, "zone21.txt", 21, available, map.data(), &summary, &error), 0) << error;
    ZoneFacts facts;
    std::vector<std::string> problems;
    ZoneCheck_Zone(map.data(), 21, library.View(), &facts, &problems);
    // Only messages about pace are kept; these bare corridors may break other rules, which this
    // test leaves aside.
    std::vector<std::string> pace;
    for (const std::string& p : problems)
      if (p.find(" px a frame") != std::string::npos || p.find("boosted run") != std::string::npos) pace.push_back(p);
    if (c.expected == nullptr) {
      EXPECT_TRUE(pace.empty()) << c.exitRow << ":\n" << Joined(pace);
    } else {
      ASSERT_EQ(pace.size(), 1u) << c.exitRow << ":\n" << Joined(pace);
      EXPECT_EQ(pace[0].find(c.expected), 0u) << pace[0];
    }
  }
}

TEST(ZoneCheck, APathIdDefinedTwiceIsRefusedNamingBothSources) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zonecheck_paths";
  // Clears what an interrupted run left behind, as a failed ASSERT below returns before the
  // removal at the end.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const char* name : {"path3_swoop_left.txt", "path3.txt", "path12_zigzag.txt"})
    std::ofstream(folder / name) << "speed 4\n0 0\nloop\n";
  std::vector<std::string> byId;
  std::string error;
  EXPECT_FALSE(ZoneBuild_ListPaths(folder.string(), &byId, &error));
  EXPECT_NE(error.find("path 3 is defined twice"), std::string::npos) << error;
  EXPECT_NE(error.find("path3_swoop_left.txt"), std::string::npos) << error;
  EXPECT_NE(error.find("path3.txt"), std::string::npos) << error;
  // With one of the two sources for path 3 gone, the same folder has to be accepted, which shows
  // that the duplicate alone caused the refusal.
  std::filesystem::remove(folder / "path3.txt");
  ASSERT_TRUE(ZoneBuild_ListPaths(folder.string(), &byId, &error)) << error;
  EXPECT_NE(byId[3].find("path3_swoop_left.txt"), std::string::npos);
  EXPECT_NE(byId[12].find("path12_zigzag.txt"), std::string::npos);
  // The content equals that of the accepted files, so the refusal rests on the name with its id of
  // 100.
  std::ofstream(folder / "path100_far.txt") << "speed 4\n0 0\nloop\n";
  EXPECT_FALSE(ZoneBuild_ListPaths(folder.string(), &byId, &error));
  EXPECT_NE(error.find("not a path source name"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

TEST(ZoneCheck, DesignTableRowsAreReadAndRefusedByLine) {
  std::vector<ZoneDesignRow> rows;
  std::string error;
  const std::string header = "| zone | status | owner | a | b | c | d | e | f | g | h | i | j | k | l | m |\n|---|\n";
  ASSERT_EQ(ZoneDesign_Parse(header + "| 3 | ready | me | 30 | 4 | 12 | 2 | 0 | 0 | 0 | 200 | 120 | - | 210000 | 70 | turrets |\n",
                             "d.md", &rows, &error),
            0)
      << error;
  EXPECT_EQ(rows[3].status, ZONE_DESIGN_READY);
  EXPECT_EQ(rows[3].survivors, 30);
  // The 13th column is a dash, which is read as ZONE_DESIGN_NONE and not as zero.
  EXPECT_EQ(rows[3].botSeconds, ZONE_DESIGN_NONE);
  EXPECT_EQ(rows[3].mechanic, "turrets");
  EXPECT_EQ(rows[4].zone, -1);
  const struct {
    const char* row;
    const char* error;
  } bad[] = {
      {"| 3 | ready | me | 1 |\n", "d.md:3: a row has 16 columns, this one 4"},
      {"| 54 | - | me | - | - | - | - | - | - | - | - | - | - | - | - | - |\n", "d.md:3: zone 54 plays no map"},
      {"| 3 | done | me | - | - | - | - | - | - | - | - | - | - | - | - | - |\n", "d.md:3: status 'done'"},
      {"| 3 | - | me | x | - | - | - | - | - | - | - | - | - | - | - | - |\n", "d.md:3: column 4 'x'"},
  };
  for (const auto& b : bad) {
    EXPECT_EQ(ZoneDesign_Parse(header + b.row, "d.md", &rows, &error), -1) << b.row;
    EXPECT_EQ(error.find(b.error), 0u) << error;
  }
  EXPECT_EQ(ZoneDesign_Parse(header + "| 3 | - | a | - | - | - | - | - | - | - | - | - | - | - | - | - |\n"
                                      "| 3 | - | b | - | - | - | - | - | - | - | - | - | - | - | - | - |\n",
                             "d.md", &rows, &error),
            -1);
  EXPECT_EQ(error, "d.md:4: zone 3 has a row already (line 3)");
}

}  // namespace
