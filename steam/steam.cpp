// The Steam layer over the online-service client (steam/client/).
#include "steam/steam.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "source/os/linux/platform.h"
#include "steam/client/client.h"
#include "steam/steam_leaderboard.h"
#include "steam/steam_namelist.h"

// Reported while the service is not started, so that a save path can still be made.
#define STEAM_FALLBACK_USER_ID 76561197960265729ull

// These four globals are shared with the leaderboard code: the feature bits, the started flag and
// the busy flag form the gate in Steam_CanRequest, and requests leave their outcome in
// g_SteamLastResult. The default of 11 is 1 + 2 + 8, so achievements, leaderboards and friends all
// start switched on.
u32 g_SteamFeatures = STEAM_FEATURES_DEFAULT;
u32 g_SteamInitialised = 0;
// Set to 1 when a leaderboard job is queued and cleared by its completion callback, so one job at
// most is outstanding.
u32 g_SteamBusy = 0;
i32 g_SteamLastResult = 0;
char g_AchievementNames[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];

// Set when the user's stats have arrived; nothing reads it, the service
// itself refuses achievement calls until then.
static std::atomic<u32> s_StatsReceived{0};

// --- Callbacks, registered before start-up --------------------------------------------

static void Steam_OnOverlayEvent(const ClientEvent* event) { Steam_OnOverlayActivated(event->overlayActive); }

static void Steam_OnStatsReceived(const ClientEvent* event) {
  if (event->result == CLIENT_RESULT_OK) s_StatsReceived.store(1);
}

// Achievement_Unlock takes its result straight from the client calls' return values, so the two
// stored events need no work here.
static void Steam_OnStatsStored(const ClientEvent*) {}
static void Steam_OnAchievementStored(const ClientEvent*) {}

static void Steam_UnregisterCallbacks(void) {
  Client_Unlisten(CLIENT_EVENT_OVERLAY, Steam_OnOverlayEvent);
  Client_Unlisten(CLIENT_EVENT_STATS_RECEIVED, Steam_OnStatsReceived);
  Client_Unlisten(CLIENT_EVENT_STATS_STORED, Steam_OnStatsStored);
  Client_Unlisten(CLIENT_EVENT_ACHIEVEMENT_STORED, Steam_OnAchievementStored);
}

static i32 Steam_RegisterCallbacks(void) {
  Client_Listen(CLIENT_EVENT_OVERLAY, Steam_OnOverlayEvent);
  Client_Listen(CLIENT_EVENT_STATS_RECEIVED, Steam_OnStatsReceived);
  Client_Listen(CLIENT_EVENT_STATS_STORED, Steam_OnStatsStored);
  Client_Listen(CLIENT_EVENT_ACHIEVEMENT_STORED, Steam_OnAchievementStored);
  // Steam_Shutdown does not remove the listeners; this does, at normal process exit. The pairs in
  // both functions must match.
  atexit(Steam_UnregisterCallbacks);
  return 0;
}

// The value is unused: initialising it makes the registration run during static initialisation,
// before Steam_Init starts the client.
static const i32 s_CallbacksRegistered = Steam_RegisterCallbacks();

// --- Start-up, shutdown, pump ---------------------------------------------------------------

i32 Achievement_Init(void) {
  // Cleared before the request, so the reset cannot wipe out the arrival it is meant to record.
  s_StatsReceived.store(0);
  if (!Client_RequestStats()) return -1;
  // The result is not checked, so a name list that fails to load does not stop start-up.
  SteamNameList_Load(STEAM_TROPHY_LIST_PATH, g_AchievementNames);
  return 0;
}

i32 Steam_Init(void) {
  (void)s_CallbacksRegistered;
  if (!Client_Start()) return -1;
  if ((g_SteamFeatures & STEAM_FEATURE_ACHIEVEMENTS) && Achievement_Init() != 0) {
    Client_Stop();
    return -1;
  }
  // A zero timeout from the client keeps the current value. This is set before the job queue
  // exists, so every job waits with the final limit.
  if (Client_GetReplyTimeoutMs()) g_SteamLeaderboardTimeoutMs = Client_GetReplyTimeoutMs();
  if ((g_SteamFeatures & STEAM_FEATURE_LEADERBOARDS) && SteamLeaderboard_Init() != 0) {
    Client_Stop();
    return -1;
  }
  g_SteamBusy = 0;
  g_SteamLastResult = 0;
  // Raised last: Steam_CanRequest refuses everything until each enabled part has started.
  g_SteamInitialised = 1;
  return 0;
}

i32 Steam_Shutdown(void) {
  // The leaderboard queue goes first: its job may be waiting for a call
  // result that only the frame loop's pump would have delivered.
  SteamLeaderboard_Shutdown();
  g_SteamInitialised = 0;
  // Stopped last, because the leaderboard shutdown still unbinds its calls through the client.
  Client_Stop();
  return 0;
}

i32 Steam_Update(void) {
  // In lockstep, this lets the job park on its wait before the pump delivers; the second call lets
  // it act on what arrived. Otherwise both return at once.
  SteamLeaderboard_Settle();
  Client_Pump();
  SteamLeaderboard_Settle();
  return 0;
}

u32 Steam_IsLoggedOn(void) { return Client_IsSignedIn(); }
u32 Steam_IsBusy(void) { return g_SteamBusy; }
i32 Steam_GetLastResult(void) { return g_SteamLastResult; }

u64 Steam_GetUserId(void) {
  u64 id = Client_GetUserId();
  return id ? id : STEAM_FALLBACK_USER_ID;
}

i32 Steam_GetActiveUser(i32* outUser, const char*) {
  if (outUser) *outUser = 1;
  return 0;
}

u32 Steam_CanRequest(u32 featureBit) {
  // A refusal overwrites the previous result with -3; when a running job caused it, that job's
  // completion later replaces the -3.
  if ((g_SteamFeatures & featureBit) && g_SteamInitialised == 1 && g_SteamBusy != 1) return 1;
  g_SteamLastResult = STEAM_RESULT_REFUSED;
  return 0;
}

// --- Achievements and friends --------------------------------------------------------------

static u32 Steam_IsTableId(i32 id) { return id >= 0 && id < STEAM_NAME_TABLE_SIZE; }

i32 Achievement_Unlock(i32 id) {
  if (!Steam_CanRequest(STEAM_FEATURE_ACHIEVEMENTS)) return STEAM_RESULT_REFUSED;
  i32 result = -1;
  // The chain stops at the first failure: id 64 gives -1 without indexing the table, and stats are
  // stored only after the set succeeded.
  if (Steam_IsTableId(id) && Client_SetAchievement(g_AchievementNames[id]) && Client_StoreStats()) result = 0;
  g_SteamLastResult = result;
  return result;
}

i32 Achievement_GetState(i32 id) {
  // Repeats the conditions of Steam_CanRequest instead of calling it, since that would write
  // g_SteamLastResult. Keep the two in step.
  if ((g_SteamFeatures & STEAM_FEATURE_ACHIEVEMENTS) == 0 || g_SteamInitialised != 1 || g_SteamBusy == 1) return 0;
  u32 achieved = 0;
  if (Steam_IsTableId(id)) Client_GetAchievement(g_AchievementNames[id], &achieved);
  return achieved ? 2 : 0;
}

void Friends_GetList(i32 maximum, FriendRecord* records, i32* outCount) {
  // On refusal outCount is left unwritten, so the caller must set it beforehand or check
  // g_SteamLastResult.
  if (!Steam_CanRequest(STEAM_FEATURE_FRIENDS)) return;
  i32 n = Client_GetFriendCount();
  if (n < 0) n = 0;  // the service answers -1 while signed out
  if (n > maximum) n = maximum;
  // A negative maximum makes n negative again: 5 friends with maximum -1 gives -1, then 0 here.
  if (n < 0 || !records) n = 0;
  if (outCount) *outCount = n;
  for (i32 i = 0; i < n; ++i) {
    u64 id = Client_GetFriendByIndex(i);
    memset(&records[i], 0, sizeof records[i]);
    Client_GetPersonaName(id, records[i].personaName, sizeof records[i].personaName);
    records[i].steamId = id;
  }
  g_SteamLastResult = 0;
}

// --- Language ---------------------------------------------------------------------------------

struct LanguageRow {
  const char* name;
  // Codes are not unique: both Chinese names give 71, and brazilian and portuguese both give 293,
  // so a code cannot be turned back into one name.
  i32 code;
};

// Tried in this order; the first match wins.
static const LanguageRow s_Languages[] = {
    {"brazilian", 293}, {"bulgarian", 54},  {"czech", 87},     {"danish", 89},     {"dutch", 96},
    {"english", 104},   {"finnish", 116},   {"french", 119},   {"german", 131},    {"hungarian", 153},
    {"italian", 172},   {"japanese", 173},  {"koreana", 197},  {"norwegian", 266}, {"polish", 291},
    {"portuguese", 293}, {"romanian", 302}, {"russian", 305},  {"schinese", 71},   {"spanish", 339},
    {"swedish", 346},   {"tchinese", 71},   {"thai", 356},     {"turkish", 370},
};

// Returned for a null or unlisted name; no row in the table uses this code.
#define LANGUAGE_OTHER 405

i32 Language_FromName(const char* name) {
  if (!name) return LANGUAGE_OTHER;
  for (const LanguageRow& row : s_Languages) {
    // Whole names are compared: "English" gives 104, but "eng" falls through to 405.
    if (strcasecmp(row.name, name) == 0) return row.code;
  }
  return LANGUAGE_OTHER;
}

i32 Language_FromSteam(void) {
  char language[CLIENT_LANGUAGE_SIZE];
  Client_GetLanguage(language, sizeof language);
  return Language_FromName(language);
}

// --- Crash dump ---------------------------------------------------------------------------------

void Steam_WriteMiniDump(u32 code, void*) { Client_WriteCrashNote(static_cast<i32>(code)); }
