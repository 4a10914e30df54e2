// Primitive batches: the CPU side (appending, resets, colour words).
#include "game/foundation/batch.h"

#include "game/flightcomputer/cheats.h"
#include "game/foundation/spriterender.h"
#include "game/frontend/game.h"

// Collects triangles, lines, strips and the trail in fixed arrays inside g_Batch, from which the
// flushes later upload and draw. Each append takes the next free place and refuses when the array
// is full, so nothing is reallocated. Flushing leaves the triangle and line counts and the strip
// cursor alone, so Batch_ResetAll has to run before a new set is gathered. The cursor starts at -1
// so that a strip vertex added before any Batch_BeginStrip is refused.
BatchState g_Batch = {.stripCursor = -1};

// Counts triangles, not vertices, and must agree with the array sizes in BatchState: 400 triangles
// fill 1200 vertices.
const i32 g_BatchTriangleCapacity[BATCH_TRIANGLE_LAYERS] = {400, 150, 840};

// Null for an unknown layer lets Batch_AddTriangle refuse it before it indexes the counts.
static PlainVertex* Batch_TriangleLayer(i32 layer) {
  switch (layer) {
    case 0: return g_Batch.triangles0;
    case 1: return g_Batch.triangles1;
    case 2: return g_Batch.triangles2;
  }
  return nullptr;
}

// Red is the top byte: 0xFF0000FF gives 1, 0, 0, 1.
void Colour_FromRGBA(u32 colour, float* rgba) {
  rgba[0] = (float)((colour >> 24) & 0xFF) / 255.0f;
  rgba[1] = (float)((colour >> 16) & 0xFF) / 255.0f;
  rgba[2] = (float)((colour >> 8) & 0xFF) / 255.0f;
  rgba[3] = (float)(colour & 0xFF) / 255.0f;
}

void Colour_FromABGR(u32 colour, float* rgba) {
  Colour_FromRGBA(Batch_SwapColourBytes(colour), rgba);
}

// Reverses the bytes, so 0x11223344 becomes 0x44332211, and a second call restores the original.
u32 Batch_SwapColourBytes(u32 colour) {
  return (colour >> 24) | ((colour >> 8) & 0xFF00u) | ((colour << 8) & 0xFF0000u) | (colour << 24);
}

static void Batch_SetVertex(PlainVertex* v, float x, float y, float z, float w, const float* rgba) {
  v->x = x;
  v->y = y;
  v->z = z;
  v->w = w;
  v->r = rgba[0];
  v->g = rgba[1];
  v->b = rgba[2];
  v->a = rgba[3];
}

// Returns the index within the layer; 0 stands for the first triangle as well as for a refused
// one.
i32 Batch_AddTriangle(float x0, float y0, float x1, float y1, float x2, float y2, i32 layer, u32 colour0,
                      u32 colour1, u32 colour2, float depth) {
  PlainVertex* vertices = Batch_TriangleLayer(layer);
  if (!vertices || g_Batch.triangleCount[layer] >= g_BatchTriangleCapacity[layer]) return 0;
  i32 index = g_Batch.triangleCount[layer]++;
  PlainVertex* v = vertices + index * 3;
  float c[4];
  Colour_FromRGBA(colour0, c);
  // Logical (240, 136) becomes (480, 272). g_VertexW is taken at the time of the append, unlike
  // for strips.
  Batch_SetVertex(v + 0, x0 * 2.0f, y0 * 2.0f, depth, g_VertexW, c);
  Colour_FromRGBA(colour1, c);
  Batch_SetVertex(v + 1, x1 * 2.0f, y1 * 2.0f, depth, g_VertexW, c);
  Colour_FromRGBA(colour2, c);
  Batch_SetVertex(v + 2, x2 * 2.0f, y2 * 2.0f, depth, g_VertexW, c);
  return index;
}

// Lines bend in zone play under the bendy-map cheat: w runs from -1 at the
// top of the screen to about +0.13 at the bottom.
static float Batch_LineW(float y) {
  // Takes the logical y, before doubling; the value crosses 0 at y = 240.
  if (g_CheatBendyMap && g_GameState == 1) return (2.0f * y - 480.0f) / 480.0f;
  return 1.0f;
}

i32 Batch_AddLine(float x0, float y0, float x1, float y1, i32 unused, u32 colour0, u32 colour1, float depth) {
  if (g_Batch.lineCount >= BATCH_LINES) return 0;
  i32 index = g_Batch.lineCount++;
  PlainVertex* v = g_Batch.lines + index * 2;
  float c[4];
  Colour_FromRGBA(colour0, c);
  Batch_SetVertex(v + 0, x0 * 2.0f, y0 * 2.0f, depth, Batch_LineW(y0), c);
  Colour_FromRGBA(colour1, c);
  Batch_SetVertex(v + 1, x1 * 2.0f, y1 * 2.0f, depth, Batch_LineW(y1), c);
  return index;
}

i32 Batch_BeginStrip(float x0, float y0, float x1, float y1, float x2, float y2, u32 colour0, u32 colour1,
                     u32 colour2, float blend, float depth) {
  // Stops at BATCH_STRIPS. Once all thirty are used, later vertices are refused instead of joining
  // the last strip.
  if (g_Batch.stripCursor < BATCH_STRIPS) g_Batch.stripCursor++;
  i32 strip = g_Batch.stripCursor;
  if (strip >= BATCH_STRIPS) return -1;
  PlainVertex* v = g_Batch.strips[strip];
  float c[4];
  Colour_FromABGR(colour0, c);
  // The w of 0 is only a placeholder, since Batch_FlushStrips writes g_VertexW into every vertex
  // before drawing.
  Batch_SetVertex(v + 0, x0 * 2.0f, y0 * 2.0f, depth, 0.0f, c);
  Colour_FromABGR(colour1, c);
  Batch_SetVertex(v + 1, x1 * 2.0f, y1 * 2.0f, depth, 0.0f, c);
  Colour_FromABGR(colour2, c);
  Batch_SetVertex(v + 2, x2 * 2.0f, y2 * 2.0f, depth, 0.0f, c);
  g_Batch.stripHeaders[strip].open = 1;
  g_Batch.stripHeaders[strip].count = 3;
  return strip;
}

i32 Batch_AddStripVertex(float x, float y, u32 colour) {
  i32 strip = g_Batch.stripCursor;
  if (strip < 0 || strip >= BATCH_STRIPS) return 0;
  StripHeader* header = &g_Batch.stripHeaders[strip];
  if (header->count >= BATCH_STRIP_VERTICES) return 0;
  float c[4];
  Colour_FromABGR(colour, c);
  PlainVertex* v = g_Batch.strips[strip];
  // Takes its depth from the strip's first vertex, so a whole strip lies at one depth.
  Batch_SetVertex(v + header->count, x * 2.0f, y * 2.0f, v[0].z, 0.0f, c);
  header->count++;
  return strip;
}

// Only reopens and empties the trail; its points all come from Batch_AddTrailVertex.
void Batch_BeginTrailStrip(float, float, float, float, float, float, u32, u32, u32, float) {
  g_Batch.trailOpen = 1;
  g_Batch.trailCount = 0;
}

void Batch_AddTrailVertex(float x, float y, float u, float v, u32 colour) {
  if (g_Batch.trailCount >= BATCH_TRAIL_VERTICES) return;
  TexturedVertex* t = &g_Batch.trail[g_Batch.trailCount++];
  t->x = x;
  t->y = y;
  t->z = 0.5f;
  t->w = 1.0f;
  // The trail picture sits in a 128-texel column of its sheet; half a texel
  // in from either edge keeps linear filtering off the neighbours.
  float tu = u * 127.0f + 64.0f;
  tu += (u < 0.5f) ? (1.0f / 128.0f) : -(1.0f / 128.0f);
  t->u = tu;
  // Flips v: 0 maps to about texel 256 and 1 to about texel 2.
  t->v = 256.0f - v * 254.0f + 0.0390625f;
  float c[4];
  Colour_FromABGR(colour, c);
  t->r = c[0];
  t->g = c[1];
  t->b = c[2];
  t->a = c[3];
}

// Clearing the counts is enough, as old vertices past a count are not read. The trail is left
// alone and restarts in Batch_BeginTrailStrip.
void Batch_ResetAll(void) {
  g_Batch.stripCursor = -1;
  for (i32 i = 0; i < BATCH_TRIANGLE_LAYERS; ++i) g_Batch.triangleCount[i] = 0;
  g_Batch.lineCount = 0;
  for (i32 i = 0; i < BATCH_STRIPS; ++i) g_Batch.stripHeaders[i] = StripHeader{0, 0};
}

// Lets layer 0 be filled again while the other layers keep their contents.
void Batch_ResetLayer0(void) { g_Batch.triangleCount[0] = 0; }
