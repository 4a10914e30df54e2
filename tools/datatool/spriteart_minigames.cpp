// Pictures of the minigames' aliens: the snake's body and its head facing
// each way, and the invaders of the formation's top row.
#include <cmath>

#include "tools/datatool/spriteart.h"

namespace {

// Each painter draws one animation frame of an alien from flat shapes, with offsets and radii
// given as fractions of a single size s, so the figure scales as a whole. SpriteArt_PaintMinigame
// is the entry point: it turns the target rectangle into a centre and a size, then uses the
// definition number to pick a painter and passes it the frame. Shapes are laid down back to front,
// so limbs drawn early have their inner ends covered by the body. Nothing is kept between calls,
// and a pose follows from the frame number alone.
const Colour kWhite = {1, 1, 1, 1};
const Colour kBlack = {0, 0, 0, 1};

// The snake's head; dir 0 down, 1 left, 2 up, 3 right; wiggle 0 or 1.
void SnakeHead(Canvas* c, float cx, float cy, float s, i32 dir, i32 wiggle) {
  // Screen y grows downwards, so dir 0 is the vector (0, 1). The value of dir must be 0 to 3,
  // since it indexes this table unchecked.
  static const float k_Face[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  const float fx = k_Face[dir][0], fy = k_Face[dir][1];
  // A quarter turn of the facing vector; with side at -1 and 1 it mirrors paired features, so one
  // set of offsets serves every direction.
  const float px = -fy, py = fx;  // across the face
  const Colour skin = Colour_Rgb(0x46C84A), dark = Colour_Rgb(0x1E6A28), spot = Colour_Rgb(0xB8F060);
  // Feelers trailing back from the crown.
  for (i32 side = -1; side <= 1; side += 2) {
    // The feeler tips sit 0.38 of s from the centre line when wiggle is set and 0.26 otherwise.
    const float bend = (wiggle ? 0.08f : -0.04f) * s;
    const float x0 = cx - fx * s * 0.18f + px * side * s * 0.14f, y0 = cy - fy * s * 0.18f + py * side * s * 0.14f;
    const float x1 = cx - fx * s * 0.46f + px * side * (s * 0.3f + bend), y1 = cy - fy * s * 0.46f + py * side * (s * 0.3f + bend);
    Canvas_Line(c, x0, y0, x1, y1, s * 0.05f, dark);
    Canvas_FillCircle(c, x1, y1, s * 0.06f, spot);
  }
  Canvas_FillCircle(c, cx, cy, s * 0.38f, dark);
  Canvas_FillCircle(c, cx, cy, s * 0.34f, skin);
  Canvas_FillCircle(c, cx - fx * s * 0.1f + px * s * 0.12f, cy - fy * s * 0.1f + py * s * 0.12f, s * 0.05f, spot);
  // Jaws and mouth on the facing side.
  const float mx = cx + fx * s * 0.24f, my = cy + fy * s * 0.24f;
  // The mouth is wider across the face than along it: facing down, px is -1 and py 0, giving radii
  // of 0.16 and 0.1 of s.
  Canvas_FillEllipse(c, mx, my, s * (0.1f + 0.06f * std::fabs(px)), s * (0.1f + 0.06f * std::fabs(py)), Colour_Rgb(0x601020));
  for (i32 side = -1; side <= 1; side += 2) {
    const float jx = mx + px * side * s * 0.14f, jy = my + py * side * s * 0.14f;
    // A larger value brings the jaw tips closer together: they end 0.1 of s from the centre line
    // with wiggle 0, and 0.04 with wiggle 1.
    const float open = wiggle ? 0.1f : 0.04f;
    Canvas_Line(c, jx, jy, jx + fx * s * 0.14f - px * side * s * open, jy + fy * s * 0.14f - py * side * s * open,
                s * 0.05f, Colour_Rgb(0xF0E8C0));
  }
  // Eyes.
  for (i32 side = -1; side <= 1; side += 2) {
    const float ex = cx + fx * s * 0.06f + px * side * s * 0.15f, ey = cy + fy * s * 0.06f + py * side * s * 0.15f;
    Canvas_FillCircle(c, ex, ey, s * 0.09f, kWhite);
    // The pupil is shifted towards the facing side but stays inside the white, as 0.035 + 0.045 is
    // less than 0.09.
    Canvas_FillCircle(c, ex + fx * s * 0.035f, ey + fy * s * 0.035f, s * 0.045f, kBlack);
  }
}

// A body segment: a ringed, plated blob with little legs that step with k.
void SnakeBody(Canvas* c, float cx, float cy, float s, i32 k) {
  const Colour skin = Colour_Rgb(0x3AAE40), dark = Colour_Rgb(0x1E6A28), plate = Colour_Rgb(0x9CE070);
  // Odd and even frames push the feet in opposite directions, and x and y take opposite signs, so
  // the feet shift along a diagonal.
  const float step = (k % 2 ? 0.05f : -0.05f) * s;
  for (i32 i = 0; i < 4; ++i) {
    // Starts at 45 degrees and adds 90 per leg, which puts one leg on each diagonal.
    const float a = 0.785f + 1.5708f * static_cast<float>(i);
    Canvas_Line(c, cx, cy, cx + cosf(a) * s * 0.42f + step, cy + sinf(a) * s * 0.42f - step, s * 0.07f, dark);
  }
  Canvas_FillCircle(c, cx, cy, s * 0.33f, dark);
  Canvas_FillCircle(c, cx, cy, s * 0.29f, skin);
  Canvas_FillCircle(c, cx, cy, s * 0.17f, plate);
  // The centre dot grows from 0.06 to 0.09 of s over four frames and then starts again.
  Canvas_FillCircle(c, cx, cy, s * (0.06f + 0.01f * static_cast<float>(k % 4)), skin);
}

// A jellyfish-like invader: a dome with waving tentacles.
void Squid(Canvas* c, float cx, float cy, float s, i32 k) {
  const Colour body = Colour_Rgb(0xB050E0), dark = Colour_Rgb(0x602888);
  for (i32 i = 0; i < 4; ++i) {
    const float x0 = cx + s * (-0.21f + 0.14f * static_cast<float>(i));
    // Each frame advances the wave by a quarter turn, so it repeats after four. Adding i sets
    // neighbouring tentacles out of step.
    const float sway = s * 0.08f * sinf(static_cast<float>(k) * 1.5708f + static_cast<float>(i));
    Canvas_Line(c, x0, cy + s * 0.05f, x0 + sway, cy + s * 0.26f, s * 0.06f, dark);
    // The lower half swings to the opposite side of the root, which bends the tentacle into an S.
    Canvas_Line(c, x0 + sway, cy + s * 0.26f, x0 - sway, cy + s * 0.44f, s * 0.05f, dark);
  }
  Canvas_FillEllipse(c, cx, cy - s * 0.04f, s * 0.34f, s * 0.26f, body);
  Canvas_FillRect(c, cx - s * 0.34f, cy - s * 0.02f, s * 0.68f, s * 0.1f, body);
  Canvas_FillEllipse(c, cx - s * 0.1f, cy - s * 0.18f, s * 0.1f, s * 0.05f, Colour_Rgb(0xE0B0FF, 0.7f));
  for (i32 side = -1; side <= 1; side += 2) {
    Canvas_FillCircle(c, cx + side * s * 0.13f, cy - s * 0.02f, s * 0.07f, Colour_Rgb(0xFFF060));
    Canvas_FillCircle(c, cx + side * s * 0.13f, cy - s * 0.01f, s * 0.03f, kBlack);
  }
}

// A crab-like invader waving its claws in turn.
void Crab(Canvas* c, float cx, float cy, float s, i32 k) {
  const Colour shell = Colour_Rgb(0xE8482C), dark = Colour_Rgb(0x8A2010);
  for (i32 side = -1; side <= 1; side += 2) {
    // Even frames raise the left claw and odd frames the right, by 0.1 of s.
    const float lift = (k % 2 == (side < 0 ? 0 : 1)) ? 0.1f : 0.0f;
    for (i32 leg = 0; leg < 3; ++leg) {
      const float lx = cx + side * s * (0.12f + 0.08f * static_cast<float>(leg));
      Canvas_Line(c, lx, cy + s * 0.08f, lx + side * s * 0.1f, cy + s * 0.3f, s * 0.04f, dark);
    }
    const float ax = cx + side * s * 0.3f, ay = cy - s * 0.02f;
    const float hx = cx + side * s * 0.38f, hy = cy - s * (0.22f + lift);
    Canvas_Line(c, ax, ay, hx, hy, s * 0.07f, dark);
    Canvas_FillCircle(c, hx, hy, s * 0.1f, shell);
    Canvas_FillCircle(c, hx + side * s * 0.03f, hy - s * 0.07f, s * 0.05f, Colour{0, 0, 0, 0});
    Canvas_Line(c, cx + side * s * 0.08f, cy - s * 0.12f, cx + side * s * 0.12f, cy - s * 0.26f, s * 0.03f, dark);
    Canvas_FillCircle(c, cx + side * s * 0.12f, cy - s * 0.27f, s * 0.05f, kWhite);
    Canvas_FillCircle(c, cx + side * s * 0.12f, cy - s * 0.27f, s * 0.025f, kBlack);
  }
  Canvas_FillEllipse(c, cx, cy + s * 0.02f, s * 0.26f, s * 0.16f, shell);
  Canvas_FillEllipse(c, cx, cy - s * 0.02f, s * 0.16f, s * 0.06f, Colour_Rgb(0xFF9070, 0.8f));
}

}  // namespace

// Returns 1 when def is one of these aliens and has been painted, and 0 with the canvas untouched
// otherwise. The figure is centred and sized by the shorter side, so it is not stretched. For the
// snake's head k must not be negative, because it becomes a table index: with n at 8, k = 5 gives
// direction 2 (up) and wiggle 1, while a smaller n keeps the head facing down.
i32 SpriteArt_PaintMinigame(Canvas* c, i32 def, float x, float y, float w, float h, i32 k, i32 n) {
  const float cx = x + w / 2, cy = y + h / 2, s = w < h ? w : h;
  switch (def) {
    case 191: SnakeBody(c, cx, cy, s, k); return 1;
    // Eight frames, two a direction: down, left, up, right.
    case 192: SnakeHead(c, cx, cy, s, (n >= 8 ? k / 2 : 0) % 4, k % 2); return 1;
    case 193: Squid(c, cx, cy, s, k); return 1;
    case 194: Crab(c, cx, cy, s, k); return 1;
    default: return 0;
  }
}
