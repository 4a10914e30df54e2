// The online layer's state, views, the per-frame pump, the friends list and
// the uploads. The fetch of a board and the paging are in online_fetch.cpp,
// the drawing in online_draw.cpp.
#include "game/frontend/online.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/foundation/loc.h"
#include "game/foundation/text.h"
#include "game/frontend/highscores.h"
#include "game/frontend/msgbox.h"
#include "game/frontend/savedata.h"
#include "source/os/linux/trace.h"

// Holds the state the online layer shares and moves it along once a frame. Online_Update looks at
// the log-on first, then gets the friends list once, then polls either the fetch or the uploads,
// depending on g_OnlineState. Steam jobs go on after the call that started them, so progress is
// kept in handles, which the poll functions settle once Steam_IsBusy returns 0. Downloads land in
// g_LeaderboardFetch, and Online_PublishSet copies finished views to g_LeaderboardDisplay, from
// which the screen takes its rows.
enum { NOTICE_SIGNED_OUT = 4, NOTICE_CONNECTION_LOST = 5 };

// Row counts are set here as well as by Online_Init, so that a view is never
// drawn with a row count of 0.
static LeaderboardSet Online_EmptySet(void) {
  LeaderboardSet set = {};
  set.player.rowCount = 1;
  set.top.rowCount = ONLINE_TOP_ROWS;
  set.range.rowCount = ONLINE_RANGE_ROWS;
  set.friends.rowCount = 9;
  return set;
}

i32 g_OnlineState = ONLINE_STATE_LOST;
LeaderboardSet g_LeaderboardFetch = Online_EmptySet();
LeaderboardSet g_LeaderboardDisplay = Online_EmptySet();
LeaderboardCache g_LeaderboardCache = {{}, -1, 0, 0, LEADERBOARD_CACHE_EMPTY, 0, 0};
i32 g_OnlineHandles[ONLINE_REQUEST_COUNT] = {-1, -1, -1, -1};
OnlineUpload g_OnlineUploads[ONLINE_UPLOADS_MAX] = {{-1, 0, 0}, {-1, 0, 0}};
i32 g_OnlineUploadCount = 0;
FriendRecord g_OnlineFriends[ONLINE_FRIENDS_MAX] = {};
i32 g_OnlineFriendCount = 0;
i32 g_OnlineFriendsRequested = 0;
i32 g_OnlineFriendsComplete = 0;
i32 g_OnlineFetchBoard = ONLINE_BOARD_NONE;
i32 g_OnlineShownBoard = ONLINE_BOARD_NONE;
i32 g_OnlineFetchTab = ONLINE_TAB_GLOBAL;
i32 g_OnlineShownTab = ONLINE_TAB_GLOBAL;
i32 g_OnlineListPos = 2;
i32 g_OnlinePageKind = ONLINE_PAGE_FETCH;
i32 g_OnlineViewOpen = 0;
u32 g_OnlineLoggedOnNote = 0;

// The new global rank of an upload: nobody reads it, but the job writes it
// after the call returns, so it lives here.
static u32 s_UploadRankSink = 0;

// --- Views ----------------------------------------------------------------------

i32 LeaderboardEntry_IsSpecial(const LeaderboardEntry* entry) { return entry->displayRank == 1; }

// memset wipes rowCount too, so a caller that wants to keep the old count must read it first and
// pass it in, as Online_PublishSet does.
void LeaderboardView_Init(LeaderboardView* view, u32 rowCount) {
  memset(view, 0, sizeof *view);
  for (LeaderboardEntry& row : view->rows) snprintf(row.name, sizeof row.name, "---");
  for (LeaderboardRankedRow& row : view->ranked) snprintf(row.entry.name, sizeof row.entry.name, "---");
  view->rowCount = rowCount;
}

// Works in place because each pass adds at most one byte, so the write index o cannot overtake the
// read index i. At most limit - 1 bytes are read, which leaves room for the closing 0.
void Online_SanitizeName(char* name, i32 limit) {
  i32 o = 0;
  for (i32 i = 0; name[i] != 0 && i < limit - 1; ++i) {
    const u8 c = static_cast<u8>(name[i]);
    if (Text_IsButtonGlyph(c)) {
      name[o++] = '?';
    } else if (Text_IsExtendedChar(c)) {
      // A two-byte character becomes one "?"; as the first byte there is no
      // earlier byte to stand for it, so it becomes "?" in place.
      if (o > 0) name[o - 1] = '?';
      else name[o++] = '?';
    } else {
      name[o++] = static_cast<char>(c);
    }
    // With a limit of 20, bytes 16, 17 and 18 each turn the last written character into a dot: a
    // plain 17-letter name becomes 16 letters and one dot, a 25-letter one 16 letters and three
    // dots.
    if (i >= limit - 4 && o > 0) name[o - 1] = '.';
  }
  name[o] = 0;
}

// Settles a finished job: while the layer is busy the handle stays pending, and a failed job
// leaves an empty view. In the player's rank request usedCount is 0, so the loop does not run and
// the rank the job wrote survives.
void Online_PollView(i32* handle, LeaderboardView* view) {
  if (Steam_IsBusy()) return;
  *handle = ONLINE_HANDLE_IDLE;
  if (Steam_GetLastResult() != 0) {
    view->usedCount = 0;
    return;
  }
  if (view->usedCount > LEADERBOARD_VIEW_ROWS) view->usedCount = LEADERBOARD_VIEW_ROWS;
  view->total = view->usedCount;
  for (u32 i = 0; i < view->usedCount; ++i) {
    // A job fills either the plain rows or the ranked ones. Both are treated alike, so one
    // function serves the player, top and friends views.
    LeaderboardEntry* rows[2] = {&view->rows[i], &view->ranked[i].entry};
    const LeaderboardEntry* previous[2] = {i ? &view->rows[i - 1] : nullptr, i ? &view->ranked[i - 1].entry : nullptr};
    for (i32 k = 0; k < 2; ++k) {
      LeaderboardEntry* row = rows[k];
      // The delivered rank is saved before the shown rank is recounted by distinct scores:
      // delivered 7, 8, 9 with scores 500, 500, 400 are shown as 7, 7, 8.
      row->rank = row->displayRank;
      if (previous[k]) {
        row->displayRank = row->score == previous[k]->score ? previous[k]->displayRank : previous[k]->displayRank + 1;
      }
      row->name[sizeof row->name - 1] = 0;
      Online_SanitizeName(row->name, LEADERBOARD_NAME_LIMIT);
    }
    view->ranked[i].phase = ONLINE_PHASE_ENTRY;
    view->ranked[i].hasEntry = view->ranked[i].entry.rank != 0;
  }
}

static void Online_CopyView(const LeaderboardView* from, LeaderboardView* to, i32 ranked) {
  if (ranked) memcpy(to->ranked, from->ranked, sizeof to->ranked);
  else memcpy(to->rows, from->rows, sizeof to->rows);
  to->usedCount = from->usedCount;
  to->total = from->total;
}

// Also runs the other way: after a cancel Online_EndFetch copies the display set back over the
// fetch set. The friends view is left out, so the fetch set keeps its friends rows for paging.
void Online_PublishSet(const LeaderboardSet* from, LeaderboardSet* to) {
  const u32 topRows = to->top.rowCount;
  LeaderboardView_Init(&to->top, topRows);
  Online_CopyView(&from->top, &to->top, 0);
  Online_CopyView(&from->range, &to->range, 0);
  Online_CopyView(&from->player, &to->player, 1);
}

// --- Start-up and the view calls ----------------------------------------------------

i32 Online_Start(void) { return 1; }

i32 Online_Init(void) {
  if (g_OnlineState != ONLINE_STATE_LOST) return 1;
  for (LeaderboardSet* set : {&g_LeaderboardFetch, &g_LeaderboardDisplay}) {
    LeaderboardView_Init(&set->player, 1);
    LeaderboardView_Init(&set->top, ONLINE_TOP_ROWS);
    LeaderboardView_Init(&set->range, ONLINE_RANGE_ROWS);
    LeaderboardView_Init(&set->friends, 9);
  }
  for (OnlineUpload& upload : g_OnlineUploads) upload.handle = ONLINE_HANDLE_IDLE;
  g_OnlineState = ONLINE_STATE_READY;
  return 1;
}

// Dropping the counts is enough, since the drawing shows no row at or beyond usedCount.
static void Online_ClearDisplay(void) {
  g_LeaderboardDisplay.player.usedCount = 0;
  g_LeaderboardDisplay.top.usedCount = 0;
  g_LeaderboardDisplay.range.usedCount = 0;
  g_LeaderboardDisplay.friends.usedCount = 0;
}

void Online_OpenView(i32 open, i32) {
  if (open && !g_OnlineViewOpen) Online_ClearDisplay();
  g_OnlineViewOpen = open ? 1 : 0;
}

i32 Online_IsViewOpen(void) { return g_OnlineViewOpen; }
i32 Online_GetState(void) { return g_OnlineState; }
void Online_SetReady(void) { g_OnlineState = ONLINE_STATE_READY; }
void Online_SetListPos(i32 position) { g_OnlineListPos = position; }

// The outgoing tab is kept as the shown one, so a cancelled fetch can return to it in
// Online_EndFetch. The tab switches before Online_StartFetch checks the state, so call this while
// READY.
i32 Online_SetTab(i32 tab) {
  if (tab == g_OnlineFetchTab) return 0;
  g_OnlineShownTab = g_OnlineFetchTab;
  g_OnlineFetchTab = tab;
  return Online_StartFetch(g_OnlineFetchBoard);
}

i32 Online_UpdateLoggedOn(void) {
  if (!Steam_IsBusy()) g_OnlineLoggedOnNote = Steam_IsLoggedOn();
  return 0;
}

// Stops no job: CANCELLING makes Online_PollRequests wait for the running one, ask for nothing
// more and then restore the fetch set. Views still pending are emptied, since their rows may be
// incomplete.
void Online_Cancel(void) {
  if (g_OnlineState != ONLINE_STATE_FETCHING && g_OnlineState != ONLINE_STATE_UPLOADING) return;
  LeaderboardView* views[ONLINE_REQUEST_COUNT] = {&g_LeaderboardFetch.player, &g_LeaderboardFetch.top,
                                                   &g_LeaderboardFetch.range, &g_LeaderboardFetch.friends};
  for (i32 k = 0; k < ONLINE_REQUEST_COUNT; ++k) {
    if (g_OnlineHandles[k] == ONLINE_HANDLE_PENDING) views[k]->usedCount = 0;
  }
  g_OnlineState = ONLINE_STATE_CANCELLING;
}

// --- Uploads ----------------------------------------------------------------------------

static void Online_ShowNotice(i32 row) { MsgBox_Show(Loc_Get(LOC_PLATFORM, row)); }

// While the layer is busy the handle stays at WAITING and Online_PollUploads calls again. A board
// outside 0 to 50 sends nothing, but its handle is already PENDING, so the next free poll ends it
// like a real upload.
void Online_UploadScore(i32 index) {
  OnlineUpload* upload = &g_OnlineUploads[index];
  upload->handle = ONLINE_UPLOAD_WAITING;
  if (Steam_IsBusy()) return;
  upload->handle = ONLINE_HANDLE_PENDING;
  if (upload->board < 0 || upload->board > ONLINE_BOARD_MAX) return;
  // The service keeps 32-bit scores: a larger one is sent as the best it can hold.
  i64 score = upload->score;
  if (score < 0) score = 0;
  // A score of 3000000000 goes out as 2147483647 and a negative one as 0, so the upper half passed
  // below is 0.
  if (score > INT_MAX) score = INT_MAX;
  const u64 bits = static_cast<u64>(score);
  SteamLeaderboard_RecordScore(upload->board, static_cast<u32>(bits), static_cast<u32>(bits >> 32), &s_UploadRankSink);
}

// Returns 1 on each path, whether or not anything is sent. A player still logged off after
// AgeCheck_Update gets a notice and online scores are disabled; while they are, further calls end
// at the first test.
i32 Online_SubmitScores(const i32* boards, const i64* scores, i32 count) {
  if (HighScores_IsOnlineDisabled()) return 1;
  if (!Steam_IsLoggedOn()) {
    AgeCheck_Update();
    if (!Steam_IsLoggedOn()) {
      Online_ShowNotice(NOTICE_SIGNED_OUT);
      HighScores_SetOnlineDisabled(1);
      return 1;
    }
  }
  if (count > ONLINE_UPLOADS_MAX) count = ONLINE_UPLOADS_MAX;
  if (count < 0) count = 0;
  g_OnlineState = ONLINE_STATE_UPLOADING;
  g_OnlineUploadCount = count;
  for (i32 i = 0; i < count; ++i) {
    g_OnlineUploads[i].board = boards[i];
    g_OnlineUploads[i].score = scores[i];
  }
  // If the first upload makes the layer busy, the second stays WAITING until Online_PollUploads
  // gets to it.
  for (i32 i = 0; i < count; ++i) Online_UploadScore(i);
  return 1;
}

// The loop runs in order, so the poll that ends upload 0 can start upload 1 in the same call; that
// one then counts as unfinished. A count of 0 returns 1 at once.
i32 Online_PollUploads(void) {
  i32 done = 1;
  for (i32 i = 0; i < g_OnlineUploadCount; ++i) {
    OnlineUpload* upload = &g_OnlineUploads[i];
    if (upload->handle == ONLINE_UPLOAD_WAITING) Online_UploadScore(i);
    else if (upload->handle == ONLINE_HANDLE_PENDING && !Steam_IsBusy()) upload->handle = ONLINE_HANDLE_IDLE;
    if (upload->handle != ONLINE_HANDLE_IDLE) done = 0;
  }
  if (!done) return 0;
  g_OnlineUploadCount = 0;
  return 1;
}

// --- The pump ------------------------------------------------------------------------------

i32 Online_Update(i32 onlineAllowed) {
  if (!Steam_IsLoggedOn()) {
    if (onlineAllowed && g_OnlineState == ONLINE_STATE_UPLOADING) {
      if (!HighScores_IsOnlineDisabled() && !Steam_IsLoggedOn() && !Steam_IsBusy()) HighScores_SetOnlineDisabled(1);
      g_OnlineState = ONLINE_STATE_LOST;
      Online_ShowNotice(NOTICE_CONNECTION_LOST);
    }
    // A fetch is given up: its running job still has to end before the
    // layer is ready again (the screen tells the player once).
    if (g_OnlineState == ONLINE_STATE_FETCHING) Online_Cancel();
    if (g_OnlineState == ONLINE_STATE_CANCELLING) Online_PollRequests();
    return 1;
  }
  if (onlineAllowed) {
    // The list is asked for on a frame when the Steam layer is free, so the
    // request is never refused for being busy; it is synchronous, so the
    // next free frame finds it complete.
    if (!g_OnlineFriendsRequested && !Steam_IsBusy()) {
      g_OnlineFriendsRequested = 1;
      g_OnlineFriendCount = 0;
      Friends_GetList(ONLINE_FRIENDS_MAX, g_OnlineFriends, &g_OnlineFriendCount);
      return 1;
    }
    // Completion is noted on a later frame than the request, and Online_PollRequests asks for the
    // friends' scores only after that.
    if (g_OnlineFriendsRequested && !g_OnlineFriendsComplete) {
      if (!Steam_IsBusy()) g_OnlineFriendsComplete = 1;
      return 1;
    }
  }
  if (g_OnlineState == ONLINE_STATE_FETCHING || g_OnlineState == ONLINE_STATE_CANCELLING) {
    Online_PollRequests();
  } else if (Online_PollUploads()) {
    // Reached from LOST as well: once the player is logged on again and no upload is left, the
    // layer becomes READY here.
    g_OnlineState = ONLINE_STATE_READY;
  }
  return 1;
}

void Online_Trace(void) {
  Trace_SetField("online", g_OnlineState);
  Trace_SetField("hsopen", g_HighScoresOpen);
  Trace_SetField("hsboard", g_OnlineShownBoard == ONLINE_BOARD_NONE ? -1 : g_OnlineShownBoard);
  Trace_SetField("hstab", g_OnlineShownTab);
  Trace_SetField("hscolumn", HighScores_GetColumn());
  Trace_SetField("hstop", g_LeaderboardDisplay.top.usedCount);
  Trace_SetField("hsrange", g_LeaderboardDisplay.range.usedCount);
  Trace_SetField("hsplayer", g_LeaderboardDisplay.player.usedCount);
  Trace_SetField("hsfirst", g_LeaderboardDisplay.range.usedCount ? g_LeaderboardDisplay.range.rows[0].rank : 0);
  Trace_SetField("uploads", g_OnlineUploadCount);
}
