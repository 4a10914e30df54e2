// Game audio over the generated sound and music files of the game folder.
#include <cstring>

#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "tests/unit/audio/audio_test.h"

namespace {

// SetUp copies this over g_Music, a global shared by the tests, so that a track, a fade or a
// volume from one test cannot reach the next.
const MusicState kMusicAtStart = {
    MUSIC_NO_TRACK, nullptr, nullptr, 0, 0, 0, 0, MUSIC_FADE_IDLE, MUSIC_DEFAULT_VOLUME, MUSIC_DEFAULT_VOLUME,
};

class GameAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals and the option are put back before Sfx_Init, because the option decides which
    // files the slots load; the tests expect the normal set here.
    g_Music = kMusicAtStart;
    g_SfxChannel = SFX_FIRST_CHANNEL;
    for (SfxSlot& slot : g_SfxSlots) slot.cooldown = 0;
    Profile_SetOption(SFX_ALTERNATIVE_OPTION, 0);
    Sfx_Init();
    Music_SetLooping();
    if (g_AudioChannelCount == 0) GTEST_SKIP() << "OpenAL opened no device";
  }
  void TearDown() override {
    // Runs after a skipped SetUp too, since gtest calls TearDown in that case as well.
    Sfx_ShutdownManager();
    Profile_SetOption(SFX_ALTERNATIVE_OPTION, 0);
  }
  // Whether the slot's sample was loaded from the named file.
  static bool LoadedFrom(i32 slot, const char* file) {
    const AudioSample* sample = g_SfxSlots[slot].sample;
    if (!sample) return false;
    // Compares records by address, not by name: a file that is already loaded must come back as
    // the same record. The release below balances this get.
    ResourceRecord* resource = Resource_Get(file);
    const bool same = resource && resource == sample->wave->resource;
    Resource_Release(resource);
    return same;
  }
  // Does for a stream what LoadedFrom does for a slot; a null stream counts as no match, so a
  // missing pending or current track fails the expectation instead of crashing.
  static bool StreamOf(const AudioStream* stream, const char* file) {
    if (!stream) return false;
    ResourceRecord* resource = Resource_Get(file);
    const bool same = resource && resource == stream->resource;
    Resource_Release(resource);
    return same;
  }
  // One game frame: cooldowns, then the music fade, then the job pump.
  static void Frame() {
    Sfx_TickCooldowns();
    Music_Update();
    Job_Update();
  }
};

TEST_F(GameAudioTest, EverySlotOfBothSetsLoads) {
  for (i32 option : {0, 1}) {
    Profile_SetOption(SFX_ALTERNATIVE_OPTION, option);
    Sfx_ReloadSet();
    for (i32 slot = 0; slot < SFX_SLOT_COUNT; ++slot) {
      SCOPED_TRACE(testing::Message() << "set " << option << " slot " << slot);
      const AudioSample* sample = g_SfxSlots[slot].sample;
      // An assertion, because the checks below dereference the sample.
      ASSERT_NE(nullptr, sample);
      // Short 16-bit mono sounds, as the game's files are.
      EXPECT_EQ(1, Wave_GetChannels(sample->wave));
      EXPECT_EQ(16, Wave_GetBitsPerSample(sample->wave));
      EXPECT_GT(sample->duration, 0.02f);
      EXPECT_LT(sample->duration, 3.0f);
    }
  }
}

TEST_F(GameAudioTest, EveryTrackIsALoopOfTwentyToSixtySeconds) {
  // The range takes in the menu track at -1 and ends at 9, which Music_TrackFile maps to the
  // hidden track.
  for (i32 track = -1; track <= 9; ++track) {
    SCOPED_TRACE(Music_TrackFile(track));
    AudioStream* stream = Audio_OpenStream(g_AudioManager, Music_TrackFile(track), 0);
    ASSERT_NE(nullptr, stream);
    EXPECT_GE(stream->totalSeconds, 20.0f);
    EXPECT_LE(stream->totalSeconds, 60.0f);
    // The stream belongs to this loop, not to g_Music, so it is closed here.
    Audio_CloseStream(g_AudioManager, stream);
  }
}

TEST_F(GameAudioTest, TheAlternativeSetReplacesMostSlots) {
  struct Case {
    i32 slot;
    const char* normal;
    const char* alternative;
  };
  const Case cases[] = {
      {0, "data/audio/sounds/menu.wav", "data/audio/sounds/x0.wav"},
      {26, "data/audio/sounds/alien_explosion_large_1.wav", "data/audio/sounds/x7.wav"},
      {31, "data/audio/sounds/laser_up.wav", "data/audio/sounds/x27.wav"},
      {34, "data/audio/sounds/gsmash1.wav", "data/audio/sounds/gsmash1.wav"},
      {36, "data/audio/sounds/crack.wav", "data/audio/sounds/crack.wav"},
  };
  for (const Case& c : cases) EXPECT_TRUE(LoadedFrom(c.slot, c.normal)) << c.slot;
  // Switched while effects play: the reload takes the samples off their channels.
  Sfx_Play(26, 100);
  // Slots 26 and 31 now occupy channels 2 and 3, so the reload has to deal with two samples in
  // use.
  Sfx_Play(31, 100);
  Profile_SetOption(SFX_ALTERNATIVE_OPTION, 1);
  Sfx_ReloadSet();
  // Slots 0, 26 and 31 change file, while 34 and 36 name the same file in both sets and must still
  // be loaded after the reload.
  for (const Case& c : cases) EXPECT_TRUE(LoadedFrom(c.slot, c.alternative)) << c.slot;
  // Each slot holds its own sample, also where names repeat.
  EXPECT_NE(g_SfxSlots[2].sample, g_SfxSlots[3].sample);
}

// Slot 7 is refused in the frame of its last start and in the next one, so requests in frames 1 to
// 5 start it in 1, 3 and 5. Slot 2 has no such limit: three requests in one frame start it three
// times.
TEST_F(GameAudioTest, CooldownsLetASlotStartAtMostEveryOtherFrame) {
  struct Case {
    i32 slot;
    std::vector<int> frames;  // the frames in which the slot is asked for
    i32 plays;
  };
  const Case cases[] = {
      {7, {1, 2}, 1}, {7, {1, 3}, 2}, {7, {1, 1, 1}, 1}, {7, {1, 2, 3, 4, 5}, 3}, {2, {1, 1, 1}, 3}, {2, {1, 2}, 2},
  };
  for (const Case& c : cases) {
    // A start at the end of one case would otherwise block the first request of the next, since no
    // ticks run between cases.
    for (SfxSlot& slot : g_SfxSlots) slot.cooldown = 0;
    g_SfxChannel = SFX_FIRST_CHANNEL;
    i32 plays = 0;
    int frame = 1;
    for (int asked : c.frames) {
      // Brings the cooldowns up to the requested frame: going from frame 1 to frame 3 takes two
      // ticks, and a repeated frame number takes none.
      while (frame < asked) {
        Sfx_TickCooldowns();
        ++frame;
      }
      const i32 before = g_SfxChannel;
      Sfx_Play(c.slot, 100);
      if (g_SfxChannel != before) ++plays;  // the cursor moves only when the slot starts
    }
    EXPECT_EQ(c.plays, plays) << "slot " << c.slot << ", " << c.frames.size() << " requests";
  }
}

TEST_F(GameAudioTest, EffectsRotateOverChannelsTwoToTwentyThree) {
  std::vector<i32> used;
  for (int i = 0; i < 23; ++i) {
    const i32 channel = g_SfxChannel;
    // Slot 2 can start again without a tick, so all 23 requests move the cursor.
    Sfx_Play(2, 100);
    EXPECT_EQ(g_SfxSlots[2].sample, g_AudioManager->channels[channel].pointer);
    used.push_back(channel);
  }
  for (int i = 0; i < 22; ++i) EXPECT_EQ(2 + i, used[i]);
  EXPECT_EQ(2, used[22]);  // after channel 23 comes channel 2 again
  // Effects must stay off the two channels below SFX_FIRST_CHANNEL; music plays on MUSIC_CHANNEL.
  EXPECT_EQ(AUDIO_CHANNEL_FREE, g_AudioManager->channels[0].kind);
  EXPECT_EQ(AUDIO_CHANNEL_FREE, g_AudioManager->channels[1].kind);

  float gain = 0;
  alGetSourcef(g_AudioManager->sources[2], AL_GAIN, &gain);
  // A volume of 100 gives 0.83 after the first factor and 0.664 after the second.
  EXPECT_NEAR(100 * 0.0083f * 0.8f, gain, 1e-5f);
}

TEST_F(GameAudioTest, AMissingSampleOnlyMovesTheCursor) {
  Audio_UnloadSample(g_AudioManager, g_SfxSlots[5].sample);
  // Cleared by hand so that neither Sfx_Play nor the shutdown meets the unloaded sample.
  g_SfxSlots[5].sample = nullptr;
  Sfx_Play(5, 100);
  EXPECT_EQ(3, g_SfxChannel);
  EXPECT_EQ(AUDIO_CHANNEL_FREE, g_AudioManager->channels[2].kind);
}

TEST_F(GameAudioTest, ARequestWithNoMusicPlayingStartsOnTheNextUpdate) {
  Music_Request(-1);
  // With nothing to fade out, the request drops the volume to 0 at once, so the first update can
  // swap the stream in. That update leaves it paused in the restore state; the second one sets the
  // volume and resumes it.
  EXPECT_EQ(0, g_Music.volume);
  EXPECT_TRUE(StreamOf(g_Music.pending, "data/audio/music/menu.ogg"));
  Frame();
  EXPECT_TRUE(StreamOf(g_Music.current, "data/audio/music/menu.ogg"));
  EXPECT_EQ(1, g_Music.playing);
  EXPECT_EQ(1, g_Music.paused);
  EXPECT_EQ(MUSIC_FADE_RESTORE, g_Music.fadeState);
  Frame();
  EXPECT_EQ(MUSIC_DEFAULT_VOLUME, g_Music.volume);
  EXPECT_EQ(0, g_Music.paused);
  EXPECT_EQ(MUSIC_FADE_IDLE, g_Music.fadeState);
  // The source starts only once the refill job has queued data, which may take longer than the two
  // frames above.
  EXPECT_TRUE(AudioTest_PumpUntil(
      [] { return AudioTest_SourceInt(g_AudioManager, MUSIC_CHANNEL, AL_SOURCE_STATE) == AL_PLAYING; }));
  float gain = 0;
  alGetSourcef(g_AudioManager->sources[MUSIC_CHANNEL], AL_GAIN, &gain);
  // The default volume of 28000 scales to about 0.848, and the factor 1.6 raises that to about
  // 1.358.
  EXPECT_NEAR(28000 * 3.030303e-5f * 1.6f, gain, 1e-4f);
}

TEST_F(GameAudioTest, AChangeOfTrackFadesOutForFiftyFiveFrames) {
  Music_Request(-1);
  Frame();
  Frame();
  ASSERT_TRUE(AudioTest_PumpUntil([] { return Audio_IsPlaying(g_AudioManager, MUSIC_CHANNEL) == 1; }));
  AudioStream* menu = g_Music.current;

  Music_Request(3);
  // Unlike a request in silence, this one leaves the volume alone; the updates lower it by 512 a
  // frame. After 54 frames 28000 - 27648 = 352 is left, so frame 55 reaches the bottom and swaps
  // the streams, and frame 56 restores the volume.
  EXPECT_EQ(MUSIC_DEFAULT_VOLUME, g_Music.volume);
  int swapFrame = 0, restoreFrame = 0;
  // The limit of 60 ends the loop if the fade never finishes; the frame numbers then stay 0 and
  // the checks below fail.
  for (int frame = 1; frame <= 60 && !restoreFrame; ++frame) {
    Frame();
    if (frame < 55) {
      EXPECT_EQ(MUSIC_DEFAULT_VOLUME - 512 * frame, g_Music.volume) << frame;
      EXPECT_EQ(menu, g_Music.current) << frame;
    }
    if (!swapFrame && g_Music.current != menu) swapFrame = frame;
    if (g_Music.fadeState == MUSIC_FADE_IDLE) restoreFrame = frame;
  }
  EXPECT_EQ(55, swapFrame);
  EXPECT_EQ(56, restoreFrame);
  EXPECT_TRUE(StreamOf(g_Music.current, "data/audio/music/tune3.ogg"));
  EXPECT_EQ(nullptr, g_Music.pending);
  EXPECT_EQ(MUSIC_DEFAULT_VOLUME, g_Music.volume);
}

TEST_F(GameAudioTest, RepeatedRequestsDoNothingUntilReset) {
  Music_Request(2);
  AudioStream* pending = g_Music.pending;
  ASSERT_NE(nullptr, pending);
  Frame();
  Frame();
  // The track is already current, so no stream is opened and no fade begins.
  Music_Request(2);
  EXPECT_EQ(nullptr, g_Music.pending);
  EXPECT_EQ(MUSIC_FADE_IDLE, g_Music.fadeState);

  // Forgetting the current track is what lets the same number be accepted again.
  Music_Reset();
  EXPECT_EQ(0, g_Music.playing);
  EXPECT_EQ(MUSIC_NO_TRACK, g_Music.currentTrack);
  Music_Request(2);
  EXPECT_TRUE(StreamOf(g_Music.pending, "data/audio/music/tune2.ogg"));
  EXPECT_EQ(MUSIC_FADE_OUT, g_Music.fadeState);
  EXPECT_EQ(0, g_Music.volume);  // nothing plays now, so no fade
}

// The hidden flag changes only the menu track: track 4 keeps its file with the flag set. Numbers
// outside the table, here 9 and -2, give the hidden track without it.
TEST_F(GameAudioTest, TrackFiles) {
  struct Case {
    i32 hidden;
    i32 track;
    const char* file;
  };
  const Case cases[] = {
      {0, -1, "data/audio/music/menu.ogg"},     {1, -1, "data/audio/music/hidden.ogg"},
      {0, 0, "data/audio/music/tune0.ogg"},     {1, 4, "data/audio/music/tune4.ogg"},
      {0, 5, "data/audio/music/tunekvt5.ogg"},  {0, 8, "data/audio/music/tunekvt8.ogg"},
      {0, 9, "data/audio/music/hidden.ogg"},    {0, -2, "data/audio/music/hidden.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.hidden) Music_SetHiddenTrack();
    else Music_ClearHiddenTrack();
    EXPECT_STREQ(c.file, Music_TrackFile(c.track));
    // No frame runs between the cases, so each load has to replace the pending stream of the one
    // before.
    Music_LoadTrack(c.track);
    EXPECT_TRUE(StreamOf(g_Music.pending, c.file));
  }
  Music_ClearHiddenTrack();
}

TEST_F(GameAudioTest, PauseAndResumeAreIdempotent) {
  Music_Request(0);
  Frame();
  Frame();
  Music_Pause();
  // The second pause must not count up, or the single resume below would leave the channel paused.
  Music_Pause();
  EXPECT_EQ(1u, g_AudioManager->pause[MUSIC_CHANNEL]);
  Music_Resume();
  EXPECT_EQ(0u, g_AudioManager->pause[MUSIC_CHANNEL]);
  Music_Stop();
  EXPECT_EQ(0, g_Music.playing);
  EXPECT_EQ(AUDIO_CHANNEL_FREE, g_AudioManager->channels[MUSIC_CHANNEL].kind);
}

}  // namespace
