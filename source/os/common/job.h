// Background jobs. The jobs of one queue run one after another, each on a
// thread of its own; queues run side by side; completions are delivered on
// the main thread by Job_Update, which the frame loop calls once per frame.
#pragma once
#include "source/os/common/types.h"

struct JobRecord;
struct JobQueue;

typedef i32 (*JobBody)(JobRecord* job, void* arguments);
typedef void (*JobCancelHook)(JobRecord* job, void* arguments);
typedef void (*JobCompletion)(JobRecord* job, void* arguments, u32 resultKind, i32 resultValue);

enum JobState : u32 {
  JOB_QUEUED = 1,
  JOB_RUNNING = 2,
  JOB_RETURNED = 3,
  JOB_CANCELLED_BEFORE_START = 4,
  JOB_CANCELLED_RUNNING = 5,
  JOB_RETURNED_AFTER_CANCEL = 6,
  JOB_RESULT_READY = 7,
  JOB_DELIVERED = 8,
};

enum JobResultKind : u32 {
  JOB_RESULT_START_FAILED = 1,
  JOB_RESULT_FINISHED = 2,
  JOB_RESULT_CANCELLED = 3,
  JOB_RESULT_FINISHED_AFTER_CANCEL = 4,
};

#define JOB_JOIN_FAILED (-99999)

struct JobDescriptor {
  const char* name;
  JobBody body;
  JobCancelHook cancel;
  u32 argumentSize;
  const void* arguments;
};

struct JobQueue {
  u32 active;
  JobQueue* next;
  JobQueue* previous;
  JobRecord* firstJob;
  JobRecord* lastJob;
  u32 stackSize;
};

struct JobRecord {
  JobRecord* next;
  JobRecord* previous;
  void* thread;
  u32 state;
  u32 resultKind;
  i32 resultValue;
  const char* name;
  JobBody body;
  JobCancelHook cancel;
  u32 argumentSize;
  void* arguments;
  JobCompletion completion;
  u32 stackSize;
};

i32 Job_Init(void);
i32 Job_Shutdown(void);
JobQueue* Job_CreateQueue(u32 stackSize);
void Job_DestroyQueue(JobQueue* queue);
void Job_WaitQueue(JobQueue* queue);
u32 Job_IsQueueIdle(JobQueue* queue);
void Job_CancelQueue(JobQueue* queue, u32 force);
JobRecord* Job_Add(JobQueue* queue, const JobDescriptor* descriptor, JobCompletion completion);
void Job_Update(void);
