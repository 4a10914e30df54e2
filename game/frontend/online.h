// Online leaderboard layer: turns the one-request-at-a-time leaderboard jobs
// into what the high-score screen shows. For one board (0 master, 1..50 the
// zones) and one tab (GLOBAL or FRIENDS) it fetches the player's own row, the
// board's best rows and a five-row list around the player into a fetch set of
// views, and publishes them into the display set once every request is in.
// It also uploads the scores of a completed zone and fetches the friends list
// once a run. Main thread only, pumped once a frame by Online_Update.
//
// A row whose display rank is 1 is special: it holds the board's best score
// (the elite target).
#pragma once
#include <cstddef>

#include "source/os/common/types.h"
#include "steam/steam.h"
#include "steam/steam_leaderboard.h"

enum {
  LEADERBOARD_VIEW_ROWS = 20,
  LEADERBOARD_CACHE_ROWS = 50,
  LEADERBOARD_NAME_LIMIT = 20,
  ONLINE_FRIENDS_MAX = 20,
  ONLINE_UPLOADS_MAX = 2,
  ONLINE_BOARD_MAX = 50,
  ONLINE_BOARD_NONE = 1000000,  // the board being fetched at program start
  ONLINE_RANGE_ROWS = 5,
  ONLINE_TOP_ROWS = 3,
};

enum OnlineState : i32 {
  ONLINE_STATE_LOST = 0,  // not initialised, or the log-on was lost during an upload
  ONLINE_STATE_FETCHING = 2,
  ONLINE_STATE_CANCELLING = 4,
  ONLINE_STATE_UPLOADING = 5,
  ONLINE_STATE_READY = 6,
};

enum OnlineTab : i32 { ONLINE_TAB_GLOBAL = 0, ONLINE_TAB_FRIENDS = 1 };
enum OnlinePageKind : i32 { ONLINE_PAGE_FETCH = 0, ONLINE_PAGE_TOP = 1, ONLINE_PAGE_RANGE = 2 };
enum OnlineRequest : i32 {
  ONLINE_REQUEST_OWN = 0,
  ONLINE_REQUEST_TOP = 1,
  ONLINE_REQUEST_RANGE = 2,
  ONLINE_REQUEST_FRIENDS = 3,
  ONLINE_REQUEST_COUNT = 4,
};
enum { ONLINE_HANDLE_IDLE = -1, ONLINE_HANDLE_PENDING = 0, ONLINE_UPLOAD_WAITING = 1 };
enum { ONLINE_PHASE_RANK = 1, ONLINE_PHASE_ENTRY = 2, ONLINE_PHASE_DONE = 3 };
enum { LEADERBOARD_CACHE_EMPTY = 0, LEADERBOARD_CACHE_DOWNLOADING = 1, LEADERBOARD_CACHE_READY = 2 };

// One row, in the layout the leaderboard jobs write.
struct LeaderboardEntry {
  char name[32];
  i64 score;
  u32 displayRank;  // the rank shown (ties share one); 1 marks a special row
  u32 rank;         // the global rank, or the position in the friends list
  u32 highestRank;  // as delivered, not used
  u32 spare;
};
static_assert(sizeof(LeaderboardEntry) == 56, "LeaderboardEntry layout");
// The jobs write these rows as their own.
static_assert(sizeof(LeaderboardEntry) == sizeof(SteamLeaderboardEntry) &&
                  offsetof(LeaderboardEntry, score) == offsetof(SteamLeaderboardEntry, score) &&
                  offsetof(LeaderboardEntry, displayRank) == offsetof(SteamLeaderboardEntry, rank1) &&
                  offsetof(LeaderboardEntry, rank) == offsetof(SteamLeaderboardEntry, rank2) &&
                  offsetof(LeaderboardEntry, highestRank) == offsetof(SteamLeaderboardEntry, rank3) &&
                  offsetof(LeaderboardEntry, spare) == offsetof(SteamLeaderboardEntry, last),
              "LeaderboardEntry and SteamLeaderboardEntry layouts");

struct LeaderboardRankedRow {
  LeaderboardEntry entry;
  u32 hasEntry;  // 1 when the row holds a real entry
  u32 phase;     // player view: ONLINE_PHASE_*
};

struct LeaderboardView {
  LeaderboardEntry rows[LEADERBOARD_VIEW_ROWS];        // top and range views
  LeaderboardRankedRow ranked[LEADERBOARD_VIEW_ROWS];  // player and friends views
  u32 total;     // rows the last download delivered
  u32 rowCount;  // rows the view shows
  u32 usedCount; // rows holding data
};

struct LeaderboardSet {
  LeaderboardView player;   // 1 row
  LeaderboardView top;      // 3 rows
  LeaderboardView range;    // 5 rows
  LeaderboardView friends;  // 9 rows; only the fetch set's is filled
};

struct LeaderboardCache {
  LeaderboardEntry rows[LEADERBOARD_CACHE_ROWS];
  i32 board;  // -1 none
  u32 firstRank;
  u32 usedCount;
  u32 state;  // LEADERBOARD_CACHE_*
  u32 requestFirst;  // the request the cache is to serve
  u32 requestCount;
};

struct OnlineUpload {
  i32 handle;  // 1 waiting for the Steam layer, 0 running, -1 done
  i32 board;
  i64 score;
};

extern i32 g_OnlineState;
extern LeaderboardSet g_LeaderboardFetch;
extern LeaderboardSet g_LeaderboardDisplay;
extern LeaderboardCache g_LeaderboardCache;
extern i32 g_OnlineHandles[ONLINE_REQUEST_COUNT];
extern OnlineUpload g_OnlineUploads[ONLINE_UPLOADS_MAX];
extern i32 g_OnlineUploadCount;
extern FriendRecord g_OnlineFriends[ONLINE_FRIENDS_MAX];
extern i32 g_OnlineFriendCount;
extern i32 g_OnlineFriendsRequested;
extern i32 g_OnlineFriendsComplete;
extern i32 g_OnlineFetchBoard;
extern i32 g_OnlineShownBoard;
extern i32 g_OnlineFetchTab;
extern i32 g_OnlineShownTab;
extern i32 g_OnlineListPos;
extern i32 g_OnlinePageKind;
extern i32 g_OnlineViewOpen;
extern u32 g_OnlineLoggedOnNote;
extern i32 g_OnlineDotFrames;  // the loading dots' frame counter

// --- Game start-up and tick ---------------------------------------------------
i32 Online_Start(void);
// State 0 only: every view of both sets to "---" rows, uploads idle, state 6.
i32 Online_Init(void);
i32 Online_Update(i32 onlineAllowed);
i32 Online_UpdateLoggedOn(void);
void Online_Draw(void);
// The online fields of the frame's trace.
void Online_Trace(void);

// --- The high-score screen's calls ------------------------------------------------
void Online_OpenView(i32 open, i32 withLoading);
i32 Online_IsViewOpen(void);
i32 Online_GetState(void);
void Online_SetReady(void);
// 1 started, 0 refused (state not 6).
i32 Online_StartFetch(i32 board);
i32 Online_SetTab(i32 tab);
void Online_SetListPos(i32 position);
void Online_PageUp(void);
void Online_PageDown(void);
void Online_TopPageUp(void);
void Online_TopPageDown(void);
void Online_JumpToPlayer(void);
i32 Online_CanPageTopUp(void);
i32 Online_CanPageTopDown(void);
void Online_Cancel(void);
i32 Online_SubmitScores(const i32* boards, const i64* scores, i32 count);

// --- Pieces, for the screen and the tests -----------------------------------------
// Shortens a name in place for display: at most 16 bytes and dots.
void Online_SanitizeName(char* name, i32 limit);
void LeaderboardView_Init(LeaderboardView* view, u32 rowCount);
void LeaderboardView_AssignRanks(LeaderboardView* view, i64 eliteScore, i32 hasElite);
i32 LeaderboardEntry_IsSpecial(const LeaderboardEntry* entry);
void Online_PollView(i32* handle, LeaderboardView* view);
void Online_PollRequests(void);
void Online_PollRangeCache(i32* handle, LeaderboardView* view, i64 eliteScore);
u32 Online_FirstRankAfterElite(i64 eliteScore);
void Online_CopyFromCache(LeaderboardView* view, u32 firstRank, u32 count);
void Online_MergeRange(LeaderboardView* source, const LeaderboardView* target);
void Online_FinishFriends(void);
void Online_StartTop(i32 board, u32 rank);  // rank 0: none given
void Online_StartRange(i32 board, u32 rank);
void Online_StartFriends(i32 board);
i32 Online_IsPlayerElite(const LeaderboardView* player);
void Online_PublishSet(const LeaderboardSet* from, LeaderboardSet* to);
void Online_UploadScore(i32 index);
i32 Online_PollUploads(void);
