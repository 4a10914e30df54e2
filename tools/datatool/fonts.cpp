// Paints the three font sheets from the glyph tables compiled into the game:
// every glyph is rendered with FreeType from DejaVu Sans Bold at the size the
// table was laid out with and put at its rectangle; font 2 also gets the four
// pad-button icons. The high-definition sheet is painted first at twice the
// sheet size; the normal sheet is its 2 x 2 box reduction.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/foundation/font.h"
#include "game/foundation/spritedefs.h"
#include "tools/datatool/canvas.h"
#include "tools/datatool/datatool.h"
#include "tools/datatool/spriteart.h"
#include "tools/datatool/texturewriter.h"

namespace {

const char k_FontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontCanvas {
  u32 width, height;
  std::vector<u8> rgba;
  FontCanvas(u32 w, u32 h) : width(w), height(h), rgba((size_t)w * h * 4, 0) {}
  // Lays coverage over the pixel in a colour (straight alpha, "over").
  void Blend(i32 x, i32 y, u8 r, u8 g, u8 b, float coverage) {
    if (x < 0 || y < 0 || (u32)x >= width || (u32)y >= height || coverage <= 0.0f) return;
    u8* p = &rgba[((size_t)y * width + (size_t)x) * 4];
    float da = p[3] / 255.0f, sa = coverage > 1.0f ? 1.0f : coverage;
    float oa = sa + da * (1.0f - sa);
    const u8 src[3] = {r, g, b};
    for (int k = 0; k < 3; ++k) p[k] = (u8)std::lround((src[k] * sa + p[k] * da * (1.0f - sa)) / oa);
    p[3] = (u8)std::lround(oa * 255.0f);
  }
};

bool IsIconEntry(i32 font, int c) { return font == 2 && (c == '<' || c == '&' || c == '#' || c == '$'); }

// Renders c and copies its bitmap with its top-left at (x, y), clipped to the
// box (x0, y0)-(x1, y1).
int PaintChar(FT_Face face, FontCanvas& canvas, int c, i32 x, i32 y, i32 x0, i32 y0, i32 x1, i32 y1, u8 r, u8 g,
              u8 b) {
  if (FT_Load_Char(face, (FT_ULong)c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return -1;
  const FT_Bitmap& bm = face->glyph->bitmap;
  for (u32 row = 0; row < bm.rows; ++row) {
    for (u32 col = 0; col < bm.width; ++col) {
      i32 px = x + (i32)col, py = y + (i32)row;
      if (px < x0 || py < y0 || px >= x1 || py >= y1) continue;
      canvas.Blend(px, py, r, g, b, bm.buffer[row * (u32)bm.pitch + col] / 255.0f);
    }
  }
  return 0;
}

void SetSize(FT_Face face, const FontPaint& paint, i32 scale) {
  FT_Set_Char_Size(face, 0, (FT_F26Dot6)paint.size26_6 * scale, 72, 72);
  FT_Matrix m = {(FT_Fixed)paint.xScale16_16, 0, 0, 0x10000};
  FT_Set_Transform(face, &m, nullptr);
}

// A pad button: a coloured disc with a dark rim and its letter in white,
// centred in the size x size box at (x, y).
int PaintIcon(FT_Face face, FontCanvas& canvas, i32 x, i32 y, i32 size, const u8 colour[3], char letter) {
  float c = size * 0.5f, radius = size * 0.44f, rim = size * 0.05f;
  for (i32 py = 0; py < size; ++py) {
    for (i32 px = 0; px < size; ++px) {
      // Four samples a pixel for a smooth edge.
      float outer = 0.0f, inner = 0.0f;
      for (int s = 0; s < 4; ++s) {
        float sx = px + 0.25f + 0.5f * (s & 1) - c, sy = py + 0.25f + 0.5f * (s >> 1) - c;
        float d = std::sqrt(sx * sx + sy * sy);
        if (d <= radius) outer += 0.25f;
        if (d <= radius - rim) inner += 0.25f;
      }
      canvas.Blend(x + px, y + py, 20, 20, 20, outer);
      canvas.Blend(x + px, y + py, colour[0], colour[1], colour[2], inner);
    }
  }
  FT_Set_Char_Size(face, 0, (FT_F26Dot6)(size * 0.55f * 64.0f), 72, 72);
  FT_Set_Transform(face, nullptr, nullptr);
  if (FT_Load_Char(face, (FT_ULong)letter, FT_LOAD_RENDER) != 0) return -1;
  const FT_Bitmap& bm = face->glyph->bitmap;
  i32 lx = x + (i32)(c - bm.width * 0.5f), ly = y + (i32)(c - bm.rows * 0.5f);
  return PaintChar(face, canvas, letter, lx, ly, x, y, x + size, y + size, 255, 255, 255);
}

FontCanvas Reduce(const FontCanvas& hd) {
  FontCanvas sd(hd.width / 2, hd.height / 2);
  for (u32 y = 0; y < sd.height; ++y) {
    for (u32 x = 0; x < sd.width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (u32 k = 0; k < 4; ++k) {
        const u8* p = &hd.rgba[((size_t)(2 * y + (k >> 1)) * hd.width + 2 * x + (k & 1)) * 4];
        float a = p[3] / 255.0f;
        for (int ch = 0; ch < 3; ++ch) sum[ch] += p[ch] * a;
        sum[3] += a;
      }
      u8* q = &sd.rgba[((size_t)y * sd.width + x) * 4];
      for (int ch = 0; ch < 3; ++ch) q[ch] = sum[3] > 0.0f ? (u8)std::lround(sum[ch] / sum[3]) : 255;
      q[3] = (u8)std::lround(sum[3] / 4.0f * 255.0f);
    }
  }
  return sd;
}

int PaintFont(FT_Face face, i32 font, FontCanvas& hd) {
  const FontInfo& info = k_FontInfo[font];
  const FontGlyphTable& table = k_FontGlyphsStored[font];
  // Stored units to high-definition pixels.
  i32 k = info.storedDoubled ? 1 : 2;
  SetSize(face, k_FontPaint[font], k);
  for (int c = 33; c < 127; ++c) {
    const FontGlyph& g = table.glyphs[c];
    if (g.u < 0.0f || g.width <= 0.0f || IsIconEntry(font, c)) continue;
    // Lower case that shares the capital's rectangle is painted once.
    if (c >= 'a' && c <= 'z' && table.glyphs[c - 32].u == g.u && table.glyphs[c - 32].v == g.v) continue;
    i32 x = (i32)g.u * k, y = (i32)g.v * k;
    if (PaintChar(face, hd, c, x, y, x - 1, y - 1, (i32)(g.u + g.width) * k + 1, (i32)(g.v + g.height) * k + 1,
                  255, 255, 255) != 0)
      return -1;
  }
  if (font == 2) {
    struct Icon {
      char c, letter;
      u8 colour[3];
    } icons[4] = {{'#', 'A', {40, 170, 60}}, {'$', 'B', {210, 50, 40}}, {'&', 'X', {40, 100, 220}},
                  {'<', 'Y', {230, 180, 20}}};
    for (const Icon& icon : icons) {
      const FontGlyph& g = table.glyphs[(u8)icon.c];
      if (PaintIcon(face, hd, (i32)g.u * k, (i32)g.v * k, (i32)g.width * k, icon.colour, icon.letter) != 0) return -1;
    }
  }
  return 0;
}

// Sprite definitions that live on a font's sheet (the new badge on the
// button font) are painted with the sprite art over the glyphs.
void PaintSheetDefinitions(i32 font, FontCanvas& hd) {
  i32 sheet = k_FontInfo[font].sheet;
  Canvas art;
  float scale = (float)hd.width / k_FontInfo[font].texWidth;
  bool any = false;
  for (i32 d = 0; d < SPRITE_DEFS; ++d) {
    const SpriteDef& def = g_SpriteDefs[d];
    if (def.sheet != sheet || def.animated) continue;
    if (!any) Canvas_Init(&art, (i32)hd.width, (i32)hd.height, scale);
    any = true;
    SpriteArt_PaintDef(&art, d, (float)def.sourceX, (float)def.sourceY, (float)def.width, (float)def.height, 0, 1);
  }
  if (!any) return;
  std::vector<u8> bytes = Canvas_ToBytes(art);
  for (u32 y = 0; y < hd.height; ++y)
    for (u32 x = 0; x < hd.width; ++x) {
      const u8* p = &bytes[((size_t)y * hd.width + x) * 4];
      hd.Blend((i32)x, (i32)y, p[0], p[1], p[2], p[3] / 255.0f);
    }
}

int Fonts_Write(const DataToolContext& context) {
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return -1;
  FT_Face face;
  if (FT_New_Face(library, k_FontFile, 0, &face) != 0) {
    fprintf(stderr, "fonts: cannot open %s (package fonts-dejavu-core)\n", k_FontFile);
    FT_Done_FreeType(library);
    return -1;
  }
  int result = 0;
  for (i32 font = 0; font < FONT_COUNT && result == 0; ++font) {
    const FontInfo& info = k_FontInfo[font];
    FontCanvas hd((u32)info.texWidth * 2, (u32)info.texHeight * 2);
    result = PaintFont(face, font, hd);
    if (result != 0) break;
    PaintSheetDefinitions(font, hd);
    FontCanvas sd = Reduce(hd);
    std::string name = std::string("/sprites/") + info.name + ".tex";
    result = TextureWriter_WriteRgba8(context.outDir + "/textures_hd" + name, hd.width, hd.height, hd.rgba.data());
    if (result == 0)
      result = TextureWriter_WriteRgba8(context.outDir + "/textures" + name, sd.width, sd.height, sd.rgba.data());
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return result;
}

}  // namespace

DATATOOL_STEP("fonts", Fonts_Write);
