// Stand-in for the credits and the ending until they land: their records,
// and updates that return at once.
#include "game/frontend/credits.h"

CreditsShot g_CreditsShots[CREDITS_SHOTS];
CreditsSpark g_CreditsSparks[CREDITS_SPARKS];
i32 g_EndingStep = 0;
char g_CreditsGreatScoreText[32] = "GREAT SCORE! XP ADDED";

void Credits_Update(void) {}
i32 Ending_Update(void) { return 0; }
