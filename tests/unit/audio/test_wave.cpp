// The WAV reader: which images are usable, what it takes from them, and that
// it never reads past the image.
#include <cstdlib>
#include <cstring>

#include "source/fw/managers/audiomanager/audiomanager.h"
#include "tests/unit/audio/audio_test.h"

namespace {

struct WaveCase {
  const char* name;
  std::vector<u8> image;
  u32 valid;
  u16 channels;
  u16 bits;
  u32 dataSize;
  u32 dataOffset;  // where the PCM data starts in the image
};

WavImage Odd(const char* tag, u32 size) {
  WavImage image;
  return image.Chunk(tag, std::vector<u8>(size, 0xAA));
}

std::vector<WaveCase> WaveCases() {
  std::vector<WaveCase> cases;
  cases.push_back({"plain 16-bit mono", WavImage().Fmt(1, 22050, 16).Data(1000).Bytes(), 1, 1, 16, 1000, 44});
  cases.push_back({"data before fmt", WavImage().Data(400).Fmt(2, 44100, 8).Bytes(), 1, 2, 8, 400, 20});
  cases.push_back({"other chunks are skipped", WavImage().Chunk("LIST", std::vector<u8>(10)).Fmt(1, 8000, 8).Data(64).Bytes(),
                   1, 1, 8, 64, 62});
  // An odd-sized chunk is followed directly by the next header, no pad byte.
  cases.push_back({"no pad after an odd chunk", Odd("junk", 3).Fmt(1, 8000, 8).Data(8).Bytes(), 1, 1, 8, 8, 55});
  cases.push_back({"24-bit is a readable file", WavImage().Fmt(1, 48000, 24).Data(300).Bytes(), 1, 1, 24, 300, 44});
  cases.push_back({"six channels", WavImage().Fmt(6, 48000, 16).Data(1200).Bytes(), 1, 6, 16, 1200, 44});
  // A file cut short inside its data chunk keeps the whole frames it holds.
  cases.push_back({"truncated data clamped", WavImage().Fmt(2, 22050, 16).Data(601, 4000).Bytes(), 1, 2, 16, 600, 44});
  cases.push_back({"truncated below one frame", WavImage().Fmt(2, 22050, 16).Data(3, 4000).Bytes(), 1, 2, 16, 0, 44});

  WavImage noRiff = WavImage().Fmt(1, 22050, 16).Data(100);
  noRiff.riff = false;
  cases.push_back({"missing RIFF", noRiff.Bytes(), 0, 0, 0, 0, 0});
  WavImage noWave = WavImage().Fmt(1, 22050, 16).Data(100);
  noWave.wave = false;
  cases.push_back({"missing WAVE", noWave.Bytes(), 0, 0, 0, 0, 0});
  cases.push_back({"no fmt", WavImage().Data(100).Bytes(), 0, 0, 0, 0, 0});
  cases.push_back({"no data", WavImage().Fmt(1, 22050, 16).Bytes(), 0, 0, 0, 0, 0});
  cases.push_back({"fmt body shorter than 16", WavImage().Fmt(1, 22050, 16, 0xFFFFFFFFu, 14).Data(100).Bytes(), 0, 0, 0,
                   0, 0});
  cases.push_back({"byte rate 0", WavImage().Fmt(1, 22050, 16, 0).Data(100).Bytes(), 0, 0, 0, 0, 0});
  cases.push_back({"data not whole frames", WavImage().Fmt(2, 22050, 16).Data(1001).Bytes(), 0, 0, 0, 0, 0});
  cases.push_back({"zero channels", WavImage().Fmt(0, 22050, 16, 100).Data(100).Bytes(), 0, 0, 0, 0, 0});
  // The fmt chunk is the last thing in the file and ends early.
  std::vector<u8> cutFmt = WavImage().Data(8).Fmt(1, 22050, 16).Bytes();
  cutFmt.resize(cutFmt.size() - 6);
  cases.push_back({"fmt body past the end of the file", cutFmt, 0, 0, 0, 0, 0});
  // A huge chunk size must not wrap the walk back into the file.
  cases.push_back({"huge chunk size", WavImage().Chunk("junk", std::vector<u8>(4), 0xFFFFFFF8).Fmt(1, 8000, 8).Data(8).Bytes(),
                   0, 0, 0, 0, 0});
  // The walk ends at the RIFF size even when the file goes on.
  WavImage shortRiff = WavImage().Fmt(1, 8000, 8).Data(8);
  shortRiff.riffSize = 4 + 24;
  cases.push_back({"data outside the RIFF body", shortRiff.Bytes(), 0, 0, 0, 0, 0});
  cases.push_back({"header only", std::vector<u8>{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0, 0, 0, 0, 0});
  cases.push_back({"shorter than a header", std::vector<u8>{'R', 'I', 'F', 'F', 4, 0}, 0, 0, 0, 0, 0});
  return cases;
}

TEST(WaveParse, TableOfImages) {
  for (const WaveCase& c : WaveCases()) {
    SCOPED_TRACE(c.name);
    // An exact-size copy, so that any read past the image is caught.
    u8* image = static_cast<u8*>(malloc(c.image.size()));
    memcpy(image, c.image.data(), c.image.size());
    WaveRecord record = {};
    EXPECT_EQ(c.valid, Wave_Parse(&record, image, static_cast<u32>(c.image.size())));
    EXPECT_EQ(c.valid, Wave_IsValid(&record));
    if (c.valid) {
      EXPECT_EQ(c.channels, Wave_GetChannels(&record));
      EXPECT_EQ(c.bits, Wave_GetBitsPerSample(&record));
      EXPECT_EQ(c.dataSize, Wave_GetDataSize(&record));
      EXPECT_EQ(image + c.dataOffset, Wave_GetData(&record));
    }
    free(image);
  }
}

TEST(WaveParse, DurationIsDataSizeOverByteRate) {
  const std::vector<u8> bytes = WavImage().Fmt(1, 44100, 8, 44100).Data(1000).Bytes();
  WaveRecord record = {};
  ASSERT_EQ(1u, Wave_Parse(&record, bytes.data(), static_cast<u32>(bytes.size())));
  EXPECT_EQ(44100u, Wave_GetSampleRate(&record));
  EXPECT_FLOAT_EQ(1000.0f / 44100.0f, Wave_GetDuration(&record));
}

TEST(WaveFindChunk, FindsTheFirstChunkOfATag) {
  const std::vector<u8> bytes = WavImage().Chunk("abcd", {1, 2}).Chunk("abcd", {3}).Bytes();
  u32 size = 0;
  const u8* body = Wave_FindChunk(bytes.data(), static_cast<u32>(bytes.size()), "abcd", &size);
  ASSERT_NE(nullptr, body);
  EXPECT_EQ(2u, size);
  EXPECT_EQ(1, body[0]);
  EXPECT_EQ(nullptr, Wave_FindChunk(bytes.data(), static_cast<u32>(bytes.size()), "wxyz", &size));
}

TEST(WaveLoad, MissingFileGivesAnInvalidRecord) {
  WaveRecord* record = Wave_Load("data/audio/sounds/no_such_sound.wav");
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(0u, Wave_IsValid(record));
  EXPECT_EQ(1, Wave_Free(record));
}

}  // namespace
