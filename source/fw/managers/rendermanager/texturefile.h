// The chunked texture file layout, shared by the engine's texture loader and
// the data tool's writer.
//
// A file is a list of chunks starting at offset 0: a four-character tag, a
// u32 data size, a u32 pad length, pad bytes, then the data (all
// little-endian). After a chunk whose data ends at e the next one starts at
// e + (e AND 3). The list ends with "!END". A texture file holds "TEXR"
// (width, height, a third word kept as is, format code) and "IMG0" (the
// pixels of the one image level, first row first, rows tightly packed).
#pragma once
#include "source/os/common/types.h"

enum {
  CHUNK_HEADER_SIZE = 12,
  TEXTURE_HEADER_SIZE = 16,
};

// Format codes of the TEXR chunk.
enum TextureFormat : u32 {
  TEXTURE_FORMAT_RGBA8 = 0,
  TEXTURE_FORMAT_RGB8 = 1,
  TEXTURE_FORMAT_RGBA4444 = 2,
  TEXTURE_FORMAT_RGBA5551 = 3,
  TEXTURE_FORMAT_RGB8_ALT = 4,
  TEXTURE_FORMAT_LUMINANCE8 = 5,
  TEXTURE_FORMAT_DXT1 = 6,
  TEXTURE_FORMAT_DXT3 = 7,
  TEXTURE_FORMAT_DXT5 = 8,
  TEXTURE_FORMAT_LAST = 13,  // 9 to 12 load as RGBA8, 13 as RGB8
};

struct TextureHeader {
  u32 width;
  u32 height;
  u32 thirdWord;  // carried along, not interpreted
  u32 format;     // TextureFormat
};
static_assert(sizeof(TextureHeader) == TEXTURE_HEADER_SIZE, "TEXR data is 16 bytes");

// Tag value: the first character in the lowest byte.
u32 Chunk_MakeTag(char c0, char c1, char c2, char c3);

// Where the chunk after one whose data ends at end starts.
u64 Chunk_NextOffset(u64 end);

// Walks the chunks of image (imageSize bytes) for the first one tagged tag
// before "!END". Returns 1 with its data and data size, or -1 when "!END"
// comes first, the walk leaves the image, or the found chunk's data does not
// lie wholly inside the image.
i32 Chunk_Find(const void* image, u32 imageSize, u32 tag, const u8** outData, u32* outSize);

// Bytes of pixel data a format code needs for one image of width x height;
// 0 for a code above TEXTURE_FORMAT_LAST (such an upload is refused by GL).
u64 TextureFile_ImageBytes(u32 format, u32 width, u32 height);

// Reads the header and pixels of a texture file. Returns 0, or -1 when TEXR
// or IMG0 is missing, TEXR is shorter than 16 bytes, or IMG0 holds fewer
// bytes than the header's size and format need.
i32 TextureFile_Parse(const void* image, u32 imageSize, TextureHeader* outHeader, const u8** outPixels,
                      u32* outPixelBytes);

// The size of a file written by TextureFile_Write for pixelBytes of pixels.
u32 TextureFile_Size(u32 pixelBytes);

// Writes a TEXR + IMG0 + !END file into out (capacity bytes). Returns the
// bytes written, or -1 when it does not fit.
i32 TextureFile_Write(const TextureHeader& header, const void* pixels, u32 pixelBytes, u8* out, u32 capacity);
