// Stand-in for the ship trail until it lands: no trail.
#include "game/zone/trail.h"

i32 g_TrailResetDelay = 0;
i32 g_ShipLayerHold = 0;

void Trail_Reset(void) {}
void Trail_UpdateDraw(void) {
  if (g_ShipLayerHold > 0) --g_ShipLayerHold;
}
