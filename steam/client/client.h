// The online-service client: our offline stand-in for the service the Steam
// layer talks to. It keeps identity, friends, achievements and leaderboards
// on this machine (an SQLite store in the per-user folder) and answers the
// asynchronous calls on a later Client_Pump, on the pumping thread only.
//
// Every call is safe from any thread; events and call replies are delivered
// only inside Client_Pump. After Client_Stop every call answers 0 / false.
#pragma once
#include "source/os/common/types.h"

#define CLIENT_NAME_SIZE 64
#define CLIENT_LANGUAGE_SIZE 32
#define CLIENT_PATH_SIZE 1024
#define CLIENT_MAX_FRIENDS 128

// --- Start-up and the pump ---------------------------------------------------
// Start reads the settings given to Client_UseSettings, else the INI file
// named by QUELT_ONLINE, else the defaults; opens the store. 1 on success.
u32 Client_Start(void);
void Client_Stop(void);
u32 Client_IsStarted(void);
void Client_Pump(void);

// --- Identity and friends -----------------------------------------------------
u32 Client_IsSignedIn(void);
u64 Client_GetUserId(void);
// Lower-case language name ("english" by default); copied into out.
void Client_GetLanguage(char* out, u32 size);
// Number of friends; -1 while signed out (0 when not started).
i32 Client_GetFriendCount(void);
u64 Client_GetFriendByIndex(i32 index);
// Persona name of the user, a friend or any player the store knows; "" when
// unknown. Cut to size - 1 characters.
void Client_GetPersonaName(u64 userId, char* out, u32 size);

// --- Events ---------------------------------------------------------------------
enum ClientEventKind : u32 {
  CLIENT_EVENT_OVERLAY = 0,
  CLIENT_EVENT_STATS_RECEIVED = 1,
  CLIENT_EVENT_STATS_STORED = 2,
  CLIENT_EVENT_ACHIEVEMENT_STORED = 3,
  CLIENT_EVENT_KIND_COUNT = 4,
};

#define CLIENT_RESULT_OK 1
#define CLIENT_RESULT_FAIL 2

struct ClientEvent {
  u32 kind;
  i32 result;   // CLIENT_RESULT_OK or CLIENT_RESULT_FAIL
  u64 userId;
  u8 overlayActive;
  char name[CLIENT_NAME_SIZE];  // the achievement of an ACHIEVEMENT_STORED event
};

typedef void (*ClientEventFn)(const ClientEvent* event);

// Listeners may be added before Client_Start (from static initialisation).
// -1 when the kind is unknown or its listener slots are full.
i32 Client_Listen(u32 kind, ClientEventFn fn);
void Client_Unlisten(u32 kind, ClientEventFn fn);

// --- Stats and achievements -------------------------------------------------------
// Asks for the user's stats; a STATS_RECEIVED event follows on a later pump.
u32 Client_RequestStats(void);
// Refuses unknown names and every name before the stats have arrived.
u32 Client_SetAchievement(const char* name);
u32 Client_GetAchievement(const char* name, u32* outAchieved);
// Writes the changed achievements to the store; queues STATS_STORED and one
// ACHIEVEMENT_STORED per newly unlocked achievement.
u32 Client_StoreStats(void);

// --- Asynchronous calls -----------------------------------------------------------
typedef u64 ClientCall;  // 0: no call was made

enum ClientReplyKind : u32 {
  CLIENT_REPLY_FIND_BOARD = 1,
  CLIENT_REPLY_UPLOAD = 2,
  CLIENT_REPLY_DOWNLOAD = 3,
};

struct ClientReply {
  u32 kind;
  u32 ioFailure;
  u64 board;         // every kind
  u32 found;         // find
  u32 success;       // upload
  i32 score;         // upload: the score sent
  u32 changed;       // upload: the stored score changed
  i32 newRank;       // upload: 1..N
  i32 previousRank;  // upload: 0 when there was no entry
  u64 entries;       // download: handle for Client_ReadEntry
  i32 entryCount;    // download
};

typedef void (*ClientReplyFn)(const ClientReply* reply, void* context);

// A binding lives in its owner's static data and is only touched through
// these calls. Binding replaces (and drops) the call bound before; unbinding
// drops the result of the bound call. A reply that is due before its call is
// bound waits for the binding.
struct ClientBinding {
  ClientCall call;
  ClientReplyFn fn;
  void* context;
};

void Client_Bind(ClientBinding* binding, ClientCall call, ClientReplyFn fn, void* context);
void Client_Unbind(ClientBinding* binding);

enum ClientRange : u32 {
  CLIENT_RANGE_GLOBAL = 0,       // ranks first..last, clipped to 1..N
  CLIENT_RANGE_AROUND_USER = 1,  // ranks relative to the user's own rank
};

struct ClientEntry {
  u64 userId;
  i32 globalRank;
  i32 score;
};

ClientCall Client_FindBoard(const char* name);
// Keeps the better of the stored and the sent score; 0 for an unknown board.
ClientCall Client_UploadScore(u64 board, i32 score);
ClientCall Client_DownloadRange(u64 board, u32 range, i32 first, i32 last);
// Entries of the listed users that have a score, in rank order.
ClientCall Client_DownloadUsers(u64 board, const u64* users, i32 count);
u32 Client_ReadEntry(u64 entries, i32 index, ClientEntry* out);

// --- Crash note ---------------------------------------------------------------------
// Writes a short note (signal, time) to the per-user folder. Safe inside a
// signal handler: no allocation, only open/write/close.
void Client_WriteCrashNote(i32 code);

// --- Settings and the test controls ----------------------------------------------------
enum ClientOp : u32 {
  CLIENT_OP_START = 0,
  CLIENT_OP_REQUEST_STATS = 1,
  CLIENT_OP_SET_ACHIEVEMENT = 2,
  CLIENT_OP_STORE_STATS = 3,
  CLIENT_OP_FIND_BOARD = 4,
  CLIENT_OP_UPLOAD = 5,
  CLIENT_OP_DOWNLOAD = 6,
  CLIENT_OP_READ_ENTRY = 7,
  CLIENT_OP_COUNT = 8,
};

enum ClientFailure : u32 {
  CLIENT_FAIL_NONE = 0,
  CLIENT_FAIL_REFUSE = 1,  // the call answers false / call 0
  CLIENT_FAIL_IO = 2,      // the reply arrives with the I/O failure flag
  CLIENT_FAIL_SILENT = 3,  // the reply never arrives
  CLIENT_FAIL_EXTRA = 4,   // a download answers with five rows more than asked
};

struct ClientFriend {
  u64 id;
  char persona[CLIENT_NAME_SIZE];
};

struct ClientSettings {
  u64 userId;
  char persona[CLIENT_NAME_SIZE];
  char language[CLIENT_LANGUAGE_SIZE];
  u32 signedIn;
  u32 latency;  // pumps from a call to its reply, at least 1
  char databasePath[CLIENT_PATH_SIZE];  // "" = the default in the per-user folder
  u32 friendCount;
  ClientFriend friends[CLIENT_MAX_FRIENDS];
  u32 failures[CLIENT_OP_COUNT];
  u32 replyTimeoutMs;  // how long a leaderboard job waits for a reply; 0 = the layer's default
  u32 signOutAtPump;   // 0 = never
  u32 signInAtPump;    // 0 = never
};

void Client_DefaultSettings(ClientSettings* out);
// Reads an INI file over the given settings. 0, -1 unreadable, -2 malformed
// (a message naming the line goes to stderr).
i32 Client_ReadSettingsFile(const char* path, ClientSettings* inOut);
// Settings for every later Client_Start; null returns to QUELT_ONLINE.
void Client_UseSettings(const ClientSettings* settings);
// The store path that Client_Start uses when the settings name none.
i32 Client_DefaultDatabasePath(char* out, u32 size);

// While running:
void Client_SetSignedIn(u32 signedIn);
// Sign in or out when the pump count reaches the given value. Two changes
// can wait at once; a third replaces the earlier of them.
void Client_ScheduleSignedIn(u32 pumpCount, u32 signedIn);
// The settings' reply timeout in milliseconds, 0 when none was set.
u32 Client_GetReplyTimeoutMs(void);
void Client_SetFailure(u32 op, u32 mode);
void Client_SetLatency(u32 pumps);
// The overlay event reaches the listeners at the next pump.
void Client_ShowOverlay(u8 active);
u32 Client_GetPumpCount(void);

// The achievements and boards this game has registered with the service.
#define CLIENT_APP_ACHIEVEMENT_COUNT 31
#define CLIENT_APP_BOARD_COUNT 51
const char* ClientApp_AchievementName(u32 index);
const char* ClientApp_BoardName(u32 index);
u32 ClientApp_IsAchievement(const char* name);
