// A headless run of the real frame loop whose game draws the shipped test
// card into the render target and presents it with the buffer program; the
// platform's screenshot of the first frame must show the card.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/fw/managers/rendermanager/shader.h"
#include "source/fw/managers/rendermanager/texture.h"
#include "source/os/linux/backend_ops.h"
#include "source/os/linux/config.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/platform_chain.h"
#include "tests/unit/render/render_helpers.h"
#include "tests/support/png_read.h"

namespace {

// Objects shared by the game callbacks, which take no context argument. Init fills them, render
// uses them, and the test checks two of them after the run.
struct PresentGame {
  RenderTarget* target = nullptr;
  TextureRecord* card = nullptr;
  ShaderProgram* sprite = nullptr;
  ShaderProgram* buffer = nullptr;
};
PresentGame s_Game;

// Reports success even when a load fails; the test looks at the card and buffer pointers
// afterwards.
i32 PresentGame_Init(void) {
  s_Game.target = RenderTarget_Create(1024, 1024, GL_UNSIGNED_BYTE, 0);
  s_Game.card = Texture_Load("data\\textures\\testcard\\rgba.tex");
  s_Game.sprite = RenderTest_Program("sprite", "sprite");
  s_Game.buffer = RenderTest_Program("buffer", "buffer");
  return 0;
}

void PresentGame_Render(void) {
  RenderTarget_Bind(s_Game.target);
  // Only a 960 by 544 part of the 1024 square target is drawn to.
  glViewport(0, 0, 960, 544);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  RenderTest_DrawSprite(s_Game.sprite, Texture_GetName(s_Game.card), 0, 0, 960, 544, 0, 0, 64, 32, 64, 32,
                        {1, 1, 1, 1});
  RenderTarget_Unbind(s_Game.target);
  // The viewport is context state and does not change with the bound framebuffer. Left at 960 by
  // 544, it would overshoot the 320 by 200 window.
  glViewport(0, 0, static_cast<GLsizei>(Platform_GetWidth()), static_cast<GLsizei>(Platform_GetHeight()));
  glClear(GL_COLOR_BUFFER_BIT);
  RenderTest_Present(s_Game.buffer, RenderTarget_GetTexture(s_Game.target), 1024);
}

TEST(HeadlessPresent, ScreenshotShowsTheTestCard) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  std::string shots = std::string(::testing::TempDir()) + "quelt_present_" + std::to_string(getpid());
  setenv("QUELT_HEADLESS", "1", 1);
  setenv("QUELT_FRAMES", "1", 1);
  setenv("QUELT_SCREENSHOT", shots.c_str(), 1);
  setenv("QUELT_SCREENSHOT_FRAMES", "1", 1);
  // Values inherited from the caller's environment could otherwise alter the run.
  for (const char* name : {"QUELT_INPUT", "QUELT_MSGBOX", "QUELT_TRACE", "QUELT_LOCALTIME"}) unsetenv(name);
  // The screenshot must come out at exactly this size.
  g_DisplaySettings.width = 320;
  g_DisplaySettings.height = 200;
  g_DisplaySettings.fullscreen = 0;

  // The real platform and frame loop; the other engine services are left out.
  PlatformChain chain = g_PlatformChainDefault;
  chain.configLoad = [] {};
  chain.configSave = [] {};
  chain.jobInit = [] { return 0; };
  chain.jobUpdate = [] {};
  chain.jobShutdown = [] { return 0; };
  chain.steamInit = [] { return 0; };
  chain.steamUpdate = [] { return 0; };
  chain.steamShutdown = [] { return 0; };
  chain.inputInit = [] {};
  chain.inputShutdown = [] { return 1u; };
  chain.gameInit = PresentGame_Init;
  chain.gameTick = [](float) {};
  chain.gameRenderFrame = PresentGame_Render;
  chain.gameShutdown = [] {};
  // The platform takes its services from this global, so the changed chain is installed just for
  // the run and the default is put back straight after.
  g_PlatformChain = chain;
  int status = Platform_Main();
  g_PlatformChain = g_PlatformChainDefault;
  // Closed before the checks, since a skip or a failed assertion leaves the function at once.
  Backend_Close();
  // Only a failure whose message names EGL skips the test; any other start-up failure falls
  // through to the assertion.
  if (status != 0 && std::string(Platform_GetInitError()).find("EGL") != std::string::npos)
    GTEST_SKIP() << "no EGL: " << Platform_GetInitError();
  ASSERT_EQ(status, 0) << Platform_GetInitError();
  ASSERT_NE(s_Game.card, nullptr) << "the test card did not load";
  ASSERT_NE(s_Game.buffer, nullptr);

  u32 width = 0, height = 0;
  // Read into memory first, because the directory is deleted next.
  std::vector<u8> rgb = TestPng_ReadRgb(shots + "/frame_00001.png", &width, &height);
  (void)!system(("rm -rf " + shots).c_str());
  // The probes index straight into this buffer, so its presence and size are asserted first.
  ASSERT_FALSE(rgb.empty()) << "no screenshot";
  ASSERT_EQ(width, 320u);
  ASSERT_EQ(height, 200u);
  // The card's colour bars across its top half, its grey ramp below, and
  // its transparent bottom-right corner.
  struct Probe { u32 x, y; u32 rgb; } probes[] = {
      {60, 30, 0xFFFF00}, {100, 30, 0x00FFFF}, {220, 30, 0xFF0000}, {300, 30, 0x000000},
      {20, 40, 0xFFFFFF}, {160, 150, 0x818181}, {312, 192, 0x000000},
  };
  for (const Probe& p : probes) {
    // Three bytes for each pixel, row by row: the probe at 60,30 starts at (30 * 320 + 60) * 3 =
    // 28980.
    const u8* px = &rgb[(p.y * width + p.x) * 3];
    // The file has no alpha, so both sides get 0xFF in the low byte: yellow 0xFFFF00 compares as
    // 0xFFFF00FF, with a tolerance of 4 for rounding.
    u32 got = (u32{px[0]} << 24) | (u32{px[1]} << 16) | (u32{px[2]} << 8) | 0xFF;
    EXPECT_TRUE(RenderTest_Near(got, (p.rgb << 8) | 0xFF, 4)) << p.x << "," << p.y << ": " << std::hex << got;
  }
}

}  // namespace
