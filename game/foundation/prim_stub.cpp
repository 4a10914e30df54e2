// Stand-in for the vector drawing layer until it lands: draws nothing.
#include "game/foundation/prim.h"

i32 g_PrimRingIndex = 0;

void Prim_FlushQuads(void) {}
void Prim_FlushStrips(void) {}
void Prim_FlushSegments(void) {}
void Prim_ClearBatches(void) {}
void Prim_ClearSegments(void) {}
void Prim_PrepareFrame(void) {}
void Prim_QueueZigzagStrip(float, float, float, float, float, u32) {}
void Prim_DrawShapeEffects(void) {}
