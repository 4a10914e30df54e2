// The zone-select preview over a miniature map of any cells, at offsets
// across the range the view accepts (every one near its ends) and a few it
// refuses: whatever it queues lies inside the cells it draws (columns 1 to
// 63, the rows of the map at that offset), and nothing is queued for an
// offset outside -300..400.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/foundation/mapoutline.h"
#include "game/foundation/prim.h"

namespace {
enum { MINI_CELLS = 80 * 64 };
u8 s_Mini[MINI_CELLS * 2];

bool Inside(i32 x, i32 y, i32 offset) {
  const i32 top = 268 - 4 * 79 + offset, bottom = 272 + offset;
  return x >= 114 && x <= 366 && y >= top && y <= bottom;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Prim_Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  memset(s_Mini, 0xFF, sizeof s_Mini);
  memcpy(s_Mini, data, size < sizeof s_Mini ? size : sizeof s_Mini);
  for (i32 offset = -310; offset <= 410; offset += (offset > -295 && offset < 395) ? 23 : 1) {
    Prim_ClearSegments();
    Prim_ClearBatches();
    g_Prim.outlineRamp = (offset + 400) % 68;
    Prim_DrawPreviewMapOutline(s_Mini, offset);
    const bool drawn = offset >= -300 && offset <= 400;
    for (const SegmentRecord& s : g_Prim.segments) {
      if (!s.used) continue;
      if (!drawn || !Inside(s.p0.x, s.p0.y, offset) || !Inside(s.p1.x, s.p1.y, offset)) abort();
    }
    for (const QuadRecord& q : g_Prim.quads) {
      if (!q.used) continue;
      for (i32 k = 0; k < 4; ++k)
        if (!drawn || !Inside((i32)q.x[k], (i32)q.y[k], offset)) abort();
    }
  }
  return 0;
}
