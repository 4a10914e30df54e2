// In-zone messages: up to 14 pop-up texts on the playfield (typewriter lines
// at the bottom, objective banners, rising score numbers, security notices),
// aged and drawn once a frame by the HUD; and the tutorial-page pager of the
// briefing.
#pragma once
#include "source/os/common/types.h"

enum {
  ZONE_MESSAGES = 14,
  ZONE_MESSAGE_TEXT = 252,
  ZONE_MESSAGE_LINGER = 50,
  ZONE_MESSAGE_EXTRA_TIME = 50,   // every timed call adds this to its time
  ZONE_MESSAGE_COOLDOWN = 60,
  ZONE_MESSAGE_TYPEWRITER_Y = 262,
  ZONE_MESSAGE_PUSH = 17,         // an older typewriter line slides up this far
  ZONE_MESSAGE_FONT = 1,
  ZONE_MESSAGE_PLAIN_ROW = 37,    // a row followed by a number
  ZONE_MESSAGE_WRONG_ORDER_ID = 11,
  ZONE_MESSAGE_RESCUE_ID = 15,
  ZONE_MESSAGE_TIME_LIMIT_ID = 32,
  ZONE_MESSAGE_SCORE_ID = 33,
  ZONE_MESSAGE_CONTINUE_BUTTON = 8,
};

enum ZoneMessageStyle : i32 {
  MSG_TYPEWRITER = 0,
  MSG_BANNER = 1,
  MSG_OBJECTIVE = 2,
  MSG_NOTICE = 3,
  MSG_NUMBER = 4,
  MSG_OBJECTIVE_LINE = 5,
  MSG_OBJECTIVE_DETAIL = 6,
  MSG_WRONG_ORDER = 7,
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
extern u32 g_TypewriterColour;    // the last typewriter line's colour, 0 none
extern u32 g_MessageFlashColour;  // the second flash colour the HUD fades
extern i32 g_MessageCooldown;
extern i32 g_LastMessageId;
extern i32 g_MessageBandColour;
extern i32 g_PageTurn;

void ZoneMsg_Add(i32 textId, const char* text, float x, float y, i32 time, float scale, u32 colour, i32 style);
void ZoneMsg_ShowById(i32 row, float x, float y, i32 time, float scale, u32 colour);
void ZoneMsg_ShowObjective(i32 textId, float x, float y, i32 time, float scale, u32 colour, i32 extra);
void ZoneMsg_ShowReplacing(i32 row, float x, float y, i32 time, float scale);
void ZoneMsg_ShowObjectiveById(i32 textId, i32 secondRow, i32 thirdRow, float x, float y, i32 time, float scale,
                               u32 colour);
void ZoneMsg_ShowNumber(i32 value, float x, float y, i32 time, float scale, u32 colour);
void ZoneMsg_ClearAll(void);
void ZoneMsg_TickCooldown(void);
void ZoneMsg_Reset(void);
void ZoneMsg_UpdateDraw(void);
// 1 while the pages first .. first + count - 1 are shown, 0 (and *page -1)
// once the last one is left.
i32 ZoneMsg_ContinuePager(i32 first, i32 count, i32* page);

// The text of an objective id: the built texts of ids 15, 32 and 33, else the
// row. Written with a bound; returns 0 for a row outside the table.
i32 ZoneMsg_BuildObjectiveText(i32 textId, char* out, u32 size);
// Records in use.
i32 ZoneMsg_CountLive(void);
