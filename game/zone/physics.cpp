// The collision world: walls, bodies and the step that moves the bodies
// through the walls.
#include <cmath>

#include "game/frontend/game.h"
#include "game/zone/collision.h"

// Moves round bodies against line-segment walls, both kept in fixed arrays whose slots are free
// while their used flag is 0. Physics_Step turns speed into a planned end point, lets
// Physics_Collide push that point out of the segments, then commits it and turns displacement back
// into speed. So dispX and dispY hold a speed between steps and a distance within one.
// Physics_Reset must run before Wall_Add, which relies on the segment count set there. Hits reach
// callers through g_BodyContacts, read with Body_TakeContact.
WallRecord g_Walls[PHYSICS_WALLS];
PhysicsBody g_PhysicsBodies[PHYSICS_BODIES];
i32 g_BodyContacts[PHYSICS_BODIES];
u32 g_PhysicsClock = 0;

namespace {

constexpr float k_XDamping = 0.995f;
constexpr float k_SpeedLimit = 14.0f;
constexpr float k_ClockToTime = 0.01f;
constexpr float k_ProbeRadius = 1.5f;
constexpr float k_BonusShipRadius = 7.0f;
constexpr float k_BodyRadius = 11.0f;
constexpr float k_ZeroLength = 0.001f;

// The cast turns a negative slot such as -1 into a huge unsigned number, so one comparison rejects
// both ends.
bool Body_Valid(i32 slot) { return (u32)slot < (u32)PHYSICS_BODIES; }

float Physics_Clamp(float v) { return v < -k_SpeedLimit ? -k_SpeedLimit : v > k_SpeedLimit ? k_SpeedLimit : v; }

void Physics_SetSegment(WallSegment* s, float x0, float y0, float x1, float y1) {
  s->startX = x0;
  s->startY = y0;
  s->endX = x1;
  s->endY = y1;
  Physics_BuildSegment(s, 1);
}

// Pushes a body's end point out of one segment; on contact the depth + 1
// goes to *contact.
void Physics_Collide(PhysicsBody* b, const WallSegment& s, i32* contact) {
  const float ex = b->endX, ey = b->endY;
  float vx, vy;
  // Measures how far along the segment the end point lies. Before the start or past the end, the
  // nearest point is that corner; otherwise the offset is taken along the normal.
  const float t1 = (ex - s.startX) * s.unitX + (ey - s.startY) * s.unitY;
  if (t1 < 0.0f) {
    vx = ex - s.startX;
    vy = ey - s.startY;
  } else {
    const float t2 = (ex - s.endX) * s.unitX + (ey - s.endY) * s.unitY;
    if (t2 > 0.0f) {
      vx = ex - s.endX;
      vy = ey - s.endY;
    } else {
      const float along = (ex - s.startX) * s.normalAX + (ey - s.startY) * s.normalAY;
      vx = along * s.normalAX;
      vy = along * s.normalAY;
    }
  }
  float dist = sqrtf(vx * vx + vy * vy);
  float nx = 0.0f, ny = 0.0f;
  // A point exactly on the wall has no direction to be pushed in, so the normal stays zero and a
  // ship's displacement becomes zero below.
  if (dist == 0.0f) {
    dist = k_ZeroLength;
  } else {
    nx = vx / dist;
    ny = vy / dist;
  }
  // Radius 11 and distance 4 give a depth of 7, so a ship moves out by 7 and the contact becomes
  // 8. The added 1 keeps a bare touch distinct from no contact.
  const float p = b->radius - dist;
  if (p < 0.0f) return;
  if (b->payload.type == BODY_TYPE_SHIP) {
    b->endX += nx * p;
    b->endY += ny * p;
    // Splits the displacement into parts along and across the wall. With slide 1 and bounce 0, as
    // Body_Create sets them, the ship keeps its motion along the wall and loses the rest.
    const float tc = b->dispX * ny - b->dispY * nx;
    const float nc = b->dispX * nx + b->dispY * ny;
    const float bounce = b->bounce * fabsf(nc);
    b->dispX = b->slide * tc * ny + bounce * nx;
    b->dispY = b->slide * tc * -nx + bounce * ny;
  }
  *contact = (i32)(p + 1.0f);
}

}  // namespace

void Physics_BuildSegment(WallSegment* s, i32 mode) {
  // Mode 1 derives the direction from the two ends; otherwise the end follows from start and
  // direction. From (0,0) to (30,40) the length is 50, the unit (0.6, 0.8) and normal A (0.8,
  // -0.6).
  if (mode == 1) {
    s->dirX = s->endX - s->startX;
    s->dirY = s->endY - s->startY;
  } else {
    s->endX = s->startX + s->dirX;
    s->endY = s->startY + s->dirY;
  }
  const float length = sqrtf(s->dirX * s->dirX + s->dirY * s->dirY);
  if (length == 0.0f) {
    s->length = k_ZeroLength;
    s->unitX = s->unitY = 0.0f;
  } else {
    s->length = length;
    s->unitX = s->dirX / length;
    s->unitY = s->dirY / length;
  }
  s->normalAX = s->unitY;
  s->normalAY = -s->unitX;
  s->normalBX = -s->unitY;
  s->normalBY = s->unitX;
}

void Physics_Reset(void) {
  for (WallRecord& w : g_Walls) {
    w.segments[0].payload.used = 0;
    // Wall_Add does not write this count, so it has to be set here.
    w.segments[0].payload.segmentCount = WALL_ADDED_SEGMENTS;
  }
  for (i32 i = 0; i < PHYSICS_BODIES; ++i) {
    g_PhysicsBodies[i].payload.used = 0;
    g_BodyContacts[i] = 0;
  }
}

void Physics_ClearWalls(void) {
  for (WallRecord& w : g_Walls) w.segments[0].payload.used = 0;
}

void Physics_ClearBodies(void) {
  for (PhysicsBody& b : g_PhysicsBodies) b.payload.used = 0;
}

i32 Body_Create(i32 x, i32 y, float speedY, i32 type) {
  for (i32 i = 0; i < PHYSICS_BODIES; ++i) {
    PhysicsBody& b = g_PhysicsBodies[i];
    if (b.payload.used) continue;
    b.x = b.endX = (float)x;
    b.y = b.endY = (float)y;
    b.dispX = 0.0f;
    b.dispY = speedY;
    b.bounce = 0.0f;
    b.slide = 1.0f;
    b.payload.type = type;
    b.payload.used = 1;
    g_BodyContacts[i] = 0;
    return i;
  }
  return -1;
}

void Body_Remove(i32 slot) {
  if (!Body_Valid(slot)) return;
  g_PhysicsBodies[slot].payload.used = 0;
  g_BodyContacts[slot] = 0;
}

void Body_GetPosition(i32 slot, float* x, float* y) {
  // A bad slot leaves *x and *y untouched, which is why Ship_MoveBody presets them.
  if (!Body_Valid(slot)) return;
  *x = g_PhysicsBodies[slot].x;
  *y = g_PhysicsBodies[slot].y;
}

void Body_SetPosition(i32 slot, float x, float y) {
  if (!Body_Valid(slot)) return;
  g_PhysicsBodies[slot].x = x;
  g_PhysicsBodies[slot].y = y;
}

void Body_SetSpeed(i32 slot, float sx, float sy) {
  if (!Body_Valid(slot)) return;
  g_PhysicsBodies[slot].dispX = sx;
  g_PhysicsBodies[slot].dispY = sy;
}

float Body_TakeContact(i32 slot) {
  if (!Body_Valid(slot)) return 0.0f;
  const i32 contact = g_BodyContacts[slot];
  // Reading consumes the contact, so a second call before another hit returns 0.
  g_BodyContacts[slot] = 0;
  return contact < 1 ? 0.0f : (float)contact;
}

i32 Wall_Add(float x0, float y0, float x1, float y1) {
  for (i32 i = 0; i < PHYSICS_WALLS; ++i) {
    WallRecord& w = g_Walls[i];
    // The first segment's payload carries the used flag for the whole record.
    if (w.segments[0].payload.used) continue;
    Physics_SetSegment(&w.segments[0], x0, y0, x1, y1);
    Physics_SetSegment(&w.segments[1], x1, y1, x0, y0);
    w.segments[0].payload.used = 1;
    return i;
  }
  return -1;
}

i32 Physics_Step(i32 frozen) {
  g_PhysicsClock += PHYSICS_CLOCK_STEP;
  const bool probeWorld = g_GameState == GAME_THRUST;
  for (PhysicsBody& b : g_PhysicsBodies) {
    if (!b.payload.used) continue;
    // Damping touches horizontal speed alone: 10 becomes 9.95. The limit applies before time
    // scaling, so a ship steered at 18.6 moves as if at 14.
    const float sx = Physics_Clamp(b.dispX * k_XDamping), sy = Physics_Clamp(b.dispY);
    // Unsigned difference: a clock that wrapped since the body's last step
    // still gives the frames between.
    const float dt = (float)(u32)(g_PhysicsClock - b.payload.lastClock) * k_ClockToTime;
    b.dispX = sx * dt;
    b.dispY = sy * dt;
    b.endX = b.x + b.dispX;
    b.endY = b.y + b.dispY;
    b.payload.lastClock = g_PhysicsClock;
    b.payload.timeFactor = dt;
    b.radius = probeWorld ? k_ProbeRadius : b.payload.type == BODY_TYPE_BONUS_SHIP ? k_BonusShipRadius : k_BodyRadius;
  }
  // Frozen skips the walls, yet the bodies still move.
  if (!frozen) {
    for (i32 i = 0; i < PHYSICS_BODIES; ++i) {
      PhysicsBody& b = g_PhysicsBodies[i];
      if (!b.payload.used) continue;
      for (const WallRecord& w : g_Walls) {
        if (!w.segments[0].payload.used) continue;
        i32 count = w.segments[0].payload.segmentCount;
        if (count > WALL_SEGMENTS) count = WALL_SEGMENTS;
        // Each segment sees the end point as the one before left it, and a later touch overwrites
        // the contact value, so wall order matters.
        for (i32 k = 0; k < count; ++k) Physics_Collide(&b, w.segments[k], &g_BodyContacts[i]);
      }
    }
  }
  for (PhysicsBody& b : g_PhysicsBodies) {
    if (!b.payload.used) continue;
    b.x = b.endX;
    b.y = b.endY;
    // Dividing by this step's own time factor recovers a speed. It includes the slide along a wall
    // but not the push out of it.
    b.dispX /= b.payload.timeFactor;
    b.dispY /= b.payload.timeFactor;
  }
  return 0;
}
