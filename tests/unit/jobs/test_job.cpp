/*
 * Checks the job system: bodies run on threads of their own, while completions are delivered on
 * the thread that pumps with Job_Update or calls a waiting, destroying or shutdown function. Each
 * test adds jobs to queues, pumps until a condition holds, then compares what bodies, cancel hooks
 * and completions wrote to a shared Board. Jobs reach the Board through a pointer in their copied
 * arguments. Bodies write atomics there; completions write mostly plain fields, which relies on
 * their staying on the test's thread.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "source/os/common/job.h"
#include "source/os/common/thread.h"

namespace {

// An upper limit that turns a hang into a failed check; a wait normally ends as soon as its
// condition holds.
const auto kBound = std::chrono::seconds(10);

// Pumps the job system until the condition holds; false when the bound ran out.
bool PumpUntil(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + kBound;
  // The condition is tested before the first pump, so one that already holds causes no Job_Update
  // at all.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Job_Update();
    Thread_Sleep(1);
  }
  return true;
}

// Waits without pumping until the condition holds; false when the bound ran out.
bool WaitUntil(const std::function<bool()>& condition) {
  // Needed where a further pump would move the job past the state under test, and inside bodies,
  // which must not pump.
  auto deadline = std::chrono::steady_clock::now() + kBound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Job bodies wait on the test's flags this way.
bool WaitFor(const std::atomic<int>& flag, int value = 1) {
  // Compares with >= because the flag may be a counter that moves past the wanted value between
  // two looks.
  return WaitUntil([&] { return flag.load() >= value; });
}

// The job's own thread can change the state, hence the atomic load. It is used here only on jobs
// whose completion has not finished delivery.
u32 StateOf(JobRecord* job) { return __atomic_load_n(&job->state, __ATOMIC_ACQUIRE); }

// Shared between the test and its jobs; events get increasing sequence numbers.
struct Board {
  // Incremented before use, so the first event gets 1 and 0 means that nothing happened.
  std::atomic<int> sequence{0};
  std::atomic<int> started[8] = {};
  std::atomic<int> startedAt[8] = {};
  std::atomic<int> release{0};
  std::atomic<int> arrived{0};
  std::atomic<int> hookCalls{0};
  // This and the other plain arrays are written by completions; offMainThread records whether one
  // ever ran on another thread.
  int completedAt[8] = {};
  int deliveries[8] = {};
  u32 kind[8] = {};
  i32 value[8] = {};
  bool offMainThread = false;
  // Taken when the Board is built, which is on the test's own thread.
  std::thread::id mainThread = std::this_thread::get_id();
  JobRecord* jobs[8] = {};
  bool watchNext = false;  // completions note the state of the job with the next id
  u32 nextStateAtCompletion[8] = {};
  JobQueue* addFromCompletion = nullptr;
  // The value 1 stands for "never tried", so a refused Job_Add, which stores null, can be told
  // apart from a completion that did not run.
  JobRecord* addedFromCompletion = reinterpret_cast<JobRecord*>(1);
};

// Copied by value into each job; the copy still points at the one Board of the test.
struct Args {
  Board* board;
  int id;
  int extra;
};

i32 BodyRecordStart(JobRecord*, void* arguments) {
  Args* a = static_cast<Args*>(arguments);
  // Stored before the started flag, so whoever sees started set can also read the matching
  // sequence number.
  a->board->startedAt[a->id] = ++a->board->sequence;
  a->board->started[a->id] = 1;
  // The result identifies the job and its arguments: id 0 with extra 5 returns 105.
  return 100 + a->id + a->extra;
}

// Starts, then holds until the test releases it.
i32 BodyHold(JobRecord* job, void* arguments) {
  i32 r = BodyRecordStart(job, arguments);
  Args* a = static_cast<Args*>(arguments);
  // Returns -1 when the release never comes, so a timeout shows up as a wrong result value.
  return WaitFor(a->board->release) ? r : -1;
}

// Arrives at a two-party latch and waits for the other party.
i32 BodyMeet(JobRecord* job, void* arguments) {
  BodyRecordStart(job, arguments);
  Args* a = static_cast<Args*>(arguments);
  ++a->board->arrived;
  // Returns 1 only if the second party arrives while this body is still waiting. Run one after the
  // other, the first body would time out and return 0.
  return WaitFor(a->board->arrived, 2) ? 1 : 0;
}

void HookCount(JobRecord*, void* arguments) { ++static_cast<Args*>(arguments)->board->hookCalls; }

void Complete(JobRecord*, void* arguments, u32 kind, i32 value) {
  Args* a = static_cast<Args*>(arguments);
  Board* b = a->board;
  // Noted in a flag rather than checked here, so the test can check it once at the end.
  if (std::this_thread::get_id() != b->mainThread) b->offMainThread = true;
  b->completedAt[a->id] = ++b->sequence;
  b->deliveries[a->id]++;
  b->kind[a->id] = kind;
  b->value[a->id] = value;
  // The id < 7 test keeps id + 1 inside the eight slots.
  if (b->watchNext && a->id < 7 && b->jobs[a->id + 1]) b->nextStateAtCompletion[a->id] = StateOf(b->jobs[a->id + 1]);
  if (b->addFromCompletion) {
    // The late job reuses the finishing job's argument block, which Job_Add copies. It gets no
    // completion, so it cannot add yet another job.
    JobDescriptor d = {"late", BodyRecordStart, nullptr, sizeof(Args), a};
    b->addedFromCompletion = Job_Add(b->addFromCompletion, &d, nullptr);
  }
}

class JobTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Job_Init(), 0); }
  void TearDown() override {
    // Lets held bodies return first; shutdown waits for running jobs and would otherwise sit out
    // their ten-second limit after a failed test.
    board.release = 1;
    g_ThreadCreateFailure = 0;
    EXPECT_EQ(Job_Shutdown(), 0);
  }
  JobRecord* Add(JobQueue* queue, int id, JobBody body, JobCancelHook hook = HookCount) {
    // A local is enough because Job_Add copies the block before it returns.
    Args a = {&board, id, 0};
    JobDescriptor d = {"test", body, hook, sizeof(a), &a};
    return board.jobs[id] = Job_Add(queue, &d, Complete);
  }
  bool Delivered(int id) const { return board.deliveries[id] > 0; }
  Board board;
};

// Uses no fixture, since JobTest has already called Job_Init by the time a test body starts.
TEST(JobLifecycle, InitAndShutdownRefuseTheWrongOrder) {
  EXPECT_EQ(Job_Shutdown(), -1);
  EXPECT_EQ(Job_CreateQueue(0), nullptr);
  ASSERT_EQ(Job_Init(), 0);
  EXPECT_EQ(Job_Init(), -1);
  EXPECT_EQ(Job_Shutdown(), 0);
  EXPECT_EQ(Job_Shutdown(), -1);
  EXPECT_EQ(Job_CreateQueue(0), nullptr);
  ASSERT_EQ(Job_Init(), 0);  // and it starts again after a shutdown
  JobQueue* q = Job_CreateQueue(0);
  EXPECT_NE(q, nullptr);
  EXPECT_EQ(Job_Shutdown(), 0);
}

TEST_F(JobTest, JobsOfOneQueueRunOneAfterAnotherOnTheMainThreadsPump) {
  JobQueue* q = Job_CreateQueue(0);
  ASSERT_NE(q, nullptr);
  for (int id = 0; id < 3; ++id) ASSERT_NE(Add(q, id, BodyRecordStart), nullptr);
  board.watchNext = true;
  // A job counts from the moment it is added, before any pump has started it.
  EXPECT_EQ(Job_IsQueueIdle(q), 0u);
  ASSERT_TRUE(PumpUntil([&] { return Delivered(2); }));
  for (int id = 0; id < 3; ++id) {
    EXPECT_EQ(board.deliveries[id], 1) << id;
    EXPECT_EQ(board.kind[id], JOB_RESULT_FINISHED) << id;
    EXPECT_EQ(board.value[id], 100 + id) << id;
    EXPECT_LT(board.startedAt[id], board.completedAt[id]) << id;
    if (id > 0) {
      // With sequence numbers the three jobs give start 1, completion 2, start 3, completion 4,
      // start 5, completion 6. The next job is still queued while its predecessor's completion
      // runs.
      EXPECT_GT(board.startedAt[id], board.completedAt[id - 1]) << id;
      EXPECT_EQ(board.nextStateAtCompletion[id - 1], static_cast<u32>(JOB_QUEUED)) << id;
    }
  }
  EXPECT_FALSE(board.offMainThread);
  EXPECT_EQ(Job_IsQueueIdle(q), 1u);
}

TEST_F(JobTest, QueuesRunSideBySide) {
  JobQueue* a = Job_CreateQueue(0);
  JobQueue* b = Job_CreateQueue(0);
  ASSERT_NE(Add(a, 0, BodyMeet), nullptr);
  ASSERT_NE(Add(b, 1, BodyMeet), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Delivered(0) && Delivered(1); }));
  EXPECT_EQ(board.value[0], 1);  // each body saw the other one inside its body
  EXPECT_EQ(board.value[1], 1);
}

TEST_F(JobTest, ArgumentsAreCopiedWhenTheJobIsAdded) {
  JobQueue* q = Job_CreateQueue(0);
  Args a = {&board, 0, 5};
  JobDescriptor d = {"copy", BodyRecordStart, nullptr, sizeof(a), &a};
  JobRecord* job = Job_Add(q, &d, Complete);
  ASSERT_NE(job, nullptr);
  EXPECT_NE(job->arguments, static_cast<void*>(&a));
  a.extra = 900;  // the caller's block is its own again
  // Wiping the descriptor shows that the body and the size were taken over too, not just the
  // arguments.
  memset(&d, 0, sizeof(d));
  ASSERT_TRUE(PumpUntil([&] { return Delivered(0); }));
  EXPECT_EQ(board.value[0], 105);
}

TEST_F(JobTest, JobWithoutArgumentsGetsNoCopy) {
  JobQueue* q = Job_CreateQueue(0);
  // Static because the lambdas below are passed as plain function pointers and cannot capture. It
  // starts at 1 so that a null argument is seen to have been passed.
  static void* seen = reinterpret_cast<void*>(1);
  static int completions = 0;
  // Statics survive a repeated run of the test, so the count is set back here.
  completions = 0;
  JobDescriptor d = {"bare", [](JobRecord*, void* arguments) -> i32 { seen = arguments; return 3; }, nullptr, 0,
                     nullptr};
  ASSERT_NE(Job_Add(q, &d, [](JobRecord*, void*, u32 kind, i32 value) {
    if (kind == JOB_RESULT_FINISHED && value == 3) ++completions;
  }), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return completions == 1; }));
  EXPECT_EQ(seen, nullptr);
}

TEST_F(JobTest, CancelBeforeStartDeliversKindThreeAndNeverRunsTheBody) {
  JobQueue* q = Job_CreateQueue(0);
  // The first job holds the queue, which keeps the second one waiting when the cancel arrives.
  JobRecord* first = Add(q, 0, BodyHold);
  JobRecord* waiting = Add(q, 1, BodyRecordStart);
  ASSERT_TRUE(PumpUntil([&] { return board.started[0] == 1; }));
  Job_CancelQueue(q, 0);
  EXPECT_EQ(StateOf(first), static_cast<u32>(JOB_CANCELLED_RUNNING));
  EXPECT_EQ(StateOf(waiting), static_cast<u32>(JOB_CANCELLED_BEFORE_START));
  // The hook runs inside Job_CancelQueue for both jobs, even for the one whose body never starts;
  // delivery adds no further calls.
  EXPECT_EQ(board.hookCalls, 2);
  board.release = 1;
  ASSERT_TRUE(PumpUntil([&] { return Delivered(0) && Delivered(1); }));
  EXPECT_EQ(board.kind[0], JOB_RESULT_FINISHED_AFTER_CANCEL);
  EXPECT_EQ(board.value[0], 100);
  EXPECT_EQ(board.kind[1], JOB_RESULT_CANCELLED);
  EXPECT_EQ(board.value[1], 0);
  EXPECT_EQ(board.started[1], 0);
  EXPECT_EQ(board.hookCalls, 2);
}

// The cancel hook tells the body to stop through the argument copy.
struct StopArgs {
  // Has to stay the first member: BodyRecordStart, HookCount and Complete read the same block as a
  // plain Args.
  Args args;
  std::atomic<int> stop;
};

i32 BodyUntilStopped(JobRecord* job, void* arguments) {
  BodyRecordStart(job, arguments);
  // The hook and the body get the same copied block, so the hook's write ends this wait; the
  // test's own StopArgs keeps stop at 0.
  return WaitFor(static_cast<StopArgs*>(arguments)->stop) ? 77 : -1;
}

void HookStop(JobRecord* job, void* arguments) {
  HookCount(job, arguments);
  static_cast<StopArgs*>(arguments)->stop = 1;
}

TEST_F(JobTest, CancelWhileRunningCallsTheHookOnceAndStillDeliversTheResult) {
  JobQueue* q = Job_CreateQueue(0);
  StopArgs a = {{&board, 0, 0}, {0}};
  JobDescriptor d = {"stoppable", BodyUntilStopped, HookStop, sizeof(a), &a};
  JobRecord* job = Job_Add(q, &d, Complete);
  ASSERT_NE(job, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return board.started[0] == 1; }));
  Job_CancelQueue(q, 0);
  Job_CancelQueue(q, 1);  // already cancelled: left alone whatever state it reached
  ASSERT_TRUE(PumpUntil([&] { return Delivered(0); }));
  EXPECT_EQ(board.hookCalls, 1);
  EXPECT_EQ(board.kind[0], JOB_RESULT_FINISHED_AFTER_CANCEL);
  EXPECT_EQ(board.value[0], 77);
  EXPECT_EQ(board.deliveries[0], 1);
}

TEST_F(JobTest, CancellingAReturnedJobNeedsTheForceFlag) {
  // Once the body has returned, a cancel without force changes nothing; with force the hook runs
  // once and the kind changes. The value is the body's result in both cases.
  struct Case { u32 force; u32 kind; int hooks; } cases[] = {
      {0, JOB_RESULT_FINISHED, 0},
      {1, JOB_RESULT_FINISHED_AFTER_CANCEL, 1},
  };
  JobQueue* q = Job_CreateQueue(0);
  int id = 0;
  for (const Case& c : cases) {
    board.hookCalls = 0;
    JobRecord* job = Add(q, id, BodyRecordStart);
    ASSERT_NE(job, nullptr);
    Job_Update();  // starts the thread; the next pump would join it
    // Waits without pumping, so the job stays in JOB_RETURNED until the cancel below.
    ASSERT_TRUE(WaitUntil([&] { return StateOf(job) == JOB_RETURNED; }));
    Job_CancelQueue(q, c.force);
    EXPECT_EQ(board.hookCalls, c.hooks) << c.force;
    ASSERT_TRUE(PumpUntil([&] { return Delivered(id); }));
    EXPECT_EQ(board.kind[id], c.kind) << c.force;
    EXPECT_EQ(board.value[id], 100 + id) << c.force;
    ++id;
  }
}

TEST_F(JobTest, DestroyReturnsOnlyAfterTheRunningJobsCompletionAndRefusesNewJobs) {
  JobQueue* q = Job_CreateQueue(0x100000);
  ASSERT_NE(Add(q, 0, BodyHold), nullptr);
  ASSERT_NE(Add(q, 1, BodyRecordStart), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return board.started[0] == 1; }));
  board.addFromCompletion = q;  // completions try to add to the queue being destroyed
  board.release = 1;
  // No pump is needed here: the call itself runs the queue empty before it returns. The waiting
  // job is run, not cancelled, so its kind is JOB_RESULT_FINISHED.
  Job_DestroyQueue(q);
  EXPECT_EQ(board.deliveries[0], 1);
  EXPECT_EQ(board.deliveries[1], 1);
  EXPECT_EQ(board.kind[1], JOB_RESULT_FINISHED);
  // Null and not the initial 1, so a completion did try to add and was refused.
  EXPECT_EQ(board.addedFromCompletion, nullptr);
}

TEST_F(JobTest, WaitQueueLeavesTheQueueUsableAndCompletionsMayAddJobs) {
  JobQueue* q = Job_CreateQueue(0);
  JobQueue* other = Job_CreateQueue(0);
  board.addFromCompletion = other;
  ASSERT_NE(Add(q, 0, BodyRecordStart), nullptr);
  Job_WaitQueue(q);
  EXPECT_EQ(board.deliveries[0], 1);
  ASSERT_NE(board.addedFromCompletion, nullptr);
  // Cleared so that the completion of the next job adds nothing more to the other queue.
  board.addFromCompletion = nullptr;
  ASSERT_NE(Add(q, 1, BodyRecordStart), nullptr);
  Job_WaitQueue(q);
  Job_WaitQueue(other);
  EXPECT_EQ(board.deliveries[1], 1);
  EXPECT_EQ(Job_IsQueueIdle(q), 1u);
  EXPECT_EQ(Job_IsQueueIdle(other), 1u);
}

TEST_F(JobTest, AThreadThatCannotStartCompletesWithKindOneAndTheQueueGoesOn) {
  JobQueue* q = Job_CreateQueue(0);
  // Makes thread creation fail with this error. It stays set until the delivery, because the
  // thread is created by a pump and not by Job_Add.
  g_ThreadCreateFailure = EAGAIN;
  ASSERT_NE(Add(q, 0, BodyRecordStart), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Delivered(0); }));
  g_ThreadCreateFailure = 0;
  EXPECT_EQ(board.kind[0], JOB_RESULT_START_FAILED);
  // The completion still runs, with -2 as its value and not the EAGAIN set above.
  EXPECT_EQ(board.value[0], -2);
  EXPECT_EQ(board.started[0], 0);
  ASSERT_NE(Add(q, 1, BodyRecordStart), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Delivered(1); }));
  EXPECT_EQ(board.kind[1], JOB_RESULT_FINISHED);
}

// Reports the job thread's stack size as its result.
i32 BodyStackSize(JobRecord*, void*) {
  volatile char scratch[64 * 1024];  // more than a tiny requested stack could hold
  // Writes through the whole block in 512-byte steps so that its pages are really touched;
  // volatile keeps the writes from being dropped.
  for (size_t i = 0; i < sizeof(scratch); i += 512) scratch[i] = static_cast<char>(i);
  pthread_attr_t attr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  // Counted in KiB to fit an i32: a stack of 8 MiB gives 8192. If the query fails, size stays 0,
  // which the test rejects for its reference thread.
  return static_cast<i32>(size / 1024);
}

TEST_F(JobTest, JobThreadsKeepThePlatformDefaultStackWhateverTheQueueAsks) {
  ThreadHandle* reference = nullptr;
  // Measures a thread made directly through Thread_Create, so the expected size comes from the
  // machine running the test and not from a constant.
  ASSERT_EQ(Thread_Create(&reference, nullptr, [](void*) -> void* { return reinterpret_cast<void*>(
      static_cast<intptr_t>(BodyStackSize(nullptr, nullptr))); }, nullptr, 0, -1), 0);
  void* exitValue = nullptr;
  ASSERT_EQ(Thread_Join(reference, &exitValue), 0);
  Thread_Destroy(reference);
  const i32 defaultKb = static_cast<i32>(reinterpret_cast<intptr_t>(exitValue));
  ASSERT_GT(defaultKb, 0);

  static i32 got[3];
  // 4 KiB, 1 MiB and 64 MiB. The smallest could not even hold the 64 KiB block in BodyStackSize if
  // it were honoured.
  const u32 sizes[3] = {4096, 0x100000, 0x4000000};
  for (int i = 0; i < 3; ++i) {
    got[i] = 0;
    JobQueue* q = Job_CreateQueue(sizes[i]);
    // The job's argument is a copy of the index, which its completion uses to pick the slot in
    // got.
    JobDescriptor d = {"stack", BodyStackSize, nullptr, sizeof(int), &i};
    ASSERT_NE(Job_Add(q, &d, [](JobRecord*, void* arguments, u32 kind, i32 value) {
      got[*static_cast<int*>(arguments)] = kind == JOB_RESULT_FINISHED ? value : -1;
    }), nullptr);
    // Returns after the completion has run, so got[i] can be read without pumping.
    Job_DestroyQueue(q);
    EXPECT_EQ(got[i], defaultKb) << sizes[i];
  }
}

TEST_F(JobTest, EveryJobIsDeliveredExactlyOnceInAddOrderPerQueue) {
  // Ids 0..7 over four queues, two per queue, so each queue also has a successor to order.
  JobQueue* queues[4];
  for (JobQueue*& q : queues) q = Job_CreateQueue(0);
  for (int id = 0; id < 8; ++id) ASSERT_NE(Add(queues[id % 4], id, BodyRecordStart), nullptr);
  // No pump has happened yet, so jobs 3 and 7 are both cancelled before their start.
  Job_CancelQueue(queues[3], 0);  // a cancelled pair is delivered once as well
  ASSERT_TRUE(PumpUntil([&] {
    for (int id = 0; id < 8; ++id) if (!Delivered(id)) return false;
    return true;
  }));
  // Extra pumps after the last delivery give a wrong second delivery the chance to show.
  for (int i = 0; i < 20; ++i) Job_Update();
  for (int id = 0; id < 8; ++id) {
    EXPECT_EQ(board.deliveries[id], 1) << id;
    EXPECT_EQ(board.kind[id], id % 4 == 3 ? JOB_RESULT_CANCELLED : JOB_RESULT_FINISHED) << id;
  }
  // Jobs id and id + 4 share a queue. Id 3 is left out because its pair was cancelled and never
  // started.
  for (int id = 0; id < 3; ++id) EXPECT_GT(board.startedAt[id + 4], board.completedAt[id]) << id;
  EXPECT_FALSE(board.offMainThread);
}

TEST_F(JobTest, ShutdownPumpsEveryQueueEmptyAndStopsNewQueues) {
  JobQueue* a = Job_CreateQueue(0);
  JobQueue* b = Job_CreateQueue(0);
  ASSERT_NE(Add(a, 0, BodyRecordStart), nullptr);
  ASSERT_NE(Add(a, 1, BodyRecordStart), nullptr);
  ASSERT_NE(Add(b, 2, BodyRecordStart), nullptr);
  static JobQueue* createdDuringShutdown;
  // Starts at 1 so that the null check below shows the completion ran and Job_CreateQueue refused.
  createdDuringShutdown = reinterpret_cast<JobQueue*>(1);
  JobDescriptor d = {"late queue", [](JobRecord*, void*) -> i32 { return 0; }, nullptr, 0, nullptr};
  ASSERT_NE(Job_Add(b, &d, [](JobRecord*, void*, u32, i32) { createdDuringShutdown = Job_CreateQueue(0); }),
            nullptr);
  // Nothing was pumped before this call, so shutdown itself has to start and deliver all four
  // jobs.
  ASSERT_EQ(Job_Shutdown(), 0);
  for (int id = 0; id < 3; ++id) EXPECT_EQ(board.deliveries[id], 1) << id;
  EXPECT_EQ(createdDuringShutdown, nullptr);
  EXPECT_FALSE(board.offMainThread);
  ASSERT_EQ(Job_Init(), 0);  // for TearDown
}

TEST_F(JobTest, AddRefusesMissingQueueOrDescriptor) {
  JobQueue* q = Job_CreateQueue(0);
  JobDescriptor d = {"none", BodyRecordStart, nullptr, 0, nullptr};
  EXPECT_EQ(Job_Add(nullptr, &d, nullptr), nullptr);
  EXPECT_EQ(Job_Add(q, nullptr, nullptr), nullptr);
  // A refused add leaves no job behind in the queue.
  EXPECT_EQ(Job_IsQueueIdle(q), 1u);
}

}  // namespace
