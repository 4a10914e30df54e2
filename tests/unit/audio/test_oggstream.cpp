// Streams: the refill job on its own thread, its completion on the main
// thread, stopping, pausing, looping and the ends of tracks.
#include "source/fw/managers/audiomanager/audiomanager.h"
#include "tests/support/keep.h"
#include "tests/unit/audio/audio_test.h"

namespace {

// Each test has its own manager. Streams and samples opened through Open and Sample are released
// by TearDown; a test that closes a stream itself, or destroys the manager, calls Audio_OpenStream
// directly so that nothing is released twice.
class AudioStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_manager = Audio_CreateManager(0x100000);
    if (!m_manager->device) GTEST_SKIP() << "OpenAL opened no device";
  }
  void TearDown() override {
    // Null after the test that destroys the manager itself.
    if (!m_manager) return;
    // Channels are stopped first, so no channel still uses a stream or sample when it is released;
    // the manager goes last because the release calls need it.
    Audio_StopAll(m_manager);
    for (AudioStream* stream : m_streams) Audio_CloseStream(m_manager, stream);
    for (AudioSample* sample : m_samples) Audio_UnloadSample(m_manager, sample);
    Audio_DestroyManager(m_manager);
  }
  AudioStream* Open(const char* name, const std::vector<u8>& bytes) {
    AudioStream* stream = Audio_OpenStream(m_manager, m_scratch.Write(name, bytes).c_str(), 0);
    // Refused files give null and are not recorded, so TearDown closes only real streams.
    if (stream) m_streams.push_back(stream);
    return stream;
  }
  AudioSample* Sample(const char* name, float seconds) {
    AudioSample* sample = Audio_LoadSample(m_manager, m_scratch.Write(name, AudioTest_ToneWav(seconds)).c_str());
    if (sample) m_samples.push_back(sample);
    return sample;
  }
  ALint Int(i32 channel, ALenum parameter) { return AudioTest_SourceInt(m_manager, channel, parameter); }
  bool Free(i32 channel) { return m_manager->channels[channel].kind == AUDIO_CHANNEL_FREE; }
  // True once the refill job has queued the given number of buffers; tests wait for this before
  // they look at the source state.
  bool Primed(i32 channel, ALint buffers) { return Int(channel, AL_BUFFERS_QUEUED) == buffers; }

  AudioManager* m_manager = nullptr;
  AudioScratch m_scratch;
  std::vector<AudioStream*> m_streams;
  std::vector<AudioSample*> m_samples;
};

TEST_F(AudioStreamTest, OpenRefusesMissingAndUndecodableFiles) {
  EXPECT_EQ(nullptr, Audio_OpenStream(m_manager, "data/audio/music/no_such_track.ogg", 0));
  // Bytes that are no Ogg data, and below a file of no bytes, must both be refused at open, not at
  // play.
  EXPECT_EQ(nullptr, Open("noise.ogg", std::vector<u8>(3000, 0x5A)));
  EXPECT_EQ(nullptr, Open("empty.ogg", {}));
  AudioStream* stream = Open("tone.ogg", AudioTest_ToneOgg(1.0f));
  ASSERT_NE(nullptr, stream);
  EXPECT_NEAR(1.0f, stream->totalSeconds, 0.01f);
  EXPECT_EQ(static_cast<u32>(AL_FORMAT_MONO16), stream->format);
}

// Filling across the end of the file: with loop set the buffer holds the end
// and the start of the track and is always full; without, the last one is
// short and then nothing more comes.
TEST_F(AudioStreamTest, FillingAcrossTheEndOfTheFile) {
  AudioStream* stream = Open("edge.ogg", AudioTest_ToneOgg(0.1f));  // 4410 bytes of PCM
  ASSERT_NE(nullptr, stream);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  for (u32 loop : {1u, 0u}) {
    SCOPED_TRACE(loop ? "looping" : "not looping");
    // Both passes share one decoder, so each starts by rewinding it. No play call has started a
    // refill job, so this thread may use the decoder directly.
    ov_raw_seek(&stream->decoder, 0);
    std::vector<ALint> sizes;
    for (int fill = 0; fill < 4; ++fill) {
      ALint size = 0;
      // The size stays 0 when the fill reports that nothing was decoded.
      if (OggStream_FillBuffer(stream, buffer, loop)) alGetBufferi(buffer, AL_SIZE, &size);
      sizes.push_back(size);
    }
    // The track is one full buffer of 4096 bytes plus 314. When looping, the second buffer takes
    // those 314 bytes and then 3782 from the start; otherwise it ends at 314 and the later fills
    // give nothing.
    const std::vector<ALint> expected = loop ? std::vector<ALint>{4096, 4096, 4096, 4096}
                                             : std::vector<ALint>{4096, 4410 - 4096, 0, 0};
    EXPECT_EQ(expected, sizes);
  }
  alDeleteBuffers(1, &buffer);
}

TEST_F(AudioStreamTest, AShortTrackPlaysOnceAndItsChannelIsFreedOnALaterPump) {
  AudioStream* stream = Open("short.ogg", AudioTest_ToneOgg(0.02f));
  ASSERT_NE(nullptr, stream);
  ASSERT_EQ(1, Audio_PlayStream(m_manager, 0, stream, 0.0f));
  // Already counts as playing before any pump has run, so a caller never sees a gap between the
  // play call and the first queued buffer.
  EXPECT_EQ(1, Audio_IsPlaying(m_manager, 0));
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Free(0); }));
  EXPECT_EQ(0, Audio_IsPlaying(m_manager, 0));
  // The end of the track also detaches the stream from its source, which is what allows the second
  // play below.
  EXPECT_EQ(AUDIO_NO_SOURCE, stream->source);
  // A stopped stream plays again from its start.
  ASSERT_EQ(1, Audio_PlayStream(m_manager, 0, stream, 0.0f));
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Free(0); }));
}

TEST_F(AudioStreamTest, ALoopingTrackRunsPastTwiceItsLengthUntilLoopingIsCleared) {
  AudioStream* stream = Open("loop.ogg", AudioTest_ToneOgg(0.15f));
  ASSERT_NE(nullptr, stream);
  Audio_SetLoop(m_manager, 0, 1);
  ASSERT_EQ(1, Audio_PlayStream(m_manager, 0, stream, 0.0f));
  // Set once before and once after the play call, since either could pass the flag to the source.
  // A source that looped by itself would repeat its queued buffers and never hand them back for
  // refilling.
  Audio_SetLoop(m_manager, 0, 1);
  EXPECT_EQ(AL_FALSE, Int(0, AL_LOOPING));  // streams loop by rewinding, never by the source
  AudioTest_Pump(600);                      // well past two lengths of the track
  EXPECT_EQ(1, Audio_IsPlaying(m_manager, 0));
  EXPECT_EQ(AUDIO_CHANNEL_STREAM, m_manager->channels[0].kind);
  EXPECT_EQ(AL_PLAYING, Int(0, AL_SOURCE_STATE));

  // Clearing the flag takes effect on a running stream: it plays to its end and frees the channel.
  Audio_SetLoop(m_manager, 0, 0);
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Free(0); }));
}

TEST_F(AudioStreamTest, StopThenCloseReturnsAndTheJobIsDelivered) {
  // Opened without the fixture's list, because the test closes it below.
  AudioStream* stream = Audio_OpenStream(m_manager, m_scratch.Write("long.ogg", AudioTest_ToneOgg(3.0f)).c_str(), 0);
  ASSERT_NE(nullptr, stream);
  Audio_SetLoop(m_manager, 0, 1);
  Audio_PlayStream(m_manager, 0, stream, 0.0f);
  ASSERT_TRUE(AudioTest_PumpUntil([&] { return Primed(0, AUDIO_STREAM_BUFFER_COUNT); }));
  EXPECT_EQ(1, Audio_StopChannel(m_manager, 0));
  EXPECT_EQ(AUDIO_NO_SOURCE, stream->source);
  EXPECT_EQ(AL_STOPPED, Int(0, AL_SOURCE_STATE));
  // The close comes right after the stop, with no pump between, while the looping stream's job may
  // still be unfinished. It must deal with that job and return instead of hanging.
  EXPECT_EQ(1, Audio_CloseStream(m_manager, stream));
  EXPECT_TRUE(Free(0));
}

TEST_F(AudioStreamTest, APausedChannelPrimesAndStaysPausedUntilResumed) {
  AudioStream* stream = Open("paused.ogg", AudioTest_ToneOgg(2.0f));
  ASSERT_NE(nullptr, stream);
  // The pause flag belongs to the channel and can be set before anything plays there.
  Audio_SetPaused(m_manager, 0, 1);
  Audio_PlayStream(m_manager, 0, stream, 0.0f);
  ASSERT_TRUE(AudioTest_PumpUntil([&] { return Primed(0, AUDIO_STREAM_BUFFER_COUNT); }));
  // Time passes with the full queue in place: a source that had started unnoticed would show a
  // state other than paused.
  AudioTest_Pump(100);
  EXPECT_EQ(AL_PAUSED, Int(0, AL_SOURCE_STATE));
  EXPECT_EQ(AUDIO_STREAM_BUFFER_COUNT, Int(0, AL_BUFFERS_QUEUED));
  EXPECT_EQ(1, Audio_IsPlaying(m_manager, 0));

  Audio_SetPaused(m_manager, 0, 0);
  // Checked without a pump, so the resume must reach the source directly.
  EXPECT_EQ(AL_PLAYING, Int(0, AL_SOURCE_STATE));
}

// A pause or resume given while the job primes must never be lost: the
// channel always ends in the state last asked for.
TEST_F(AudioStreamTest, PauseAndResumeDuringPrimingAreNeverLost) {
  AudioStream* stream = Open("race.ogg", AudioTest_ToneOgg(2.0f));
  ASSERT_NE(nullptr, stream);
  for (int round = 0; round < 40; ++round) {
    // Even rounds start running and are paused during priming; odd rounds start paused and are
    // resumed. The expected state is therefore the opposite of startPaused. Many rounds give the
    // flip a chance to land at different points of the job.
    const u32 startPaused = round % 2;
    Audio_SetPaused(m_manager, 0, startPaused);
    Audio_PlayStream(m_manager, 0, stream, 0.0f);
    Job_Update();  // starts the job; flip the flag while it primes
    Audio_SetPaused(m_manager, 0, 1 - startPaused);
    ASSERT_TRUE(AudioTest_PumpUntil([&] { return Primed(0, AUDIO_STREAM_BUFFER_COUNT); }));
    AudioTest_Pump(3);
    EXPECT_EQ(startPaused ? AL_PLAYING : AL_PAUSED, Int(0, AL_SOURCE_STATE)) << "round " << round;
    Audio_StopChannel(m_manager, 0);
  }
  Audio_SetPaused(m_manager, 0, 0);
}

TEST_F(AudioStreamTest, AnEmptyLoopingFileEndsInsteadOfRewindingForEver) {
  // A valid Ogg file with no samples, so it opens, unlike the file of no bytes. Rewinding it would
  // give no data however often it was done.
  AudioStream* stream = Open("silent.ogg", AudioTest_ToneOgg(0.0f));
  ASSERT_NE(nullptr, stream);
  Audio_SetLoop(m_manager, 0, 1);
  Audio_PlayStream(m_manager, 0, stream, 0.0f);
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Free(0); }));
}

// Playing a sample ties a buffer to the source and makes it static, and OpenAL refuses to queue
// buffers on a static source. The sample's buffer must be detached before the stream can be
// primed.
TEST_F(AudioStreamTest, AStreamAfterASampleOnTheSameChannelIsQueued) {
  AudioSample* sample = Sample("blip.wav", 0.02f);
  AudioStream* stream = Open("after.ogg", AudioTest_ToneOgg(2.0f));
  ASSERT_TRUE(sample && stream);
  Audio_PlaySample(m_manager, 5, sample, 0.0f);
  ASSERT_TRUE(AudioTest_PumpUntil([&] { return Audio_IsPlaying(m_manager, 5) == 0; }));
  Audio_PlayStream(m_manager, 5, stream, 0.0f);
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Primed(5, AUDIO_STREAM_BUFFER_COUNT); }));
  EXPECT_EQ(AL_PLAYING, Int(5, AL_SOURCE_STATE));
  EXPECT_EQ(AL_STREAMING, Int(5, AL_SOURCE_TYPE));
}

TEST_F(AudioStreamTest, PlayingAStreamElsewhereMovesIt) {
  AudioStream* stream = Open("moving.ogg", AudioTest_ToneOgg(2.0f));
  ASSERT_NE(nullptr, stream);
  Audio_PlayStream(m_manager, 0, stream, 0.0f);
  ASSERT_TRUE(AudioTest_PumpUntil([&] { return Primed(0, AUDIO_STREAM_BUFFER_COUNT); }));
  // A stream has one decoder and one source, so starting it on channel 1 must first take it off
  // channel 0.
  Audio_PlayStream(m_manager, 1, stream, 0.0f);
  EXPECT_TRUE(Free(0));
  EXPECT_EQ(stream, m_manager->channels[1].pointer);
  EXPECT_TRUE(AudioTest_PumpUntil([&] { return Primed(1, AUDIO_STREAM_BUFFER_COUNT); }));
  EXPECT_EQ(AL_STOPPED, Int(0, AL_SOURCE_STATE));
}

// A track ends and its job returns; before its completion is delivered the
// channel is given to something else. The late completion must leave that
// alone.
TEST_F(AudioStreamTest, ALateCompletionLeavesTheChannelsNewOccupantAlone) {
  AudioStream* stream = Open("late.ogg", AudioTest_ToneOgg(0.02f));
  AudioSample* sample = Sample("next.wav", 2.0f);
  ASSERT_TRUE(stream && sample);
  for (int occupant = 0; occupant < 2; ++occupant) {
    SCOPED_TRACE(occupant == 0 ? "a sample" : "the same stream again");
    Audio_PlayStream(m_manager, 0, stream, 0.0f);
    Job_Update();  // the job starts; from here on no completion is delivered
    // Taken before the stop, while the stream still refers to its running job.
    JobRecord* job = stream->job;
    ASSERT_NE(nullptr, job);
    // Watches the job's state without calling Job_Update, which would deliver the completion too
    // early. The atomic load is needed because the job runs on another thread.
    for (int wait = 0; wait < 3000 && __atomic_load_n(&job->state, __ATOMIC_ACQUIRE) != JOB_RETURNED; ++wait)
      Thread_Sleep(1);
    ASSERT_EQ(static_cast<u32>(JOB_RETURNED), __atomic_load_n(&job->state, __ATOMIC_ACQUIRE));

    Audio_StopChannel(m_manager, 0);
    if (occupant == 0) Audio_PlaySample(m_manager, 0, sample, 0.0f);
    else Audio_PlayStream(m_manager, 0, stream, 0.0f);
    AudioTest_Pump(3);  // delivers the old job
    // Had the old completion been applied to the channel, it would have freed it under the new
    // sound.
    EXPECT_FALSE(Free(0));
    EXPECT_EQ(1, Audio_IsPlaying(m_manager, 0));
    Audio_StopChannel(m_manager, 0);
    // Lets the last job be delivered, so that the next round starts with an idle queue.
    AudioTest_PumpUntil([&] { return Job_IsQueueIdle(stream->queue) == 1; });
  }
}

TEST_F(AudioStreamTest, DestroyingTheManagerWithMusicPlayingReturns) {
  AudioStream* stream = Audio_OpenStream(m_manager, m_scratch.Write("shutdown.ogg", AudioTest_ToneOgg(2.0f)).c_str(), 0);
  ASSERT_NE(nullptr, stream);
  Audio_SetLoop(m_manager, 0, 1);
  Audio_PlayStream(m_manager, 0, stream, 0.0f);
  ASSERT_TRUE(AudioTest_PumpUntil([&] { return Primed(0, AUDIO_STREAM_BUFFER_COUNT); }));
  EXPECT_EQ(1, Audio_DestroyManager(m_manager));
  // Keeps TearDown from using the destroyed manager.
  m_manager = nullptr;
  // As at game exit, the stream is never closed after its manager is gone.
  Test_KeepForever(stream);
  // Read before any pump, so the destroy call itself must have finished the job. The pumps that
  // follow must find nothing that still needs the manager.
  EXPECT_EQ(1u, Job_IsQueueIdle(stream->queue));
  AudioTest_Pump(5);
}

}  // namespace
