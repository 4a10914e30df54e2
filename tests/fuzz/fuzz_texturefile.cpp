// The chunked texture file: the chunk walk and the TEXR/IMG0 reading the
// texture loader does on every file image it is given.
#include <cstdint>
#include <cstdlib>

#include "source/fw/managers/rendermanager/texturefile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  const u32 imageSize = static_cast<u32>(size);
  volatile u32 sink = 0;

  const u32 tags[] = {Chunk_MakeTag('T', 'E', 'X', 'R'), Chunk_MakeTag('I', 'M', 'G', '0'),
                      Chunk_MakeTag('!', 'E', 'N', 'D'), Chunk_MakeTag('N', 'O', 'N', 'E')};
  for (u32 tag : tags) {
    const u8* found = nullptr;
    u32 foundSize = 0;
    if (Chunk_Find(data, imageSize, tag, &found, &foundSize) == 1)
      sink = sink + FuzzCheck_Inside(data, size, found, foundSize);
  }

  TextureHeader header;
  const u8* pixels = nullptr;
  u32 pixelBytes = 0;
  if (TextureFile_Parse(data, imageSize, &header, &pixels, &pixelBytes) == 0) {
    if (pixelBytes < TextureFile_ImageBytes(header.format, header.width, header.height)) abort();
    sink = sink + FuzzCheck_Inside(data, size, pixels, pixelBytes);
  }
  return 0;
}
