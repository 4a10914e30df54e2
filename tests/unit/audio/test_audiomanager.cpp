// The manager, its channels and samples, over OpenAL Soft's null output.
#include <cstdlib>

#include "source/fw/managers/audiomanager/audiomanager.h"
#include "tests/unit/audio/audio_test.h"

namespace {

// Gives each test its own manager and scratch folder. Samples that come through Load are unloaded
// by TearDown, so a test that unloads a sample itself must not load it this way.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_manager = Audio_CreateManager(0x100000);
    ASSERT_NE(nullptr, m_manager);
    // TearDown still runs after a skip here, so the manager is destroyed in that case too.
    if (!m_manager->device) GTEST_SKIP() << "OpenAL opened no device";
  }
  void TearDown() override {
    // Samples go before the manager, because unloading one needs the manager.
    for (AudioSample* sample : m_samples) Audio_UnloadSample(m_manager, sample);
    Audio_DestroyManager(m_manager);
  }
  AudioSample* Load(const char* name, const std::vector<u8>& bytes) {
    AudioSample* sample = Audio_LoadSample(m_manager, m_scratch.Write(name, bytes).c_str());
    // A refused file gives null and is not recorded, so tests can use Load for files that are
    // meant to fail.
    if (sample) m_samples.push_back(sample);
    return sample;
  }
  ALint State(i32 channel) { return AudioTest_SourceInt(m_manager, channel, AL_SOURCE_STATE); }
  ALuint Buffer(i32 channel) { return static_cast<ALuint>(AudioTest_SourceInt(m_manager, channel, AL_BUFFER)); }

  AudioManager* m_manager = nullptr;
  AudioScratch m_scratch;
  std::vector<AudioSample*> m_samples;
};

// Every call without a device returns 0; the result is a bit mask of what
// went wrong.
int NoDevice_Run() {
  // This has to be set before Audio_CreateManager, which is where the device would be opened.
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  AudioManager* manager = Audio_CreateManager(0x10000);
  // Each check owns one bit, so an exit code of 6 means that the channel count was not 0 and that
  // one of the control calls did not return 0. All five bits together make 31, which fits in an
  // exit code.
  int failures = 0;
  if (!manager || manager->device) failures |= 1;
  if (Audio_GetChannelCount(manager) != 0) failures |= 2;
  const i32 results[] = {
      Audio_SetGain(manager, 0, 1.0f), Audio_SetLoop(manager, 0, 1),  Audio_SetPaused(manager, 0, 1),
      Audio_IsPlaying(manager, 0),     Audio_StopChannel(manager, 0), Audio_StopAll(manager),
      Audio_PlaySample(manager, 0, nullptr, 0.0f),
  };
  for (i32 r : results)
    if (r != 0) failures |= 4;
  if (Audio_LoadSample(manager, "data/audio/sounds/menu.wav")) failures |= 8;
  if (Audio_OpenStream(manager, "data/audio/music/menu.ogg", 0)) failures |= 16;
  Audio_DestroyManager(manager);
  return failures;
}

// Runs in a fresh process: OpenAL reads its driver list once per process.
TEST(AudioNoDevice, EveryCallIsANoOp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(NoDevice_Run()), ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioManagerTest, TwentyFourChannels) { EXPECT_EQ(24, Audio_GetChannelCount(m_manager)); }

TEST_F(AudioManagerTest, SampleFormatsAndUploads) {
  struct Case {
    const char* name;
    std::vector<u8> bytes;
    bool loads;
    ALint channels, bits, size;
  };
  // The last three values are what OpenAL reports for the uploaded buffer, not what the file
  // header says. deep.wav is refused for its 24-bit samples, and broken.wav for a byte rate of 0
  // in a header that is otherwise consistent.
  const Case cases[] = {
      {"mono16.wav", WavImage().Fmt(1, 44100, 16).Data(1000).Bytes(), true, 1, 16, 1000},
      {"mono8.wav", WavImage().Fmt(1, 11025, 8).Data(500).Bytes(), true, 1, 8, 500},
      {"stereo8.wav", WavImage().Fmt(2, 11025, 8).Data(500).Bytes(), true, 2, 8, 500},
      // Anything that is not mono plays as stereo.
      {"six.wav", WavImage().Fmt(6, 48000, 16).Data(1200).Bytes(), true, 2, 16, 1200},
      {"deep.wav", WavImage().Fmt(1, 48000, 24).Data(300).Bytes(), false, 0, 0, 0},
      {"broken.wav", WavImage().Fmt(1, 48000, 16, 0).Data(300).Bytes(), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSample* sample = Load(c.name, c.bytes);
    ASSERT_EQ(c.loads, sample != nullptr);
    // The assertion above has already matched the result to the table, so a null here is a refusal
    // that was expected.
    if (!sample) continue;
    ALint channels = 0, bits = 0, size = 0;
    alGetBufferi(sample->buffer, AL_CHANNELS, &channels);
    alGetBufferi(sample->buffer, AL_BITS, &bits);
    alGetBufferi(sample->buffer, AL_SIZE, &size);
    EXPECT_EQ(c.channels, channels);
    EXPECT_EQ(c.bits, bits);
    EXPECT_EQ(c.size, size);
  }
}

// Both loads use the same path, and the second write replaces the bad file with a good one. If the
// manager remembered the refused file under its name, the second load would fail as well.
TEST_F(AudioManagerTest, ARefusedFileIsNotKeptForItsNextLoad) {
  EXPECT_EQ(nullptr, Load("later.wav", WavImage().Fmt(1, 22050, 16, 0).Data(100).Bytes()));
  EXPECT_NE(nullptr, Load("later.wav", AudioTest_ToneWav(0.1f)));
}

// The second sample starts with no stop in between. Both the OpenAL source and the manager's
// channel record must then point to it, and the two-second tones are long enough not to end during
// the checks.
TEST_F(AudioManagerTest, PlayingOverAPlayingSampleReplacesIt) {
  AudioSample* first = Load("first.wav", AudioTest_ToneWav(2.0f));
  AudioSample* second = Load("second.wav", AudioTest_ToneWav(2.0f));
  ASSERT_TRUE(first && second);
  ASSERT_EQ(1, Audio_PlaySample(m_manager, 3, first, 0.0f));
  EXPECT_EQ(1, Audio_IsPlaying(m_manager, 3));
  ASSERT_EQ(1, Audio_PlaySample(m_manager, 3, second, 0.0f));
  EXPECT_EQ(second->buffer, Buffer(3));
  EXPECT_EQ(1, Audio_IsPlaying(m_manager, 3));
  EXPECT_EQ(second, m_manager->channels[3].pointer);
}

// The pause is set while the channel is still empty, so it has to belong to the channel and
// outlast each new sample. Clearing it must start the second sample, the one attached last.
TEST_F(AudioManagerTest, APausedChannelTakesANewSampleAndStaysPaused) {
  AudioSample* first = Load("first.wav", AudioTest_ToneWav(2.0f));
  AudioSample* second = Load("second.wav", AudioTest_ToneWav(2.0f));
  ASSERT_TRUE(first && second);
  Audio_SetPaused(m_manager, 4, 1);
  Audio_PlaySample(m_manager, 4, first, 0.0f);
  EXPECT_EQ(AL_PAUSED, State(4));
  EXPECT_EQ(0, Audio_IsPlaying(m_manager, 4));  // paused is not playing

  Audio_PlaySample(m_manager, 4, second, 0.0f);
  EXPECT_EQ(second->buffer, Buffer(4));
  EXPECT_EQ(AL_PAUSED, State(4));

  Audio_SetPaused(m_manager, 4, 0);
  EXPECT_EQ(AL_PLAYING, State(4));
  EXPECT_EQ(second->buffer, Buffer(4));
}

TEST_F(AudioManagerTest, ASampleThatEndsLeavesItsChannelNotPlaying) {
  AudioSample* sample = Load("short.wav", AudioTest_ToneWav(0.02f));
  ASSERT_NE(nullptr, sample);
  Audio_PlaySample(m_manager, 5, sample, 0.0f);
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Audio_IsPlaying(m_manager, 5) == 0; }));
  // A sample that runs out does not free its channel: the kind stays as it was, and only
  // Audio_IsPlaying shows the end.
  EXPECT_EQ(AUDIO_CHANNEL_SAMPLE, m_manager->channels[5].kind);
  // The next start reuses the channel.
  Audio_PlaySample(m_manager, 5, sample, 0.0f);
  // Read straight after the start, since the sample lasts only 20 ms.
  EXPECT_EQ(AL_PLAYING, State(5));
}

TEST_F(AudioManagerTest, LoopAndStopAll) {
  AudioSample* sample = Load("loop.wav", AudioTest_ToneWav(0.02f));
  ASSERT_NE(nullptr, sample);
  // Looping is set before the sample starts, so the start must not reset it.
  Audio_SetLoop(m_manager, 6, 1);
  Audio_PlaySample(m_manager, 6, sample, 0.0f);
  EXPECT_EQ(AL_TRUE, AudioTest_SourceInt(m_manager, 6, AL_LOOPING));
  // Sixty passes with a 1 ms sleep each take about three times the sample's 20 ms, so it can only
  // still be playing if it loops.
  AudioTest_Pump(60);
  EXPECT_EQ(1, Audio_IsPlaying(m_manager, 6));
  EXPECT_EQ(1, Audio_StopAll(m_manager));
  EXPECT_EQ(0, Audio_IsPlaying(m_manager, 6));
  // Unlike a sample that runs out, a stop gives the channel back.
  EXPECT_EQ(AUDIO_CHANNEL_FREE, m_manager->channels[6].kind);
}

TEST_F(AudioManagerTest, UnloadingAPlayingSampleDetachesIt) {
  // Loaded without the fixture's Load, because TearDown would otherwise unload it a second time.
  AudioSample* sample = Audio_LoadSample(m_manager, m_scratch.Write("held.wav", AudioTest_ToneWav(2.0f)).c_str());
  ASSERT_NE(nullptr, sample);
  // The buffer name is copied now because the sample must not be read after it is unloaded.
  const ALuint buffer = sample->buffer;
  Audio_PlaySample(m_manager, 7, sample, 0.0f);
  // The same sample sits on two channels, one playing and one paused, and the unload has to find
  // both.
  Audio_PlaySample(m_manager, 8, sample, 0.0f);
  Audio_SetPaused(m_manager, 8, 1);
  // Clears any earlier error, so the check below sees only what the unload causes. OpenAL refuses
  // to delete a buffer that is still attached to a source, so a channel left attached would show
  // up as an error there.
  alGetError();
  EXPECT_EQ(1, Audio_UnloadSample(m_manager, sample));
  EXPECT_EQ(AL_NO_ERROR, alGetError());
  EXPECT_EQ(AL_FALSE, alIsBuffer(buffer));
  for (i32 channel : {7, 8}) {
    EXPECT_EQ(AUDIO_CHANNEL_FREE, m_manager->channels[channel].kind);
    EXPECT_EQ(0u, Buffer(channel));
    EXPECT_EQ(0, Audio_IsPlaying(m_manager, channel));
  }
  // Ending the pause on the freed channel has to cope with the sample being gone; the result is
  // not checked.
  Audio_SetPaused(m_manager, 8, 0);
}

TEST_F(AudioManagerTest, BadChannelsAreRefused) {
  AudioSample* sample = Load("any.wav", AudioTest_ToneWav(0.1f));
  // With 24 channels numbered from 0 to 23, these are the nearest values outside the range on
  // either side.
  for (i32 channel : {-1, 24}) {
    EXPECT_EQ(0, Audio_PlaySample(m_manager, channel, sample, 0.0f));
    EXPECT_EQ(0, Audio_SetGain(m_manager, channel, 1.0f));
    EXPECT_EQ(0, Audio_IsPlaying(m_manager, channel));
  }
}

}  // namespace
