// In-zone messages (pop-ups, banners, typewriter lines).
#pragma once
#include "source/os/common/types.h"

void ZoneMsg_ShowById(i32 row, float x, float y, i32 time, float scale, u32 colour);
void ZoneMsg_ShowReplacing(i32 row, float x, float y, i32 time, float scale);
void ZoneMsg_ClearAll(void);      // zone start: every record free
void ZoneMsg_Reset(void);         // every timer 0, the typewriter colour and repeat state cleared
void ZoneMsg_TickCooldown(void);  // the repeat cooldown, once a normal frame

enum {
  ZONE_MESSAGES = 14,
  ZONE_MESSAGE_TEXT = 252,
};

struct ZoneMessage {
  i32 timer;  // frames left; free below 1
  float x, y;
  u32 colour;  // 0xAABBGGRR; the fades lower its top byte
  char text[ZONE_MESSAGE_TEXT];
  i32 textId;  // -1 for built texts and numbers
  float scale;
  i32 push;    // units still to slide up
  i32 length;
  i32 cursor;  // characters shown so far
  i32 linger;  // frames to wait once complete before the fade
  i32 style;
};

extern ZoneMessage g_ZoneMessages[ZONE_MESSAGES];
extern u32 g_TypewriterColour;  // the last typewriter line's colour, 0 none

void ZoneMsg_Add(i32 textId, const char* text, float x, float y, i32 time, float scale, u32 colour, i32 style);
void ZoneMsg_ShowById(i32 row, float x, float y, i32 time, float scale, u32 colour);
void ZoneMsg_ShowObjective(i32 textId, float x, float y, i32 time, float scale, u32 colour, i32 extra);
void ZoneMsg_ShowReplacing(i32 row, float x, float y, i32 time, float scale);
void ZoneMsg_ShowObjectiveById(i32 textId, i32 secondRow, i32 thirdRow, float x, float y, i32 time, float scale,
                               u32 colour);
void ZoneMsg_ShowNumber(i32 value, float x, float y, i32 time, float scale, u32 colour);
