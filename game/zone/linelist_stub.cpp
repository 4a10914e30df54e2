// Stand-in for the zone line list until it lands: draws nothing.
#include "game/zone/linelist.h"

void LineList_Draw(void) {}
