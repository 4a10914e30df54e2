// Stand-in for teleport, telepods and the map view until they land.
#include "game/zone/teleport.h"

i32 g_MapViewOpen = 0;
i32 g_TeleportThisFrame = 0;
i32 g_TeleportState = 0;
i32 g_TeleportTarget = 0;
i32 g_TravellingBack = 0;
i32 g_TravelMode = 0;
float g_TravelSpeed = 0.0f;
i32 g_TelepodCount = -1;

void Telepod_Drop(i32) {}
i32 MapView_Update(void) { return 0; }
