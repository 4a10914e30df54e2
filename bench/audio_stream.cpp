// Decoding cost of a music stream as a share of one core: the refill job's
// buffer fill (decode into a 4096-byte block and upload it) on a shipped
// track, looping. The "core_share_%" counter is CPU time over played time;
// the goal is under 1%.
// Also the time the main thread spends stopping a playing music channel and
// closing its stream (a track swap does this every time; goal: a few ms).
// Run from anywhere: the game folder is QUELT_GAME_DIR, else build/game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "source/fw/managers/audiomanager/audiomanager.h"
#include "source/os/common/job.h"

static bool Bench_EnterGameFolder(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  static char* gameDir = realpath(getenv("QUELT_GAME_DIR") ? getenv("QUELT_GAME_DIR") : "build/game", nullptr);
  if (!gameDir || chdir(gameDir) != 0) {
    state.SkipWithError("no game folder (set QUELT_GAME_DIR)");
    return false;
  }
  return true;
}

static void BM_MusicStreamDecode(benchmark::State& state, const char* track) {
  if (!Bench_EnterGameFolder(state)) return;
  Job_Init();
  AudioManager* manager = Audio_CreateManager(0x100000);
  AudioStream* stream = Audio_OpenStream(manager, track, 0);
  if (!stream) {
    state.SkipWithError("no audio device or no track");
  } else {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    for (auto _ : state) OggStream_FillBuffer(stream, buffer, 1);
    const double bytesPerSecond = 2.0 * stream->info->channels * static_cast<double>(stream->info->rate);
    const double playedSeconds = static_cast<double>(state.iterations()) * AUDIO_STREAM_BUFFER_BYTES / bytesPerSecond;
    // CPU seconds per played second, as a percentage.
    state.counters["core_share_%"] =
        benchmark::Counter(playedSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * AUDIO_STREAM_BUFFER_BYTES);
    alDeleteBuffers(1, &buffer);
    Audio_CloseStream(manager, stream);
  }
  Audio_DestroyManager(manager);
  Job_Shutdown();
}
BENCHMARK_CAPTURE(BM_MusicStreamDecode, menu, "data/audio/music/menu.ogg")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_MusicStreamDecode, tune1, "data/audio/music/tune1.ogg")->MeasureProcessCPUTime();

static void BM_MusicStopThenClose(benchmark::State& state) {
  if (!Bench_EnterGameFolder(state)) return;
  Job_Init();
  AudioManager* manager = Audio_CreateManager(0x100000);
  Audio_SetLoop(manager, 0, 1);
  for (auto _ : state) {
    state.PauseTiming();
    AudioStream* stream = Audio_OpenStream(manager, "data/audio/music/tune0.ogg", 0);
    if (!stream) {
      state.SkipWithError("no audio device or no track");
      break;
    }
    Audio_PlayStream(manager, 0, stream, 0.0f);
    ALint queued = 0;
    while (queued < AUDIO_STREAM_BUFFER_COUNT) {  // let the job prime and start refilling
      Job_Update();
      alGetSourcei(manager->sources[0], AL_BUFFERS_QUEUED, &queued);
    }
    state.ResumeTiming();
    Audio_StopChannel(manager, 0);
    Audio_CloseStream(manager, stream);
  }
  Audio_DestroyManager(manager);
  Job_Shutdown();
}
BENCHMARK(BM_MusicStopThenClose)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
