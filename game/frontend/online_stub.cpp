// Stand-in for the online leaderboard layer until it lands: does nothing.
#include "game/frontend/online.h"

void Online_Start(void) {}
void Online_Init(void) {}
void Online_Update(i32) {}
void Online_UpdateLoggedOn(void) {}
void Online_Draw(void) {}
