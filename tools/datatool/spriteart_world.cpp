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

namespace {

// The surface a tile's solid part is made of.
enum Pattern { PATTERN_PLATES, PATTERN_ROCK, PATTERN_ICE, PATTERN_GRILLE, PATTERN_CIRCUIT, PATTERN_STONE };

// One look of the walls: body light at the top, dark at the bottom, the
// rim along its walls, the accent of its details, and its surface.
struct TileStyle {
  u32 top, bottom, rim, accent;
  Pattern pattern;
};

// The looks, one for each stretch of zones (by the tiles its walls are
// built from; a stretch's slopes and background pieces take its look).
const TileStyle kStyles[] = {
    {0xA8B4CC, 0x4A5468, 0x20252E, 0x8FD0FF, PATTERN_PLATES},   // 0 station hull: steel plates
    {0xC88A52, 0x6A3E22, 0x2A160C, 0xFFC040, PATTERN_GRILLE},   // 1 refinery: rusted plating and vents
    {0x6EB88A, 0x2C5A44, 0x10261C, 0xC0FF70, PATTERN_ROCK},     // 2 caverns: green rock
    {0xB8E4F4, 0x5C8CB8, 0x1E3854, 0xFFFFFF, PATTERN_ICE},      // 3 ice moon: crystal blocks
    {0xC0A47C, 0x5E4830, 0x22180E, 0x60FF90, PATTERN_STONE},    // 4 fortress: sandstone, green lamps
    {0x7A68C0, 0x30285E, 0x120E28, 0x40F0FF, PATTERN_CIRCUIT},  // 5 core: circuitry
    {0x74907C, 0x283A30, 0x0C1610, 0xFF7030, PATTERN_ROCK},     // 6 basalt with lava seams
    {0x88A8E0, 0x34508C, 0x121E3C, 0xE080FF, PATTERN_ICE},      // 7 deep ice
    {0xB0B8C4, 0x586070, 0x22262E, 0xFFB040, PATTERN_GRILLE},   // 8 dockyard
};

// Which look a tile takes: the tiles of each stretch of the campaign first,
// then the rest of the sheet by blocks of 32.
i32 StyleOf(i32 tile) {
  struct Range {
    i32 first, last, style;
  };
  static const Range k_Ranges[] = {
      {224, 230, 0}, {240, 255, 0},              // zones 0-4 and the bonus zones
      {231, 236, 1}, {304, 319, 1},              // zones 5-8 (and the slopes of 21-25)
      {237, 239, 2}, {336, 337, 2}, {339, 351, 2},  // zones 9-12 (and the slopes of 32-40)
      {384, 385, 3}, {387, 447, 3},              // zones 13-20 (and the slopes of 41-50)
      {288, 303, 4},                             // zones 21-25
      {816, 831, 5},                             // zones 26-31
      {338, 338, 6}, {352, 383, 6},              // zones 32-40
      {386, 386, 7},                             // zones 41-50
  };
  for (const Range& r : k_Ranges)
    if (tile >= r.first && tile <= r.last) return r.style;
  static const i32 k_Spread[] = {0, 8, 1, 5, 2, 7, 3, 6, 4};
  return k_Spread[(tile / 32) % 9];
}

float Hash(i32 x, i32 y, i32 seed) {
  u32 h = (u32)x * 374761393u + (u32)y * 668265263u + (u32)seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (float)((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth noise over the tile that joins its neighbours' (period 64).
float Noise(float x, float y, float cell, i32 seed) {
  const i32 n = (i32)(64.0f / cell);
  const float gx = x / cell, gy = y / cell;
  const i32 ix = (i32)floorf(gx), iy = (i32)floorf(gy);
  const float fx = gx - ix, fy = gy - iy;
  auto at = [&](i32 a, i32 b) { return Hash(((a % n) + n) % n, ((b % n) + n) % n, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

struct ShadeParams {
  float x, y;  // the cell's corner
  Colour top, bottom, accent;
  Pattern pattern;
};

Colour Tile_Shade(float px, float py, const void* user) {
  const ShadeParams& p = *(const ShadeParams*)user;
  const float x = px - p.x, y = py - p.y;  // 0..64 in the cell
  Colour c = Colour_Mix(p.top, p.bottom, std::clamp(y / 64.0f, 0.0f, 1.0f) * 0.7f + 0.15f);
  float k = 1.0f;
  switch (p.pattern) {
    case PATTERN_PLATES: {
      // Four plates a tile, bevelled: lit top-left edges, dark bottom-right.
      const float fx = fmodf(x, 32.0f), fy = fmodf(y, 32.0f);
      if (fx < 2.0f || fy < 2.0f) k = 1.25f;
      else if (fx > 30.0f || fy > 30.0f) k = 0.6f;
      else k = 0.92f + 0.12f * Noise(x, y, 16.0f, 3);
      break;
    }
    case PATTERN_GRILLE: {
      // Plating with a vent grille across its middle.
      const float fy = fmodf(y, 64.0f);
      k = 0.9f + 0.15f * Noise(x, y, 8.0f, 5);
      if (fy > 20.0f && fy < 44.0f && x > 8.0f && x < 56.0f) k = fmodf(y, 6.0f) < 3.0f ? 0.45f : 0.8f;
      if (x < 2.0f || y < 2.0f) k = 1.2f;
      if (x > 62.0f || y > 62.0f) k = 0.6f;
      break;
    }
    case PATTERN_ROCK: {
      const float n = Noise(x, y, 16.0f, 7) * 0.6f + Noise(x, y, 8.0f, 11) * 0.4f;
      k = 0.7f + 0.55f * n;
      if (Noise(x, y, 4.0f, 13) > 0.82f) k *= 0.7f;  // pits
      if (p.accent.r > 0.9f && p.accent.g < 0.6f && Noise(x, y, 8.0f, 31) > 0.8f)
        return Colour_Mix(Colour_Scale(c, k), p.accent, 0.5f);  // glowing seams
      break;
    }
    case PATTERN_ICE: {
      // Facets: bands across the diagonal, with a sheen.
      const float d = fmodf(x + y, 32.0f), e = fmodf(x - y + 64.0f, 48.0f);
      k = 0.85f + 0.2f * (d / 32.0f) + (e < 3.0f ? 0.2f : 0.0f);
      break;
    }
    case PATTERN_CIRCUIT: {
      k = 0.85f + 0.1f * Noise(x, y, 16.0f, 17);
      const float fx = fmodf(x, 16.0f), fy = fmodf(y, 16.0f);
      if ((fx > 6.0f && fx < 10.0f && Hash((i32)(x / 16), (i32)(y / 16), 19) > 0.4f) ||
          (fy > 6.0f && fy < 10.0f && Hash((i32)(x / 16), (i32)(y / 16), 23) > 0.5f))
        return Colour_Mix(Colour_Scale(c, 0.9f), p.accent, 0.55f);  // traces
      break;
    }
    case PATTERN_STONE: {
      // Courses of blocks, offset every other row.
      const i32 row = (i32)(y / 16.0f);
      const float fx = fmodf(x + (row % 2) * 16.0f, 32.0f), fy = fmodf(y, 16.0f);
      k = 0.82f + 0.25f * Hash((i32)((x + (row % 2) * 16.0f) / 32.0f) % 2, row, 29);
      if (fx < 1.5f || fy < 1.5f) k = 0.5f;
      else if (fy < 3.0f) k *= 1.15f;
      break;
    }
  }
  return Colour_Scale(c, k);
}

// Pipework behind the walls (tiles without collision): dim, so it reads as
// far away, in the stretch's colours.
void Pipework(Canvas* c, float x, float y, const TileStyle& s, i32 tile) {
  const Colour pipe = Colour_Rgb(s.bottom, 0.55f), light = Colour_Rgb(s.top, 0.45f), dark = Colour_Rgb(s.rim, 0.6f);
  // The zones lay 228, 232 and 238 in columns, the other pieces in rows.
  const bool across = tile != 228 && tile != 232 && tile != 238;
  if (across) {
    Canvas_FillRect(c, x, y + 22, 64, 20, pipe);
    Canvas_FillRect(c, x, y + 25, 64, 4, light);
    Canvas_FillRect(c, x, y + 40, 64, 2, dark);
    Canvas_FillRect(c, x + 26, y + 18, 12, 28, Colour_Rgb(s.rim, 0.5f));  // a flange
  } else {
    Canvas_FillRect(c, x + 22, y, 20, 64, pipe);
    Canvas_FillRect(c, x + 25, y, 4, 64, light);
    Canvas_FillRect(c, x + 40, y, 2, 64, dark);
    Canvas_FillRect(c, x + 18, y + 26, 28, 12, Colour_Rgb(s.rim, 0.5f));
  }
  // A small gauge lamp on some of them.
  if (tile % 3 == 0) Canvas_Glow(c, x + 32, y + 32, 7, Colour_Rgb(s.accent, 0.5f));
}

}  // namespace

void SpriteArt_PaintTile(Canvas* c, i32 tile, float x, float y, i32 palette) {
  i32 shape = tile >= 0 && tile < TILE_IDS ? g_TileShapes[tile] : 0;
  Canvas_Clip(c, x, y, 64, 64);
  const float k = 2.0f;  // tile units (32) to cell texels (64)
  const bool glass = tile >= 935;
  const bool cracked = tile >= 962 && tile <= 986;
  const bool brick = Tile_IsDestructible(tile);
  // The other palettes (the silly-rabbit sheets) shift every look's hue.
  TileStyle style = kStyles[(StyleOf(tile) + palette * 4) % (i32)(sizeof kStyles / sizeof kStyles[0])];
  Colour top = Colour_Rgb(style.top), bottom = Colour_Rgb(style.bottom), rim = Colour_Rgb(style.rim);
  Pattern pattern = style.pattern;
  if (brick) top = Colour_Rgb(0xD08048), bottom = Colour_Rgb(0x8A4424), rim = Colour_Rgb(0x3A1808), pattern = PATTERN_STONE;
  if (glass) top = Colour_Rgb(0xA0F0FF, 0.5f), bottom = Colour_Rgb(0x40A0E0, 0.4f), rim = Colour_Rgb(0xE0FFFF, 0.9f), pattern = PATTERN_ICE;
  if (shape == 23) top = Colour_Rgb(0xFF60FF, 0.5f), bottom = Colour_Rgb(0x8020C0, 0.5f), rim = Colour_Rgb(0xFFC0FF, 0.9f);
  if (shape == -1) {
    Pipework(c, x, y, style, tile);
    Canvas_Clip(c, 0, 0, 0, 0);
    return;
  }
  if (shape < 0 || shape >= TILE_SHAPES) shape = 0;
  const TileShapeOutline& o = g_TileShapeOutlines[shape];
  if (shape == 15 || shape == 16) {  // a lone diagonal: a girder
    const i8* w = o.walls[0];
    Canvas_Line(c, x + w[0] * k, y + w[1] * k, x + w[2] * k, y + w[3] * k, 12, rim);
    Canvas_Line(c, x + w[0] * k, y + w[1] * k, x + w[2] * k, y + w[3] * k, 8, bottom);
    Canvas_Line(c, x + w[0] * k, y + w[1] * k, x + w[2] * k, y + w[3] * k, 3, top);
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
  ShadeParams shade = {x, y, top, bottom, Colour_Rgb(style.accent), pattern};
  Canvas_FillPolygonShaded(c, pts, n, Tile_Shade, &shade);
  if (brick) {
    // A loose, breakable wall: chipped corners and a dark seam round it.
    Canvas_Line(c, x + 44, y + 6, x + 52, y + 14, 2.0f, Colour{0.2f, 0.08f, 0.02f, 0.7f});
    Canvas_Line(c, x + 10, y + 44, x + 18, y + 50, 2.0f, Colour{0.2f, 0.08f, 0.02f, 0.7f});
  }
  if (cracked) {
    Canvas_Line(c, x + 10, y + 8, x + 30, y + 30, 1.5f, Colour{1, 1, 1, 0.9f});
    Canvas_Line(c, x + 30, y + 30, x + 52, y + 22, 1.5f, Colour{1, 1, 1, 0.9f});
    Canvas_Line(c, x + 30, y + 30, x + 36, y + 56, 1.5f, Colour{1, 1, 1, 0.9f});
  }
  // The walls' rim; a slope's open face gets a lit edge, so slopes read as
  // the ends of the structure.
  for (i32 i = 0; i < n; ++i) {
    const i32 j = (i + 1) % n;
    const float ax = pts[i * 2], ay = pts[i * 2 + 1], bx = pts[j * 2], by = pts[j * 2 + 1];
    const bool diagonal = ax != bx && ay != by;
    Canvas_Line(c, ax, ay, bx, by, diagonal ? 5.0f : 3.0f, rim);
    if (diagonal && !glass) Canvas_Line(c, ax, ay, bx, by, 2.0f, Colour_Scale(top, 1.3f));
  }
  if (glass) {
    Canvas_Line(c, x + 12, y + 14, x + 22, y + 6, 2.5f, Colour{1, 1, 1, 0.7f});
    Canvas_Line(c, x + 40, y + 58, x + 56, y + 42, 2.0f, Colour{1, 1, 1, 0.4f});
  } else if (!brick && shape == 0) {
    const Colour accent = Colour_Rgb(style.accent);
    switch (style.pattern) {
      case PATTERN_PLATES: {
        const float rivets[4][2] = {{7, 7}, {57, 7}, {7, 57}, {57, 57}};
        for (const auto& r : rivets) Canvas_FillCircle(c, x + r[0], y + r[1], 2.2f, Colour_Scale(top, 1.2f));
        if (tile % 5 == 0) Canvas_Glow(c, x + 32, y + 32, 5, Colour{accent.r, accent.g, accent.b, 0.7f});
        break;
      }
      case PATTERN_STONE:
      case PATTERN_GRILLE:
        if (tile % 4 == 0) Canvas_Glow(c, x + 32, y + 10, 5, Colour{accent.r, accent.g, accent.b, 0.8f});
        break;
      case PATTERN_CIRCUIT:
        Canvas_FillCircle(c, x + 24, y + 40, 2.5f, accent);
        Canvas_FillCircle(c, x + 40, y + 24, 2.0f, Colour{accent.r, accent.g, accent.b, 0.7f});
        break;
      case PATTERN_ROCK:
        Canvas_FillCircle(c, x + 20, y + 44, 2.0f, Colour{accent.r, accent.g, accent.b, 0.6f});
        break;
      case PATTERN_ICE:
        Canvas_Glow(c, x + 46, y + 18, 4, Colour{1, 1, 1, 0.6f});
        break;
    }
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
