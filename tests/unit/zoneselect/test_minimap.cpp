// The miniature-map reader: whole files, longer files and damaged ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "game/frontend/zoneselect.h"

namespace {

// Zone numbers no real data file uses; the files go beside the game's data.
constexpr i32 k_Zone = 9001;

void WriteMiniMap(u32 bytes, u8 seed) {
  char path[64];
  snprintf(path, sizeof path, "data/zonemini%d.dat", k_Zone);
  FILE* f = fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  std::vector<u8> data(bytes);
  for (u32 i = 0; i < bytes; ++i) data[i] = static_cast<u8>(seed + i * 7);
  fwrite(data.data(), 1, bytes, f);
  fclose(f);
}

void RemoveMiniMap(void) {
  char path[64];
  snprintf(path, sizeof path, "data/zonemini%d.dat", k_Zone);
  remove(path);
}

u16 Cell(i32 row, i32 column) {
  const u8* p = g_MiniMapBuffer + 2 * (ZONE_MINIMAP_COLUMNS * row + column);
  return static_cast<u16>(p[0] | p[1] << 8);
}

TEST(MiniMapTest, ReadsWholePicturesAndShowsNothingForDamagedOnes) {
  const struct {
    u32 bytes;  // 0: no file
    i32 whole;
  } cases[] = {{ZONE_MINIMAP_BYTES, 1}, {ZONE_MINIMAP_BYTES + 900, 1}, {ZONE_MINIMAP_BYTES - 2, 0}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    // The picture of another zone is in the buffer first.
    WriteMiniMap(ZONE_MINIMAP_BYTES, 3);
    ASSERT_EQ(ZoneSelect_ReadMiniMap(k_Zone), 1);
    RemoveMiniMap();
    if (c.bytes) WriteMiniMap(c.bytes, 11);
    EXPECT_EQ(ZoneSelect_ReadMiniMap(k_Zone), c.whole) << c.bytes;
    RemoveMiniMap();
    if (c.whole) {
      EXPECT_EQ(Cell(0, 0), static_cast<u16>(11 | (11 + 7) << 8));
      const u32 last = ZONE_MINIMAP_BYTES - 2;
      EXPECT_EQ(Cell(79, 63), static_cast<u16>(static_cast<u8>(11 + last * 7) | static_cast<u8>(11 + (last + 1) * 7) << 8));
    } else {
      for (i32 row = 0; row < ZONE_MINIMAP_ROWS; ++row)
        for (i32 column = 0; column < ZONE_MINIMAP_COLUMNS; ++column)
          ASSERT_EQ(Cell(row, column), ZONE_MINIMAP_EMPTY) << c.bytes << " at " << row << "," << column;
    }
  }
}

}  // namespace
