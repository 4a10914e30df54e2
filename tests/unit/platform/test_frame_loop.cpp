/*
 * Runs Platform_Main from start-up to shutdown and checks the order of steps, the exit status and
 * what each frame sees. The fixture's recording chain logs the engine and game steps, while the
 * window, EGL and GL work is real on the headless backend. Tests act from inside a tick through
 * g_Record.onTick, by posting events or asking to quit, and environment variables set the limits,
 * scripts and captures. These must be set before Platform_Main is called. Afterwards the log, the
 * files and the remaining global state are compared.
 */
#include <GLES2/gl2.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform_fixture.h"
#include "source/os/linux/timer.h"

using Steps_t = std::vector<std::string>;

// The settings are saved twice, once before the window exists and once after. The suffix records
// whether the window and display were up at that moment.
static const Steps_t kStartup = {"hook",       "configLoad", "configSave-platform", "configSave+platform",
                                 "jobInit",    "steamInit",  "inputInit",           "gameInit"};
// Jobs are shut down while the window still exists, and the mouse hook is removed only after it is
// gone.
static const Steps_t kShutdown = {"gameShutdown", "inputShutdown", "steamShutdown", "jobShutdown+platform",
                                  "unhook-platform"};

static Steps_t Concat(std::initializer_list<Steps_t> parts) {
  Steps_t out;
  for (const Steps_t& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The close is posted during tick 3, so frame 3 still renders and swaps. Frame 4 picks it up and
// ends before its tick.
TEST_F(PlatformTest, CloseEventEndsTheFrameBeforeTheTickAndShutsDownInOrder) {
  g_Record.onTick = [](u32 frame) {
    if (frame != 3) return;
    BackendEvent close = {BACKEND_EVENT_CLOSE, 0, 0};
    Backend_HeadlessPostEvent(&close);
  };
  EXPECT_EQ(Platform_Main(), 0);
  Steps_t frames = {"tick1", "render1", "swap1", "tick2", "render2", "swap2", "tick3", "render3", "swap3"};
  EXPECT_EQ(Steps(), Concat({kStartup, frames, kShutdown}));
  // The frame that saw the close still pumped jobs and Steam, then stopped.
  const Steps_t& log = g_Record.log;
  auto swap3 = std::find(log.begin(), log.end(), "swap3");
  ASSERT_NE(swap3, log.end());
  // Read from the raw log, because Steps leaves out the job and Steam pumps that this check is
  // about.
  EXPECT_EQ(Steps_t(swap3 + 1, swap3 + 4), (Steps_t{"jobUpdate", "steamUpdate", "gameShutdown"}));
  EXPECT_EQ(g_PlatformState.quit, 1u);
}

// Unlike a close event, a quit request is noticed at the end of the same frame: frame 2 is still
// drawn and swapped, and no further pump runs.
TEST_F(PlatformTest, QuitRequestedDuringATickEndsAfterThatFramesSwap) {
  g_Record.onTick = [](u32 frame) {
    if (frame == 2) Platform_RequestQuit();
  };
  EXPECT_EQ(Platform_Main(), 0);
  Steps_t frames = {"tick1", "render1", "swap1", "tick2", "render2", "swap2"};
  EXPECT_EQ(Steps(), Concat({kStartup, frames, kShutdown}));
  // The raw entry just before the five shutdown steps. A jobUpdate here would mean that another
  // frame had begun.
  EXPECT_EQ(g_Record.log[g_Record.log.size() - kShutdown.size() - 1], "swap2");
}

// The failing step itself is not undone, only earlier ones: when steamInit fails, jobShutdown runs
// but steamShutdown does not. The hook is removed in every case.
TEST_F(PlatformTest, FailedStartupUnwindsTheStepsAlreadyTakenWithStatusOne) {
  struct Case {
    const char* failing;
    const char* message;
    Steps_t steps;
  } cases[] = {
      {"jobInit", "Job_Init",
       {"hook", "configLoad", "configSave-platform", "configSave+platform", "jobInit", "unhook-platform"}},
      {"steamInit", "Steam_Init",
       {"hook", "configLoad", "configSave-platform", "configSave+platform", "jobInit", "steamInit",
        "jobShutdown+platform", "unhook-platform"}},
      {"gameInit", "Game_Init",
       {"hook", "configLoad", "configSave-platform", "configSave+platform", "jobInit", "steamInit", "inputInit",
        "gameInit", "steamShutdown", "jobShutdown+platform", "unhook-platform"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // Each case needs an empty log, since Steps compares everything recorded so far.
    g_Record = ChainRecord();
    g_Record.failStep = c.failing;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Platform_Main(), PLATFORM_EXIT_STARTUP_FAILED);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Steps(), c.steps);
    EXPECT_NE(err.find(std::string("start-up failed at ") + c.message), std::string::npos) << err;
    // One newline means one line of output, so the failure is reported once and nothing else is
    // printed.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(g_PlatformState.display, EGL_NO_DISPLAY);
    EXPECT_EQ(g_PlatformState.window, nullptr);
  }
}

// Start-up shows an error box and carries on. The click posted in frame 1 is handled in frame 2,
// so by frame 3 the clip has been armed, yet the cursor is not grabbed because there is no hook.
// The removal step still runs at shutdown.
TEST_F(PlatformTest, MissingMouseHookIsReportedAndStartupGoesOnWithoutConfinement) {
  g_Record.hookWorks = 0;
  g_Record.onTick = [](u32 frame) {
    if (frame == 1) {
      Platform_SetCursorClip(1);
      BackendEvent click = {BACKEND_EVENT_LBUTTON_DOWN, 0, 0};
      Backend_HeadlessPostEvent(&click);
    }
    if (frame == 3) {
      EXPECT_EQ(g_ClipArmed, 1u);
      EXPECT_EQ(Backend_HeadlessGrabbed(), 0u);
      Platform_RequestQuit();
    }
  };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Platform_Main(), 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_STREQ(Backend_HeadlessLastBoxCaption(), "Error");
  EXPECT_STREQ(Backend_HeadlessLastBoxText(), "Error : Unable to install mouse hook");
  EXPECT_EQ(Steps().back(), "unhook-platform");
}

TEST_F(PlatformTest, FramesLimitClosesAfterThatManyFramesAndTheTraceHasALinePerFrame) {
  std::string trace = TempPath("trace.txt");
  setenv("QUELT_FRAMES", "5", 1);
  setenv("QUELT_TRACE", trace.c_str(), 1);
  EXPECT_EQ(Platform_Main(), 0);
  EXPECT_EQ(Platform_GetFrameCount(), 5u);
  // Read only after Platform_Main has returned, when the trace is finished.
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("frame=1 state=", 0), 0u) << lines[0];
  EXPECT_EQ(lines[4].rfind("frame=5 state=", 0), 0u) << lines[4];
}

// The variables are checked before the chain starts, so the log stays empty and not even the mouse
// hook is installed.
TEST_F(PlatformTest, BadEnvironmentFailsStartupNamingTheVariable) {
  std::string badScript = TempPath("bad_script.txt");
  {
    std::ofstream out(badScript);
    out << "# fine\n1 key:RETURN 1\n2 key:NOPE 1\n";
  }
  struct Case {
    const char* name;
    const char* value;
    const char* expect;
  } cases[] = {
      {"QUELT_FRAMES", "ten", "QUELT_FRAMES"},
      {"QUELT_LOCALTIME", "2013-12-17 07:30", "QUELT_LOCALTIME"},
      {"QUELT_MSGBOX", "yes,maybe", "maybe"},
      {"QUELT_SCREENSHOT_FRAMES", "1,x", "QUELT_SCREENSHOT_FRAMES"},
      {"QUELT_INPUT", badScript.c_str(), "bad_script.txt:3: unknown control"},
  };
  setenv("QUELT_SCREENSHOT", TempPath("shots").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Record = ChainRecord();
    setenv(c.name, c.value, 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Platform_Main(), PLATFORM_EXIT_STARTUP_FAILED);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    EXPECT_TRUE(g_Record.log.empty());
    // Each case takes back its own variable, or the next one would fail for the wrong reason.
    unsetenv(c.name);
  }
}

// The headless backend refuses fullscreen, and the scripted "yes" accepts a window. The running
// state says windowed while the saved setting stays 1, so the player's choice isn't lost.
TEST_F(PlatformTest, FullscreenRefusedAndYesContinuesWindowedKeepingTheSetting) {
  g_DisplaySettings.fullscreen = 1;
  setenv("QUELT_MSGBOX", "yes", 1);
  g_Record.onTick = [](u32) {
    EXPECT_EQ(g_PlatformState.fullscreen, 0u);
    EXPECT_NE(g_PlatformState.display, EGL_NO_DISPLAY);
    Platform_RequestQuit();
  };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Platform_Main(), 0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_DisplaySettings.fullscreen, 1u);
  EXPECT_STREQ(Backend_HeadlessLastBoxCaption(), g_GameTitle);
  EXPECT_STREQ(Backend_HeadlessLastBoxText(),
               "Your Video Card doesn't support this resolution in fullscreen mode\nRetry in windowed mode?");
  EXPECT_EQ(Backend_HeadlessCursorCount(), 0);
}

// Platform_Main ends the process itself in this case, so no line after it could look at the state.
// An exit handler can, and its stderr text is what EXPECT_EXIT matches.
static void ReportEglAtExit(void) {
  fprintf(stderr, g_PlatformState.display == EGL_NO_DISPLAY ? "[no EGL yet]\n" : "[EGL made]\n");
}

TEST_F(PlatformTest, FullscreenRefusedAndNoExitsWithZeroBeforeAnyEglObject) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  g_DisplaySettings.fullscreen = 1;
  setenv("QUELT_MSGBOX", "no", 1);
  EXPECT_EXIT(
      {
        atexit(ReportEglAtExit);
        Platform_Main();
      },
      ::testing::ExitedWithCode(0), "\\[no EGL yet\\]");
}

// Zero rises to the minimum and 4000000000, too large for a signed 32-bit value, falls to the
// maximum. Only the window gets the clamped size; the settings still hold 0 afterwards.
TEST_F(PlatformTest, WindowSizeIsClampedForTheWindowAndTheSettingKept) {
  EXPECT_EQ(Platform_ClampWindowSize(0), PLATFORM_MIN_WINDOW_SIZE);
  EXPECT_EQ(Platform_ClampWindowSize(640), 640u);
  EXPECT_EQ(Platform_ClampWindowSize(4000000000u), PLATFORM_MAX_WINDOW_SIZE);
  g_DisplaySettings.width = 0;
  g_DisplaySettings.height = 0;
  g_Record.onTick = [](u32) {
    EXPECT_EQ(g_PlatformState.width, PLATFORM_MIN_WINDOW_SIZE);
    EXPECT_EQ(g_PlatformState.height, PLATFORM_MIN_WINDOW_SIZE);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], static_cast<GLint>(PLATFORM_MIN_WINDOW_SIZE));
    Platform_RequestQuit();
  };
  EXPECT_EQ(Platform_Main(), 0);
  EXPECT_EQ(g_DisplaySettings.width, 0u);
  EXPECT_EQ(g_DisplaySettings.height, 0u);
}

// Tick n reads (n - 1) * 1000 / 60 milliseconds, rounded down: 0, 16, 33, and 1000 at tick 61. The
// local time follows the same clock, so tick 60, at 983 ms, is still in second 0 and tick 61 is in
// second 1.
TEST_F(PlatformTest, HeadlessClockAdvancesOneSixtiethPerTickFromAFixedLocalTime) {
  setenv("QUELT_LOCALTIME", "2013-12-17T07:30:00", 1);
  setenv("QUELT_FRAMES", "62", 1);
  // Static so that the lambda can use it without a capture. It outlives the test, so it is cleared
  // in case the test is repeated in one process.
  static std::vector<u64> ms;
  static std::vector<LocalTime> local;
  ms.clear();
  local.clear();
  g_Record.onTick = [](u32) {
    ms.push_back(Timer_GetMilliseconds());
    LocalTime t;
    EXPECT_EQ(Timer_GetLocalTime(&t), 1u);
    local.push_back(t);
  };
  EXPECT_EQ(Platform_Main(), 0);
  ASSERT_EQ(ms.size(), 62u);
  EXPECT_EQ(ms[0], 0u);
  EXPECT_EQ(ms[1], 16u);
  EXPECT_EQ(ms[2], 33u);
  EXPECT_EQ(ms[60], 1000u);
  EXPECT_EQ(local[0].year, 2013);
  EXPECT_EQ(local[0].month, 12);
  EXPECT_EQ(local[0].day, 17);
  EXPECT_EQ(local[0].hour, 7);
  EXPECT_EQ(local[0].minute, 30);
  EXPECT_EQ(local[0].second, 0);
  EXPECT_EQ(local[59].second, 0);
  EXPECT_EQ(local[60].second, 1);
}

// An event of frame N is applied before tick N. The mouse values are fractions of the 320 by 200
// window: 0.5 gives x 160 and 0.25 gives y 50. The close on frame 6 comes before its tick, which
// leaves five entries.
TEST_F(PlatformTest, InputScriptEventsOfFrameNAreWhatTickNReads) {
  std::string script = TempPath("script.txt");
  {
    std::ofstream out(script);
    out << "# press Return on frame 2, release it on 4, close on 6\n"
           "2 key:RETURN 1\n"
           "3 mouse:X 0.5\n"
           "3 mouse:Y 0.25\n"
           "4 key:RETURN 0\n"
           "5 pad1:A 1\n"
           "6 window:close\n";
  }
  setenv("QUELT_INPUT", script.c_str(), 1);
  static std::vector<std::string> seen;
  seen.clear();
  g_Record.onTick = [](u32 frame) {
    i32 x = -1, y = -1;
    Backend_GetCursorPos(&x, &y);
    BackendPadState pad = {};
    i32 padResult = Backend_GetPadState(1, &pad);
    std::ostringstream s;
    // A pad that isn't there prints -1. From frame 5 on button A reads as 4096, which is 0x1000.
    s << frame << ":" << Backend_IsVirtualKeyDown(0x0D) << ":" << x << "," << y << ":"
      << (padResult == 0 ? pad.buttons : -1);
    seen.push_back(s.str());
  };
  EXPECT_EQ(Platform_Main(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0:0,0:-1", "2:1:0,0:-1", "3:1:160,50:-1", "4:0:160,50:-1",
                                            "5:0:160,50:4096"}));
}

// The size posted in tick 1 is in force by tick 2. The viewport, the EGL surface and the client
// rectangle are checked separately, because each could keep the old size while the others change.
TEST_F(PlatformTest, SizeEventResizesTheClientAreaViewportAndSurface) {
  g_Record.onTick = [](u32 frame) {
    if (frame == 1) {
      BackendEvent size = {BACKEND_EVENT_SIZE, 400, 300};
      Backend_HeadlessPostEvent(&size);
      return;
    }
    EXPECT_EQ(Platform_GetWidth(), 400u);
    EXPECT_EQ(Platform_GetHeight(), 300u);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 300);
    EGLint w = 0, h = 0;
    eglQuerySurface(g_PlatformState.display, g_PlatformState.surface, EGL_WIDTH, &w);
    eglQuerySurface(g_PlatformState.display, g_PlatformState.surface, EGL_HEIGHT, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(g_ScreenClientRect.right - g_ScreenClientRect.left, 400);
    Platform_RequestQuit();
  };
  EXPECT_EQ(Platform_Main(), 0);
  EXPECT_EQ(Platform_GetFrameCount(), 2u);
}

#include <png.h>

// Reads an RGB PNG: width, height and the pixels, rows top to bottom.
static bool ReadPng(const std::string& path, u32* width, u32* height, std::vector<u8>* rgb) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, which stores the file's own format here, and before
  // PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGB;
  rgb->resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr)) return false;
  *width = image.width;
  *height = image.height;
  return true;
}

TEST_F(PlatformTest, ScreenshotsHoldThePresentedImageTopRowFirst) {
  std::string folder = TempPath("shots");
  setenv("QUELT_SCREENSHOT", folder.c_str(), 1);
  setenv("QUELT_SCREENSHOT_FRAMES", "2", 1);
  setenv("QUELT_FRAMES", "3", 1);
  // Removes a capture left by an earlier run, which would otherwise hide that none was written.
  std::remove((folder + "/frame_00002.png").c_str());
  g_Record.onTick = [](u32 frame) {
    // Red everywhere, green in the top quarter (GL's y grows upwards).
    glDisable(GL_SCISSOR_TEST);
    // Only frame 2 has a red background, so a capture of another frame would show black instead.
    glClearColor(frame == 2 ? 1.0f : 0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL rows 150 to 199 count from the bottom and are rows 0 to 49 of the PNG. That puts the
    // color change between y 49 and y 50 in the checks below.
    glScissor(0, 150, 320, 50);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  };
  EXPECT_EQ(Platform_Main(), 0);
  u32 w = 0, h = 0;
  std::vector<u8> rgb;
  ASSERT_TRUE(ReadPng(folder + "/frame_00002.png", &w, &h, &rgb));
  EXPECT_EQ(w, 320u);
  EXPECT_EQ(h, 200u);
  auto pixel = [&](u32 x, u32 y) {
    // The rows are packed without padding, three bytes to a pixel.
    const u8* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return (u32(p[0]) << 16) | (u32(p[1]) << 8) | p[2];
  };
  EXPECT_EQ(pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(pixel(319, 49), 0x00FF00u);
  EXPECT_EQ(pixel(0, 50), 0xFF0000u);
  EXPECT_EQ(pixel(319, 199), 0xFF0000u);
  std::FILE* other = std::fopen((folder + "/frame_00003.png").c_str(), "rb");
  EXPECT_EQ(other, nullptr) << "only the listed frames are captured";
  if (other) std::fclose(other);
}

// Each frame's render clears the window to its own red level; the swap
// reads it back. With QUELT_SKIP_DRAW=1 only the screenshot frame and the
// one before it reach the pixels, the others leave the last drawn frame.
TEST_F(PlatformTest, SkipDrawLeavesOnlyTheScreenshotFramesAndTheOneBeforeDrawn) {
  std::string folder = TempPath("skipshots");
  setenv("QUELT_SCREENSHOT", folder.c_str(), 1);
  setenv("QUELT_SCREENSHOT_FRAMES", "4", 1);
  setenv("QUELT_FRAMES", "6", 1);
  static std::vector<int> s_Red;
  s_Red.clear();
  for (const char* skip : {"0", "1"}) {
    setenv("QUELT_SKIP_DRAW", skip, 1);
    g_PlatformChain.gameRenderFrame = [] {
      // The red level is 40 times the frame number, so dividing by 40 gives back the frame that
      // was drawn. Six frames reach 240, still below 255.
      glClearColor(static_cast<float>(Platform_GetFrameCount()) * 40.0f / 255.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    };
    g_PlatformChain.swapBuffers = [] {
      // Read before the real swap, while the frame just rendered is still in the buffer.
      u8 pixel[4] = {};
      glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
      s_Red.push_back(pixel[0] / 40);
      return Platform_SwapBuffers();
    };
    g_Record.onTick = [](u32) { EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE) << "the scissor box outlived a frame"; };
    // Marks where each of the two runs begins in the shared list. In the second run frames 3 and 4
    // are drawn, and frames 5 and 6 still show 4.
    s_Red.push_back(-1);
    EXPECT_EQ(Platform_Main(), 0);
  }
  // Frame 1 leaves the pbuffer's first contents (black).
  EXPECT_EQ(s_Red, (std::vector<int>{-1, 1, 2, 3, 4, 5, 6, -1, 0, 0, 3, 4, 4, 4}));
  std::FILE* shot = std::fopen((folder + "/frame_00004.png").c_str(), "rb");
  EXPECT_NE(shot, nullptr);
  if (shot) std::fclose(shot);
}

// A bad value stops start-up like the other variables do, and the message quotes it.
TEST_F(PlatformTest, SkipDrawTakesOnlyZeroOrOne) {
  setenv("QUELT_FRAMES", "1", 1);
  setenv("QUELT_SKIP_DRAW", "yes", 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Platform_Main(), PLATFORM_EXIT_STARTUP_FAILED);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("QUELT_SKIP_DRAW: \"yes\""), std::string::npos);
  EXPECT_TRUE(Steps().empty()) << "nothing of the chain ran";
}
