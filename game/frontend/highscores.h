// High-score screen. Only what the game spine calls and reads so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_HighScoresOpen;

void HighScores_Open(i32 board, i32 mode);
void HighScores_Frame(i32 onlineAllowed);
