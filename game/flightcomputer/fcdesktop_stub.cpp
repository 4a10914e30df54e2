// Stand-in for the flight computer desktop's new-art flag until it lands.
#include "game/flightcomputer/flightcomputer.h"

i32 g_FcDesktopNewArt = 0;
