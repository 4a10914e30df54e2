// WAV reader over the resource manager's file image. Chunks are walked from
// offset 12 across the RIFF body; every read is checked against the image.
#include "source/fw/managers/audiomanager/wave.h"

#include <cstring>

#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "source/os/common/memory.h"

// The tag RIFF, a 32-bit size and the tag WAVE.
static const u32 WAVE_HEADER_SIZE = 12;
static const u32 WAVE_CHUNK_HEADER_SIZE = 8;
// Six fields of 2, 2, 4, 4, 2 and 2 bytes.
static const u32 WAVE_FMT_SIZE = 16;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 44 AC in
// hex reads as 0xAC44, or 44100.
static u16 Wave_ReadU16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
static u32 Wave_ReadU32(const u8* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
         (static_cast<u32>(p[3]) << 24);
}

const u8* Wave_FindChunk(const u8* image, u32 imageSize, const char* tag, u32* outBodySize) {
  if (!image || imageSize < WAVE_HEADER_SIZE) return nullptr;
  // The stored size does not count the first 8 bytes, so a 1000-byte file holds 992. The sum is
  // 64-bit because a size near the 32-bit limit would otherwise wrap to a small end.
  const u64 riffEnd = 8ull + Wave_ReadU32(image + 4);
  u64 offset = WAVE_HEADER_SIZE;
  while (offset < riffEnd && offset + WAVE_CHUNK_HEADER_SIZE <= imageSize) {
    const u8* header = image + offset;
    const u32 bodySize = Wave_ReadU32(header + 4);
    if (memcmp(header, tag, 4) == 0) {
      if (outBodySize) *outBodySize = bodySize;
      return header + WAVE_CHUNK_HEADER_SIZE;
    }
    // From offset 12, a 16-byte body leads to 12 + 8 + 16 = 36. The step is at least 8, so an
    // empty chunk cannot stall the walk, and in 64 bits a huge size ends it instead of wrapping
    // back.
    offset += WAVE_CHUNK_HEADER_SIZE + static_cast<u64>(bodySize);
  }
  return nullptr;
}

u32 Wave_Parse(WaveRecord* record, const u8* image, u32 imageSize) {
  // Cleared first and set last, so each early return leaves the record marked unusable.
  record->valid = 0;
  if (!image || imageSize < WAVE_HEADER_SIZE) return 0;
  if (memcmp(image, "RIFF", 4) != 0 || memcmp(image + 8, "WAVE", 4) != 0) return 0;
  const u8* end = image + imageSize;

  u32 fmtSize = 0;
  const u8* fmt = Wave_FindChunk(image, imageSize, "fmt ", &fmtSize);
  if (!fmt) return 0;
  // The six format fields must be present, both in the chunk and in the file.
  if (fmtSize < WAVE_FMT_SIZE || static_cast<u64>(end - fmt) < WAVE_FMT_SIZE) return 0;

  u32 dataSize = 0;
  // This search starts again at the first chunk, so the data chunk may come before the format
  // chunk.
  const u8* data = Wave_FindChunk(image, imageSize, "data", &dataSize);
  if (!data) return 0;

  record->formatTag = Wave_ReadU16(fmt + 0);
  record->channels = Wave_ReadU16(fmt + 2);
  record->sampleRate = Wave_ReadU32(fmt + 4);
  record->byteRate = Wave_ReadU32(fmt + 8);
  record->blockAlign = Wave_ReadU16(fmt + 12);
  record->bitsPerSample = Wave_ReadU16(fmt + 14);

  // Bits are rounded up to whole bytes: 12-bit stereo takes 2 * 2 = 4 bytes a frame.
  const u32 frameBytes = static_cast<u32>(record->channels) * ((record->bitsPerSample + 7u) / 8u);
  // Both values are divisors below.
  if (record->byteRate == 0 || frameBytes == 0) return 0;
  if (dataSize % frameBytes != 0) return 0;
  // A file cut short inside its data chunk keeps the whole frames it still holds.
  const u64 available = static_cast<u64>(end - data);
  // With 4-byte frames, 1003 bytes present out of 2000 declared become 1000.
  if (dataSize > available) dataSize = static_cast<u32>(available - available % frameBytes);

  record->dataSize = dataSize;
  record->data = data;
  record->duration = static_cast<float>(dataSize) / static_cast<float>(record->byteRate);
  record->valid = 1;
  return 1;
}

// NULL means only that the allocation failed. A missing or malformed file still gives a record,
// with valid at 0, so callers must ask Wave_IsValid and hand the record to Wave_Free either way.
// The resource stays held because data points into its image.
WaveRecord* Wave_Load(const char* fileName) {
  WaveRecord* record = static_cast<WaveRecord*>(MEMORY_ALLOC(sizeof(WaveRecord)));
  if (!record) return nullptr;
  Memory_Set(record, 0, sizeof(WaveRecord));
  record->resource = Resource_Get(fileName);
  if (!record->resource) return record;
  Wave_Parse(record, static_cast<const u8*>(Resource_GetData(record->resource)), Resource_GetSize(record->resource));
  return record;
}

i32 Wave_Free(WaveRecord* record) {
  if (!record) return 1;
  // Released for refused files too: a malformed file must not stay cached
  // for the next load of its name.
  if (record->resource) Resource_Release(record->resource);
  Memory_FreePtr(record);
  return 1;
}

// The getters need a non-NULL record, and their values count only when Wave_IsValid returns 1; a
// refused file may have filled some fields.
u16 Wave_GetChannels(const WaveRecord* record) { return record->channels; }
u32 Wave_GetSampleRate(const WaveRecord* record) { return record->sampleRate; }
u16 Wave_GetBitsPerSample(const WaveRecord* record) { return record->bitsPerSample; }
u32 Wave_GetDataSize(const WaveRecord* record) { return record->dataSize; }
const u8* Wave_GetData(const WaveRecord* record) { return record->data; }
float Wave_GetDuration(const WaveRecord* record) { return record->duration; }
u32 Wave_IsValid(const WaveRecord* record) { return record && record->valid ? 1u : 0u; }
