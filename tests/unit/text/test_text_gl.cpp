// The text screen on a real GL context (surfaceless EGL) with the painted font
// sheets, at both resolutions. The screens are also written as PNG files into
// the test home folder for a look by eye.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/foundation/font.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/spriterender_gl.h"
#include "game/foundation/text.h"
#include "game/frontend/render.h"
#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/os/linux/screenshot.h"
#include "tests/support/gl_test.h"

namespace {

class TextGlTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    if (IsSkipped()) return;
    static RenderTarget* target = nullptr;
    if (!target) {
      target = RenderTarget_Create(1920, 1088, GL_UNSIGNED_BYTE, 0);
      g_HighDefinition = 1;
      Sprite_InitRenderer();
      Text_Init();
    }
    RenderTarget_Bind(target);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      EXPECT_EQ(GlTest_TakeError(), 0u);
    }
  }

  // Loads the three font sheets of one resolution and draws the screen into
  // the target's lower-left corner; returns the pixels, top row first.
  std::vector<u8> DrawScreen(i32 k) {
    for (i32 f = 0; f < FONT_COUNT; ++f) {
      std::string path = std::string(k == 2 ? "data/textures_hd" : "data/textures") + "/sprites/" +
                         k_FontInfo[f].name + ".tex";
      SpriteGl_ReleaseSheet(k_FontInfo[f].sheet);
      SpriteGl_LoadSheet(k_FontInfo[f].sheet, path.c_str(), 1);
    }
    const u32 white = 0xFFFFFFFFu, amber = 0xFF26CBFFu;
    Text_Clear();
    Text_DrawCentred(0, "TEXT TEST SCREEN", 0, 34, 1.0f, 0, white);
    Text_Draw(1, "Tiny font: The quick brown fox jumps over 0123456789!", 10, 58, 1.0f, 0, amber);
    Text_Draw(2, "Button font # $ & < and 100% (brackets), commas.", 10, 82, 1.0f, 0, white);
    Text_DrawWrapped(2,
                     "Wrapped briefing text: survivors are trapped along the walls. Fly up the zone, "
                     "touch their capsules and reach the exit before the time limit runs out.",
                     15, 106, 15, 463, 1.0f, 0, white);
    Text_DrawParagraph(2, "FROM: FLEET COMMAND @SUBJECT: PARAGRAPHS @ @A paragraph in font 2 with its own breaks.", 0,
                       170, 2.0f, 0, amber, 0);
    Text_DrawTime(0, 754, 10, 262, 1.0f, 0, white);
    Text_DrawRight(1, "RIGHT ALIGNED", 380, 262, 1.0f, 0, amber);
    Text_Draw(0, "A", 400, 262, 1.0f, 0, white);
    Text_Draw(2, "#", 440, 262, 1.0f, 0, white);

    i32 w = 960 * k, h = 544 * k;
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    g_VertexW = 0.0f;
    Text_Render();
    std::vector<u8> rgba((size_t)w * h * 4), rgb((size_t)w * h * 3);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (i32 y = 0; y < h; ++y)
      for (i32 x = 0; x < w; ++x)
        for (i32 c = 0; c < 3; ++c) rgb[((size_t)y * w + x) * 3 + c] = rgba[((size_t)(h - 1 - y) * w + x) * 4 + c];
    const char* home = getenv("XDG_DATA_HOME");
    if (home) {
      std::string path = std::string(home) + (k == 2 ? "/text_screen_hd.png" : "/text_screen_sd.png");
      Screenshot_WritePng(path.c_str(), rgb.data(), (u32)w, (u32)h);
    }
    return rgb;
  }
};

struct Box {
  i32 x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// The box of lit pixels inside a region (drawing-space units x k).
Box LitBox(const std::vector<u8>& rgb, i32 k, i32 rx0, i32 ry0, i32 rx1, i32 ry1) {
  Box b;
  i32 w = 960 * k;
  for (i32 y = ry0 * k; y < ry1 * k; ++y)
    for (i32 x = rx0 * k; x < rx1 * k; ++x) {
      const u8* p = &rgb[((size_t)y * w + x) * 3];
      if (p[0] < 128 && p[1] < 128 && p[2] < 128) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
    }
  return b;
}

TEST_F(TextGlTest, GlyphsAndIconsLandAtTheirSizeAtBothResolutions) {
  for (i32 k : {1, 2}) {
    std::vector<u8> rgb = DrawScreen(k);
    // Font 0 "A" at scale 1: 22 x 48 in the drawing space from (802, 477).
    Box a = LitBox(rgb, k, 790, 440, 860, 540);
    EXPECT_NEAR(a.x0, 802 * k, 2 * k) << k;
    EXPECT_NEAR(a.x1 - a.x0, 22 * k, 2 * k) << k;
    EXPECT_NEAR(a.y0, 477 * k, 2 * k) << k;
    EXPECT_NEAR(a.y1 - a.y0, 48 * k, 2 * k) << k;
    // The pad icon "#" (a green button) at scale 1: 64 x 64 from (876, 482).
    const u8* centre = &rgb[((size_t)(514 * k) * 960 * k + 908 * k) * 3];
    EXPECT_GT(centre[1], 120) << k;
    EXPECT_LT(centre[0], 100) << k;
    // Nothing is drawn below the last line.
    Box below = LitBox(rgb, k, 0, 530, 860, 544);
    EXPECT_LT(below.x1, 0) << k;
    // The title is centred.
    Box title = LitBox(rgb, k, 0, 0, 960, 80);
    EXPECT_NEAR((title.x0 + title.x1) / 2, 480 * k, 12 * k) << k;
  }
}

}  // namespace
