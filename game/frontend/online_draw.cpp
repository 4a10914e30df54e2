// The high-score screen's drawing: the loading overlay, the background, the
// header with the elite target, the tabs, the board chooser, the list around
// the player and the player's own row. Everything goes into the sprite pool
// and the text queue; the frame render draws them.
#include <cinttypes>
#include <cstdio>

#include "game/foundation/loc.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/highscores.h"
#include "game/frontend/online.h"

// Draws the online screen from the published views; of the online layer's state it changes just
// the overlay's dot counter. Online_Draw picks the picture from g_OnlineState and
// g_OnlineViewOpen: the saving overlay, the screen alone, the overlay with the screen, or nothing.
// Prim_ClearBatches comes first in each picture, before its own sprites are created. Rows come
// from g_LeaderboardDisplay, but the board and tab marked are those of the fetch, so the header
// can be ahead of the list.
enum {
  ONLINE_TEXT_LOADING = 0,
  ONLINE_TEXT_CANCELING = 1,
  ONLINE_TEXT_SAVING = 2,
  ONLINE_TEXT_GLOBAL = 4,
  ONLINE_TEXT_FRIENDS = 5,
  ONLINE_TEXT_ZONE = 8,
  ONLINE_TEXT_ELITE_THRESHOLD = 11,
  ONLINE_TEXT_ELITE_TARGET = 12,
  ONLINE_TEXT_ELITE = 13,
  BUTTON_TEXT_MASTER = 160,
  BUTTON_TEXT_MASTER_LEADERBOARDS = 161,
  OVERLAY_DEF = 0,
  BACKGROUND_PICTURE = 50,
  DOT_FRAMES = 21,
};

#define ROW_STEP 19.0f

#define COLOUR_NORMAL 0xAAFFE954u
#define COLOUR_WHITE 0xFFFFFFFFu
#define COLOUR_ELITE 0xFF07859Du
#define COLOUR_OWN_ELITE 0xFF00D0F9u

i32 g_OnlineDotFrames = 0;

static const char* OnlineText(i32 row) { return Loc_Get(LOC_ONLINE, row); }

// The overlay is the full-screen picture drawn black: opaque over the whole
// screen, whatever the sheets hold.
static void Online_DrawOverlay(i32 textRow) {
  Sprite_Create(1.0f, 0, 0, OVERLAY_DEF, 0, 0, 0x000000FFu, 8.0f);
  static const char* const dots[3] = {".", "..", "..."};
  char text[64];
  // Each step lasts 21 calls: counts 0 to 20 show one dot, 21 to 41 two, 42 to 62 three, and 63
  // starts over.
  snprintf(text, sizeof text, "%s%s", OnlineText(textRow), dots[(g_OnlineDotFrames / DOT_FRAMES) % 3]);
  Text_Draw(0, text, 200.0f, 140.0f, 1.0f, 4, COLOUR_WHITE);
  ++g_OnlineDotFrames;
}

// Boards outside 1 to 50 get the master titles, which covers board 0 and also ONLINE_BOARD_NONE.
static void Online_DrawHeader(i32 board) {
  char text[64];
  if (board >= 1 && board <= ONLINE_BOARD_MAX) {
    snprintf(text, sizeof text, "%s %d", OnlineText(ONLINE_TEXT_ZONE), board);
    Text_Draw(2, text, 115.0f, 27.0f, 1.0f, 0, COLOUR_NORMAL);
    Text_Draw(0, Loc_Get(LOC_ZONE_NAMES, board), 190.0f, 30.0f, 1.0f, 0, COLOUR_WHITE);
  } else {
    Text_Draw(2, Loc_Get(LOC_BUTTONS, BUTTON_TEXT_MASTER), 115.0f, 27.0f, 1.0f, 0, COLOUR_NORMAL);
    Text_DrawRight(0, Loc_Get(LOC_BUTTONS, BUTTON_TEXT_MASTER_LEADERBOARDS), 470.0f, 30.0f, 1.0f, 0, COLOUR_WHITE);
  }
  snprintf(text, sizeof text, "%s: ", OnlineText(ONLINE_TEXT_ELITE_TARGET));
  Text_Draw(1, text, 133.0f, 82.0f, 0.5f, 0, COLOUR_WHITE);

  const i32 column = HighScores_GetColumn();
  const i32 tabs[2] = {ONLINE_TEXT_GLOBAL, ONLINE_TEXT_FRIENDS};
  const float x[2] = {176.0f, 360.0f};
  for (i32 t = 0; t < 2; ++t) {
    // In column 0 neither tab is lit.
    const i32 lit = column != 0 && g_OnlineFetchTab == t;
    Text_Draw(1, OnlineText(tabs[t]), x[t], 52.0f, lit ? 0.51f : 0.5f, 0, lit ? COLOUR_WHITE : COLOUR_NORMAL);
  }
}

static void Online_DrawChooser(i32 board) {
  // Puts the list position in the third row where it can: position 30 lists boards 28 to 32,
  // position 1 starts at 0, and position 50 lists just 48, 49 and 50, as the loop stops at the
  // last board.
  const i32 first = g_OnlineListPos - 2 > 0 ? g_OnlineListPos - 2 : 0;
  for (i32 row = 0; row < 5 && first + row <= ONLINE_BOARD_MAX; ++row) {
    const i32 b = first + row;
    char text[48];
    float x = 32.0f;
    if (b == 0) {
      snprintf(text, sizeof text, "%s", Loc_Get(LOC_BUTTONS, BUTTON_TEXT_MASTER));
    } else {
      snprintf(text, sizeof text, "%s %d", OnlineText(ONLINE_TEXT_ZONE), b);
      x = b < 10 ? 33.0f : 31.0f;
    }
    // No board is lit while a fetch runs.
    const i32 lit = b == board && g_OnlineState == ONLINE_STATE_READY;
    Text_Draw(1, text, x, 62.0f + 30.0f * row, lit ? 0.51f : 0.5f, 0, lit ? COLOUR_WHITE : COLOUR_NORMAL);
  }
}

static void Online_DrawEliteTarget(void) {
  const LeaderboardView& top = g_LeaderboardDisplay.top;
  char text[48];
  // The first top row gives the target whether or not it is special, and an empty view prints 0.
  // The names below need display rank 1, so a target can stand without a name.
  if (top.total != 0 && top.usedCount) snprintf(text, sizeof text, " %" PRId64, top.rows[0].score);
  else snprintf(text, sizeof text, " 0");
  Text_Draw(1, text, 260.0f, 82.0f, 0.5f, 0, COLOUR_WHITE);
  for (u32 i = 0; i < 2 && i < top.usedCount && LeaderboardEntry_IsSpecial(&top.rows[i]); ++i)
    Text_Draw(1, top.rows[i].name, 168.0f, 105.0f + 19.0f * i, 0.5f, 0, COLOUR_ELITE);
}

// With x at 124 the rank, name and score columns start at 124, 197 and 339.
static void Online_DrawRow(const char* rank, const char* name, const char* score, float x, float y, float scale,
                           u32 colour) {
  Text_Draw(1, rank, x, y, scale, 0, colour);
  Text_Draw(1, name, x + 73.0f, y, scale, 0, colour);
  Text_Draw(1, score, x + 215.0f, y, scale, 0, colour);
}

// One list: its used rows, then placeholders up to its row count.
static void Online_DrawList(const LeaderboardEntry* const* rows, u32 used, u32 rowCount, float x, float y,
                            i32 playerList, u32 playerRank) {
  u32 i = 0;
  for (; i < used && i < rowCount; ++i) {
    const LeaderboardEntry& row = *rows[i];
    const float rowY = y + ROW_STEP * static_cast<float>(i);
    char rank[16], score[32];
    snprintf(rank, sizeof rank, "%u", row.displayRank);
    snprintf(score, sizeof score, "%" PRId64, row.score);
    // The match uses rank, not displayRank: tied rows share a display rank, so several of them
    // would be marked as the player's.
    const i32 own = playerRank != 0 && row.rank == playerRank;
    // A special row in the list around the player becomes a threshold line without name or score.
    // In the player's own list it keeps both, with the elite text in place of a rank number.
    if (!LeaderboardEntry_IsSpecial(&row)) {
      Online_DrawRow(rank, row.name, score, x, rowY, own ? 0.51f : 0.5f, own ? COLOUR_WHITE : COLOUR_NORMAL);
    } else if (!playerList) {
      Online_DrawRow("--", OnlineText(ONLINE_TEXT_ELITE_THRESHOLD), "-----", x, rowY, 0.51f, COLOUR_ELITE);
    } else {
      Online_DrawRow(OnlineText(ONLINE_TEXT_ELITE), row.name, score, x, rowY, 0.5f, own ? COLOUR_OWN_ELITE : COLOUR_NORMAL);
    }
  }
  // i goes on from the loop above, so 2 used rows out of 5 leave three placeholders.
  for (; i < rowCount; ++i)
    Online_DrawRow("--", "-----", "-----", x, y + ROW_STEP * static_cast<float>(i), 0.5f, COLOUR_NORMAL);
}

static void Online_DrawScreen(void) {
  Screen_Load(BACKGROUND_PICTURE);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1.0f);
  const i32 board = g_OnlineFetchBoard;
  Online_DrawHeader(board);
  Online_DrawChooser(board);
  Online_DrawEliteTarget();

  const LeaderboardView& player = g_LeaderboardDisplay.player;
  const i32 hasPlayer = player.usedCount > 0 && player.ranked[0].hasEntry;
  const u32 playerRank = hasPlayer ? player.ranked[0].entry.rank : 0;
  const LeaderboardView& range = g_LeaderboardDisplay.range;
  const LeaderboardEntry* rows[LEADERBOARD_VIEW_ROWS];
  for (u32 i = 0; i < range.usedCount && i < LEADERBOARD_VIEW_ROWS; ++i) rows[i] = &range.rows[i];
  Online_DrawList(rows, range.usedCount, range.rowCount ? range.rowCount : static_cast<u32>(ONLINE_RANGE_ROWS), 124.0f, 155.0f, 0,
                  playerRank);
  // The first list has been drawn, so the pointer array can be used again. With no player row the
  // used count is 0, which leaves a placeholder and the pointer unread.
  rows[0] = &player.ranked[0].entry;
  Online_DrawList(rows, hasPlayer ? 1 : 0, 1, 124.0f, 260.0f, 1, playerRank);
}

void Online_Draw(void) {
  const i32 state = g_OnlineState;
  if (state == ONLINE_STATE_UPLOADING && g_OnlineUploadCount > 0) {
    // With the view open, nothing at all is drawn while uploads remain.
    if (g_OnlineViewOpen) return;
    Prim_ClearBatches();
    Online_DrawOverlay(ONLINE_TEXT_SAVING);
    return;
  }
  if (!g_OnlineViewOpen) {
    // Makes the next overlay start again at one dot.
    g_OnlineDotFrames = 0;
    return;
  }
  if (state == ONLINE_STATE_READY) {
    g_OnlineDotFrames = 0;
    Prim_ClearBatches();
    Online_DrawScreen();
  } else if (state == ONLINE_STATE_FETCHING || state == ONLINE_STATE_CANCELLING) {
    Prim_ClearBatches();
    Online_DrawOverlay(state == ONLINE_STATE_FETCHING ? ONLINE_TEXT_LOADING : ONLINE_TEXT_CANCELING);
    Online_DrawScreen();
  }
}
