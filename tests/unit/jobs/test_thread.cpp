#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "source/os/common/thread.h"

TEST(ThreadError, PosixErrorsMapToEngineCodes) {
  struct Case { const char* name; int error; i32 code; } cases[] = {
      {"none", 0, 0},          {"EPERM", EPERM, -4},     {"ESRCH", ESRCH, -5},
      {"EAGAIN", EAGAIN, -2},  {"ENOMEM", ENOMEM, -6},   {"EBUSY", EBUSY, -7},
      {"EINVAL", EINVAL, -3},  {"EDEADLK", EDEADLK, -8}, {"ENOENT", ENOENT, -1},
      {"ETIMEDOUT", ETIMEDOUT, -1}, {"EINTR", EINTR, -1}, {"EACCES", EACCES, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Thread_MapError(c.error), c.code) << c.name;
}

static void* ReturnArgumentPlusOne(void* argument) {
  return reinterpret_cast<void*>(reinterpret_cast<intptr_t>(argument) + 1);
}

// Reports the running thread's stack size.
static void* ReportStackSize(void*) {
  pthread_attr_t attr;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return reinterpret_cast<void*>(size);
}

static size_t StackSizeOf(pthread_attr_t* attributes, u32 stackSize) {
  ThreadHandle* handle = nullptr;
  EXPECT_EQ(Thread_Create(&handle, attributes, ReportStackSize, nullptr, stackSize, -1), 0);
  if (!handle) return 0;
  void* exitValue = nullptr;
  EXPECT_EQ(Thread_Join(handle, &exitValue), 0);
  EXPECT_EQ(Thread_Destroy(handle), 0);
  return reinterpret_cast<size_t>(exitValue);
}

TEST(Thread, CreateJoinDeliversExitValue) {
  ThreadHandle* handle = nullptr;
  ASSERT_EQ(Thread_Create(&handle, nullptr, ReturnArgumentPlusOne, reinterpret_cast<void*>(41), 0, -1), 0);
  ASSERT_NE(handle, nullptr);
  void* exitValue = nullptr;
  EXPECT_EQ(Thread_Join(handle, &exitValue), 0);
  EXPECT_EQ(reinterpret_cast<intptr_t>(exitValue), 42);
  EXPECT_EQ(Thread_Destroy(handle), 0);
}

TEST(Thread, BadArgumentsAreInvalid) {
  ThreadHandle* handle = reinterpret_cast<ThreadHandle*>(1);
  EXPECT_EQ(Thread_Create(&handle, nullptr, nullptr, nullptr, 0, -1), -3);
  EXPECT_EQ(Thread_Create(nullptr, nullptr, ReturnArgumentPlusOne, nullptr, 0, -1), -3);
  EXPECT_EQ(Thread_Join(nullptr, nullptr), -3);
}

TEST(Thread, ForcedCreateFailureGivesEngineCodeAndNoHandle) {
  g_ThreadCreateFailure = EAGAIN;
  ThreadHandle* handle = reinterpret_cast<ThreadHandle*>(1);
  EXPECT_EQ(Thread_Create(&handle, nullptr, ReturnArgumentPlusOne, nullptr, 0, -1), -2);
  EXPECT_EQ(handle, nullptr);
  g_ThreadCreateFailure = 0;
}

TEST(Thread, StackSizeAppliesToGivenAttributesOnlyFromTheSystemMinimum) {
  size_t defaultSize = StackSizeOf(nullptr, 0);
  ASSERT_GT(defaultSize, 0u);
  const u32 large = 0x300000;
  ASSERT_NE(defaultSize, large);
  struct Case { u32 requested; bool withAttributes; size_t expected; } cases[] = {
      {large, true, large},          // applied
      {4096, true, defaultSize},     // below the minimum: left at the default, and the thread still runs
      {0, true, defaultSize},
      {large, false, defaultSize},   // no attributes: nothing to apply it to
  };
  for (const Case& c : cases) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    size_t got = StackSizeOf(c.withAttributes ? &attr : nullptr, c.requested);
    pthread_attr_destroy(&attr);
    if (c.expected == large) {
      EXPECT_GE(got, large) << c.requested;
    } else {
      EXPECT_EQ(got, c.expected) << c.requested << " attributes " << c.withAttributes;
    }
  }
}

TEST(Mutex, CallsOnAMutexThatWasNeverMadeOrIsDestroyedAreInvalid) {
  Mutex m;
  memset(&m, 0, sizeof(m));
  EXPECT_EQ(Mutex_Lock(&m), -3);
  EXPECT_EQ(Mutex_Unlock(&m), -3);
  EXPECT_EQ(Mutex_Destroy(&m), -3);
  EXPECT_EQ(Mutex_Lock(nullptr), -3);
  EXPECT_EQ(Mutex_Create(nullptr, nullptr), -3);
  ASSERT_EQ(Mutex_Create(&m, nullptr), 0);
  EXPECT_EQ(Mutex_Lock(&m), 0);
  EXPECT_EQ(Mutex_Unlock(&m), 0);
  EXPECT_EQ(Mutex_Destroy(&m), 0);
  EXPECT_EQ(Mutex_Lock(&m), -3);
  EXPECT_EQ(Mutex_Destroy(&m), -3);
}

TEST(Mutex, ErrorCheckingAttributesReportDeadlockAndForeignUnlock) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the foreign unlock this checks is itself what the thread sanitizer reports";
#endif
  pthread_mutexattr_t attr;
  ASSERT_EQ(pthread_mutexattr_init(&attr), 0);
  ASSERT_EQ(pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK), 0);
  Mutex m;
  ASSERT_EQ(Mutex_Create(&m, &attr), 0);
  pthread_mutexattr_destroy(&attr);
  EXPECT_EQ(Mutex_Unlock(&m), -4);  // not held: EPERM
  EXPECT_EQ(Mutex_Lock(&m), 0);
  EXPECT_EQ(Mutex_Lock(&m), -8);    // already held by this thread: EDEADLK
  EXPECT_EQ(Mutex_Unlock(&m), 0);
  EXPECT_EQ(Mutex_Destroy(&m), 0);
}

struct CounterShare {
  Mutex mutex;
  u32 counter;
};

static void* CountUnderMutex(void* argument) {
  CounterShare* share = static_cast<CounterShare*>(argument);
  for (int i = 0; i < 100000; ++i) {
    Mutex_Lock(&share->mutex);
    u32 v = share->counter;
    share->counter = v + 1;
    Mutex_Unlock(&share->mutex);
  }
  return nullptr;
}

TEST(Mutex, ExcludesConcurrentThreads) {
  CounterShare share;
  share.counter = 0;
  ASSERT_EQ(Mutex_Create(&share.mutex, nullptr), 0);
  ThreadHandle* threads[4] = {};
  for (ThreadHandle*& t : threads) ASSERT_EQ(Thread_Create(&t, nullptr, CountUnderMutex, &share, 0, -1), 0);
  for (ThreadHandle* t : threads) {
    EXPECT_EQ(Thread_Join(t, nullptr), 0);
    Thread_Destroy(t);
  }
  EXPECT_EQ(share.counter, 400000u);
  EXPECT_EQ(Mutex_Destroy(&share.mutex), 0);
}
