// Turning the vector tables into primitive batches, and the scan-line overlay.
#include "game/foundation/batch.h"
#include "game/foundation/prim.h"
#include "source/os/linux/trace.h"

// Turns the vector tables into batch calls, passing over unused slots, and queues the scan-line
// rectangles. Strips and segments are released as they are flushed, while quads keep their used
// mark here. The quad flush steps the fade before reading its flags and alpha, so the cap uses
// this frame's values.
void Prim_FlushQuads(void) {
  Batch_ResetAll();
  Prim_StepFade();
  bool fading = g_Prim.fadingIn || g_Prim.fadingOut;
  i32 used = 0;
  for (const QuadRecord& q : g_Prim.quads) {
    if (!q.used) continue;
    ++used;
    u32 colour = q.colour;
    // The fade caps alpha and never raises it: with fadeAlpha 0x40, 0xFF112233 becomes 0x40112233,
    // while 0x20112233 stays.
    if (fading && (colour >> 24) > g_Prim.fadeAlpha) colour = (colour & 0x00FFFFFFu) | (g_Prim.fadeAlpha << 24);
    u32 rgba = Batch_SwapColourBytes(colour);
    Batch_AddTriangle(q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], 0, rgba, rgba, rgba, 1.0f);
    // Corners 1 and 2 form the shared diagonal, so corners must be stored in zigzag order, not
    // round the outline.
    Batch_AddTriangle(q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], 0, rgba, rgba, rgba, 1.0f);
  }
  Batch_FlushTriangles(0);
  Trace_SetField("quads", used);
}

void Prim_FlushStrips(void) {
  Batch_ResetAll();
  for (StripRecord& s : g_Prim.strips) {
    if (!s.used) continue;
    const StripVertex* v = s.vertices;
    Batch_BeginStrip(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, v[0].colour, v[1].colour, v[2].colour, 0.0f,
                     0.0f);
    for (i32 i = 3; i < s.count && i < PRIM_STRIP_VERTICES; ++i) Batch_AddStripVertex(v[i].x, v[i].y, v[i].colour);
    s.used = 0;
  }
  Batch_FlushStrips();
  Batch_ResetAll();
}

void Prim_FlushSegments(void) {
  for (i32 i = 0; i < PRIM_SEGMENTS_DRAWN; ++i) {
    SegmentRecord& s = g_Prim.segments[i];
    if (!s.used) continue;
    // The first point's y alone decides; a rejected segment still frees its slot below.
    if (s.p0.y >= -2 && s.p0.y <= 479)
      Batch_AddLine(s.p0.x, s.p0.y, s.p1.x, s.p1.y, 0, s.colour, s.colour, 0.0f);
    s.used = 0;
  }
  Batch_FlushLines();
}

void Scanline_Draw(i32 mode) {
  if (mode == 0) {
    for (i32 r = 274; r <= 534; r += 5) {
      Prim_QueueFilledRect(0, (float)(r - 270), 480, (float)(r - 269), 0xFF110000u);
      Prim_QueueFilledRect(0, (float)r, 480, (float)(r + 1), 0xFF110000u);
    }
    return;
  }
  // Bars 5 units thick alternate with 5-unit gaps: rows 5 to 10, 15 to 20, up to 255 to 260.
  for (i32 y = 10; y <= 260; y += 10) Prim_QueueFilledRect(0, (float)(y - 5), 480, (float)y, 0xFF000000u);
  for (i32 x = 20; x <= 470; x += 10) Prim_QueueFilledRect((float)(x - 5), 0, (float)x, 272, 0xFF000000u);
}
