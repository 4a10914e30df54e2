/*
 * Guards the zone table twice: a checksum over its raw bytes catches a changed value, and reads
 * through ZoneTable_Get pin the order of the fields. A bad field gives -1, while a bad zone reads
 * a record of zeros, so even its word 9 is 0.
 */
#include <gtest/gtest.h>

#include "game/zone/zonetable.h"
#include "source/os/common/crc32.h"

namespace {

TEST(ZoneTableTest, StoredBytesMatchTheTable) {
  static_assert(sizeof(g_ZoneTable) == 5184);
  EXPECT_EQ(Crc32_Compute(g_ZoneTable, sizeof g_ZoneTable), 0xA61466D5u);
}

TEST(ZoneTableTest, FieldsByIdAndOutOfRange) {
  struct Case {
    i32 zone, field, value;
  } cases[] = {
      {6, 17, 8},  {6, 15, 6},      {6, 16, 1},     // the icon is stored before the page fields
      {6, 14, 200}, {6, 0, 6},      {6, 9, -1},     // reserved word
      {1, 2, 500}, {70, 1, 13},     {70, 10, 15},   {53, 11, 43000},
      {6, 18, -1}, {6, -1, -1},     {6, 0x7FFFFFFF, -1},
      {71, 0, 0},  {71, 9, 0},      {72, 2, 0},     {-1, 2, 0}, {1000, 3, 0},  // the zero record
  };
  for (const Case& c : cases) EXPECT_EQ(ZoneTable_Get(c.zone, c.field), c.value) << c.zone << "/" << c.field;
}

TEST(ZoneTableTest, EveryZoneNumbersItselfAndReservesWordNine) {
  for (i32 z = 0; z < 71; ++z) {
    EXPECT_EQ(ZoneTable_Get(z, 0), z);
    EXPECT_EQ(ZoneTable_Get(z, 9), -1);
  }
}

}  // namespace
