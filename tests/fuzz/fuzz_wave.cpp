// The WAV reader over a file image of any bytes: the chunk search and the
// format and data checks every sound load goes through.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "source/fw/managers/audiomanager/wave.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  const u32 imageSize = static_cast<u32>(size);
  volatile u32 sink = 0;

  // A found chunk's header lies inside the image; its body may be declared
  // longer than what is left, and only the part inside is read.
  const char* tags[] = {"fmt ", "data", "LIST"};
  for (const char* tag : tags) {
    u32 bodySize = 0;
    const u8* body = Wave_FindChunk(data, imageSize, tag, &bodySize);
    if (!body) continue;
    if (body < data + 8 || body > data + size) abort();
    const u64 inside = static_cast<u64>(data + size - body);
    sink = sink + FuzzCheck_Inside(data, size, body, bodySize < inside ? bodySize : inside);
  }

  WaveRecord record;
  memset(&record, 0, sizeof record);
  if (Wave_Parse(&record, data, imageSize)) {
    if (!Wave_IsValid(&record)) abort();
    const u32 frameBytes = static_cast<u32>(record.channels) * ((record.bitsPerSample + 7u) / 8u);
    if (frameBytes == 0 || record.dataSize % frameBytes != 0) abort();
    sink = sink + FuzzCheck_Inside(data, size, record.data, record.dataSize);
  } else if (record.valid) {
    abort();
  }
  return 0;
}
