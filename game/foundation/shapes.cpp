// The shape drawing and the frame's shape-effect pass.
#include "game/foundation/shapes.h"

#include <cmath>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/batch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/prim.h"
#include "game/frontend/game.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

// Turns unit-size triangle meshes into coloured triangles for the batch, once per frame.
// Prim_DrawShapeEffects drives the work: it draws and flushes the message band on a layer of its
// own, then queues the shield, the effect slots and the background meshes into the shape layer and
// flushes them together. Meshes go through DrawTable to Prim_DrawShape, which rotates, scales and
// snaps each corner. Requests arrive in globals and are used up by drawing, so a caller that wants
// a band or effect to stay must ask again each frame.
i32 g_MessageBandStyle = 0;
u32 g_MessageBandAlpha = 0;
i32 g_MessageBandTop = 0;
i32 g_MessageBandBottom = 0;
float g_ShieldSize = 1.0f;
i32 g_ShieldCountdown = 0;
float g_VectorSpin = 0.0f;
float g_BackgroundScale[4] = {1000.0f, 160.0f, 180.0f, 180.0f};
float g_BackgroundTarget[4] = {1000.0f, 160.0f, 180.0f, 180.0f};

namespace {

constexpr i32 k_ShieldAimState = 4;
constexpr u32 k_ShieldColour = 0x33FF0000u;

// target follows the order of g_BackgroundScale, not mesh order: entry 0 sizes mesh 3, entries 1
// and 2 size meshes 1 and 2, and entry 3 sizes mesh 6. fourthColour tints mesh 4, whose size is
// fixed.
struct BackgroundLayout {
  float target[4];
  u32 fourthColour;
};
const BackgroundLayout k_Layouts[SHAPE_BACKGROUND_LAYOUTS] = {
    {{200, 160, 180, 180}, 0x11FFFF44u}, {{200, 220, 130, 90}, 0x110000FFu},  {{200, 20, 290, 90}, 0x11FF0000u},
    {{200, 140, 150, 180}, 0x1122FFFFu}, {{200, 150, 180, 280}, 0x113377FFu}, {{1000, 160, 200, 110}, 0x11FFFFFFu},
    {{420, 60, 400, 340}, 0x11FFCB26u},  {{20, 60, 90, 120}, 0x1111FF33u},    {{200, 600, 900, 450}, 0x115533FFu},
};

// Truncation toward zero, kept to 16 bits as the vertex words hold it.
float Snap(float v) {
  float t = std::trunc(v);
  // Converting an out-of-range float to an integer is undefined in C++, so both ends are pinned
  // first. The i16 cast below then wraps rather than clamps: 40000 becomes -25536.
  i32 w = t >= 2147483520.0f ? 0x7FFFFFFF : t <= -2147483648.0f ? (i32)0x80000000 : (i32)t;
  return (float)(i16)w;
}

void DrawTable(i32 shape, float x, float y, float angle, float scaleX, float scaleY, u32 colour) {
  const ShapeTable& t = g_ShapeTables[shape];
  Prim_DrawShape(t.triangles, t.count, x, y, angle, scaleX, scaleY, colour, 0);
}

void BandTriangle(float x0, float y0, float x1, float y1, float x2, float y2, u32 colour) {
  u32 c = Batch_SwapColourBytes(colour);
  Batch_AddTriangle(x0, y0, x1, y1, x2, y2, SHAPE_BAND_LAYER, c, c, c, 0.2f);
}

void DrawBand(void) {
  u32 band, edge;
  Prim_BandColours(g_MessageBandStyle, g_MessageBandAlpha, g_UiAccentColour, &band, &edge);
  const float top = (float)g_MessageBandTop, bottom = (float)g_MessageBandBottom;
  BandTriangle(0, top, 0, bottom, 480, top, band);
  BandTriangle(0, bottom, 480, top, 480, bottom, band);
  BandTriangle(0, top, 0, top + 2, 480, top, edge);
  BandTriangle(0, top + 2, 480, top, 480, top + 2, edge);
  BandTriangle(0, bottom - 2, 0, bottom, 480, bottom - 2, edge);
  BandTriangle(0, bottom, 480, bottom - 2, 480, bottom, edge);
  // Clearing the style uses up the request; the alpha and the two edges keep their values.
  g_MessageBandStyle = 0;
  Batch_FlushTriangles(SHAPE_BAND_LAYER);
  Batch_ResetAll();
}

// With the trail option 3 the shield grows while a teleport is aimed and
// shrinks in the frames after. Once its countdown has run out it is not
// drawn at all, and no shape-effect slot is touched.
void DrawShield(void) {
  if (g_TeleportState == k_ShieldAimState) {
    g_ShieldCountdown = 18;
    // Starting from 1, eighteen aimed frames bring the size to 361, where the test stops it.
    if (g_ShieldSize < 350.0f) g_ShieldSize += 20.0f;
  } else if (g_ShieldCountdown <= 0) {
    return;
  } else if (g_ShieldSize > 0.0f) {
    g_ShieldSize -= 20.0f;
  }
  if (g_VectorSpin < 6.0f) g_VectorSpin += 0.005f;
  DrawTable(SHAPE_SHIELD, g_ShipX, g_ShipY, g_VectorSpin, g_ShieldSize, g_ShieldSize, k_ShieldColour);
}

void DrawQueuedEffects(void) {
  // A held frame leaves before any slot is released, so queued effects wait for the first frame
  // without the hold.
  if (g_ObjectiveHold) return;
  for (ShapeEffect& e : g_Prim.shapeEffects) {
    // The range test protects the g_ShapeTables lookup. A slot with a bad shape is dropped
    // undrawn, because used is cleared either way.
    if (e.used && e.shape >= 0 && e.shape < SHAPE_COUNT)
      DrawTable(e.shape, e.x, e.y, e.angle, e.scaleX, e.scaleY, e.colour);
    e.used = 0;
  }
}

void DrawBackground(void) {
  // The remainder takes the sign of the dividend, so button -1 gives -1 and the correction makes
  // it 8, the last layout.
  i32 layout = g_SelectedButton % SHAPE_BACKGROUND_LAYOUTS;
  if (layout < 0) layout += SHAPE_BACKGROUND_LAYOUTS;
  const BackgroundLayout& l = k_Layouts[layout];
  for (i32 i = 0; i < 4; ++i) g_BackgroundTarget[i] = l.target[i];
  // Sprite_RenderAll passes this flag, inverted, to SpriteGl_BeginPass.
  if (layout == 0 || layout == 4) g_RenderKeepFrame = 0;
  g_VectorSpin += 0.005f;
  const float r = g_VectorSpin;
  float* c = g_BackgroundScale;
  // Sizes glide instead of jumping: going from 160 to 220 takes 20 frames.
  for (i32 i = 0; i < 4; ++i) c[i] = Prim_Approach(c[i], g_BackgroundTarget[i], 3.0f);
  DrawTable(1, 240, 136, r, c[1], c[1], 0x11BBDD33u);
  DrawTable(2, 240, 136, -r, c[2], c[2], 0x17FFCC44u);
  DrawTable(3, 240, 136, 0.5f * r, c[0], c[0], 0x11FFCC44u);
  DrawTable(4, 240, 136, -2.3f * r, 126.0f, 126.0f, l.fourthColour);
  DrawTable(6, 240, 136, 2.0f * r, c[3], c[3], 0x11FF4499u);
}

}  // namespace

// Rotation comes before scaling, so unequal scales stretch along the screen axes and not along the
// turned shape. Offset and centre are truncated separately: an offset of 12.5 around x 100.7 lands
// on 12 + 100 = 112.
void Prim_DrawShape(const float* table, i32 count, float x, float y, float angle, float scaleX, float scaleY,
                    u32 colour, i32 mode) {
  (void)mode;
  const u32 c = Batch_SwapColourBytes(colour);
  const float s = std::sin(angle), k = std::cos(angle);
  const float cx = Snap(x), cy = Snap(y);
  for (i32 t = 0; t < count; ++t) {
    const float* p = table + 6 * t;
    float v[6];
    for (i32 i = 0; i < 3; ++i) {
      float px = p[2 * i], py = p[2 * i + 1];
      if (angle != 0.0f) {
        const float rx = px * k - py * s;
        py = px * s + py * k;
        px = rx;
      }
      v[2 * i] = Snap(px * scaleX) + cx;
      v[2 * i + 1] = Snap(py * scaleY) + cy;
    }
    Batch_AddTriangle(v[0], v[1], v[2], v[3], v[4], v[5], SHAPE_LAYER, c, c, c, 0.2f);
  }
}

void Prim_DrawShapeEffects(void) {
  Batch_ResetAll();
  if (g_MessageBandStyle > 0) DrawBand();
  if (g_TrailChoice == 3) DrawShield();
  DrawQueuedEffects();
  // Lowered after DrawShield and whatever the trail choice is. An aimed frame therefore leaves 17,
  // which gives 17 shrinking frames once aiming ends.
  if (g_ShieldCountdown > 0) --g_ShieldCountdown;
  if (g_CheatMenuPolys && g_GameState != 1 && g_GameState != 8) DrawBackground();
  Batch_FlushTriangles(SHAPE_LAYER);
  Batch_ResetAll();
}

void Prim_BandColours(i32 style, u32 alpha, u32 accent, u32* band, u32* edge) {
  u32 b = alpha & 0xFF000000u;
  // Alpha is the top byte, so comparing whole unsigned words orders them by alpha.
  if (b > 0xDD000000u) b = 0xDD000000u;
  if (alpha < 0x55000000u) b = 0;
  *band = b;
  switch (style) {
    // The edge keeps the uncapped alpha. Adding works like combining bits only while the low 24
    // bits of alpha are zero: 0x80000000 gives 0x8000FF00.
    case 2: *edge = alpha + 0x00FF00u; break;
    case 3: *edge = alpha + 0x0000FFu; break;
    case 4: *edge = alpha + 0xFFCB26u; break;
    default: *edge = alpha + accent; break;
  }
}

// Testing the stepped value prevents overshoot: 5 toward 4 by 3 would reach 2, so 4 is returned.
// step must be positive.
float Prim_Approach(float current, float target, float step) {
  if (current > target) return current - step > target ? current - step : target;
  if (current < target) return current + step < target ? current + step : target;
  return target;
}
