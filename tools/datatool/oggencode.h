// Ogg Vorbis encoding of mono float samples (-1..1) into an in-memory file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Returns 0 on success. The serial number names the logical stream; the same
// input, rate, quality and serial always give the same bytes.
int OggEncode_Mono(const float* samples, size_t count, int rate, float quality, int serial,
                   std::vector<uint8_t>* out);
