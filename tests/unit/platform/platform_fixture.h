// Runs of the real start-up chain and frame loop on the headless backend,
// with the engine and game steps replaced by recorders.
#pragma once
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "source/os/linux/backend_ops.h"
#include "source/os/linux/config.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/platform_chain.h"

struct ChainRecord {
  std::vector<std::string> log;
  std::string failStep;                       // this step reports failure
  std::function<void(u32 frame)> onTick;      // runs inside each tick
  u32 hookWorks = 1;
};

inline ChainRecord g_Record;

inline void Record(const std::string& step) { g_Record.log.push_back(step); }
inline i32 RecordResult(const char* step) {
  Record(step);
  return g_Record.failStep == step ? -7 : 0;
}
// Whether the platform's window and EGL objects still exist, for steps that
// must run before or after Platform_Shutdown.
inline std::string PlatformUp() {
  return g_PlatformState.display != EGL_NO_DISPLAY && g_PlatformState.window ? "+platform" : "-platform";
}

inline PlatformChain RecordingChain() {
  PlatformChain c = g_PlatformChainDefault;
  c.installMouseHook = [] {
    Record("hook");
    if (g_Record.hookWorks) g_MouseHook = 1;
    return g_Record.hookWorks;
  };
  c.removeMouseHook = [] {
    Record("unhook" + PlatformUp());
    g_MouseHook = 0;
  };
  c.configLoad = [] { Record("configLoad"); };
  c.configSave = [] { Record("configSave" + PlatformUp()); };
  c.jobInit = [] { return RecordResult("jobInit"); };
  c.jobUpdate = [] { Record("jobUpdate"); };
  c.jobShutdown = [] { return RecordResult(("jobShutdown" + PlatformUp()).c_str()); };
  c.steamInit = [] { return RecordResult("steamInit"); };
  c.steamUpdate = [] { return RecordResult("steamUpdate"); };
  c.steamShutdown = [] { return RecordResult("steamShutdown"); };
  c.inputInit = [] { Record("inputInit"); };
  c.inputShutdown = [] { return static_cast<u32>(RecordResult("inputShutdown") == 0); };
  c.gameInit = [] { return RecordResult("gameInit"); };
  c.gameTick = [](float) {
    u32 frame = Platform_GetFrameCount();
    Record("tick" + std::to_string(frame));
    if (g_Record.onTick) g_Record.onTick(frame);
  };
  c.gameRenderFrame = [] { Record("render" + std::to_string(Platform_GetFrameCount())); };
  c.gameShutdown = [] { Record("gameShutdown"); };
  c.swapBuffers = [] {
    Record("swap" + std::to_string(Platform_GetFrameCount()));
    return Platform_SwapBuffers();
  };
  return c;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"QUELT_FRAMES", "QUELT_INPUT", "QUELT_MSGBOX", "QUELT_TRACE", "QUELT_SCREENSHOT",
                             "QUELT_SCREENSHOT_FRAMES", "QUELT_LOCALTIME", "QUELT_SKIP_DRAW"})
      unsetenv(name);
    setenv("QUELT_HEADLESS", "1", 1);
    g_Record = ChainRecord();
    g_PlatformChain = RecordingChain();
    m_SavedSettings = g_DisplaySettings;
    g_DisplaySettings.width = 320;
    g_DisplaySettings.height = 200;
    g_DisplaySettings.fullscreen = 0;
  }
  void TearDown() override {
    g_PlatformChain = g_PlatformChainDefault;
    g_DisplaySettings = m_SavedSettings;
    Backend_Close();
  }
  // The recorded steps from `first` on, without the per-frame job and Steam
  // pumps.
  static std::vector<std::string> Steps(u32 first = 0) {
    std::vector<std::string> out;
    for (size_t i = first; i < g_Record.log.size(); ++i)
      if (g_Record.log[i] != "jobUpdate" && g_Record.log[i] != "steamUpdate") out.push_back(g_Record.log[i]);
    return out;
  }
  static std::string TempPath(const std::string& name) {
    // Per process: CTest runs the cases of this binary side by side.
    return std::string(::testing::TempDir()) + "quelt_platform_" + std::to_string(getpid()) + "_" + name;
  }
  DisplaySettings m_SavedSettings = {};
};
