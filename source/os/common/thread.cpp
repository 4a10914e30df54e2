/*
 * Wraps pthread calls and turns their results into the small codes through one mapping.
 * Thread_Create allocates the handle record; Thread_Join waits but leaves the record alone, so a
 * caller joins first and then frees it with Thread_Destroy. Mutexes use the caller's storage, and
 * their created flag is checked before destroy, lock and unlock reach the pthread object.
 */
#include "source/os/common/thread.h"

#include <cerrno>
#include <climits>
#include <ctime>

#include "source/os/common/memory.h"

int g_ThreadCreateFailure = 0;

i32 Thread_MapError(int posixError) {
  switch (posixError) {
    case 0: return 0;
    case EPERM: return -4;
    case ESRCH: return -5;
    case EAGAIN: return -2;
    case ENOMEM: return -6;
    case EBUSY: return -7;
    case EINVAL: return -3;
    case EDEADLK: return -8;
    default: return -1;
  }
}

i32 Thread_Create(ThreadHandle** outHandle, pthread_attr_t* attributes, ThreadEntry entry, void* argument,
                  u32 stackSize, i32 priority) {
  if (!outHandle || !entry) return Thread_MapError(EINVAL);
  *outHandle = nullptr;
  if (g_ThreadCreateFailure) return Thread_MapError(g_ThreadCreateFailure);
  ThreadHandle* handle = static_cast<ThreadHandle*>(MEMORY_ALLOC(sizeof(ThreadHandle)));
  if (!handle) return Thread_MapError(ENOMEM);
  // Stack size and priority travel in the attributes, so both are ignored when the caller passes
  // null.
  if (attributes) {
    // A stack below the system minimum would make the create fail: keep the default then.
    if (stackSize >= static_cast<u32>(PTHREAD_STACK_MIN)) pthread_attr_setstacksize(attributes, stackSize);
    if (priority != -1) {
      sched_param param = {};
      param.sched_priority = priority;
      pthread_attr_setschedparam(attributes, &param);
    }
  }
  int rc = pthread_create(&handle->thread, attributes, entry, argument);
  if (rc != 0) {
    // No thread owns the record after a failed create, and *outHandle is still null from the
    // start.
    Memory_FreePtr(handle);
    return Thread_MapError(rc);
  }
  *outHandle = handle;
  return 0;
}

i32 Thread_Join(ThreadHandle* handle, void** outExitValue) {
  if (!handle) return Thread_MapError(EINVAL);
  return Thread_MapError(pthread_join(handle->thread, outExitValue));
}

i32 Thread_Destroy(ThreadHandle* handle) {
  Memory_FreePtr(handle);
  return 0;
}

void Thread_Sleep(u32 milliseconds) {
  timespec ts;
  ts.tv_sec = milliseconds / 1000u;
  // 2500 ms becomes 2 s and 500000000 ns; the remainder keeps tv_nsec below the one second
  // nanosleep accepts.
  ts.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
  // nanosleep writes the unslept time back into ts, so a signal does not restart the whole sleep.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

i32 Mutex_Create(Mutex* outMutex, const pthread_mutexattr_t* attributes) {
  if (!outMutex) return Thread_MapError(EINVAL);
  int rc = pthread_mutex_init(&outMutex->mutex, attributes);
  outMutex->created = rc == 0 ? 1u : 0u;
  return Thread_MapError(rc);
}

i32 Mutex_Destroy(Mutex* mutex) {
  if (!mutex || !mutex->created) return Thread_MapError(EINVAL);
  // Cleared first, so a second destroy returns -3 instead of reaching pthread.
  mutex->created = 0;
  return Thread_MapError(pthread_mutex_destroy(&mutex->mutex));
}

i32 Mutex_Lock(Mutex* mutex) {
  if (!mutex || !mutex->created) return Thread_MapError(EINVAL);
  return Thread_MapError(pthread_mutex_lock(&mutex->mutex));
}

i32 Mutex_Unlock(Mutex* mutex) {
  if (!mutex || !mutex->created) return Thread_MapError(EINVAL);
  return Thread_MapError(pthread_mutex_unlock(&mutex->mutex));
}
