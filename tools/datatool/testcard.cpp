// A small test card in both texture formats the tool writes, so the engine's
// texture loading can be checked against the shipped data: colour bars over
// a grey ramp, a transparent corner square and a one-pixel white border.
#include <vector>

#include "tools/datatool/datatool.h"
#include "tools/datatool/texturewriter.h"

enum { TESTCARD_WIDTH = 64, TESTCARD_HEIGHT = 32 };

static std::vector<u8> Testcard_Paint(void) {
  static const u8 bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  std::vector<u8> rgba(TESTCARD_WIDTH * TESTCARD_HEIGHT * 4);
  for (u32 y = 0; y < TESTCARD_HEIGHT; ++y) {
    for (u32 x = 0; x < TESTCARD_WIDTH; ++x) {
      u8* p = &rgba[(y * TESTCARD_WIDTH + x) * 4];
      if (y < TESTCARD_HEIGHT / 2) {
        const u8* bar = bars[x / (TESTCARD_WIDTH / 8)];
        p[0] = bar[0];
        p[1] = bar[1];
        p[2] = bar[2];
      } else {
        u8 grey = static_cast<u8>(x * 255 / (TESTCARD_WIDTH - 1));
        p[0] = p[1] = p[2] = grey;
      }
      p[3] = 255;
      if (x >= TESTCARD_WIDTH - 8 && y >= TESTCARD_HEIGHT - 8) p[0] = p[1] = p[2] = p[3] = 0;
      if (x == 0 || y == 0) p[0] = p[1] = p[2] = p[3] = 255;
    }
  }
  return rgba;
}

static int Testcard_Write(const DataToolContext& context) {
  std::vector<u8> rgba = Testcard_Paint();
  const std::string folder = context.outDir + "/textures/testcard/";
  if (TextureWriter_WriteRgba8(folder + "rgba.tex", TESTCARD_WIDTH, TESTCARD_HEIGHT, rgba.data()) != 0) return -1;
  return TextureWriter_WriteDxt1(folder + "dxt1.tex", TESTCARD_WIDTH, TESTCARD_HEIGHT, rgba.data());
}

DATATOOL_STEP("testcard", Testcard_Write);
