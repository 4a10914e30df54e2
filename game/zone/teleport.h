// Teleport, telepods and the zone map view. Only the map-view flag is
// declared so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_MapViewOpen;
