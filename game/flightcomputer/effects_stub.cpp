// Stand-in for the screen effects until they land.
#include "game/flightcomputer/effects.h"

i32 g_RenderKeepFrame = 0;

void AwardEffect_Start(i32) {}
void AwardEffect_Run(i32) {}
