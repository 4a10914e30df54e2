// World tiles drawn from their collision shapes, explosion strips and the
// ship trail pictures.
#include <algorithm>
#include <cmath>

#include "game/zone/collision.h"
#include "tools/datatool/spriteart.h"

static bool Tile_IsDestructible(i32 t) {
  return (t >= 475 && t <= 482) || (t >= 507 && t <= 510) || (t >= 543 && t <= 586) || (t >= 684 && t <= 685) ||
         (t >= 689 && t <= 691) || t == 936;
}

struct TileLook {
  Colour top, bottom, edge;
};

static Colour Tile_Shade(float x, float y, const void* user) {
  const float* p = (const float*)user;  // top y, height, then two colours
  float t = std::clamp((y - p[0]) / p[1], 0.0f, 1.0f);
  Colour a = {p[2], p[3], p[4], p[5]}, b = {p[6], p[7], p[8], p[9]};
  Colour c = Colour_Mix(a, b, t);
  // Plating seams every 16 texels.
  float fx = fmodf(x, 16.0f), fy = fmodf(y, 16.0f);
  if (fx < 0.8f || fy < 0.8f) c = Colour_Scale(c, 0.8f);
  return c;
}

void SpriteArt_PaintTile(Canvas* c, i32 tile, float x, float y, i32 palette) {
  i32 shape = tile >= 0 && tile < TILE_IDS ? g_TileShapes[tile] : 0;
  Canvas_Clip(c, x, y, 64, 64);
  const float k = 2.0f;  // tile units (32) to cell texels (64)
  bool glass = tile >= 935;
  bool cracked = tile >= 962 && tile <= 986;
  bool brick = Tile_IsDestructible(tile);
  float hue = (float)((tile / 48) % 6) / 6.0f + palette * 0.31f;
  float h6 = (hue - floorf(hue)) * 6.0f;
  Colour base = {0.45f + 0.25f * (fabsf(h6 - 3) - 1 > 0 ? 1.0f : 0.3f), 0.5f + 0.2f * (2 - fabsf(h6 - 2) > 0 ? 1.0f : 0.4f),
                 0.55f + 0.25f * (2 - fabsf(h6 - 4) > 0 ? 1.0f : 0.3f), 1.0f};
  TileLook look = {Colour_Scale(base, 1.15f), Colour_Scale(base, 0.55f), Colour_Scale(base, 0.3f)};
  if (brick) look = {Colour_Rgb(0xC07040), Colour_Rgb(0x804020), Colour_Rgb(0x402010)};
  if (glass) look = {Colour_Rgb(0xA0F0FF, 0.55f), Colour_Rgb(0x40A0E0, 0.45f), Colour_Rgb(0xE0FFFF, 0.9f)};
  if (shape == 23) look = {Colour_Rgb(0xFF60FF, 0.5f), Colour_Rgb(0x8020C0, 0.5f), Colour_Rgb(0xFFC0FF, 0.9f)};
  if (shape == -1) {
    // No collision: background pipework, dim so it reads as behind.
    Canvas_FillRect(c, x + 24, y, 16, 64, Colour{look.bottom.r, look.bottom.g, look.bottom.b, 0.35f});
    Canvas_FillRect(c, x, y + 26, 64, 12, Colour{look.bottom.r, look.bottom.g, look.bottom.b, 0.3f});
    Canvas_FillCircle(c, x + 32, y + 32, 6, Colour{look.top.r, look.top.g, look.top.b, 0.4f});
    Canvas_Clip(c, 0, 0, 0, 0);
    return;
  }
  if (shape < 0 || shape >= TILE_SHAPES) shape = 0;
  const TileShapeOutline& o = g_TileShapeOutlines[shape];
  if (shape == 15 || shape == 16) {  // a lone diagonal: a girder
    const i8* w = o.walls[0];
    Canvas_Line(c, x + w[0] * k, y + w[1] * k, x + w[2] * k, y + w[3] * k, 10, look.bottom);
    Canvas_Line(c, x + w[0] * k, y + w[1] * k, x + w[2] * k, y + w[3] * k, 5, look.top);
    Canvas_Clip(c, 0, 0, 0, 0);
    return;
  }
  // The closed outline: wall start points until the loop comes back.
  float pts[2 * TILE_SHAPE_MAX_WALLS];
  i32 n = 0;
  for (i32 i = 0; i < o.wallCount; ++i) {
    const i8* w = o.walls[i];
    if (i > 0 && w[0] == o.walls[0][0] && w[1] == o.walls[0][1]) break;
    pts[n * 2] = x + w[0] * k;
    pts[n * 2 + 1] = y + w[1] * k;
    ++n;
  }
  float shade[10] = {y, 64, look.top.r, look.top.g, look.top.b, look.top.a,
                     look.bottom.r, look.bottom.g, look.bottom.b, look.bottom.a};
  Canvas_FillPolygonShaded(c, pts, n, Tile_Shade, shade);
  if (brick) {
    for (i32 row = 0; row < 4; ++row) {
      Canvas_Clip(c, x, y, 64, 64);
      float yy = y + row * 16;
      for (i32 col = -1; col < 4; ++col) {
        float xx = x + col * 21 + (row % 2) * 10;
        Canvas_Line(c, xx, yy, xx, yy + 16, 1.5f, Colour{0.25f, 0.1f, 0.05f, 0.5f});
      }
      Canvas_Line(c, x, yy, x + 64, yy, 1.5f, Colour{0.25f, 0.1f, 0.05f, 0.5f});
    }
  }
  if (cracked) {
    Canvas_Line(c, x + 10, y + 8, x + 30, y + 30, 1.5f, Colour{1, 1, 1, 0.9f});
    Canvas_Line(c, x + 30, y + 30, x + 52, y + 22, 1.5f, Colour{1, 1, 1, 0.9f});
    Canvas_Line(c, x + 30, y + 30, x + 36, y + 56, 1.5f, Colour{1, 1, 1, 0.9f});
  }
  // Edges along the walls, lighter on top.
  for (i32 i = 0; i < n; ++i) {
    i32 j = (i + 1) % n;
    float ax = pts[i * 2], ay = pts[i * 2 + 1], bx = pts[j * 2], by = pts[j * 2 + 1];
    Canvas_Line(c, ax, ay, bx, by, 3.0f, look.edge);
  }
  if (glass) Canvas_Line(c, x + 12, y + 14, x + 22, y + 6, 2.5f, Colour{1, 1, 1, 0.7f});
  if (!glass && !brick && (shape == 0 || shape == 23)) {
    const float rivets[4][2] = {{8, 8}, {56, 8}, {8, 56}, {56, 56}};
    for (const auto& r : rivets) Canvas_FillCircle(c, x + r[0], y + r[1], 2.5f, Colour_Scale(look.top, 1.3f));
  }
  Canvas_Clip(c, 0, 0, 0, 0);
}

void SpriteArt_PaintExplosion(Canvas* c, float x, float y, float size, i32 k, i32 alternative) {
  Canvas_Clip(c, x, y, size, size);
  float t = std::clamp(k / 31.0f, 0.0f, 1.0f);
  float cx = x + size / 2, cy = y + size / 2;
  Colour hot = alternative ? Colour_Rgb(0xC0FFFF) : Colour_Rgb(0xFFFFC0);
  Colour mid = alternative ? Colour_Rgb(0x40C0FF) : Colour_Rgb(0xFF9020);
  Colour cool = alternative ? Colour_Rgb(0x2040A0) : Colour_Rgb(0xA02010);
  Colour smoke = Colour_Rgb(0x505050);
  float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
  u32 seed = 77u + (u32)alternative;
  for (i32 i = 0; i < 9; ++i) {
    float a = Art_RandomFloat(&seed) * 6.283f, r = Art_RandomFloat(&seed) * 0.28f * size * (0.4f + t);
    float rad = size * (0.12f + 0.22f * sinf(std::min(1.0f, t * 1.6f) * 1.5708f)) * (0.6f + 0.4f * Art_RandomFloat(&seed));
    Colour col = t < 0.25f ? Colour_Mix(hot, mid, t * 4) : t < 0.55f ? Colour_Mix(mid, cool, (t - 0.25f) / 0.3f)
                                                                    : Colour_Mix(cool, smoke, (t - 0.55f) / 0.45f);
    col.a = fade * 0.9f;
    Canvas_Glow(c, cx + cosf(a) * r, cy + sinf(a) * r, rad * 1.6f, col);
  }
  if (t < 0.4f) Canvas_Glow(c, cx, cy, size * 0.3f * (1 - t), Colour{1, 1, 1, 1 - t * 2.5f});
  // A shock ring early on, and sparks flying out.
  if (t < 0.35f) Canvas_Ring(c, cx, cy, size * (0.1f + t * 1.1f), size * 0.03f, Colour{hot.r, hot.g, hot.b, 1 - t * 2.8f});
  u32 sparks = 991u + (u32)alternative;
  for (i32 i = 0; i < 10; ++i) {
    float a = Art_RandomFloat(&sparks) * 6.283f, speed = 0.25f + 0.25f * Art_RandomFloat(&sparks);
    float r = size * speed * std::min(1.0f, t * 1.8f);
    float life = 1.0f - t * 1.4f;
    if (life <= 0) break;
    Canvas_FillCircle(c, cx + cosf(a) * r, cy + sinf(a) * r, size * 0.025f, Colour{hot.r, hot.g, hot.b, life});
  }
  Canvas_Clip(c, 0, 0, 0, 0);
}

void SpriteArt_PaintTrail(Canvas* c, i32 n) {
  // The trail strip reads u across texels 64..191 and v down from 256 (the
  // ship end) to 2 (the tail).
  float hue = n * 0.097f;
  for (i32 py = 0; py < (i32)(258 * c->scale); ++py) {
    float ty = (py + 0.5f) / c->scale;
    float along = std::clamp((256.0f - ty) / 254.0f, 0.0f, 1.0f);  // 0 at the ship
    for (i32 px = (i32)(64 * c->scale); px < (i32)(192 * c->scale); ++px) {
      float tx = (px + 0.5f) / c->scale;
      float across = fabsf(tx - 128.0f) / 64.0f;  // 0 at the middle
      float profile = std::max(0.0f, 1.0f - across * across);
      if (n % 4 == 1) profile *= 0.6f + 0.4f * (fmodf(ty, 24.0f) < 12.0f);
      if (n % 4 == 2) profile *= across > 0.3f && across < 0.7f ? 1.0f : 0.35f;
      float h = hue + (n % 4 == 3 ? along * 0.8f : 0.0f);
      h -= floorf(h);
      Colour col = {0.5f + 0.5f * cosf(6.283f * h), 0.5f + 0.5f * cosf(6.283f * (h - 0.33f)),
                    0.5f + 0.5f * cosf(6.283f * (h - 0.67f)), 1.0f};
      if (n == 0) col = Colour_Rgb(0x60C0FF);
      col = Colour_Mix(col, Colour{1, 1, 1, 1}, std::max(0.0f, 0.6f - across * 2));
      Canvas_Blend(c, px, py, col, profile * (1.0f - along * 0.85f));
    }
  }
}
