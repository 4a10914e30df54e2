#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/mapoutline.h"
#include "game/foundation/prim.h"
#include "game/zone/zonemap.h"

namespace {

struct Seg {
  i32 x0, y0, x1, y1;
  u32 colour;
  bool operator==(const Seg&) const = default;
};

class OutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prim_Init();
    g_Prim.outlineRamp = 67;  // no column is highlighted
    map_.assign(ZONE_MAP_CELLS, -1);
    mini_.assign(80 * 64, 65535);
  }
  void SetTile(i32 row, i32 column, i16 tile) {
    map_[ZoneMap_Index(row, 0, column)] = tile;
    if (row < 80) mini_[(79 - row) * 64 + column] = (u16)tile;
  }
  static std::vector<Seg> Segments() {
    std::vector<Seg> out;
    for (i32 i = 0; i <= g_Prim.segmentCursor; ++i) {
      const SegmentRecord& s = g_Prim.segments[i];
      out.push_back({s.p0.x, s.p0.y, s.p1.x, s.p1.y, s.colour});
    }
    return out;
  }
  static i32 Quads() {
    i32 n = 0;
    for (const QuadRecord& q : g_Prim.quads) n += q.used != 0;
    return n;
  }
  std::vector<Seg> Zone(i32 start) {
    Prim_ClearSegments();
    Prim_ClearBatches();
    Prim_DrawZoneMapOutline(map_.data(), start);
    return Segments();
  }
  std::vector<Seg> Preview(i32 offset) {
    Prim_ClearSegments();
    Prim_ClearBatches();
    Prim_DrawPreviewMapOutline(reinterpret_cast<const u8*>(mini_.data()), offset);
    return Segments();
  }
  std::vector<i16> map_;
  std::vector<u16> mini_;
};

TEST_F(OutlineTest, SidesFacingOpenSpace) {
  SetTile(2, 10, 32);
  std::vector<Seg> s = Zone(0);
  ASSERT_EQ(s.size(), 4u);
  // Column 10 at x 150..154, row 2 at the bottom rows' y 260..264.
  EXPECT_EQ(s[0], (Seg{150, 260, 154, 260, 0xCCFFFFFFu}));
  EXPECT_EQ(s[3], (Seg{150, 264, 154, 264, 0xCCFFFFFFu}));
  EXPECT_EQ(Quads(), 0);
  g_Prim.outlineRamp = 10;  // the highlight sweeps over its column
  Zone(0);
  EXPECT_EQ(Quads(), 1);
  g_Prim.outlineRamp = 2;  // ...and its row
  Zone(0);
  EXPECT_EQ(Quads(), 1);

  struct Case {
    const char* name;
    i32 column;
    i16 neighbour;  // at column + 1, -1 none
    size_t segments;
  } cases[] = {
      {"two side by side share no side", 10, 32, 6},
      {"shape 12 on the right leaves the side open", 10, 249, 4 + 1},
      {"shape 13 on the right covers it", 10, 245, 3 + 1},
      {"column 63 always draws its right side", 63, -1, 4},
      {"shape 20 neighbour counts as shape 3", 10, 869, 4},
  };
  for (const Case& c : cases) {
    map_.assign(ZONE_MAP_CELLS, -1);
    SetTile(2, c.column, 32);
    if (c.neighbour >= 0) SetTile(2, c.column + 1, c.neighbour);
    EXPECT_EQ(Zone(0).size(), c.segments) << c.name;
  }
  map_.assign(ZONE_MAP_CELLS, -1);
  SetTile(2, 1, 32);
  SetTile(2, 0, 32);  // column 0 is not drawn, and column 1 keeps its left side
  EXPECT_EQ(Zone(0).size(), 4u);
}

TEST_F(OutlineTest, DiagonalsAndTheCarriedFlag) {
  SetTile(4, 10, 252);  // shape 11: a pale falling diagonal
  SetTile(4, 11, 249);  // shape 12: a pale rising diagonal
  std::vector<Seg> s = Zone(0);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], (Seg{150, 252, 154, 256, 0xCCFFFFFFu}));
  EXPECT_EQ(s[1], (Seg{158, 252, 154, 256, 0xCCFFFFFFu}));
  // A solid cell right after a diagonal (row 4 runs left to right) is
  // highlighted even with no open side; the cells above and below have one.
  map_.assign(ZONE_MAP_CELLS, -1);
  for (i32 r = 3; r <= 5; ++r)
    for (i32 c = 9; c <= 12; ++c) SetTile(r, c, 32);
  g_Prim.outlineRamp = 11;
  Zone(0);
  EXPECT_EQ(Quads(), 2);
  SetTile(4, 10, 252);
  Zone(0);
  EXPECT_EQ(Quads(), 3);
}

TEST_F(OutlineTest, RowsAndOffsets) {
  for (i32 r = 0; r < 600; ++r) SetTile(r, 5, 32);
  // Start row 560: rows 560 to 599 only, the top one at y 268 - 4 x 39.
  std::vector<Seg> s = Zone(560);
  i32 top = 1000;
  for (const Seg& g : s) top = std::min(top, (i32)g.y0);
  EXPECT_EQ(top, 268 - 4 * 39);
  // The map view scrolled to -40: rows below 0 are off the map and not drawn.
  s = Zone(-40);
  i32 bottom = 0;
  for (const Seg& g : s) bottom = std::max(bottom, (i32)g.y1);
  EXPECT_EQ(bottom, 272 - 4 * 40);
  EXPECT_TRUE(Preview(-276).empty());
  EXPECT_TRUE(Preview(-301).empty());
  EXPECT_TRUE(Preview(401).empty());
  EXPECT_FALSE(Preview(-200).empty());
}

TEST_F(OutlineTest, PreviewMatchesTheZoneViewShiftedInY) {
  // A mixed picture in the first 60 rows.
  const i16 tiles[] = {32, 252, 249, 245, 240, 224, 865, 868, 692, 954, 936};
  for (i32 r = 0; r < 60; ++r)
    for (i32 c = 1; c < 64; ++c)
      if ((r * 7 + c * 3) % 5 < 3) SetTile(r, c, tiles[(r + c) % 11]);
  for (i32 ramp : {0, 5, 33}) {
    g_Prim.outlineRamp = ramp;
    std::vector<Seg> zone = Zone(0);
    const i32 zoneQuads = Quads();
    std::vector<Seg> preview = Preview(-8);
    EXPECT_EQ(Quads(), zoneQuads);
    ASSERT_EQ(zone.size(), preview.size());
    for (size_t i = 0; i < zone.size(); ++i) {
      Seg z = zone[i];
      z.y0 -= 8;
      z.y1 -= 8;
      if (z.colour == 0xCCFFFFAAu) z.colour = 0xFFFFFFAAu;
      ASSERT_EQ(z, preview[i]) << i;
    }
  }
}

TEST_F(OutlineTest, SerpentineOrderDecidesWhatIsLost) {
  for (i32 r = 0; r < 16; ++r)
    for (i32 c = 1; c < 64; c += 2) SetTile(r, c, 32);
  std::vector<Seg> s = Zone(0);
  EXPECT_GT(s.size(), (size_t)PRIM_SEGMENTS_DRAWN);
  // Row 0 runs left to right, row 1 right to left.
  EXPECT_EQ(s[0].x0, 114);
  EXPECT_EQ(s[3 * 32].x0, 110 + 4 * 63);  // row 0 gave three sides a cell
}

TEST_F(OutlineTest, ValuesThatAreNoTileAreEmpty) {
  SetTile(2, 10, 32);
  mini_[(79 - 2) * 64 + 11] = 2000;  // above 999 in the miniature
  EXPECT_EQ(Preview(0).size(), 4u);
  mini_[(79 - 1) * 64 + 10] = 4104;  // the end mark below a solid cell ends the picture
  EXPECT_TRUE(Preview(0).empty());
  // In the zone view a neighbour above 999 skips the cell.
  map_[ZoneMap_Index(2, 0, 11)] = 2000;
  EXPECT_TRUE(Zone(0).empty());
  map_[ZoneMap_Index(2, 0, 11)] = -7;  // below -1: empty
  EXPECT_EQ(Zone(0).size(), 4u);
}

}  // namespace
