// Vector drawing layer and the shape effects. Only the calls other modules
// make so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_PrimRingIndex;  // the segment ring's write index; the tick resets it to 0

void Prim_FlushQuads(void);
void Prim_FlushStrips(void);
void Prim_FlushSegments(void);
void Prim_ClearBatches(void);
void Prim_ClearSegments(void);
void Prim_PrepareFrame(void);
void Prim_QueueZigzagStrip(float x0, float y0, float x1, float y1, float width, u32 colour);
void Prim_DrawShapeEffects(void);
