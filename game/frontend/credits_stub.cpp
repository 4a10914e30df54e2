// Stand-in for the credits screen until it lands: its shot and spark records.
#include "game/frontend/credits.h"

CreditsShot g_CreditsShots[CREDITS_SHOTS];
CreditsSpark g_CreditsSparks[CREDITS_SPARKS];
