// The ship trail.
#pragma once

void Trail_Reset(void);       // every point at the ship
void Trail_UpdateDraw(void);  // the trail's frame
#include "source/os/common/types.h"

extern i32 g_ShipLayerHold;  // frames the ship sprite stays off its own layer
