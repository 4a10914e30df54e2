// Stand-in for the results screens until they land: their label colour.
#include "game/zone/results.h"

u32 g_ResultLabelColour = 0xFFFFCB26u;
