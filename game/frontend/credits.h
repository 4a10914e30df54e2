// Credits (state 14) and ending (state 17). The credits are a game: the
// player flies a ship along the top of the screen and shoots the letters off
// the scrolling names for points; the ending is a run of picture pages with a
// flight through the rift that leads into the credits.
#pragma once
#include "source/os/common/types.h"

enum {
  CREDITS_SHOTS = 20,
  CREDITS_SPARKS = 20,
  CREDITS_ROWS = 192,          // rows of the credits text this screen uses
  CREDITS_ROW_MAX = 49,        // characters a row may hold
  CREDITS_TARGET = 140000,     // the score that earns the bonus
  CREDITS_BONUS_XP = 15,       // profile word 797 once the bonus was given
  CREDITS_SPARK_FRAMES = 20,
  CREDITS_SPARK_POINTS = 5,    // a frame: a letter is worth 100
  CREDITS_FIRE_DELAY = 5,
  ENDING_FLIGHT_FRAMES = 210,
  ENDING_LEAVE = 10,           // the step after the last page
};

struct CreditsShot {
  i32 active;
  float x, y;
};

struct CreditsSpark {
  i32 timer;
  float x, y;
};

extern CreditsShot g_CreditsShots[CREDITS_SHOTS];
extern CreditsSpark g_CreditsSparks[CREDITS_SPARKS];
extern float g_CreditsScroll;  // 150 whenever the credits are not running
extern float g_CreditsShipX;
extern float g_CreditsSpeedLeft;   // 0..8
extern float g_CreditsSpeedRight;  // 0..8
extern i32 g_CreditsFireDelay;     // frames
extern i32 g_EndingStep;   // 0..9, then 10 to leave
extern i32 g_EndingTimer;  // frames of the flight
// The credits game's score line; "GREAT SCORE!" once its bonus was given.
extern char g_CreditsGreatScoreText[32];

void Credits_Update(void);
// The y of a row before the scroll: 7 for each "&" row above it, 32 for
// every other row.
i32 Credits_RowOffset(i32 row);
// > 0 when it left the state.
i32 Ending_Update(void);
