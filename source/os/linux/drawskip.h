// Headless runs that want only the trace (the play bots): with
// QUELT_SKIP_DRAW=1 the frames that no screenshot needs are not drawn. The
// game's render pass runs as on every other frame (its sprite lists, text
// queue, fades and the rest that the next tick reads), but an empty scissor
// box round it leaves the rasteriser nothing to do. Drawn in full: each
// screenshot frame, the frame before it (a frame may show the one before
// unchanged) and every frame while the renderer keeps the last image.
#pragma once
#include "source/os/common/types.h"

// value: null, "" or "0" off, "1" on (headless only; ignored with a
// window). 0, or -1 with the reason.
i32 DrawSkip_Configure(const char* value, u32 headless, char* error, u32 errorSize);
u32 DrawSkip_IsOn(void);
// 1 when `frame` is drawn (always, unless the option is on).
u32 DrawSkip_IsDrawn(u32 frame, i32 keepFrame);
// Around the frame's render pass and swap.
void DrawSkip_BeginFrame(u32 frame, i32 keepFrame);
void DrawSkip_EndFrame(void);
