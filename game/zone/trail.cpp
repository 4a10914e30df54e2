// The ship trail's frame: shift and fade the points, place the head, smooth
// them into a curve and emit it as the textured trail strip.
#include "game/zone/trail.h"

#include <cmath>

#include "game/foundation/batch.h"
#include "game/foundation/sprite.h"
#include "game/zone/results.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

// Keeps a chain of points that ages from the ship end at TRAIL_HEAD down to index 0, and turns it
// into a ribbon. Trail_UpdateDraw drives one frame: the points in g_TrailPoints move down a slot,
// the head is rewritten, and then g_TrailSmoothed and g_TrailCurve are derived from them, so those
// two hold nothing that must survive between frames. The shift has to come before the head is
// rewritten, or the previous head would be lost instead of becoming the next point.
TrailPoint g_TrailPoints[TRAIL_POINTS];
TrailPoint g_TrailSmoothed[TRAIL_POINTS];
TrailCurvePoint g_TrailCurve[TRAIL_CURVE_POINTS];
float g_TrailWidth = 0.3f;
float g_TrailHeadOffset = 8.0f;
float g_TrailTexV = 0.0f;
i32 g_TrailResetDelay = 0;
i32 g_ShipLayerHold = 0;

namespace {

constexpr float k_RestWidth = 0.3f, k_RestOffset = 8.0f;
constexpr i32 k_ShipLayer = 9;

u32 WithAlpha(u32 colour, i32 alpha) { return (colour & 0x00FFFFFFu) | ((u32)alpha << 24); }

// Colour 0 has zero alpha, so points gathered here stay invisible until coloured heads are shifted
// into them.
void PlaceAtShip(i32 first, i32 last) {
  for (i32 i = first; i <= last; ++i) g_TrailPoints[i] = {g_ShipX + 8.0f, g_ShipY + 10.0f, 0u, g_CameraX};
}

void Shift(void) {
  // Runs upwards so that point i copies its neighbour before that neighbour is overwritten.
  for (i32 i = 0; i < TRAIL_HEAD; ++i) {
    TrailPoint& p = g_TrailPoints[i];
    p = g_TrailPoints[i + 1];
    // The scroll speed carries older points down the screen with the map.
    p.y = g_TrailPoints[i + 1].y + g_ScrollSpeed + (float)i / 3000.0f;
    if (i < TRAIL_FADE_FROM) {
      const i32 a = (i32)(p.colour >> 24);
      p.colour = WithAlpha(p.colour, a > 9 ? a - 9 : 0);
    }
  }
}

void Brighten(void) {
  float b = (float)g_HeartbeatVolume * 0.008333334f;
  // Volume over 120 gives the brightness, but anything above 0.1 jumps to full: volume 6 gives
  // 0.05 and grey 13, volume 20 gives 255.
  if (b > 0.1f) b = 1.0f;
  if (g_ZoneCompleteCountdown == 0) {
    const u32 g = (u32)std::lround(b * 255.0f) & 0xFFu;
    g_TrailPoints[TRAIL_HEAD].colour = 0xFF000000u | (g << 16) | (g << 8) | g;
  } else if (g_ZoneCompleteCountdown < 60) {
    for (TrailPoint& p : g_TrailPoints) {
      // The scaling compounds, because it works on alpha already scaled the frame before: 255
      // becomes 251 at countdown 59, then 243 at 58.
      const i32 a = (i32)std::lround((float)(p.colour >> 24) * (float)g_ZoneCompleteCountdown / 60.0f);
      p.colour = WithAlpha(p.colour, a);
    }
  }
}

void PlaceHead(void) {
  if (g_ShipSpeedRight > 1.0f) {
    g_TrailWidth = 0.27f;
    g_TrailHeadOffset = 6.8f;
  } else if (g_ShipSpeedLeft > 1.0f) {
    g_TrailWidth = 0.27f;
  }
  TrailPoint& h = g_TrailPoints[TRAIL_HEAD];
  h.x = g_ShipX + g_TrailHeadOffset;
  h.y = g_ShipY + 10.0f;
  h.cameraX = g_CameraX;
  // Easing closes 5 percent of the gap to rest per frame, after the head has used the offset: 6.8
  // is used first, then becomes 6.86.
  g_TrailWidth += (k_RestWidth - g_TrailWidth) * 0.05f;
  g_TrailHeadOffset += (k_RestOffset - g_TrailHeadOffset) * 0.05f;
}

void ColourCurve(void) {
  for (i32 i = 0; i < TRAIL_HEAD; ++i)
    for (i32 k = 0; k < 4; ++k) g_TrailCurve[4 * i + k].colour = g_TrailPoints[i].colour;
  for (i32 c = 4 * TRAIL_HEAD; c < TRAIL_CURVE_POINTS; ++c) g_TrailCurve[c].colour = g_TrailPoints[TRAIL_HEAD].colour;
}

void BuildCurve(void) {
  for (i32 m = 0; m < TRAIL_GROUPS; ++m) {
    const TrailPoint* p = &g_TrailSmoothed[3 * m];
    // Starts at 1 because t = 0 would repeat the last point of the group before; neighbouring
    // groups share an end point, which keeps the curve joined.
    for (i32 i = 1; i <= TRAIL_GROUP_STEPS; ++i) {
      const float t = (float)i / (float)TRAIL_GROUP_STEPS, u = 1.0f - t;
      const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
      TrailCurvePoint& out = g_TrailCurve[m * TRAIL_GROUP_STEPS + i - 1];
      out.x = a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x;
      out.y = a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y;
    }
  }
  // Filters in place, so the k - 1 neighbour is already smoothed; both curve ends stay put.
  for (i32 k = 1; k < TRAIL_CURVE_POINTS - 1; ++k) {
    TrailCurvePoint& c = g_TrailCurve[k];
    c.x = 0.15f * g_TrailCurve[k + 1].x + 0.7f * c.x + 0.15f * g_TrailCurve[k - 1].x;
    c.y = 0.15f * g_TrailCurve[k + 1].y + 0.7f * c.y + 0.15f * g_TrailCurve[k - 1].y;
  }
}

void DrawCurve(void) {
  const float scale = g_TrailWidth * 1.7f * 1.5f;
  const i32 last = TRAIL_CURVE_POINTS - 1;
  const TrailCurvePoint* c = g_TrailCurve;
  // Opens the strip at the head; the loop then starts with the same segment again.
  Trail_AddSegment(c[last].x, c[last].y, c[last - 1].x, c[last - 1].y, 18.0f, c[last].colour, scale, 0.0f, 1);
  for (i32 k = last; k >= 1; --k)
    Trail_AddSegment(c[k].x, c[k].y, c[k - 1].x, c[k - 1].y, 18.0f, c[k].colour, scale, 0.0f, 0);
}

}  // namespace

void Trail_Reset(void) { PlaceAtShip(1, TRAIL_HEAD); }

void Trail_Smooth(void) {
  g_TrailSmoothed[0] = g_TrailPoints[0];
  g_TrailSmoothed[TRAIL_HEAD] = g_TrailPoints[TRAIL_HEAD];
  // Moves an x recorded under an older camera to the current one: x 200 stored at camera 30 reads
  // as 190 at camera 40.
  auto qx = [](i32 j) { return g_TrailPoints[j].x + g_TrailPoints[j].cameraX - g_CameraX; };
  for (i32 k = 1; k < TRAIL_HEAD; ++k) {
    TrailPoint& s = g_TrailSmoothed[k];
    s = g_TrailPoints[k];
    s.x = 0.15f * qx(k - 1) + 0.7f * qx(k) + 0.15f * qx(k + 1);
    s.y = 0.15f * g_TrailPoints[k - 1].y + 0.7f * g_TrailPoints[k].y + 0.15f * g_TrailPoints[k + 1].y;
  }
}

void Trail_AddSegment(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale, float unused,
                      i32 first) {
  (void)unused;
  x0 *= 2.0f;
  y0 *= 2.0f;
  x1 *= 2.0f;
  y1 *= 2.0f;
  const float dx = x1 - x0, dy = y1 - y0;
  float length = std::sqrt(dx * dx + dy * dy);
  // Avoids dividing by zero; dx and dy are zero here, so both edge vertices land on the same spot.
  if (length == 0.0f) length = 0.1f;
  const float k = width * widthScale / length;
  // The segment turned by 90 degrees and scaled to width * widthScale, which is the distance from
  // the centre line to each edge.
  const float ox = dy * k, oy = -dx * k;
  if (first) {
    g_TrailTexV = (float)TRAIL_CURVE_POINTS;
    Batch_BeginTrailStrip(x0, y0, x1, y1, x0, y0, colour, colour, colour, 0.0f);
  }
  const float v = g_TrailTexV / (float)TRAIL_CURVE_POINTS;
  Batch_AddTrailVertex(x0 - ox, y0 - oy, 0.0f, v, colour);
  Batch_AddTrailVertex(x0 + ox, y0 + oy, 1.0f, v, colour);
  g_TrailTexV -= 1.005f;
}

void Trail_UpdateDraw(void) {
  if (g_ObjectiveHold <= 0 && g_ZoneCompleteCountdown == 0) Shift();
  if (g_TeleportState >= 1 && g_TeleportState <= 3) g_HeartbeatVolume = 110;
  Brighten();
  PlaceHead();
  // The layer is set only on the frame the hold drops from 1 to 0.
  if (g_ShipLayerHold > 0 && --g_ShipLayerHold == 0 && !g_MapViewOpen) Sprite_SetLayer(g_ShipSprite, (float)k_ShipLayer);
  ColourCurve();
  if (g_TravellingBack == 0) {
    Trail_Smooth();
    BuildCurve();
    DrawCurve();
  }
  // The points are put back at the ship on the frame the delay runs out, not
  // on every later frame (that would hold the trail collapsed).
  if (g_TrailResetDelay > 0 && --g_TrailResetDelay == 0 && g_ZoneFrameCounter > 60) {
    // The head is left out because PlaceHead has already put it at the ship this frame.
    PlaceAtShip(0, TRAIL_HEAD - 1);
  }
}
