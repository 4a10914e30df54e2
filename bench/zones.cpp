// A zone's cost in the real headless frame loop: a replay of a bot's run
// (QUELT_INPUT, from the save in XDG_DATA_HOME) timed in its frames of
// normal zone play, of the zone given as the argument only when one is (a
// bonus zone's run flies zone 1 up to the warp): the wall time from one
// frame's tick to the next (tick, render and swap) and the CPU time of the
// tick alone. Prints the median
// and the 95th percentile of each and the most live objects seen;
// bench/zones.sh runs it several times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "game/frontend/game.h"
#include "game/zone/briefing.h"
#include "game/zone/objects.h"
#include "game/zone/zone.h"
#include "game/zone/results.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/platform_chain.h"

namespace {

double Now(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Samples {
  std::vector<double> frameWall, tickCpu;
  double lastWall = -1.0;
  i32 mostObjects = 0;
};
Samples s_Samples;
i32 s_TimedZone = -1;  // -1: every zone

bool InZonePlay(void) {
  return g_GameState == GAME_PLAY && g_BriefingCountdown == 0 && g_ZoneCompleteCountdown == 0 && !g_Paused &&
         (s_TimedZone < 0 || g_CurrentZone == s_TimedZone);
}

void TimedTick(float seconds) {
  const double wall = Now(CLOCK_MONOTONIC);
  const bool playing = InZonePlay();
  if (playing && s_Samples.lastWall >= 0.0) s_Samples.frameWall.push_back(wall - s_Samples.lastWall);
  s_Samples.lastWall = playing ? wall : -1.0;
  const double t0 = Now(CLOCK_THREAD_CPUTIME_ID);
  Game_Tick(seconds);
  const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - t0;
  if (!playing || !InZonePlay()) return;
  s_Samples.tickCpu.push_back(cpu);
  i32 live = 0;
  for (const ZoneObject& o : g_ZoneObjects) live += o.alive > 0 ? 1 : 0;
  s_Samples.mostObjects = std::max(s_Samples.mostObjects, live);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) s_TimedZone = atoi(argv[1]);
  setenv("QUELT_HEADLESS", "1", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("QUELT_SKIP_DRAW", "0", 1);  // the frame's cost is what is timed
  g_PlatformChain.gameTick = TimedTick;
  const int status = Platform_Main();
  g_PlatformChain = g_PlatformChainDefault;
  if (status != 0) return status;
  printf("frames %zu\n", s_Samples.tickCpu.size());
  printf("frame_wall_ms_median %.3f\n", Percentile(s_Samples.frameWall, 0.5));
  printf("frame_wall_ms_p95 %.3f\n", Percentile(s_Samples.frameWall, 0.95));
  printf("tick_cpu_ms_median %.4f\n", Percentile(s_Samples.tickCpu, 0.5));
  printf("tick_cpu_ms_p95 %.4f\n", Percentile(s_Samples.tickCpu, 0.95));
  printf("most_live_objects %d\n", s_Samples.mostObjects);
  benchmark::DoNotOptimize(s_Samples.frameWall.data());
  return 0;
}
