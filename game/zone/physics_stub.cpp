// Stand-in for the collision world until it lands: ten bodies that move by
// their speed with no walls.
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
