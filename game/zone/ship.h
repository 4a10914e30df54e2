// The player ship. Only its screen position is declared so far.
#pragma once

extern float g_ShipX;  // logical screen units
extern float g_ShipY;
