// Stand-in for the high-score screen until it lands: it never opens.
#include "game/frontend/highscores.h"

i32 g_HighScoresOpen = 0;

void HighScores_Open(i32, i32) {}
void HighScores_Frame(i32) {}
