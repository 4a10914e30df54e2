// A small menu screen run through the real headless frame loop with an
// input script: keyboard, pad, stick and mouse move and activate its buttons.
#include <map>
#include <vector>

#include "game/foundation/buttons.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/sprite.h"
#include "source/os/linux/backend_ops.h"
#include "source/os/linux/platform_chain.h"
#include "ui_fixture.h"

namespace {

struct FrameRecord {
  i32 selected;
  i32 activated;
  i32 cursorShown;  // the frame render hides the pointer while the pad was used last
};

std::vector<FrameRecord> s_Frames;
i32 s_CreditsFrom = 0;  // from this frame on the screen runs under the credits' rules

// Two rows of three buttons, ids 10..15, built once.
i32 TestScreen_Init(void) {
  Action_Init();
  Sprite_InitPool();
  Button_InitAll();
  const i32 xs[3] = {140, 240, 340};
  for (i32 row = 0; row < 2; ++row)
    for (i32 col = 0; col < 3; ++col)
      Button_AddTextButton(27, 26, xs[col], 100 + 80 * row, 160, 60, 10 + 3 * row + col, 0, "GO", 1.0f, 0);
  Button_Reset(0);
  return 0;
}

void TestScreen_Tick(float) {
  if (s_CreditsFrom && (i32)Platform_GetFrameCount() >= s_CreditsFrom) g_GameState = 14;
  FrameTimer_Update();
  Action_Poll();
  Touch_Poll();
  i32 id = Button_Update();
  s_Frames.push_back({g_SelectedButton, id, Action_PadWasUsed() ? 0 : 1});
}

class MenuRun : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    s_Frames.clear();
    s_CreditsFrom = 0;
    setenv("QUELT_HEADLESS", "1", 1);
    for (const char* name : {"QUELT_TRACE", "QUELT_SCREENSHOT", "QUELT_MSGBOX"}) unsetenv(name);
    g_PlatformChain = g_PlatformChainDefault;
    g_PlatformChain.configLoad = [] {};
    g_PlatformChain.configSave = [] {};
    g_PlatformChain.steamInit = [] { return 0; };
    g_PlatformChain.steamUpdate = [] { return 0; };
    g_PlatformChain.steamShutdown = [] { return 0; };
    g_PlatformChain.gameInit = TestScreen_Init;
    g_PlatformChain.gameTick = TestScreen_Tick;
    g_PlatformChain.gameRenderFrame = [] {};
    g_PlatformChain.gameShutdown = [] {};
    g_DisplaySettings.width = 960;
    g_DisplaySettings.height = 544;
    g_DisplaySettings.fullscreen = 0;
    g_Widescreen = 0;
  }
  void TearDown() override {
    g_PlatformChain = g_PlatformChainDefault;
    unsetenv("QUELT_INPUT");
    unsetenv("QUELT_FRAMES");
    Backend_Close();
    UiFixture::TearDown();
  }

  void Run(const char* script, u32 frames) {
    std::string path = root_ + "/script.txt";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs(script, f);
    fclose(f);
    setenv("QUELT_INPUT", path.c_str(), 1);
    setenv("QUELT_FRAMES", std::to_string(frames).c_str(), 1);
    ASSERT_EQ(Platform_Main(), 0);
    ASSERT_EQ(s_Frames.size(), frames);
  }
  // Frame number (from 1) -> the id activated on it.
  static std::map<u32, i32> Activations() {
    std::map<u32, i32> out;
    for (size_t i = 0; i < s_Frames.size(); ++i)
      if (s_Frames[i].activated != BUTTON_NONE) out[(u32)i + 1] = s_Frames[i].activated;
    return out;
  }
  static const FrameRecord& At(u32 frame) { return s_Frames[frame - 1]; }
};

// Moves right, down, left and up with the four given keys, then selects
// with Return; the pad, stick and mouse follow.
std::string MenuScript(const char* right, const char* down, const char* left, const char* up) {
  std::string s;
  auto line = [&s](int frame, const std::string& control, const char* value) {
    s += std::to_string(frame) + " " + control + " " + value + "\n";
  };
  line(6, "mouse:X", "0.05");
  line(6, "mouse:Y", "0.05");
  const char* keys[4] = {right, down, left, up};
  for (int i = 0; i < 4; ++i) {
    line(8 + 2 * i, std::string("key:") + keys[i], "1");
    line(9 + 2 * i, std::string("key:") + keys[i], "0");
  }
  line(16, "key:RETURN", "1");
  line(17, "key:RETURN", "0");
  line(24, "pad0:RIGHT", "1");
  line(25, "pad0:RIGHT", "0");
  line(26, "pad0:LY", "-1");
  line(27, "pad0:LY", "0");
  line(28, "pad0:A", "1");
  line(29, "pad0:A", "0");
  line(36, "mouse:X", "0.708");  // over button 12 at (340, 100)
  line(36, "mouse:Y", "0.368");
  line(38, "mouse:LEFT", "1");
  line(40, "mouse:LEFT", "0");
  line(47, "key:LCTRL", "1");
  line(48, "key:LCTRL", "0");
  line(52, "key:LCTRL", "1");
  line(53, "key:LCTRL", "0");
  return s;
}

TEST_F(MenuRun, KeysPadStickAndMouseNavigateAndActivate) {
  struct RunCase {
    const char* what;
    const char* config;
    const char *right, *down, *left, *up;
  };
  const RunCase cases[] = {
      {"W/A/S/D", nullptr, "D", "S", "A", "W"},
      {"arrows bound in config_game.ini", "[keyboard]\nl_up=23\nl_down=25\nl_left=22\nl_right=24\nfire=112\n",
       "RIGHT", "DOWN", "LEFT", "UP"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    s_Frames.clear();
    WriteConfig(c.config);
    g_GameState = 0;
    s_CreditsFrom = 50;
    Run(MenuScript(c.right, c.down, c.left, c.up).c_str(), 55);
    // Right, down, left, up around the grid.
    EXPECT_EQ(At(8).selected, 1);
    EXPECT_EQ(At(10).selected, 4);
    EXPECT_EQ(At(12).selected, 3);
    EXPECT_EQ(At(14).selected, 0);
    EXPECT_EQ(At(24).selected, 1) << "d-pad right";
    EXPECT_EQ(At(26).selected, 4) << "stick down";
    EXPECT_EQ(At(40).selected, 2) << "a released touch selects";
    // Return (menu), pad A, the mouse release, and Left Ctrl only where the
    // fire binding counts (the credits' rules from frame 50).
    const std::map<u32, i32> expect = {{16, 10}, {28, 14}, {40, 12}, {52, 12}};
    EXPECT_EQ(Activations(), expect);
    // The pointer hides from the pad's first use until the mouse moves again.
    EXPECT_EQ(At(7).cursorShown, 1) << "the mouse moved on frame 6";
    EXPECT_EQ(At(23).cursorShown, 1);
    EXPECT_EQ(At(24).cursorShown, 0);
    EXPECT_EQ(At(36).cursorShown, 0);
    EXPECT_EQ(At(37).cursorShown, 1);
  }
}

TEST_F(MenuRun, KeysWithoutBindingDoNothing) {
  WriteConfig("[keyboard]\nl_up=23\nl_down=25\nl_left=22\nl_right=24\n");
  g_GameState = 0;
  Run("8 key:D 1\n9 key:D 0\n10 key:S 1\n11 key:S 0\n16 key:LCTRL 1\n17 key:LCTRL 0\n", 20);
  for (const FrameRecord& f : s_Frames) EXPECT_EQ(f.selected, 0);
  EXPECT_TRUE(Activations().empty());
}

}  // namespace
