// Credits and ending: the shot and spark records the text renderer reads and
// fills when a shot knocks a letter off, and what the game spine calls.
#pragma once
#include "source/os/common/types.h"

enum { CREDITS_SHOTS = 20, CREDITS_SPARKS = 20 };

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
extern i32 g_EndingStep;
// The credits game's score line; "GREAT SCORE!" once its bonus was given.
extern char g_CreditsGreatScoreText[32];

void Credits_Update(void);
// > 0 when it left the state.
i32 Ending_Update(void);
