// The twelve bouncing polygons: spawned in turn from the shared generator,
// moved by their per-coordinate motions and drawn as four mirrored quads,
// or in one of five styles.
#include <cmath>

#include "game/flightcomputer/effects.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/frontend/game.h"

// Keeps a ring of polygons, each with four corners that drift on their own, a colour and an active
// flag. Spawning overwrites the slot at g_PolygonNext and advances it; the two draw functions move
// each active polygon once per call and queue its shapes, so calling both in one frame moves
// everything twice. They share the bounds, which Polygon_Reset puts back to the defaults while it
// empties the ring.
BouncingPolygon g_Polygons[POLYGONS];
i32 g_PolygonNext = 0;
PolygonBounds g_PolygonBounds = {POLYGON_LOW, POLYGON_HIGH};

namespace {

enum {
  SCREEN_W = 480,
  SCREEN_H = 272,
  POLYGON_SCHEMES = 6,
  DISC_RADIUS_CYCLE = 30,
  DISC_RADIUS_MIN = 10,
  GROWING_CYCLE = 70,
};
constexpr float k_W = 480.0f, k_H = 272.0f;
constexpr float k_Square = 40.0f, k_Half = 20.0f;
constexpr float k_DiscSegments = 20.0f;

// Per scheme: the colour, then up to five index exceptions (0 none).
struct SchemeColours {
  u32 colour;
  u32 byIndex[5];
};

const SchemeColours k_Schemes[POLYGON_SCHEMES] = {
    {0x11FF7700u, {0, 0x11FF6600u, 0x11FFFF00u, 0, 0}},
    {0x223333FFu, {0x2200FFFFu, 0x220077FFu, 0, 0, 0}},
    {0x2233FF33u, {0x2200FF00u, 0x2222AA22u, 0, 0, 0}},
    {0x220000FFu, {0x2200FF00u, 0x22FF0000u, 0, 0, 0}},
    {0x22FF00FFu, {0x2200FFFFu, 0x22FFFF00u, 0, 0, 0}},
    {0x22FF00FFu, {0x2200FFFFu, 0x22FFFF00u, 0x2200FF00u, 0x22FF0000u, 0x220000FFu}},
};
const SchemeColours k_SlowScheme0 = {0x22FF7777u, {0, 0x22FF66FFu, 0, 0, 0}};

// Once every slot has been filled, a spawn replaces the oldest polygon. The slot number also picks
// the colour, so it is read before it moves on.
void Polygon_Fill(i32 scheme, float speed, i32 slow) {
  BouncingPolygon& p = g_Polygons[g_PolygonNext];
  for (i32 k = 0; k < 4; ++k) {
    p.x[k] = static_cast<float>(Random_Next() % SCREEN_W);
    p.y[k] = static_cast<float>(Random_Next() % SCREEN_H);
  }
  // A remainder of 0 to 99 becomes -0.5 to 0.49, so at speed 8 a coordinate moves by -4 to 3.92 a
  // frame, and at speed 4 by half that.
  for (float& d : p.dx) d = (static_cast<float>(Random_Next() % 100) * 0.01f - 0.5f) * speed;
  for (float& d : p.dy) d = (static_cast<float>(Random_Next() % 100) * 0.01f - 0.5f) * speed;
  p.colour = Polygon_Colour(scheme, g_PolygonNext, slow);
  p.active = 1;
  g_PolygonNext = g_PolygonNext >= POLYGONS - 1 ? 0 : g_PolygonNext + 1;
}

// Adds the motion and turns it round beyond a bound, without pushing back.
void Polygon_Move(BouncingPolygon& p) {
  auto step = [](float& v, float& d) {
    v += d;
    if (v > g_PolygonBounds.high || v < g_PolygonBounds.low) d = -d;
  };
  for (i32 k = 0; k < 4; ++k) step(p.x[k], p.dx[k]);
  for (i32 k = 0; k < 4; ++k) step(p.y[k], p.dy[k]);
}

// A quad (corners in strip order) and its images mirrored in x, in y and in both.
void Quad_Mirrored(const float (&x)[4], const float (&y)[4], u32 colour) {
  // Bit 0 of m mirrors x and bit 1 mirrors y: the point (100, 50) also gives (380, 50), (100, 222)
  // and (380, 222).
  for (i32 m = 0; m < 4; ++m) {
    float mx[4], my[4];
    for (i32 k = 0; k < 4; ++k) {
      mx[k] = (m & 1) ? k_W - x[k] : x[k];
      my[k] = (m & 2) ? k_H - y[k] : y[k];
    }
    Prim_QueueQuad(mx[0], my[0], mx[1], my[1], mx[2], my[2], mx[3], my[3], colour);
  }
}

void Square_Mirrored(float left, float top, float side, u32 colour) {
  const float x[4] = {left, left + side, left, left + side}, y[4] = {top, top, top + side, top + side};
  Quad_Mirrored(x, y, colour);
}

}  // namespace

// Falls back to scheme 0 for a scheme out of range, and to the scheme's base colour when the index
// has no exception. The slow flag matters for scheme 0 alone: index 1 then gives 0x22FF66FF
// instead of 0x11FF6600.
u32 Polygon_Colour(i32 scheme, i32 index, i32 slow) {
  if (scheme < 0 || scheme >= POLYGON_SCHEMES) scheme = 0;
  const SchemeColours& s = slow && scheme == 0 ? k_SlowScheme0 : k_Schemes[scheme];
  if (index >= 0 && index < 5 && s.byIndex[index] != 0) return s.byIndex[index];
  return s.colour;
}

void Polygon_Reset(void) {
  g_PolygonBounds = {POLYGON_LOW, POLYGON_HIGH};
  for (BouncingPolygon& p : g_Polygons) p.active = 0;
  g_PolygonNext = 0;
}

void Polygon_Spawn(i32 scheme) { Polygon_Fill(scheme, 8.0f, 0); }
void Polygon_SpawnSlow(i32 scheme) { Polygon_Fill(scheme, 4.0f, 1); }

void Polygon_UpdateDraw(void) {
  for (BouncingPolygon& p : g_Polygons) {
    if (!p.active) continue;
    Polygon_Move(p);
    Quad_Mirrored(p.x, p.y, p.colour);
  }
}

void Polygon_UpdateDrawStyled(i32 style) {
  const i32 b = g_BackdropTime;
  for (i32 i = 0; i < POLYGONS; ++i) {
    BouncingPolygon& p = g_Polygons[i];
    if (!p.active) continue;
    Polygon_Move(p);
    const float x = p.x[0], y = p.y[0];
    switch (style) {
      case 0: {
        // While the time counts up, the radius grows from 10 to 39 and drops back to 10; a time of
        // 65 gives 65 % 30 + 10 = 15.
        const float radius = static_cast<float>(b % DISC_RADIUS_CYCLE + DISC_RADIUS_MIN);
        for (i32 k = 0; k < 4; ++k) {
          for (i32 m = 0; m < 4; ++m) {
            const float cx = (m & 1) ? k_W - p.x[k] : p.x[k];
            const float cy = (m & 2) ? k_H - p.y[k] : p.y[k];
            Prim_QueueRing(cx, cy, radius, 0.0f, p.colour, k_DiscSegments);
          }
        }
        break;
      }
      case 1: {
        const float mx = k_W - x, my = k_H - y;
        // One quad per screen corner: its first point is that corner, the other three belong to a
        // 40-pixel square at the polygon's first point or its mirror image.
        const float corners[4][4] = {
            {0, 0, x, y}, {k_W, 0, mx, y}, {0, k_H, x, my}, {k_W, k_H, mx, my}};
        for (const auto& c : corners)
          Prim_QueueQuad(c[0], c[1], c[2], c[3] + k_Square, c[2] + k_Square, c[3], c[2] + k_Square, c[3] + k_Square,
                         p.colour);
        break;
      }
      case 2: Square_Mirrored(x - k_Half, y - k_Half, k_Square, p.colour); break;
      case 3:
        if (i == 0) {
          Square_Mirrored(x - k_Half, y - k_Half, k_Square, p.colour);
        } else {
          // Joins the left edge of the previous square to the right edge of this one. Slots fill
          // from index 0 upwards, so slot i - 1 is in use before slot i, and it has already moved
          // this frame.
          const BouncingPolygon& q = g_Polygons[i - 1];
                    const float qx[4] = {q.x[0] - k_Half, q.x[0] - k_Half, x + k_Half, x + k_Half};
          const float qy[4] = {q.y[0] - k_Half, q.y[0] + k_Half, y - k_Half, y + k_Half};
          Quad_Mirrored(qx, qy, p.colour);
        }
        break;
      case 4: Square_Mirrored(x, y, static_cast<float>(b % GROWING_CYCLE), p.colour); break;
      default: break;  // moved, not drawn
    }
  }
}
