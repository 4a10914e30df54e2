// The zone's line list: the electric lines between laser emitters, queued by
// the object update and drawn by the render frame's preparation.
#pragma once
#include "source/os/common/types.h"

enum { LINE_LIST_SIZE = 64 };

struct LineRecord {
  float x0, y0, x1, y1;  // whole units
  float width;           // kept, not used when drawing
  u32 colour;            // 0xAABBGGRR
};

extern LineRecord g_Lines[LINE_LIST_SIZE];
extern i32 g_LineCount;

void LineList_Add(float x0, float y0, float x1, float y1, float width, u32 colour);
void LineList_Clear(void);
void LineList_Draw(void);
