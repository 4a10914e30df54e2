// Stand-in for the collision world until it lands: ten bodies that move by
// their speed with no walls.
#include <cmath>

#include "game/zone/collision.h"

namespace {
struct StandInBody {
  i32 used;
  float x, y, speedX, speedY;
};
StandInBody s_Bodies[PHYSICS_BODIES];
}  // namespace

void Physics_Reset(void) {}
void Physics_ClearBodies(void) {
  for (StandInBody& b : s_Bodies) b.used = 0;
}
i32 Body_Create(i32 x, i32 y, float speedY, i32) {
  for (i32 i = 0; i < PHYSICS_BODIES; ++i) {
    if (s_Bodies[i].used) continue;
    s_Bodies[i] = {1, (float)x, (float)y, 0.0f, speedY};
    return i;
  }
  return -1;
}
i32 Physics_Step(i32 frozen) {
  if (frozen) return 0;
  for (StandInBody& b : s_Bodies) {
    if (!b.used) continue;
    float dx = b.speedX * 0.3f, dy = b.speedY * 0.3f;
    dx = dx > 14.0f ? 14.0f : dx < -14.0f ? -14.0f : dx;
    dy = dy > 14.0f ? 14.0f : dy < -14.0f ? -14.0f : dy;
    b.x += dx;
    b.y += dy;
  }
  return 0;
}

float Physics_PointSegmentDistance(float ax, float ay, float bx, float by, float px, float py) {
  if (px < std::fmin(ax, bx) - 10.0f || px > std::fmax(ax, bx) + 10.0f || py < std::fmin(ay, by) - 10.0f ||
      py > std::fmax(ay, by) + 10.0f) {
    return 10000.0f;
  }
  const float dx = bx - ax, dy = by - ay;
  const float l2 = dx * dx + dy * dy;
  if (l2 == 0.0f) return -999.0f;
  float t = ((px - ax) * dx + (py - ay) * dy) / l2;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float ex = ax + t * dx - px, ey = ay + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

float Physics_AngleDegrees(float x0, float y0, float x1, float y1) {
  if (x1 == x0 && y1 == y0) return 0.0f;
  float d = std::atan2(y1 - y0, x1 - x0) * 57.29578f + 90.0f;
  if (d < 0.0f) d += 360.0f;
  return d;
}

i32 Physics_PointInQuad(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3) {
  const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  i32 inside = 0;
  for (i32 i = 0, j = 3; i < 4; j = i++) {
    const float xa = xs[j], ya = ys[j], xb = xs[i], yb = ys[i];
    if ((py > ya && yb >= py) || (py > yb && ya >= py)) {
      if (px > xb + (py - yb) * (xa - xb) / (ya - yb)) inside = !inside;
    }
  }
  return inside;
}
