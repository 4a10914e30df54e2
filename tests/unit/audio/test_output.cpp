// What the game's audio actually sends out: OpenAL Soft's wave-file output
// records the mix of an effect and a music track.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/foundation/gameaudio.h"
#include "source/os/common/thread.h"
#include "tests/unit/audio/audio_test.h"

namespace {

// Plays sound 2 and the menu music for about two seconds of frames with the
// wave-file driver writing the mix to outPath.
int Output_Record(const std::string& confPath, const std::string& outPath) {
  FILE* conf = fopen(confPath.c_str(), "w");
  if (!conf) return 1;
  fprintf(conf, "[general]\nsample-type = int16\nchannels = mono\nfrequency = 22050\n[wave]\nfile = %s\n",
          outPath.c_str());
  fclose(conf);
  setenv("ALSOFT_CONF", confPath.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  Sfx_Init();
  if (g_AudioChannelCount == 0) return 2;
  Music_SetLooping();
  Music_Request(-1);
  Sfx_Play(2, 100);
  for (int frame = 0; frame < 120; ++frame) {
    Sfx_TickCooldowns();
    Music_Update();
    Job_Update();
    Thread_Sleep(16);
  }
  Sfx_ShutdownManager();
  return 0;
}

// RMS level of the 16-bit samples between two times.
double Output_Rms(const WaveRecord& wave, double from, double to) {
  const i16* samples = reinterpret_cast<const i16*>(Wave_GetData(&wave));
  const u32 count = Wave_GetDataSize(&wave) / 2 / Wave_GetChannels(&wave);
  u32 first = static_cast<u32>(from * Wave_GetSampleRate(&wave));
  u32 last = static_cast<u32>(to * Wave_GetSampleRate(&wave));
  if (last > count) last = count;
  double sum = 0;
  for (u32 i = first; i < last; ++i) sum += static_cast<double>(samples[i * Wave_GetChannels(&wave)]) * samples[i];
  return last > first ? std::sqrt(sum / (last - first)) / 32768.0 : 0.0;
}

TEST(AudioOutput, AnEffectAndTheMusicReachTheMix) {
  // The recording runs in a fresh process (OpenAL reads its driver list
  // once per process), which runs this test again from the top: the folder
  // is named once, by the parent, and handed down in the environment.
  const char* const kFolderVariable = "AUDIO_OUTPUT_TEST_DIR";
  if (!getenv(kFolderVariable)) {
    char dir[64];
    snprintf(dir, sizeof dir, "/tmp/quelt_audio_output_%d", static_cast<int>(getpid()));
    setenv(kFolderVariable, dir, 1);
    mkdir(dir, 0755);
  }
  const std::string dir = getenv(kFolderVariable);
  const std::string conf = dir + "/alsoft.conf";
  const std::string out = dir + "/mix.wav";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(Output_Record(conf, out)), ::testing::ExitedWithCode(0), "");

  std::ifstream file(out, std::ios::binary);
  ASSERT_TRUE(file.good()) << "no output written";
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  WaveRecord wave = {};
  // The driver writes its sizes when it closes; a file cut short still parses.
  ASSERT_EQ(1u, Wave_Parse(&wave, bytes.data(), static_cast<u32>(bytes.size())));
  ASSERT_EQ(16, Wave_GetBitsPerSample(&wave));
  EXPECT_GT(Wave_GetDuration(&wave), 1.0f);
  // The driver renders in real time from the moment the device opens, so on a
  // loaded machine the effect may start late: look for it anywhere, and for
  // the music (which outlasts the short effect) at the end of the recording.
  const double duration = Wave_GetDuration(&wave);
  double loudest = 0.0;
  for (double t = 0.0; t + 0.1 <= duration; t += 0.05) loudest = std::max(loudest, Output_Rms(wave, t, t + 0.1));
  EXPECT_GT(loudest, 0.01) << "nothing reached the mix";
  EXPECT_GT(Output_Rms(wave, duration - 0.5, duration), 0.01) << "the music is silent";
  remove(conf.c_str());
  remove(out.c_str());
  rmdir(dir.c_str());
}

}  // namespace
