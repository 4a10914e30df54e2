// The vector tables and the queue calls for quads, thick lines, lightning,
// rings, beams, segments and shape effects; the vector fade and the frame's
// preparation step.
#include "game/foundation/prim.h"

#include <cmath>
#include <cstring>

#include "game/foundation/overlay.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/zone/linelist.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

// Keeps the vector layer's fixed-size tables in g_Prim and fills them through the queue calls.
// Quads and beams take the first free entry and are refused when none is left, while segments and
// shape effects use a cursor that wraps and overwrites older entries. Prim_PrepareFrame rewinds
// the strip and shape cursors, advances the animation counters and, in game state 1, builds the
// overlay. The fade is a separate alpha, moved by Prim_StepFade and read by the overlay.
PrimState g_Prim;

namespace {

constexpr float k_DegToRad = 3.14159265358979f / 180.0f;

// The constructor runs Prim_Init during static initialisation. It is defined after g_Prim because
// objects in one file are initialised in order of definition.
struct PrimStartup {
  PrimStartup() { Prim_Init(); }
} s_PrimStartup;

i32 FreeQuad() {
  for (i32 i = 0; i < PRIM_QUADS; ++i)
    if (!g_Prim.quads[i].used) return i;
  return -1;
}

// Points are taken in strip order, not round the edge. Returns the slot used, or -1 with nothing
// queued when the table is full.
i32 QueueQuadSlot(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, u32 colour) {
  i32 slot = FreeQuad();
  if (slot < 0) return -1;
  QuadRecord& q = g_Prim.quads[slot];
  const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  memcpy(q.x, xs, sizeof(xs));
  memcpy(q.y, ys, sizeof(ys));
  q.colour = colour;
  q.used = 1;
  return slot;
}

bool Outside(float x, float y) { return x > 500.0f || x < -40.0f || y > 300.0f || y < -40.0f; }

// Takes the squared length. Coinciding ends count as 0.1 long so that the division by the length
// stays defined.
float LineLength(float d) { return d == 0.0f ? 0.1f : std::sqrt(d); }

i32 QueueBeam(BeamEntry* list, float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale,
              float value) {
  for (i32 e = 0; e < PRIM_BEAMS; ++e) {
    // Testing the first half is enough, as both are filled together; DrawBeamPass has to be run
    // for both to release them.
    if (list[e].half[0].used) continue;
    float d = (x0 - x1) * (x0 - x1) + (y1 - y0) * (y1 - y0);
    float k = width * widthScale / LineLength(d);
    // (ox, oy) is perpendicular to the beam and width * widthScale long. From (0, 0) to (10, 0)
    // with width 5 and scale 1, k is 0.5 and the offset is (0, -5), so the beam reaches 5 units to
    // each side.
    float ox = (y1 - y0) * k, oy = (x0 - x1) * k;
    for (i32 h = 0; h < 2; ++h) {
      float sx = h ? ox : -ox, sy = h ? oy : -oy;
      BeamHalf& b = list[e].half[h];
      // Outer and centre points alternate, the order in which DrawBeamPass assigns its two
      // colours.
      const float xs[4] = {x0 + sx, x0, x1 + sx, x1}, ys[4] = {y0 + sy, y0, y1 + sy, y1};
      memcpy(b.x, xs, sizeof(xs));
      memcpy(b.y, ys, sizeof(ys));
      b.colour = colour;
      b.used = 1;
      b.value = value;
    }
    return e;
  }
  return -1;
}

// Radii and colours of the ship-death rings for timers 15 to 42.
struct DeathRing {
  i16 radiusX, radiusY;
  u32 colour;
};
const DeathRing k_DeathRings[28] = {
    {450, 2, 0x22FFFFFF},  {450, 2, 0x44FFFFFF},  {450, 2, 0x66FFFFFF},  {450, 2, 0x88FFFFFF},
    {450, 2, 0xAAFFFFFF},  {450, 2, 0xCCFFFFFF},  {450, 4, 0xEEFFFFFF},  {450, 6, 0xFFFFFFFF},
    {450, 8, 0xFFFFFFFF},  {450, 11, 0xFFFFFFFF}, {450, 14, 0xFFFFFFFF}, {450, 17, 0xFFFFFFFF},
    {450, 20, 0xFFFFFFFF}, {450, 22, 0xFFFFFFFF}, {450, 24, 0xFFFFFFFF}, {330, 26, 0xFFFFFFFF},
    {255, 27, 0xFFFFFFFF}, {69, 29, 0xFFFFFFFF},  {14, 28, 0xFFFFFFFF},  {11, 27, 0xFFFFFFFF},
    {9, 25, 0xFFFFFFFF},   {8, 22, 0xFFFFFFFF},   {7, 18, 0xFFFFFFFF},   {7, 14, 0xFFFFFFFF},
    {7, 10, 0xFFFFFFFF},   {8, 7, 0xFFFFFFFF},    {6, 7, 0xFFFFFFFF},    {5, 7, 0xFFFFFFFF},
};

}  // namespace

void Prim_Init(void) {
  memset(&g_Prim, 0, sizeof(g_Prim));
  // The cursor is advanced before it is used, so -1 puts the first segment in slot 0.
  g_Prim.segmentCursor = -1;
  g_Prim.fadeAlpha = 255;
  g_Prim.defaultStripColour = 0x30FFFFFF;
  g_Prim.outlineSlideOffset = 40.0f;
  g_Prim.outlineSlideDecrement = 16.0f;
  g_Prim.outlineColourRamp = -1;
}

void Prim_QueueQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, u32 colour) {
  QueueQuadSlot(x0, y0, x1, y1, x2, y2, x3, y3, colour);
}

void Prim_QueueFilledRect(float x0, float y0, float x1, float y1, u32 colour) {
  // Left pair first, then right pair: the zigzag order a strip needs.
  QueueQuadSlot(x0, y0, x0, y1, x1, y0, x1, y1, colour);
}

i32 Prim_QueueLine(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale, i32 flag) {
  // One end inside the bounds is enough to keep the line.
  if (Outside(x0, y0) && Outside(x1, y1)) return -1;
  i32 slot = FreeQuad();
  if (slot < 0) return -1;
  QuadRecord& q = g_Prim.quads[slot];
  float d = (x0 - x1) * (x0 - x1) + (y1 - y0) * (y1 - y0);
  float length;
  if (d == 0.0f) length = 0.1f;
  else if (q.cachedSquaredLength == d) length = q.cachedLength;
  else length = std::sqrt(d);
  q.cachedSquaredLength = d;
  q.cachedLength = length;
  float k = width * widthScale / length;
  float ox = (y1 - y0) * k, oy = (x0 - x1) * k;
  // No quad is taken since FreeQuad above, so this fills that same slot, and the cached length and
  // returned number belong to it.
  QueueQuadSlot(x0 - ox, y0 - oy, x0 + ox, y0 + oy, x1 - ox, y1 - oy, x1 + ox, y1 + oy, colour);
  return slot;
}

// Splits the bolt at a shifted midpoint and halves the jitter until it is below 10. Jitter 40 goes
// through 20 and 10 to 5, giving 8 pieces of two quads each, so large values use up the quad table
// quickly.
void Prim_QueueLightning(float x0, float y0, float x1, float y1, float jitter, u32 colour) {
  if (jitter >= 10.0f) {
    i32 r1 = Random_Next() % 1000;
    i32 r2 = Random_Next() % 1000;
    float mx = (x0 + x1) / 2.0f + ((float)r1 * 0.001f - 0.5f) * jitter * 0.3f;
    float my = (y0 + y1) / 2.0f + ((float)r2 * 0.001f - 0.5f) * jitter * 0.3f;
    // Both halves end at the same midpoint, which keeps the bolt connected.
    Prim_QueueLightning(x0, y0, mx, my, jitter / 2.0f, colour);
    Prim_QueueLightning(x1, y1, mx, my, jitter / 2.0f, colour);
    return;
  }
  // The coloured line reaches 5 * 1.2 = 6 units to each side, the white core 5 * 0.2 = 1.
  Prim_QueueLine(x0, y0, x1, y1, 5.0f, colour, 1.2f, 0);
  Prim_QueueLine(x0, y0, x1, y1, 5.0f, 0xFFFFFFFFu, 0.2f, 0);
}

// Queues a filled ellipse and returns the number of quads taken, which is smaller if the table
// fills up. A radiusY of 0 means a circle.
i32 Prim_QueueRing(float cx, float cy, float radiusX, float radiusY, u32 colour, float segments) {
  if (radiusY == 0.0f) radiusY = radiusX;
  if (segments <= 0.0f) return 0;
  float step = 360.0f / segments;
  // Each quad spans two steps: 10 segments give steps of 36 degrees and 5 quads. An odd count is
  // rounded down, so it takes an even one to close the shape.
  i32 n = (i32)std::trunc(segments / 2.0f);
  auto px = [&](float a) { return cx - radiusX * std::sin(a * k_DegToRad); };
  auto py = [&](float a) { return cy + radiusY * std::cos(a * k_DegToRad); };
  i32 queued = 0;
  for (i32 i = 0; i < n; ++i) {
    float a = 2.0f * (float)i * step;
    // The centre is the second corner, so the quad's two triangles are neighbouring slices that
    // share it.
    if (QueueQuadSlot(px(a), py(a), cx, cy, px(a + step), py(a + step), px(a + 2 * step), py(a + 2 * step),
                      colour) < 0)
      break;
    ++queued;
  }
  return queued;
}

i32 Prim_QueueBeamGlow(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale,
                       float value) {
  return QueueBeam(g_Prim.beamGlow, x0, y0, x1, y1, width, colour, widthScale, value);
}

i32 Prim_QueueBeamCore(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale,
                       float value) {
  return QueueBeam(g_Prim.beamCore, x0, y0, x1, y1, width, colour, widthScale, value);
}

i32 Prim_QueueSegment(i16 x0, i16 y0, i16 x1, i16 y1, u32 colour) {
  // After the last slot the cursor returns to 0 and the oldest segments are overwritten; queueing
  // a segment does not fail.
  g_Prim.segmentCursor = g_Prim.segmentCursor + 1 >= PRIM_SEGMENTS ? 0 : g_Prim.segmentCursor + 1;
  SegmentRecord& s = g_Prim.segments[g_Prim.segmentCursor];
  s.p0 = {x0, y0, 0};
  s.p1 = {x1, y1, 0};
  s.used = 1;
  s.colour = colour;
  return g_Prim.segmentCursor;
}

void Prim_QueueSegmentPale(i16 x0, i16 y0, i16 x1, i16 y1) { Prim_QueueSegment(x0, y0, x1, y1, 0xCCFFFFFFu); }

void Prim_QueueShapeEffect(i32 shape, float x, float y, float angle, float scaleX, float scaleY, u32 colour,
                           i32 mode) {
  ShapeEffect& e = g_Prim.shapeEffects[g_Prim.shapeEffectIndex];
  e.used = 1;
  e.mode = mode;
  e.shape = shape;
  e.x = x;
  e.y = y;
  e.scaleX = scaleX;
  e.scaleY = scaleY;
  e.angle = angle;
  e.colour = colour;
  // Advanced after the write, so the index names the next entry to fill. When the table is full it
  // wraps to 0.
  g_Prim.shapeEffectIndex = g_Prim.shapeEffectIndex >= PRIM_SHAPE_EFFECTS - 1 ? 0 : g_Prim.shapeEffectIndex + 1;
}

void Prim_DrawDeathRings(void) {
  // The ship's sprite is moved away on every call, also for timers that show no ring.
  Sprite_SetPos(g_ShipSprite, -16, -16);
  if (g_DeathTimer >= 15 && g_DeathTimer <= 42) {
    // Timer 15 reads entry 0 and timer 42 entry 27, so the range test above must match the table's
    // 28 entries.
    const DeathRing& r = k_DeathRings[g_DeathTimer - 15];
    Prim_QueueRing(g_ShipX + 8.0f, g_ShipY + 8.0f, (float)r.radiusX, (float)r.radiusY, r.colour, 10.0f);
  }
  Prim_EndStrip();
}

void Prim_SetMapOutlineSlide(float offset, float decrement) {
  g_Prim.outlineSlideOffset = offset;
  g_Prim.outlineSlideDecrement = decrement;
  g_Prim.outlineColourRamp = 0;
}

void Prim_StartFadeOut(void) {
  g_Prim.fadeAlpha = 255;
  g_Prim.fadingOut = 1;
  g_Prim.fadingIn = 0;
}

void Prim_StartFadeIn(void) {
  g_Prim.fadingIn = 1;
  g_Prim.fadeAlpha = 0;
  g_Prim.fadingOut = 0;
}

void Prim_ResetFade(void) {
  g_Prim.fadingIn = 0;
  g_Prim.fadingOut = 0;
  g_Prim.fadeAlpha = 255;
}

// Fading in wins if both flags are set, though the start calls set just one.
void Prim_StepFade(void) {
  if (g_Prim.fadingIn) {
    // Steps of 8 from 0 reach 248 after 31 calls, and the 32nd sets 255 and ends the fade.
    if (g_Prim.fadeAlpha > 247) {
      g_Prim.fadeAlpha = 255;
      g_Prim.fadingIn = 0;
    } else {
      g_Prim.fadeAlpha += 8;
    }
  } else if (g_Prim.fadingOut) {
    // Steps of 7 from 255 reach 17 after 34 calls, and the next gives 0 without going below it.
    // fadingOut stays set, so the layer remains dark until Prim_StartFadeIn or Prim_ResetFade.
    g_Prim.fadeAlpha = g_Prim.fadeAlpha > 17 ? g_Prim.fadeAlpha - 7 : 0;
  }
}

// Frees quads and strips by flag alone, leaving the cached line lengths in place. Segments keep
// their used flags; only their cursor restarts.
void Prim_ClearBatches(void) {
  for (QuadRecord& q : g_Prim.quads) q.used = 0;
  for (StripRecord& s : g_Prim.strips) s.used = 0;
  g_Prim.segmentCursor = -1;
}

void Prim_ClearSegments(void) {
  for (SegmentRecord& s : g_Prim.segments) s.used = 0;
  g_Prim.segmentCursor = -1;
}

void Prim_ResetSegments(void) {
  memset(g_Prim.segments, 0, sizeof(g_Prim.segments));
  g_Prim.stripCursor = 0;
  g_Prim.segmentCursor = -1;
  g_Prim.outlineSlideOffset = 40.0f;
  for (i32 i = 0; i < PRIM_SEGMENTS; ++i) {
    // Maps 0..9999 to -0.5..0.4999, an offset centred on zero.
    g_Prim.wobble[i].a = (float)(Random_Next() % 10000) * 0.0001f - 0.5f;
    g_Prim.wobble[i].b = (float)(Random_Next() % 10000) * 0.0001f - 0.5f;
    g_Prim.wobble[i].slot = i;
  }
}

void Prim_ClearSegmentWobble(void) {
  for (SegmentWobble& w : g_Prim.wobble) w.slot = 0;
}

void Prim_ResetFrameFlag(void) { g_Prim.frameFlag = 0; }
void Prim_RaiseFrameFlag(void) { g_Prim.frameFlag = 1; }

void Prim_PrepareFrame(void) {
  g_Prim.sparkPosition += 0.5f;
  // Runs from 0 to 10 in half steps, then starts again.
  if (g_Prim.sparkPosition > 10.0f) g_Prim.sparkPosition = 0.0f;
  // Rewound before the overlay below starts writing strips.
  g_Prim.stripCursor = 0;
  g_Prim.shapeEffectIndex = 0;
  // Cycles through 0..67, one value for each of the 68 rows of the zone map outline, which
  // compares it with its row and column to place the highlight.
  if (++g_Prim.outlineRamp > 67) g_Prim.outlineRamp = 0;
  if (g_GameState == 1) {
    Prim_DrawInGameOverlay();
    LineList_Draw();
  }
}
