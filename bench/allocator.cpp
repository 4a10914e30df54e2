// The memory manager against the C runtime's malloc on a game-like mix: many
// small records, some 4-64 KB buffers and the odd block of 1 MB or more,
// freed in random order. Single- and multi-threaded; every thread works on
// its own set of blocks. Prints memory-manager / malloc throughput ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "source/os/common/memory.h"

namespace {

enum { kSlots = 4096, kPlanOps = 1 << 16 };

struct MixPlan {
  std::vector<u32> slot;
  std::vector<u32> size;
};

MixPlan MakePlan(u32 seed) {
  MixPlan plan;
  std::mt19937 rng(seed);
  plan.slot.resize(kPlanOps);
  plan.size.resize(kPlanOps);
  for (u32 i = 0; i < kPlanOps; ++i) {
    plan.slot[i] = rng() % kSlots;
    u32 r = rng() % 1000;
    if (r < 850) plan.size[i] = 16 + rng() % 241;                          // records
    else if (r < 999) plan.size[i] = 4096 + rng() % (60 * 1024);           // buffers
    else plan.size[i] = (1u << 20) + rng() % (1u << 20);                   // the odd large block
  }
  return plan;
}

struct MemoryManagerOps {
  static void* Alloc(size_t n) { return Memory_Alloc(n, nullptr, __FILE__, __LINE__); }
  static void Free(void* p) { Memory_FreePtr(p); }
};

struct MallocOps {
  static void* Alloc(size_t n) { return malloc(n); }
  static void Free(void* p) { free(p); }
};

// One operation per iteration: the planned slot is freed if it holds a
// block (after a look at its first bytes, as a destructor would), otherwise
// it gets a block of the planned size, touched at both ends.
template <class Ops>
void Mix(benchmark::State& state) {
  MixPlan plan = MakePlan(777u + static_cast<u32>(state.thread_index()));
  std::vector<char*> live(kSlots, nullptr);
  u32 i = 0;
  for (auto _ : state) {
    u32 slot = plan.slot[i];
    if (live[slot]) {
      benchmark::DoNotOptimize(*reinterpret_cast<volatile char*>(live[slot]));
      Ops::Free(live[slot]);
      live[slot] = nullptr;
    } else {
      u32 n = plan.size[i];
      char* p = static_cast<char*>(Ops::Alloc(n));
      if (p) {
        p[0] = 1;
        p[n - 1] = 1;
      }
      live[slot] = p;
    }
    i = (i + 1) & (kPlanOps - 1);
  }
  for (char* p : live) Ops::Free(p);
  state.SetItemsProcessed(state.iterations());
}

void Mix_MemoryManager(benchmark::State& state) { Mix<MemoryManagerOps>(state); }
void Mix_Malloc(benchmark::State& state) { Mix<MallocOps>(state); }

BENCHMARK(Mix_MemoryManager)->Threads(1)->Threads(4)->Threads(8)->UseRealTime()->MinWarmUpTime(1)->MinTime(2);
BENCHMARK(Mix_Malloc)->Threads(1)->Threads(4)->Threads(8)->UseRealTime()->MinWarmUpTime(1)->MinTime(2);

// Shows the usual table, then the ratio per thread count.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("items_per_second");
      if (run.error_occurred || it == run.counters.end()) continue;
      // With repetitions, the median stands for the runs.
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      auto key = std::make_pair(run.run_name.function_name, run.threads);
      if (median || !medians_.count(key)) rates_[key] = it->second.value;
      if (median) medians_.insert(key);
    }
  }
  void PrintRatios() const {
    for (const auto& [key, rate] : rates_) {
      if (key.first != "Mix_MemoryManager") continue;
      auto other = rates_.find({"Mix_Malloc", key.second});
      if (other == rates_.end() || other->second <= 0) continue;
      printf("threads %2lld: memory manager %.1f M ops/s, malloc %.1f M ops/s, ratio %.2f\n",
             static_cast<long long>(key.second), rate / 1e6, other->second / 1e6, rate / other->second);
    }
  }

 private:
  std::map<std::pair<std::string, int64_t>, double> rates_;
  std::set<std::pair<std::string, int64_t>> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
