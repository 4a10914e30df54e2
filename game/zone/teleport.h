// Teleport, telepods and the zone map view.
#pragma once
#include "source/os/common/types.h"

enum { TELEPOD_CHECKPOINT = 22 };

extern i32 g_MapViewOpen;
extern i32 g_TeleportThisFrame;  // a teleport happened this frame; the tick clears it
extern i32 g_TeleportState;      // 0 idle; 4, 3, 2 aiming, jumping, arriving
extern i32 g_TeleportTarget;     // the telepod record travelled to
extern i32 g_TravellingBack;
extern i32 g_TravelMode;
extern float g_TravelSpeed;
extern i32 g_TelepodCount;

// Mode 0 drops a telepod at the ship, 2 the same without the message (zone
// start), 1 saves the checkpoint record.
void Telepod_Drop(i32 mode);
// 1 while the map view is open (the frame then runs only the HUD), else 0.
i32 MapView_Update(void);
