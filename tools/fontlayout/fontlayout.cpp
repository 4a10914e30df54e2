// Lays out the glyph tables of the three fonts from DejaVu Sans Bold and
// prints game/foundation/font_glyphs.inc. Not part of the build: run it by
// hand when a font's layout changes, then rebuild (the data tool paints the
// sheets from the compiled tables with the sizes printed here).
//   g++ -O2 -o fontlayout fontlayout.cpp $(pkg-config --cflags --libs freetype2)
//   ./fontlayout > ../../game/foundation/font_glyphs.inc
// Each font is sized so that its "A" has the height and width of its fixed
// row; the other glyphs take the same baseline and spacing corrections and are
// packed first-fit around that row.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <cstring>
#include <vector>
#include <algorithm>
#include <cmath>

struct G { int u, v, w, h, xo, yo, adv; };
struct FontSpec { int W, H; G A; int pad; bool caps; };

static FT_Face face;
static bool IsIcon(int c) { return strchr("<&#$[]{}", c) && c; }

static void Setup(long size, long xs) {
  FT_Set_Char_Size(face, 0, size, 72, 72);
  FT_Matrix m = {xs, 0, 0, 0x10000};
  FT_Set_Transform(face, &m, nullptr);
}
static void Load(int c) { FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL); }

int main() {
  FT_Library lib; FT_Init_FreeType(&lib);
  FT_New_Face(lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, &face);
  FontSpec specs[3] = {
    {1024, 512, {320, 215, 44, 96, 4, 94, 47}, 4, true},
    {256, 512, {0, 348, 29, 25, 3, 24, 31}, 2, false},
    {512, 320, {309, 114, 25, 51, 2, 49, 24}, 4, false},  // rows 320..383: the new badge
  };
  printf("// Glyph tables of the three fonts as stored (fonts 0 and 2 at twice their\n"
         "// sheet's scale), laid out from DejaVu Sans Bold; with the paint sizes the\n"
         "// data tool renders them at. {u, v, width, height, x offset, y offset, advance}\n");
  for (int f = 0; f < 3; ++f) {
    FontSpec& s = specs[f];
    // Size: A's rendered height equals the given height.
    long size = 64 * 8;
    Setup(size, 0x10000);
    for (; size < 64 * 400; size += 4) { Setup(size, 0x10000); Load('A'); if ((int)face->glyph->bitmap.rows >= s.A.h) break; }
    long xs = 0x10000 / 4;
    for (; xs < 0x10000 * 3; xs += 64) { Setup(size, xs); Load('A'); if ((int)face->glyph->bitmap.width >= s.A.w) break; }
    Setup(size, xs); Load('A');
    int aAdv = (int)lround(face->glyph->advance.x / 64.0);
    // The game moves the pen by the advance from the glyph's left edge (pen +
    // x offset), so a table advance is FreeType's advance less the bitmap's
    // left bearing. It follows A's fixed row, except in font 1, whose reader
    // adds 4 to every advance: there the others keep the font's own spacing.
    int delta = f == 1 ? -4 + 1 : s.A.adv - (aAdv - face->glyph->bitmap_left);
    int dx = s.A.xo - face->glyph->bitmap_left, dy = s.A.yo - face->glyph->bitmap_top;
    fprintf(stderr, "font %d size %ld xs %ld Abm %dx%d left %d top %d adv %d delta %d\n", f, size, xs,
            face->glyph->bitmap.width, face->glyph->bitmap.rows, face->glyph->bitmap_left, face->glyph->bitmap_top, aAdv, delta);
    G t[256];
    for (int c = 0; c < 256; ++c) t[c] = {-1, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c <= 32; ++c) t[c] = {0, 0, 0, 0, 0, 0, 0};
    std::vector<int> chars;
    for (int c = 33; c < 127; ++c) {
      if (IsIcon(c) || (s.caps && c >= 'a' && c <= 'z') || c == 'A') continue;
      chars.push_back(c);
    }
    std::vector<G> m(256);
    for (int c : chars) {
      Load(c);
      auto* g = face->glyph;
      m[c] = {0, 0, (int)g->bitmap.width, (int)g->bitmap.rows, g->bitmap_left + dx, g->bitmap_top + dy,
              (int)lround(g->advance.x / 64.0) - g->bitmap_left + delta};
    }
    std::sort(chars.begin(), chars.end(), [&](int a, int b) { return m[a].h != m[b].h ? m[a].h > m[b].h : a < b; });
    std::vector<unsigned char> occ(s.W * s.H, 0);
    auto mark = [&](int x, int y, int w, int h) {
      for (int yy = std::max(0, y - s.pad); yy < std::min(s.H, y + h + s.pad); ++yy)
        for (int xx = std::max(0, x - s.pad); xx < std::min(s.W, x + w + s.pad); ++xx) occ[yy * s.W + xx] = 1;
    };
    auto fits = [&](int x, int y, int w, int h) {
      if (x + w > s.W || y + h > s.H) return false;
      for (int yy = y; yy < y + h; ++yy) for (int xx = x; xx < x + w; ++xx) if (occ[yy * s.W + xx]) return false;
      return true;
    };
    t['A'] = s.A; mark(s.A.u, s.A.v, s.A.w, s.A.h);
    for (int c : chars) {
      G g = m[c];
      bool placed = false;
      int w = std::max(g.w, 1), h = std::max(g.h, 1);
      // Fonts stored at twice their sheet's scale keep even positions, so
      // that the halved rectangles start on whole texels.
      int step = f == 1 ? 1 : 2;
      for (int y = 0; y + h <= s.H && !placed; y += step)
        for (int x = 0; x + w <= s.W; x += step)
          if (fits(x, y, w, h)) { g.u = x; g.v = y; mark(x, y, w, h); placed = true; break; }
      if (!placed) { fprintf(stderr, "font %d: no room for %c\n", f, c); return 1; }
      t[c] = g;
    }
    if (s.caps) for (int c = 'a'; c <= 'z'; ++c) t[c] = t[c - 32];
    if (f == 2) {
      t['#'] = {0, 384, 128, 128, 0, 84, 116};
      t['&'] = {128, 384, 128, 128, 0, 84, 116};
      t['$'] = {256, 384, 128, 128, 0, 84, 116};
      t['<'] = {384, 384, 128, 128, 0, 84, 116};
    }
    printf("// font %d\n#define FONT%d_PAINT_SIZE %ld  /* 26.6 pixels, stored units */\n#define FONT%d_PAINT_XSCALE %ld  /* 16.16 */\n", f, f, size, f, xs);
    printf("#define FONT%d_GLYPHS \\\n", f);
    for (int c = 0; c < 256; ++c)
      printf("  {%d, %d, %d, %d, %d, %d, %d}, /* %d */ \\\n", t[c].u, t[c].v, t[c].w, t[c].h, t[c].xo, t[c].yo, t[c].adv, c);
    printf("\n");
  }
  return 0;
}
