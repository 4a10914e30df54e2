// Queuing and drawing the laser lines.
#include "game/zone/linelist.h"

#include <cmath>

#include "game/foundation/prim.h"
#include "game/zone/briefing.h"
#include "game/zone/results.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

// Collects lines during the zone update and draws them as zigzag strips at render time. Drawing
// does not empty the list, so LineList_Clear has to run before a new set is queued or the old
// lines stay.
LineRecord g_Lines[LINE_LIST_SIZE];
i32 g_LineCount = 0;

void LineList_Add(float x0, float y0, float x1, float y1, float width, u32 colour) {
  if (g_LineCount >= LINE_LIST_SIZE) return;
  // Coordinates are cut towards zero, so -3.7 becomes -3. Once the list is full, further lines are
  // dropped.
  g_Lines[g_LineCount++] = {std::trunc(x0), std::trunc(y0), std::trunc(x1), std::trunc(y1), width, colour};
}

void LineList_Clear(void) { g_LineCount = 0; }

void LineList_Draw(void) {
  if (g_BriefingCountdown || g_ZoneCompleteCountdown || g_MapViewOpen || g_Paused) return;
  for (i32 i = 0; i < g_LineCount && i < LINE_LIST_SIZE; ++i) {
    const LineRecord& l = g_Lines[i];
    LineList_DrawLine(l.x0, l.y0, l.x1, l.y1, l.width, l.colour);
  }
}

// Only the first test whose condition on the first end holds decides.
i32 LineList_IsCulled(float x0, float y0, float x1, float y1) {
  // A line from x -20 to x 100 is kept here without its y values being looked at.
  if (x0 < -10.0f) return x1 < -10.0f;
  if (x0 > 500.0f) return x1 > 500.0f;
  if (y0 < -10.0f) return y1 < -10.0f;
  return y0 > 300.0f && y1 > 300.0f;
}

void LineList_DrawLine(float x0, float y0, float x1, float y1, float width, u32 colour) {
  (void)width;
  if (LineList_IsCulled(x0, y0, x1, y1)) return;
  g_Prim.vertexCursor = 0;
  Prim_QueueZigzagSegments(x0, y0, x1, y1, 1.0f, colour);
  Prim_EndStrip();
}
