#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "source/fw/managers/rendermanager/texturefile.h"

namespace {

const u32 kTexr = Chunk_MakeTag('T', 'E', 'X', 'R');
const u32 kImg0 = Chunk_MakeTag('I', 'M', 'G', '0');
const u32 kEnd = Chunk_MakeTag('!', 'E', 'N', 'D');
const u32 kJunk = Chunk_MakeTag('J', 'U', 'N', 'K');

// Lays chunk headers and data at chosen offsets of an image.
struct Image {
  std::vector<u8> bytes;
  void Put32(size_t at, u32 v) {
    if (bytes.size() < at + 4) bytes.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<u8>(v >> (8 * i));
  }
  // Header at 'at'; the data (dataSize bytes of fill) after pad bytes.
  void Chunk(size_t at, u32 tag, u32 dataSize, u32 pad, u8 fill = 0xEE) {
    Put32(at, tag);
    Put32(at + 4, dataSize);
    Put32(at + 8, pad);
    size_t end = at + CHUNK_HEADER_SIZE + pad + dataSize;
    if (bytes.size() < end) bytes.resize(end, 0);
    memset(bytes.data() + at + CHUNK_HEADER_SIZE + pad, fill, dataSize);
  }
  void End(size_t at) { Chunk(at, kEnd, 0, 0); }
  i32 Find(u32 tag, const u8** data = nullptr, u32* size = nullptr) const {
    const u8* d = nullptr;
    u32 s = 0;
    i32 r = Chunk_Find(bytes.data(), static_cast<u32>(bytes.size()), tag, &d, &s);
    if (data) *data = d;
    if (size) *size = s;
    return r;
  }
  size_t OffsetOf(const u8* p) const { return static_cast<size_t>(p - bytes.data()); }
};

TEST(ChunkTag, FirstCharacterInLowestByte) {
  EXPECT_EQ(Chunk_MakeTag('T', 'E', 'X', 'R'), 0x52584554u);
  EXPECT_EQ(Chunk_MakeTag('!', 'E', 'N', 'D'), 0x444E4521u);
  EXPECT_EQ(Chunk_MakeTag('\xFF', 0, 0, 0), 0xFFu);
}

// The next chunk starts at e + (e AND 3), which is not rounding up: a chunk
// ending at 29 is followed at 30 and one ending at 31 at 34.
TEST(ChunkWalk, NextChunkOffsets) {
  struct Case { u32 end; u32 next; } cases[] = {{28, 28}, {29, 30}, {30, 32}, {31, 34}, {32, 32}};
  for (const Case& c : cases) {
    EXPECT_EQ(Chunk_NextOffset(c.end), c.next) << "end " << c.end;
    // A filler chunk at 0 whose data ends at c.end, the wanted chunk where
    // the walk must look, and a decoy at the next multiple of four.
    Image image;
    image.Chunk(0, kJunk, c.end - CHUNK_HEADER_SIZE, 0);
    image.Chunk(c.next, kImg0, 4, 0, 0x11);
    image.End(c.next + 16);
    const u8* data = nullptr;
    u32 size = 0;
    ASSERT_EQ(image.Find(kImg0, &data, &size), 1) << "end " << c.end;
    EXPECT_EQ(image.OffsetOf(data), c.next + CHUNK_HEADER_SIZE);
    EXPECT_EQ(size, 4u);
  }
}

TEST(ChunkWalk, PadLengthIsSkippedAndFirstMatchWins) {
  Image image;
  image.Chunk(0, kTexr, 16, 0);
  image.Chunk(28, kImg0, 8, 4, 0x22);  // data 16 bytes after the header's start
  image.Chunk(52, kImg0, 8, 0, 0x33);
  image.End(72);
  const u8* data = nullptr;
  u32 size = 0;
  ASSERT_EQ(image.Find(kImg0, &data, &size), 1);
  EXPECT_EQ(image.OffsetOf(data), 28u + 16u);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(data[0], 0x22);
}

TEST(ChunkWalk, StopsAtEndAndStaysInsideTheImage) {
  struct Case {
    const char* what;
    void (*build)(Image&);
  } cases[] = {
      {"!END before IMG0", [](Image& im) { im.Chunk(0, kTexr, 16, 0); im.End(28); im.Chunk(40, kImg0, 4, 0); }},
      {"no !END at all", [](Image& im) { im.Chunk(0, kTexr, 16, 0); im.Chunk(28, kJunk, 4, 0); }},
      {"header cut short", [](Image& im) { im.Chunk(0, kTexr, 16, 0); im.Put32(28, kJunk); im.Put32(32, 1); }},
      {"size runs past the end", [](Image& im) { im.Chunk(0, kTexr, 16, 0); im.Put32(28, kImg0); im.Put32(32, 1000); im.Put32(36, 0); im.bytes.resize(48); }},
      {"pad runs past the end", [](Image& im) { im.Chunk(0, kTexr, 16, 0); im.Put32(28, kImg0); im.Put32(32, 4); im.Put32(36, 0xFFFFFFF0u); im.bytes.resize(48); }},
      // With 32-bit sums these sizes bring the next header back onto the
      // same chunk (or before it), and the walk never ends.
      {"size wraps to the same header", [](Image& im) { im.Put32(0, kJunk); im.Put32(4, 0xFFFFFFF4u); im.Put32(8, 0); im.bytes.resize(64); }},
      {"size and pad wrap backwards", [](Image& im) { im.Chunk(0, kTexr, 16, 0); im.Put32(28, kJunk); im.Put32(32, 0xFFFFFFF8u); im.Put32(36, 0xFFFFFFF0u); im.bytes.resize(64); }},
      {"padded junk skips past the end", [](Image& im) { im.Put32(0, kJunk); im.Put32(4, 0); im.Put32(8, 0xFFFFFFF0u); im.bytes.resize(32); }},
  };
  for (const Case& c : cases) {
    Image image;
    c.build(image);
    EXPECT_EQ(image.Find(kImg0), -1) << c.what;
  }
  EXPECT_EQ(Chunk_Find(nullptr, 100, kImg0, nullptr, nullptr), -1);
}

TEST(TextureFile, WriteThenParseRoundTrips) {
  struct Case { u32 format; u32 width; u32 height; u32 bytes; } cases[] = {
      {TEXTURE_FORMAT_RGBA8, 3, 2, 24},  // IMG0 data ends at 64: !END at 64
      {TEXTURE_FORMAT_RGB8, 1, 1, 3},    // ends at 43: !END at 46
      {TEXTURE_FORMAT_DXT1, 5, 5, 32},   // 2 x 2 blocks
      {TEXTURE_FORMAT_DXT5, 8, 4, 32},   // 2 x 1 blocks
      {TEXTURE_FORMAT_LUMINANCE8, 5, 1, 5},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(TextureFile_ImageBytes(c.format, c.width, c.height), c.bytes);
    std::vector<u8> pixels(c.bytes);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<u8>(i * 7 + 1);
    TextureHeader header = {c.width, c.height, 0xABCD1234u, c.format};
    std::vector<u8> file(TextureFile_Size(c.bytes));
    ASSERT_EQ(TextureFile_Write(header, pixels.data(), c.bytes, file.data(), static_cast<u32>(file.size())),
              static_cast<i32>(file.size()));
    EXPECT_EQ(file.size(), Chunk_NextOffset(40 + c.bytes) + 12);
    EXPECT_EQ(TextureFile_Write(header, pixels.data(), c.bytes, file.data(), static_cast<u32>(file.size() - 1)), -1);

    TextureHeader read = {};
    const u8* readPixels = nullptr;
    u32 readBytes = 0;
    ASSERT_EQ(TextureFile_Parse(file.data(), static_cast<u32>(file.size()), &read, &readPixels, &readBytes), 0);
    EXPECT_EQ(read.width, c.width);
    EXPECT_EQ(read.height, c.height);
    EXPECT_EQ(read.thirdWord, 0xABCD1234u);
    EXPECT_EQ(read.format, c.format);
    ASSERT_EQ(readBytes, c.bytes);
    EXPECT_EQ(readPixels - file.data(), 40);
    EXPECT_EQ(memcmp(readPixels, pixels.data(), c.bytes), 0);
    // Without the terminating chunk nothing is found past the image.
    EXPECT_EQ(TextureFile_Parse(file.data(), static_cast<u32>(file.size() - 12), &read, &readPixels, &readBytes), 0)
        << "IMG0 lies before !END";
  }
}

TEST(TextureFile, RefusesShortChunks) {
  struct Case {
    const char* what;
    u32 texrSize;
    u32 format;
    u32 width, height;
    u32 imgSize;
    i32 result;
  } cases[] = {
      {"complete RGBA 2x2", 16, 0, 2, 2, 16, 0},
      {"longer IMG0 is fine", 16, 0, 2, 2, 20, 0},
      {"TEXR of 12 bytes", 12, 0, 2, 2, 16, -1},
      {"IMG0 one byte short", 16, 0, 2, 2, 15, -1},
      {"DXT1 5x5 needs 32", 16, 6, 5, 5, 32, 0},
      {"DXT1 5x5 with 31", 16, 6, 5, 5, 31, -1},
      {"DXT3 4x4 with 15", 16, 7, 4, 4, 15, -1},
      {"huge size, few bytes", 16, 0, 0x10000, 0x10000, 64, -1},
      {"unknown code needs nothing", 16, 14, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    Image image;
    image.Chunk(0, kTexr, c.texrSize, 0);
    image.Put32(12, c.width);
    image.Put32(16, c.height);
    image.Put32(20, 0);
    image.Put32(24, c.format);
    size_t img = Chunk_NextOffset(CHUNK_HEADER_SIZE + c.texrSize);
    image.Chunk(img, kImg0, c.imgSize, 0);
    image.End(Chunk_NextOffset(img + CHUNK_HEADER_SIZE + c.imgSize));
    TextureHeader header;
    EXPECT_EQ(TextureFile_Parse(image.bytes.data(), static_cast<u32>(image.bytes.size()), &header, nullptr, nullptr),
              c.result)
        << c.what;
  }
}

// Every cut and every byte forced to 0xFF of a real file: each is either
// read correctly or refused, never read past its end (each copy is its own
// exact-size heap block, so an overread is caught under the sanitizers).
TEST(TextureFile, DamagedFilesAreRefusedWithoutOverreading) {
  const std::vector<u8> pixels(3 * 3 * 4, 0x5A);
  std::vector<u8> file(TextureFile_Size(static_cast<u32>(pixels.size())));
  TextureFile_Write({3, 3, 0, TEXTURE_FORMAT_RGBA8}, pixels.data(), static_cast<u32>(pixels.size()), file.data(),
                    static_cast<u32>(file.size()));
  const size_t imageEnd = 40 + pixels.size();
  for (size_t cut = 0; cut <= file.size(); ++cut) {
    std::vector<u8> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    part.shrink_to_fit();
    TextureHeader header;
    EXPECT_EQ(TextureFile_Parse(part.data(), static_cast<u32>(part.size()), &header, nullptr, nullptr),
              cut >= imageEnd ? 0 : -1)
        << "cut at " << cut;
  }
  for (size_t at = 0; at < file.size(); ++at) {
    std::vector<u8> damaged = file;
    damaged[at] = 0xFF;
    const u8* data = nullptr;
    u32 bytes = 0;
    TextureHeader header;
    if (TextureFile_Parse(damaged.data(), static_cast<u32>(damaged.size()), &header, &data, &bytes) == 0) {
      EXPECT_GE(data, damaged.data()) << "byte " << at;
      EXPECT_LE(data + bytes, damaged.data() + damaged.size()) << "byte " << at;
    }
  }
}

}  // namespace
