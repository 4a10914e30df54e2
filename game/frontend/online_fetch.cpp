// Fetching a board: the player's own rank and entry, the top rows, the range
// around the player through the 50-row cache, the friends' rows; merging
// and publishing; and the paging calls of the high-score screen.
#include <cstring>
#include <initializer_list>

#include "game/frontend/online.h"

// Runs a fetch as a chain of Steam jobs. Online_StartFetch asks for the player's rank; later
// Online_PollRequests calls see each request end and start the next: own entry, top rows, then the
// range on the global tab or the friends' rows on the other. Jobs write straight into the fetch
// set or the cache, so their rows are not to be used until the handle is settled. When nothing is
// pending, Online_EndFetch publishes the set, or restores it after a cancel, and sets READY.
// Global paging re-enters this chain, while friends paging copies rows already loaded.
static LeaderboardView& FetchPlayer(void) { return g_LeaderboardFetch.player; }
static LeaderboardView& FetchTop(void) { return g_LeaderboardFetch.top; }
static LeaderboardView& FetchRange(void) { return g_LeaderboardFetch.range; }
static LeaderboardView& FetchFriends(void) { return g_LeaderboardFetch.friends; }

static void View_ClearRows(LeaderboardView* view) {
  memset(view->rows, 0, sizeof view->rows);
  view->usedCount = 0;
}

static void View_ClearRanked(LeaderboardView* view) {
  memset(view->ranked, 0, sizeof view->ranked);
  view->usedCount = 0;
}

static i32 Online_HasPlayerRow(void) {
  return FetchPlayer().usedCount > 0 && FetchPlayer().ranked[0].hasEntry;
}

static const LeaderboardEntry& PlayerEntry(void) { return FetchPlayer().ranked[0].entry; }

// The elite score: the first top row's, when there is one.
static i32 Online_EliteScore(i64* out) {
  *out = FetchTop().usedCount ? FetchTop().rows[0].score : 0;
  // Tells a real score of 0 from a missing top row, as both leave 0 in *out.
  return FetchTop().usedCount > 0;
}

// The cast relies on the static_asserts in online.h, which hold both row types to the same size
// and field offsets.
static SteamLeaderboardEntry* AsJobRows(LeaderboardEntry* rows) {
  return reinterpret_cast<SteamLeaderboardEntry*>(rows);
}

// --- Starting a fetch ---------------------------------------------------------------

i32 Online_StartFetch(i32 board) {
  if (g_OnlineState != ONLINE_STATE_READY) return 0;
  g_OnlineFetchBoard = board;
  g_OnlineState = ONLINE_STATE_FETCHING;
  // Rows cached by an earlier fetch are dropped, even for the same board. The display counts below
  // go to 0 as well, which keeps Online_MergeRange and Online_MarkEliteTopRows from using old
  // rows.
  g_LeaderboardCache.state = LEADERBOARD_CACHE_EMPTY;
  g_LeaderboardCache.board = -1;
  g_LeaderboardCache.usedCount = 0;
  for (LeaderboardView* view : {&g_LeaderboardDisplay.player, &g_LeaderboardDisplay.top, &g_LeaderboardDisplay.range,
                                &g_LeaderboardDisplay.friends})
    view->usedCount = 0;

  LeaderboardRankedRow& own = FetchPlayer().ranked[0];
  View_ClearRanked(&FetchPlayer());
  g_OnlineHandles[ONLINE_REQUEST_OWN] = ONLINE_HANDLE_PENDING;
  own.phase = ONLINE_PHASE_RANK;
  own.hasEntry = 0;
  // If this is still 0 when the job ends there is no entry to ask for, and Online_PollRequests
  // goes straight to the top rows.
  own.entry.rank = 0;
  SteamLeaderboard_GetPlayerRank(board, &own.entry.rank);
  return 1;
}

// With rank 0 the view starts at 1, or one row above a special player: rank 7 gives rows 6 to 8,
// ranks 1 and 2 give 1 to 3. A pending request is left alone, as its job writes into the same
// rows.
void Online_StartTop(i32 board, u32 rank) {
  i32& handle = g_OnlineHandles[ONLINE_REQUEST_TOP];
  if (handle != ONLINE_HANDLE_IDLE) return;
  handle = ONLINE_HANDLE_PENDING;
  u32 first = rank;
  if (first == 0) {
    first = 1;
    if (Online_HasPlayerRow() && LeaderboardEntry_IsSpecial(&PlayerEntry())) {
      first = PlayerEntry().rank - 1;
      if (first < 2) first = 1;
    }
  }
  View_ClearRows(&FetchTop());
  SteamLeaderboard_GetScores(board, static_cast<i32>(first), static_cast<i32>(first + ONLINE_TOP_ROWS - 1),
                             AsJobRows(FetchTop().rows), &FetchTop().usedCount);
}

void Online_StartFriends(i32 board) {
  i32& handle = g_OnlineHandles[ONLINE_REQUEST_FRIENDS];
  if (handle != ONLINE_HANDLE_IDLE) return;
  View_ClearRanked(&FetchFriends());
  View_ClearRows(&FetchFriends());
  handle = ONLINE_HANDLE_PENDING;
  // With no friends no job starts, but the pending handle still brings a later poll to
  // Online_FinishFriends, which puts the player's own row into the list.
  if (g_OnlineFriendCount <= 0) return;
  const i32 count = g_OnlineFriendCount < ONLINE_FRIENDS_MAX ? g_OnlineFriendCount : ONLINE_FRIENDS_MAX;
  SteamLeaderboard_GetFriendScores(board, g_OnlineFriends, count, AsJobRows(FetchFriends().rows),
                                   &FetchFriends().usedCount);
}

// --- The range cache -------------------------------------------------------------------

static i32 Cache_Holds(i32 board, u32 first, u32 count) {
  // Tests the window asked for, not the rows that arrived, so a board with 12 entries still counts
  // as held and Online_CopyFromCache returns fewer rows. The last test is strict: a window from
  // rank 1 serves five rows starting at 1 to 45, and a start at 46 downloads again.
  const LeaderboardCache& c = g_LeaderboardCache;
  return c.state == LEADERBOARD_CACHE_READY && c.board == board && first >= c.firstRank &&
         first + count < c.firstRank + LEADERBOARD_CACHE_ROWS;
}

static void Cache_Download(i32 board, u32 rank) {
  LeaderboardCache& c = g_LeaderboardCache;
  memset(c.rows, 0, sizeof c.rows);
  c.usedCount = 0;
  c.board = board;
  c.state = LEADERBOARD_CACHE_DOWNLOADING;
  // Rank 100 loads 76 to 125, and ranks up to 25 load 1 to 50. Either way five rows from that rank
  // pass Cache_Holds once the download has worked, so the same request does not download twice.
  c.firstRank = rank > 25 ? rank - 24 : 1;
  SteamLeaderboard_GetScores(board, static_cast<i32>(c.firstRank),
                             static_cast<i32>(c.firstRank + LEADERBOARD_CACHE_ROWS - 1), AsJobRows(c.rows),
                             &c.usedCount);
}

static void Cache_Empty(void) {
  g_LeaderboardCache.state = LEADERBOARD_CACHE_EMPTY;
  g_LeaderboardCache.board = -1;
  g_LeaderboardCache.usedCount = 0;
}

// The rank is the first row wanted. It is stored in the cache record, where Online_PollRangeCache
// picks it up. If the cache already holds the rows no job starts, and the poll just copies them.
void Online_StartRange(i32 board, u32 rank) {
  i32& handle = g_OnlineHandles[ONLINE_REQUEST_RANGE];
  if (handle != ONLINE_HANDLE_IDLE) return;
  handle = ONLINE_HANDLE_PENDING;
  if (rank == 0) {
    if (Online_HasPlayerRow()) {
      rank = LeaderboardEntry_IsSpecial(&PlayerEntry()) ? FetchPlayer().total : PlayerEntry().rank;
    } else {
      rank = FetchTop().total;
    }
  }
  View_ClearRows(&FetchRange());
  if (rank == 0) return;  // the next poll serves the window asked for before
  g_LeaderboardCache.requestFirst = rank;
  g_LeaderboardCache.requestCount = ONLINE_RANGE_ROWS;
  if (!Cache_Holds(board, rank, ONLINE_RANGE_ROWS)) Cache_Download(board, rank);
}

// A tie at the elite score counts even when the cached row's display rank is not 1, because
// Online_MarkEliteTopRows marks top and player rows but not cached ones.
static i32 Cache_IsEliteRow(const LeaderboardEntry& row, i64 eliteScore) {
  const u64 bits = static_cast<u64>(row.score);
  return LeaderboardEntry_IsSpecial(&row) ||
         (static_cast<u32>(bits) == static_cast<u32>(eliteScore) && (bits >> 32) == 0);
}

// Counts elite rows from the start of the window. With firstRank 1, elite score 900 and scores
// 900, 900, 900, 850 the answer is 4. If all 50 rows match, 51 lies outside the window and leads
// to another download.
u32 Online_FirstRankAfterElite(i64 eliteScore) {
  const LeaderboardCache& c = g_LeaderboardCache;
  u32 n = 0;
  while (n < c.usedCount && n < LEADERBOARD_CACHE_ROWS && Cache_IsEliteRow(c.rows[n], eliteScore)) ++n;
  return c.firstRank + n;
}

// Names are shortened in the copy, so the cache keeps them as delivered. A start before the window
// gives an empty view, and one near the end of the data gives fewer than count rows.
void Online_CopyFromCache(LeaderboardView* view, u32 firstRank, u32 count) {
  const LeaderboardCache& c = g_LeaderboardCache;
  u32 n = 0;
  if (firstRank >= c.firstRank) {
    for (u32 index = firstRank - c.firstRank; n < count && n < LEADERBOARD_VIEW_ROWS && index < c.usedCount &&
                                              index < LEADERBOARD_CACHE_ROWS;
         ++n, ++index) {
      view->rows[n] = c.rows[index];
      view->rows[n].name[sizeof view->rows[n].name - 1] = 0;
      Online_SanitizeName(view->rows[n].name, LEADERBOARD_NAME_LIMIT);
    }
  }
  view->usedCount = n;
  view->total = n;
}

// Leaves the handle pending while a download runs, and sets it idle once the view is served or the
// download has failed. A ready cache is served even when the layer is busy, since copying needs no
// job.
void Online_PollRangeCache(i32* handle, LeaderboardView* view, i64 eliteScore) {
  LeaderboardCache& c = g_LeaderboardCache;
  if (c.state == LEADERBOARD_CACHE_DOWNLOADING) {
    if (Steam_IsBusy()) return;
    if (Steam_GetLastResult() != 0) {
      // A refused or failed download claims no window: the next request
      // downloads again, and this one ends with an empty view.
      Cache_Empty();
      *handle = ONLINE_HANDLE_IDLE;
      view->usedCount = 0;
      return;
    }
    c.state = LEADERBOARD_CACHE_READY;
  } else if (c.state != LEADERBOARD_CACHE_READY && Steam_IsBusy()) {
    return;
  }
  *handle = ONLINE_HANDLE_IDLE;
  // A start on an elite row moves past the whole run of them: with elite ranks 1 to 3, a request
  // for rank 2 is served from rank 4.
  u32 r = c.requestFirst;
  if (c.state == LEADERBOARD_CACHE_READY && r >= c.firstRank && r - c.firstRank < c.usedCount &&
      Cache_IsEliteRow(c.rows[r - c.firstRank], eliteScore))
    r = Online_FirstRankAfterElite(eliteScore);
  if (r == 0) r = 1;
  if (Cache_Holds(g_OnlineFetchBoard, r, c.requestCount)) {
    Online_CopyFromCache(view, r, c.requestCount);
    return;
  }
  *handle = ONLINE_HANDLE_PENDING;
  // The moved start is stored, so the next poll goes on from it and not from the rank first asked
  // for.
  c.requestFirst = r;
  c.requestCount = ONLINE_RANGE_ROWS;
  if (!Cache_Holds(g_OnlineFetchBoard, r, ONLINE_RANGE_ROWS)) Cache_Download(g_OnlineFetchBoard, r);
}

// --- Merging, friends ---------------------------------------------------------------------

void Online_MergeRange(LeaderboardView* source, const LeaderboardView* target) {
  // Folds a run of special rows at the start into its last one and fills the freed places from the
  // list shown before. Ranks 1 to 5 with 1 to 3 special become 3, 4, 5; with 5 to 9 on display, 6
  // and 7 are added.
  const u32 usedBefore = source->usedCount;
  u32 kept = usedBefore;
  if (usedBefore > 1 && LeaderboardEntry_IsSpecial(&source->rows[1])) {
    u32 i = 1;
    while (i < usedBefore && LeaderboardEntry_IsSpecial(&source->rows[i])) source->rows[0] = source->rows[i++];
    if (i < usedBefore) {
      const u32 rest = usedBefore - i;
      memmove(&source->rows[1], &source->rows[i], rest * sizeof source->rows[0]);
      kept = 1 + rest;
    } else {
      kept = usedBefore - 1;
    }
  }
  const u32 lastRank = kept ? source->rows[kept - 1].rank : 0;
  u32 k = 0;
  while (k < target->usedCount && target->rows[k].rank <= lastRank) ++k;
  u32 n = 0;
  // Rows of another board or tab must not be mixed in. Where nothing was folded, kept equals
  // usedBefore and n ends at 0.
  if (g_OnlineFetchBoard == g_OnlineShownBoard && g_OnlineFetchTab == g_OnlineShownTab) {
    n = target->usedCount - k;
    if (n > usedBefore - kept) n = usedBefore - kept;
    for (u32 i = 0; i < n; ++i) source->rows[kept + i] = target->rows[k + i];
  }
  source->usedCount = kept + n;
}

// Sorts the ranked rows by rank; the entries move, the flags stay with the
// position. Returns where the row at index `follow` went.
static u32 View_SortRanked(LeaderboardView* view, u32 follow) {
  // The strict comparison leaves equal ranks in their order. When there is no own row,
  // Online_FinishFriends passes a follow value past the last index, which matches nothing and
  // comes back unchanged.
  for (u32 i = 1; i < view->usedCount; ++i) {
    for (u32 j = i; j > 0 && view->ranked[j - 1].entry.rank > view->ranked[j].entry.rank; --j) {
      const LeaderboardEntry swap = view->ranked[j - 1].entry;
      view->ranked[j - 1].entry = view->ranked[j].entry;
      view->ranked[j].entry = swap;
      if (follow == j) follow = j - 1;
      else if (follow == j - 1) follow = j;
    }
  }
  return follow;
}

// Needs sorted rows and replaces each rank by the position in the list. With elite score 900,
// scores 900, 900, 700, 700, 500 are shown as 1, 1, 3, 3, 5. With no elite row in front, 1 stays
// free: 800, 700, 700, 500 become 2, 3, 3, 5.
static void View_AssignDisplayRanks(LeaderboardView* view, i64 eliteScore, i32 hasElite) {
  LeaderboardRankedRow* rows = view->ranked;
  const u32 n = view->usedCount;
  for (u32 k = 0; k < n; ++k) {
    LeaderboardEntry& row = rows[k].entry;
    const i32 elite = hasElite && row.score == eliteScore;
    row.rank = k + 1;
    if (k == 0) {
      row.displayRank = elite ? 1 : 2;
    } else if (elite) {
      row.displayRank = 1;
    } else if (row.score != rows[k - 1].entry.score) {
      row.displayRank = k + 1 + (LeaderboardEntry_IsSpecial(&rows[0].entry) ? 0 : 1);
    } else {
      row.displayRank = rows[k - 1].entry.displayRank;
    }
  }
}

// The order matters: the sort reads the ranks that the second step overwrites.
void LeaderboardView_AssignRanks(LeaderboardView* view, i64 eliteScore, i32 hasElite) {
  View_SortRanked(view, 0);
  View_AssignDisplayRanks(view, eliteScore, hasElite);
}

// Copies up to count friends rows from index into a view's plain rows; 0
// (nothing changed) when the index holds no row.
static u32 Online_RefillFromFriends(LeaderboardView* view, u32 count, i64 index) {
  const LeaderboardView& f = FetchFriends();
  if (index < 0 || index >= static_cast<i64>(f.usedCount)) return 0;
  u32 n = 0;
  for (u32 i = static_cast<u32>(index); n < count && i < f.usedCount; ++i, ++n) view->rows[n] = f.ranked[i].entry;
  view->usedCount = n;
  return n;
}

void Online_FinishFriends(void) {
  LeaderboardView& f = FetchFriends();
  LeaderboardView& player = FetchPlayer();
  if (f.usedCount > LEADERBOARD_VIEW_ROWS) f.usedCount = LEADERBOARD_VIEW_ROWS;
  for (u32 i = 0; i < f.usedCount; ++i) {
    f.ranked[i].entry = f.rows[i];
    f.ranked[i].hasEntry = 1;
  }
  const i32 hasOwn = Online_HasPlayerRow();
  u32 own = LEADERBOARD_VIEW_ROWS;
  if (hasOwn) {
    // The own row goes in front and the sort finds its place. In a full view of 20 the last friend
    // row is dropped to make room.
    const u32 moved = f.usedCount < LEADERBOARD_VIEW_ROWS ? f.usedCount : LEADERBOARD_VIEW_ROWS - 1;
    memmove(&f.ranked[1], &f.ranked[0], moved * sizeof f.ranked[0]);
    f.ranked[0].entry = player.ranked[0].entry;
    f.ranked[0].hasEntry = 1;
    f.usedCount = moved + 1;
    own = 0;
  }
  i64 elite = 0;
  // Has to be read before the top view is cleared below: until then it holds the board's best
  // rows, fetched from rank 1 for this tab.
  const i32 hasElite = Online_EliteScore(&elite);
  own = View_SortRanked(&f, own);
  View_AssignDisplayRanks(&f, elite, hasElite);

  LeaderboardView& top = FetchTop();
  View_ClearRows(&top);
  // The top view is rebuilt from the listed players who have the elite score, at most three; with
  // none it stays empty.
  u32 specials = 0;
  while (specials < f.usedCount && specials < ONLINE_TOP_ROWS && LeaderboardEntry_IsSpecial(&f.ranked[specials].entry)) {
    top.rows[specials] = f.ranked[specials].entry;
    ++specials;
  }
  top.usedCount = specials;
  top.total = f.usedCount;

  player.total = f.usedCount;
  i32 found = 0;
  if (!hasOwn) {
    player.ranked[0].hasEntry = 0;
    player.usedCount = 0;
  } else if (own < f.usedCount) {
    // Copied back because the row's rank is now its position in the list, which friends paging
    // turns into an index.
    player.ranked[0].entry = f.ranked[own].entry;
    player.usedCount = 1;
    found = 1;
  }
  // The range starts at the player's row, or at the last special row when the player is special or
  // absent. A player in fourth place gives index 3, two special rows without a player give 1, and
  // no special row gives -1, raised to 0.
  i64 s = static_cast<i64>(specials) - 1;
  if (found && !LeaderboardEntry_IsSpecial(&PlayerEntry())) s = static_cast<i64>(PlayerEntry().rank) - 1;
  if (s < 0) s = 0;
  LeaderboardView& range = FetchRange();
  View_ClearRows(&range);
  Online_RefillFromFriends(&range, ONLINE_RANGE_ROWS, s);
  range.total = f.usedCount;
}

// The display view is asked too, since a fetched top page further down need not start with a
// special row.
i32 Online_IsPlayerElite(const LeaderboardView* player) {
  if (player->usedCount == 0) return 0;
  const i64 score = player->ranked[0].entry.score;
  for (const LeaderboardView* top : {&g_LeaderboardFetch.top, &g_LeaderboardDisplay.top}) {
    if (top->usedCount && LeaderboardEntry_IsSpecial(&top->rows[0]) && top->rows[0].score == score) return 1;
  }
  return 0;
}

// --- The poll of a fetch ----------------------------------------------------------------------

static void Online_EndFetch(void) {
  // Reset here because Online_StartFetch does not set it, and a leftover ONLINE_PAGE_TOP would
  // keep the next fetch from loading its range.
  g_OnlinePageKind = ONLINE_PAGE_FETCH;
  if (g_OnlineState == ONLINE_STATE_CANCELLING) {
    // After a cancelled page the fetch set matches the display again, so paging goes on from the
    // rows the player sees.
    Online_PublishSet(&g_LeaderboardDisplay, &g_LeaderboardFetch);
    g_OnlineFetchBoard = g_OnlineShownBoard;
    g_OnlineFetchTab = g_OnlineShownTab;
  } else {
    Online_PublishSet(&g_LeaderboardFetch, &g_LeaderboardDisplay);
    g_OnlineShownBoard = g_OnlineFetchBoard;
    g_OnlineShownTab = g_OnlineFetchTab;
  }
  g_OnlineState = ONLINE_STATE_READY;
}

// The display top view marks rows of the elite score only while it holds
// rows of the board and tab being fetched (top paging): after a fresh fetch
// began it is empty, or it would be another board's.
static void Online_MarkEliteTopRows(void) {
  const LeaderboardView& shown = g_LeaderboardDisplay.top;
  if (shown.usedCount && LeaderboardEntry_IsSpecial(&shown.rows[0]) && g_OnlineShownBoard == g_OnlineFetchBoard &&
      g_OnlineShownTab == g_OnlineFetchTab) {
    for (u32 i = 0; i < FetchTop().usedCount; ++i) {
      // With the elite score at ranks 1 to 4, a page delivered as 3, 4, 5 leaves Online_PollView
      // with display ranks 3, 3, 4 and becomes 1, 1, 4 here.
      if (FetchTop().rows[i].score == shown.rows[0].score) FetchTop().rows[i].displayRank = 1;
    }
  }
  if (Online_IsPlayerElite(&FetchPlayer())) FetchPlayer().ranked[0].entry.displayRank = 1;
}

void Online_PollRequests(void) {
  // While cancelling nothing new is asked: the running job is waited for.
  const i32 go = g_OnlineState != ONLINE_STATE_CANCELLING;
  // The blocks stand in request order, so a request started by one is polled by a later one in the
  // same call. pending is set even when a request ends in this call, so Online_EndFetch waits for
  // a poll that finds nothing outstanding.
  const i32 board = g_OnlineFetchBoard;
  i32 pending = 0;
  i32* handles = g_OnlineHandles;

  if (handles[ONLINE_REQUEST_OWN] == ONLINE_HANDLE_PENDING) {
    pending = 1;
    Online_PollView(&handles[ONLINE_REQUEST_OWN], &FetchPlayer());
    if (handles[ONLINE_REQUEST_OWN] == ONLINE_HANDLE_IDLE) {
      LeaderboardRankedRow& own = FetchPlayer().ranked[0];
      if (own.phase == ONLINE_PHASE_RANK) {
        if (own.entry.rank != 0 && go) {
          // Two jobs share the own handle: first the rank, then the single row at that rank, so
          // the handle goes back to pending.
          own.phase = ONLINE_PHASE_ENTRY;
          handles[ONLINE_REQUEST_OWN] = ONLINE_HANDLE_PENDING;
          const i32 r = static_cast<i32>(own.entry.rank);
          SteamLeaderboard_GetScores(board, r, r, AsJobRows(&own.entry), &FetchPlayer().usedCount);
        } else {
          own.phase = ONLINE_PHASE_DONE;
        }
      } else if (own.phase == ONLINE_PHASE_ENTRY) {
        own.phase = ONLINE_PHASE_DONE;
        // A failed entry request leaves no row.
        const i32 got = FetchPlayer().usedCount > 0;
        own.hasEntry = got;
        FetchPlayer().usedCount = got;
        FetchPlayer().total = got;
      }
      // Online_FinishFriends needs the board's best score, so the friends tab starts the top at
      // rank 1; 0 lets Online_StartTop choose.
      if (own.phase == ONLINE_PHASE_DONE && go)
        Online_StartTop(board, g_OnlineFetchTab == ONLINE_TAB_FRIENDS ? 1 : 0);
    }
  }

  if (handles[ONLINE_REQUEST_TOP] == ONLINE_HANDLE_PENDING) {
    pending = 1;
    Online_PollView(&handles[ONLINE_REQUEST_TOP], &FetchTop());
    if (handles[ONLINE_REQUEST_TOP] == ONLINE_HANDLE_IDLE) {
      Online_MarkEliteTopRows();
      if (!go) {
      } else if (g_OnlineFetchTab == ONLINE_TAB_FRIENDS) {
        if (g_OnlineFriendsComplete) Online_StartFriends(board);
        else handles[ONLINE_REQUEST_FRIENDS] = ONLINE_HANDLE_IDLE;
      } else if (g_OnlinePageKind != ONLINE_PAGE_TOP) {
        // The range begins at the player or, without an own entry, right below the top rows: at 4
        // when ranks 1 to 3 are loaded. Top paging skips this and keeps the range it had.
        u32 rank = 1;
        if (Online_HasPlayerRow()) rank = PlayerEntry().rank;
        else if (FetchTop().usedCount) rank = FetchTop().rows[FetchTop().usedCount - 1].rank + 1;
        Online_StartRange(board, rank);
      }
    }
  }

  if (handles[ONLINE_REQUEST_RANGE] == ONLINE_HANDLE_PENDING) {
    pending = 1;
    if (go) {
      i64 elite = 0;
      Online_EliteScore(&elite);
      Online_PollRangeCache(&handles[ONLINE_REQUEST_RANGE], &FetchRange(), elite);
      if (handles[ONLINE_REQUEST_RANGE] == ONLINE_HANDLE_IDLE && g_OnlineFetchTab == ONLINE_TAB_GLOBAL)
        Online_MergeRange(&FetchRange(), &g_LeaderboardDisplay.range);
    } else if (g_LeaderboardCache.state != LEADERBOARD_CACHE_DOWNLOADING || !Steam_IsBusy()) {
      // Cancelled: only a running download is waited for, and kept when it worked.
      if (g_LeaderboardCache.state == LEADERBOARD_CACHE_DOWNLOADING) {
        if (Steam_GetLastResult() == 0) g_LeaderboardCache.state = LEADERBOARD_CACHE_READY;
        else Cache_Empty();
      }
      handles[ONLINE_REQUEST_RANGE] = ONLINE_HANDLE_IDLE;
    }
  }

  if (handles[ONLINE_REQUEST_FRIENDS] == ONLINE_HANDLE_IDLE) {
    if (!pending) Online_EndFetch();
    return;
  }
  Online_PollView(&handles[ONLINE_REQUEST_FRIENDS], &FetchFriends());
  // The fetch itself ends on the next poll, after this has filled the fetch set. A cancelled one
  // skips it, as the set is about to be restored.
  if (handles[ONLINE_REQUEST_FRIENDS] == ONLINE_HANDLE_IDLE && go) Online_FinishFriends();
}

// --- Paging ------------------------------------------------------------------------------------

static i32 Online_IsFriendsTab(void) { return g_OnlineFetchTab == ONLINE_TAB_FRIENDS; }

static void Online_PublishFetch(void) {
  Online_PublishSet(&g_LeaderboardFetch, &g_LeaderboardDisplay);
  g_OnlineShownBoard = g_OnlineFetchBoard;
  g_OnlineShownTab = g_OnlineFetchTab;
}

static void Online_PageRange(u32 rank, i32 merge) {
  // A global page goes through the fetch states even when the cache holds it, and
  // Online_PollRequests does the merging, so merge matters just for friends.
  if (!Online_IsFriendsTab()) {
    g_OnlineState = ONLINE_STATE_FETCHING;
    g_OnlinePageKind = ONLINE_PAGE_RANGE;
    Online_StartRange(g_OnlineFetchBoard, rank);
    return;
  }
  // On the friends tab rank is a list position, so the row index is rank - 1. The refill works on
  // a copy, and an index past the end leaves the page as it is.
  LeaderboardView scratch = FetchRange();
  if (!Online_RefillFromFriends(&scratch, ONLINE_RANGE_ROWS, static_cast<i64>(rank) - 1)) return;
  FetchRange() = scratch;
  if (merge) Online_MergeRange(&FetchRange(), &g_LeaderboardDisplay.range);
  Online_PublishFetch();
}

void Online_PageUp(void) {
  if (g_OnlineState != ONLINE_STATE_READY) return;
  const LeaderboardView& range = FetchRange();
  if (range.usedCount && LeaderboardEntry_IsSpecial(&range.rows[0])) return;
  u32 rank = 6;
  // The new page ends on the row that was first: 9 gives 5 to 9, and 5 or less starts at 1.
  if (range.usedCount) rank = range.rows[0].rank > 5 ? range.rows[0].rank - 4 : 1;
  Online_PageRange(rank, 1);
}

void Online_PageDown(void) {
  if (g_OnlineState != ONLINE_STATE_READY) return;
  const LeaderboardView& range = FetchRange();
  // The last row shown becomes the first of the next page, so 5 to 9 is followed by 9 to 13.
  const u32 rank = range.usedCount ? range.rows[range.usedCount - 1].rank : 6;
  Online_PageRange(rank, 0);
}

// Only while ready: during a fetch the job thread may be writing the rows.
i32 Online_CanPageTopUp(void) {
  return g_OnlineState == ONLINE_STATE_READY && FetchTop().usedCount > 0 && FetchTop().rows[0].rank > 1;
}

i32 Online_CanPageTopDown(void) {
  if (g_OnlineState != ONLINE_STATE_READY) return 0;
  const LeaderboardView& top = FetchTop();
  // Paging down makes sense while the last loaded row is still special, as more of them may
  // follow; the friends tab also asks for a full page of three.
  const u32 least = Online_IsFriendsTab() ? 3 : 2;
  return top.usedCount >= least && LeaderboardEntry_IsSpecial(&top.rows[top.usedCount - 1]);
}

static void Online_PageTop(u32 rank, i64 friendsIndex) {
  if (!Online_IsFriendsTab()) {
    g_OnlineState = ONLINE_STATE_FETCHING;
    g_OnlinePageKind = ONLINE_PAGE_TOP;
    Online_StartTop(g_OnlineFetchBoard, rank);
    return;
  }
  LeaderboardView scratch = FetchTop();
  if (!Online_RefillFromFriends(&scratch, ONLINE_TOP_ROWS, friendsIndex)) return;
  FetchTop() = scratch;
  Online_PublishFetch();
}

void Online_TopPageUp(void) {
  if (g_OnlineState != ONLINE_STATE_READY || FetchTop().usedCount == 0) return;
  const u32 rank = FetchTop().rows[0].rank;
  if (Online_IsFriendsTab()) {
    // Rank 5 gives index 2, which is position 3, so the page is 3 to 5 as on the global tab. Ranks
    // up to 3 give the first page.
    Online_PageTop(rank, rank > 3 ? static_cast<i64>(rank) - 3 : 0);
  } else if (rank > 1) {
    Online_PageTop(rank > 3 ? rank - 2 : 1, 0);
  }
}

void Online_TopPageDown(void) {
  if (g_OnlineState != ONLINE_STATE_READY || !Online_CanPageTopDown()) return;
  const LeaderboardEntry& last = FetchTop().rows[FetchTop().usedCount - 1];
  // The last row is repeated as the first, so 1 to 3 is followed by 3 to 5 on either tab.
  Online_PageTop(last.rank, last.rank > 1 ? static_cast<i64>(last.rank) - 1 : 0);
}

void Online_JumpToPlayer(void) {
  if (!Online_HasPlayerRow()) return;
  const LeaderboardEntry& own = PlayerEntry();
  const i32 special = LeaderboardEntry_IsSpecial(&own);
  if (!Online_IsFriendsTab()) {
    g_OnlineState = ONLINE_STATE_FETCHING;
    // Rank 0 lets Online_StartTop place a special player in the second row where it can, while a
    // player in the range becomes its first row.
    if (special) {
      g_OnlinePageKind = ONLINE_PAGE_TOP;
      Online_StartTop(g_OnlineFetchBoard, 0);
    } else {
      g_OnlinePageKind = ONLINE_PAGE_RANGE;
      Online_StartRange(g_OnlineFetchBoard, own.rank);
    }
    return;
  }
  LeaderboardView& view = special ? FetchTop() : FetchRange();
  LeaderboardView scratch = view;
  if (!Online_RefillFromFriends(&scratch, special ? ONLINE_TOP_ROWS : ONLINE_RANGE_ROWS,
                                static_cast<i64>(own.rank) - 1))
    return;
  view = scratch;
  Online_PublishFetch();
}
