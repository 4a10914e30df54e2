// Stand-in for the in-game overlay until it lands: draws nothing.
#include "game/foundation/overlay.h"

void Prim_DrawInGameOverlay(void) {}
