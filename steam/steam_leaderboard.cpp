// Leaderboard jobs. The main thread finds the board and queues the job; the
// job thread waits (polling, 10 ms at a time) for the call results that the
// handlers below store when Steam_Update delivers them on the main thread.
// Each handler writes its data before it raises its flag (release); the job
// reads the data only after it saw the flag (acquire).
//
// In lockstep (headless runs) the main thread waits around each pump until the
// job has acted on what was delivered: it is parked on a call result not yet
// in, or its body has returned. A request then ends on the same frame in
// every run, whatever the scheduler does; only a reply that never comes
// leaves it to the job's wall-clock timeout.
#include "steam/steam_leaderboard.h"

#include <atomic>
#include <cstring>

#include "source/os/common/memory.h"
#include "source/os/common/thread.h"
#include "steam/client/client.h"
#include "steam/steam_namelist.h"

#define LEADERBOARD_POLL_MS 10
#define LEADERBOARD_STACK_SIZE 4096
// A job that has not settled by then is left to run on: a stuck job must not
// stop the frame loop.
#define LEADERBOARD_SETTLE_MS 2000

#define LEADERBOARD_FAILED (-1)
#define LEADERBOARD_BAD_ENTRY (-6)
#define LEADERBOARD_NOT_FOUND (-7)

JobQueue* g_LeaderboardQueue = nullptr;
char g_LeaderboardNames[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];
u32 g_SteamLeaderboardTimeoutMs = 20000;
u32 g_SteamLeaderboardLockstep = 0;

struct FindResult {
  u64 board;
  u32 found;
};

struct UploadResult {
  u32 success;
  u64 board;
  i32 score;
  u32 changed;
  i32 newRank;
  i32 previousRank;
};

struct DownloadResult {
  u64 board;
  u64 entries;
  i32 entryCount;
};

static FindResult s_Find;
static UploadResult s_Upload;
static DownloadResult s_Download;
static std::atomic<u32> s_FindReady{0};
static std::atomic<u32> s_Uploaded{0};
static std::atomic<u32> s_Downloaded{0};
static std::atomic<u32> s_IoFailure{0};
// Raised by shutdown: a waiting job gives up at once.
static std::atomic<u32> s_Cancel{0};
// The flag the job is parked on (null while it runs); the running job's
// record (main thread only, null once its completion was delivered).
static std::atomic<std::atomic<u32>*> s_ParkedOn{nullptr};
static JobRecord* s_Job = nullptr;
static ClientBinding s_FindBinding;
static ClientBinding s_UploadBinding;
static ClientBinding s_DownloadBinding;

// --- Call-result handlers (main thread) --------------------------------------------------

static void Leaderboard_OnFound(const ClientReply* reply, void*) {
  s_Find.board = reply->board;
  s_Find.found = reply->found;
  s_IoFailure.store(reply->ioFailure, std::memory_order_relaxed);
  s_FindReady.store(1, std::memory_order_release);
}

static void Leaderboard_OnUploaded(const ClientReply* reply, void*) {
  s_Upload.success = reply->success;
  s_Upload.board = reply->board;
  s_Upload.score = reply->score;
  s_Upload.changed = reply->changed;
  s_Upload.newRank = reply->newRank;
  s_Upload.previousRank = reply->previousRank;
  s_IoFailure.store(reply->ioFailure, std::memory_order_relaxed);
  s_Uploaded.store(1, std::memory_order_release);
}

static void Leaderboard_OnDownloaded(const ClientReply* reply, void*) {
  s_Download.board = reply->board;
  s_Download.entries = reply->entries;
  s_Download.entryCount = reply->entryCount;
  s_IoFailure.store(reply->ioFailure, std::memory_order_relaxed);
  s_Downloaded.store(1, std::memory_order_release);
}

// --- Job side ----------------------------------------------------------------------------------

// 1 once the flag is up; 0 when the wait timed out or shutdown began. A wait
// that gives up unbinds its call, so a late answer cannot land in the next
// request.
static u32 Leaderboard_WaitFor(std::atomic<u32>* flag, ClientBinding* binding) {
  u32 waited = 0;
  s_ParkedOn.store(flag);
  while (!flag->load(std::memory_order_acquire)) {
    if (s_Cancel.load(std::memory_order_acquire) || waited >= g_SteamLeaderboardTimeoutMs) {
      Client_Unbind(binding);
      s_ParkedOn.store(nullptr);
      return 0;
    }
    Thread_Sleep(LEADERBOARD_POLL_MS);
    waited += LEADERBOARD_POLL_MS;
  }
  s_ParkedOn.store(nullptr);
  return 1;
}

// Every job starts here: 0 with the board handle, or -7.
static i32 Leaderboard_AwaitBoard(u64* outBoard) {
  if (!Leaderboard_WaitFor(&s_FindReady, &s_FindBinding)) return LEADERBOARD_NOT_FOUND;
  if (!s_Find.found || s_IoFailure.load(std::memory_order_relaxed)) return LEADERBOARD_NOT_FOUND;
  *outBoard = s_Find.board;
  return 0;
}

// Waits for a download issued after s_Downloaded was cleared.
static i32 Leaderboard_AwaitDownload(ClientCall call) {
  if (!call) return LEADERBOARD_FAILED;
  Client_Bind(&s_DownloadBinding, call, Leaderboard_OnDownloaded, nullptr);
  if (!Leaderboard_WaitFor(&s_Downloaded, &s_DownloadBinding)) return LEADERBOARD_FAILED;
  return s_IoFailure.load(std::memory_order_relaxed) ? LEADERBOARD_FAILED : 0;
}

static void Leaderboard_FillRow(SteamLeaderboardEntry* row, const ClientEntry& entry) {
  memset(row, 0, sizeof *row);
  Client_GetPersonaName(entry.userId, row->personaName, sizeof row->personaName);
  row->score = static_cast<i64>(entry.score);
  row->rank1 = row->rank2 = row->rank3 = static_cast<u32>(entry.globalRank);
}

// Copies the downloaded entries into rows; never more than the rows the
// caller's array holds, whatever count the service reported.
static i32 Leaderboard_ReadRows(i32 capacity, SteamLeaderboardEntry* rows, u32* outCount) {
  i32 count = s_Download.entryCount;
  if (!rows || capacity < 0) capacity = 0;
  if (count > capacity) count = capacity;
  if (count < 0) count = 0;
  for (i32 i = 0; i < count; ++i) {
    ClientEntry entry;
    if (!Client_ReadEntry(s_Download.entries, i, &entry)) return LEADERBOARD_BAD_ENTRY;
    Leaderboard_FillRow(&rows[i], entry);
  }
  if (outCount) *outCount = static_cast<u32>(count);
  return 0;
}

struct RecordScoreArgs {
  i32 board;
  u32 scoreLow;
  u32 scoreHigh;  // not uploaded
  u32* outRank;
};

struct GetScoresArgs {
  i32 board;
  i32 first;
  i32 last;
  SteamLeaderboardEntry* entries;
  u32* outCount;
};

struct GetPlayerRankArgs {
  i32 board;
  u32* outRank;
};

struct GetFriendScoresArgs {
  i32 board;
  const FriendRecord* friends;
  i32 friendCount;
  SteamLeaderboardEntry* entries;
  u32* outCount;
};

static i32 Leaderboard_RecordScoreJob(JobRecord*, void* arguments) {
  const RecordScoreArgs* args = static_cast<const RecordScoreArgs*>(arguments);
  u64 board = 0;
  if (Leaderboard_AwaitBoard(&board) != 0) return LEADERBOARD_NOT_FOUND;
  s_Uploaded.store(0, std::memory_order_relaxed);
  ClientCall call = Client_UploadScore(board, static_cast<i32>(args->scoreLow));
  if (!call) return LEADERBOARD_FAILED;
  Client_Bind(&s_UploadBinding, call, Leaderboard_OnUploaded, nullptr);
  if (!Leaderboard_WaitFor(&s_Uploaded, &s_UploadBinding)) return LEADERBOARD_FAILED;
  if (!s_Upload.success || s_IoFailure.load(std::memory_order_relaxed)) return LEADERBOARD_FAILED;
  if (args->outRank) *args->outRank = static_cast<u32>(s_Upload.newRank);
  return 0;
}

static i32 Leaderboard_GetScoresJob(JobRecord*, void* arguments) {
  const GetScoresArgs* args = static_cast<const GetScoresArgs*>(arguments);
  u64 board = 0;
  if (Leaderboard_AwaitBoard(&board) != 0) return LEADERBOARD_NOT_FOUND;
  s_Downloaded.store(0, std::memory_order_relaxed);
  i32 result = Leaderboard_AwaitDownload(Client_DownloadRange(board, CLIENT_RANGE_GLOBAL, args->first, args->last));
  if (result != 0) return result;
  i64 capacity = static_cast<i64>(args->last) - args->first + 1;
  return Leaderboard_ReadRows(capacity > 0 ? static_cast<i32>(capacity) : 0, args->entries, args->outCount);
}

static i32 Leaderboard_GetPlayerRankJob(JobRecord*, void* arguments) {
  const GetPlayerRankArgs* args = static_cast<const GetPlayerRankArgs*>(arguments);
  u64 board = 0;
  if (Leaderboard_AwaitBoard(&board) != 0) return LEADERBOARD_NOT_FOUND;
  s_Downloaded.store(0, std::memory_order_relaxed);
  i32 result = Leaderboard_AwaitDownload(Client_DownloadRange(board, CLIENT_RANGE_AROUND_USER, 0, 0));
  if (result != 0) return result;
  ClientEntry entry;
  if (s_Download.entryCount != 1 || !Client_ReadEntry(s_Download.entries, 0, &entry)) return LEADERBOARD_BAD_ENTRY;
  if (args->outRank) *args->outRank = static_cast<u32>(entry.globalRank);
  return 0;
}

static i32 Leaderboard_GetFriendScoresJob(JobRecord*, void* arguments) {
  const GetFriendScoresArgs* args = static_cast<const GetFriendScoresArgs*>(arguments);
  u64 board = 0;
  if (Leaderboard_AwaitBoard(&board) != 0) return LEADERBOARD_NOT_FOUND;
  i32 count = args->friends && args->friendCount > 0 ? args->friendCount : 0;
  u64* ids = static_cast<u64*>(MEMORY_ALLOC(sizeof(u64) * static_cast<size_t>(count > 0 ? count : 1)));
  if (!ids) return LEADERBOARD_FAILED;
  for (i32 i = 0; i < count; ++i) ids[i] = args->friends[i].steamId;
  s_Downloaded.store(0, std::memory_order_relaxed);
  i32 result = Leaderboard_AwaitDownload(Client_DownloadUsers(board, ids, count));
  Memory_FreePtr(ids);
  if (result != 0) return result;
  return Leaderboard_ReadRows(count, args->entries, args->outCount);
}

// --- Main-thread side --------------------------------------------------------------------------

// A leaderboard job is never cancelled: shutdown ends its waits instead.
static void Leaderboard_NoCancel(JobRecord*, void*) {}

void SteamLeaderboard_OnJobDone(JobRecord* job, void*, u32 resultKind, i32 resultValue) {
  if (job == s_Job) s_Job = nullptr;
  // A job that never ran reports 0 from the job system: that is no success.
  if (resultKind == JOB_RESULT_CANCELLED) resultValue = LEADERBOARD_FAILED;
  g_SteamLastResult = resultValue;
  g_SteamBusy = 0;
}

static i32 Leaderboard_Start(i32 board, const char* jobName, JobBody body, const void* arguments, u32 size) {
  if (!Steam_CanRequest(STEAM_FEATURE_LEADERBOARDS)) return STEAM_RESULT_REFUSED;
  s_FindReady.store(0, std::memory_order_relaxed);
  const char* name = board >= 0 && board < STEAM_NAME_TABLE_SIZE ? g_LeaderboardNames[board] : "";
  ClientCall call = Client_FindBoard(name);
  if (call) {
    Client_Bind(&s_FindBinding, call, Leaderboard_OnFound, nullptr);
  } else {
    // No call was made: the job finds the board missing at once.
    Client_Unbind(&s_FindBinding);
    s_Find.board = 0;
    s_Find.found = 0;
    s_FindReady.store(1, std::memory_order_release);
  }
  g_SteamBusy = 1;
  JobDescriptor descriptor = {jobName, body, Leaderboard_NoCancel, size, arguments};
  s_Job = Job_Add(g_LeaderboardQueue, &descriptor, SteamLeaderboard_OnJobDone);
  if (!s_Job) {
    Client_Unbind(&s_FindBinding);
    g_SteamBusy = 0;
    g_SteamLastResult = LEADERBOARD_FAILED;
    return LEADERBOARD_FAILED;
  }
  g_SteamLastResult = 0;
  return 0;
}

i32 SteamLeaderboard_RecordScore(i32 board, u32 scoreLow, u32 scoreHigh, u32* outRank) {
  RecordScoreArgs args = {board, scoreLow, scoreHigh, outRank};
  return Leaderboard_Start(board, "RecordScoreJob", Leaderboard_RecordScoreJob, &args, sizeof args);
}

i32 SteamLeaderboard_GetScores(i32 board, i32 first, i32 last, SteamLeaderboardEntry* entries, u32* outCount) {
  GetScoresArgs args = {board, first, last, entries, outCount};
  return Leaderboard_Start(board, "GetScoresJob", Leaderboard_GetScoresJob, &args, sizeof args);
}

i32 SteamLeaderboard_GetPlayerRank(i32 board, u32* outRank) {
  GetPlayerRankArgs args = {board, outRank};
  return Leaderboard_Start(board, "GetPlayerRankJob", Leaderboard_GetPlayerRankJob, &args, sizeof args);
}

i32 SteamLeaderboard_GetFriendScores(i32 board, const FriendRecord* friends, i32 friendCount,
                                     SteamLeaderboardEntry* entries, u32* outCount) {
  GetFriendScoresArgs args = {board, friends, friendCount, entries, outCount};
  return Leaderboard_Start(board, "GetFriendScoresJob", Leaderboard_GetFriendScoresJob, &args, sizeof args);
}

void SteamLeaderboard_Settle(void) {
  if (!g_SteamLeaderboardLockstep || !s_Job) return;
  for (u32 waited = 0; waited < LEADERBOARD_SETTLE_MS; ++waited) {
    u32 state = __atomic_load_n(&s_Job->state, __ATOMIC_ACQUIRE);
    if (state != JOB_RUNNING && state != JOB_CANCELLED_RUNNING) return;
    std::atomic<u32>* flag = s_ParkedOn.load();
    if (flag && !flag->load(std::memory_order_acquire)) return;
    Thread_Sleep(1);
  }
}

i32 SteamLeaderboard_Init(void) {
  s_Cancel.store(0);
  // Without the name list every board name is empty: each find then fails
  // and the request ends with -7, so the queue is made all the same.
  SteamNameList_Load(STEAM_LEADERBOARD_LIST_PATH, g_LeaderboardNames);
  g_LeaderboardQueue = Job_CreateQueue(LEADERBOARD_STACK_SIZE);
  return g_LeaderboardQueue ? 0 : -1;
}

void SteamLeaderboard_Shutdown(void) {
  s_Cancel.store(1, std::memory_order_release);
  if (g_LeaderboardQueue) Job_DestroyQueue(g_LeaderboardQueue);
  g_LeaderboardQueue = nullptr;
  s_Job = nullptr;
  Client_Unbind(&s_FindBinding);
  Client_Unbind(&s_UploadBinding);
  Client_Unbind(&s_DownloadBinding);
}
