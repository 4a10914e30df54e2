// Online leaderboard layer. Only what the game spine calls so far.
#pragma once
#include "source/os/common/types.h"

void Online_Start(void);
void Online_Init(void);
void Online_Update(i32 onlineAllowed);
void Online_UpdateLoggedOn(void);
void Online_Draw(void);
