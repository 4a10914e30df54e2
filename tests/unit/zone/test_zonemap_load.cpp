// The zone map load: a missing, short, long or damaged map file is reported
// and leaves an empty map (never an earlier map, never one of solid tile 0),
// and a zone started on such a map leaves for the main menu with a message.
#include <cstring>

#include "game/frontend/msgbox.h"
#include "tests/unit/zone/zone_play_fixture.h"

namespace {

enum { MAP_ZONE = 9 };

// A map the data tool could have written: open, a ship start, one wall.
std::vector<i16> GoodMap(void) {
  std::vector<i16> cells(ZONE_MAP_CELLS);
  ZoneMap_Clear(cells.data());
  cells[ZoneMap_Index(0, ZONE_MAP_LAYER_CODE, 8)] = 8;
  cells[ZoneMap_Index(5, ZONE_MAP_LAYER_TILE, 3)] = 240;
  return cells;
}

void WriteBytes(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (size) {
    ASSERT_EQ(std::fwrite(data, 1, size, f), size);
  }
  std::fclose(f);
}

bool IsEmptyMap(const i16* map) {
  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i)
    if (map[i] != ((i % ZONE_MAP_ROW_STRIDE) < ZONE_MAP_COLUMNS ? ZONE_TILE_EMPTY : 0)) return false;
  return true;
}

class ZoneMapLoad : public ZonePlay {
 protected:
  std::string Path() const { return "data/zonemap" + std::to_string(MAP_ZONE) + ".dat"; }
};

TEST_F(ZoneMapLoad, GoodMapLoadsAsStored) {
  const std::vector<i16> good = GoodMap();
  WriteBytes(Path(), good.data(), ZONE_MAP_BYTES);
  char detail[64] = "x";
  EXPECT_EQ(ZoneMap_Load("data\\zonemap9.dat", g_ZoneMap, detail, sizeof detail), ZONE_MAP_LOADED);
  EXPECT_EQ(std::memcmp(g_ZoneMap, good.data(), ZONE_MAP_BYTES), 0);
  EXPECT_STREQ(detail, "");
}

TEST_F(ZoneMapLoad, BrokenFilesAreReportedAndLeaveAnEmptyMap) {
  struct Change {
    i32 row, layer, column;  // row -1: none
    i16 value;
  };
  struct Case {
    const char* what;
    i32 bytes;  // how much of the (changed) good map is written; -1 no file
    Change change[2];
    i32 result;
    const char* detail;
  };
  const Change none = {-1, 0, 0, 0}, noStart = {0, ZONE_MAP_LAYER_CODE, 8, 0};
  const Case cases[] = {
      {"no file", -1, {none, none}, ZONE_MAP_MISSING, ""},
      {"empty file", 0, {none, none}, ZONE_MAP_WRONG_SIZE, "0 bytes, not 460800"},
      {"one row short", ZONE_MAP_BYTES - 768, {none, none}, ZONE_MAP_WRONG_SIZE, "460032 bytes, not 460800"},
      {"one cell long", ZONE_MAP_BYTES + 2, {none, none}, ZONE_MAP_WRONG_SIZE, "460802 bytes, not 460800"},
      {"tile 1000", ZONE_MAP_BYTES, {{40, ZONE_MAP_LAYER_TILE, 7, 1000}, none}, ZONE_MAP_BAD_TILE,
       "tile 1000 at row 40, column 7"},
      {"tile -2", ZONE_MAP_BYTES, {{599, ZONE_MAP_LAYER_TILE, 0, -2}, none}, ZONE_MAP_BAD_TILE,
       "tile -2 at row 599, column 0"},
      {"no start", ZONE_MAP_BYTES, {noStart, none}, ZONE_MAP_NO_START, "0 ship starts"},
      {"a second start", ZONE_MAP_BYTES, {{30, ZONE_MAP_LAYER_CODE, 20, 8}, none}, ZONE_MAP_NO_START, "2 ship starts"},
      // The top row and column 0 are not played: a start there is none.
      {"start in the top row", ZONE_MAP_BYTES, {noStart, {599, ZONE_MAP_LAYER_CODE, 8, 8}}, ZONE_MAP_NO_START,
       "0 ship starts"},
      {"start in column 0", ZONE_MAP_BYTES, {noStart, {3, ZONE_MAP_LAYER_CODE, 0, 8}}, ZONE_MAP_NO_START,
       "0 ship starts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(Path().c_str());
    std::vector<i16> cells = GoodMap();
    cells.resize(ZONE_MAP_CELLS + 1, 0);
    for (const Change& d : c.change)
      if (d.row >= 0) cells[ZoneMap_Index(d.row, d.layer, d.column)] = d.value;
    if (c.bytes >= 0) WriteBytes(Path(), cells.data(), (size_t)c.bytes);
    // An earlier zone's map is in the image: none of it may stay.
    for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) g_ZoneMap[i] = 0;
    char detail[64];
    EXPECT_EQ(ZoneMap_Load(Path().c_str(), g_ZoneMap, detail, sizeof detail), c.result);
    EXPECT_STREQ(detail, c.detail);
    EXPECT_TRUE(IsEmptyMap(g_ZoneMap));
    EXPECT_STRNE(ZoneMap_LoadResultText(c.result), ZoneMap_LoadResultText(ZONE_MAP_LOADED));
  }
}

TEST_F(ZoneMapLoad, AZoneWithoutItsMapIsNotPlayedAndSaysWhy) {
  // An earlier zone's solid map in the image, then a zone with no map file.
  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) g_ZoneMap[i] = 0;
  g_MsgBoxShown = 0;
  Start(MAP_ZONE);
  EXPECT_EQ(g_ZoneMapResult, ZONE_MAP_MISSING);
  EXPECT_TRUE(IsEmptyMap(g_ZoneMap));
  for (const ZoneObject& o : g_ZoneObjects)
    EXPECT_FALSE(o.alive > 0 && (o.type == OBJ_EXIT || o.type == OBJ_CAPSULE)) << "a map object spawned";
  EXPECT_EQ(Frame(), ZONE_RESULT_MENU);
  EXPECT_EQ(g_MsgBoxShown, 1);
  EXPECT_STREQ(g_MsgBoxText, "Zone 9 cannot be played: its map data/zonemap9.dat is missing.");
  EXPECT_EQ(g_ZoneMapResult, ZONE_MAP_LOADED) << "reported once";
  g_MsgBoxShown = 0;

  // Once the file is there the same zone plays.
  const std::vector<i16> good = GoodMap();
  WriteBytes(Path(), good.data(), ZONE_MAP_BYTES);
  Start(MAP_ZONE);
  EXPECT_EQ(g_ZoneMapResult, ZONE_MAP_LOADED);
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(g_MsgBoxShown, 0);
}

}  // namespace
