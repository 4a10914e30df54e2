// Thin wrappers over POSIX threads and mutexes returning small engine codes:
// 0 none, -4 EPERM, -5 ESRCH, -2 EAGAIN, -6 ENOMEM, -7 EBUSY, -3 EINVAL,
// -8 EDEADLK, -1 anything else.
#pragma once
#include <pthread.h>

#include "source/os/common/types.h"

struct ThreadHandle {
  pthread_t thread;
};

// A mutex lives inside its owner's record; creating it allocates nothing, so
// the memory manager can make its own mutex before any heap exists.
struct Mutex {
  pthread_mutex_t mutex;
  u32 created;
};

typedef void* (*ThreadEntry)(void* argument);

// Test seam: while non-zero, Thread_Create fails with this POSIX error.
extern int g_ThreadCreateFailure;

i32 Thread_MapError(int posixError);

i32 Thread_Create(ThreadHandle** outHandle, pthread_attr_t* attributes, ThreadEntry entry, void* argument,
                  u32 stackSize, i32 priority);
i32 Thread_Join(ThreadHandle* handle, void** outExitValue);
i32 Thread_Destroy(ThreadHandle* handle);
void Thread_Sleep(u32 milliseconds);

i32 Mutex_Create(Mutex* outMutex, const pthread_mutexattr_t* attributes);
i32 Mutex_Destroy(Mutex* mutex);
i32 Mutex_Lock(Mutex* mutex);
i32 Mutex_Unlock(Mutex* mutex);
