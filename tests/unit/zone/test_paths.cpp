/*
 * Runs the path follower one frame at a time over small hand-made paths and compares the mover's
 * whole state, then checks which path files get loaded for a map. A path is an array of records
 * that are either waypoints or commands, with one record near its end set aside for the speed. The
 * follower takes its path from the global g_PathFollowId, which has to be set before the call. It
 * runs commands from the cursor until it meets a waypoint to jump or glide to, or an end that
 * leaves the mover as it was. The loading tests use real files under a temporary current folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/zone/zonemap.h"

namespace {

// Holds what the follower keeps between frames, passed to it by pointer. Mode 1 glides and mode 2
// jumps; 0 is the state before the first command. The event starts at -1, which no case expects,
// so a call that failed to write it would show.
struct Mover {
  float x = 0, y = 0;
  i16 cursor = 0, mode = 0;
  float speed = 0;
  i32 event = -1;
};

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(g_EnemyPaths, 0, sizeof g_EnemyPaths);
    g_PathFollowId = 3;
  }
  // Records from a list; the speed record gets speed x 100.
  static void SetPath(i32 id, std::vector<PathRecord> records, i16 speedHundredths) {
    PathRecord* p = g_EnemyPaths[id];
    // Clears the whole path, so records of a longer earlier list cannot follow the new one. A
    // zeroed record reads as a waypoint at (0, 0), not as an end.
    memset(p, 0, sizeof(PathRecord) * PATH_RECORDS);
    for (size_t i = 0; i < records.size(); ++i) p[i] = records[i];
    // Written last because the speed shares the array with the waypoints. 337 means a speed of
    // 3.37.
    p[PATH_SPEED_RECORD].x = speedHundredths;
  }
  static void Follow(Mover& m) { EnemyPath_Follow(&m.x, &m.y, &m.cursor, &m.mode, &m.speed, &m.event); }
};

enum : i16 { WP = 0 };

TEST_F(PathTest, FollowerCases) {
  // A frame's step is a tenth of the speed: a record of 1000 gives speed 10.0 and moves x from 0
  // to 1.0, and the fallback 8.0 moves 0.8. From x 99 the waypoint at 100 is within 1.5 steps, so
  // the mover lands on it and the cursor goes on to 2. The event is 0 when no code was passed on,
  // 20 at the end, and otherwise the code met on the way.
  struct Case {
    const char* name;
    std::vector<PathRecord> path;
    i16 speedRecord;
    Mover in;
    i32 followId;
    Mover out;
  } cases[] = {
      {"jump to the first waypoint", {{10, 20, WP}, {30, 40, WP}}, 100, {5, 5, 0, 0, 1.0f}, 3,
       {10, 20, 1, 2, 1.0f, 0}},
      {"move command loads the speed and glides the same frame", {{0, 0, 1}, {100, 0, WP}}, 1000, {0, 0, 0, 0, 0}, 3,
       {1.0f, 0, 1, 1, 10.0f, 0}},
      {"speed 0 glides at 8.0", {{0, 0, 1}, {100, 0, WP}}, 0, {0, 0, 0, 0, 0}, 3, {0.8f, 0, 1, 1, 8.0f, 0}},
      {"speed above 128 glides at 8.0", {{0, 0, 1}, {100, 0, WP}}, 12900, {0, 0, 0, 0, 0}, 3,
       {0.8f, 0, 1, 1, 8.0f, 0}},
      {"lands within 1.5 steps", {{0, 0, 1}, {100, 0, WP}, {0, 0, 20}}, 1000, {99.0f, 0, 1, 1, 10.0f}, 3,
       {100, 0, 2, 1, 10.0f, 0}},
      {"an event passes through and the jump goes on", {{0, 0, 7}, {4, 4, WP}}, 100, {0, 0, 0, 0, 0}, 3,
       {4, 4, 2, 2, 0, 7}},
      {"end reports 20 and leaves everything", {{1, 1, WP}, {0, 0, 20}}, 100, {9, 9, 1, 2, 3.0f}, 3,
       {9, 9, 1, 2, 3.0f, 20}},
      {"loop in jump mode back to record 0, passed on as an event", {{1, 2, WP}, {0, 0, 17}}, 100,
       {9, 9, 1, 2, 3.0f}, 3, {1, 2, 1, 2, 3.0f, 17}},
      {"loop in move mode reloads the speed and glides to record 0", {{0, 0, WP}, {0, 0, 17}}, 500,
       {10, 0, 1, 1, 3.0f}, 3, {9.5f, 0, 0, 2, 5.0f, 17}},
      {"jump command in move mode still glides this frame", {{0, 0, WP}, {0, 0, 2}, {50, 0, WP}}, 100,
       {0, 0, 1, 1, 10.0f}, 3, {1.0f, 0, 2, 2, 10.0f, 0}},
      {"unknown mode moves nothing", {{0, 0, WP}, {50, 0, WP}}, 100, {7, 7, 1, 5, 2.0f}, 3, {7, 7, 1, 5, 2.0f, 0}},
      // Mended cases: each ends the path with nothing moved.
      {"path id above 99", {{1, 1, WP}}, 100, {9, 9, 0, 0, 1.0f}, 100, {9, 9, 0, 0, 1.0f, 20}},
      {"negative path id", {{1, 1, WP}}, 100, {9, 9, 0, 0, 1.0f}, -1, {9, 9, 0, 0, 1.0f, 20}},
      {"loop without a waypoint", {{0, 0, 2}, {0, 0, 17}}, 100, {9, 9, 1, 2, 1.0f}, 3, {9, 9, 1, 2, 1.0f, 20}},
      {"cursor at the speed record", {{1, 1, WP}}, 100, {9, 9, 1999, 2, 1.0f}, 3, {9, 9, 1999, 2, 1.0f, 20}},
      {"negative cursor", {{1, 1, WP}}, 100, {9, 9, -5, 2, 1.0f}, 3, {9, 9, -5, 2, 1.0f, 20}},
  };
  for (const Case& c : cases) {
    // The list always goes into path 3, even when the case follows another id, so the cases with
    // ids 100 and -1 test the range check alone.
    SetPath(3, c.path, c.speedRecord);
    g_PathFollowId = c.followId;
    Mover m = c.in;
    Follow(m);
    EXPECT_NEAR(m.x, c.out.x, 1e-3) << c.name;
    EXPECT_NEAR(m.y, c.out.y, 1e-3) << c.name;
    EXPECT_EQ(m.cursor, c.out.cursor) << c.name;
    EXPECT_EQ(m.mode, c.out.mode) << c.name;
    EXPECT_FLOAT_EQ(m.speed, c.out.speed) << c.name;
    EXPECT_EQ(m.event, c.out.event) << c.name;
  }
}

TEST_F(PathTest, CommandsRunningOffTheEndStopAtTheSpeedRecord) {
  PathRecord* p = g_EnemyPaths[3];
  for (i32 i = 0; i < PATH_SPEED_RECORD; ++i) p[i] = {0, 0, 5};  // events only, no waypoint
  // This record looks like a waypoint at (100, 0). If the scan took it for one, x would become
  // 100; staying at 3 shows it stopped before it.
  p[PATH_SPEED_RECORD] = {100, 0, 0};
  Mover m{3, 4, 0, 0, 1.0f};
  Follow(m);
  EXPECT_EQ(m.event, 20);
  // The cursor stays where the call began, although the scan passed over all the commands.
  EXPECT_EQ(m.cursor, 0);
  EXPECT_FLOAT_EQ(m.x, 3);
}

TEST_F(PathTest, EndIsReportedOnEveryLaterCall) {
  SetPath(3, {{5, 5, WP}, {0, 0, 20}}, 100);
  // The default mover is in mode 0 at record 0, so the first call jumps to (5, 5) and leaves the
  // cursor on the end record. Later calls never step past it.
  Mover m;
  Follow(m);
  ASSERT_EQ(m.cursor, 1);
  for (i32 i = 0; i < 3; ++i) {
    Follow(m);
    EXPECT_EQ(m.event, 20);
    EXPECT_EQ(m.cursor, 1);
    EXPECT_FLOAT_EQ(m.x, 5);
  }
}

TEST_F(PathTest, MirroredEqualsPlainOnTheNegatedPathBitForBit) {
  std::vector<PathRecord> path = {{0, 0, 1}, {-40, 30, WP}, {0, 0, 9}, {77, -13, WP}, {3, 3, WP},
                                  {0, 0, 2},  {-120, 5, WP}, {0, 0, 1}, {0, 90, WP},  {0, 0, 17}};
  std::vector<PathRecord> negated = path;
  // Only x changes sign. The minus widens the value to int, hence the cast back.
  for (PathRecord& r : negated) r.x = (i16)-r.x;
  SetPath(3, path, 337);
  SetPath(4, negated, 337);  // the speed record is read as stored by both
  Mover a{12.5f, -3.0f}, b{12.5f, -3.0f};
  for (i32 frame = 0; frame < 400; ++frame) {
    g_PathFollowId = 3;
    // The plain follower has no counterpart to the last argument, so equal results also show that
    // its value does not affect the movement here.
    EnemyPath_FollowMirrored(&a.x, &a.y, &a.cursor, &a.mode, &a.speed, &a.event, 123.0f);
    g_PathFollowId = 4;
    Follow(b);
    // Comparing bytes is stricter than ==, which would accept 0.0 against -0.0.
    ASSERT_EQ(memcmp(&a.x, &b.x, sizeof(float)), 0) << frame;
    ASSERT_EQ(memcmp(&a.y, &b.y, sizeof(float)), 0) << frame;
    ASSERT_EQ(memcmp(&a.speed, &b.speed, sizeof(float)), 0) << frame;
    ASSERT_EQ(a.cursor, b.cursor) << frame;
    ASSERT_EQ(a.mode, b.mode) << frame;
    ASSERT_EQ(a.event, b.event) << frame;
  }
}

// A folder with data/zonepathN.dat files, the current folder while the test runs.
class PathLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quelt_paths_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    ASSERT_EQ(mkdir((root_ + "/data").c_str(), 0755), 0);
    // The old folder must be saved before chdir, as TearDown needs it to get back.
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(root_.c_str()), 0);
    // The loaded flags outlive a test, and one left set would keep that path's file from being
    // read.
    EnemyPath_ClearLoaded();
    memset(g_EnemyPaths, 0, sizeof g_EnemyPaths);
    memset(g_ZoneMap, 0, sizeof g_ZoneMap);
  }
  void TearDown() override {
    // Leaves the temporary folder before it is deleted, and makes relative names work again for
    // later tests.
    ASSERT_EQ(chdir(cwd_), 0);
    system(("rm -rf " + root_).c_str());
  }
  // A path file whose first waypoint x is the id.
  void WritePath(i32 id, i16 marker) {
    // Writes a full-length path with everything but the first record zero, the speed record
    // included.
    PathRecord records[PATH_RECORDS] = {};
    records[0] = {marker, 0, 0};
    FILE* f = fopen((root_ + "/data/zonepath" + std::to_string(id) + ".dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(records, sizeof records, 1, f);
    fclose(f);
  }
  // The code always goes into layer 1 and the path id into the layer given, in the same row and
  // column.
  static void SetCode(i32 row, i32 column, i16 code, i32 layer, i16 id) {
    g_ZoneMap[ZoneMap_Index(row, 1, column)] = code;
    g_ZoneMap[ZoneMap_Index(row, layer, column)] = id;
  }
  std::string root_;
  char cwd_[PATH_MAX] = {};
};

TEST_F(PathLoadTest, LoadsTheFilesTheMapNamesOnce) {
  // The marker ties a slot to its file: path 2 must begin with x 102. Files 5, 6 and 7 exist too,
  // so their flags staying 0 comes from the map scan and not from a missing file.
  for (i32 id : {1, 2, 3, 4, 5, 6, 7}) WritePath(id, (i16)(100 + id));
  SetCode(0, 0, 13, 5, 1);     // column 0 is scanned
  SetCode(10, 5, 16, 5, 2);    // a queue of path enemies
  SetCode(20, 63, 24, 3, 3);   // wave generators name their path in layer 3
  SetCode(30, 7, 26, 3, 4);
  SetCode(40, 7, 25, 5, 5);    // ...and nothing in layer 5
  SetCode(599, 9, 13, 5, 6);   // the top row is never scanned
  SetCode(50, 9, 13, 5, 100);  // ids outside 0..99 are skipped
  SetCode(51, 9, 13, 5, -3);
  SetCode(52, 9, 13, 5, 9);    // no such file: the flag is set all the same
  SetCode(53, 9, 12, 5, 7);    // another code: no path
  EnemyPath_LoadForMap(g_ZoneMap);
  for (i32 id : {1, 2, 3, 4}) {
    EXPECT_EQ(g_EnemyPathLoaded[id], 1) << id;
    EXPECT_EQ(g_EnemyPaths[id][0].x, 100 + id) << id;
  }
  for (i32 id : {5, 6, 7}) EXPECT_EQ(g_EnemyPathLoaded[id], 0) << id;
  EXPECT_EQ(g_EnemyPathLoaded[9], 1);

  // A later map naming a loaded id keeps the slot as it was loaded.
  WritePath(1, 555);
  EnemyPath_LoadForMap(g_ZoneMap);
  EXPECT_EQ(g_EnemyPaths[1][0].x, 101);
  // Clearing the flags is what allows a second read: the slot keeps 101 until then and takes 555
  // afterwards.
  EnemyPath_ClearLoaded();
  EnemyPath_LoadForMap(g_ZoneMap);
  EXPECT_EQ(g_EnemyPaths[1][0].x, 555);
}

}  // namespace
