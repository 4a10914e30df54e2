/*
 * Builds a second name with the same CRC-32 as a given one by running the CRC register backwards
 * from the wanted value and solving for four bytes after a prefix.
 */
#include "tests/unit/resource/crc_twin.h"

#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "source/os/common/crc32.h"

static u32 CrcTwin_Shift32(u32 r) {
  for (int i = 0; i < 32; ++i) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
  return r;
}

static u32 CrcTwin_Unshift32(u32 r) {
  // The polynomial is odd, so a set low bit shows that the forward step applied it and had shifted
  // out a 1, which is put back on top.
  for (int i = 0; i < 32; ++i) r = (r & 1u) ? ((r ^ 0x04C11DB7u) >> 1) | 0x80000000u : (r >> 1);
  return r;
}

std::string CrcTwin_Make(const std::string& name, const std::string& prefix) {
  u32 target = Crc32_Compute(name.data(), static_cast<u32>(name.size()));
  u32 steer = CrcTwin_Unshift32(target);
  if (CrcTwin_Shift32(steer) != target) return "";
  // Each letter gives four other bytes, a new chance when some are zero, '/' or changed by
  // normalising.
  for (char c = 'a'; c <= 'z'; ++c) {
    std::string candidate = prefix + c;
    // Feeding b makes the register steer, which 32 shifts turn into target.
    u32 b = Crc32_Compute(candidate.data(), static_cast<u32>(candidate.size())) ^ steer;
    for (int i = 3; i >= 0; --i) candidate += static_cast<char>((b >> (8 * i)) & 0xFF);
    char normalised[RESOURCE_NAME_BUFFER_SIZE];
    if (candidate.find('\0') == std::string::npos && candidate.find('/', prefix.size()) == std::string::npos &&
        Resource_NormalizePath(normalised, sizeof normalised, candidate.c_str()) == 0 && candidate == normalised &&
        Crc32_Compute(candidate.data(), static_cast<u32>(candidate.size())) == target)
      return candidate;
  }
  return "";
}
