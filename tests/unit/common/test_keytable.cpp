/*
 * Checks that each g_KeyTable row stores its own index plus one, then compares the virtual keys of
 * fourteen rows, such as 0x41 in row 43.
 */
#include <gtest/gtest.h>

#include "source/os/linux/input.h"

TEST(KeyTable, RowsCarryTheirNumberAndKnownKeys) {
  for (u32 row = 0; row < INPUT_KEYBOARD_ELEMENTS; ++row) EXPECT_EQ(g_KeyTable[row].rowPlusOne, row + 1) << row;
  struct Case { u32 row; u16 vk; } cases[] = {
      {3, 0x0D}, {12, 0x1B}, {17, 0x20}, {22, 0x25}, {25, 0x28}, {33, 0x30}, {43, 0x41},
      {68, 0x5A}, {86, 0x70}, {109, 0x87}, {112, 0xA2}, {115, 0xA5}, {133, 0x12}, {147, 0xFE},
  };
  for (const Case& c : cases) EXPECT_EQ(g_KeyTable[c.row].virtualKey, c.vk) << c.row;
}
