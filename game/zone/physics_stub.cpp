// Stand-in for the collision world until it lands: ten bodies that move by
// their speed (clamped to 14, times 0.3) with no walls.
#include <cmath>

#include "game/zone/collision.h"

namespace {
struct StandInBody {
  i32 used;
  float x, y, speedX, speedY;
};
StandInBody s_Bodies[PHYSICS_BODIES];
i32 Valid(i32 slot) { return slot >= 0 && slot < PHYSICS_BODIES; }
float Clamp(float v) { return v > 14.0f ? 14.0f : v < -14.0f ? -14.0f : v; }
}  // namespace

void Physics_Reset(void) { Physics_ClearBodies(); }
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
void Body_Remove(i32 slot) {
  if (Valid(slot)) s_Bodies[slot].used = 0;
}
void Body_GetPosition(i32 slot, float* x, float* y) {
  if (!Valid(slot)) return;
  *x = s_Bodies[slot].x;
  *y = s_Bodies[slot].y;
}
void Body_SetPosition(i32 slot, float x, float y) {
  if (!Valid(slot)) return;
  s_Bodies[slot].x = x;
  s_Bodies[slot].y = y;
}
void Body_SetSpeed(i32 slot, float sx, float sy) {
  if (!Valid(slot)) return;
  s_Bodies[slot].speedX = sx;
  s_Bodies[slot].speedY = sy;
}
float Body_TakeContact(i32) { return 0.0f; }
i32 Physics_Step(i32) {
  for (StandInBody& b : s_Bodies) {
    if (!b.used) continue;
    b.speedX = Clamp(b.speedX);
    b.speedY = Clamp(b.speedY);
    b.x += b.speedX * 0.3f;
    b.y += b.speedY * 0.3f;
  }
  return 0;
}
float Physics_Distance(float x0, float y0, float x1, float y1, i32 root) {
  const float d = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
  return root ? std::sqrt(d) : d;
}
i32 Physics_PointInQuad(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3) {
  const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  i32 inside = 0;
  for (i32 i = 0, j = 3; i < 4; j = i++)
    if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i]) inside = !inside;
  return inside;
}
