// The tutorial help pages: a framed scene of the page's subject, painted in
// the part of the screen that the page's help boxes leave free.
#include <cmath>

#include "game/foundation/tooltips.h"
#include "tools/datatool/spriteart.h"

namespace {

enum { HELP_PAGES = 13, SUBJECTS = 4 };  // pictures 27 to 39

// Per page: up to four sprite definitions shown beside the ship (-1 none),
// and whether the ship is drawn climbing with a trail of arrows.
struct HelpScene {
  i32 subjects[SUBJECTS];
  i32 climbing;
};

const HelpScene k_Scenes[HELP_PAGES] = {
    {{347, 339, -1, -1}, 1},   // reach the exit; energy and time
    {{213, 217, 156, 156}, 0}, // turrets and firing
    {{205, 206, 343, -1}, 0},  // rescue capsules
    {{249, 250, -1, -1}, 0},   // bombs, flung sideways
    {{277, 278, -1, -1}, 1},   // telepods and teleporting back
    {{133, 134, 135, 136}, 0}, // switches in order
    {{157, -1, -1, -1}, 0},    // glass walls
    {{-1, -1, -1, -1}, 1},     // boost
    {{364, 277, -1, -1}, 0},   // the map and its telepods
    {{-1, -1, -1, -1}, 1},     // the scroll
    {{368, 279, -1, -1}, 0},   // checkpoints
    {{336, 341, -1, -1}, 0},   // health and time boosts
    {{168, 169, 170, 171}, 0}, // waves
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
  for (i32 i = 0, n = 0; i < SUBJECTS; ++i) {
    if (s.subjects[i] < 0) continue;
    const float span = 520.0f / (float)(count > 0 ? count : 1);
    const float x = 330 + span * (float)n + (span - size) / 2;
    Canvas_Glow(c, x + size / 2, y0 + h / 2, size * 0.7f, Colour_Rgb(0x3050A0, 0.3f));
    SpriteArt_PaintDef(c, s.subjects[i], x, y0 + (h - size) / 2, size, size, 0, 4);
    ++n;
  }
  // Page marks along the panel's lower edge.
  for (i32 i = 0; i < HELP_PAGES; ++i)
    Canvas_FillCircle(c, 480 + 14.0f * ((float)i - (HELP_PAGES - 1) / 2.0f), y1 - 10, i == page ? 4.0f : 2.5f,
                      i == page ? Colour_Rgb(0xFFCB26) : Colour_Rgb(0x6090D0, 0.7f));
}
