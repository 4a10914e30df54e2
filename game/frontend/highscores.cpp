// The high-score screen: opening and closing, the sign-in check, the sending
// of a completed zone's scores, the delayed fetch, the buttons, the pointer's
// hot areas and the pad.
#include "game/frontend/highscores.h"

#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/msgbox.h"
#include "game/frontend/online.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zone.h"
#include "steam/steam.h"

// Runs the online score screen frame by frame, over the menu or a finished zone. HighScores_Frame
// notes the bomb action, checks the session, then goes by the game state: it runs the screen,
// sends a finished zone's scores, or re-arms the sending for the next completion. Choosing a board
// does not fetch at once: the wanted board is stored and a delay restarted, which
// HighScores_DelayedFetch counts down at the end of the frame. The buttons only supply the
// pictures, as clicks are matched against fixed rectangles.
enum { NOTICE_SIGNED_OUT = 4, BUTTON_ID_SCREEN = 1, BUTTON_DIR_NONE = 5, BUTTON_SPRITE_LAYER = 7 };

#define FETCH_DELAY_SECONDS 1.0f
#define STICK_EDGE 10.0f

i32 g_HighScoresOpen = 0;
i32 g_HighScoresReturnState = 0;
i32 g_HighScoresPendingBoard = -1;
float g_HighScoresListPos = 2.0f;
float g_HighScoresHoldTimer = 0.0f;
float g_HighScoresFetchDelay = 0.0f;
i32 g_HighScoresFetchPending = 0;
i32 g_HighScoresLastBoard = -1;
i32 g_HighScoresLastColumn = 0;
i32 g_HighScoresColumn = 0;
i32 g_HighScoresOnlineDisabled = 0;
i32 g_HighScoresLastUploadZone = -1;

// Set when a bomb press closed the screen: while the key stays down it is
// not taken as a new press by the screen underneath.
static i32 s_SwallowBomb = 0;
// The screen clears the bomb action every frame it is open, so its own new
// press is told from the action as polled, before the clearing.
static i32 s_BombPolled = 0;
static i32 s_BombPolledBefore = 0;

i32 HighScores_IsOnlineDisabled(void) { return g_HighScoresOnlineDisabled; }
void HighScores_SetOnlineDisabled(i32 flag) { g_HighScoresOnlineDisabled = flag; }
i32 HighScores_GetColumn(void) { return g_HighScoresColumn; }

// The limits keep two neighbours on each side within the boards: position 2 shows 0 to 4, position
// 48 shows 46 to 50.
float HighScores_ClampListPos(float position) {
  const float low = HIGHSCORES_LIST_POS_MIN, high = HIGHSCORES_LIST_POS_MAX;
  if (position < low) return low;
  if (position > high) return high;
  return position;
}

i64 HighScores_GetMasterScore(void) {
  i64 sum = 0;
  for (i32 zone = 1; zone <= HIGHSCORES_BOARD_MAX; ++zone) sum += Progress_ComputeOnlineScore(zone, 0, 0, 0);
  return sum;
}

static void HighScores_SignedOut(void) { MsgBox_Show(Loc_Get(LOC_PLATFORM, NOTICE_SIGNED_OUT)); }

// A negative state leaves the game state as it is. Clearing the pending flag stops a delayed fetch
// from starting after the close, and a last board of -1 matches no real board, so the next opening
// fetches even the same board again.
void HighScores_Close(i32 state) {
  Prim_ClearBatches();
  Online_OpenView(0, 0);
  g_HighScoresOpen = 0;
  Button_Reset(1);
  Frontend_EnterState();
  g_HighScoresLastBoard = -1;
  g_HighScoresLastColumn = 0;
  g_HighScoresFetchPending = 0;
  g_HighScoresFetchDelay = 0.0f;
  g_HighScoresPendingBoard = -1;
  if (state >= 0) g_GameState = state;
}

// The list position and the board can differ at the ends: board 0 is fetched as 0 while the
// chooser stays at 2. Each call restarts the delay, so stepping quickly through boards fetches
// only the one settled on.
void HighScores_SelectBoard(i32 board) {
  if (board > HIGHSCORES_BOARD_MAX) board = HIGHSCORES_BOARD_MAX;
  if (board < 0) board = 0;
  g_HighScoresListPos = HighScores_ClampListPos(static_cast<float>(board));
  g_HighScoresFetchDelay = FETCH_DELAY_SECONDS;
  g_HighScoresFetchPending = 1;
  g_OnlineFetchBoard = board;
  Online_SetListPos(static_cast<i32>(g_HighScoresListPos));
}

i32 HighScores_Open(i32 board, i32 returnState) {
  g_HighScoresReturnState = returnState;
  if (!Steam_IsLoggedOn()) {
    // Closing comes first, so the notice is shown over a screen whose state is already reset.
    HighScores_Close(returnState);
    HighScores_SignedOut();
    return 0;
  }
  g_HighScoresOpen = 1;
  Button_Reset(1);
  Screen_Begin(HIGHSCORES_PICTURE);
  // Kept for HighScores_CheckSession, which finishes the opening on a later pass.
  g_HighScoresPendingBoard = board;
  Online_OpenView(1, 0);
  HighScores_SelectBoard(board);
  return 0;
}

// Handles two cases: a session lost while the view is open or fetching closes the screen with a
// notice, and a board left pending by HighScores_Open is taken up.
void HighScores_CheckSession(void) {
  if (!Steam_IsLoggedOn() && (Online_GetState() == ONLINE_STATE_FETCHING || Online_IsViewOpen())) {
    HighScores_Close(g_HighScoresReturnState);
    HighScores_SignedOut();
    return;
  }
  if (g_HighScoresPendingBoard >= 0 && Steam_IsLoggedOn()) {
    const i32 board = g_HighScoresPendingBoard;
    // Taken before the calls below, so one opening is completed only once.
    g_HighScoresPendingBoard = -1;
    AgeCheck_Update();
    // Asked again because the log-on may have changed during the call above.
    if (!Steam_IsLoggedOn()) {
      HighScores_Close(g_HighScoresReturnState);
      HighScores_SignedOut();
      return;
    }
    Online_SetReady();
    HighScores_SelectBoard(board);
  }
}

// --- Buttons, pointer, pad ------------------------------------------------------------

static i32 HighScores_AddImage(i32 lookA, i32 lookB, i32 x, i32 y) {
  // The screen's images share one id, so a press cannot be told apart by id;
  // HighScores_HandleTouch goes by position instead.
  return Button_AddDirLayer(lookA, lookB, x, y, 0, 0, BUTTON_ID_SCREEN, BUTTON_DIR_NONE, BUTTON_SPRITE_LAYER);
}

// The tab frames are made for black labels: dimmed, the tab names in the
// list colours read on them.
static void HighScores_DimFrame(i32 slot) {
  if (slot >= 0 && slot < BUTTON_SLOTS && g_Buttons[slot].sprite >= 0) Sprite_SetColour(g_Buttons[slot].sprite, 0x70FFFFFFu);
}

void HighScores_BuildButtons(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Button_FreeAll();
  Frontend_AddBackButtonAt(29, 257);
  // The two looks of each arrow pair are swapped between the left and right side, which marks
  // whether up and down on the pad change the board (column 0) or page the list (columns 1 and 2).
  const i32 chooser = g_HighScoresColumn == 0;
  HighScores_AddImage(chooser ? 77 : 78, chooser ? 78 : 77, 55, 25);
  HighScores_AddImage(chooser ? 71 : 72, chooser ? 72 : 71, 55, 220);
  HighScores_AddImage(chooser ? 78 : 77, chooser ? 77 : 78, 455, 158);
  HighScores_AddImage(chooser ? 72 : 71, chooser ? 71 : 72, 455, 220);
  if (Online_CanPageTopUp()) HighScores_AddImage(30, 29, 143, 109);
  const i32 topDown = Online_CanPageTopDown() ? HighScores_AddImage(32, 33, 444, 109) : -1;
  const i32 global = g_HighScoresColumn == 1, friends = g_HighScoresColumn == 2;
  const i32 globalTab = HighScores_AddImage(global ? 41 : 42, global ? 42 : 41, 201, 52);
  const i32 friendsTab = HighScores_AddImage(friends ? 41 : 42, friends ? 42 : 41, 388, 52);
  // The returned id is not used. The colour and scale changes follow this call, so nothing it does
  // to the sprites can undo them in this frame.
  Button_Update();
  HighScores_DimFrame(globalTab);
  HighScores_DimFrame(friendsTab);
  // Its picture is a desktop icon, twice the size of the other arrows.
  if (topDown >= 0 && g_Buttons[topDown].sprite >= 0) Sprite_SetScale(g_Buttons[topDown].sprite, 0.5f, 0.5f);
}

// Rectangles are in half touch units, about twice the button coordinates: the back button at y 257
// has an area from 480 to 535, around 514.
static i32 Hit(i32 x, i32 bottom, i32 width, i32 height) { return Frontend_PointerInRect(x, bottom, width, height, 2); }

static void Click(void) { Sfx_PlaySound(0, UI_SOUND_VOLUME); }

static void HighScores_ScrollChooser(float step) {
  g_HighScoresListPos = HighScores_ClampListPos(g_HighScoresListPos + step);
  Online_SetListPos(static_cast<i32>(g_HighScoresListPos));
}

// Acts on release, or repeatedly while the touch is held: the timer grows by 0.1 a frame whatever
// the frame time, so a hold repeats about every ten frames.
void HighScores_HandleTouch(void) {
  i32 act = 0;
  if (Touch_Ended()) {
    act = 1;
    g_HighScoresHoldTimer = 0.0f;
  } else if (Touch_Held()) {
    g_HighScoresHoldTimer += 0.1f;
    if (g_HighScoresHoldTimer > 1.0f) {
      act = 1;
      g_HighScoresHoldTimer = 0.0f;
    }
  }
  if (!act) return;
  if (Hit(5, 535, 220, 55)) {
    Click();
    HighScores_Close(g_HighScoresReturnState);
    // Leaves at once, so that no other area acts on a closed screen.
    return;
  }
  if (Hit(230, 125, 350, 60)) {
    Click();
    Online_SetTab(ONLINE_TAB_GLOBAL);
  }
  if (Hit(595, 125, 350, 60)) {
    Click();
    Online_SetTab(ONLINE_TAB_FRIENDS);
  }
  if (Hit(850, 350, 100, 75)) {
    Click();
    Online_PageUp();
  }
  if (Hit(850, 470, 100, 75)) {
    Click();
    Online_PageDown();
  }
  if (Hit(245, 257, 90, 85)) {
    if (Online_CanPageTopUp()) Click();
    Online_TopPageUp();
  }
  if (Hit(850, 257, 90, 85)) {
    if (Online_CanPageTopDown()) Click();
    Online_TopPageDown();
  }
  if (Hit(270, 535, 560, 55)) {
    Click();
    Online_JumpToPlayer();
  }
  if (Hit(20, 375, 170, 285)) {
    Click();
    // Maps the area's height, 90 to 375, onto -2.5 to 2.5 boards from the middle one; 0.003508772
    // is 1/285. With the list at 10, a touch at 347 gives just over 2 and selects board 12.
    float d = ((static_cast<float>(g_Touch.y / 2) - 90.0f) * 0.003508772f - 0.5f) * 5.0f;
    // Without this limit the top edge would give 10 - 2.5 = 7.5, cut to 7, a board outside the
    // five shown. The lower edge needs none, as 12.5 is cut to 12.
    if (d < -2.0f) d = -2.0f;
    g_HighScoresListPos = static_cast<float>(static_cast<i32>(g_HighScoresListPos)) + d;
    HighScores_SelectBoard(static_cast<i32>(g_HighScoresListPos));
  }
  if (Hit(20, 75, 170, 65)) {
    Click();
    HighScores_ScrollChooser(-1.0f);
  }
  if (Hit(20, 465, 170, 65)) {
    Click();
    HighScores_ScrollChooser(1.0f);
  }
}

static i32 Fresh(i32 now, i32 before) { return now && !before; }

// Marking the current board as already fetched leaves the column alone to decide in
// HighScores_DelayedFetch. Going from 1 to 2 and back within the delay therefore fetches nothing
// if column 1 was the last one fetched.
static void HighScores_ArmFetch(void) {
  g_HighScoresLastBoard = g_OnlineFetchBoard;
  g_HighScoresFetchDelay = FETCH_DELAY_SECONDS;
  g_HighScoresFetchPending = 1;
}

void HighScores_HandlePad(void) {
  const InputState& in = g_Input;
  const InputState& was = g_InputPrev;
  // A stick counts as pressed only in the frame it passes the edge: -4 to -12 is a press, -12 to
  // -15 is not.
  const i32 left = Fresh(in.left, was.left) || (in.lx < -STICK_EDGE && !(was.lx < -STICK_EDGE));
  const i32 right = Fresh(in.right, was.right) || (in.lx > STICK_EDGE && !(was.lx > STICK_EDGE));
  const i32 up = Fresh(in.up, was.up) || (in.ly > STICK_EDGE && !(was.ly > STICK_EDGE));
  const i32 down = Fresh(in.down, was.down) || (in.ly < -STICK_EDGE && !(was.ly < -STICK_EDGE));
  if (left) {
    if (g_HighScoresColumn >= 1) {
      g_HighScoresColumn -= 1;
      // Only moves between columns 1 and 2 arm a fetch, since columns 0 and 1 both show the GLOBAL
      // tab.
      if (g_HighScoresColumn == 1) HighScores_ArmFetch();
    }
  } else if (right) {
    if (g_HighScoresColumn < 2) {
      g_HighScoresColumn += 1;
      if (g_HighScoresColumn == 2) HighScores_ArmFetch();
    }
  }
  if (up || down) {
    if (g_HighScoresColumn >= 1) {
      if (up) Online_PageUp();
      else Online_PageDown();
    } else {
      i32 board = g_OnlineFetchBoard + (up ? -1 : 1);
      if (board < 0) board = 0;
      if (board > HIGHSCORES_BOARD_MAX) board = HIGHSCORES_BOARD_MAX;
      // At either end the clamped board equals the current one, so the screen is not reopened.
      if (board != g_OnlineFetchBoard) HighScores_Open(board, g_HighScoresReturnState);
    }
  }
  if (Fresh(in.map, was.map)) Online_TopPageUp();
  if (Fresh(in.boost, was.boost) && Online_CanPageTopDown()) Online_TopPageDown();
}

static void HighScores_ClearActions(void) {
  g_Input.drop_teleport = 0;
  g_Input.teleport = 0;
  g_Input.bomb = 0;
  g_Input.fire = 0;
}

void HighScores_UpdateScreen(void) {
  if (Online_IsViewOpen()) {
    HighScores_BuildButtons();
    const i32 state = Online_GetState();
    if (state == ONLINE_STATE_READY) {
      if (Fresh(s_BombPolled, s_BombPolledBefore)) {
        Click();
        HighScores_Close(g_HighScoresReturnState);
        HighScores_ClearActions();
        s_SwallowBomb = 1;
      } else {
        HighScores_HandleTouch();
        HighScores_HandlePad();
      }
    } else if (state == ONLINE_STATE_FETCHING && g_Input.bomb) {
      Click();
      Online_Cancel();
    }
  }
  // Must come after the handlers above, which still read these actions; clearing them keeps the
  // screen underneath from reacting.
  if (g_HighScoresOpen) HighScores_ClearActions();
}

// --- The frame ------------------------------------------------------------------------------

static void HighScores_Blank(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Button_FreeAll();
  // Marks the screen as shown although no view is open; HighScores_Frame drops the mark once the
  // upload is over.
  g_HighScoresOpen = 1;
}

static void HighScores_DelayedFetch(void) {
  if (g_HighScoresFetchDelay > 0.0f) {
    g_HighScoresFetchDelay -= FrameTimer_GetDelta();
    // The frame that uses up the delay still returns, so the fetch starts a frame later.
    return;
  }
  if (!g_HighScoresFetchPending) return;
  if (g_OnlineFetchBoard == g_HighScoresLastBoard && g_HighScoresColumn == g_HighScoresLastColumn) return;
  g_HighScoresLastBoard = g_OnlineFetchBoard;
  g_HighScoresLastColumn = g_HighScoresColumn;
  g_HighScoresFetchPending = 0;
  if (Online_SetTab(g_HighScoresColumn == 2 ? ONLINE_TAB_FRIENDS : ONLINE_TAB_GLOBAL) == 0)
    Online_StartFetch(g_OnlineFetchBoard);
}

// After a completed zone its scores go up once: the master board and the
// zone's own. Zone 0 has no board of its own (it would land on the master
// board, which keeps the best), so it sends the master score only.
static void HighScores_SendZoneScores(void) {
  const i32 zone = g_CurrentZone;
  const i32 boards[2] = {0, zone};
  const i64 scores[2] = {HighScores_GetMasterScore(), static_cast<i64>(Progress_ComputeOnlineScore(zone, 1, 0, 0))};
  Online_SubmitScores(boards, scores, zone == 0 ? 1 : 2);
  g_HighScoresLastUploadZone = zone;
}

void HighScores_Frame(i32) {
  s_BombPolledBefore = s_BombPolled;
  s_BombPolled = g_Input.bomb;
  if (s_SwallowBomb) {
    if (g_Input.bomb) g_InputPrev.bomb = 1;
    else s_SwallowBomb = 0;
  }
  HighScores_CheckSession();
  if (g_GameState == GAME_MENU) {
    HighScores_UpdateScreen();
  } else if (g_GameState == GAME_PLAY && g_ZoneCompleteCountdown == 1) {
    Medal_Evaluate(1);
    // The number is reset to -1 during play before the countdown reaches 1, so replaying the same
    // zone sends its scores again.
    if (g_CurrentZone != g_HighScoresLastUploadZone) {
      if (Online_GetState() == ONLINE_STATE_UPLOADING) {
        HighScores_Blank();
        HighScores_UpdateScreen();
        HighScores_DelayedFetch();
        // An earlier upload is still running. The zone is not marked as sent, so the next frame
        // tries again.
        return;
      }
      HighScores_SendZoneScores();
    }
    if (Online_GetState() == ONLINE_STATE_UPLOADING) HighScores_Blank();
    else if (!Online_IsViewOpen()) g_HighScoresOpen = 0;
    HighScores_UpdateScreen();
  } else {
    g_HighScoresLastUploadZone = -1;
  }
  HighScores_DelayedFetch();
}
