// The Steam layer: start-up and shutdown of the online service, the
// per-frame callback pump, the user's identity and language, the friends
// list, achievements (the game's trophies) and the crash-dump entry. The
// leaderboard requests are in steam/steam_leaderboard.h.
//
// Every service request is refused (g_SteamLastResult = -3, nothing asked of
// the service) while a leaderboard job runs, before start-up, and when its
// feature bit is clear. Everything here runs on the main thread.
#pragma once
#include "source/os/common/types.h"

#define STEAM_FEATURE_ACHIEVEMENTS 1u
#define STEAM_FEATURE_LEADERBOARDS 2u
#define STEAM_FEATURE_FRIENDS 8u
#define STEAM_FEATURES_DEFAULT 11u

#define STEAM_RESULT_REFUSED (-3)

#define STEAM_NAME_TABLE_SIZE 64
#define STEAM_NAME_SIZE 256  // 255 characters and the terminator

struct FriendRecord {
  char personaName[64];  // at most 63 characters, zero-terminated
  u64 steamId;
};
static_assert(sizeof(FriendRecord) == 72, "FriendRecord layout");

extern u32 g_SteamFeatures;
extern u32 g_SteamInitialised;
extern u32 g_SteamBusy;
extern i32 g_SteamLastResult;
extern char g_AchievementNames[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];

// 0 started, -1 failed (the service is not there or the stats request was refused).
i32 Steam_Init(void);
i32 Steam_Shutdown(void);
// Runs the service's callbacks once: every callback and call result of the
// layer is delivered here, on the main thread.
i32 Steam_Update(void);

u32 Steam_IsLoggedOn(void);
u32 Steam_IsBusy(void);
i32 Steam_GetLastResult(void);
// The signed-in user's 64-bit ID (names the save folder and keys the save
// file); a fixed fallback ID while the service is not started.
u64 Steam_GetUserId(void);

// The guard of every service request: 1 when it may run; otherwise 0 and
// g_SteamLastResult = -3.
u32 Steam_CanRequest(u32 featureBit);

i32 Achievement_Init(void);
// 0 stored, -1 failed, -3 refused; also left in g_SteamLastResult.
i32 Achievement_Unlock(i32 id);
// 2 achieved, 0 not achieved or refused; g_SteamLastResult untouched.
i32 Achievement_GetState(i32 id);
// Fills at most maximum records in the service's order; the result (0, or -3)
// goes to g_SteamLastResult only.
void Friends_GetList(i32 maximum, FriendRecord* records, i32* outCount);
// Writes user 1; the prompt is not shown on this platform.
i32 Steam_GetActiveUser(i32* outUser, const char* prompt);

// Engine language code of the service's current game language.
i32 Language_FromSteam(void);
// The same table for a given name (compared without regard to case).
i32 Language_FromName(const char* name);

// Called from the crash handler: must not allocate, safe in a signal handler.
void Steam_WriteMiniDump(u32 code, void* pointers);
