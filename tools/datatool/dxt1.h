// DXT1 (S3TC) block compression for the texture writer.
#pragma once
#include <vector>

#include "source/os/common/types.h"

// Compresses a width x height RGBA8 image (first row first) into DXT1
// blocks, 8 bytes per 4 x 4 block, blocks row by row. Pixels with alpha
// below 128 become transparent; partial edge blocks repeat the last row and
// column. Deterministic.
std::vector<u8> Dxt1_Encode(const u8* rgba, u32 width, u32 height);
