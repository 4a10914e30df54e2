// The ship trail.
#pragma once

void Trail_Reset(void);       // every point at the ship
void Trail_UpdateDraw(void);  // the trail's frame
