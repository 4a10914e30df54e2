// Pictures of the sprite definitions: ship, enemies, shots, pickups,
// survivors, interface pieces and icons, all drawn from simple shapes.
#include <cmath>
#include <cstdio>

#include "tools/datatool/spriteart.h"

namespace {

// Turns a definition number and a frame into filled shapes, lines and glows on a canvas.
// SpriteArt_PaintDef is the way in: it clips the canvas to the texel box, walks one long chain of
// number tests to the first that matches, lets a helper or a few direct canvas calls paint the
// picture, and resets the clip. The helpers keep no state between calls and place their shapes
// mostly as fractions of the box, so a picture scales with it. Later shapes cover earlier ones, so
// the order of calls is the layering. Irregular outlines come from fixed seeds, which makes them
// repeatable.
const float kPi = 3.14159265f;

// The texel rectangle a picture is painted into, with y growing downwards, so y is the top edge.
// Radii and line widths are mostly taken from s(), which keeps circles round and inside a box that
// isn't square; offsets use w and h separately and stretch with it.
struct Box {
  float x, y, w, h;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
  float s() const { return w < h ? w : h; }  // the smaller side
};

// The security colours by colour index, as the game writes their names and
// messages: blue, green, red, yellow.
const u32 kSecurityColours[4] = {0x26CBFF, 0x00FF00, 0xFF0000, 0xFFFF00};
// The pad buttons' own colours (A green, B blue, X yellow, Y red, then again).
const u32 kPadColours[4] = {0xFF4040, 0x40E060, 0x4080FF, 0xFFD030};
const Colour kWhite = {1, 1, 1, 1};
const Colour kBlack = {0, 0, 0, 1};

// Builds a colour from a hue that wraps at 1, so callers can pass any multiple of an index. Each
// channel is a ramp clamped to 0..1, then lifted towards white by 1 - s and scaled by v. With the
// defaults, h = 0 gives ramps 2, 0 and -2, clamped to 1, 0 and 0, which come out as the soft red
// (1, 0.2, 0.2).
Colour Hue(float h, float s = 0.8f, float v = 1.0f, float a = 1.0f) {
  h = h - floorf(h);
  float r = fabsf(h * 6 - 3) - 1, g = 2 - fabsf(h * 6 - 2), b = 2 - fabsf(h * 6 - 4);
  auto f = [&](float c) { return v * (1 - s + s * fminf(fmaxf(c, 0.0f), 1.0f)); };
  return Colour{f(r), f(g), f(b), a};
}

// Points of a polygon given in a unit square (0..1), placed into a box.
void Poly(Canvas* c, const Box& b, std::initializer_list<float> unit, Colour colour) {
  // Room for 32 points. The list isn't checked against it, so a caller must pass at most 64
  // numbers; the ten-pointed star outline uses 20.
  float pts[64];
  i32 n = 0;
  for (float v : unit) {
    // The numbers alternate x, y, so an even index is scaled by the width and an odd one by the
    // height. In a box at x = 100 and 64 wide, a unit x of 0.5 lands on 132.
    pts[n] = (n % 2 == 0) ? b.x + v * b.w : b.y + v * b.h;
    ++n;
  }
  Canvas_FillPolygon(c, pts, n / 2, colour);
}

// A polygon in a unit square turned by angle about the box centre.
void PolyTurned(Canvas* c, const Box& b, std::initializer_list<float> unit, float angle, Colour colour) {
  // The same limit of 32 points as in Poly applies here.
  float pts[64];
  i32 n = 0;
  float cs = cosf(angle), sn = sinf(angle);
  const float* v = unit.begin();
  // Steps by whole pairs; the test on i + 1 leaves out a last number that has no partner.
  for (size_t i = 0; i + 1 < unit.size(); i += 2) {
    // The turn is made about (0.5, 0.5) while still in the unit square, and the box scale comes
    // after it. In a box that isn't square the turned shape is therefore stretched to the box
    // instead of keeping its own proportions. As y grows downwards, a positive angle turns
    // clockwise: at a quarter turn the point (0.5, 0.16) goes to (0.84, 0.5), from the top to the
    // right.
    float ux = v[i] - 0.5f, uy = v[i + 1] - 0.5f;
    pts[n++] = b.cx() + (cs * ux - sn * uy) * b.w;
    pts[n++] = b.cy() + (sn * ux + cs * uy) * b.h;
  }
  Canvas_FillPolygon(c, pts, n / 2, colour);
}

// The ship seen from above, nose at the top of the box. Variant 1 changes the hull colour, 2
// lengthens the flame, 3 and 4 bank left and right, 5 adds a shield ring, and 6 or more lays
// fireballs over it; any other value is the plain ship. The frame k drives the flame and the
// fireballs only.
void Ship(Canvas* c, const Box& b, i32 k, i32 variant) {
  Colour hull = variant == 1 ? Colour_Rgb(0xC8D0E0) : Colour_Rgb(0xB8C8F0);
  Colour dark = Colour_Rgb(0x405070), stripe = Colour_Rgb(0xE03030);
  // Engine flame, flickering with the frame.
  float flame = 0.16f + 0.06f * (float)((k * 3) % 4) / 3.0f;
  // The base length runs through 0.16, 0.22, 0.20 and 0.18 over four frames, so the boosted flame
  // stays between 0.26 and 0.32 and is longer than any unboosted one.
  if (variant == 2) flame += 0.1f;  // boost
  Canvas_Glow(c, b.cx(), b.y + b.h * (0.86f + flame * 0.3f), b.s() * (0.16f + flame * 0.4f), Colour_Rgb(0xFF9020, 0.9f));
  // The tip lies at 0.82 + flame of the height, which passes the bottom of the box once flame is
  // above 0.18. The picture relies on the clip set by SpriteArt_PaintDef to cut it there.
  Poly(c, b, {0.42f, 0.8f, 0.58f, 0.8f, 0.5f, 0.82f + flame}, Colour_Rgb(0xFFE080));
  // Wings, body, nose.
  float bank = variant == 3 ? -0.08f : variant == 4 ? 0.08f : 0.0f;
  // The bank is added to the x of both wing tips, so the wings shift sideways together while the
  // body stays put. At -0.08 the right tip moves in from 0.95 to 0.87 and the left one out from
  // 0.05 to -0.03, which makes the ship look rolled. The lighter wing panels below must use the
  // same shift to stay on the dark wings.
  Poly(c, b, {0.5f, 0.28f, 0.95f + bank, 0.78f, 0.9f + bank, 0.86f, 0.5f, 0.7f, 0.1f + bank, 0.86f, 0.05f + bank, 0.78f}, dark);
  Poly(c, b, {0.5f, 0.04f, 0.64f, 0.5f, 0.62f, 0.84f, 0.38f, 0.84f, 0.36f, 0.5f}, hull);
  Poly(c, b, {0.5f, 0.3f, 0.9f + bank, 0.76f, 0.62f, 0.7f}, hull);
  Poly(c, b, {0.5f, 0.3f, 0.1f + bank, 0.76f, 0.38f, 0.7f}, hull);
  Poly(c, b, {0.47f, 0.45f, 0.53f, 0.45f, 0.55f, 0.8f, 0.45f, 0.8f}, stripe);
  Canvas_FillEllipse(c, b.cx(), b.y + b.h * 0.36f, b.w * 0.06f, b.h * 0.1f, Colour_Rgb(0x60E0FF));
  if (variant == 5) Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.46f, b.s() * 0.05f, Colour_Rgb(0x60C0FF, 0.7f));
  // Five glows lie on an ellipse a quarter of the box from the centre, 1.3 radians apart. Adding k
  // moves them round by one radian a frame, and being drawn last they cover the hull.
  if (variant >= 6) {  // breaking up
    for (i32 i = 0; i < 5; ++i) {
      float a = i * 1.3f + k;
      Canvas_Glow(c, b.cx() + cosf(a) * b.w * 0.25f, b.cy() + sinf(a) * b.h * 0.25f, b.s() * 0.2f,
                  Colour_Rgb(0xFF8020, 0.8f));
    }
  }
}

// Kind gives both shape and colour: the shape repeats every five kinds while the hue keeps moving
// by 0.13, so kinds 1 and 6 are the same mine at hues 0.15 and 0.80. The frame animates the
// saucer, mine and crystal; the beetle and the fighter look the same in each frame.
void Enemy(Canvas* c, const Box& b, i32 kind, i32 k) {
  Colour body = Hue(kind * 0.13f + 0.02f, 0.7f, 0.95f);
  Colour dark = Colour_Scale(body, 0.5f);
  // SpriteArt_PaintDef counts on the remainder for definitions 168 to 171: it passes kinds 1, 6,
  // 11 and 16, which all land on the spiked mine in four different colours. Adding a shape here
  // would change that, and the look of the other kinds too. Kind must not be negative, or its
  // remainder falls through to the crystal.
  switch (kind % 5) {
    case 0:  // saucer
      Canvas_FillEllipse(c, b.cx(), b.cy() + b.h * 0.08f, b.w * 0.46f, b.h * 0.18f, dark);
      Canvas_FillEllipse(c, b.cx(), b.cy() + b.h * 0.04f, b.w * 0.42f, b.h * 0.14f, body);
      Canvas_FillEllipse(c, b.cx(), b.cy() - b.h * 0.08f, b.w * 0.2f, b.h * 0.18f, Colour_Rgb(0x90F0FF, 0.9f));
      // Four lamps along the rim at 0.22, 0.41, 0.60 and 0.79 of the width. The parity of i + k
      // swaps the two lamp colours each frame, so the lights seem to run.
      for (i32 i = 0; i < 4; ++i)
        Canvas_FillCircle(c, b.x + b.w * (0.22f + 0.19f * i), b.cy() + b.h * 0.08f, b.s() * 0.04f,
                          (i + k) % 2 ? Colour_Rgb(0xFFFF80) : Colour_Rgb(0xFF6040));
      break;
    case 1:  // spiked mine
      for (i32 i = 0; i < 8; ++i) {
        // The eight spikes repeat every pi / 4, about 0.785 radians, so four frames of 0.2 bring
        // the mine almost exactly back to its first pose. The body is drawn afterwards and hides
        // where the spikes meet.
        float a = i * kPi / 4 + k * 0.2f;
        Canvas_Line(c, b.cx(), b.cy(), b.cx() + cosf(a) * b.w * 0.46f, b.cy() + sinf(a) * b.h * 0.46f, b.s() * 0.08f, dark);
      }
      Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.3f, body);
      Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.12f, Colour_Rgb(0xFF3020));
      break;
    case 2:  // beetle
      Canvas_FillEllipse(c, b.cx(), b.cy(), b.w * 0.32f, b.h * 0.42f, body);
      Canvas_Line(c, b.cx(), b.y + b.h * 0.15f, b.cx(), b.y + b.h * 0.9f, b.s() * 0.04f, dark);
      for (i32 i = 0; i < 3; ++i) {
        float yy = b.y + b.h * (0.3f + 0.2f * i);
        Canvas_Line(c, b.x + b.w * 0.2f, yy, b.x + b.w * 0.04f, yy + b.h * 0.08f, b.s() * 0.05f, dark);
        Canvas_Line(c, b.x + b.w * 0.8f, yy, b.x + b.w * 0.96f, yy + b.h * 0.08f, b.s() * 0.05f, dark);
      }
      Canvas_FillCircle(c, b.x + b.w * 0.4f, b.y + b.h * 0.8f, b.s() * 0.06f, Colour_Rgb(0xFF2020));
      Canvas_FillCircle(c, b.x + b.w * 0.6f, b.y + b.h * 0.8f, b.s() * 0.06f, Colour_Rgb(0xFF2020));
      break;
    case 3:  // fighter, nose down
      Poly(c, b, {0.5f, 0.95f, 0.9f, 0.2f, 0.62f, 0.35f, 0.5f, 0.05f, 0.38f, 0.35f, 0.1f, 0.2f}, body);
      Poly(c, b, {0.5f, 0.8f, 0.6f, 0.4f, 0.5f, 0.2f, 0.4f, 0.4f}, dark);
      Canvas_FillCircle(c, b.cx(), b.y + b.h * 0.55f, b.s() * 0.07f, Colour_Rgb(0xFFE040));
      break;
    default:  // crystal
      // Both diamonds take the same angle, so the bright facet stays aligned inside the body as
      // the crystal turns.
      PolyTurned(c, b, {0.5f, 0.05f, 0.92f, 0.5f, 0.5f, 0.95f, 0.08f, 0.5f}, k * 0.15f, body);
      PolyTurned(c, b, {0.5f, 0.25f, 0.72f, 0.5f, 0.5f, 0.75f, 0.28f, 0.5f}, k * 0.15f, Colour_Scale(body, 1.4f));
      break;
  }
}

// A bolt is a tall rounded bar that fills most of the box height, otherwise the shot is a round
// ball; both have a white core drawn last. The bolt's glow has its own alpha of 0.6, while the
// ball's glow keeps the alpha of the colour passed in.
void Shot(Canvas* c, const Box& b, Colour colour, bool bolt) {
  if (bolt) {
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.9f, Colour{colour.r, colour.g, colour.b, 0.6f});
    Canvas_FillRoundRect(c, b.cx() - b.w * 0.2f, b.y + b.h * 0.05f, b.w * 0.4f, b.h * 0.9f, b.w * 0.2f, colour);
    Canvas_FillRoundRect(c, b.cx() - b.w * 0.08f, b.y + b.h * 0.12f, b.w * 0.16f, b.h * 0.76f, b.w * 0.08f, kWhite);
  } else {
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.5f, colour);
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.22f, colour);
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.12f, kWhite);
  }
}

// A figure placed by centre and size instead of a box, so it keeps its proportions inside a
// stretched picture. It reaches from 0.43 of the size above the centre to about 0.36 below. Only
// the right arm moves.
void Person(Canvas* c, float cx, float cy, float size, i32 k, Colour suit) {
  // On an odd frame the right hand ends 0.35 of the size above the centre, on an even one 0.05
  // below it, which makes two alternating frames a wave.
  float wave = (k % 2) ? -0.25f : 0.15f;
  Canvas_FillCircle(c, cx, cy - size * 0.3f, size * 0.13f, Colour_Rgb(0xF0C090));
  Canvas_FillRoundRect(c, cx - size * 0.12f, cy - size * 0.16f, size * 0.24f, size * 0.3f, size * 0.06f, suit);
  Canvas_Line(c, cx - size * 0.1f, cy - size * 0.12f, cx - size * 0.28f, cy + size * 0.05f, size * 0.07f, suit);
  Canvas_Line(c, cx + size * 0.1f, cy - size * 0.12f, cx + size * 0.3f, cy + wave * size - size * 0.1f, size * 0.07f, suit);
  Canvas_Line(c, cx - size * 0.06f, cy + size * 0.12f, cx - size * 0.1f, cy + size * 0.36f, size * 0.08f, Colour_Rgb(0x304060));
  Canvas_Line(c, cx + size * 0.06f, cy + size * 0.12f, cx + size * 0.1f, cy + size * 0.36f, size * 0.08f, Colour_Rgb(0x304060));
}

// Builds the pod from back to front: glow, metal shell, pale glass, the person, then a streak of
// light. The person has to come after the glass, which is nearly opaque, and the streak after the
// person so that the figure seems to be behind the glass. The tint colours both the glow and the
// suit.
void Capsule(Canvas* c, const Box& b, i32 k, u32 tint) {
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.55f, Colour_Rgb(tint, 0.35f + 0.15f * (k % 2)));
  Canvas_FillRoundRect(c, b.x + b.w * 0.18f, b.y + b.h * 0.08f, b.w * 0.64f, b.h * 0.84f, b.w * 0.3f, Colour_Rgb(0x8090A8));
  Canvas_FillRoundRect(c, b.x + b.w * 0.24f, b.y + b.h * 0.14f, b.w * 0.52f, b.h * 0.72f, b.w * 0.25f, Colour_Rgb(0xB0E8FF, 0.85f));
  Person(c, b.cx(), b.cy() + b.h * 0.04f, b.s() * 0.62f, k, Colour_Rgb(tint));
  Canvas_FillRoundRect(c, b.x + b.w * 0.3f, b.y + b.h * 0.18f, b.w * 0.12f, b.h * 0.3f, b.w * 0.06f, Colour{1, 1, 1, 0.45f});
}

void Coin(Canvas* c, const Box& b, i32 k, i32 n) {
  // The coin makes half a turn over its n frames: full width at k = 0, edge-on halfway, and nearly
  // full again at the end. The absolute value makes both faces look alike, so half a turn is
  // enough for a loop. With n = 8, frame 4 gives 0 and the ellipses below keep 0.3 of their width.
  // A strip of one frame or none divides by 1.
  float squash = fabsf(cosf(kPi * k / (float)(n > 1 ? n : 1)));
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.5f, Colour_Rgb(0xFFD040, 0.5f));
  Canvas_FillEllipse(c, b.cx(), b.cy(), b.w * 0.32f * (0.3f + 0.7f * squash), b.h * 0.32f, Colour_Rgb(0xD09010));
  Canvas_FillEllipse(c, b.cx(), b.cy(), b.w * 0.26f * (0.3f + 0.7f * squash), b.h * 0.26f, Colour_Rgb(0xFFD040));
  // The added 0.3 texel keeps the highlight from having a zero radius when the coin is edge-on.
  Canvas_FillEllipse(c, b.cx() - b.w * 0.06f * squash, b.cy() - b.h * 0.08f, b.w * 0.06f * squash + 0.3f, b.h * 0.08f, kWhite);
}

void Gem(Canvas* c, const Box& b, i32 k) {
  // The glow gains 0.04 of alpha a frame and reaches full strength at frame 15.
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.5f, Colour_Rgb(0x40FFC0, 0.4f + 0.04f * k));
  Poly(c, b, {0.5f, 0.15f, 0.8f, 0.4f, 0.5f, 0.88f, 0.2f, 0.4f}, Colour_Rgb(0x20C090));
  Poly(c, b, {0.5f, 0.15f, 0.65f, 0.4f, 0.5f, 0.88f, 0.35f, 0.4f}, Colour_Rgb(0x80FFE0));
  // The small spark circles the gem at 0.6 radians a frame, a full turn in about ten and a half
  // frames.
  float a = k * 0.6f;
  Canvas_Glow(c, b.cx() + cosf(a) * b.w * 0.2f, b.cy() + sinf(a) * b.h * 0.2f, b.s() * 0.12f, kWhite);
}

void HealthCross(Canvas* c, const Box& b, i32 k) {
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.55f, Colour_Rgb(0x40FF60, 0.3f + 0.1f * (k % 2)));
  Canvas_FillRoundRect(c, b.x + b.w * 0.2f, b.y + b.h * 0.2f, b.w * 0.6f, b.h * 0.6f, b.w * 0.12f, kWhite);
  Canvas_FillRect(c, b.x + b.w * 0.42f, b.y + b.h * 0.28f, b.w * 0.16f, b.h * 0.44f, Colour_Rgb(0x20C040));
  Canvas_FillRect(c, b.x + b.w * 0.28f, b.y + b.h * 0.42f, b.w * 0.44f, b.h * 0.16f, Colour_Rgb(0x20C040));
}

// A ring that widens from 0.1 to 0.42 of the box while it thins and fades to an alpha of 0.3, over
// a white core that shrinks and fades out. Colour's own alpha isn't used.
void Flash(Canvas* c, const Box& b, i32 k, i32 n, Colour colour) {
  // Runs from 0 on the first frame to exactly 1 on the last. A single-frame definition can't be
  // spread that way and shows the middle of the flash.
  float t = n > 1 ? (float)k / (n - 1) : 0.5f;
  // Starting from 1.2 instead of 1 leaves the ring a sixth of its first thickness on the last
  // frame, so it doesn't vanish there.
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * (0.1f + 0.32f * t), b.s() * 0.06f * (1.2f - t),
              Colour{colour.r, colour.g, colour.b, 1.0f - 0.7f * t});
  // The extra half texel keeps the radius above zero when t is 1.
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.4f * (1 - t) + 0.5f, Colour{1, 1, 1, 1.0f - t});
}

void Sparkle(Canvas* c, const Box& b, i32 k, i32 n, Colour colour) {
  float t = n > 1 ? (float)k / (n - 1) : 0.0f;
  // Half a sine wave: the star grows from 0.15 of the box to 0.45 in the middle frame and shrinks
  // back, so the first and last frames have the same size and the strip can repeat. A single frame
  // stays at the small size.
  float r = b.s() * (0.15f + 0.3f * sinf(kPi * t));
  Canvas_Glow(c, b.cx(), b.cy(), r * 1.5f, colour);
  Canvas_Line(c, b.cx() - r, b.cy(), b.cx() + r, b.cy(), b.s() * 0.04f, kWhite);
  Canvas_Line(c, b.cx(), b.cy() - r, b.cx(), b.cy() + r, b.s() * 0.04f, kWhite);
}

// Paints base, barrel and lamp in that order, so the lamp covers the root of the barrel. The mask
// on the colour keeps the table index within 0..3 for any number passed in.
void Turret(Canvas* c, const Box& b, i32 colour, i32 dir) {
  Colour signal = Colour_Rgb(kSecurityColours[colour & 3]);
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.42f, Colour_Rgb(0x505868));
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.4f, b.s() * 0.06f, Colour_Rgb(0x8890A0));
  // Direction 0 up, then clockwise in eighths; 8 turns about.
  float a = dir < 8 ? dir * kPi / 4 : (float)dir;
  // Sine for x and minus cosine for y make angle 0 point up and growing angles go clockwise.
  // Direction 2 is pi / 2 and gives a muzzle straight to the right; direction 3 points down and to
  // the right.
  float ex = b.cx() + sinf(a) * b.s() * 0.5f, ey = b.cy() - cosf(a) * b.s() * 0.5f;
  // The barrel is one line drawn twice, the wide dark one first, so that it shows as an outline on
  // both sides of the light one.
  Canvas_Line(c, b.cx(), b.cy(), ex, ey, b.s() * 0.18f, Colour_Rgb(0x303038));
  Canvas_Line(c, b.cx(), b.cy(), ex, ey, b.s() * 0.08f, Colour_Rgb(0x9098A8));
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.2f, signal);
  Canvas_FillCircle(c, b.cx() - b.s() * 0.05f, b.cy() - b.s() * 0.05f, b.s() * 0.06f, Colour{1, 1, 1, 0.7f});
}

// A turret facing 3 whose lamp also reads as a toggle: lit (a bright, wide
// lamp) or dark, with a white selection ring or without.
void ToggleTurret(Canvas* c, const Box& b, i32 colour, bool lit, bool ringed) {
  Colour signal = Colour_Rgb(kSecurityColours[colour & 3]);
  // Draws the whole turret first and then paints over its lamp. This keeps the picture a valid
  // turret facing 3 for the definitions that serve both purposes.
  Turret(c, b, colour, 3);
  if (lit) {
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.28f, Colour_Scale(signal, 1.25f));
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.34f, Colour{1, 1, 1, 0.55f});
  } else {
    // The same radius as the lamp Turret has just drawn, so the dark disc hides the bright colour
    // and its highlight completely.
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.2f, Colour_Scale(signal, 0.4f));
  }
  if (ringed) Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.44f, b.s() * 0.06f, kWhite);
}

// A security switch: a housing in its colour, dark-rimmed, round a bright
// lamp, with a white mark on the side it faces; its frames pulse the lamp.
// The colour fills the housing, so a switch reads as its colour also beside
// walls of another colour.
void Switch(Canvas* c, const Box& b, i32 colour, i32 facing, i32 k) {
  Colour signal = Colour_Rgb(kSecurityColours[colour & 3]);
  // The housing takes the middle 76% of the box, leaving a margin for the glow behind it. The
  // inset shapes below are measured from these values.
  const float x = b.x + b.w * 0.12f, y = b.y + b.h * 0.12f, w = b.w * 0.76f, h = b.h * 0.76f, r = b.w * 0.1f;
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * (0.48f + 0.03f * (k % 2)), Colour{signal.r, signal.g, signal.b, 0.45f});
  Canvas_FillRoundRect(c, x, y, w, h, r, Colour_Rgb(0x181C24));
  Canvas_FillRoundRect(c, x + b.w * 0.05f, y + b.h * 0.05f, w - b.w * 0.1f, h - b.h * 0.1f, r * 0.7f, Colour_Scale(signal, 0.62f));
  Canvas_FillRoundRect(c, x + b.w * 0.08f, y + b.h * 0.07f, w - b.w * 0.16f, h * 0.22f, r * 0.5f, Colour{1, 1, 1, 0.22f});
  Canvas_StrokeRoundRect(c, x, y, w, h, r, b.w * 0.04f, Colour_Scale(signal, 1.2f));
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.2f, Colour_Rgb(0x181C24));
  // The lamp's radius alternates between 0.14 and 0.16, which stays inside the dark disc of 0.2
  // drawn before it, so a dark rim is left in both frames.
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * (0.14f + 0.02f * (k % 2)), Colour_Mix(signal, kWhite, 0.35f));
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.12f, kWhite);
  // The mark is drawn as a triangle at the top and turned by quarter turns about the centre:
  // facing 0 is up, 1 right, 2 down and 3 left.
  PolyTurned(c, Box{b.x, b.y, b.w, b.h}, {0.5f, 0.16f, 0.62f, 0.3f, 0.38f, 0.3f}, facing * kPi / 2, kWhite);
}

// A switch shot out: the same housing, dark and scorched, its lamp broken and
// the facing mark grey.
void DeadSwitch(Canvas* c, const Box& b, i32 facing) {
  // A little larger than the live housing: it hides the number marker
  // beneath it, which a switch shot out no longer needs.
  const Colour rim = Colour_Rgb(0x707888);
  // Reaches from 0.04 to 0.90 of the box, where the live housing reaches from 0.12 to 0.88, so it
  // covers that on all four sides.
  Canvas_FillRoundRect(c, b.x + b.w * 0.04f, b.y + b.h * 0.04f, b.w * 0.86f, b.h * 0.86f, b.w * 0.1f, Colour_Rgb(0x262A32));
  Canvas_StrokeRoundRect(c, b.x + b.w * 0.04f, b.y + b.h * 0.04f, b.w * 0.86f, b.h * 0.86f, b.w * 0.1f, b.w * 0.05f, rim);
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.2f, Colour_Rgb(0x101216));
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.2f, b.s() * 0.04f, Colour_Rgb(0x4A505C));
  // Cracks across the dead lamp, and soot.
  Canvas_Line(c, b.cx() - b.w * 0.12f, b.cy() - b.h * 0.08f, b.cx() + b.w * 0.04f, b.cy() + b.h * 0.02f, b.w * 0.025f, rim);
  Canvas_Line(c, b.cx() + b.w * 0.04f, b.cy() + b.h * 0.02f, b.cx() + b.w * 0.1f, b.cy() + b.h * 0.14f, b.w * 0.025f, rim);
  Canvas_Glow(c, b.cx() + b.w * 0.18f, b.cy() - b.h * 0.16f, b.s() * 0.14f, Colour{0, 0, 0, 0.6f});
  PolyTurned(c, b, {0.5f, 0.14f, 0.6f, 0.26f, 0.4f, 0.26f}, facing * kPi / 2, Colour_Rgb(0x8088A0));
}

// The next-switch marker: a white arrow, dark-edged, that the game tints with
// the switch's colour; its frames pulse.
void SwitchMarker(Canvas* c, const Box& b, i32 k, i32 n) {
  // A full cosine wave over the strip: 1 at frame 0, 0 halfway. Dividing by n and not by n - 1
  // puts the return to 1 on the frame after the last, so the loop doesn't show the same pose
  // twice. An n of 0 is treated as 1.
  const float pulse = 0.5f + 0.5f * cosf(2 * kPi * (float)k / (float)(n > 0 ? n : 1));
  // The pulse also moves the arrow down by up to 0.08 of the height. At its lowest it spans 0.10
  // to 0.94, so it doesn't leave the box.
  const Box in = {b.x + b.w * 0.08f, b.y + b.h * (0.02f + 0.08f * pulse), b.w * 0.84f, b.h * 0.84f};
  Canvas_Glow(c, b.cx(), in.cy(), b.s() * 0.42f, Colour{1, 1, 1, 0.25f + 0.25f * pulse});
  // The dark arrow goes first and is slightly larger than the white one after it; what sticks out
  // is the edge.
  Poly(c, in, {0.5f, 0.04f, 0.92f, 0.5f, 0.66f, 0.5f, 0.66f, 0.94f, 0.34f, 0.94f, 0.34f, 0.5f, 0.08f, 0.5f}, Colour_Rgb(0x303030));
  Poly(c, in, {0.5f, 0.14f, 0.8f, 0.44f, 0.58f, 0.44f, 0.58f, 0.86f, 0.42f, 0.86f, 0.42f, 0.44f, 0.2f, 0.44f},
       Colour{1, 1, 1, 0.75f + 0.25f * pulse});
}

// A laser emitter: a metal node round a pale lens; the game tints it with the
// field's colour.
void Emitter(Canvas* c, const Box& b) {
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.46f, Colour_Rgb(0x202228));
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.42f, Colour_Rgb(0xA8B0BC));
  for (i32 i = 0; i < 4; ++i) {
    // Four rivets on the diagonals, starting at 45 degrees and a quarter turn apart.
    const float a = kPi / 4 + i * kPi / 2;
    Canvas_FillCircle(c, b.cx() + cosf(a) * b.s() * 0.32f, b.cy() + sinf(a) * b.s() * 0.32f, b.s() * 0.05f, Colour_Rgb(0x505660));
  }
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.24f, b.s() * 0.04f, Colour_Rgb(0x303440));
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.36f, Colour{1, 1, 1, 0.8f});
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.16f, kWhite);
}

// A switch on the map view: a lamp of its colour, pulsing; once disabled a
// dim lamp with a tick.
void MapSwitch(Canvas* c, const Box& b, i32 colour, bool disabled, i32 k) {
  const Colour signal = Colour_Rgb(kSecurityColours[colour & 3]);
  // The disabled lamp ignores the frame and returns early, so it stands still while live switches
  // pulse.
  if (disabled) {
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.3f, Colour_Scale(signal, 0.35f));
    Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.34f, b.s() * 0.06f, Colour_Scale(signal, 0.7f));
    // The two strokes of the tick share the point (0.45, 0.64); moving one end means moving the
    // other.
    Canvas_Line(c, b.x + b.w * 0.3f, b.cy(), b.x + b.w * 0.45f, b.y + b.h * 0.64f, b.s() * 0.08f, kWhite);
    Canvas_Line(c, b.x + b.w * 0.45f, b.y + b.h * 0.64f, b.x + b.w * 0.7f, b.y + b.h * 0.34f, b.s() * 0.08f, kWhite);
    return;
  }
  // Glow and lamp swell together on odd frames, while the white ring keeps its radius and frames
  // them.
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * (0.42f + 0.06f * (k % 2)), Colour{signal.r, signal.g, signal.b, 0.7f});
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * (0.25f + 0.05f * (k % 2)), signal);
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.38f, b.s() * 0.06f, kWhite);
}

// A piece of a help page's text box (black text on it): a light band with a
// lit top and a blue underline, its left or right end rounded. The pieces lie
// on the sheet with free texels round them, and a flat side runs on into
// them, so pieces drawn side by side join without a seam.
void HelpBoxPiece(Canvas* c, const Box& b, bool roundLeft, bool roundRight) {
  // The band takes the middle 60% of the height, and its radius is half of that, so a round end is
  // a full half circle. The gutter is the number of texels a flat side may run past the box, and
  // the sheet must have that many free there.
  const float gutter = 8.0f, top = b.y + b.h * 0.2f, height = b.h * 0.6f, r = height / 2;
  const float left = roundLeft ? b.x : b.x - gutter, right = roundRight ? b.x + b.w : b.x + b.w + gutter;
  // Replaces the clip that SpriteArt_PaintDef set to the box, because the flat sides have to reach
  // into the gutter.
  Canvas_Clip(c, left, b.y, right - left, b.h);
  // Round only the ends that are meant to be round: draw past the flat ones.
  const float x0 = roundLeft ? left : left - r, x1 = roundRight ? right : right + r;
  // With a box at x = 100 and 40 high, the band is 24 high and r is 12. A flat left end then clips
  // at 92 but starts the shape at 80, so the whole arc from 80 to 92 is cut away and a straight
  // edge is left.
  Canvas_FillRoundRect(c, x0, top, x1 - x0, height, r, Colour_Rgb(0x6A88B8));
  // Sits 1.5 texels below the top of the blue shape and ends 3.5 above its bottom, so the blue
  // shows as a thin rim above and a thicker line below.
  Canvas_FillRoundRect(c, x0 + 1.5f, top + 1.5f, x1 - x0 - 3, height - 5, r - 1.5f, Colour_Rgb(0xEEF2F8));
  Canvas_FillRoundRect(c, x0 + r * 0.6f, top + 4, x1 - x0 - r * 1.2f, height * 0.22f, height * 0.11f, Colour{1, 1, 1, 0.6f});
  // Puts back the clip to the box, so the wider one doesn't outlast this piece.
  Canvas_Clip(c, b.x, b.y, b.w, b.h);
}

// A dark blue sheet whose see-through strength is given by alpha. The border is only two lines,
// top and bottom, and stays 2 texels thick whatever the size of the box.
void Panel(Canvas* c, const Box& b, float alpha, bool border) {
  Canvas_FillRect(c, b.x, b.y, b.w, b.h, Colour{0.02f, 0.04f, 0.1f, alpha});
  if (border) {
    Canvas_FillRect(c, b.x, b.y, b.w, 2, Colour_Rgb(0x40A0FF, 0.9f));
    Canvas_FillRect(c, b.x, b.y + b.h - 2, b.w, 2, Colour_Rgb(0x40A0FF, 0.9f));
  }
}

// Labels are black on a normal frame and white on a lit one, so the normal
// frame is light and the lit one deep.
void ButtonFrame(Canvas* c, const Box& b, bool lit) {
  Colour fill = lit ? Colour_Rgb(0x1F5FC0) : Colour_Rgb(0xC4D6F0, 0.95f);
  Colour edge = lit ? Colour_Rgb(0xFFCB26) : Colour_Rgb(0x4070B0);
  float r = b.h * 0.3f;
  Canvas_FillRoundRect(c, b.x + 1, b.y + 1, b.w - 2, b.h - 2, r, fill);
  Canvas_StrokeRoundRect(c, b.x + 1, b.y + 1, b.w - 2, b.h - 2, r, 3, edge);
  // The shine is inset by a fixed 6 texels on each side, so the box has to be wider than 12. It is
  // stronger on the lit frame, where the fill is dark.
  Canvas_FillRoundRect(c, b.x + 6, b.y + 5, b.w - 12, b.h * 0.28f, r * 0.6f, Colour{1, 1, 1, lit ? 0.35f : 0.12f});
}

void Arrow(Canvas* c, const Box& b, float angle, bool lit) {
  Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.46f, lit ? Colour_Rgb(0xFFCB26) : Colour_Rgb(0x1C2A48, 0.9f));
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.44f, b.s() * 0.05f, lit ? kWhite : Colour_Rgb(0x6090D0));
  // The untouched triangle points right. Angle 0 is therefore right, 1.5708 down, 3.14159 left and
  // -1.5708 up. The head is black on the gold lit disc and white on the dark one.
  PolyTurned(c, b, {0.38f, 0.28f, 0.7f, 0.5f, 0.38f, 0.72f}, angle, lit ? kBlack : kWhite);
}

void Medal(Canvas* c, const Box& b, i32 tier, i32 grade) {
  static const u32 metals[3] = {0xC87838, 0xC8D0D8, 0xFFD040};
  // The remainder lets a tier above 2 start over at bronze. Definitions 120 and 121 use this:
  // their tiers 3 and 4 come out as bronze and silver, each with three stars.
  Colour metal = Colour_Rgb(metals[tier % 3]);
  Poly(c, b, {0.3f, 0.0f, 0.45f, 0.0f, 0.55f, 0.4f, 0.4f, 0.45f}, Colour_Rgb(0x2050C0));
  Poly(c, b, {0.55f, 0.0f, 0.7f, 0.0f, 0.6f, 0.45f, 0.45f, 0.4f}, Colour_Rgb(0xC02030));
  Canvas_FillCircle(c, b.cx(), b.y + b.h * 0.62f, b.s() * 0.34f, Colour_Scale(metal, 0.7f));
  Canvas_FillCircle(c, b.cx(), b.y + b.h * 0.62f, b.s() * 0.29f, metal);
  // Grade counts from 0, so the medal has grade + 1 stars. They are spaced 0.16 apart about the
  // centre: grade 2 puts them at -0.16, 0 and 0.16, grade 0 puts a single one in the middle.
  for (i32 i = 0; i <= grade; ++i) {
    float sx = b.cx() + (i - grade / 2.0f) * b.s() * 0.16f;
    Box star = {sx - b.s() * 0.09f, b.y + b.h * 0.53f, b.s() * 0.18f, b.s() * 0.18f};
    Poly(c, star, {0.5f, 0.0f, 0.62f, 0.38f, 1.0f, 0.38f, 0.69f, 0.6f, 0.8f, 1.0f, 0.5f, 0.75f, 0.2f, 1.0f, 0.31f, 0.6f, 0.0f, 0.38f, 0.38f, 0.38f},
         kWhite);
  }
}

// The handles are full rings centred on the upper sides of the bowl; their inner halves lie over
// it in the same metal, so only the outer halves read as handles.
void Cup(Canvas* c, const Box& b, Colour metal) {
  Poly(c, b, {0.2f, 0.15f, 0.8f, 0.15f, 0.7f, 0.55f, 0.3f, 0.55f}, metal);
  Canvas_Ring(c, b.x + b.w * 0.2f, b.y + b.h * 0.3f, b.s() * 0.1f, b.s() * 0.05f, metal);
  Canvas_Ring(c, b.x + b.w * 0.8f, b.y + b.h * 0.3f, b.s() * 0.1f, b.s() * 0.05f, metal);
  Canvas_FillRect(c, b.x + b.w * 0.45f, b.y + b.h * 0.55f, b.w * 0.1f, b.h * 0.2f, Colour_Scale(metal, 0.8f));
  Canvas_FillRoundRect(c, b.x + b.w * 0.3f, b.y + b.h * 0.75f, b.w * 0.4f, b.h * 0.1f, b.h * 0.03f, Colour_Scale(metal, 0.7f));
  Canvas_FillRoundRect(c, b.x + b.w * 0.28f, b.y + b.h * 0.18f, b.w * 0.08f, b.h * 0.28f, b.w * 0.04f, Colour{1, 1, 1, 0.5f});
}

// An icon: rounded tile with a simple symbol chosen by number.
void Icon(Canvas* c, const Box& b, i32 n, bool tile) {
  // A step of 0.161 per number sets neighbouring icons well apart in hue. The symbol repeats every
  // eight numbers, but the hue then differs: eight steps are 1.288, which wraps to a shift of
  // 0.288.
  Colour hue = Hue(n * 0.161f, 0.65f, 0.95f);
  if (tile) {
    Canvas_FillRoundRect(c, b.x + b.w * 0.06f, b.y + b.h * 0.06f, b.w * 0.88f, b.h * 0.88f, b.s() * 0.18f, Colour_Scale(hue, 0.45f));
    Canvas_StrokeRoundRect(c, b.x + b.w * 0.06f, b.y + b.h * 0.06f, b.w * 0.88f, b.h * 0.88f, b.s() * 0.18f, b.s() * 0.04f, hue);
  }
  // The symbol is kept to the middle half of the box, both with and without the tile, so switching
  // the tile off doesn't change its size.
  Box in = {b.x + b.w * 0.25f, b.y + b.h * 0.25f, b.w * 0.5f, b.h * 0.5f};
  switch (n % 8) {
    case 0: Canvas_Ring(c, in.cx(), in.cy(), in.s() * 0.4f, in.s() * 0.12f, kWhite); break;
    case 1: Poly(c, in, {0.5f, 0.05f, 0.95f, 0.9f, 0.05f, 0.9f}, kWhite); break;
    case 2:
      // Three rising bars. Top and height change by the same 0.25 in opposite directions, so each
      // of them ends at the bottom of the inner box: 0.6 + 0.4, 0.35 + 0.65 and 0.1 + 0.9.
      for (i32 i = 0; i < 3; ++i) Canvas_FillRect(c, in.x + in.w * (0.05f + 0.33f * i), in.y + in.h * (0.6f - 0.25f * i), in.w * 0.25f, in.h * (0.4f + 0.25f * i), kWhite);
      break;
    case 3: Canvas_FillRoundRect(c, in.x, in.y + in.h * 0.15f, in.w, in.h * 0.7f, in.s() * 0.1f, kWhite);
            Poly(c, in, {0.0f, 0.15f, 0.5f, 0.55f, 1.0f, 0.15f}, Colour_Scale(hue, 0.5f)); break;  // mail
    case 4: Poly(c, in, {0.5f, 0.0f, 0.62f, 0.38f, 1.0f, 0.38f, 0.69f, 0.6f, 0.8f, 1.0f, 0.5f, 0.75f, 0.2f, 1.0f, 0.31f, 0.6f, 0.0f, 0.38f, 0.38f, 0.38f}, kWhite); break;
    case 5: Canvas_Ring(c, in.cx(), in.cy(), in.s() * 0.42f, in.s() * 0.08f, kWhite);
            Canvas_Line(c, in.cx(), in.cy(), in.cx(), in.y + in.h * 0.15f, in.s() * 0.08f, kWhite);
            Canvas_Line(c, in.cx(), in.cy(), in.x + in.w * 0.78f, in.cy(), in.s() * 0.08f, kWhite); break;  // clock
    case 6: Canvas_FillRect(c, in.x + in.w * 0.1f, in.y + in.h * 0.1f, in.w * 0.8f, in.h * 0.8f, kWhite);
            for (i32 i = 0; i < 3; ++i) {
              Canvas_FillRect(c, in.x + in.w * 0.2f, in.y + in.h * (0.25f + 0.2f * i), in.w * 0.6f, in.h * 0.08f, Colour_Scale(hue, 0.5f));
            }
            break;
    // Remainder 7: the plain ship at frame 0, used as a symbol.
    default: Ship(c, in, 0, 0); break;
  }
}

// A switch's order number: dark digits on a white badge, which the game
// tints with the switch's colour.
void NumberBadge(Canvas* c, const Box& b, const char* text) {
  Canvas_FillRoundRect(c, b.x + b.w * 0.08f, b.y + b.h * 0.08f, b.w * 0.84f, b.h * 0.84f, b.s() * 0.2f, Colour_Rgb(0x101010));
  Canvas_FillRoundRect(c, b.x + b.w * 0.14f, b.y + b.h * 0.14f, b.w * 0.72f, b.h * 0.72f, b.s() * 0.16f, kWhite);
  float size = b.h * 0.46f;
  // The text starts half its size above the middle, which centres it vertically on the badge.
  Canvas_TextCentred(c, b.cx(), b.cy() - size / 2, size, text, Colour_Rgb(0x101010));
}

// The stopwatch beside the zone's time.
void Stopwatch(Canvas* c, const Box& b) {
  // The dial is set 0.06 below the middle to make room for the crown on top.
  const float cx = b.cx(), cy = b.cy() + b.h * 0.06f, r = b.s() * 0.34f;
  Canvas_FillRoundRect(c, cx - b.w * 0.08f, b.y + b.h * 0.06f, b.w * 0.16f, b.h * 0.12f, b.w * 0.03f, Colour_Rgb(0xC0C8D4));
  Canvas_Line(c, cx + r * 0.7f, cy - r * 0.7f, cx + r * 0.95f, cy - r * 0.95f, b.s() * 0.08f, Colour_Rgb(0xC0C8D4));
  Canvas_FillCircle(c, cx, cy, r + b.s() * 0.06f, Colour_Rgb(0xC0C8D4));
  Canvas_FillCircle(c, cx, cy, r, Colour_Rgb(0x18202C));
  // Steps through the twelve hours by threes, so only the marks at 12, 3, 6 and 9 are drawn. The
  // angle runs clockwise from the top, as on the turret.
  for (i32 i = 0; i < 12; i += 3) {
    const float a = i * kPi / 6;
    Canvas_FillCircle(c, cx + sinf(a) * r * 0.78f, cy - cosf(a) * r * 0.78f, b.s() * 0.035f, kWhite);
  }
  Canvas_Line(c, cx, cy, cx, cy - r * 0.7f, b.s() * 0.06f, kWhite);
  Canvas_Line(c, cx, cy, cx + r * 0.5f, cy + r * 0.1f, b.s() * 0.06f, Colour_Rgb(0x60E0FF));
  Canvas_FillCircle(c, cx, cy, b.s() * 0.05f, Colour_Rgb(0x60E0FF));
}

// The top of the frame's status lamp: a scanner dish whose sweep turns
// through its four frames.
void Scanner(Canvas* c, const Box& b, i32 k) {
  const float r = b.s() * 0.36f;
  Canvas_FillCircle(c, b.cx(), b.cy(), r + b.s() * 0.05f, Colour_Rgb(0x8898B0));
  Canvas_FillCircle(c, b.cx(), b.cy(), r, Colour_Rgb(0x0C2030));
  Canvas_Ring(c, b.cx(), b.cy(), r * 0.55f, b.s() * 0.025f, Colour_Rgb(0x2A8060));
  // A quarter turn for each frame, starting at 45 degrees. Frame 4 would be frame 0 again, so the
  // strip of four loops without a jump. The green spot below keeps 0.9 radians from the hand and
  // turns with it.
  const float a = k * kPi / 2 + kPi / 4;
  Canvas_Line(c, b.cx(), b.cy(), b.cx() + cosf(a) * r * 0.95f, b.cy() + sinf(a) * r * 0.95f, b.s() * 0.06f, Colour_Rgb(0x60FFA0));
  Canvas_Glow(c, b.cx() + cosf(a + 0.9f) * r * 0.5f, b.cy() + sinf(a + 0.9f) * r * 0.5f, b.s() * 0.1f, Colour_Rgb(0x60FFA0, 0.9f));
}

// A shard of a smashed pane (the game spins it): pale, see-through, with a
// bright edge.
void GlassShard(Canvas* c, const Box& b, i32 variant) {
  static const float kShards[3][8] = {
      {0.2f, 0.15f, 0.85f, 0.35f, 0.45f, 0.88f, 0.45f, 0.88f},
      {0.15f, 0.5f, 0.55f, 0.1f, 0.9f, 0.6f, 0.4f, 0.85f},
      {0.3f, 0.1f, 0.7f, 0.2f, 0.75f, 0.9f, 0.2f, 0.7f},
  };
  // Each row holds four corners. The first shard repeats its third corner as the fourth, which
  // makes it a triangle that the four-corner code below can draw unchanged.
  const float* u = kShards[variant % 3];
  float pts[8];
  // Shards are small beside the pane they came from: the middle 60% of the box.
  for (i32 i = 0; i < 4; ++i)
    pts[i * 2] = b.cx() + (u[i * 2] - 0.5f) * b.w * 0.6f, pts[i * 2 + 1] = b.cy() + (u[i * 2 + 1] - 0.5f) * b.h * 0.6f;
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.3f, Colour_Rgb(0x80E0FF, 0.25f));
  Canvas_FillPolygon(c, pts, 4, Colour_Rgb(0xA0E8FF, 0.55f));
  for (i32 i = 0; i < 4; ++i) {
    const i32 j = (i + 1) % 4;
    Canvas_Line(c, pts[i * 2], pts[i * 2 + 1], pts[j * 2], pts[j * 2 + 1], b.s() * 0.035f, Colour{0.9f, 1, 1, 0.85f});
  }
  // A glint from the first corner to the midpoint between it and the third, which is half the
  // diagonal.
  Canvas_Line(c, pts[0], pts[1], (pts[0] + pts[4]) / 2, (pts[1] + pts[5]) / 2, b.s() * 0.05f, Colour{1, 1, 1, 0.9f});
}

// A chunk of broken wall tumbling through its frames.
void Rubble(Canvas* c, const Box& b, i32 k) {
  // The seed is set again on each call, so all frames draw the same seven radii and only the turn
  // differs. A seed that depended on k would make the chunk change shape as it tumbles.
  u32 seed = 359u;
  float pts[14];
  // An eighth of a turn per frame, so eight frames make a full tumble.
  const float turn = k * kPi / 4;
  for (i32 i = 0; i < 7; ++i) {
    const float a = turn + i * 2 * kPi / 7, r = 0.22f + 0.14f * Art_RandomFloat(&seed);
    pts[i * 2] = b.cx() + cosf(a) * b.w * r;
    pts[i * 2 + 1] = b.cy() + sinf(a) * b.h * r;
  }
  Canvas_FillPolygon(c, pts, 7, Colour_Rgb(0x6A6E78));
  // Light is put on the first three edges and shadow on the next three; the edge from the last
  // corner back to the first stays plain. The edges are chosen by index, so the shading turns with
  // the chunk.
  for (i32 i = 0; i < 3; ++i)
    Canvas_Line(c, pts[i * 2], pts[i * 2 + 1], pts[i * 2 + 2], pts[i * 2 + 3], b.s() * 0.05f, Colour_Rgb(0xB8BCC8));
  for (i32 i = 3; i < 6; ++i)
    Canvas_Line(c, pts[i * 2], pts[i * 2 + 1], pts[i * 2 + 2], pts[i * 2 + 3], b.s() * 0.05f, Colour_Rgb(0x30323A));
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.1f, Colour_Rgb(0xFFB060, 0.6f));
}

// A bomb: a dark shell with fins and a fuse lamp blinking through its frames.
void Bomb(Canvas* c, const Box& b, i32 k) {
  // The shell's radius and lowered centre are shared by the cap and the fuse lamp, which are
  // placed from its top edge and follow if the radius changes.
  const float cx = b.cx(), cy = b.cy() + b.h * 0.04f, r = b.s() * 0.26f;
  Poly(c, b, {0.5f, 0.7f, 0.72f, 0.92f, 0.28f, 0.92f}, Colour_Rgb(0x505868));
  Canvas_FillCircle(c, cx, cy, r + b.s() * 0.04f, Colour_Rgb(0x101218));
  Canvas_FillCircle(c, cx, cy, r, Colour_Rgb(0x3A404E));
  Canvas_FillCircle(c, cx - r * 0.35f, cy - r * 0.35f, r * 0.3f, Colour{1, 1, 1, 0.35f});
  Canvas_FillRect(c, cx - b.w * 0.05f, cy - r - b.h * 0.1f, b.w * 0.1f, b.h * 0.1f, Colour_Rgb(0x808898));
  // Even frames have the lamp lit, so a picture that uses only frame 0 shows it on.
  const bool lit = k % 2 == 0;
  Canvas_Glow(c, cx, cy - r - b.h * 0.12f, b.s() * (lit ? 0.2f : 0.1f), Colour_Rgb(lit ? 0xFF4020 : 0x802010, 0.9f));
  Canvas_FillCircle(c, cx, cy - r - b.h * 0.12f, b.s() * 0.05f, lit ? Colour_Rgb(0xFFE0A0) : Colour_Rgb(0xA03018));
}

// The guns the ship carries beside it: 0 the twin gun (weapons 6 to 8),
// 1 the rear gun (weapons 9 to 11), 2 the orbiting satellite.
void SideGun(Canvas* c, const Box& b, i32 kind) {
  const Colour metal = Colour_Rgb(0xA8B4C8), dark = Colour_Rgb(0x3A4458), glow = Colour_Rgb(0x60E0FF);
  // The satellite has no barrels and shares only the colours with the two guns, so it is finished
  // here.
  if (kind == 2) {
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.42f, Colour{glow.r, glow.g, glow.b, 0.4f});
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.24f, dark);
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.19f, metal);
    Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.34f, b.s() * 0.04f, Colour{glow.r, glow.g, glow.b, 0.8f});
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.08f, glow);
    return;
  }
  const bool rear = kind == 1;
  Canvas_FillRoundRect(c, b.x + b.w * 0.3f, b.y + b.h * 0.3f, b.w * 0.4f, b.h * 0.46f, b.w * 0.1f, dark);
  Canvas_FillRoundRect(c, b.x + b.w * 0.34f, b.y + b.h * 0.34f, b.w * 0.32f, b.h * 0.38f, b.w * 0.08f, metal);
  // Both guns have the same body. The barrels of the twin gun stand out at the top, from 0.08 to
  // 0.32 of the height; those of the rear gun at the bottom, from 0.70 to 0.94.
  const float barrelY = rear ? b.y + b.h * 0.7f : b.y + b.h * 0.08f;
  // The left edges of two barrels, each 0.08 wide. They cover 0.38 to 0.46 and 0.54 to 0.62, which
  // is even about the middle. The glow goes on the muzzle, which is the lower end for the rear gun
  // and the upper end for the twin gun.
  for (float bx : {0.38f, 0.54f}) {
    Canvas_FillRect(c, b.x + b.w * bx, barrelY, b.w * 0.08f, b.h * 0.24f, dark);
    Canvas_Glow(c, b.x + b.w * (bx + 0.04f), rear ? barrelY + b.h * 0.24f : barrelY, b.s() * 0.08f, glow);
  }
  Canvas_FillCircle(c, b.cx(), b.y + b.h * 0.53f, b.s() * 0.06f, glow);
}

// A shielded turret's shield, in its security colour: a ring of hexagon
// cells round the turret whose shimmer runs round through the frames.
void Shield(Canvas* c, const Box& b, i32 colour, i32 k, i32 n) {
  const Colour signal = Colour_Rgb(kSecurityColours[colour & 3]);
  const float r = b.s() * 0.42f;
  Canvas_Glow(c, b.cx(), b.cy(), r * 1.1f, Colour{signal.r, signal.g, signal.b, 0.25f});
  Canvas_Ring(c, b.cx(), b.cy(), r, b.s() * 0.035f, Colour{signal.r, signal.g, signal.b, 0.9f});
  // The angle of the bright spot, one full turn over the strip. Dividing by n makes the frame
  // after the last equal to the first.
  const float shimmer = 2 * kPi * (float)k / (float)(n > 0 ? n : 1);
  for (i32 i = 0; i < 12; ++i) {
    // A cell is brightest, at 0.8, where its own angle equals the shimmer, and dimmest, at 0.35,
    // on the opposite side. In a strip of 12 frames, frame k lights up cell k.
    const float a = i * kPi / 6, lit = 0.35f + 0.45f * (0.5f + 0.5f * cosf(a - shimmer));
    const float hx = b.cx() + cosf(a) * r * 0.86f, hy = b.cy() + sinf(a) * r * 0.86f, hr = b.s() * 0.06f;
    float pts[12];
    for (i32 j = 0; j < 6; ++j) pts[j * 2] = hx + cosf(j * kPi / 3) * hr, pts[j * 2 + 1] = hy + sinf(j * kPi / 3) * hr;
    Canvas_FillPolygon(c, pts, 6, Colour{signal.r, signal.g, signal.b, lit});
  }
  Canvas_Ring(c, b.cx(), b.cy(), r * 0.72f, b.s() * 0.015f, Colour{1, 1, 1, 0.35f});
}

// A shot stopped by a shield: a flash in the shield's colour spreading out.
void ShieldHit(Canvas* c, const Box& b, i32 colour, i32 k, i32 n) {
  const Colour signal = Colour_Rgb(kSecurityColours[colour & 3]);
  // Works as in Flash, but here the coloured glow is the part that spreads while the ring is
  // white, so the hit reads as the shield's colour.
  const float t = n > 1 ? (float)k / (float)(n - 1) : 0.5f;
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * (0.2f + 0.3f * t), Colour{signal.r, signal.g, signal.b, 0.8f * (1 - t)});
  Canvas_Ring(c, b.cx(), b.cy(), b.s() * (0.15f + 0.3f * t), b.s() * 0.05f * (1.2f - t), Colour{1, 1, 1, 1 - t});
  Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.12f * (1 - t) + 0.5f, Colour{1, 1, 1, 1 - t});
}

}  // namespace

// The first matching test wins, so order matters where ranges overlap. Numbers 225 to 228 must be
// tested before the turrets 213 to 248, and the single numbers from 345 to 359 before the icon
// range 344 to 359, which is left with 344 alone. A new number has to go above any range that
// holds it. Here k is the frame and n the length of the strip.
void SpriteArt_PaintDef(Canvas* c, i32 d, float x, float y, float w, float h, i32 k, i32 n) {
  Box b = {x, y, w, h};
  Canvas_Clip(c, x, y, w, h);
  char text[16];
  // Gets the first chance at each number, with the clip already set. When it returns non-zero the
  // picture is done, and the clip must be reset here because the reset at the end is skipped.
  if (SpriteArt_PaintFlightComputerDef(c, d, x, y, w, h, k, n)) {
    Canvas_Clip(c, 0, 0, 0, 0);
    return;
  }
  if (d >= 225 && d <= 228) {
    // The blue, green, red and yellow turrets facing 3 are also the cheats
    // page's toggles (225 ON, 228 ON selected, 227 OFF, 226 OFF selected)
    // and the clock's bell (226 on, 227 off).
    ToggleTurret(c, b, d - 225, d == 225 || d == 228, d == 226 || d == 228);
  } else if (d >= 2 && d <= 4) Cup(c, b, Colour_Rgb(d == 2 ? 0xC87838 : d == 3 ? 0xC8D0D8 : 0xFFD040));
  else if (d == 1) {
    Panel(c, b, 0.85f, true);
    Canvas_TextCentred(c, b.cx(), b.y + b.h * 0.3f, b.h * 0.4f, "TROPHY!", Colour_Rgb(0xFFCB26));
  } else if (d == 6 || d == 7) Panel(c, b, 0.8f, true);
  else if (d == 8) Panel(c, b, 0.62f, false);
  else if ((d >= 9 && d <= 16) || d == 114) {
    // Indexed by d - 9, which fits only 9 to 16. Definition 114 is drawn by the same branch but
    // would index far past the end, so it is given its letter separately.
    static const char* labels[] = {"A", "B", "X", "Y", "L", "R", "+", "-"};
    // The remainder lines the numbers up with the colour table: 9 gives 1, green, 10 gives 2,
    // blue, 11 gives 3, yellow, and 12 gives 0, red.
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.45f, Colour_Rgb(kPadColours[d % 4]));
    Canvas_TextCentred(c, b.cx(), b.cy() - b.h * 0.2f, b.h * 0.4f, d == 114 ? "S" : labels[d - 9], kWhite);
  } else if (d == 23 || d == 24) Arrow(c, b, 3.14159265f, d == 24);
  // Button triples: normal, pressed, and (on the icon sheet) selected.
  else if (d == 26 || d == 27 || d == 28 || d == 38 || d == 39 || d == 40 || d == 41 || d == 42 || d == 43)
    ButtonFrame(c, b, d != 26 && d != 38 && d != 41);
  else if (d >= 49 && d <= 57) Medal(c, b, (d - 49) / 3, (d - 49) % 3);
  else if (d >= 117 && d <= 121) Medal(c, b, d - 117, d - 117 > 2 ? 2 : d - 117);
  else if (d == 61) Canvas_FillRoundRect(c, x + 2, y + 2, w - 4, h - 4, 3, Colour_Rgb(0xFFCB26));
  else if (d == 70 || (d >= 299 && d <= 306)) {
    // 299 banking left, 300 right, 301 boosting, 302 the ship, 303 shielded,
    // 304 the other hull, 305 and 306 breaking up.
    static const i32 variants[8] = {3, 4, 2, 0, 5, 1, 6, 7};
    // Definition 70 is the plain ship too, but lies outside the table's range and has to be kept
    // from indexing it.
    Ship(c, b, k, d == 70 ? 0 : variants[d - 299]);
  } else if (d >= 71 && d <= 82) {
    // Down, right, up and left arrows in triples: normal, pressed, selected.
    const float angle = d <= 73 ? 1.5708f : d <= 76 ? 0.0f : d <= 79 ? -1.5708f : 3.14159f;
    // Within each triple only the first is unlit, so pressed and selected look the same. For 75,
    // the angle is 0 and the remainder is 1: a lit arrow to the right.
    Arrow(c, b, angle, (d - 71) % 3 != 0);
  } else if (d == 83) {
    // The pointer is drawn twice, first in black and then smaller in white, so it stays visible on
    // light and dark grounds.
    Poly(c, b, {0.1f, 0.05f, 0.1f, 0.8f, 0.3f, 0.62f, 0.45f, 0.95f, 0.58f, 0.9f, 0.43f, 0.58f, 0.7f, 0.58f}, kBlack);
    Poly(c, b, {0.15f, 0.15f, 0.15f, 0.7f, 0.31f, 0.55f, 0.46f, 0.87f, 0.52f, 0.84f, 0.37f, 0.52f, 0.6f, 0.52f}, kWhite);
  } else if (d >= 96 && d <= 102) {
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.5f, kWhite);
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.18f, kWhite);
  } else if (d == 372) {
    Canvas_Line(c, x + w * 0.15f, y + h * 0.55f, x + w * 0.4f, y + h * 0.8f, w * 0.14f, Colour_Rgb(0x30E050));
    Canvas_Line(c, x + w * 0.4f, y + h * 0.8f, x + w * 0.88f, y + h * 0.2f, w * 0.14f, Colour_Rgb(0x30E050));
  } else if (d == 366) Panel(c, b, 0.7f, true);
  else if (d >= 133 && d <= 148) Switch(c, b, (d - 133) % 4, (d - 133) / 4, k);
  // 149-152 are also the proximity mines of the four security colours.
  else if (d >= 149 && d <= 152) Sparkle(c, b, k, n, Colour_Rgb(kSecurityColours[d - 149], 0.8f));
  else if (d == 153 || d == 158 || d == 319 || (d >= 322 && d <= 324)) Sparkle(c, b, k, n, Hue(d * 0.21f, 0.6f, 1.0f, 0.8f));
  else if (d == 159) Gem(c, b, k);
  else if (d == 160 || d == 298 || d == 340 || d == 342) Flash(c, b, k, n, Hue(d * 0.17f, 0.5f));
  else if (d == 335) Flash(c, b, k, n, Colour_Rgb(0x40FF60));
  else if (d == 162) {
    Canvas_FillCircle(c, b.cx(), b.cy() + h * 0.06f, b.s() * 0.3f, Colour_Rgb(0x303038));
    Canvas_FillCircle(c, b.cx() - w * 0.08f, b.cy() - h * 0.02f, b.s() * 0.08f, Colour{1, 1, 1, 0.6f});
    Canvas_Line(c, b.cx(), b.cy() - h * 0.22f, b.cx() + w * 0.15f, b.cy() - h * 0.36f, w * 0.05f, Colour_Rgb(0xA08060));
    // The spark uses the same coordinates as the end of the fuse line above and flickers between
    // two sizes.
    Canvas_Glow(c, b.cx() + w * 0.15f, b.cy() - h * 0.36f, b.s() * (0.1f + 0.04f * (k % 2)), Colour_Rgb(0xFFC040));
  } else if (d == 163) Canvas_Ring(c, b.cx(), b.cy(), b.s() * (0.3f + 0.1f * sinf(k * 0.39f)), b.s() * 0.06f, kWhite);
  else if (d >= 164 && d <= 167) {
    Canvas_FillRoundRect(c, x + w * 0.18f, y + h * 0.18f, w * 0.64f, h * 0.64f, w * 0.1f, Colour_Rgb(0x404858));
    Canvas_StrokeRoundRect(c, x + w * 0.18f, y + h * 0.18f, w * 0.64f, h * 0.64f, w * 0.1f, w * 0.05f, Hue(0.1f + 0.2f * (d - 164)));
    Canvas_TextCentred(c, b.cx(), b.cy() - h * 0.14f, h * 0.28f, "W", Hue(0.1f + 0.2f * (d - 164), 0.5f + 0.1f * (k % 2)));
  } else if (d >= 168 && d <= 171) Enemy(c, b, 1 + 5 * (d - 168), k);
  else if (d == 172) {
    Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.3f, b.s() * 0.04f, Colour_Rgb(0x60FFFF));
    for (i32 i = 0; i < 4; ++i) {
      // Four ticks a quarter turn apart. They repeat every 1.57 radians, so eight frames of 0.2
      // come back almost to the start.
      float a = i * 1.5708f + k * 0.2f;
      Canvas_Line(c, b.cx() + cosf(a) * b.s() * 0.2f, b.cy() + sinf(a) * b.s() * 0.2f, b.cx() + cosf(a) * b.s() * 0.45f,
                  b.cy() + sinf(a) * b.s() * 0.45f, b.s() * 0.05f, Colour_Rgb(0x60FFFF));
    }
  } else if (d >= 173 && d <= 181) Enemy(c, b, d - 170, k);
  else if (SpriteArt_PaintMinigame(c, d, x, y, w, h, k, n)) {
  } else if (d == 154 || d == 195 || (d >= 196 && d <= 198)) Shot(c, b, Colour_Rgb(0x60E0FF), d >= 196);
  else if (d == 155) Shot(c, b, Colour_Rgb(0x80FF80), true);
  else if (d == 156 || (d >= 199 && d <= 204)) Shot(c, b, Colour_Rgb(d == 156 ? 0xFF5030 : 0xFFB040), false);
  else if (d == 157) {
    Canvas_FillRoundRect(c, b.cx() - w * 0.18f, y + h * 0.1f, w * 0.36f, h * 0.65f, w * 0.18f, Colour_Rgb(0xD0D0D0));
    Canvas_Glow(c, b.cx(), y + h * 0.85f, w * 0.4f, Colour_Rgb(0xFF9020));
  } else if (d == 161) {
    // The seed is fixed and the frame isn't used, so the bolt has the same zigzag each time it is
    // painted.
    u32 seed = 161;
    float px = b.cx(), py = y;
    // Each step goes down by 0.06 of the height and starts where the last one ended, so the line
    // has no gaps. It takes 17 steps; the last ends at 1.02 and the clip cuts off the rest.
    while (py < y + h) {
      float nx = b.cx() + (Art_RandomFloat(&seed) - 0.5f) * w * 0.8f, ny = py + h * 0.06f;
      Canvas_Line(c, px, py, nx, ny, 5, Colour_Rgb(0x80C0FF, 0.6f));
      Canvas_Line(c, px, py, nx, ny, 2, kWhite);
      px = nx;
      py = ny;
    }
  } else if (d >= 293 && d <= 296) Emitter(c, b);
  else if (d >= 182 && d <= 190) Enemy(c, b, d - 182, 0);
  else if (d >= 311 && d <= 314) Shield(c, b, d - 311, k, n);
  else if (d >= 315 && d <= 318) ShieldHit(c, b, d - 315, k, n);
  else if (d >= 205 && d <= 212) Capsule(c, b, 0, d == 206 ? 0x40FF60 : d == 209 ? 0xFFB030 : 0xFF6060 + 0x2020 * (d - 205));
  else if (d == 343) Capsule(c, b, k, 0xFF8020);
  else if (d == 341) Coin(c, b, k, n);
  else if (d == 336) HealthCross(c, b, k);
  else if (d >= 213 && d <= 248) Turret(c, b, (d - 213) % 4, (d - 213) / 4);
  else if (d == 249) Stopwatch(c, b);
  else if (d >= 250 && d <= 258) {
    // Gives the digits 1 to 9 for definitions 250 to 258.
    snprintf(text, sizeof text, "%d", d - 249);
    NumberBadge(c, b, text);
  } else if (d >= 259 && d <= 261) SideGun(c, b, d == 259 ? 0 : d == 260 ? 1 : 2); else if (d >= 262 && d <= 266) {
    // Only 263 has a round left end and only 265 a round right one; the other numbers from 262 to
    // 266 are flat on both sides.
    HelpBoxPiece(c, b, d == 263, d == 265);
  } else if (d >= 268 && d <= 271) DeadSwitch(c, b, d - 268);
  else if (d == 267) Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.5f, Hue(d * 0.2f, 0.4f));
  else if (d >= 272 && d <= 276) {
    Canvas_FillRoundRect(c, x + 2, y + 2, w - 4, h - 4, 6, Colour_Rgb(0x203050, 0.9f));
    // Draws one bolt for 272 and up to five for 276. They are 0.12 of the width apart, so the
    // fifth spans 0.68 to 0.88 and still fits the plate.
    for (i32 i = 0; i <= d - 272; ++i) Shot(c, Box{x + w * (0.2f + 0.12f * i), y + h * 0.2f, w * 0.2f, h * 0.6f}, Hue(0.5f + 0.1f * (d - 272)), true);
  } else if ((d >= 281 && d <= 292) || d == 297) {
    // The number itself is the seed, so each rock has a shape of its own that stays the same from
    // run to run.
    u32 seed = (u32)d;
    Colour rock = Colour_Rgb(0x807060);
    float pts[12];
    for (i32 i = 0; i < 6; ++i) {
      float a = i * kPi / 3, r = 0.25f + 0.2f * Art_RandomFloat(&seed);
      pts[i * 2] = b.cx() + cosf(a) * w * r;
      pts[i * 2 + 1] = b.cy() + sinf(a) * h * r;
    }
    Canvas_FillPolygon(c, pts, 6, rock);
  } else if (d == 364) Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.42f, b.s() * 0.06f, Colour_Rgb(0x60C0FF, 0.8f));
  else if (d == 368) {
    Canvas_FillRoundRect(c, x + w * 0.15f, y + h * 0.15f, w * 0.7f, h * 0.7f, w * 0.06f, Colour_Rgb(0x3050A0));
    Canvas_FillRect(c, x + w * 0.3f, y + h * 0.15f, w * 0.4f, h * 0.22f, Colour_Rgb(0xC0C8D0));
    Canvas_FillRect(c, x + w * 0.25f, y + h * 0.5f, w * 0.5f, h * 0.3f, kWhite);
    Canvas_TextCentred(c, b.cx(), y + h * 0.58f, h * 0.12f, "SAVE", Colour_Rgb(0x3050A0));
  } else if (d >= 277 && d <= 280) {
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.45f, Colour_Rgb(0xD8D8D8));
    for (i32 i = 0; i < 5; ++i)
      Canvas_FillEllipse(c, b.cx(), b.cy() - b.h * 0.3f + i * b.h * 0.14f, b.w * 0.4f, b.h * 0.03f, Colour_Rgb(0xB0B0B0, 0.6f));
    // The light at the upper left and the shadow at the lower right go over the bands, which makes
    // the flat disc read as a ball.
    Canvas_Glow(c, b.cx() - w * 0.15f, b.cy() - h * 0.15f, b.s() * 0.3f, Colour{1, 1, 1, 0.5f});
    Canvas_FillEllipse(c, b.cx() + w * 0.12f, b.cy() + h * 0.12f, w * 0.33f, h * 0.33f, Colour{0, 0, 0, 0.35f});
    if (d == 279) Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.48f, b.s() * 0.02f, Colour_Rgb(0xE0E0E0, 0.8f));
  } else if (d >= 307 && d <= 310) {
    SwitchMarker(c, b, k, n);
  } else if (d == 320 || d == 321) SpriteArt_PaintExplosion(c, x, y, w, k * 2, d == 320);
  else if (d == 325 || d == 332) {
    // Stays below 1, so the bright spot runs from the top and jumps back just before it reaches
    // the bottom. The division has no guard of its own, so n must be at least 1.
    float t = (float)k / n;
    Canvas_Gradient(c, b.cx() - w * 0.2f, y, w * 0.4f, h, Colour_Rgb(0x80FFFF, 0.1f), Colour_Rgb(0x80FFFF, 0.8f));
    Canvas_Glow(c, b.cx(), y + h * t, b.s() * 0.25f, kWhite);
  } else if (d == 326 || d == 337) {
    Canvas_FillRoundRect(c, x + w * 0.3f, y + h * 0.3f, w * 0.4f, h * 0.6f, w * 0.1f, Colour_Rgb(0x607080));
    Canvas_Glow(c, b.cx(), y + h * 0.28f, b.s() * (0.2f + 0.05f * (k % 3)), Colour_Rgb(0x40FFFF));
    Canvas_FillCircle(c, b.cx(), y + h * 0.28f, b.s() * 0.08f, kWhite);
  } else if (d == 327 || d == 328) {
    for (i32 i = 0; i < 3; ++i) Canvas_Ring(c, b.cx(), b.cy(), b.s() * (0.12f + 0.12f * ((i + k) % 3)), b.s() * 0.04f, Hue(0.55f + 0.1f * (d - 327), 0.6f));
  } else if (d >= 329 && d <= 331) GlassShard(c, b, d - 329);
  else if (d == 334) Icon(c, b, d, true);
  else if (d == 333) {
    Enemy(c, b, 1, 0);
    // Larger than the small red lamp Enemy has drawn, which sets this mine apart from the usual
    // one.
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.18f, Colour_Rgb(0xFF2020));
  } else if (d == 338) Canvas_StrokeRoundRect(c, x + 2, y + 6, w - 4, h - 12, 6, 3, Colour_Rgb(0x80A0C0));
  else if (d == 339 || d == 347) {
    // Gauge: frame k of 22 fills k/21; energy: frame 0 full, 49 empty.
    float fill = d == 339 ? k / 21.0f : 1.0f - k / 49.0f;
    // The energy bar fades from green when full to red as it empties; the gauge keeps one colour.
    Colour bar = d == 339 ? Colour_Rgb(0xFFB020) : Colour_Mix(Colour_Rgb(0xFF3020), Colour_Rgb(0x30FF60), fill);
    Canvas_FillRoundRect(c, x + 2, y + h * 0.2f, w - 4, h * 0.6f, h * 0.2f, Colour_Rgb(0x101820, 0.8f));
    // An empty bar is left out, so no shape of zero width is drawn. The width is a share of the
    // inner space: at frame 7 of the gauge a box 128 wide gives 120 / 3 = 40 texels. Frames past
    // 21 would make the gauge run out over its track.
    if (fill > 0) Canvas_FillRoundRect(c, x + 4, y + h * 0.28f, (w - 8) * fill, h * 0.44f, h * 0.15f, bar);
  } else if (d == 363) {
    Canvas_FillRoundRect(c, x, y, w, h, 10, Colour_Rgb(0x182438, 0.9f));
    Canvas_StrokeRoundRect(c, x, y, w, h, 10, 3, Colour_Rgb(0x6090D0));
  } else if (d == 346) {
    // The puff grows as it turns from orange to a grey with no alpha, so it has almost faded out
    // by the last frame. Here too n must be at least 1.
    float t = (float)k / n;
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * (0.2f + 0.3f * t), Colour_Mix(Colour_Rgb(0xFFC060, 0.9f), Colour_Rgb(0x808080, 0.0f), t));
  } else if (d >= 348 && d <= 355) {
    // The eight numbers are two sets of the four security colours: 348 to 351 live, 352 to 355
    // disabled.
    MapSwitch(c, b, (d - 348) % 4, d >= 352, k);
  } else if (d == 357) {
    Canvas_Glow(c, b.cx(), b.cy(), b.s() * 0.5f, Colour_Rgb(0x40FFFF, 0.4f + 0.1f * k));
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.16f, kWhite);
  } else if (d == 358) Sparkle(c, b, k, n, Colour_Rgb(0xFFE080));
  else if (d == 360) Canvas_Glow(c, b.cx(), b.cy(), b.s() * (0.5f - 0.03f * k), kWhite);
  else if (d == 345) Bomb(c, b, k);
  else if (d == 356) Scanner(c, b, k);
  else if (d == 359) Rubble(c, b, k);
  else if (d >= 344 && d <= 359) Icon(c, b, d + (k % 2), false);
  else if (d == 371) {
    // Goes from the widest ring inwards, while alpha rises from 0.1 at the rim to 1 at the centre.
    // The black disc comes last and covers the innermost rings.
    for (i32 i = 10; i > 0; --i)
      Canvas_Ring(c, b.cx(), b.cy(), b.s() * 0.045f * i, b.s() * 0.03f, Hue(0.75f + i * 0.02f, 0.6f, 1.0f, 0.1f * (11 - i)));
    Canvas_FillCircle(c, b.cx(), b.cy(), b.s() * 0.15f, kBlack);
  } else if (d == 373) {
    Canvas_FillRoundRect(c, x + 2, y + 2, w - 4, h - 4, h * 0.4f, Colour_Rgb(0xE02020));
    Canvas_TextCentred(c, b.cx(), b.cy() - h * 0.22f, h * 0.44f, "NEW", kWhite);
  } else if (d >= 374 && d <= 385) {
    Canvas_FillRoundRect(c, x + 8, y + 8, w - 16, h - 16, 30, Colour_Scale(Hue(d * 0.09f, 0.5f), 0.4f));
    // Four cups to each metal: 374 to 377 bronze, 378 to 381 silver and 382 to 385 gold. The hue
    // of the plate still tells the four apart.
    Cup(c, Box{x + w * 0.15f, y + h * 0.1f, w * 0.7f, h * 0.8f}, Colour_Rgb(d < 378 ? 0xC87838 : d < 382 ? 0xC8D0D8 : 0xFFD040));
  } else {
    // Also catches a number that no test above names, so each definition gets some picture.
    Icon(c, b, d, true);  // desktop, page, column and activity icons
  }
  // Matches the clip set at the top; a branch that returned early would have to make this call
  // itself.
  Canvas_Clip(c, 0, 0, 0, 0);
}
