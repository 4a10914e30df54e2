// Writes chunked texture files (layout in the engine's texturefile.h) for
// the data tool's picture, sheet and font steps.
#pragma once
#include <string>

#include "source/os/common/types.h"

// A width x height RGBA8 image (first row first) as format code 0.
int TextureWriter_WriteRgba8(const std::string& path, u32 width, u32 height, const u8* rgba);

// The same image compressed to DXT1, format code 6.
int TextureWriter_WriteDxt1(const std::string& path, u32 width, u32 height, const u8* rgba);
