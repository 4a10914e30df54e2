// The collision world: round bodies moved through two-sided wall segments,
// the tile shapes the walls are built from, the point-in-tile test and the
// small geometry helpers of the zone objects. Positions and speeds are
// logical screen units (y down).
#pragma once
#include "source/os/common/types.h"

enum {
  TILE_IDS = 1001,
  TILE_SHAPES = 24,
  TILE_SHAPE_MAX_WALLS = 6,
  TILE_SHAPE_NONE = -1,
  TILE_SPECIAL = 692,  // a full square for walls, solid to the point test only when asked

  PHYSICS_WALLS = 80,
  PHYSICS_BODIES = 10,
  WALL_SEGMENTS = 15,  // room in a wall record; Wall_Add uses two
  WALL_ADDED_SEGMENTS = 2,
  PHYSICS_CLOCK_STEP = 30,

  BODY_TYPE_SHIP = 0,
  BODY_TYPE_CURSOR = 1,
  BODY_TYPE_PROBE = 2,
  BODY_TYPE_BONUS_SHIP = 4,
};

// Tile id 0..1000 -> collision shape 0..23, or -1 for none.
extern const i32 g_TileShapes[TILE_IDS];

// The walls of each shape, corner to corner in a 32 x 32 tile (y down).
struct TileShapeOutline {
  i32 wallCount;
  i8 walls[TILE_SHAPE_MAX_WALLS][4];  // x0, y0, x1, y1
};
extern const TileShapeOutline g_TileShapeOutlines[TILE_SHAPES];

// Words of a segment that rebuilding it leaves alone; a body keeps its
// clock and type here, a wall record its used flag and segment count.
struct PhysicsPayload {
  u32 lastClock;  // the world clock at the body's last step
  u32 clockSpare;
  float timeFactor;  // the body's last dt
  float timeFactorSpare;
  i32 type;
  i32 spare0;
  i32 used;
  i32 spare1, spare2;
  i32 segmentCount;
  i32 spare3;
};
static_assert(sizeof(PhysicsPayload) == 44, "eleven payload words");

struct WallSegment {
  float startX, startY;
  float endX, endY;
  float dirX, dirY;  // end - start
  float bounce, slide, radius;
  float length;  // 0.001 for a zero-length segment
  float unitX, unitY;
  float normalAX, normalAY;  // (unit y, -unit x)
  float normalBX, normalBY;  // (-unit y, unit x)
  PhysicsPayload payload;
};

struct WallRecord {
  WallSegment segments[WALL_SEGMENTS];  // used flag and count in segment 0's payload
};

// A body has a segment's layout: start = position, end = the position after
// this step's motion, direction = displacement (the speed between steps).
struct PhysicsBody {
  float x, y;
  float endX, endY;
  float dispX, dispY;
  float bounce, slide, radius;
  float spare[7];
  PhysicsPayload payload;
};
static_assert(sizeof(PhysicsBody) == sizeof(WallSegment), "a body is laid out as a segment");

extern WallRecord g_Walls[PHYSICS_WALLS];
extern PhysicsBody g_PhysicsBodies[PHYSICS_BODIES];
extern i32 g_BodyContacts[PHYSICS_BODIES];  // last contact: 0 none, else depth + 1
extern u32 g_PhysicsClock;                  // + 30 a step, never reset; wraps

void Physics_Reset(void);       // every wall and body free, counts 2, contacts 0
void Physics_ClearWalls(void);  // every wall free
void Physics_ClearBodies(void);  // every body free (contacts stay)
// The first free body at (x, y) moving by (0, speedY); -1 when all are taken.
i32 Body_Create(i32 x, i32 y, float speedY, i32 type);
// The body calls do nothing for a slot outside 0..9 (such as -1).
void Body_Remove(i32 slot);
void Body_GetPosition(i32 slot, float* x, float* y);
void Body_SetPosition(i32 slot, float x, float y);
void Body_SetSpeed(i32 slot, float sx, float sy);
// The contact value as a float (0 below 1), then cleared.
float Body_TakeContact(i32 slot);
// A two-sided wall from (x0, y0) to (x1, y1); its index, or -1 when all 80 are taken.
i32 Wall_Add(float x0, float y0, float x1, float y1);
// Mode 1 derives the direction from the end points, mode 0 the end from the
// direction; then length, unit direction and normals.
void Physics_BuildSegment(WallSegment* segment, i32 mode);
// One step of every used body; frozen skips the walls. 0.
i32 Physics_Step(i32 frozen);

// The walls of a tile's shape with its top-left corner at (x, y); nothing
// for a tile without a shape.
void Tile_AddCollision(i32 tile, i32 x, i32 y);
// 1 when the tile-local point (0..31) is solid. Tile 692 only with allowSpecial.
i32 Tile_PointInShape(i32 tile, i32 px, i32 py, i32 allowSpecial);

// Squared distance, or the distance itself when root is non-zero.
float Physics_Distance(float x0, float y0, float x1, float y1, i32 root);
// Distance from p to segment a-b; 10000 when p is over 10 px outside its
// box, -999 for a zero-length segment.
float Physics_PointSegmentDistance(float ax, float ay, float bx, float by, float px, float py);
// Direction from point 0 to point 1 in degrees clockwise from up; 0 for equal points.
float Physics_AngleDegrees(float x0, float y0, float x1, float y1);
// 1 when the point lies inside the four-corner polygon (even-odd rule).
i32 Physics_PointInQuad(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3);
