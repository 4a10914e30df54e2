// The full-screen pictures: space backdrops with the screen's title.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/foundation/spritedefs.h"
#include "tools/datatool/spriteart.h"

// Pictures are composed on a 960 by 544 canvas, back to front: a seeded star field, then the scene
// or panels, then the title. SpriteArt_PaintPicture chooses by picture number, handing the
// tutorial, flight computer and ending ranges to their own painters and returning early, and
// composing the rest itself. The seed is derived from the picture number and passed by value, so a
// picture's sky does not depend on which pictures were painted before it. Within the sky, the
// order of the random draws matters: adding or moving one changes everything drawn after it.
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
  // The glow goes first so that the disc hides its middle and leaves a halo reaching a quarter of
  // the radius beyond the edge.
  Canvas_Glow(c, x, y, r * 1.25f, Colour{colour.r, colour.g, colour.b, 0.3f});
  Canvas_FillCircle(c, x, y, r, colour);
  // Four darker bands, spaced 0.32 of the radius apart from half a radius above the centre.
  for (i32 i = 0; i < 4; ++i)
    Canvas_FillEllipse(c, x, y - r * 0.5f + i * r * 0.32f, r * 0.9f, r * 0.05f, Colour_Scale(colour, 0.8f));
  // Shade offset to the lower right, which makes the light seem to come from the upper left.
  Canvas_FillEllipse(c, x + r * 0.3f, y + r * 0.25f, r * 0.8f, r * 0.8f, Colour{0, 0, 0, 0.45f});
}

static void Picture_Title(Canvas* c, const char* title, float cx, float y, float size) {
  // The shadow has to be drawn before the gold text, three pixels down and right, or it would
  // cover the letters.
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
  // Position and size in canvas pixels. The three right-hand panels share a left edge and width
  // with 20 pixels between them: the first ends at 150 + 124 = 274 and the next starts at 294.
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

// The closing pages of the story (pictures 40 to 48) and the backdrop of the
// flight through the rift (55). The captions come as help boxes at the top
// left and the bottom of the screen, so the scenes keep to the middle band.
static void Ending_Core(Canvas* c) {
  Canvas_Glow(c, 480, 240, 330, Colour{0.6f, 0.1f, 0.1f, 0.25f});
  Canvas_FillCircle(c, 480, 240, 150, Colour_Rgb(0x2A3040));
  Canvas_FillEllipse(c, 440, 200, 90, 70, Colour{1, 1, 1, 0.05f});
  // The rings start outside the sphere's radius of 150 and fade outwards, with alpha 0.35, 0.25
  // and 0.15.
  for (i32 i = 0; i < 3; ++i) Canvas_Ring(c, 480, 240, 175.0f + 22.0f * i, 3, Colour{0.5f, 0.55f, 0.65f, 0.35f - 0.1f * i});
  // Each row is a line's two end points. The first three rows share ends and form one jagged crack
  // from the sphere's top at y 90 to its bottom at 390; the last two are separate side cracks.
  static const float cracks[][4] = {{480, 90, 455, 180}, {455, 180, 500, 250}, {500, 250, 470, 390},
                                    {350, 200, 430, 230}, {610, 270, 520, 260}};
  for (const auto& k : cracks) Canvas_Line(c, k[0], k[1], k[2], k[3], 3, Colour_Rgb(0x10131A));
  for (i32 i = 0; i < 8; ++i) {
    // 0.785 is an eighth of a turn in radians, so the eight lights go once round, inside the
    // sphere's edge.
    const float a = 0.785f * i;
    Canvas_FillCircle(c, 480 + 120 * cosf(a), 240 + 120 * sinf(a), 7, Colour{0.45f, 0.1f, 0.1f, 0.8f});
  }
}

static void Ending_Turrets(Canvas* c) {
  for (i32 i = 0; i < 4; ++i) {
    const float x = 130.0f + 200.0f * i;
    // A faint dashed beam of 12 on and 12 off, in the gap to the right of each turret: the sprite
    // is 130 wide and the beam stands at 150.
    for (float y = 90; y < 400; y += 24) Canvas_FillRect(c, x + 150, y, 4, 12, Colour{1, 0.3f, 0.3f, 0.12f});
    SpriteArt_PaintDef(c, 213, x, 170, 130, 130, 0, 1);
    // A dark disc centred on the sprite, drawn after it, so the turret looks unlit.
    Canvas_FillCircle(c, x + 65, 235, 70, Colour{0, 0, 0, 0.45f});
  }
  // Drawn last, so the floor bar covers the beams where they cross it.
  Canvas_FillRect(c, 60, 320, 840, 14, Colour_Rgb(0x303848));
}

static void Ending_Capsules(Canvas* c) {
  Canvas_Gradient(c, 60, 70, 140, 360, Colour_Rgb(0x4A3A30), Colour_Rgb(0x2A2018));
  Canvas_Gradient(c, 760, 70, 140, 360, Colour_Rgb(0x4A3A30), Colour_Rgb(0x2A2018));
  for (i32 i = 0; i < 4; ++i) {
    const float y = 100.0f + 80.0f * i;
    // Each glow is centred on the 80 by 60 capsule painted over it: 190 + 40 = 230, and 690 + 40 =
    // 730.
    Canvas_Glow(c, 230, y + 30, 60, Colour{0.4f, 0.9f, 1, 0.35f});
    Canvas_Glow(c, 730, y + 30, 60, Colour{0.4f, 0.9f, 1, 0.35f});
    SpriteArt_PaintDef(c, 343, 190, y, 80, 60, 0, 1);
    SpriteArt_PaintDef(c, 343, 690, y, 80, 60, 0, 1);
  }
  // The lines lean together as they rise, spanning x 400 to 560 at the bottom and 420 to 540 at
  // the top, both centred on 480.
  for (i32 i = 0; i < 5; ++i) Canvas_Line(c, 400.0f + 40 * i, 400, 420.0f + 30 * i, 80, 2, Colour{0.6f, 1, 1, 0.25f});
}

static void Ending_Homeward(Canvas* c) {
  Picture_Planet(c, 200, 480, 170, Colour_Rgb(0x806040));
  // Each row is x, y and size. The trail offsets are multiples of the size, so a smaller ship gets
  // a shorter trail.
  static const float ships[][3] = {{380, 300, 90}, {520, 220, 110}, {660, 150, 80}, {760, 260, 70}, {300, 170, 60}};
  for (const auto& s : ships) {
    // The trail starts below and left of the ship, towards the planet: the first begins at (182,
    // 444). It is drawn first so that its end lies under the sprite.
    Canvas_Line(c, s[0] - 2.2f * s[2], s[1] + 1.6f * s[2], s[0] + s[2] * 0.3f, s[1] + s[2] * 0.5f, 4,
                Colour{0.6f, 0.8f, 1, 0.3f});
    SpriteArt_PaintDef(c, 302, s[0], s[1], s[2], s[2], 0, 4);
  }
}

static void Ending_Carrier(Canvas* c) {
  // Six corners as x, y pairs; the count passed to Canvas_FillPolygon must match.
  const float hull[] = {120, 300, 260, 200, 760, 190, 860, 240, 860, 330, 180, 350};
  Canvas_FillPolygon(c, hull, 6, Colour_Rgb(0x505A6A));
  Canvas_FillRect(c, 260, 230, 520, 30, Colour_Rgb(0x3A4250));
  for (i32 i = 0; i < 20; ++i) {
    const float x = 280.0f + 24.0f * i;
    // Every third window, starting with the first, is grey; the others are lit.
    Canvas_FillRect(c, x, 238, 12, 12, i % 3 ? Colour_Rgb(0xFFD070) : Colour_Rgb(0x8090A0));
  }
  Canvas_Glow(c, 880, 285, 60, Colour{0.5f, 0.8f, 1, 0.6f});
  SpriteArt_PaintDef(c, 302, 560, 120, 60, 60, 0, 4);
  SpriteArt_PaintDef(c, 302, 380, 110, 50, 50, 1, 4);
}

static void Ending_Colony(Canvas* c) {
  // With its centre at 560 and a radius of 300, the planet's top is at y 260, so the tower's base
  // at 270 is sunk into the ground.
  Picture_Planet(c, 480, 560, 300, Colour_Rgb(0x6A5070));
  const float tower[] = {440, 270, 470, 130, 490, 130, 520, 270};
  Canvas_FillPolygon(c, tower, 4, Colour_Rgb(0x404850));
  for (i32 i = 0; i < 5; ++i) Canvas_FillCircle(c, 480, 150.0f + 26 * i, 5, Colour_Rgb(0xFFE080));
  Canvas_Glow(c, 480, 130, 60, Colour{1, 0.9f, 0.5f, 0.5f});
  SpriteArt_PaintDef(c, 343, 300, 250, 60, 45, 0, 1);
  SpriteArt_PaintDef(c, 343, 600, 250, 60, 45, 0, 1);
}

static void Ending_RiftOpens(Canvas* c) {
  Canvas_Glow(c, 480, 250, 300, Colour{0.5f, 0.1f, 0.7f, 0.35f});
  // Radii run from 70 to 210 while alpha falls from 0.4 to 0.12.
  for (i32 i = 0; i < 5; ++i) Canvas_Ring(c, 480, 250, 70.0f + 35.0f * i, 4, Colour{0.8f, 0.4f, 1, 0.4f - 0.07f * i});
  SpriteArt_PaintDef(c, 371, 380, 150, 200, 200, 0, 1);
  SpriteArt_PaintDef(c, 302, 460, 400, 40, 40, 0, 4);
}

static void Ending_Gathered(Canvas* c) {
  for (i32 i = 0; i < 6; ++i) Canvas_Ring(c, 472, 272, 40.0f + 40.0f * i, 2, Colour{1, 1, 1, 0.3f - 0.04f * i});
  Canvas_Glow(c, 472, 272, 180, Colour{1, 0.95f, 0.8f, 0.7f});
  Canvas_FillCircle(c, 472, 272, 10, Colour{1, 1, 1, 1});
}

static void Ending_Burst(Canvas* c) {
  Canvas_Glow(c, 480, 272, 420, Colour{1, 0.85f, 0.5f, 0.35f});
  for (i32 i = 0; i < 24; ++i) {
    // 0.2618 radians is 15 degrees, so 24 rays make a full turn. They start 60 pixels out, leaving
    // the middle to the glow.
    const float a = 0.2618f * i;
    Canvas_Line(c, 480 + 60 * cosf(a), 272 + 60 * sinf(a), 480 + 520 * cosf(a), 272 + 520 * sinf(a), 3,
                Colour{1, 0.95f, 0.8f, 0.25f});
  }
  // Planet and ship follow the rays so that they stand in front of them.
  Picture_Planet(c, 810, 150, 90, Colour_Rgb(0x4080C0));
  SpriteArt_PaintDef(c, 302, 150, 120, 70, 70, 0, 4);
}

static void Ending_FlightBackdrop(Canvas* c) {
  // The fade is tied to the ring count: the ninth ring has alpha 0.06, and a twelfth would reach
  // zero.
  for (i32 i = 0; i < 9; ++i)
    Canvas_Ring(c, 480, 272, 150.0f + 45.0f * i, 6, Colour{0.6f, 0.3f, 0.9f, 0.22f - 0.02f * i});
  Canvas_Glow(c, 480, 272, 260, Colour{0.4f, 0.1f, 0.6f, 0.45f});
}

static void SpriteArt_PaintEndingPage(Canvas* c, i32 index) {
  switch (index) {
    case 40: Ending_Core(c); break;
    case 41: Ending_Turrets(c); break;
    case 42: Ending_Capsules(c); break;
    case 43: Ending_Homeward(c); break;
    case 44: Ending_Carrier(c); break;
    case 45: Ending_Colony(c); break;
    case 46: Ending_RiftOpens(c); break;
    case 47: Ending_Gathered(c); break;
    case 48: Ending_Burst(c); break;
    // Picture 55 lands here, as would any number outside 40 to 48; the caller lets only those
    // ranges through.
    default: Ending_FlightBackdrop(c); break;
  }
}

void SpriteArt_PaintPicture(Canvas* c, i32 index) {
  // The name table is read before any range test, so index must be valid for it.
  const char* name = g_ScreenNames[index];
  u32 seed = 1000u + (u32)index * 7919u;
  // The tutorial pages come first: the flight computer's gallery shows the
  // same pictures with the same help boxes.
  if (index >= 27 && index <= 39) {
    // The hue is one of seven steps from 0 to 6/7, so pictures seven apart share a tint but differ
    // in their stars.
    Picture_Space(c, seed, (float)(index % 7) / 7.0f);
    SpriteArt_PaintHelpPage(c, index - 27);
    return;
  }
  // A nonzero result means the picture is finished. This comes before the star field, so a picture
  // handled there gets no sky from here.
  if (SpriteArt_PaintFlightComputerPicture(c, index)) return;
  Picture_Space(c, seed, (float)(index % 7) / 7.0f);
  if ((index >= 40 && index <= 48) || index == 55) {
    SpriteArt_PaintEndingPage(c, index);
    return;
  }
  char title[48];
  // An empty title means none is drawn. Several numbers, such as 50 and 53, match no branch below
  // and depend on this.
  title[0] = 0;
  // Picture 2 lays out its own two-line heading and returns, so it skips the shared title code.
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
  // The numbered titles count from 1 within their range: picture 7 is CONCEPT ART 5 and picture 20
  // is WALLPAPER 4.
  if (index == 0 || index == 1) snprintf(title, sizeof title, "LOADING");
  else if (index >= 3 && index <= 15) snprintf(title, sizeof title, "CONCEPT ART %d", index - 2);
  else if (index == 16) snprintf(title, sizeof title, "FLIGHT COMPUTER");
  else if (index >= 17 && index <= 26) snprintf(title, sizeof title, "WALLPAPER %d", index - 16);
  else if (index == 49) snprintf(title, sizeof title, "GRAVITY");
  else if (index == 51) snprintf(title, sizeof title, "TARVENIX QUELT");
  // 53 (zone select and the briefing) and 54 (the zone results) carry no
  // title: those screens put the zone's number and name where it would be.
  else if (index == 57) snprintf(title, sizeof title, "CONTENT RATING PENDING");
  if (index >= 3 && index <= 15) {
    // Concept art: a large study of one of the game's sprites.
    static const i32 subjects[13] = {302, 182, 185, 311, 343, 213, 133, 341, 159, 326, 188, 315, 162};
    Canvas_FillRoundRect(c, 300, 110, 360, 360, 24, Colour{1, 1, 1, 0.08f});
    // Pictures 3 to 15 map to entries 0 to 12, so the range test and the table's length must
    // change together. The sprite sits 20 pixels inside the panel on each side.
    SpriteArt_PaintDef(c, subjects[index - 3], 320, 130, 320, 320, 1, 4);
  } else if (index == 16 || (index >= 17 && index <= 26)) {
    for (i32 i = 0; i < 960; i += 48) Canvas_FillRect(c, (float)i, 0, 1, 544, Colour{0.5f, 0.7f, 1, 0.08f});
    for (i32 i = 0; i < 544; i += 48) Canvas_FillRect(c, 0, (float)i, 960, 1, Colour{0.5f, 0.7f, 1, 0.08f});
    // Picture 16 keeps the bare grid. For the wallpapers the remainders vary place, size and
    // colour: picture 19 gives x 440, radius 100 and colour 0x80D080. At most three colour steps
    // are added, so no channel overflows into the next.
    if (index > 16) Picture_Planet(c, 200 + 60.0f * (index % 5), 360, 90 + 10.0f * (index % 3), Colour_Rgb(0x50A080 + 0x101000 * (index % 4)));
  } else if (index == 49) {
    // The centre lies below the canvas, so just the planet's upper curve shows, from y 370 down.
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
