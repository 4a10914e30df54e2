// World tiles drawn from their collision shapes, explosion strips and the
// ship trail pictures.
#include <algorithm>
#include <cmath>

#include "game/zone/collision.h"
#include "tools/datatool/spriteart.h"
#include "tools/datatool/tilefamilies.h"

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

// The looks, one for each family of tiles (in the families' order), then
// one for the pieces of the sheet that no stretch builds with.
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
enum { STYLE_COUNT = sizeof kStyles / sizeof kStyles[0] };

// Which look a tile takes: a stretch's own pieces take its family's look;
// the rest of the sheet goes by the block of ids it lies in, else by blocks
// of 32.
i32 StyleOf(i32 tile) {
  const i32 family = TileFamily_OfTile(tile);
  if (family >= 0) return family;
  struct Range {
    i32 first, last, style;
  };
  static const Range k_Ranges[] = {
      {294, 294, 0},  // a wall cracked at random: cracked plates
      {224, 230, 0}, {240, 255, 0}, {231, 236, 1}, {304, 319, 1}, {237, 239, 2}, {336, 351, 2},
      {384, 447, 3}, {288, 303, 4}, {320, 335, 4}, {816, 831, 5}, {352, 383, 6},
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
// far away, each stretch with pipes of its own kind. Drawn along u (0..64)
// and across v (0..64): across the tile for pipes laid in rows, down it for
// the family's column piece. Every piece runs from edge to edge, so a row or
// a column of them joins up.
void Pipework(Canvas* c, float x, float y, i32 style, i32 tile) {
  const TileStyle& s = kStyles[style];
  const i32 family = TileFamily_OfTile(tile);
  const bool column = family >= 0 && tile == g_TileFamilies[family].pipeColumn;
  const auto rect = [&](float u, float v, float w, float h, Colour col) {
    if (column) Canvas_FillRect(c, x + v, y + u, h, w, col);
    else Canvas_FillRect(c, x + u, y + v, w, h, col);
  };
  const auto at = [&](float u, float v, float* px, float* py) {
    *px = column ? x + v : x + u;
    *py = column ? y + u : y + v;
  };
  const auto glow = [&](float u, float v, float r, Colour col) {
    float px, py;
    at(u, v, &px, &py);
    Canvas_Glow(c, px, py, r, col);
  };
  const auto ring = [&](float u, float v, float r, float t, Colour col) {
    float px, py;
    at(u, v, &px, &py);
    Canvas_Ring(c, px, py, r, t, col);
  };
  const Colour pipe = Colour_Rgb(s.bottom, 0.55f), light = Colour_Rgb(s.top, 0.45f), dark = Colour_Rgb(s.rim, 0.6f);
  const Colour accent = Colour_Rgb(s.accent, 0.5f);
  switch (style) {
    case 1:  // refinery: two rusty lines and a valve wheel
      for (float v : {16.0f, 36.0f}) {
        rect(0, v, 64, 12, pipe);
        rect(0, v + 2, 64, 3, light);
        rect(0, v + 10, 64, 2, dark);
      }
      rect(28, 12, 8, 40, Colour_Rgb(s.rim, 0.55f));
      ring(32, 32, 11, 3, Colour_Rgb(0xD04020, 0.6f));
      break;
    case 2:  // caverns: a bundle of cables, clamped, with tag lights
      for (float v : {22.0f, 30.0f, 38.0f}) {
        rect(0, v, 64, 5, Colour_Rgb(s.rim, 0.7f));
        rect(0, v + 1, 64, 1.5f, Colour_Rgb(s.bottom, 0.6f));
      }
      for (float u : {12.0f, 44.0f}) rect(u, 18, 8, 30, Colour_Rgb(0x404840, 0.6f));
      if (tile % 2 == 0) glow(48, 33, 5, accent);
      break;
    case 3:  // ice moon: a frosted conduit, banded
      rect(0, 22, 64, 20, Colour_Rgb(s.bottom, 0.5f));
      rect(0, 24, 64, 5, Colour_Rgb(0xFFFFFF, 0.35f));
      rect(0, 40, 64, 2, dark);
      for (float u : {6.0f, 38.0f}) rect(u, 20, 6, 24, Colour_Rgb(s.top, 0.5f));
      glow(24, 34, 5, Colour{1, 1, 1, 0.35f});
      break;
    case 4:  // sandstone fortress: a carved water channel, a lamp
      rect(0, 20, 64, 24, Colour_Rgb(s.bottom, 0.6f));
      rect(0, 22, 64, 3, light);
      rect(0, 30, 64, 8, Colour_Rgb(0x204838, 0.55f));  // the water in it
      for (float u : {15.0f, 47.0f}) rect(u, 20, 2, 24, dark);
      glow(16, 34, 6, accent);
      break;
    case 5:  // core circuitry: a data bus of glowing lines
      rect(0, 20, 64, 24, Colour_Rgb(s.rim, 0.7f));
      for (float v : {24.0f, 30.0f, 36.0f})
        rect(0, v, 64, 2, Colour_Rgb(s.accent, 0.45f));
      glow((float)(8 + (tile * 13) % 48), 31, 5, Colour_Rgb(s.accent, 0.6f));
      break;
    case 6:  // basalt: a heavy pipe with glowing heat bands
      rect(0, 18, 64, 28, Colour_Rgb(s.bottom, 0.7f));
      rect(0, 21, 64, 4, Colour_Rgb(s.top, 0.5f));
      rect(0, 42, 64, 4, Colour_Rgb(s.rim, 0.8f));
      for (float u : {10.0f, 48.0f}) {
        rect(u, 18, 6, 28, Colour_Rgb(s.accent, 0.45f));
        glow(u + 3, 32, 8, Colour_Rgb(s.accent, 0.3f));
      }
      break;
    case 7:  // deep ice: a cryo tube with a glowing core, ribbed
      rect(0, 22, 64, 20, Colour_Rgb(s.bottom, 0.35f));
      rect(0, 30, 64, 4, Colour_Rgb(s.accent, 0.55f));
      rect(0, 23, 64, 2, Colour_Rgb(0xFFFFFF, 0.3f));
      for (float u : {4.0f, 20.0f, 36.0f, 52.0f}) rect(u, 20, 3, 24, Colour_Rgb(s.top, 0.45f));
      break;
    default:  // station hull (and the pieces no stretch uses): a steel pipe, a flange
      rect(0, 22, 64, 20, pipe);
      rect(0, 25, 64, 4, light);
      rect(0, 40, 64, 2, dark);
      rect(26, 18, 12, 28, Colour_Rgb(s.rim, 0.5f));
      if (tile % 3 == 0) glow(32, 32, 7, accent);
      break;
  }
}

// The open face of a stretch's slope or girder, from (ax, ay) to (bx, by),
// with (nx, ny) the unit normal into the solid: each stretch trims its walls'
// ends its own way.
void EdgeTrim(Canvas* c, float ax, float ay, float bx, float by, float nx, float ny, i32 style) {
  const TileStyle& s = kStyles[style];
  const Colour top = Colour_Rgb(s.top), accent = Colour_Rgb(s.accent);
  const auto point = [&](float t, float inset, float* px, float* py) {
    *px = ax + (bx - ax) * t + nx * inset;
    *py = ay + (by - ay) * t + ny * inset;
  };
  const auto band = [&](float t0, float t1, float inset, float width, Colour col) {
    float x0, y0, x1, y1;
    point(t0, inset, &x0, &y0);
    point(t1, inset, &x1, &y1);
    Canvas_Line(c, x0, y0, x1, y1, width, col);
  };
  const auto dot = [&](float t, float inset, float r, Colour col, bool soft) {
    float px, py;
    point(t, inset, &px, &py);
    if (soft) Canvas_Glow(c, px, py, r, col);
    else Canvas_FillCircle(c, px, py, r, col);
  };
  switch (style) {
    case 0:  // station hull: a bright steel lip, riveted
      band(0.04f, 0.96f, 4, 5, Colour_Scale(top, 1.25f));
      for (float t : {0.2f, 0.4f, 0.6f, 0.8f}) dot(t, 10, 2.2f, Colour_Scale(top, 1.3f), false);
      break;
    case 1:  // refinery: a hazard band
      for (i32 k = 0; k < 8; ++k)
        band(0.04f + k * 0.115f, 0.04f + (k + 1) * 0.115f, 6, 7, Colour_Rgb(k % 2 ? 0x201808 : 0xF0C020));
      break;
    case 2:  // caverns: a broken edge with moss
      for (i32 k = 0; k < 6; ++k) dot(0.1f + k * 0.16f, 4 + (k % 3), 3.5f + (k % 2), Colour_Scale(top, 0.7f + 0.1f * (k % 3)), false);
      for (float t : {0.3f, 0.7f}) dot(t, 8, 5, Colour{accent.r, accent.g, accent.b, 0.5f}, true);
      break;
    case 3:  // ice moon: a frost rim with sparkles
      band(0.02f, 0.98f, 3, 4, Colour{1, 1, 1, 0.85f});
      for (float t : {0.25f, 0.6f, 0.85f}) dot(t, 7, 4, Colour{1, 1, 1, 0.7f}, true);
      break;
    case 4:  // sandstone fortress: a carved border and a lamp
      band(0.04f, 0.96f, 3, 3, Colour_Scale(top, 1.25f));
      band(0.1f, 0.9f, 10, 2.5f, Colour_Rgb(s.rim, 0.8f));
      dot(0.5f, 16, 5, Colour{accent.r, accent.g, accent.b, 0.85f}, true);
      break;
    case 5:  // core circuitry: a glowing trace along the edge, with nodes
      band(0.1f, 0.9f, 8, 2.5f, accent);
      for (float t : {0.1f, 0.5f, 0.9f}) dot(t, 8, 3, accent, false);
      break;
    case 6:  // basalt: a lava seam
      band(0.04f, 0.96f, 4, 4, Colour{accent.r, accent.g, accent.b, 0.9f});
      for (float t : {0.2f, 0.55f, 0.85f}) dot(t, 4, 7, Colour{accent.r, accent.g * 0.8f, accent.b * 0.5f, 0.6f}, true);
      break;
    case 7:  // deep ice: a violet glow in the rim
      band(0.02f, 0.98f, 3, 3, Colour{accent.r, accent.g, accent.b, 0.9f});
      for (float t : {0.3f, 0.7f}) dot(t, 6, 7, Colour{accent.r, accent.g, accent.b, 0.45f}, true);
      break;
    default: band(0.02f, 0.98f, 1, 2, Colour_Scale(top, 1.3f)); break;
  }
}

}  // namespace

void SpriteArt_PaintTile(Canvas* c, i32 tile, float x, float y, i32 palette) {
  i32 shape = tile >= 0 && tile < TILE_IDS ? g_TileShapes[tile] : 0;
  Canvas_Clip(c, x, y, 64, 64);
  const float k = 2.0f;  // tile units (32) to cell texels (64)
  const bool glass = tile >= 935;
  const bool cracked = (tile >= 962 && tile <= 986) || tile == 294;
  const bool brick = Tile_IsDestructible(tile);
  // The other palettes (the silly-rabbit sheets) shift every look's hue.
  const i32 styleIndex = (StyleOf(tile) + palette * 4) % STYLE_COUNT;
  const TileStyle style = kStyles[styleIndex];
  Colour top = Colour_Rgb(style.top), bottom = Colour_Rgb(style.bottom), rim = Colour_Rgb(style.rim);
  Pattern pattern = style.pattern;
  if (brick) top = Colour_Rgb(0xD08048), bottom = Colour_Rgb(0x8A4424), rim = Colour_Rgb(0x3A1808), pattern = PATTERN_STONE;
  if (glass) top = Colour_Rgb(0xA0F0FF, 0.5f), bottom = Colour_Rgb(0x40A0E0, 0.4f), rim = Colour_Rgb(0xE0FFFF, 0.9f), pattern = PATTERN_ICE;
  if (shape == 23) top = Colour_Rgb(0xFF60FF, 0.5f), bottom = Colour_Rgb(0x8020C0, 0.5f), rim = Colour_Rgb(0xFFC0FF, 0.9f);
  if (shape == -1) {
    Pipework(c, x, y, styleIndex, tile);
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
    // A line of the stretch's accent along it: lamps, seams or traces.
    if (!glass && !brick)
      Canvas_Line(c, x + w[0] * k, y + w[1] * k, x + w[2] * k, y + w[3] * k, 1.2f, Colour_Rgb(style.accent, 0.8f));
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
  // The walls' rim; a slope's open face gets its stretch's trim, so slopes
  // read as the ends of the structure.
  float cx = 0, cy = 0;
  for (i32 i = 0; i < n; ++i) cx += pts[i * 2] / (float)n, cy += pts[i * 2 + 1] / (float)n;
  for (i32 i = 0; i < n; ++i) {
    const i32 j = (i + 1) % n;
    const float ax = pts[i * 2], ay = pts[i * 2 + 1], bx = pts[j * 2], by = pts[j * 2 + 1];
    const bool diagonal = ax != bx && ay != by;
    Canvas_Line(c, ax, ay, bx, by, diagonal ? 5.0f : 3.0f, rim);
    if (!diagonal || glass) continue;
    if (brick) {
      Canvas_Line(c, ax, ay, bx, by, 2.0f, Colour_Scale(top, 1.3f));
      continue;
    }
    // The normal toward the solid part's middle.
    const float dx = bx - ax, dy = by - ay, len = sqrtf(dx * dx + dy * dy);
    float nx = -dy / len, ny = dx / len;
    if ((cx - ax) * nx + (cy - ay) * ny < 0) nx = -nx, ny = -ny;
    EdgeTrim(c, ax, ay, bx, by, nx, ny, styleIndex);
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
