// Credits and ending. Only what the game spine calls and clears so far.
#pragma once
#include "source/os/common/types.h"

enum { CREDITS_SPARKS = 20, CREDITS_SHOTS = 20 };

struct CreditsSpark {
  i32 timer;
};
struct CreditsShot {
  i32 active;
  float x, y;
};

extern CreditsSpark g_CreditsSparks[CREDITS_SPARKS];
extern CreditsShot g_CreditsShots[CREDITS_SHOTS];
extern i32 g_EndingStep;
// The credits game's score line; "GREAT SCORE!" once its bonus was given.
extern char g_CreditsGreatScoreText[32];

void Credits_Update(void);
// > 0 when it left the state.
i32 Ending_Update(void);
