// Vector shapes and the shape-effect pass. Only the call the frame render
// makes so far.
#pragma once

// The frame's pass over the queued shape effects (and what shares their
// triangle batches).
void Prim_DrawShapeEffects(void);
