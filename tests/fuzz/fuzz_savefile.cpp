// The save file's read path over a file of any bytes: windowed reads, and the
// write path's merge, which deciphers the old file before replacing it.
// The input's first 8 bytes are the window (offset, size, little-endian u32s,
// folded to at most 64 bytes past the file); the rest is the file on disk.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "source/os/linux/file.h"
#include "source/os/linux/savefile.h"
#include "tests/fuzz/fuzz_support.h"

static std::string s_SavePath;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("XDG_DATA_HOME", FuzzScratch_Folder(), 1);
  char path[FILE_PATH_MAX];
  if (Save_BuildPath(path, sizeof path, 1) != 0) abort();
  s_SavePath = path;
  return 0;
}

static u32 FuzzSave_ReadU32(const uint8_t* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
         (static_cast<u32>(p[3]) << 24);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  // Windows reach a little past the file's end, so that both fitting and
  // overlong windows come up often.
  const u64 fileSize = size - 8;
  const u32 offset = FuzzSave_ReadU32(data) % static_cast<u32>(fileSize + 64);
  const u32 windowSize = FuzzSave_ReadU32(data + 4) % static_cast<u32>(fileSize + 64);
  FuzzScratch_Write(s_SavePath.c_str(), data + 8, size - 8);

  std::vector<u8> window(windowSize ? windowSize : 1, 0xA5);
  const u32 read = Save_Read(window.data(), offset, windowSize);
  if (read != Save_GetLastResult()) abort();
  // A read succeeds exactly when the window lies inside the file.
  if (read != (static_cast<u64>(offset) + windowSize <= fileSize ? 1u : 0u)) abort();

  // Merging a window into the file keeps everything outside the window.
  std::vector<u8> before(fileSize), after;
  if (fileSize && Save_Read(before.data(), 0, static_cast<u32>(fileSize)) != 1) abort();
  const u8 stamp[4] = {1, 2, 3, 4};
  if (Save_Write(stamp, offset, sizeof stamp) != 1) abort();
  const u64 newSize = fileSize > offset + sizeof stamp ? fileSize : offset + sizeof stamp;
  after.resize(newSize);
  if (Save_Read(after.data(), 0, static_cast<u32>(newSize)) != 1) abort();
  for (u64 i = 0; i < newSize; ++i) {
    u8 expected = i >= offset && i < offset + sizeof stamp ? stamp[i - offset] : i < fileSize ? before[i] : 0;
    if (after[i] != expected) abort();
  }
  return 0;
}
