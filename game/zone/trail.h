// The ship trail.
#pragma once
#include "source/os/common/types.h"

extern i32 g_TrailResetDelay;
extern i32 g_ShipLayerHold;  // frames before the ship sprite goes back to layer 9

void Trail_Reset(void);       // every point at the ship
void Trail_UpdateDraw(void);  // the trail's frame
