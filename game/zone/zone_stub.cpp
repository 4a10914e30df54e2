// Stand-in for zone play until it lands: the globals other modules read.
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

i32 g_Paused = 0;
i32 g_ObjectiveHold = 0;
i32 g_BriefingCountdown = 0;
i32 g_ZoneCompleteCountdown = 0;
float g_ShipX = 0.0f;
float g_ShipY = 0.0f;
i32 g_ShipSprite = -1;
i32 g_DeathTimer = 0;
i32 g_MapViewOpen = 0;
