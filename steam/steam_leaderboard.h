// Leaderboard requests. Each runs as one background job on one queue, so the
// main thread keeps drawing while the service answers. Starting a request
// sets the Steam layer's busy flag; the job's completion (on the main thread)
// clears it and leaves the job's result in g_SteamLastResult:
//   0 done, -1 the upload failed or the download reported an I/O failure,
//   -6 an entry could not be read (own rank: the player has no entry),
//   -7 the board was not found.
// The arrays, counts and ranks passed in are written by the job thread after
// the call returns: they must stay valid until Steam_IsBusy reads 0 again
// (static storage, never the caller's stack). A null rank pointer is allowed.
#pragma once
#include "source/os/common/job.h"
#include "source/os/common/types.h"
#include "steam/steam.h"

struct SteamLeaderboardEntry {
  char personaName[32];  // at most 31 characters, zero-terminated
  i64 score;             // the entry's 32-bit score, sign-extended
  u32 rank1;             // the global rank, three times
  u32 rank2;
  u32 rank3;
  u32 last;  // 0
};
static_assert(sizeof(SteamLeaderboardEntry) == 56, "SteamLeaderboardEntry layout");

extern JobQueue* g_LeaderboardQueue;
extern char g_LeaderboardNames[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];
// How long a job waits for each call result before it gives up.
extern u32 g_SteamLeaderboardTimeoutMs;
// 1: Steam_Update settles the running job before and after each pump
// (SteamLeaderboard_Settle), so that requests end on a fixed frame. the platform
// turns it on for headless runs, beside the virtual clock.
extern u32 g_SteamLeaderboardLockstep;

i32 SteamLeaderboard_Init(void);
// Ends a waiting job at once and destroys the queue (delivering its completion).
void SteamLeaderboard_Shutdown(void);

// Each returns what it left in g_SteamLastResult: 0 started, -3 refused,
// -1 the job could not be queued.
i32 SteamLeaderboard_RecordScore(i32 board, u32 scoreLow, u32 scoreHigh, u32* outRank);
// entries must hold last - first + 1 rows.
i32 SteamLeaderboard_GetScores(i32 board, i32 first, i32 last, SteamLeaderboardEntry* entries, u32* outCount);
i32 SteamLeaderboard_GetPlayerRank(i32 board, u32* outRank);
// entries must hold one row per listed friend.
i32 SteamLeaderboard_GetFriendScores(i32 board, const FriendRecord* friends, i32 friendCount,
                                     SteamLeaderboardEntry* entries, u32* outCount);

// Lockstep only: returns once the running job is parked on a reply not yet
// delivered, or its body has returned (at most about two seconds).
void SteamLeaderboard_Settle(void);

void SteamLeaderboard_OnJobDone(JobRecord* job, void* arguments, u32 resultKind, i32 resultValue);
