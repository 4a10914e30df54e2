// The tutorial help pages: a framed scene of the page's subject, painted in
// the part of the screen that the page's help boxes leave free.
#include <cmath>

#include "game/foundation/tooltips.h"
#include "tools/datatool/spriteart.h"

namespace {

enum { HELP_PAGES = 13, SUBJECTS = 4 };  // pictures 27 to 39

// What a page adds to its scene beside the ship.
enum HelpExtra {
  EXTRA_NONE,
  EXTRA_SHOTS,    // the ship firing up the panel
  EXTRA_LASER,    // a laser field between the last two subjects
  EXTRA_FLING,    // a bomb's arc from the ship to the last subject
  EXTRA_CLOCK,    // a clock face racing
  EXTRA_SWEEP,    // a wave's dotted sweep through the subjects
  EXTRA_CRACKS,   // glass breaking, a survivor dropping out
  EXTRA_MAPLINE,  // a travel line from the ship to a telepod
};

// Per page, the zone's new thing: up to four sprite definitions shown
// beside the ship (-1 none), up to three tiles (-1 none) standing between
// them, whether the ship climbs with a trail of arrows, and one extra.
struct HelpScene {
  i32 subjects[SUBJECTS];
  i32 tiles[3];
  i32 climbing;
  HelpExtra extra;
};

const HelpScene k_Scenes[HELP_PAGES] = {
    {{347, 339, -1, -1}, {-1, -1, -1}, 1, EXTRA_NONE},          // zone 1: fly up to the exit; energy and time
    {{185, 343, -1, -1}, {-1, -1, -1}, 0, EXTRA_SHOTS},         // zone 1: shoot the targets, touch the capsules
    {{343, 206, 207, 336}, {-1, -1, -1}, 0, EXTRA_NONE},        // zone 2: the capsule kinds
    {{213, 217, 185, 186}, {-1, -1, -1}, 0, EXTRA_SHOTS},       // zone 3: turrets and path enemies
    {{-1, -1, -1, -1}, {-1, -1, -1}, 1, EXTRA_CLOCK},          // zone 4 and the other clock zones: boost
    {{343, -1, -1, -1}, {941, 942, 946}, 0, EXTRA_CRACKS},      // zone 5: glass hiding survivors
    {{213, -1, -1, -1}, {-1, 475, -1}, 0, EXTRA_FLING},       // zone 6: bombs flung sideways
    {{133, 133, 293, 293}, {-1, -1, -1}, 0, EXTRA_LASER},       // zone 7: switches and laser fields
    {{182, 182, 182, 159}, {-1, -1, -1}, 0, EXTRA_SWEEP},       // zone 8: waves and the perfect wave bonus
    {{149, 149, 137, -1}, {-1, -1, -1}, 0, EXTRA_FLING},       // zone 9: mines and bomb-only switches
    {{164, 166, 167, 165}, {-1, -1, -1}, 0, EXTRA_NONE},        // zone 11: weapon pods
    {{364, 326, 326, -1}, {-1, -1, -1}, 0, EXTRA_MAPLINE},      // zone 16: telepods and map travel
    {{368, 185, 185, -1}, {-1, -1, -1}, 1, EXTRA_NONE},         // zone 21: checkpoints that purge
};

// The largest free vertical span (logical units) between the page's boxes.
void FreeSpan(i32 page, float* top, float* bottom) {
  bool used[272] = {};
  for (const TooltipEntry* e = g_Tooltips; e->page != -1; ++e) {
    if (e->page != page) continue;
    for (i32 y = e->y - 26; y <= e->y + 10; ++y)
      if (y >= 0 && y < 272) used[y] = true;
  }
  // Keep clear of the CONTINUE button row at the bottom.
  for (i32 y = 236; y < 272; ++y) used[y] = true;
  i32 bestStart = 40, bestLength = 0;
  for (i32 y = 0; y < 272;) {
    if (used[y]) {
      ++y;
      continue;
    }
    i32 start = y;
    while (y < 272 && !used[y]) ++y;
    if (y - start > bestLength) {
      bestLength = y - start;
      bestStart = start;
    }
  }
  *top = (float)bestStart + 4;
  *bottom = (float)(bestStart + bestLength) - 4;
}

void Arrow(Canvas* c, float x, float y, float size, Colour colour) {
  const float pts[6] = {x, y - size, x - size * 0.7f, y, x + size * 0.7f, y};
  Canvas_FillPolygon(c, pts, 3, colour);
  Canvas_FillRect(c, x - size * 0.25f, y, size * 0.5f, size * 0.9f, colour);
}

}  // namespace

void SpriteArt_PaintHelpPage(Canvas* c, i32 page) {
  if (page < 0 || page >= HELP_PAGES) return;
  const HelpScene& s = k_Scenes[page];
  float top, bottom;
  FreeSpan(page, &top, &bottom);
  // Texel space is twice the logical screen.
  const float y0 = top * 2, y1 = bottom * 2, h = y1 - y0;
  if (h < 60) return;
  Canvas_FillRoundRect(c, 40, y0, 880, h, 18, Colour{0.02f, 0.05f, 0.12f, 0.8f});
  Canvas_StrokeRoundRect(c, 40, y0, 880, h, 18, 3, Colour_Rgb(0x6090D0));
  // A slice of zone shaft: walls of tiles either side of the panel's scene.
  for (float ty = y0 + 8; ty + 64 <= y1 - 4; ty += 64) {
    SpriteArt_PaintTile(c, 1, 56, ty, page % 3);
    SpriteArt_PaintTile(c, 1, 840, ty, page % 3);
  }
  const float shipSize = fminf(h * 0.55f, 120.0f);
  const float shipX = 170, shipY = y0 + (h - shipSize) / 2;
  SpriteArt_PaintDef(c, 302, shipX, shipY, shipSize, shipSize, 0, 4);
  if (s.climbing) {
    for (i32 i = 0; i < 3; ++i)
      Arrow(c, shipX + shipSize / 2, shipY - 10 - 40.0f * (float)i + shipSize * 0.0f, 14,
            Colour_Rgb(0xFFCB26, 0.9f - 0.25f * (float)i));
    Canvas_Glow(c, shipX + shipSize / 2, shipY + shipSize, shipSize * 0.6f, Colour_Rgb(0x60C0FF, 0.35f));
  }
  i32 count = 0;
  for (i32 d : s.subjects) count += d >= 0;
  const float size = fminf(h * 0.6f, 140.0f);
  const float span = 520.0f / (float)(count > 0 ? count : 1);
  const float midY = y0 + h / 2;
  auto subjectX = [&](i32 n) { return 330 + span * (float)n + span / 2; };
  // Tiles stand in a row across the scene, behind the subjects.
  for (i32 t = 0; t < 3; ++t)
    if (s.tiles[t] >= 0) SpriteArt_PaintTile(c, s.tiles[t], 430.0f + 64.0f * (float)t, midY - 32, 0);
  for (i32 i = 0, n = 0; i < SUBJECTS; ++i) {
    const i32 d = s.subjects[i];
    if (d < 0) continue;
    const float x = subjectX(n) - size / 2;
    Canvas_Glow(c, x + size / 2, midY, size * 0.7f, Colour_Rgb(0x3050A0, 0.3f));
    if (d == 347) {
      // The energy bar as the HUD shows it, long and low.
      SpriteArt_PaintDef(c, d, x - size * 0.3f, midY - size * 0.14f, size * 1.6f, size * 0.28f, 0, 50);
    } else if (d == 339) {
      // The clock, as the HUD's time left.
      Canvas_FillRoundRect(c, x - size * 0.2f, midY - size * 0.26f, size * 1.4f, size * 0.52f, 12, Colour_Rgb(0x101828, 0.9f));
      Canvas_StrokeRoundRect(c, x - size * 0.2f, midY - size * 0.26f, size * 1.4f, size * 0.52f, 12, 3, Colour_Rgb(0x6090D0));
      Canvas_TextCentred(c, x + size / 2, midY - size * 0.17f, size * 0.34f, "02:30", Colour_Rgb(0xFFFFFF));
    } else {
      SpriteArt_PaintDef(c, d, x, midY - size / 2, size, size, 0, 4);
      if (d == 133) {  // switches carry their numbers
        char number[4] = {(char)('1' + n), 0, 0, 0};
        Canvas_FillRoundRect(c, x, midY - size / 2, size * 0.3f, size * 0.3f, 6, Colour_Rgb(0x2050A0, 0.95f));
        Canvas_TextCentred(c, x + size * 0.15f, midY - size / 2 + size * 0.04f, size * 0.2f, number, Colour_Rgb(0xFFFFFF));
      } else if (d == 293) {  // emitters glow in their field's colour
        Canvas_Glow(c, x + size / 2, midY, size * 0.3f, Colour_Rgb(0x26CBFF, 0.6f));
      }
    }
    ++n;
  }
  const float noseX = shipX + shipSize / 2, noseY = shipY;
  const Colour gold = Colour_Rgb(0xFFCB26);
  switch (s.extra) {
    case EXTRA_SHOTS:
      for (i32 i = 0; i < 4; ++i) Canvas_FillRoundRect(c, noseX - 4, noseY - 26 - 30.0f * (float)i, 8, 18, 4, Colour_Rgb(0x60E0FF, 1.0f - 0.2f * (float)i));
      Canvas_Line(c, noseX + 20, noseY - 10, subjectX(0) - size * 0.45f, midY, 3, Colour_Rgb(0xFFCB26, 0.6f));
      break;
    case EXTRA_LASER:
      if (count >= 2) {
        const float a = subjectX(count - 2), b = subjectX(count - 1);
        Canvas_FillRect(c, a, midY - size * 0.2f, b - a, size * 0.4f, Colour_Rgb(0x26CBFF, 0.25f));
        for (i32 k = 0; k < 3; ++k)
          Canvas_Line(c, a, midY - size * 0.2f + size * 0.2f * (float)k, b, midY - size * 0.2f + size * 0.2f * (float)k, 3, Colour_Rgb(0x8FE6FF, 0.9f));
      }
      break;
    case EXTRA_FLING: {
      // Dots along a flat arc from the ship to the last subject.
      const float tx = subjectX(count - 1), ty = midY;
      for (i32 k = 1; k < 12; ++k) {
        const float t = (float)k / 12.0f;
        Canvas_FillCircle(c, noseX + (tx - noseX) * t, noseY + shipSize * 0.4f + (ty - noseY - shipSize * 0.4f) * t - sinf(t * 3.1416f) * 40, 4,
                          Colour_Rgb(0xFFB040, 0.4f + 0.5f * t));
      }
      Canvas_Glow(c, tx, ty, size * 0.5f, Colour_Rgb(0xFF9020, 0.5f));
      // The bomb itself, just thrown.
      const float bx = noseX + (tx - noseX) / 12.0f, by = noseY + shipSize * 0.4f - 10;
      Canvas_FillCircle(c, bx + 24, by, 13, Colour_Rgb(0x30343C));
      Canvas_Ring(c, bx + 24, by, 13, 2.5f, Colour_Rgb(0x8090A0));
      Canvas_Glow(c, bx + 32, by - 12, 9, Colour_Rgb(0xFFD040, 0.9f));
      break;
    }
    case EXTRA_CLOCK: {
      const float cx = 620, r = fminf(h * 0.3f, 70.0f);
      Canvas_Ring(c, cx, midY, r, 6, gold);
      for (i32 k = 0; k < 12; ++k) {
        const float a = (float)k * 0.5236f;
        Canvas_Line(c, cx + cosf(a) * r * 0.8f, midY + sinf(a) * r * 0.8f, cx + cosf(a) * r * 0.92f, midY + sinf(a) * r * 0.92f, 3, gold);
      }
      Canvas_Line(c, cx, midY, cx + r * 0.55f, midY - r * 0.55f, 5, Colour_Rgb(0xFF5555));
      Canvas_Line(c, cx, midY, cx, midY - r * 0.75f, 4, gold);
      for (i32 k = 0; k < 3; ++k) Arrow(c, 780 + 34.0f * (float)k, midY + 10, 16, Colour_Rgb(0x60C0FF, 0.9f - 0.25f * (float)k));
      break;
    }
    case EXTRA_SWEEP:
      for (i32 k = 0; k < 24; ++k) {
        const float t = (float)k / 23.0f;
        Canvas_FillCircle(c, 330 + 520 * t, midY + sinf(t * 6.283f) * size * 0.35f, 3, Colour_Rgb(0xFFCB26, 0.35f + 0.4f * t));
      }
      break;
    case EXTRA_CRACKS: {
      const float gx = 430 + 96;
      Canvas_Line(c, gx - 40, midY - 20, gx, midY, 3, Colour{1, 1, 1, 0.9f});
      Canvas_Line(c, gx, midY, gx + 30, midY - 26, 3, Colour{1, 1, 1, 0.9f});
      Canvas_Line(c, gx, midY, gx + 12, midY + 28, 3, Colour{1, 1, 1, 0.9f});
      for (i32 i = 0; i < 4; ++i) Canvas_FillRoundRect(c, noseX - 4, noseY - 26 - 30.0f * (float)i, 8, 18, 4, Colour_Rgb(0x60E0FF, 1.0f - 0.2f * (float)i));
      break;
    }
    case EXTRA_MAPLINE:
      for (i32 k = 0; k < 14; ++k) {
        const float t = (float)k / 13.0f, tx = subjectX(count - 1);
        Canvas_FillCircle(c, noseX + (tx - noseX) * t, noseY + (midY - noseY) * t, 3.5f, Colour_Rgb(0x60E0FF, 0.3f + 0.6f * t));
      }
      break;
    case EXTRA_NONE:
      break;
  }
  // Page marks along the panel's lower edge.
  for (i32 i = 0; i < HELP_PAGES; ++i)
    Canvas_FillCircle(c, 480 + 14.0f * ((float)i - (HELP_PAGES - 1) / 2.0f), y1 - 10, i == page ? 4.0f : 2.5f,
                      i == page ? Colour_Rgb(0xFFCB26) : Colour_Rgb(0x6090D0, 0.7f));
}
