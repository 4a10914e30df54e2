// Stand-in for the in-zone messages until they land: no records.
#include "game/zone/zonemsg.h"

void ZoneMsg_ShowById(i32, float, float, i32, float, u32) {}
void ZoneMsg_ShowReplacing(i32, float, float, i32, float) {}
void ZoneMsg_ClearAll(void) {}
void ZoneMsg_Reset(void) {}
void ZoneMsg_TickCooldown(void) {}
