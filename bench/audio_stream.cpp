// Decoding cost of a music stream as a share of one core: the refill job's
// buffer fill (decode into a 4096-byte block and upload it) on a shipped
// track, looping. The "core_share_%" counter is CPU time over played time;
// the goal is under 1%.
// Run from anywhere: the game folder is QUELT_GAME_DIR, else build/game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "source/fw/managers/audiomanager/audiomanager.h"
#include "source/os/common/job.h"

static void BM_MusicStreamDecode(benchmark::State& state, const char* track) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  static char* gameDir = realpath(getenv("QUELT_GAME_DIR") ? getenv("QUELT_GAME_DIR") : "build/game", nullptr);
  if (!gameDir || chdir(gameDir) != 0) {
    state.SkipWithError("no game folder (set QUELT_GAME_DIR)");
    return;
  }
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

BENCHMARK_MAIN();
