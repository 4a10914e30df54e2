// Stand-ins for the minigames not built yet (thrust, bomb challenge): their
// updates return at once. They run in the shared frame of minigame.h (pause
// overlay, MinigameExit, the scratch globals).
#include "game/flightcomputer/minigame.h"

i32 g_ThrustInputLock = 0;

void Thrust_Update(void) {}
void BombChallenge_Update(void) {}
