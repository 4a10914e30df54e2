// Cost of a background job from Job_Add until its completion has run, with
// the main thread pumping Job_Update as fast as it can (no frame pacing).
#include <benchmark/benchmark.h>

#include "source/os/common/job.h"

static i32 EmptyBody(JobRecord*, void*) { return 1; }

static void CountDelivery(JobRecord*, void* arguments, u32, i32) { ++**static_cast<u32**>(arguments); }

static void AddJobs(benchmark::State& state, JobQueue** queues, int queueCount) {
  const int jobs = static_cast<int>(state.range(0));
  u32 delivered = 0;
  u32* counter = &delivered;
  JobDescriptor d = {"bench", EmptyBody, nullptr, sizeof(counter), &counter};
  for (auto _ : state) {
    delivered = 0;
    for (int i = 0; i < jobs; ++i) Job_Add(queues[i % queueCount], &d, CountDelivery);
    while (delivered < static_cast<u32>(jobs)) Job_Update();
  }
  state.SetItemsProcessed(state.iterations() * jobs);
}

// Jobs of one queue: each waits for its predecessor's delivery.
static void BM_JobRoundTripOneQueue(benchmark::State& state) {
  Job_Init();
  JobQueue* queue = Job_CreateQueue(0);
  AddJobs(state, &queue, 1);
  Job_Shutdown();
}
BENCHMARK(BM_JobRoundTripOneQueue)->Arg(1)->Arg(16);

// The same number of jobs spread over eight queues running side by side.
static void BM_JobRoundTripEightQueues(benchmark::State& state) {
  Job_Init();
  JobQueue* queues[8];
  for (JobQueue*& q : queues) q = Job_CreateQueue(0);
  AddJobs(state, queues, 8);
  Job_Shutdown();
}
BENCHMARK(BM_JobRoundTripEightQueues)->Arg(8)->Arg(64);

BENCHMARK_MAIN();
