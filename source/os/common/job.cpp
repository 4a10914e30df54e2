// Background jobs: one thread per running job, the jobs of a queue one after
// another, completions handed out on the main thread by Job_Update.
#include "source/os/common/job.h"

#include <cstdint>

#include "source/os/common/memory.h"
#include "source/os/common/thread.h"

static u32 s_JobInitialised = 0;
static u32 s_JobAccepting = 0;
static Mutex s_JobMutex = {};
static JobQueue* s_QueueFirst = nullptr;
static JobQueue* s_QueueLast = nullptr;
static JobRecord* s_DoneFirst = nullptr;
static JobRecord* s_DoneLast = nullptr;

// Runs on the job's own thread. The mutex is taken once, after the body.
static void* Job_ThreadEntry(void* argument) {
  JobRecord* job = static_cast<JobRecord*>(argument);
  i32 result = job->body ? job->body(job, job->arguments) : 0;
  // The state is also polled without the mutex (a caller waiting for the
  // body to return), so it is published with a release store.
  Mutex_Lock(&s_JobMutex);
  if (job->state == JOB_RUNNING) {
    __atomic_store_n(&job->state, (u32)JOB_RETURNED, __ATOMIC_RELEASE);
  } else if (job->state == JOB_CANCELLED_RUNNING) {
    __atomic_store_n(&job->state, (u32)JOB_RETURNED_AFTER_CANCEL, __ATOMIC_RELEASE);
  }
  Mutex_Unlock(&s_JobMutex);
  return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

// Joins and frees the job's thread; the body's exit value, or JOB_JOIN_FAILED.
static i32 Job_JoinThread(JobRecord* job) {
  ThreadHandle* handle = static_cast<ThreadHandle*>(job->thread);
  void* exitValue = nullptr;
  i32 value = Thread_Join(handle, &exitValue) == 0 ? static_cast<i32>(reinterpret_cast<intptr_t>(exitValue))
                                                   : JOB_JOIN_FAILED;
  if (Thread_Destroy(handle) != 0) value = JOB_JOIN_FAILED;
  job->thread = nullptr;
  return value;
}

static void Job_SetResult(JobRecord* job, u32 kind, i32 value) {
  job->resultKind = kind;
  job->resultValue = value;
  job->state = JOB_RESULT_READY;
}

// Advances the first job of a queue by one step. Called under the mutex.
static void Job_Step(JobRecord* job) {
  switch (job->state) {
    case JOB_QUEUED: {
      // Default thread attributes: the queue's stack size is passed along but
      // has no attributes to go into, so every job gets the platform's stack.
      ThreadHandle* handle = nullptr;
      i32 rc = Thread_Create(&handle, nullptr, Job_ThreadEntry, job, job->stackSize, -1);
      if (rc == 0) {
        job->thread = handle;
        job->state = JOB_RUNNING;
      } else {
        Job_SetResult(job, JOB_RESULT_START_FAILED, rc);
      }
      break;
    }
    case JOB_RETURNED: Job_SetResult(job, JOB_RESULT_FINISHED, Job_JoinThread(job)); break;
    case JOB_CANCELLED_BEFORE_START: Job_SetResult(job, JOB_RESULT_CANCELLED, 0); break;
    case JOB_RETURNED_AFTER_CANCEL: Job_SetResult(job, JOB_RESULT_FINISHED_AFTER_CANCEL, Job_JoinThread(job)); break;
    default: break;
  }
}

// Both the job lists and the queue list are doubly linked with next/previous.
template <typename T>
static void Job_Unlink(T* item, T** first, T** last) {
  if (item->previous) item->previous->next = item->next; else *first = item->next;
  if (item->next) item->next->previous = item->previous; else *last = item->previous;
  item->next = nullptr;
  item->previous = nullptr;
}

template <typename T>
static void Job_Append(T* item, T** first, T** last) {
  item->next = nullptr;
  item->previous = *last;
  if (*last) (*last)->next = item; else *first = item;
  *last = item;
}

static u32 Job_QueueEmpty(JobQueue* queue) { return queue->firstJob ? 0u : 1u; }

static u32 Job_AllQueuesEmpty(JobQueue*) {
  for (JobQueue* q = s_QueueFirst; q; q = q->next) {
    if (q->firstJob) return 0;
  }
  return 1;
}

// The wait loop of every waiting call: check under the mutex, else pump and
// sleep a millisecond. Only the main thread waits.
static void Job_WaitUntil(u32 (*done)(JobQueue*), JobQueue* queue) {
  for (;;) {
    Mutex_Lock(&s_JobMutex);
    u32 finished = done(queue);
    Mutex_Unlock(&s_JobMutex);
    if (finished) return;
    Job_Update();
    Thread_Sleep(1);
  }
}

i32 Job_Init(void) {
  if (s_JobInitialised) return -1;
  i32 rc = Mutex_Create(&s_JobMutex, nullptr);
  if (rc != 0) return rc;
  s_QueueFirst = s_QueueLast = nullptr;
  s_DoneFirst = s_DoneLast = nullptr;
  s_JobAccepting = 1;
  s_JobInitialised = 1;
  return 0;
}

i32 Job_Shutdown(void) {
  if (!s_JobInitialised) return -1;
  Mutex_Lock(&s_JobMutex);
  s_JobAccepting = 0;
  Mutex_Unlock(&s_JobMutex);
  Job_WaitUntil(Job_AllQueuesEmpty, nullptr);
  Mutex_Lock(&s_JobMutex);
  JobQueue* queue = s_QueueFirst;
  s_QueueFirst = s_QueueLast = nullptr;
  Mutex_Unlock(&s_JobMutex);
  while (queue) {
    JobQueue* next = queue->next;
    Memory_FreePtr(queue);
    queue = next;
  }
  Mutex_Destroy(&s_JobMutex);
  s_JobInitialised = 0;
  return 0;
}

JobQueue* Job_CreateQueue(u32 stackSize) {
  if (!s_JobInitialised) return nullptr;
  JobQueue* queue = static_cast<JobQueue*>(MEMORY_ALLOC(sizeof(JobQueue)));
  if (!queue) return nullptr;
  Memory_Set(queue, 0, sizeof(JobQueue));
  queue->active = 1;
  queue->stackSize = stackSize;
  Mutex_Lock(&s_JobMutex);
  u32 accepting = s_JobAccepting;
  if (accepting) {
    Job_Append(queue, &s_QueueFirst, &s_QueueLast);
  }
  Mutex_Unlock(&s_JobMutex);
  if (!accepting) {
    Memory_FreePtr(queue);
    return nullptr;
  }
  return queue;
}

void Job_DestroyQueue(JobQueue* queue) {
  if (!queue || !s_JobInitialised) return;
  Mutex_Lock(&s_JobMutex);
  queue->active = 0;
  Mutex_Unlock(&s_JobMutex);
  Job_WaitUntil(Job_QueueEmpty, queue);
  Mutex_Lock(&s_JobMutex);
  Job_Unlink(queue, &s_QueueFirst, &s_QueueLast);
  Mutex_Unlock(&s_JobMutex);
  Memory_FreePtr(queue);
}

void Job_WaitQueue(JobQueue* queue) {
  if (!queue || !s_JobInitialised) return;
  Job_WaitUntil(Job_QueueEmpty, queue);
}

u32 Job_IsQueueIdle(JobQueue* queue) {
  if (!queue || !s_JobInitialised) return 1;
  Mutex_Lock(&s_JobMutex);
  u32 idle = Job_QueueEmpty(queue);
  Mutex_Unlock(&s_JobMutex);
  return idle;
}

void Job_CancelQueue(JobQueue* queue, u32 force) {
  if (!queue || !s_JobInitialised) return;
  Mutex_Lock(&s_JobMutex);
  for (JobRecord* job = queue->firstJob; job; job = job->next) {
    u32 before = job->state;
    if (before == JOB_QUEUED) {
      job->state = JOB_CANCELLED_BEFORE_START;
    } else if (before == JOB_RUNNING) {
      job->state = JOB_CANCELLED_RUNNING;
    } else if (before == JOB_RETURNED && force) {
      job->state = JOB_RETURNED_AFTER_CANCEL;
    }
    // The hook runs under the mutex: it must not call back into the job system.
    if (job->state != before && job->cancel) job->cancel(job, job->arguments);
  }
  Mutex_Unlock(&s_JobMutex);
}

JobRecord* Job_Add(JobQueue* queue, const JobDescriptor* descriptor, JobCompletion completion) {
  if (!queue || !descriptor || !s_JobInitialised) return nullptr;
  JobRecord* job = static_cast<JobRecord*>(MEMORY_ALLOC(sizeof(JobRecord)));
  if (!job) return nullptr;
  Memory_Set(job, 0, sizeof(JobRecord));
  if (descriptor->argumentSize) {
    job->arguments = MEMORY_ALLOC(descriptor->argumentSize);
    if (!job->arguments) {
      Memory_FreePtr(job);
      return nullptr;
    }
    if (descriptor->arguments) {
      Memory_Copy(job->arguments, descriptor->arguments, descriptor->argumentSize);
    } else {
      Memory_Set(job->arguments, 0, descriptor->argumentSize);
    }
  }
  job->state = JOB_QUEUED;
  job->name = descriptor->name;
  job->body = descriptor->body;
  job->cancel = descriptor->cancel;
  job->argumentSize = descriptor->argumentSize;
  job->completion = completion;
  Mutex_Lock(&s_JobMutex);
  u32 active = queue->active;
  if (active) {
    job->stackSize = queue->stackSize;
    Job_Append(job, &queue->firstJob, &queue->lastJob);
  }
  Mutex_Unlock(&s_JobMutex);
  if (!active) {
    Memory_FreePtr(job->arguments);
    Memory_FreePtr(job);
    return nullptr;
  }
  return job;
}

void Job_Update(void) {
  if (!s_JobInitialised) return;
  Mutex_Lock(&s_JobMutex);
  for (JobQueue* queue = s_QueueFirst; queue; queue = queue->next) {
    JobRecord* job = queue->firstJob;
    if (!job) continue;
    Job_Step(job);
    if (job->state == JOB_RESULT_READY) {
      Job_Unlink(job, &queue->firstJob, &queue->lastJob);
      Job_Append(job, &s_DoneFirst, &s_DoneLast);
    }
  }
  Mutex_Unlock(&s_JobMutex);
  // Completions run without the mutex, so they may add jobs or even wait.
  for (;;) {
    Mutex_Lock(&s_JobMutex);
    JobRecord* job = s_DoneFirst;
    if (job) Job_Unlink(job, &s_DoneFirst, &s_DoneLast);
    Mutex_Unlock(&s_JobMutex);
    if (!job) return;
    if (job->state == JOB_RESULT_READY) {
      if (job->completion) job->completion(job, job->arguments, job->resultKind, job->resultValue);
      job->state = JOB_DELIVERED;
    }
    Memory_FreePtr(job->arguments);
    Memory_FreePtr(job);
  }
}
