// The online leaderboard layer's per-frame cost: the pump, the high-score
// screen's frame and its drawing (sprites and text queued, no GL), on the
// master board of a store of demo players, idle and during a fetch that
// never ends (its find never answers). Prints the median, the 99th
// percentile and the slowest frame of each, and the default heap's change over the timed frames (0:
// nothing was kept allocated). bench/spine.sh runs it with bench_spine.
#include <benchmark/benchmark.h>
#include <ftw.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "game/foundation/buttons.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/frontend/online.h"
#include "game/frontend/savedata.h"
#include "source/os/common/arena_allocator.h"
#include "source/os/common/job.h"
#include "source/os/common/memory.h"
#include "source/os/common/thread.h"
#include "steam/client/client.h"
#include "steam/client/client_seed.h"
#include "steam/client/client_store.h"

namespace {

enum { TIMED_FRAMES = 3000 };

double CpuMs(void) {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void Pump(void) {
  Job_Update();
  Steam_Update();
}

void ScreenFrame(void) {
  Online_Update(1);
  HighScores_Frame(1);
  Online_Draw();
}

struct Figures {
  double median, p99, slowest;
  long long heapDelta;
};

Figures TimeFrames(void) {
  std::vector<double> samples;
  samples.reserve(TIMED_FRAMES);
  const size_t freeBefore = Arena_FreeBytes(reinterpret_cast<const ArenaHeap*>(g_DefaultHeap));
  for (i32 i = 0; i < TIMED_FRAMES; ++i) {
    Pump();
    const double t0 = CpuMs();
    ScreenFrame();
    samples.push_back(CpuMs() - t0);
  }
  const size_t freeAfter = Arena_FreeBytes(reinterpret_cast<const ArenaHeap*>(g_DefaultHeap));
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples[samples.size() * 99 / 100], samples.back(),
          static_cast<long long>(freeBefore) - static_cast<long long>(freeAfter)};
}

bool WaitReady(void) {
  for (i32 i = 0; i < 20000; ++i) {
    if (g_OnlineState == ONLINE_STATE_READY && !Steam_IsBusy()) return true;
    Pump();
    ScreenFrame();
    Thread_Sleep(1);
  }
  return false;
}

}  // namespace

int main(int, char**) {
  char folder[] = "/tmp/quelt_bench_online_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("XDG_DATA_HOME", folder, 1);
  ClientSettings settings;
  Client_DefaultSettings(&settings);
  snprintf(settings.databasePath, sizeof settings.databasePath, "%s/store.sqlite", folder);
  const char* boards[CLIENT_APP_BOARD_COUNT];
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) boards[i] = ClientApp_BoardName(i);
  ClientFriend self = {settings.userId, {}};
  snprintf(self.persona, sizeof self.persona, "%s", settings.persona);
  if (ClientStore_Open(settings.databasePath) != 0 || ClientStore_EnsureBoards(boards, CLIENT_APP_BOARD_COUNT) != 0 ||
      ClientStore_PutPlayers(&self, 1) != 0 || ClientSeed_Fill(&settings) != 0)
    return 1;
  ClientStore_Close();

  Memory_Init();
  if (Job_Init() != 0) return 1;
  Client_UseSettings(&settings);
  if (Steam_Init() != 0) return 1;
  Sprite_InitPool();
  Text_Init();
  Button_InitAll();
  Profile_Init();
  SaveData_ResetProfile();
  g_GameState = GAME_MENU;
  g_FrameDelta = 1.0f / 60.0f;
  Online_Init();

  HighScores_Open(0, GAME_MENU);
  for (i32 i = 0; i < 70; ++i) {
    Pump();
    ScreenFrame();
  }
  if (!WaitReady() || g_LeaderboardDisplay.range.usedCount == 0) return 1;
  const Figures idle = TimeFrames();

  Client_SetFailure(CLIENT_OP_FIND_BOARD, CLIENT_FAIL_SILENT);
  if (!Online_StartFetch(0)) return 1;
  // The job starts on its own thread meanwhile (its allocations are the job
  // system's, once a request).
  for (i32 i = 0; i < 100; ++i) {
    Pump();
    ScreenFrame();
    Thread_Sleep(1);
  }
  const Figures fetch = TimeFrames();
  if (g_OnlineState != ONLINE_STATE_FETCHING) return 1;

  printf("online_idle_frame_cpu_ms %.4f\n", idle.median);
  printf("online_idle_p99_cpu_ms %.4f\n", idle.p99);
  printf("online_idle_slowest_cpu_ms %.4f\n", idle.slowest);
  printf("online_fetch_frame_cpu_ms %.4f\n", fetch.median);
  printf("online_fetch_p99_cpu_ms %.4f\n", fetch.p99);
  printf("online_fetch_slowest_cpu_ms %.4f\n", fetch.slowest);
  printf("online_idle_heap_change_bytes %lld\n", idle.heapDelta);
  printf("online_fetch_heap_change_bytes %lld\n", fetch.heapDelta);
  benchmark::DoNotOptimize(idle.median);

  Steam_Shutdown();
  Job_Shutdown();
  nftw(folder, [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16, FTW_DEPTH | FTW_PHYS);
  return 0;
}
