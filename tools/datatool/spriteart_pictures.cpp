// The full-screen pictures: space backdrops with the screen's title.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/foundation/spritedefs.h"
#include "tools/datatool/spriteart.h"

static void Picture_Space(Canvas* c, u32 seed, float hue) {
  Colour top = {0.02f, 0.02f + 0.04f * hue, 0.08f + 0.06f * (1 - hue), 1};
  Colour bottom = {0.06f + 0.08f * hue, 0.02f, 0.12f, 1};
  Canvas_Gradient(c, 0, 0, 960, 544, top, bottom);
  for (i32 i = 0; i < 5; ++i) {
    float x = Art_RandomFloat(&seed) * 960, y = Art_RandomFloat(&seed) * 544;
    float h = hue + Art_RandomFloat(&seed) * 0.3f;
    Colour n = {0.3f + 0.3f * sinf(h * 6.283f), 0.1f + 0.2f * Art_RandomFloat(&seed), 0.4f + 0.3f * cosf(h * 6.283f), 0.25f};
    Canvas_Glow(c, x, y, 160 + 140 * Art_RandomFloat(&seed), n);
  }
  for (i32 i = 0; i < 220; ++i) {
    float x = Art_RandomFloat(&seed) * 960, y = Art_RandomFloat(&seed) * 544;
    float r = 0.6f + 1.6f * Art_RandomFloat(&seed) * Art_RandomFloat(&seed);
    Canvas_FillCircle(c, x, y, r, Colour{1, 1, 1, 0.5f + 0.5f * Art_RandomFloat(&seed)});
  }
}

static void Picture_Planet(Canvas* c, float x, float y, float r, Colour colour) {
  Canvas_Glow(c, x, y, r * 1.25f, Colour{colour.r, colour.g, colour.b, 0.3f});
  Canvas_FillCircle(c, x, y, r, colour);
  for (i32 i = 0; i < 4; ++i)
    Canvas_FillEllipse(c, x, y - r * 0.5f + i * r * 0.32f, r * 0.9f, r * 0.05f, Colour_Scale(colour, 0.8f));
  Canvas_FillEllipse(c, x + r * 0.3f, y + r * 0.25f, r * 0.8f, r * 0.8f, Colour{0, 0, 0, 0.45f});
}

static void Picture_Title(Canvas* c, const char* title, float cx, float y, float size) {
  Canvas_TextCentred(c, cx + 3, y + 3, size, title, Colour{0, 0, 0, 0.7f});
  Canvas_TextCentred(c, cx, y, size, title, Colour_Rgb(0xFFCB26));
}

// The high-score screen's backdrop: panels behind the board chooser, the
// elite target, the list and the player's row. The screen draws its own
// header, so there is no title.
static void Picture_Leaderboards(Canvas* c) {
  const Colour panel = {0.02f, 0.05f, 0.12f, 0.7f};
  const Colour edge = Colour_Rgb(0x6090D0);
  struct Box {
    float x, y, w, h;
  };
  static const Box boxes[] = {
      {14, 14, 184, 462},   // board chooser
      {236, 150, 640, 124},  // elite target
      {236, 294, 640, 186},  // list around the player
      {236, 500, 640, 40},   // the player's row
  };
  for (const Box& b : boxes) {
    Canvas_FillRoundRect(c, b.x, b.y, b.w, b.h, 14, panel);
    Canvas_StrokeRoundRect(c, b.x, b.y, b.w, b.h, 14, 2, edge);
  }
  Canvas_FillRect(c, 220, 88, 720, 2, Colour{0.38f, 0.56f, 0.82f, 0.6f});
}

void SpriteArt_PaintPicture(Canvas* c, i32 index) {
  const char* name = g_ScreenNames[index];
  u32 seed = 1000u + (u32)index * 7919u;
  Picture_Space(c, seed, (float)(index % 7) / 7.0f);
  char title[48];
  title[0] = 0;
  if (index == 2) {
    Picture_Planet(c, 760, 420, 150, Colour_Rgb(0x4070C0));
    Canvas_TextCentred(c, 483, 123, 84, "TARVENIX", Colour{0, 0, 0, 0.7f});
    Canvas_TextCentred(c, 480, 120, 84, "TARVENIX", Colour_Rgb(0xFFCB26));
    Canvas_TextCentred(c, 480, 230, 60, "QUELT", Colour_Rgb(0x60D0FF));
    Canvas_Ring(c, 784, 124, 11, 2.5f, Colour_Rgb(0xFFCB26));
    Canvas_Text(c, 780, 118, 12, "R", Colour_Rgb(0xFFCB26));
    SpriteArt_PaintDef(c, 302, 400, 320, 160, 160, 1, 4);
    return;
  }
  if (index == 0 || index == 1) snprintf(title, sizeof title, "LOADING");
  else if (index >= 3 && index <= 15) snprintf(title, sizeof title, "CONCEPT ART %d", index - 2);
  else if (index == 16) snprintf(title, sizeof title, "FLIGHT COMPUTER");
  else if (index >= 17 && index <= 26) snprintf(title, sizeof title, "WALLPAPER %d", index - 16);
  else if (index >= 27 && index <= 48) snprintf(title, sizeof title, "BRIEFING PAGE %d", index - 26);
  else if (index == 49) snprintf(title, sizeof title, "GRAVITY");
  else if (index == 51) snprintf(title, sizeof title, "TARVENIX QUELT");
  // 53 (zone select and the briefing) carries no title: both screens put
  // the zone's number and name where it would be.
  else if (index == 54) snprintf(title, sizeof title, "ZONE RESULTS");
  else if (index == 55) snprintf(title, sizeof title, "INCOMING TRANSMISSION");
  else if (index == 57) snprintf(title, sizeof title, "CONTENT RATING PENDING");
  if (index >= 3 && index <= 15) {
    // Concept art: a large study of one of the game's sprites.
    static const i32 subjects[13] = {302, 182, 185, 311, 343, 213, 133, 341, 159, 326, 188, 315, 162};
    Canvas_FillRoundRect(c, 300, 110, 360, 360, 24, Colour{1, 1, 1, 0.08f});
    SpriteArt_PaintDef(c, subjects[index - 3], 320, 130, 320, 320, 1, 4);
  } else if (index == 16 || (index >= 17 && index <= 26)) {
    for (i32 i = 0; i < 960; i += 48) Canvas_FillRect(c, (float)i, 0, 1, 544, Colour{0.5f, 0.7f, 1, 0.08f});
    for (i32 i = 0; i < 544; i += 48) Canvas_FillRect(c, 0, (float)i, 960, 1, Colour{0.5f, 0.7f, 1, 0.08f});
    if (index > 16) Picture_Planet(c, 200 + 60.0f * (index % 5), 360, 90 + 10.0f * (index % 3), Colour_Rgb(0x50A080 + 0x101000 * (index % 4)));
  } else if (index >= 27 && index <= 48) {
    Canvas_FillRoundRect(c, 80, 100, 800, 360, 20, Colour{0.02f, 0.05f, 0.12f, 0.75f});
    Canvas_StrokeRoundRect(c, 80, 100, 800, 360, 20, 3, Colour_Rgb(0x6090D0));
    static const i32 scenes[5] = {302, 343, 341, 213, 326};
    SpriteArt_PaintDef(c, scenes[index % 5], 120, 180, 200, 200, 0, 4);
    SpriteArt_PaintDef(c, 343, 600, 220, 120, 120, 1, 4);
  } else if (index == 49) {
    Picture_Planet(c, 480, 700, 330, Colour_Rgb(0x8060A0));
  } else if (index == 54 || index == 53) {
    Canvas_FillRoundRect(c, 40, 90, 880, 380, 20, Colour{0.02f, 0.05f, 0.12f, 0.6f});
  } else if (index == 50) {
    Picture_Leaderboards(c);
  } else if (index == 51) {
    Picture_Planet(c, 820, 460, 120, Colour_Rgb(0xC06040));
  }
  // The main menu's heading sits left of centre: its SAVE PROGRESS button
  // takes the top right.
  if (index == 51) Picture_Title(c, title, 300, 24, 28);
  else if (title[0]) Picture_Title(c, title, 480, 36, 36);
  (void)name;
}
