// Helpers of the audio tests: WAV images built chunk by chunk, Ogg files
// encoded on the fly, a scratch folder for files the resource manager opens,
// and bounded waits that pump the job system.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "source/fw/managers/audiomanager/audiomanager.h"

// A RIFF/WAVE image: chunks appended in order; the RIFF size is filled in
// by Bytes() unless riffSize overrides it.
struct WavImage {
  std::vector<u8> body;  // everything after "WAVE"
  i64 riffSize = -1;
  bool riff = true;
  bool wave = true;

  WavImage& Chunk(const char* tag, const std::vector<u8>& data, i64 declaredSize = -1);
  WavImage& Fmt(u16 channels, u32 rate, u16 bits, u32 byteRate = 0xFFFFFFFFu, u32 fmtSize = 16);
  WavImage& Data(u32 bytes, i64 declaredSize = -1);  // a ramp of bytes
  std::vector<u8> Bytes() const;
};

// Mono 16-bit PCM of a tone, as the game's files are.
std::vector<u8> AudioTest_ToneWav(float seconds, u32 rate = 22050);

// An Ogg Vorbis file of a mono tone (0 seconds gives a file with no samples).
std::vector<u8> AudioTest_ToneOgg(float seconds, u32 rate = 22050);

// A folder under /tmp whose path is all lower case, as resource names are.
class AudioScratch {
 public:
  AudioScratch();
  ~AudioScratch();
  // Writes the file and returns its path (a resource name).
  std::string Write(const char* name, const std::vector<u8>& bytes) const;
  const std::string& Dir() const { return m_dir; }

 private:
  std::string m_dir;
};

// Pumps Job_Update with 1 ms sleeps until done() or the pass budget runs out;
// returns done().
bool AudioTest_PumpUntil(const std::function<bool()>& done, u32 maxPasses = 5000);
void AudioTest_Pump(u32 passes);

ALint AudioTest_SourceInt(AudioManager* manager, i32 channel, ALenum parameter);

// Runs the job system for the whole test binary.
class AudioJobEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};
