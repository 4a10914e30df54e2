// The game spine's speed in the real headless frame loop: time from process
// start to the first title frame, and the CPU time of one tick and of one
// frame render on the title and on the main menu; then the tick of zone
// select with its map panel open and of the credits with all 20 shots in
// flight. One run prints the medians over its frames; bench/spine.sh runs
// it several times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "game/flightcomputer/cheats.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/frontend/zoneselect.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/platform_chain.h"

namespace {

enum { MENU_PRESS_FRAME = 200, ZONE_SELECT_FRAME = 400, CREDITS_FRAME = 500, LAST_FRAME = 650 };

double Now(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Samples {
  std::vector<double> titleTick, titleRender, menuTick, menuRender, zoneSelectTick, creditsTick;
  double start = 0.0;
  double firstTitle = -1.0;
  i32 frame = 0;
};
Samples s_Samples;

// Zone select with the map panel sliding open, then the credits with every
// shot in flight, set up outside the timed call.
void SetUpScreens(void) {
  if (s_Samples.frame == ZONE_SELECT_FRAME) {
    g_CheatMapPreview = 1;
    g_GameState = GAME_CHOOSE_LEVEL;
    Frontend_EnterState();
    g_MiniMapShown = 1;
  }
  if (s_Samples.frame == CREDITS_FRAME) {
    g_GameState = GAME_CREDITS;
    Frontend_EnterState();
  }
  if (g_GameState == GAME_CREDITS)
    for (i32 k = 0; k < CREDITS_SHOTS; ++k)
      if (!g_CreditsShots[k].active) g_CreditsShots[k] = {1, 12.0f + 23.0f * k, 60.0f + 9.0f * k};
}

void TimedTick(float seconds) {
  SetUpScreens();
  const i32 before = g_GameState;
  const double t0 = Now(CLOCK_THREAD_CPUTIME_ID);
  Game_Tick(seconds);
  const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - t0;
  ++s_Samples.frame;
  if (s_Samples.firstTitle < 0.0 && g_GameState == GAME_STARTUP) s_Samples.firstTitle = Now(CLOCK_MONOTONIC);
  if (s_Samples.frame < 30 || before != g_GameState) return;
  if (g_GameState == GAME_STARTUP) s_Samples.titleTick.push_back(cpu);
  if (g_GameState == GAME_MENU) s_Samples.menuTick.push_back(cpu);
  if (g_GameState == GAME_CHOOSE_LEVEL && g_MiniMapSlide >= ZONE_SELECT_SLIDE_SHOWN) s_Samples.zoneSelectTick.push_back(cpu);
  if (g_GameState == GAME_CREDITS) s_Samples.creditsTick.push_back(cpu);
}

void TimedRender(void) {
  const double t0 = Now(CLOCK_THREAD_CPUTIME_ID);
  Game_RenderFrame();
  const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - t0;
  if (s_Samples.frame < 30) return;
  if (g_GameState == GAME_STARTUP) s_Samples.titleRender.push_back(cpu);
  if (g_GameState == GAME_MENU) s_Samples.menuRender.push_back(cpu);
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int, char**) {
  s_Samples.start = Now(CLOCK_MONOTONIC);
  char script[] = "/tmp/quelt_bench_spine_XXXXXX";
  const int fd = mkstemp(script);
  if (fd < 0) return 1;
  FILE* f = fdopen(fd, "w");
  fprintf(f, "%d key:RETURN 1\n%d key:RETURN 0\n", MENU_PRESS_FRAME, MENU_PRESS_FRAME + 1);
  fclose(f);
  char frames[16];
  snprintf(frames, sizeof frames, "%d", LAST_FRAME);
  setenv("QUELT_HEADLESS", "1", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("QUELT_INPUT", script, 1);
  setenv("QUELT_FRAMES", frames, 1);

  g_PlatformChain.gameTick = TimedTick;
  g_PlatformChain.gameRenderFrame = TimedRender;
  const int status = Platform_Main();
  g_PlatformChain = g_PlatformChainDefault;
  remove(script);
  if (status != 0) return status;

  printf("first_title_frame_ms %.3f\n", s_Samples.firstTitle - s_Samples.start);
  printf("title_tick_cpu_ms %.4f\n", Median(s_Samples.titleTick));
  printf("title_render_cpu_ms %.4f\n", Median(s_Samples.titleRender));
  printf("menu_tick_cpu_ms %.4f\n", Median(s_Samples.menuTick));
  printf("menu_render_cpu_ms %.4f\n", Median(s_Samples.menuRender));
  printf("zoneselect_tick_cpu_ms %.4f\n", Median(s_Samples.zoneSelectTick));
  printf("credits_tick_cpu_ms %.4f\n", Median(s_Samples.creditsTick));
  benchmark::DoNotOptimize(s_Samples.frame);
  return 0;
}
