/*
 * Reads and writes chunked texture files in memory. TextureFile_Parse runs Chunk_Find once per
 * chunk, each time from offset 0, so TEXR and IMG0 may come in either order with other chunks
 * between them. It hands out a pointer into the caller's image, which must outlive it.
 * TextureFile_Write places its end chunk with the same Chunk_NextOffset that the walk uses, so the
 * two sides must change together.
 */
#include "source/fw/managers/rendermanager/texturefile.h"

#include <cstring>

// Goes byte by byte, so p needs no alignment and the host's byte order does not matter.
static u32 ReadU32(const u8* p) {
  return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
         (static_cast<u32>(p[3]) << 24);
}

static void WriteU32(u8* p, u32 v) {
  p[0] = static_cast<u8>(v);
  p[1] = static_cast<u8>(v >> 8);
  p[2] = static_cast<u8>(v >> 16);
  p[3] = static_cast<u8>(v >> 24);
}

// The u8 casts stop a signed char of 0x80 or above from spreading its sign into the higher bytes.
// 'T', 'E', 'X', 'R' gives 0x52584554.
u32 Chunk_MakeTag(char c0, char c1, char c2, char c3) {
  return static_cast<u32>(static_cast<u8>(c0)) | (static_cast<u32>(static_cast<u8>(c1)) << 8) |
         (static_cast<u32>(static_cast<u8>(c2)) << 16) | (static_cast<u32>(static_cast<u8>(c3)) << 24);
}

// This is the format's own step, not rounding up to 4: an end of 9 gives 10, 10 gives 12 and 11
// gives 14.
u64 Chunk_NextOffset(u64 end) { return end + (end & 3); }

i32 Chunk_Find(const void* image, u32 imageSize, u32 tag, const u8** outData, u32* outSize) {
  if (!image) return -1;
  const u8* bytes = static_cast<const u8*>(image);
  const u32 endTag = Chunk_MakeTag('!', 'E', 'N', 'D');
  // 64-bit offsets: size and pad fields near 4 GB cannot wrap the walk back
  // onto itself, and every step moves at least one header forward.
  u64 offset = 0;
  // Four bytes are enough here because "!END" is recognised by its tag alone; any other chunk
  // needs its full header.
  while (offset + 4 <= imageSize) {
    u32 chunkTag = ReadU32(bytes + offset);
    if (chunkTag == endTag) return -1;
    if (offset + CHUNK_HEADER_SIZE > imageSize) return -1;
    u64 dataSize = ReadU32(bytes + offset + 4);
    u64 padLength = ReadU32(bytes + offset + 8);
    u64 dataStart = offset + CHUNK_HEADER_SIZE + padLength;
    u64 dataEnd = dataStart + dataSize;
    if (chunkTag == tag) {
      // Only the wanted chunk is checked against the image; a skipped chunk that runs past the end
      // makes the loop condition fail instead.
      if (dataEnd > imageSize) return -1;
      if (outData) *outData = bytes + dataStart;
      if (outSize) *outSize = static_cast<u32>(dataSize);
      return 1;
    }
    offset = Chunk_NextOffset(dataEnd);
  }
  return -1;
}

u64 TextureFile_ImageBytes(u32 format, u32 width, u32 height) {
  u64 pixels = static_cast<u64>(width) * height;
  // Partial 4x4 blocks count as whole ones: 5 x 5 pixels take 2 x 2 blocks, so 32 bytes at 8 per
  // block.
  u64 blocks = ((static_cast<u64>(width) + 3) / 4) * ((static_cast<u64>(height) + 3) / 4);
  switch (format) {
    case 0: case 9: case 10: case 11: case 12: return pixels * 4;
    case 1: case 4: case 13: return pixels * 3;
    case 2: case 3: return pixels * 2;
    case 5: return pixels;
    case 6: return blocks * 8;
    case 7: case 8: return blocks * 16;
    default: return 0;
  }
}

i32 TextureFile_Parse(const void* image, u32 imageSize, TextureHeader* outHeader, const u8** outPixels,
                      u32* outPixelBytes) {
  const u8* texr = nullptr;
  u32 texrSize = 0;
  if (Chunk_Find(image, imageSize, Chunk_MakeTag('T', 'E', 'X', 'R'), &texr, &texrSize) != 1) return -1;
  if (texrSize < TEXTURE_HEADER_SIZE) return -1;
  TextureHeader header;
  header.width = ReadU32(texr);
  header.height = ReadU32(texr + 4);
  header.thirdWord = ReadU32(texr + 8);
  header.format = ReadU32(texr + 12);

  const u8* pixels = nullptr;
  u32 pixelBytes = 0;
  if (Chunk_Find(image, imageSize, Chunk_MakeTag('I', 'M', 'G', '0'), &pixels, &pixelBytes) != 1) return -1;
  // The upload reads what width, height and format need: never more than
  // the chunk holds.
  if (pixelBytes < TextureFile_ImageBytes(header.format, header.width, header.height)) return -1;

  // Outputs are written only on success, and each pointer may be NULL.
  if (outHeader) *outHeader = header;
  if (outPixels) *outPixels = pixels;
  if (outPixelBytes) *outPixelBytes = pixelBytes;
  return 0;
}

// TEXR at 0, IMG0 right after it (28 is a multiple of 4), then !END where
// the walk will look for it.
static u64 TextureFile_EndOffset(u32 pixelBytes) {
  // For 5 pixel bytes the data ends at 24 + 16 + 5 = 45, so "!END" goes at 46 and the file is 58
  // bytes long.
  return Chunk_NextOffset(2 * CHUNK_HEADER_SIZE + TEXTURE_HEADER_SIZE + static_cast<u64>(pixelBytes));
}

u32 TextureFile_Size(u32 pixelBytes) {
  u64 size = TextureFile_EndOffset(pixelBytes) + CHUNK_HEADER_SIZE;
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(size);
}

i32 TextureFile_Write(const TextureHeader& header, const void* pixels, u32 pixelBytes, u8* out, u32 capacity) {
  u64 endOffset = TextureFile_EndOffset(pixelBytes);
  u64 size = endOffset + CHUNK_HEADER_SIZE;
  // The size is returned as an i32 with -1 for failure, hence the 0x7FFFFFFF limit.
  if (!out || size > capacity || size > 0x7FFFFFFFu) return -1;
  // Clears what is not written below: the gap before "!END" and that chunk's size and pad fields.
  memset(out, 0, static_cast<size_t>(size));
  u8* p = out;
  WriteU32(p, Chunk_MakeTag('T', 'E', 'X', 'R'));
  WriteU32(p + 4, TEXTURE_HEADER_SIZE);
  WriteU32(p + 8, 0);
  WriteU32(p + 12, header.width);
  WriteU32(p + 16, header.height);
  WriteU32(p + 20, header.thirdWord);
  WriteU32(p + 24, header.format);
  p += CHUNK_HEADER_SIZE + TEXTURE_HEADER_SIZE;
  WriteU32(p, Chunk_MakeTag('I', 'M', 'G', '0'));
  WriteU32(p + 4, pixelBytes);
  WriteU32(p + 8, 0);
  if (pixelBytes) memcpy(p + CHUNK_HEADER_SIZE, pixels, pixelBytes);
  WriteU32(out + endOffset, Chunk_MakeTag('!', 'E', 'N', 'D'));
  return static_cast<i32>(size);
}
