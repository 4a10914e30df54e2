/*
 * Compares Crc32_Compute with fixed checksums and requires 0 for a length of 0, even with a null
 * pointer.
 */
#include <gtest/gtest.h>

#include "source/os/common/crc32.h"

TEST(Crc32, CheckValuesAndEmptyBuffer) {
  struct Case { const char* text; u32 length; u32 crc; } cases[] = {
      {"123456789", 9, 0x89A1897Fu},
      {"abc", 3, 0x2C17398Cu},
      {"", 0, 0u},
      {nullptr, 0, 0u},
  };
  for (const Case& c : cases) EXPECT_EQ(Crc32_Compute(c.text, c.length), c.crc) << (c.text ? c.text : "(null)");
}
