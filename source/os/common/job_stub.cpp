// Stand-in job system until the threaded one lands: each job runs on the
// main thread inside the Job_Update that would have started it.
#include <cstdlib>
#include <cstring>

#include "source/os/common/job.h"

static u32 s_JobInitialised = 0;
static JobQueue* s_Queues = nullptr;

i32 Job_Init(void) {
  if (s_JobInitialised) return -1;
  s_JobInitialised = 1;
  return 0;
}

// Each Job_DestroyQueue call moves s_Queues to the next queue, which ends the loop.
i32 Job_Shutdown(void) {
  if (!s_JobInitialised) return -1;
  while (s_Queues) Job_DestroyQueue(s_Queues);
  s_JobInitialised = 0;
  return 0;
}

JobQueue* Job_CreateQueue(u32 stackSize) {
  if (!s_JobInitialised) return nullptr;
  JobQueue* q = static_cast<JobQueue*>(calloc(1, sizeof(JobQueue)));
  q->active = 1;
  q->stackSize = stackSize;
  q->next = s_Queues;
  if (s_Queues) s_Queues->previous = q;
  s_Queues = q;
  return q;
}

// Pumps every queue, not just this one, so other queues' jobs and completions may run during the
// wait.
void Job_WaitQueue(JobQueue* queue) {
  while (queue && queue->firstJob) Job_Update();
}

void Job_DestroyQueue(JobQueue* queue) {
  if (!queue) return;
  // Closed before draining, so that completions run by the wait cannot keep the queue filled; jobs
  // still queued run normally.
  queue->active = 0;
  Job_WaitQueue(queue);
  if (queue->previous) queue->previous->next = queue->next; else s_Queues = queue->next;
  if (queue->next) queue->next->previous = queue->previous;
  free(queue);
}

u32 Job_IsQueueIdle(JobQueue* queue) { return queue && !queue->firstJob ? 1u : 0u; }

// Cancelled jobs stay linked; a later Job_Update skips their body but still calls their
// completion. The force argument has no effect here.
void Job_CancelQueue(JobQueue* queue, u32) {
  for (JobRecord* j = queue ? queue->firstJob : nullptr; j; j = j->next) {
    if (j->state == JOB_QUEUED) {
      j->state = JOB_CANCELLED_BEFORE_START;
      if (j->cancel) j->cancel(j, j->arguments);
    }
  }
}

JobRecord* Job_Add(JobQueue* queue, const JobDescriptor* d, JobCompletion completion) {
  if (!queue || !queue->active || !d) return nullptr;
  JobRecord* j = static_cast<JobRecord*>(calloc(1, sizeof(JobRecord)));
  j->state = JOB_QUEUED;
  j->name = d->name;
  j->body = d->body;
  j->cancel = d->cancel;
  j->argumentSize = d->argumentSize;
  if (d->argumentSize) {
    // The job owns this copy, so the caller's arguments need not outlive the call.
    j->arguments = malloc(d->argumentSize);
    memcpy(j->arguments, d->arguments, d->argumentSize);
  }
  j->completion = completion;
  j->stackSize = queue->stackSize;
  j->previous = queue->lastJob;
  if (queue->lastJob) queue->lastJob->next = j; else queue->firstJob = j;
  queue->lastJob = j;
  return j;
}

// Takes at most one job from each queue per call: three jobs in one queue need three calls.
void Job_Update(void) {
  for (JobQueue* q = s_Queues; q; q = q->next) {
    JobRecord* j = q->firstJob;
    if (!j) continue;
    if (j->state == JOB_QUEUED) {
      j->resultValue = j->body ? j->body(j, j->arguments) : 0;
      j->resultKind = JOB_RESULT_FINISHED;
    } else {
      j->resultKind = JOB_RESULT_CANCELLED;
      j->resultValue = 0;
    }
    // Reading next after the body keeps a job the body has just appended. Unlinking before the
    // completion lets that add jobs too.
    q->firstJob = j->next;
    if (q->firstJob) q->firstJob->previous = nullptr; else q->lastJob = nullptr;
    j->state = JOB_RESULT_READY;
    if (j->completion) j->completion(j, j->arguments, j->resultKind, j->resultValue);
    free(j->arguments);
    // The pointer Job_Add returned is dead from here on.
    free(j);
  }
}
