/*
 * Builds the sound files the audio tests need in memory and writes them to a scratch folder, where
 * the code under test opens them by path. WavImage appends chunks to a body and puts the RIFF
 * header in front only when Bytes is called, so sizes and tags can be made wrong on purpose. The
 * pump helpers run the job system between checks. The environment registered at the end starts
 * that system before the first test and shuts it down after the last.
 */
#include "tests/unit/audio/audio_test.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "source/os/common/job.h"
#include "source/os/common/thread.h"
#include "tools/datatool/oggencode.h"

// RIFF numbers are little-endian, so 0x1234 is stored as 34 12.
static void AudioTest_PutU16(std::vector<u8>* out, u32 v) {
  out->push_back(static_cast<u8>(v));
  out->push_back(static_cast<u8>(v >> 8));
}
static void AudioTest_PutTag(std::vector<u8>* out, const char* tag) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<u8>(tag[i]));
}
static void AudioTest_PutU32(std::vector<u8>* out, u32 v) {
  AudioTest_PutU16(out, v & 0xFFFFu);
  AudioTest_PutU16(out, v >> 16);
}

// A declaredSize of 0 or more goes into the header in place of the real size, while the data is
// still written whole. No pad byte follows data of odd length.
WavImage& WavImage::Chunk(const char* tag, const std::vector<u8>& data, i64 declaredSize) {
  AudioTest_PutTag(&body, tag);
  AudioTest_PutU32(&body, declaredSize >= 0 ? static_cast<u32>(declaredSize) : static_cast<u32>(data.size()));
  body.insert(body.end(), data.begin(), data.end());
  return *this;
}

// A byteRate of 0xFFFFFFFF means the matching value is worked out: stereo 16-bit at 22050 has
// blocks of 4 bytes and 88200 bytes a second. Any other value, 0 included, is written as given.
WavImage& WavImage::Fmt(u16 channels, u32 rate, u16 bits, u32 byteRate, u32 fmtSize) {
  std::vector<u8> fmt;
  const u16 block = static_cast<u16>(channels * ((bits + 7) / 8));
  AudioTest_PutU16(&fmt, 1);
  AudioTest_PutU16(&fmt, channels);
  AudioTest_PutU32(&fmt, rate);
  AudioTest_PutU32(&fmt, byteRate == 0xFFFFFFFFu ? rate * block : byteRate);
  AudioTest_PutU16(&fmt, block);
  AudioTest_PutU16(&fmt, bits);
  // A fmtSize under 16 cuts fields off the end, and a larger one pads with zeros.
  fmt.resize(fmtSize, 0);
  return Chunk("fmt ", fmt);
}

WavImage& WavImage::Data(u32 bytes, i64 declaredSize) {
  std::vector<u8> data(bytes);
  for (u32 i = 0; i < bytes; ++i) data[i] = static_cast<u8>(i * 7);
  return Chunk("data", data, declaredSize);
}

std::vector<u8> WavImage::Bytes() const {
  std::vector<u8> out;
  AudioTest_PutTag(&out, riff ? "RIFF" : "RIFX");
  // The RIFF size also counts the four bytes of the form tag that follows it, hence the 4.
  AudioTest_PutU32(&out, riffSize >= 0 ? static_cast<u32>(riffSize) : static_cast<u32>(body.size() + 4));
  AudioTest_PutTag(&out, wave ? "WAVE" : "AVI ");
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

static std::vector<float> AudioTest_Tone(float seconds, u32 rate) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / rate);
  return samples;
}

std::vector<u8> AudioTest_ToneWav(float seconds, u32 rate) {
  std::vector<float> tone = AudioTest_Tone(seconds, rate);
  std::vector<u8> pcm;
  // The tone peaks at half scale, about 16383, so the conversion to 16 bits cannot overflow.
  for (float v : tone) AudioTest_PutU16(&pcm, static_cast<u16>(static_cast<i16>(v * 32767.0f)));
  WavImage image;
  image.Fmt(1, rate, 16).Chunk("data", pcm);
  return image.Bytes();
}

std::vector<u8> AudioTest_ToneOgg(float seconds, u32 rate) {
  std::vector<float> tone = AudioTest_Tone(seconds, rate);
  std::vector<u8> ogg;
  EXPECT_EQ(0, OggEncode_Mono(tone.data(), tone.size(), static_cast<int>(rate), 0.1f, 1234, &ogg));
  return ogg;
}

AudioScratch::AudioScratch() {
  // The process id keeps test programs that run at the same time apart, and the counter does the
  // same for folders within one process.
  static u32 counter = 0;
  char dir[128];
  snprintf(dir, sizeof dir, "/tmp/quelt_audio_%d_%u", static_cast<int>(getpid()), counter++);
  m_dir = dir;
  mkdir(m_dir.c_str(), 0755);
}

AudioScratch::~AudioScratch() {
  std::string command = "rm -rf '" + m_dir + "'";
  if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", m_dir.c_str());
}

std::string AudioScratch::Write(const char* name, const std::vector<u8>& bytes) const {
  const std::string path = m_dir + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  EXPECT_NE(nullptr, f) << path;
  if (f) {
    // Empty input still creates the file, with length 0.
    if (!bytes.empty()) {
      EXPECT_EQ(bytes.size(), fwrite(bytes.data(), 1, bytes.size(), f));
    }
    fclose(f);
  }
  return path;
}

// The condition is tested before each pass and once more after the last, so work finished by the
// final pass still counts. With maxPasses 0 it is only tested.
bool AudioTest_PumpUntil(const std::function<bool()>& done, u32 maxPasses) {
  for (u32 pass = 0; pass < maxPasses; ++pass) {
    if (done()) return true;
    Job_Update();
    Thread_Sleep(1);
  }
  return done();
}

void AudioTest_Pump(u32 passes) {
  // A condition that never holds makes the wait use up every pass.
  AudioTest_PumpUntil([] { return false; }, passes);
}

// The channel indexes the source array unchecked, so it must be a valid one. The result stays -1
// if OpenAL refuses the query.
ALint AudioTest_SourceInt(AudioManager* manager, i32 channel, ALenum parameter) {
  ALint value = -1;
  alGetSourcei(manager->sources[channel], parameter, &value);
  return value;
}

void AudioJobEnvironment::SetUp() { Job_Init(); }
void AudioJobEnvironment::TearDown() { Job_Shutdown(); }

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so nothing here deletes it.
static ::testing::Environment* const s_AudioJobEnvironment =
    ::testing::AddGlobalTestEnvironment(new AudioJobEnvironment);
