// Stand-in for the ship trail until it lands: no trail.
#include "game/zone/trail.h"

void Trail_Reset(void) {}
void Trail_UpdateDraw(void) {}
