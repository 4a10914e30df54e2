// The stand-in client's running state: identity, achievements, the queue of
// events and call replies with their latency in pumps, the bindings, and the
// downloaded entry sets. One lock guards all of it; events and replies are
// handed out by Client_Pump on the thread that pumps, outside the lock.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "source/os/common/memory.h"
#include "source/os/common/thread.h"
#include "source/os/linux/file.h"
#include "steam/client/client.h"
#include "steam/client/client_store.h"

#define CLIENT_MAX_PENDING 64
#define CLIENT_MAX_EVENTS 64
#define CLIENT_MAX_BINDINGS 16
#define CLIENT_MAX_LISTENERS 8
#define CLIENT_ENTRY_SETS 16
#define CLIENT_EXTRA_ROWS 5

struct PendingCall {
  ClientCall call;
  u32 dueAt;
  u32 silent;
  ClientReply reply;
};

struct QueuedEvent {
  ClientEvent event;
  u32 dueAt;
};

struct EntrySet {
  u64 handle;
  i32 count;
  ClientEntry* rows;
};

static Mutex s_Lock = {PTHREAD_MUTEX_INITIALIZER, 1};
static u32 s_Started = 0;
static ClientSettings s_Settings;
static ClientSettings s_Override;
static u32 s_HasOverride = 0;
static u32 s_SignedIn = 0;
static u32 s_PumpCount = 0;
struct ScheduledSignIn {
  u32 pump;  // 0 = free
  u32 signedIn;
};
#define CLIENT_SCHEDULE_SLOTS 2
static ScheduledSignIn s_Schedule[CLIENT_SCHEDULE_SLOTS];
static u32 s_StatsReady = 0;
static u64 s_NextCall = 0;
static u64 s_NextEntrySet = 0;
static u8 s_Achieved[CLIENT_APP_ACHIEVEMENT_COUNT];
static u8 s_Stored[CLIENT_APP_ACHIEVEMENT_COUNT];
static PendingCall s_Pending[CLIENT_MAX_PENDING];
static u32 s_PendingCount = 0;
static QueuedEvent s_Events[CLIENT_MAX_EVENTS];
static u32 s_EventCount = 0;
static ClientBinding* s_Bindings[CLIENT_MAX_BINDINGS];
static EntrySet s_EntrySets[CLIENT_ENTRY_SETS];
static ClientEventFn s_Listeners[CLIENT_EVENT_KIND_COUNT][CLIENT_MAX_LISTENERS];
static char s_CrashPath[CLIENT_PATH_SIZE];

static void Client_Lock(void) { Mutex_Lock(&s_Lock); }
static void Client_Unlock(void) { Mutex_Unlock(&s_Lock); }

// --- Start and stop ---------------------------------------------------------------

static i32 Client_LoadSettings(ClientSettings* out) {
  if (s_HasOverride) {
    *out = s_Override;
    return 0;
  }
  Client_DefaultSettings(out);
  const char* path = getenv("QUELT_ONLINE");
  if (path && *path) return Client_ReadSettingsFile(path, out);
  return 0;
}

static void Client_NoteAchievement(const char* name, void*) {
  for (u32 i = 0; i < CLIENT_APP_ACHIEVEMENT_COUNT; ++i) {
    if (!strcmp(ClientApp_AchievementName(i), name)) s_Achieved[i] = s_Stored[i] = 1;
  }
}

static void Client_PrepareCrashNote(void) {
  char path[CLIENT_PATH_SIZE];
  if (UserPath_Build("crash_note.txt", path, sizeof path) != 0) return;
  // Make the per-user folder now: nothing may be made inside the crash handler.
  ClientStore_MakeFolders(path);
  memcpy(s_CrashPath, path, sizeof s_CrashPath);
}

static void Client_FreeEntrySets(void) {
  for (EntrySet& set : s_EntrySets) {
    if (set.rows) Memory_FreePtr(set.rows);
    set = EntrySet{};
  }
}

u32 Client_Start(void) {
  if (Client_IsStarted()) return 1;
  ClientSettings settings;
  if (Client_LoadSettings(&settings) != 0) return 0;
  if (settings.failures[CLIENT_OP_START] != CLIENT_FAIL_NONE) {
    fprintf(stderr, "online stand-in: start-up set to fail\n");
    return 0;
  }
  char path[CLIENT_PATH_SIZE];
  if (settings.databasePath[0]) snprintf(path, sizeof path, "%s", settings.databasePath);
  else if (Client_DefaultDatabasePath(path, sizeof path) != 0) {
    fprintf(stderr, "online stand-in: no per-user folder for the store\n");
    return 0;
  }
  if (ClientStore_Open(path) != 0) return 0;
  const char* boards[CLIENT_APP_BOARD_COUNT];
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) boards[i] = ClientApp_BoardName(i);
  ClientFriend self = {settings.userId, {}};
  snprintf(self.persona, sizeof self.persona, "%s", settings.persona);
  if (ClientStore_EnsureBoards(boards, CLIENT_APP_BOARD_COUNT) != 0 || ClientStore_PutPlayers(&self, 1) != 0 ||
      ClientStore_PutPlayers(settings.friends, settings.friendCount) != 0) {
    ClientStore_Close();
    return 0;
  }
  Client_PrepareCrashNote();

  Client_Lock();
  s_Settings = settings;
  if (s_Settings.latency < 1) s_Settings.latency = 1;
  s_SignedIn = settings.signedIn;
  s_PumpCount = 0;
  memset(s_Schedule, 0, sizeof s_Schedule);
  s_Schedule[0] = {settings.signOutAtPump, 0};
  s_Schedule[1] = {settings.signInAtPump, 1};
  s_StatsReady = 0;
  s_PendingCount = 0;
  s_EventCount = 0;
  memset(s_Achieved, 0, sizeof s_Achieved);
  memset(s_Stored, 0, sizeof s_Stored);
  ClientStore_ListAchievements(settings.userId, Client_NoteAchievement, nullptr);
  s_Started = 1;
  Client_Unlock();
  return 1;
}

void Client_Stop(void) {
  Client_Lock();
  s_Started = 0;
  s_PendingCount = 0;
  s_EventCount = 0;
  for (ClientBinding*& binding : s_Bindings) {
    if (binding) binding->call = 0;
    binding = nullptr;
  }
  Client_FreeEntrySets();
  ClientStore_Close();
  Client_Unlock();
}

u32 Client_IsStarted(void) {
  Client_Lock();
  u32 started = s_Started;
  Client_Unlock();
  return started;
}

// --- Events and replies -------------------------------------------------------------

i32 Client_Listen(u32 kind, ClientEventFn fn) {
  if (kind >= CLIENT_EVENT_KIND_COUNT || !fn) return -1;
  for (ClientEventFn& slot : s_Listeners[kind]) {
    if (slot == fn) return 0;
  }
  for (ClientEventFn& slot : s_Listeners[kind]) {
    if (!slot) {
      slot = fn;
      return 0;
    }
  }
  return -1;
}

void Client_Unlisten(u32 kind, ClientEventFn fn) {
  if (kind >= CLIENT_EVENT_KIND_COUNT) return;
  for (ClientEventFn& slot : s_Listeners[kind]) {
    if (slot == fn) slot = nullptr;
  }
}

// Under the lock.
static void Client_QueueEvent(const ClientEvent& event, u32 delay) {
  if (s_EventCount >= CLIENT_MAX_EVENTS) return;
  s_Events[s_EventCount].event = event;
  s_Events[s_EventCount].dueAt = s_PumpCount + delay;
  ++s_EventCount;
}

static void Client_DropPending(u32 index) {
  s_Pending[index] = s_Pending[--s_PendingCount];
}

static void Client_DropCall(ClientCall call) {
  for (u32 i = 0; i < s_PendingCount; ++i) {
    if (s_Pending[i].call == call) {
      Client_DropPending(i);
      return;
    }
  }
}

static u32 Client_IsBound(ClientCall call) {
  for (ClientBinding* binding : s_Bindings) {
    if (binding && binding->call == call) return 1;
  }
  return 0;
}

// Under the lock. A full table first gives up the oldest reply nobody bound.
static ClientCall Client_QueueReply(const ClientReply& reply, u32 silent) {
  if (s_PendingCount >= CLIENT_MAX_PENDING) {
    u32 oldest = CLIENT_MAX_PENDING;
    for (u32 i = 0; i < s_PendingCount; ++i) {
      if (!Client_IsBound(s_Pending[i].call) && (oldest == CLIENT_MAX_PENDING || s_Pending[i].call < s_Pending[oldest].call))
        oldest = i;
    }
    if (oldest == CLIENT_MAX_PENDING) return 0;
    Client_DropPending(oldest);
  }
  PendingCall& p = s_Pending[s_PendingCount++];
  p.call = ++s_NextCall;
  p.dueAt = s_PumpCount + s_Settings.latency;
  p.silent = silent;
  p.reply = reply;
  return p.call;
}

void Client_Bind(ClientBinding* binding, ClientCall call, ClientReplyFn fn, void* context) {
  if (!binding) return;
  Client_Lock();
  if (binding->call && binding->call != call) Client_DropCall(binding->call);
  binding->call = call;
  binding->fn = fn;
  binding->context = context;
  u32 listed = CLIENT_MAX_BINDINGS;
  u32 freeSlot = CLIENT_MAX_BINDINGS;
  for (u32 i = 0; i < CLIENT_MAX_BINDINGS; ++i) {
    if (s_Bindings[i] == binding) listed = i;
    if (!s_Bindings[i] && freeSlot == CLIENT_MAX_BINDINGS) freeSlot = i;
  }
  if (call == 0 || !s_Started) {
    binding->call = 0;
    if (listed < CLIENT_MAX_BINDINGS) s_Bindings[listed] = nullptr;
  } else if (listed == CLIENT_MAX_BINDINGS) {
    if (freeSlot < CLIENT_MAX_BINDINGS) s_Bindings[freeSlot] = binding;
    else binding->call = 0;
  }
  Client_Unlock();
}

void Client_Unbind(ClientBinding* binding) {
  if (!binding) return;
  Client_Lock();
  if (binding->call) Client_DropCall(binding->call);
  binding->call = 0;
  for (ClientBinding*& slot : s_Bindings) {
    if (slot == binding) slot = nullptr;
  }
  Client_Unlock();
}

void Client_Pump(void) {
  ClientEvent due[CLIENT_MAX_EVENTS];
  u32 dueCount = 0;
  Client_Lock();
  if (!s_Started) {
    Client_Unlock();
    return;
  }
  ++s_PumpCount;
  // Due changes in pump order, the later one winning.
  for (;;) {
    ScheduledSignIn* next = nullptr;
    for (ScheduledSignIn& slot : s_Schedule) {
      if (slot.pump && slot.pump <= s_PumpCount && (!next || slot.pump < next->pump)) next = &slot;
    }
    if (!next) break;
    s_SignedIn = next->signedIn;
    next->pump = 0;
  }
  u32 kept = 0;
  for (u32 i = 0; i < s_EventCount; ++i) {
    if (s_Events[i].dueAt <= s_PumpCount) {
      due[dueCount++] = s_Events[i].event;
      if (s_Events[i].event.kind == CLIENT_EVENT_STATS_RECEIVED && s_Events[i].event.result == CLIENT_RESULT_OK)
        s_StatsReady = 1;
    } else {
      s_Events[kept++] = s_Events[i];
    }
  }
  s_EventCount = kept;
  Client_Unlock();

  for (u32 i = 0; i < dueCount; ++i) {
    for (ClientEventFn fn : s_Listeners[due[i].kind]) {
      if (fn) fn(&due[i]);
    }
  }

  // Replies one at a time: a handler may bind or call again.
  for (;;) {
    ClientReply reply;
    ClientReplyFn fn = nullptr;
    void* context = nullptr;
    u32 found = 0;
    Client_Lock();
    for (u32 i = 0; i < s_PendingCount && !found; ++i) {
      PendingCall& p = s_Pending[i];
      if (p.silent || p.dueAt > s_PumpCount) continue;
      for (ClientBinding*& binding : s_Bindings) {
        if (!binding || binding->call != p.call) continue;
        reply = p.reply;
        fn = binding->fn;
        context = binding->context;
        binding->call = 0;
        binding = nullptr;
        Client_DropPending(i);
        found = 1;
        break;
      }
    }
    Client_Unlock();
    if (!found) break;
    if (fn) fn(&reply, context);
  }
}

// --- Identity and friends ---------------------------------------------------------------

u32 Client_IsSignedIn(void) {
  Client_Lock();
  u32 signedIn = s_Started && s_SignedIn;
  Client_Unlock();
  return signedIn;
}

u64 Client_GetUserId(void) {
  Client_Lock();
  u64 id = s_Started ? s_Settings.userId : 0;
  Client_Unlock();
  return id;
}

void Client_GetLanguage(char* out, u32 size) {
  if (!out || size == 0) return;
  Client_Lock();
  snprintf(out, size, "%s", s_Started ? s_Settings.language : "");
  Client_Unlock();
}

i32 Client_GetFriendCount(void) {
  Client_Lock();
  i32 count = !s_Started ? 0 : !s_SignedIn ? -1 : static_cast<i32>(s_Settings.friendCount);
  Client_Unlock();
  return count;
}

u64 Client_GetFriendByIndex(i32 index) {
  Client_Lock();
  u64 id = 0;
  if (s_Started && index >= 0 && static_cast<u32>(index) < s_Settings.friendCount) id = s_Settings.friends[index].id;
  Client_Unlock();
  return id;
}

void Client_GetPersonaName(u64 userId, char* out, u32 size) {
  if (!out || size == 0) return;
  out[0] = 0;
  Client_Lock();
  if (s_Started) {
    const char* known = nullptr;
    if (userId == s_Settings.userId) known = s_Settings.persona;
    for (u32 i = 0; i < s_Settings.friendCount && !known; ++i) {
      if (s_Settings.friends[i].id == userId) known = s_Settings.friends[i].persona;
    }
    if (known) snprintf(out, size, "%s", known);
    else ClientStore_GetPersona(userId, out, size);
  }
  Client_Unlock();
}

// --- Stats and achievements ------------------------------------------------------------------

static i32 Client_AchievementIndex(const char* name) {
  if (!name) return -1;
  for (u32 i = 0; i < CLIENT_APP_ACHIEVEMENT_COUNT; ++i) {
    if (!strcmp(ClientApp_AchievementName(i), name)) return static_cast<i32>(i);
  }
  return -1;
}

u32 Client_RequestStats(void) {
  Client_Lock();
  u32 ok = s_Started && s_Settings.failures[CLIENT_OP_REQUEST_STATS] != CLIENT_FAIL_REFUSE;
  if (ok && s_Settings.failures[CLIENT_OP_REQUEST_STATS] != CLIENT_FAIL_SILENT) {
    ClientEvent event = {};
    event.kind = CLIENT_EVENT_STATS_RECEIVED;
    event.userId = s_Settings.userId;
    event.result = s_Settings.failures[CLIENT_OP_REQUEST_STATS] == CLIENT_FAIL_IO ? CLIENT_RESULT_FAIL : CLIENT_RESULT_OK;
    Client_QueueEvent(event, s_Settings.latency);
  }
  Client_Unlock();
  return ok;
}

u32 Client_SetAchievement(const char* name) {
  Client_Lock();
  i32 index = Client_AchievementIndex(name);
  u32 ok = s_Started && s_StatsReady && index >= 0 && s_Settings.failures[CLIENT_OP_SET_ACHIEVEMENT] == CLIENT_FAIL_NONE;
  if (ok) s_Achieved[index] = 1;
  Client_Unlock();
  return ok;
}

u32 Client_GetAchievement(const char* name, u32* outAchieved) {
  Client_Lock();
  i32 index = Client_AchievementIndex(name);
  u32 ok = s_Started && s_StatsReady && index >= 0;
  if (outAchieved) *outAchieved = ok ? s_Achieved[index] : 0;
  Client_Unlock();
  return ok;
}

u32 Client_StoreStats(void) {
  Client_Lock();
  u32 ok = s_Started && s_StatsReady && s_Settings.failures[CLIENT_OP_STORE_STATS] == CLIENT_FAIL_NONE;
  const char* fresh[CLIENT_APP_ACHIEVEMENT_COUNT];
  u32 freshCount = 0;
  if (ok) {
    for (u32 i = 0; i < CLIENT_APP_ACHIEVEMENT_COUNT; ++i) {
      if (s_Achieved[i] && !s_Stored[i]) fresh[freshCount++] = ClientApp_AchievementName(i);
    }
    if (freshCount && ClientStore_AddAchievements(s_Settings.userId, fresh, freshCount) != 0) ok = 0;
  }
  if (ok) {
    ClientEvent event = {};
    event.userId = s_Settings.userId;
    event.result = CLIENT_RESULT_OK;
    event.kind = CLIENT_EVENT_ACHIEVEMENT_STORED;
    for (u32 i = 0; i < freshCount; ++i) {
      s_Stored[Client_AchievementIndex(fresh[i])] = 1;
      snprintf(event.name, sizeof event.name, "%s", fresh[i]);
      Client_QueueEvent(event, s_Settings.latency);
    }
    event.kind = CLIENT_EVENT_STATS_STORED;
    event.name[0] = 0;
    Client_QueueEvent(event, s_Settings.latency);
  }
  Client_Unlock();
  return ok;
}

// --- Leaderboards ---------------------------------------------------------------------------

// Under the lock: the failure mode of an asynchronous operation, with being
// signed out counting as an I/O failure.
static u32 Client_CallMode(u32 op) {
  u32 mode = s_Settings.failures[op];
  if (mode == CLIENT_FAIL_NONE && !s_SignedIn) mode = CLIENT_FAIL_IO;
  return mode;
}

ClientCall Client_FindBoard(const char* name) {
  Client_Lock();
  ClientCall call = 0;
  u32 mode = Client_CallMode(CLIENT_OP_FIND_BOARD);
  if (s_Started && mode != CLIENT_FAIL_REFUSE) {
    ClientReply reply = {};
    reply.kind = CLIENT_REPLY_FIND_BOARD;
    reply.ioFailure = mode == CLIENT_FAIL_IO;
    if (!reply.ioFailure) {
      reply.board = ClientStore_FindBoard(name);
      reply.found = reply.board != 0;
    }
    call = Client_QueueReply(reply, mode == CLIENT_FAIL_SILENT);
  }
  Client_Unlock();
  return call;
}

ClientCall Client_UploadScore(u64 board, i32 score) {
  Client_Lock();
  ClientCall call = 0;
  u32 mode = Client_CallMode(CLIENT_OP_UPLOAD);
  if (s_Started && mode != CLIENT_FAIL_REFUSE && ClientStore_HasBoard(board)) {
    ClientReply reply = {};
    reply.kind = CLIENT_REPLY_UPLOAD;
    reply.board = board;
    reply.score = score;
    reply.ioFailure = mode == CLIENT_FAIL_IO;
    if (mode == CLIENT_FAIL_NONE || mode == CLIENT_FAIL_EXTRA) {
      reply.success = ClientStore_Upload(board, s_Settings.userId, score, &reply.changed, &reply.newRank,
                                         &reply.previousRank) == 0;
    }
    call = Client_QueueReply(reply, mode == CLIENT_FAIL_SILENT);
  }
  Client_Unlock();
  return call;
}

// Under the lock: keeps rows as the entry set of a download reply.
static ClientCall Client_QueueDownload(u64 board, u32 mode, ClientEntry* rows, i32 count) {
  ClientReply reply = {};
  reply.kind = CLIENT_REPLY_DOWNLOAD;
  reply.board = board;
  reply.ioFailure = mode == CLIENT_FAIL_IO;
  if (!reply.ioFailure) {
    u64 handle = ++s_NextEntrySet;
    EntrySet& set = s_EntrySets[handle % CLIENT_ENTRY_SETS];
    if (set.rows) Memory_FreePtr(set.rows);
    set.handle = handle;
    set.count = count;
    set.rows = rows;
    rows = nullptr;
    reply.entries = handle;
    reply.entryCount = count;
  }
  if (rows) Memory_FreePtr(rows);
  return Client_QueueReply(reply, mode == CLIENT_FAIL_SILENT);
}

static ClientEntry* Client_AllocRows(i32 count) {
  return static_cast<ClientEntry*>(MEMORY_ALLOC(sizeof(ClientEntry) * static_cast<size_t>(count > 0 ? count : 1)));
}

ClientCall Client_DownloadRange(u64 board, u32 range, i32 first, i32 last) {
  Client_Lock();
  ClientCall call = 0;
  u32 mode = Client_CallMode(CLIENT_OP_DOWNLOAD);
  if (s_Started && mode != CLIENT_FAIL_REFUSE && ClientStore_HasBoard(board) && range <= CLIENT_RANGE_AROUND_USER) {
    i32 total = ClientStore_CountEntries(board);
    i64 low = first;
    i64 high = last;
    if (range == CLIENT_RANGE_AROUND_USER) {
      i32 own = ClientStore_PlayerRank(board, s_Settings.userId);
      if (own == 0) high = low - 1;  // no entry: no rows
      low += own;
      high += own;
    }
    if (mode == CLIENT_FAIL_EXTRA) high += CLIENT_EXTRA_ROWS;
    low = std::max<i64>(low, 1);
    high = std::min<i64>(high, total);
    i32 count = high >= low ? static_cast<i32>(high - low + 1) : 0;
    ClientEntry* rows = Client_AllocRows(count);
    if (rows) {
      count = count ? ClientStore_ReadRanks(board, static_cast<i32>(low), static_cast<i32>(high), rows, count) : 0;
      call = Client_QueueDownload(board, mode, rows, count < 0 ? 0 : count);
    }
  }
  Client_Unlock();
  return call;
}

ClientCall Client_DownloadUsers(u64 board, const u64* users, i32 count) {
  Client_Lock();
  ClientCall call = 0;
  u32 mode = Client_CallMode(CLIENT_OP_DOWNLOAD);
  if (count < 0 || !users) count = 0;
  if (s_Started && mode != CLIENT_FAIL_REFUSE && ClientStore_HasBoard(board)) {
    ClientEntry* rows = Client_AllocRows(count + CLIENT_EXTRA_ROWS);
    if (rows) {
      i32 n = 0;
      for (i32 i = 0; i < count; ++i) {
        u32 repeated = 0;
        for (i32 j = 0; j < i; ++j) repeated |= users[j] == users[i];
        if (!repeated && ClientStore_ReadPlayer(board, users[i], &rows[n])) ++n;
      }
      if (mode == CLIENT_FAIL_EXTRA) {
        // Rows nobody asked for: the board's best entries not listed.
        ClientEntry top[CLIENT_EXTRA_ROWS * 2];
        i32 got = ClientStore_ReadRanks(board, 1, CLIENT_EXTRA_ROWS * 2, top, CLIENT_EXTRA_ROWS * 2);
        for (i32 i = 0, added = 0; i < got && added < CLIENT_EXTRA_ROWS; ++i) {
          u32 listed = 0;
          for (i32 j = 0; j < n; ++j) listed |= rows[j].userId == top[i].userId;
          if (!listed) {
            rows[n++] = top[i];
            ++added;
          }
        }
      }
      std::sort(rows, rows + n, [](const ClientEntry& a, const ClientEntry& b) { return a.globalRank < b.globalRank; });
      call = Client_QueueDownload(board, mode, rows, n);
    }
  }
  Client_Unlock();
  return call;
}

u32 Client_ReadEntry(u64 entries, i32 index, ClientEntry* out) {
  Client_Lock();
  u32 ok = 0;
  if (s_Started && out && entries && s_Settings.failures[CLIENT_OP_READ_ENTRY] == CLIENT_FAIL_NONE) {
    const EntrySet& set = s_EntrySets[entries % CLIENT_ENTRY_SETS];
    if (set.handle == entries && index >= 0 && index < set.count) {
      *out = set.rows[index];
      ok = 1;
    }
  }
  Client_Unlock();
  return ok;
}

// --- Crash note -------------------------------------------------------------------------------

static u32 Client_AppendNumber(char* out, u32 at, i64 value) {
  char digits[24];
  u32 n = 0;
  u64 magnitude = value < 0 ? static_cast<u64>(-(value + 1)) + 1 : static_cast<u64>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) out[at++] = '-';
  while (n) out[at++] = digits[--n];
  return at;
}

static u32 Client_AppendText(char* out, u32 at, const char* text) {
  while (*text) out[at++] = *text++;
  return at;
}

void Client_WriteCrashNote(i32 code) {
  if (!s_CrashPath[0]) return;
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  char note[128];
  u32 n = Client_AppendText(note, 0, "crash: signal ");
  n = Client_AppendNumber(note, n, code);
  n = Client_AppendText(note, n, "\ntime: ");
  n = Client_AppendNumber(note, n, static_cast<i64>(now.tv_sec));
  n = Client_AppendText(note, n, " seconds since 1970\n");
  int fd = open(s_CrashPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  ssize_t written = write(fd, note, n);
  (void)written;
  close(fd);
}

// --- Controls ------------------------------------------------------------------------------------

void Client_UseSettings(const ClientSettings* settings) {
  Client_Lock();
  s_HasOverride = settings != nullptr;
  if (settings) s_Override = *settings;
  Client_Unlock();
}

void Client_SetSignedIn(u32 signedIn) {
  Client_Lock();
  s_SignedIn = signedIn != 0;
  Client_Unlock();
}

void Client_ScheduleSignedIn(u32 pumpCount, u32 signedIn) {
  Client_Lock();
  ScheduledSignIn* slot = &s_Schedule[0];
  for (ScheduledSignIn& s : s_Schedule) {
    if (!s.pump) {
      slot = &s;
      break;
    }
    if (s.pump < slot->pump) slot = &s;
  }
  *slot = {pumpCount, signedIn != 0 ? 1u : 0u};
  Client_Unlock();
}

u32 Client_GetReplyTimeoutMs(void) {
  Client_Lock();
  u32 ms = s_Started ? s_Settings.replyTimeoutMs : 0;
  Client_Unlock();
  return ms;
}

void Client_SetFailure(u32 op, u32 mode) {
  if (op >= CLIENT_OP_COUNT || mode > CLIENT_FAIL_EXTRA) return;
  Client_Lock();
  s_Settings.failures[op] = mode;
  Client_Unlock();
}

void Client_SetLatency(u32 pumps) {
  Client_Lock();
  s_Settings.latency = pumps < 1 ? 1 : pumps;
  Client_Unlock();
}

void Client_ShowOverlay(u8 active) {
  Client_Lock();
  if (s_Started) {
    ClientEvent event = {};
    event.kind = CLIENT_EVENT_OVERLAY;
    event.result = CLIENT_RESULT_OK;
    event.overlayActive = active;
    Client_QueueEvent(event, 1);
  }
  Client_Unlock();
}

u32 Client_GetPumpCount(void) {
  Client_Lock();
  u32 count = s_PumpCount;
  Client_Unlock();
  return count;
}
