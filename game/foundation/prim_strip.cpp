// The strip builders: thick pieces, the flickering lines and the strip quads,
// all appending to the strip at the strip cursor.
#include <cmath>

#include "game/foundation/prim.h"
#include "game/foundation/random.h"

namespace {

// Builds thick lines and quads as vertex pairs appended to one shared strip. The strip cursor
// picks the record and the vertex cursor the next pair; at 0 the next piece writes its starting
// pair first, and later pieces join on to the pair before. Call Prim_EndStrip between shapes that
// must not be connected. Flicker lines are cut into pieces that go through Prim_QueueStripSegment.
StripRecord& CurrentStrip() { return g_Prim.strips[g_Prim.stripCursor]; }

// Vertices past the end of a strip are dropped.
void PutVertex(StripRecord& s, i32 index, float x, float y, u32 colour) {
  if (index < 0 || index >= PRIM_STRIP_VERTICES) return;
  s.vertices[index] = {colour, x, y, 0};
}

// The vertex count never claims more vertices than a strip holds.
void SetCount(StripRecord& s, i32 count) { s.count = count > PRIM_STRIP_VERTICES ? PRIM_STRIP_VERTICES : count; }

bool VectorFadeRuns() { return g_Prim.fadingIn || g_Prim.fadingOut; }

// Steps are tenths of the line but eleven pieces are queued, so the last runs a tenth past the
// end: on a line from 0 to 100 it covers 100 to 110.
void QueueFlicker(float x0, float y0, float x1, float y1, float width, u32 colour, bool zigzag) {
  float dx = (x1 - x0) / 10.0f, dy = (y1 - y0) / 10.0f;
  i32 spark = (i32)std::trunc(g_Prim.sparkPosition);
  for (i32 i = 0; i < PRIM_FLICKER_PIECES; ++i) {
    u32 c = colour;
    // One draw per piece, even where the spark overrides the result below; skipping a draw would
    // shift the shared random sequence.
    if (Random_Next() % 30 == 0) c = zigzag || width != 23.0f ? (colour | 0xFF000000u) : 0xFF000000u;
    if (zigzag && i == spark) c = 0xFFFFFFFFu;
    Prim_QueueStripSegment(x0 + dx * (float)i, y0 + dy * (float)i, x0 + dx * (float)(i + 1), y0 + dy * (float)(i + 1),
                           width, c, 1.0f);
  }
}

}  // namespace

void Prim_QueueStripSegment(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale) {
  float d = (x0 - x1) * (x0 - x1) + (y1 - y0) * (y1 - y0);
  // The offset is perpendicular to the piece and width is half the thickness: (0,0) to (10,0) with
  // width 2 gives k = 0.2 and edges at y = 2 and -2. At zero length the 0.1 avoids dividing by
  // zero, and both offsets come out 0.
  float k = width * widthScale / (d == 0.0f ? 0.1f : std::sqrt(d));
  float ox = (y1 - y0) * k, oy = (x0 - x1) * k;
  StripRecord& s = CurrentStrip();
  s.used = 1;
  if (g_Prim.vertexCursor == 0) {
    PutVertex(s, 0, x0 - ox, y0 - oy, colour);
    PutVertex(s, 1, x0 + ox, y0 + oy, colour);
    g_Prim.vertexCursor = 2;
  }
  i32 v = g_Prim.vertexCursor;
  PutVertex(s, v, x1 - ox, y1 - oy, colour);
  PutVertex(s, v + 1, x1 + ox, y1 + oy, colour);
  SetCount(s, v);
  if (v < PRIM_STRIP_VERTICES) g_Prim.vertexCursor = v + 2;
}

void Prim_QueueZigzagSegments(float x0, float y0, float x1, float y1, float unused, u32 colour) {
  QueueFlicker(x0, y0, x1, y1, 2.0f, colour, true);
}

void Prim_QueueFlickerLine(float x0, float y0, float x1, float y1, float width, u32 colour) {
  QueueFlicker(x0, y0, x1, y1, width, colour, false);
}

void Prim_EndStrip(void) {
  g_Prim.stripCursor = g_Prim.stripCursor + 1 >= PRIM_STRIPS ? 0 : g_Prim.stripCursor + 1;
  g_Prim.vertexCursor = 0;
}

void Prim_QueueZigzagStrip(float x0, float y0, float x1, float y1, float width, u32 colour) {
  // Starts over at vertex 0 of the current strip; the eleven pieces then fill 2 + 11 x 2 = 24
  // vertices.
  g_Prim.vertexCursor = 0;
  Prim_QueueFlickerLine(x0, y0, x1, y1, width, colour);
  g_Prim.stripCursor = g_Prim.stripCursor + 1 >= PRIM_STRIPS ? 0 : g_Prim.stripCursor + 1;
}

void Prim_QueueStripQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                         u32 colour, i32 look) {
  if (g_Prim.stripCursor >= PRIM_STRIPS) g_Prim.stripCursor = 0;
  StripRecord& s = CurrentStrip();
  s.used = 1;
  u32 c = g_Prim.defaultStripColour;
  u32 fadeTop = g_Prim.fadeAlpha << 24;
  if (VectorFadeRuns() && ((g_Prim.fadeAlpha / 4) << 24) < c) {
    // The lowered default is stored back, so later quads start from it. A fade alpha of 128 gives
    // 0x20FFFFFF.
    g_Prim.defaultStripColour = ((g_Prim.fadeAlpha / 4) << 24) | 0x00FFFFFFu;
    c = g_Prim.defaultStripColour;
  }
  // Colour 0 stands for the default, except with look 10, which takes it literally.
  u32 inner = (colour != 0 || look == 10) ? colour : c;
  u32 outer = inner;
  if (look == 1) {
    outer = 0;
    if (c < 0x30000000u) inner = 0;
  } else if (look == 2 || look == 3) {
    inner = colour;
    outer = 0x00FFFFFFu;
  } else if (look == 5 || look == 6) {
    inner = colour;
    outer = 0;
  }
  if (look >= 2 && VectorFadeRuns() && fadeTop < inner) {
    inner = (inner & 0x00FFFFFFu) | fadeTop;
    outer = (outer & 0x00FFFFFFu) | fadeTop;
  }
  if (g_Prim.vertexCursor == 0) {
    PutVertex(s, 0, x0, y0, outer);
    PutVertex(s, 1, x1, y1, inner);
    SetCount(s, 2);
    g_Prim.vertexCursor = 2;
  }
  i32 v = g_Prim.vertexCursor;
  PutVertex(s, v, x2, y2, outer);
  PutVertex(s, v + 1, x3, y3, inner);
  SetCount(s, s.count + 2);
  if (v < PRIM_STRIP_VERTICES) g_Prim.vertexCursor = v + 2;
}
