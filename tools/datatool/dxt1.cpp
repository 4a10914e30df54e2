/*
 * Turns an RGBA image into DXT1 blocks, each made of two 16-bit endpoint colours and sixteen 2-bit
 * palette indices. Dxt1_Encode cuts the image into 4 x 4 tiles and passes each to EncodeBlock with
 * its transparency flags. EncodeBlock takes the corners of the tile's colour box as endpoints, and
 * their order selects the palette mode. Distances are measured against the endpoints after
 * unpacking, so the choice of index allows for the 5:6:5 rounding.
 */
#include "tools/datatool/dxt1.h"

namespace {

struct Colour {
  i32 r, g, b;
};

u16 Pack565(const Colour& c) {
  return static_cast<u16>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

// Copies the top bits into the freed low bits so the full range survives: red 31 gives 248 | 7 =
// 255, and 0 stays 0.
Colour Unpack565(u16 v) {
  i32 r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

Colour Mix(const Colour& a, const Colour& b, i32 wa, i32 wb) {
  i32 total = wa + wb;
  return {(a.r * wa + b.r * wb) / total, (a.g * wa + b.g * wb) / total, (a.b * wa + b.b * wb) / total};
}

i32 Distance(const Colour& a, const Colour& b) {
  i32 dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

void EncodeBlock(const Colour (&pixels)[16], const bool (&transparent)[16], u8* out) {
  bool anyTransparent = false;
  Colour lo = {255, 255, 255}, hi = {0, 0, 0};
  for (int i = 0; i < 16; ++i) {
    if (transparent[i]) {
      anyTransparent = true;
      continue;
    }
    const Colour& p = pixels[i];
    lo = {p.r < lo.r ? p.r : lo.r, p.g < lo.g ? p.g : lo.g, p.b < lo.b ? p.b : lo.b};
    hi = {p.r > hi.r ? p.r : hi.r, p.g > hi.g ? p.g : hi.g, p.b > hi.b ? p.b : hi.b};
  }
  // The starting values cross only when no opaque pixel narrowed them; equal black endpoints then
  // give the three-colour mode.
  if (lo.r > hi.r) lo = hi = {0, 0, 0};  // every pixel transparent

  u16 c0 = Pack565(hi), c1 = Pack565(lo);
  // Four-colour blocks need c0 > c1; blocks with transparency use the
  // three-colour mode (c0 <= c1) whose fourth entry is transparent black.
  if (anyTransparent ? c0 > c1 : c0 < c1) {
    u16 t = c0;
    c0 = c1;
    c1 = t;
  }
  Colour e0 = Unpack565(c0), e1 = Unpack565(c1);
  Colour palette[4];
  int entries = 4;
  palette[0] = e0;
  palette[1] = e1;
  if (c0 > c1) {
    palette[2] = Mix(e0, e1, 2, 1);
    palette[3] = Mix(e0, e1, 1, 2);
  } else {
    palette[2] = Mix(e0, e1, 1, 1);
    // An opaque block of one colour also lands here, since c0 equals c1. Leaving entry 3 out of
    // the search keeps its pixels from turning transparent.
    entries = 3;
  }

  u32 indices = 0;
  for (int i = 0; i < 16; ++i) {
    u32 best = 3;
    if (!transparent[i]) {
      best = 0;
      for (int k = 1; k < entries; ++k)
        if (Distance(pixels[i], palette[k]) < Distance(pixels[i], palette[best])) best = static_cast<u32>(k);
    }
    // Pixel 0 takes the lowest two bits, pixel 15 the highest.
    indices |= best << (2 * i);
  }
  out[0] = static_cast<u8>(c0);
  out[1] = static_cast<u8>(c0 >> 8);
  out[2] = static_cast<u8>(c1);
  out[3] = static_cast<u8>(c1 >> 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<u8>(indices >> (8 * i));
}

}  // namespace

std::vector<u8> Dxt1_Encode(const u8* rgba, u32 width, u32 height) {
  u32 blocksX = (width + 3) / 4, blocksY = (height + 3) / 4;
  std::vector<u8> out(static_cast<size_t>(blocksX) * blocksY * 8);
  if (width == 0 || height == 0) return out;
  for (u32 by = 0; by < blocksY; ++by) {
    for (u32 bx = 0; bx < blocksX; ++bx) {
      Colour pixels[16];
      bool transparent[16];
      for (u32 y = 0; y < 4; ++y) {
        for (u32 x = 0; x < 4; ++x) {
          // With width 5, the second block's columns 4 to 7 all read column 4.
          u32 px = bx * 4 + x < width ? bx * 4 + x : width - 1;
          u32 py = by * 4 + y < height ? by * 4 + y : height - 1;
          const u8* p = rgba + (static_cast<size_t>(py) * width + px) * 4;
          pixels[y * 4 + x] = {p[0], p[1], p[2]};
          transparent[y * 4 + x] = p[3] < 128;
        }
      }
      EncodeBlock(pixels, transparent, out.data() + (static_cast<size_t>(by) * blocksX + bx) * 8);
    }
  }
  return out;
}
