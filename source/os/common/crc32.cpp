/*
 * Folds the input a byte at a time through a table built at compile time.
 */
#include "source/os/common/crc32.h"

namespace {
struct Crc32Table {
  u32 entries[256];
  constexpr Crc32Table() : entries() {
    for (u32 i = 0; i < 256; ++i) {
      u32 c = i << 24;
      for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : (c << 1);
      entries[i] = c;
    }
  }
};
constexpr Crc32Table s_Crc32Table;
}  // namespace

u32 Crc32_Compute(const void* data, u32 length) {
  const u8* bytes = static_cast<const u8*>(data);
  u32 crc = 0;
  // From zero, the single byte 1 picks entries[1], which is 0x04C11DB7.
  for (u32 i = 0; i < length; ++i) crc = (crc << 8) ^ s_Crc32Table.entries[(crc >> 24) ^ bytes[i]];
  return crc;
}
