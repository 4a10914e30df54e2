// The chunked texture file: the chunk walk and the TEXR/IMG0 reading the
// texture loader does on every file image it is given.
#include <cstdint>
#include <cstdlib>

#include "source/fw/managers/rendermanager/texturefile.h"

// Every byte a parser hands back must lie inside the image; reading them all
// lets the address sanitizer prove it as well.
static u32 FuzzTexture_Touch(const u8* image, size_t size, const u8* data, u32 dataSize) {
  if (data < image || data + dataSize > image + size) abort();
  u32 sum = 0;
  for (u32 i = 0; i < dataSize; ++i) sum += data[i];
  return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  const u32 imageSize = static_cast<u32>(size);
  volatile u32 sink = 0;

  const u32 tags[] = {Chunk_MakeTag('T', 'E', 'X', 'R'), Chunk_MakeTag('I', 'M', 'G', '0'),
                      Chunk_MakeTag('!', 'E', 'N', 'D'), Chunk_MakeTag('N', 'O', 'N', 'E')};
  for (u32 tag : tags) {
    const u8* found = nullptr;
    u32 foundSize = 0;
    if (Chunk_Find(data, imageSize, tag, &found, &foundSize) == 1) sink = sink + FuzzTexture_Touch(data, size, found, foundSize);
  }

  TextureHeader header;
  const u8* pixels = nullptr;
  u32 pixelBytes = 0;
  if (TextureFile_Parse(data, imageSize, &header, &pixels, &pixelBytes) == 0) {
    if (pixelBytes < TextureFile_ImageBytes(header.format, header.width, header.height)) abort();
    sink = sink + FuzzTexture_Touch(data, size, pixels, pixelBytes);
  }
  return 0;
}
