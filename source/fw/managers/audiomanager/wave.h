// The WAV reader: RIFF/WAVE files read in place from the loaded file image.
#pragma once
#include "source/os/common/types.h"

struct ResourceRecord;

struct WaveRecord {
  u16 formatTag;
  u16 channels;
  u32 sampleRate;
  u32 byteRate;
  u16 blockAlign;
  u16 bitsPerSample;
  u32 dataSize;
  float duration;
  u32 valid;
  const u8* data;  // inside the resource's image
  ResourceRecord* resource;
};

WaveRecord* Wave_Load(const char* fileName);
i32 Wave_Free(WaveRecord* record);

// Fills the format fields, data size, data pointer and duration from a file
// image and sets valid; returns 1 when the image is a usable WAV file.
u32 Wave_Parse(WaveRecord* record, const u8* image, u32 imageSize);

// Body of the first chunk with the four-character tag, or NULL. Only headers
// that lie wholly inside the image are read; *outBodySize is the declared size.
const u8* Wave_FindChunk(const u8* image, u32 imageSize, const char* tag, u32* outBodySize);

u16 Wave_GetChannels(const WaveRecord* record);
u32 Wave_GetSampleRate(const WaveRecord* record);
u16 Wave_GetBitsPerSample(const WaveRecord* record);
u32 Wave_GetDataSize(const WaveRecord* record);
const u8* Wave_GetData(const WaveRecord* record);
float Wave_GetDuration(const WaveRecord* record);
u32 Wave_IsValid(const WaveRecord* record);
