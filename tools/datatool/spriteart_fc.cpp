// Pictures of the flight computer's own sprites: the desktop icon in its two
// sets, the mine cells (the empty one doubles as the hostiles page's pip),
// the mouse pictures of the mines page, the medal award icons and the twelve
// hostiles of the viewer.
#include <cmath>
#include <cstdio>

#include "tools/datatool/spriteart.h"

namespace {

const float kPi = 3.14159265f;
const Colour kWhite = {1, 1, 1, 1};

void Poly(Canvas* c, float x, float y, float w, float h, std::initializer_list<float> unit, Colour colour) {
  float pts[64];
  i32 n = 0;
  for (float v : unit) {
    pts[n] = (n % 2 == 0) ? x + v * w : y + v * h;
    ++n;
  }
  Canvas_FillPolygon(c, pts, n / 2, colour);
}

// The desktop icon: a small monitor on a tile. Selected: lit edge; new: a
// red badge. The other set is a green phosphor look.
void DesktopIcon(Canvas* c, float x, float y, float w, float h, bool selected, bool isNew, bool otherSet) {
  const Colour tile = otherSet ? Colour_Rgb(0x0C2A12) : Colour_Rgb(0x173A66);
  const Colour edge = selected ? Colour_Rgb(0xFFCB26) : otherSet ? Colour_Rgb(0x40D060) : Colour_Rgb(0x5FA8E8);
  const Colour screen = otherSet ? Colour_Rgb(0x30FF70) : Colour_Rgb(0x8FE0FF);
  const float r = w * 0.18f;
  if (selected) Canvas_Glow(c, x + w / 2, y + h / 2, w * 0.55f, Colour{edge.r, edge.g, edge.b, 0.5f});
  Canvas_FillRoundRect(c, x + w * 0.08f, y + h * 0.08f, w * 0.84f, h * 0.84f, r, tile);
  Canvas_StrokeRoundRect(c, x + w * 0.08f, y + h * 0.08f, w * 0.84f, h * 0.84f, r, w * (selected ? 0.06f : 0.035f), edge);
  // Monitor, stand and a line of text on its screen.
  Canvas_FillRoundRect(c, x + w * 0.24f, y + h * 0.24f, w * 0.52f, h * 0.38f, w * 0.04f, Colour_Rgb(0x0A0F18));
  Canvas_FillRect(c, x + w * 0.28f, y + h * 0.28f, w * 0.44f, h * 0.30f, Colour{screen.r, screen.g, screen.b, 0.35f});
  for (i32 i = 0; i < 3; ++i)
    Canvas_FillRect(c, x + w * 0.32f, y + h * (0.32f + 0.08f * i), w * (0.30f - 0.08f * i), h * 0.035f, screen);
  Canvas_FillRect(c, x + w * 0.46f, y + h * 0.62f, w * 0.08f, h * 0.08f, Colour_Rgb(0x6A7A90));
  Canvas_FillRoundRect(c, x + w * 0.34f, y + h * 0.70f, w * 0.32f, h * 0.05f, h * 0.02f, Colour_Rgb(0x6A7A90));
  if (isNew) {
    Canvas_FillCircle(c, x + w * 0.78f, y + h * 0.22f, w * 0.16f, Colour_Rgb(0xE02020));
    Canvas_Ring(c, x + w * 0.78f, y + h * 0.22f, w * 0.16f, w * 0.025f, kWhite);
    Canvas_TextCentred(c, x + w * 0.78f, y + h * 0.22f - h * 0.07f, h * 0.14f, "!", kWhite);
  }
}

// A mine cell: 58 covered, 59 mine, 60 flag, 61 opened, 62..69 opened with 1..8.
void MineCell(Canvas* c, i32 d, float x, float y, float w, float h) {
  if (d == 58 || d == 60) {
    Canvas_FillRect(c, x, y, w, h, Colour_Rgb(0x4A5A78));
    Canvas_FillRect(c, x, y, w, h * 0.1f, Colour_Rgb(0x8A9CC0));
    Canvas_FillRect(c, x, y, w * 0.1f, h, Colour_Rgb(0x8A9CC0));
    Canvas_FillRect(c, x, y + h * 0.9f, w, h * 0.1f, Colour_Rgb(0x222A3A));
    Canvas_FillRect(c, x + w * 0.9f, y, w * 0.1f, h, Colour_Rgb(0x222A3A));
    if (d == 60) {
      Canvas_FillRect(c, x + w * 0.44f, y + h * 0.2f, w * 0.08f, h * 0.6f, Colour_Rgb(0x101010));
      Poly(c, x, y, w, h, {0.52f, 0.2f, 0.8f, 0.33f, 0.52f, 0.46f}, Colour_Rgb(0xFF3030));
      Canvas_FillRect(c, x + w * 0.3f, y + h * 0.76f, w * 0.36f, h * 0.07f, Colour_Rgb(0x101010));
    }
    return;
  }
  // Opened: a flat pale tile (also the pip of the hostiles page).
  Canvas_FillRect(c, x, y, w, h, d == 59 ? Colour_Rgb(0xD03030) : Colour_Rgb(0xFFD860));
  Canvas_FillRect(c, x, y + h * 0.92f, w, h * 0.08f, Colour_Rgb(0xB08820));
  Canvas_FillRect(c, x + w * 0.92f, y, w * 0.08f, h, Colour_Rgb(0xB08820));
  if (d == 59) {
    for (i32 i = 0; i < 4; ++i) {
      const float a = i * kPi / 4;
      Canvas_Line(c, x + w / 2 - cosf(a) * w * 0.36f, y + h / 2 - sinf(a) * h * 0.36f, x + w / 2 + cosf(a) * w * 0.36f,
                  y + h / 2 + sinf(a) * h * 0.36f, w * 0.07f, Colour_Rgb(0x101010));
    }
    Canvas_FillCircle(c, x + w / 2, y + h / 2, w * 0.25f, Colour_Rgb(0x101010));
    Canvas_FillCircle(c, x + w * 0.42f, y + h * 0.42f, w * 0.07f, kWhite);
    return;
  }
  if (d >= 62) {
    static const u32 k_Colours[8] = {0x1030C0, 0x107010, 0xC01010, 0x201070, 0x701010, 0x107070, 0x101010, 0x505050};
    char digit[4];
    snprintf(digit, sizeof digit, "%d", d - 61);
    Canvas_TextCentred(c, x + w / 2, y + h * 0.14f, h * 0.72f, digit, Colour_Rgb(k_Colours[d - 62]));
  }
}

// A mouse with one button lit.
void Mouse(Canvas* c, float x, float y, float w, float h, bool right) {
  Canvas_FillRoundRect(c, x + w * 0.2f, y + h * 0.08f, w * 0.6f, h * 0.84f, w * 0.28f, Colour_Rgb(0xE0E4EC));
  const float bx = right ? x + w * 0.5f : x + w * 0.22f;
  Canvas_FillRoundRect(c, bx, y + h * 0.1f, w * 0.28f, h * 0.34f, w * 0.12f, Colour_Rgb(0xFFCB26));
  Canvas_FillRect(c, x + w * 0.49f, y + h * 0.08f, w * 0.02f, h * 0.38f, Colour_Rgb(0x606878));
  Canvas_FillRect(c, x + w * 0.2f, y + h * 0.44f, w * 0.6f, h * 0.02f, Colour_Rgb(0x606878));
}

// An award: a ribbon and a disc whose metal and rim rise with the tier.
void Award(Canvas* c, float x, float y, float w, float h, i32 tier) {
  static const u32 metals[5] = {0xB87333, 0xC8D0D8, 0xFFD040, 0x9FE8FF, 0xF0A0FF};
  const Colour metal = Colour_Rgb(metals[tier]);
  Poly(c, x, y, w, h, {0.28f, 0.02f, 0.46f, 0.02f, 0.56f, 0.42f, 0.40f, 0.46f}, Colour_Rgb(0x2050C0));
  Poly(c, x, y, w, h, {0.54f, 0.02f, 0.72f, 0.02f, 0.60f, 0.46f, 0.44f, 0.42f}, Colour_Rgb(0xC02030));
  Canvas_Glow(c, x + w / 2, y + h * 0.62f, w * 0.42f, Colour{metal.r, metal.g, metal.b, 0.35f});
  Canvas_FillCircle(c, x + w / 2, y + h * 0.62f, w * 0.32f, Colour_Scale(metal, 0.65f));
  Canvas_FillCircle(c, x + w / 2, y + h * 0.62f, w * 0.27f, metal);
  for (i32 i = 0; i <= tier; ++i) {
    const float a = -kPi / 2 + (i - tier / 2.0f) * 0.45f;
    const float sx = x + w / 2 + cosf(a) * w * 0.16f, sy = y + h * 0.62f + sinf(a) * w * 0.16f + w * 0.06f;
    Canvas_FillCircle(c, sx, sy, w * 0.035f, kWhite);
  }
  Canvas_Ring(c, x + w / 2, y + h * 0.62f, w * 0.2f, w * 0.02f, Colour_Scale(metal, 0.5f));
}

// The turning hostiles' frames are headings, nose-down design turned:
// down 0, up-left 1, left 2, down-left 3, up 4, up-right 5, right 6,
// down-right 7 (the turn, in eighths clockwise, from nose-down).
float HeadingTurn(i32 k) {
  static const i32 k_Eighths[8] = {0, 3, 2, 1, 4, 5, 6, 7};
  return (float)k_Eighths[k & 7] * kPi / 4;
}

// A point of the unit box turned by a about the box centre.
void TurnPoint(float x, float y, float w, float h, float a, float ux, float uy, float* px, float* py) {
  const float dx = (ux - 0.5f) * w, dy = (uy - 0.5f) * h;
  *px = x + w / 2 + cosf(a) * dx - sinf(a) * dy;
  *py = y + h / 2 + sinf(a) * dx + cosf(a) * dy;
}

void TurnedPoly(Canvas* c, float x, float y, float w, float h, float a, std::initializer_list<float> unit, Colour colour) {
  float pts[64];
  i32 n = 0;
  const float* v = unit.begin();
  for (size_t i = 0; i + 1 < unit.size() && n < 32; i += 2, ++n) TurnPoint(x, y, w, h, a, v[i], v[i + 1], pts + 2 * n, pts + 2 * n + 1);
  Canvas_FillPolygon(c, pts, n, colour);
}

void TurnedGlow(Canvas* c, float x, float y, float w, float h, float a, float ux, float uy, float r, Colour colour) {
  float px, py;
  TurnPoint(x, y, w, h, a, ux, uy, &px, &py);
  Canvas_Glow(c, px, py, r, colour);
}

// The interceptor: swept wings, twin engines; frame k its heading.
void Interceptor(Canvas* c, float x, float y, float w, float h, i32 k) {
  const float a = HeadingTurn(k), s = w < h ? w : h;
  TurnedGlow(c, x, y, w, h, a, 0.4f, 0.12f, s * 0.11f, Colour_Rgb(0xFF9020));
  TurnedGlow(c, x, y, w, h, a, 0.6f, 0.12f, s * 0.11f, Colour_Rgb(0xFF9020));
  TurnedPoly(c, x, y, w, h, a, {0.5f, 0.95f, 0.95f, 0.35f, 0.62f, 0.3f, 0.5f, 0.05f, 0.38f, 0.3f, 0.05f, 0.35f}, Colour_Rgb(0x687080));
  TurnedPoly(c, x, y, w, h, a, {0.5f, 0.88f, 0.86f, 0.38f, 0.6f, 0.34f, 0.5f, 0.12f, 0.4f, 0.34f, 0.14f, 0.38f}, Colour_Rgb(0xC0C8D8));
  TurnedPoly(c, x, y, w, h, a, {0.5f, 0.76f, 0.55f, 0.6f, 0.5f, 0.46f, 0.45f, 0.6f}, Colour_Rgb(0xFF3030));
}

// The warbird: a heavy hull with guns along both sides and a prow; frame k
// its heading.
void Warbird(Canvas* c, float x, float y, float w, float h, i32 k) {
  const float a = HeadingTurn(k), s = w < h ? w : h;
  const Colour side = Colour_Rgb(0x384050), dark = Colour_Rgb(0x202430);
  TurnedGlow(c, x, y, w, h, a, 0.38f, 0.08f, s * 0.1f, Colour_Rgb(0xFF7030));
  TurnedGlow(c, x, y, w, h, a, 0.62f, 0.08f, s * 0.1f, Colour_Rgb(0xFF7030));
  TurnedPoly(c, x, y, w, h, a, {0.18f, 0.3f, 0.0f, 0.6f, 0.18f, 0.75f}, side);
  TurnedPoly(c, x, y, w, h, a, {0.82f, 0.3f, 1.0f, 0.6f, 0.82f, 0.75f}, side);
  TurnedPoly(c, x, y, w, h, a, {0.3f, 0.1f, 0.7f, 0.1f, 0.82f, 0.22f, 0.82f, 0.78f, 0.5f, 0.97f, 0.18f, 0.78f, 0.18f, 0.22f},
             Colour_Rgb(0x505868));
  for (i32 i = 0; i < 3; ++i) {
    const float gy = 0.38f + 0.12f * i;
    TurnedPoly(c, x, y, w, h, a, {0.08f, gy, 0.18f, gy, 0.18f, gy + 0.04f, 0.08f, gy + 0.04f}, dark);
    TurnedPoly(c, x, y, w, h, a, {0.82f, gy, 0.92f, gy, 0.92f, gy + 0.04f, 0.82f, gy + 0.04f}, dark);
  }
  TurnedPoly(c, x, y, w, h, a, {0.5f, 0.9f, 0.62f, 0.74f, 0.38f, 0.74f}, Colour_Rgb(0x8890A0));
  TurnedGlow(c, x, y, w, h, a, 0.5f, 0.45f, s * 0.14f, Colour_Rgb(0xFF3030));
}

// The hostiles of the viewer, one design each.
void Hostile(Canvas* c, i32 d, float x, float y, float w, float h, i32 k) {
  const float cx = x + w / 2, cy = y + h / 2, s = w < h ? w : h;
  const Colour dark = Colour_Rgb(0x202430);
  switch (d) {
    case 182:  // scout: a small dart
      Poly(c, x, y, w, h, {0.5f, 0.95f, 0.78f, 0.2f, 0.5f, 0.38f, 0.22f, 0.2f}, Colour_Rgb(0x50C0FF));
      Canvas_FillCircle(c, cx, y + h * 0.5f, s * 0.08f, kWhite);
      break;
    case 183:  // hornet: striped wasp body with wings
      Canvas_FillEllipse(c, cx - w * 0.22f, cy - h * 0.1f, w * 0.18f, h * 0.12f, Colour_Rgb(0xC0E0FF, 0.7f));
      Canvas_FillEllipse(c, cx + w * 0.22f, cy - h * 0.1f, w * 0.18f, h * 0.12f, Colour_Rgb(0xC0E0FF, 0.7f));
      Canvas_FillEllipse(c, cx, cy, w * 0.16f, h * 0.4f, Colour_Rgb(0xFFC020));
      for (i32 i = 0; i < 3; ++i) Canvas_FillRect(c, cx - w * 0.15f, y + h * (0.3f + 0.18f * i), w * 0.3f, h * 0.06f, dark);
      break;
    case 184:  // scout mk II: a forked dart
      Poly(c, x, y, w, h, {0.5f, 0.95f, 0.9f, 0.1f, 0.62f, 0.3f, 0.5f, 0.15f, 0.38f, 0.3f, 0.1f, 0.1f}, Colour_Rgb(0x40E0A0));
      Canvas_FillCircle(c, cx, y + h * 0.55f, s * 0.08f, Colour_Rgb(0xFF4040));
      break;
    case 185:  // hunter: a jaw that closes on its prey
      Canvas_FillCircle(c, cx, cy, s * 0.38f, Colour_Rgb(0xA02828));
      Poly(c, x, y, w, h, {0.5f, 0.5f, 0.95f, 0.75f, 0.95f, 0.95f, 0.05f, 0.95f, 0.05f, 0.75f}, dark);
      Canvas_FillCircle(c, cx - w * 0.14f, cy - h * 0.12f, s * 0.07f, Colour_Rgb(0xFFE040));
      Canvas_FillCircle(c, cx + w * 0.14f, cy - h * 0.12f, s * 0.07f, Colour_Rgb(0xFFE040));
      break;
    case 186:  // predator: a hooked blade
      Poly(c, x, y, w, h, {0.5f, 0.05f, 0.92f, 0.55f, 0.7f, 0.95f, 0.5f, 0.7f, 0.3f, 0.95f, 0.08f, 0.55f}, Colour_Rgb(0x8040C0));
      Canvas_FillEllipse(c, cx, cy, w * 0.1f, h * 0.16f, Colour_Rgb(0xFF60FF));
      break;
    case 187:  // swarmer: a cluster of pods
      for (i32 i = 0; i < 6; ++i) {
        const float a = i * kPi / 3;
        Canvas_FillCircle(c, cx + cosf(a) * s * 0.26f, cy + sinf(a) * s * 0.26f, s * 0.13f, Colour_Rgb(0x60A030));
      }
      Canvas_FillCircle(c, cx, cy, s * 0.16f, Colour_Rgb(0xD0FF60));
      break;
    case 188:  // krait: a coiled body
      for (i32 i = 0; i < 7; ++i) {
        const float t = i / 6.0f;
        Canvas_FillCircle(c, x + w * (0.2f + 0.6f * t), cy + sinf(t * 2 * kPi) * h * 0.22f, s * (0.15f - 0.01f * i),
                          Colour_Rgb(i % 2 ? 0xE08020 : 0x303030));
      }
      Canvas_FillCircle(c, x + w * 0.2f, cy, s * 0.04f, Colour_Rgb(0xFF2020));
      break;
    case 191:  // disc drone: a spinning disc
      Canvas_FillCircle(c, cx, cy, s * 0.42f, Colour_Rgb(0x707A90));
      Canvas_Ring(c, cx, cy, s * 0.34f, s * 0.05f, Colour_Rgb(0x30D0FF));
      for (i32 i = 0; i < 3; ++i) {
        const float a = i * 2 * kPi / 3 + k * 0.5f;
        Canvas_FillCircle(c, cx + cosf(a) * s * 0.22f, cy + sinf(a) * s * 0.22f, s * 0.06f, kWhite);
      }
      Canvas_FillCircle(c, cx, cy, s * 0.1f, Colour_Rgb(0x30D0FF));
      break;
    case 193:  // interceptor
      Interceptor(c, x, y, w, h, k);
      break;
    case 194:  // warbird
      Warbird(c, x, y, w, h, k);
      break;
    default: break;
  }
}

}  // namespace

i32 SpriteArt_PaintFlightComputerDef(Canvas* c, i32 d, float x, float y, float w, float h, i32 k, i32) {
  if (d >= 84 && d <= 88) {
    DesktopIcon(c, x, y, w, h, d == 85 || d == 88, d >= 87, false);
    return 1;
  }
  if (d >= 90 && d <= 94) {
    DesktopIcon(c, x, y, w, h, d == 91 || d == 94, d >= 93, true);
    return 1;
  }
  if (d >= 58 && d <= 69) {
    MineCell(c, d, x, y, w, h);
    return 1;
  }
  if (d == 13 || d == 15) {
    Mouse(c, x, y, w, h, d == 15);
    return 1;
  }
  if (d >= 117 && d <= 121) {
    Award(c, x, y, w, h, d - 117);
    return 1;
  }
  if ((d >= 182 && d <= 188) || d == 191 || d == 193 || d == 194) {
    Hostile(c, d, x, y, w, h, k);
    return 1;
  }
  return 0;
}

namespace {

Colour Mixed(u32 a, u32 b, float t) { return Colour_Mix(Colour_Rgb(a), Colour_Rgb(b), t); }

// A calm backdrop for the desktop: the middle band (icons) and the title
// line stay dark and even; the motif sits low or at the edges.
void Wallpaper(Canvas* c, i32 n, u32 seed) {
  static const u32 k_Top[11] = {0x06101E, 0x0A0618, 0x04141A, 0x140A0A, 0x06121A, 0x0E0E16,
                                0x041018, 0x100816, 0x0A1208, 0x0C0C0C, 0x08101C};
  static const u32 k_Bottom[11] = {0x0C2038, 0x201040, 0x0A3034, 0x301818, 0x102840, 0x20202E,
                                   0x0A2A30, 0x281438, 0x18301A, 0x1E1E24, 0x183050};
  Canvas_Gradient(c, 0, 0, 960, 544, Colour_Rgb(k_Top[n]), Colour_Rgb(k_Bottom[n]));
  for (i32 i = 0; i < 120; ++i) {
    const float x = Art_RandomFloat(&seed) * 960, y = Art_RandomFloat(&seed) * 544;
    Canvas_FillCircle(c, x, y, 0.6f + Art_RandomFloat(&seed), Colour{1, 1, 1, 0.15f + 0.25f * Art_RandomFloat(&seed)});
  }
  const Colour accent = Mixed(k_Bottom[n], 0xFFFFFF, 0.25f);
  switch (n) {
    case 0:  // the system's own: a faint grid and a horizon glow
      for (i32 i = 0; i < 960; i += 64) Canvas_FillRect(c, (float)i, 0, 1, 544, Colour{0.5f, 0.7f, 1, 0.05f});
      for (i32 i = 0; i < 544; i += 64) Canvas_FillRect(c, 0, (float)i, 960, 1, Colour{0.5f, 0.7f, 1, 0.05f});
      Canvas_Glow(c, 480, 620, 420, Colour{0.2f, 0.5f, 1, 0.35f});
      break;
    case 1: Canvas_Glow(c, 900, 520, 300, Colour{0.6f, 0.3f, 1, 0.35f}); break;
    case 2:
      Canvas_FillCircle(c, 820, 640, 260, Mixed(0x0A3034, 0x40A0A0, 0.4f));
      Canvas_Ring(c, 820, 640, 300, 6, Colour{0.5f, 0.9f, 0.9f, 0.25f});
      break;
    case 3: Canvas_Glow(c, 0, 544, 360, Colour{1, 0.4f, 0.2f, 0.3f}); break;
    case 4:
      for (i32 i = 0; i < 5; ++i)
        Canvas_FillEllipse(c, 480, 520 + i * 10.0f, 600 - i * 60.0f, 30, Colour{0.3f, 0.6f, 1, 0.06f});
      break;
    case 5: Canvas_FillCircle(c, 120, 520, 90, Mixed(0x20202E, 0xC0C0D0, 0.35f)); break;
    case 6:
      for (i32 i = 0; i < 3; ++i)
        Canvas_FillEllipse(c, 300 + 200.0f * i, 500, 180, 24, Colour{0.2f, 1, 0.8f, 0.08f});
      break;
    case 7: Canvas_Glow(c, 960, 0, 260, Colour{1, 0.5f, 1, 0.2f}); break;
    case 8:
      Poly(c, 0, 0, 960, 544, {0.0f, 1.0f, 0.25f, 0.86f, 0.5f, 0.93f, 0.75f, 0.84f, 1.0f, 0.95f, 1.0f, 1.0f},
           Mixed(0x18301A, 0x000000, 0.4f));
      break;
    case 9:
      Canvas_Ring(c, 480, 272, 420, 2, Colour{1, 1, 1, 0.06f});
      Canvas_Ring(c, 480, 272, 470, 2, Colour{1, 1, 1, 0.04f});
      break;
    default: Canvas_Glow(c, 480, 560, 300, Colour{accent.r, accent.g, accent.b, 0.3f}); break;
  }
}

// A concept study: a blueprint sheet with construction lines, a large
// outline study of the subject and two small alternative views.
void ConceptStudy(Canvas* c, i32 n, u32 seed) {
  static const i32 k_Subjects[12] = {302, 182, 185, 213, 205, 186, 133, 343, 191, 194, 188, 336};
  Canvas_Gradient(c, 0, 0, 960, 544, Colour_Rgb(0x0E2A50), Colour_Rgb(0x0A1E3A));
  for (i32 i = 0; i < 960; i += 24) Canvas_FillRect(c, (float)i, 0, 1, 544, Colour{0.7f, 0.85f, 1, i % 96 ? 0.05f : 0.12f});
  for (i32 i = 0; i < 544; i += 24) Canvas_FillRect(c, 0, (float)i, 960, 1, Colour{0.7f, 0.85f, 1, i % 96 ? 0.05f : 0.12f});
  const Colour chalk = {0.85f, 0.93f, 1, 0.6f};
  // Construction: circles and centre lines through the main study.
  Canvas_Ring(c, 400, 280, 190, 1.5f, chalk);
  Canvas_Ring(c, 400, 280, 120, 1.0f, Colour{chalk.r, chalk.g, chalk.b, 0.35f});
  Canvas_Line(c, 180, 280, 620, 280, 1, Colour{chalk.r, chalk.g, chalk.b, 0.4f});
  Canvas_Line(c, 400, 70, 400, 490, 1, Colour{chalk.r, chalk.g, chalk.b, 0.4f});
  // Dimension marks.
  Canvas_Line(c, 210, 500, 590, 500, 1.5f, chalk);
  Canvas_Line(c, 210, 490, 210, 510, 1.5f, chalk);
  Canvas_Line(c, 590, 490, 590, 510, 1.5f, chalk);
  const i32 subject = k_Subjects[n % 12];
  // The main study, faded into the paper, then two small views.
  SpriteArt_PaintDef(c, subject, 250, 130, 300, 300, 0, 1);
  Canvas_FillRect(c, 250, 130, 300, 300, Colour{0.06f, 0.16f, 0.3f, 0.45f});
  for (i32 v = 0; v < 2; ++v) {
    const float bx = 700, by = 90 + 200.0f * v;
    Canvas_StrokeRoundRect(c, bx, by, 180, 160, 8, 1.5f, chalk);
    SpriteArt_PaintDef(c, subject, bx + 30, by + 20, 120, 120, v + 1, 4);
    Canvas_FillRect(c, bx + 2, by + 2, 176, 156, Colour{0.06f, 0.16f, 0.3f, 0.3f + 0.2f * v});
  }
  // Loose pencil strokes around the study.
  for (i32 i = 0; i < 14; ++i) {
    const float a = Art_RandomFloat(&seed) * 2 * kPi, r = 150 + 60 * Art_RandomFloat(&seed);
    Canvas_Line(c, 400 + cosf(a) * r, 280 + sinf(a) * r, 400 + cosf(a + 0.3f) * (r + 20), 280 + sinf(a + 0.3f) * (r + 20), 1,
                Colour{chalk.r, chalk.g, chalk.b, 0.3f});
  }
}

// The caption rows of each gallery page (tooltip page): y in logical units;
// the scene keeps to the widest band between them.
const i32 k_CaptionRows[22][3] = {
    {20, 191, 220}, {20, 45, 211}, {211, -1, -1}, {20, 211, -1}, {20, 211, -1}, {20, 211, -1},
    {20, -1, -1},   {20, 100, 210}, {20, 200, 230}, {220, -1, -1}, {20, 210, -1}, {20, -1, -1},
    {20, 210, -1},  {210, -1, -1}, {20, 210, -1}, {210, -1, -1}, {20, 210, -1}, {20, 210, -1},
    {30, 210, -1},  {20, 210, -1}, {20, 50, 210}, {130, -1, -1},
};

// One scene of the flight manual around its captions.
void GalleryScene(Canvas* c, i32 page, u32 seed) {
  Canvas_Gradient(c, 0, 0, 960, 544, Colour_Rgb(0x050A18), Colour_Rgb(0x0C1630));
  for (i32 i = 0; i < 90; ++i)
    Canvas_FillCircle(c, Art_RandomFloat(&seed) * 960, Art_RandomFloat(&seed) * 544, 0.8f,
                      Colour{1, 1, 1, 0.2f + 0.3f * Art_RandomFloat(&seed)});
  // The widest free band between caption rows (each row takes 24 units either side).
  i32 edges[8] = {0};
  i32 count = 1;
  for (i32 r : k_CaptionRows[page])
    if (r >= 0) edges[count++] = r;
  edges[count++] = 272;
  i32 top = 0, bottom = 0;
  for (i32 i = 0; i + 1 < count; ++i) {
    const i32 a = i == 0 ? 0 : edges[i] + 22, b = i + 2 == count ? 272 : edges[i + 1] - 22;
    if (b - a > bottom - top) {
      top = a;
      bottom = b;
    }
  }
  const float y0 = top * 2.0f, h = (bottom - top) * 2.0f;
  Canvas_FillRoundRect(c, 90, y0, 780, h, 16, Colour{0.05f, 0.1f, 0.22f, 0.85f});
  Canvas_StrokeRoundRect(c, 90, y0, 780, h, 16, 3, Colour_Rgb(0x4A80C8));
  // Shaft walls and a scene of a few of the game's sprites.
  Canvas_FillRect(c, 100, y0 + 8, 60, h - 16, Colour_Rgb(0x2A3448));
  Canvas_FillRect(c, 800, y0 + 8, 60, h - 16, Colour_Rgb(0x2A3448));
  static const i32 k_Props[22][3] = {
      {302, 326, 205}, {302, 213, 154}, {302, 205, 206}, {302, 157, 213}, {302, 343, 343}, {302, 133, 325},
      {302, 160, 154}, {301, 302, 302}, {343, 302, 205}, {302, 182, 182}, {302, 337, 205}, {302, 336, 205},
      {302, 341, 205}, {302, 187, 187}, {302, 272, 182}, {302, 168, 154}, {302, 185, 213}, {302, 141, 157},
      {302, 49, 52},   {302, 159, 205}, {302, 336, 341}, {302, 205, 213},
  };
  const float size = h * 0.6f < 140 ? h * 0.6f : 140;
  for (i32 i = 0; i < 3; ++i) {
    const float x = 230 + 230.0f * i, y = y0 + (h - size) / 2;
    SpriteArt_PaintDef(c, k_Props[page][i], x, y, size, size, 0, 1);
  }
  // A motion arrow from the ship towards the next prop.
  const float ay = y0 + h / 2;
  Canvas_Line(c, 230 + size + 10, ay, 440, ay, 4, Colour_Rgb(0xFFCB26, 0.8f));
  Poly(c, 430, ay - 14, 24, 28, {0.0f, 0.0f, 1.0f, 0.5f, 0.0f, 1.0f}, Colour_Rgb(0xFFCB26, 0.8f));
}

}  // namespace

i32 SpriteArt_PaintFlightComputerPicture(Canvas* c, i32 index) {
  const u32 seed = 4000u + (u32)index * 131u;
  if (index >= 3 && index <= 14) {
    ConceptStudy(c, index - 3, seed);
    return 1;
  }
  if (index >= 16 && index <= 26) {
    Wallpaper(c, index - 16, seed);
    return 1;
  }
  if (index >= 27 && index <= 48) {
    GalleryScene(c, index - 27, seed);
    return 1;
  }
  return 0;
}
