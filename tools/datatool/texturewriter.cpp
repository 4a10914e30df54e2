/*
 * Wraps pixel data in a texture file image in memory and saves it through DataTool_WriteFile. The
 * two public writers share one helper and differ in how they get the pixel bytes: RGBA8 passes the
 * caller's image through, DXT1 encodes it first.
 */
#include "tools/datatool/texturewriter.h"

#include <cstdio>
#include <vector>

#include "source/fw/managers/rendermanager/texturefile.h"
#include "tools/datatool/datatool.h"
#include "tools/datatool/dxt1.h"

static int TextureWriter_Write(const std::string& path, u32 width, u32 height, u32 format, const u8* pixels,
                               u32 pixelBytes) {
  TextureHeader header = {width, height, 0, format};
  std::vector<u8> file(TextureFile_Size(pixelBytes));
  if (TextureFile_Write(header, pixels, pixelBytes, file.data(), static_cast<u32>(file.size())) < 0) {
    fprintf(stderr, "quelt_datatool: %s does not fit a texture file\n", path.c_str());
    return -1;
  }
  return DataTool_WriteFile(path, file.data(), file.size());
}

int TextureWriter_WriteRgba8(const std::string& path, u32 width, u32 height, const u8* rgba) {
  u64 bytes = TextureFile_ImageBytes(TEXTURE_FORMAT_RGBA8, width, height);
  // The size is worked out in 64 bits and checked before it is narrowed to u32. An image of 32768
  // x 16384 at four bytes a pixel needs 2147483648 bytes and is refused.
  if (bytes > 0x7FFFFFF0u) return -1;
  return TextureWriter_Write(path, width, height, TEXTURE_FORMAT_RGBA8, rgba, static_cast<u32>(bytes));
}

int TextureWriter_WriteDxt1(const std::string& path, u32 width, u32 height, const u8* rgba) {
  std::vector<u8> blocks = Dxt1_Encode(rgba, width, height);
  return TextureWriter_Write(path, width, height, TEXTURE_FORMAT_DXT1, blocks.data(),
                             static_cast<u32>(blocks.size()));
}
