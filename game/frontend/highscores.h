// The high-score screen: the online leaderboards over the main menu (board 0)
// or over the zone-complete screen (the zone just played), with a board
// chooser (column 0) and the GLOBAL (1) and FRIENDS (2) lists. It also sends
// the scores of every completed zone. HighScores_Frame runs once a tick after
// Online_Update; the drawing is Online_Draw (online.h).
#pragma once
#include "source/os/common/types.h"

enum {
  HIGHSCORES_BOARD_MAX = 50,
  HIGHSCORES_LIST_POS_MIN = 2,
  HIGHSCORES_LIST_POS_MAX = 48,
  HIGHSCORES_PICTURE = 50,
};

extern i32 g_HighScoresOpen;  // 1 while shown, also while a zone's scores are saved
extern i32 g_HighScoresReturnState;
extern i32 g_HighScoresPendingBoard;  // -1 none
extern float g_HighScoresListPos;     // 2..48, the chooser shows five boards around it
extern float g_HighScoresHoldTimer;
extern float g_HighScoresFetchDelay;  // seconds
extern i32 g_HighScoresFetchPending;
extern i32 g_HighScoresLastBoard;   // what the last delayed fetch asked for
extern i32 g_HighScoresLastColumn;
extern i32 g_HighScoresColumn;  // 0 chooser, 1 GLOBAL, 2 FRIENDS; kept between openings
extern i32 g_HighScoresOnlineDisabled;
extern i32 g_HighScoresLastUploadZone;  // -1 none

i32 HighScores_Open(i32 board, i32 returnState);
void HighScores_Close(i32 state);
void HighScores_SelectBoard(i32 board);
void HighScores_Frame(i32 onlineAllowed);
void HighScores_CheckSession(void);
void HighScores_UpdateScreen(void);
void HighScores_BuildButtons(void);
void HighScores_HandleTouch(void);
void HighScores_HandlePad(void);
float HighScores_ClampListPos(float position);
i32 HighScores_IsOnlineDisabled(void);
void HighScores_SetOnlineDisabled(i32 flag);
i32 HighScores_GetColumn(void);
// The sum of the zones' online scores over zones 1 to 50, from the profile.
i64 HighScores_GetMasterScore(void);
