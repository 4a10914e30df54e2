// The real start-up and the boot frames, drawn through the render target.
#include <GLES2/gl2.h>

#include <vector>

#include "game/foundation/sprite.h"

#include "game/frontend/render.h"
#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/os/linux/platform.h"
#include "tests/support/gl_test.h"
#include "tests/unit/files/temp_home.h"
#include "tests/unit/spine/spine_fixture.h"

namespace {

class BootTest : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    GL_TEST_REQUIRE_CONTEXT();
  }
};

TEST_F(BootTest, SheetsLoadOnePerFrameTitleOnTick25AndASkippedFrameKeepsThePicture) {
  ASSERT_EQ(Game_Init(), 0);
  EXPECT_EQ(g_GameState, GAME_BOOT);
  EXPECT_EQ(g_RenderBuffer.geometry.textureSize, 2048);  // the default 1280 x 720 setting
  for (i32 tick = 1; tick <= 25; ++tick) {
    Game_Tick(0.016f);
    Game_RenderFrame();
    SCOPED_TRACE(testing::Message() << "tick " << tick);
    EXPECT_EQ(g_BootSheetIndex, tick - 1);  // tick 1 loads nothing, tick n loads sheet n - 2
    EXPECT_EQ(g_GameState, tick < 25 ? GAME_BOOT : GAME_STARTUP);
    EXPECT_EQ(g_TitleFirstFrame, tick < 25 ? 1 : 0);
  }
  EXPECT_EQ(g_SaveState, SAVE_STATE_READY);
  EXPECT_EQ(g_SaveIcon, -1);
  EXPECT_EQ(g_ClipEnabled, 1u);
  EXPECT_EQ(GlTest_TakeError(), 0u);

  // A frame with the skip flag keeps the last picture in the target, even
  // with every sprite gone; the next frame draws again.
  auto Sample = [](void) {
    std::vector<u32> pixels;
    RenderTarget_Bind(g_RenderBuffer.target);
    for (i32 y = 0; y < 1088; y += 64)
      for (i32 x = 0; x < 1920; x += 64) pixels.push_back(GlTest_ReadPixel(x, y));
    RenderTarget_Unbind(g_RenderBuffer.target);
    return pixels;
  };
  const std::vector<u32> title = Sample();
  Sprite_ClearFrom(0);
  g_SkipRenderOnce = 1;
  Game_RenderFrame();
  EXPECT_EQ(g_SkipRenderOnce, 0);
  EXPECT_EQ(Sample(), title);
  Game_RenderFrame();
  EXPECT_NE(Sample(), title);
  Game_Shutdown();
}

}  // namespace

