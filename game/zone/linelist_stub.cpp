// Stand-in for the zone line list until it lands: lines are queued, never drawn.
#include "game/zone/linelist.h"

LineRecord g_Lines[LINE_LIST_SIZE];
i32 g_LineCount = 0;

void LineList_Add(float x0, float y0, float x1, float y1, float width, u32 colour) {
  if (g_LineCount >= LINE_LIST_SIZE) return;
  g_Lines[g_LineCount++] = {(float)(i32)x0, (float)(i32)y0, (float)(i32)x1, (float)(i32)y1, width, colour};
}
void LineList_Clear(void) { g_LineCount = 0; }
void LineList_Draw(void) {}
