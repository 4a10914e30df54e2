// Tile walls, the point-in-tile test and the geometry helpers.
#include <cmath>

#include "game/zone/collision.h"

namespace {

// Turns tile ids into collision walls and answers whether a point in a tile is solid, with
// distance, angle and polygon helpers beside them. Tile_AddCollision and Tile_PointInShape both go
// through Tile_Shape, so an id outside the table, negative ones included, has no walls and no
// solid points. The outlines and the cases of the point test describe the same shapes separately
// and must be changed together.
i32 Tile_Shape(i32 tile) { return (u32)tile < (u32)TILE_IDS ? g_TileShapes[tile] : TILE_SHAPE_NONE; }

}  // namespace

void Tile_AddCollision(i32 tile, i32 x, i32 y) {
  const i32 shape = Tile_Shape(tile);
  // TILE_SHAPE_NONE is -1, which becomes a huge unsigned value, so this one test also stops tiles
  // without a shape.
  if ((u32)shape >= (u32)TILE_SHAPES) return;
  const TileShapeOutline& o = g_TileShapeOutlines[shape];
  for (i32 i = 0; i < o.wallCount; ++i) {
    const i8* w = o.walls[i];
    Wall_Add((float)(x + w[0]), (float)(y + w[1]), (float)(x + w[2]), (float)(y + w[3]));
  }
}

i32 Tile_PointInShape(i32 tile, i32 px, i32 py, i32 allowSpecial) {
  if (tile == TILE_SPECIAL && !allowSpecial) return 0;
  // Lines of equal s run parallel to the diagonal from bottom left to top right. Shape 5 is solid
  // where s is over 44: (31, 31) is, (20, 20) is not.
  const i32 s = px + py;
  switch (Tile_Shape(tile)) {
    case 0:
    case 23:
      return 1;
    case 1:
      return !((px < 9 && py > 22 && px <= py - 22) || (px > 22 && py < 9 && px - 22 >= py));
    case 2:
      return px > 22 && py < 9 && px - 22 >= py;
    case 3:
      return px < 9 && py > 22 && px <= py - 22;
    case 4:
      return s >= 9 && s <= 44;
    case 5:
      return s > 44;
    case 6:
      return s < 9;
    case 7:
    case 14:
      return !(px <= 22 && py >= 9 && px <= py - 9);
    case 8:
    case 13:
      return s <= 44;
    case 9:
    case 12:
      return s >= 22;
    case 10:
    case 11:
      return !(px > 22 && py < 9 && px - 22 >= py);
    case 15:
      return !((px < 4 && py > 28 && px <= py - 28) || (px > 28 && py < 4 && px - 28 > py));
    case 16:
      return s < 21 || s >= 39;
    case 17:
      return !((px < 9 && py > 23 && px <= py - 23) || (px > 23 && py < 9 && px - 23 > py));
    case 18:
      return !((px < 9 && py < 9 && s < 9) || (px > 23 && py > 23 && s > 57));
    case 19:
      return px > 23 && py > 23 && s > 57;
    case 20:
      return px < 9 && py > 23 && px <= py - 23;
    case 21:
      return px < 9 && py < 9 && s < 9;
    case 22:
      return px > 23 && py < 9 && px - 23 > py;
    default:
      return 0;
  }
}

float Physics_Distance(float x0, float y0, float x1, float y1, i32 root) {
  const float d = (x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1);
  return root ? sqrtf(d) : d;
}

float Physics_PointSegmentDistance(float ax, float ay, float bx, float by, float px, float py) {
  const float far = 10.0f;
  if (px < fminf(ax, bx) - far || px > fmaxf(ax, bx) + far || py < fminf(ay, by) - far || py > fmaxf(ay, by) + far)
    return 10000.0f;
  const float l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  if (l2 == 0.0f) return -999.0f;
  const float t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / l2;
  // The cross product over the length gives the distance to the line. For a (0, 0), b (10, 0) and
  // p (5, 3) it is 30 / 100 * 10 = 3.
  if (t >= 0.0f && t <= 1.0f) return fabsf(((ay - py) * (bx - ax) - (ax - px) * (by - ay)) / l2) * sqrtf(l2);
  const float da = Physics_Distance(px, py, ax, ay, 1), db = Physics_Distance(px, py, bx, by, 1);
  return da < db ? da : db;
}

float Physics_AngleDegrees(float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  // atan2f gives 0 for right, and adding 90 makes up 0 with y down. Up and left gives -135 + 90 =
  // -45, wrapped to 315.
  float a = atan2f(dy, dx) * 57.29578f + 90.0f;
  if (a < 0.0f) a += 360.0f;
  return a;
}

i32 Physics_PointInQuad(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                        float y3) {
  const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  i32 inside = 0;
  for (i32 e = 0; e < 4; ++e) {
    const i32 a = (e + 3) % 4, b = e;  // edges 3-0, 0-1, 1-2, 2-3
    const float xa = xs[a], ya = ys[a], xb = xs[b], yb = ys[b];
    // Excluding one end and including the other skips level edges, so the division below never has
    // a zero divisor.
    if ((py > ya && yb >= py) || (py > yb && ya >= py)) {
      if (px > xb + (py - yb) * (xa - xb) / (ya - yb)) inside = !inside;
    }
  }
  return inside;
}
