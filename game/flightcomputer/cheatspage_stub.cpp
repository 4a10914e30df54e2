// Stand-in for the cheats page until it lands: returns at once.
#include "game/flightcomputer/flightcomputer.h"

void CheatsPage_Update(void) {}
