// The real start-up and the boot frames, drawn through the render target.
#include <GLES2/gl2.h>

#include "game/frontend/render.h"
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

TEST_F(BootTest, SheetsLoadOnePerFrameAndTheTitleComesOnTick25) {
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
  Game_Shutdown();
}

}  // namespace

