// Zone objects.
#pragma once
#include "source/os/common/types.h"

enum { SECURITY_COLOURS = 4 };

// One marker per colour over the next switch of that colour; (-64, -64) hides it.
struct SecurityMarker {
  float x, y;
  i32 sprite;
};
extern SecurityMarker g_SecurityMarkers[SECURITY_COLOURS];
extern i32 g_ExitRow;  // the map row of the exit

// A record of the given type; the slot, or -1 when none could be had.
i32 Object_Spawn(i32 type, float x, float y, float speedX, float speedY);
// Turns the map's object layers into zone objects.
void Zone_SpawnMapObjects(void);
// Every object's frame: 0, or the zone result the exit or a failure gives.
i32 Object_UpdateAll(void);
// Zone start: every record free.
void Object_ClearAll(void);
// The laser fields' beams (also drawn during the death pause).
void Beam_UpdateLaserFields(void);
