// In-zone messages (pop-ups, banners, typewriter lines).
#pragma once
#include "source/os/common/types.h"

void ZoneMsg_ShowById(i32 row, float x, float y, i32 time, float scale, u32 colour);
void ZoneMsg_ShowReplacing(i32 row, float x, float y, i32 time, float scale);
void ZoneMsg_ClearAll(void);      // zone start: every record free
void ZoneMsg_Reset(void);         // every timer 0, the typewriter colour and repeat state cleared
void ZoneMsg_TickCooldown(void);  // the repeat cooldown, once a normal frame
