// Input actions and touch over the headless raw device state, with a fresh
// per-user folder for config_game.ini and the game's state globals reset.
#pragma once
#include <ftw.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/foundation/actions.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/zone/zone.h"
#include "source/os/linux/backend.h"
#include "source/os/linux/config.h"
#include "source/os/linux/file.h"
#include "source/os/linux/input.h"
#include "source/os/linux/platform.h"

enum : u16 {
  XPAD_UP = 0x0001, XPAD_DOWN = 0x0002, XPAD_LEFT = 0x0004, XPAD_RIGHT = 0x0008,
  XPAD_START = 0x0010, XPAD_BACK = 0x0020, XPAD_LB = 0x0100, XPAD_RB = 0x0200,
  XPAD_A = 0x1000, XPAD_B = 0x2000, XPAD_X = 0x4000, XPAD_Y = 0x8000,
};
enum : u32 { MOUSE_LEFT_BIT = 1, MOUSE_MIDDLE_BIT = 2, MOUSE_RIGHT_BIT = 4 };
// Keyboard rows (engine key codes).
enum : u32 {
  // These are indexes into g_KeyTable, not into raw_->keys: PressRow and ReleaseRow take the row's
  // virtualKey first. Writing raw_->keys[ROW_A] directly would press some other key.
  ROW_BACKSPACE = 0, ROW_RETURN = 3, ROW_ESCAPE = 12, ROW_SPACE = 17, ROW_LEFT = 22, ROW_UP = 23,
  ROW_RIGHT = 24, ROW_DOWN = 25, ROW_DELETE = 31, ROW_A = 43, ROW_D = 46, ROW_S = 61, ROW_W = 65,
  ROW_RSHIFT = 111, ROW_LCTRL = 112, ROW_J = 52,
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quelt_ui_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const char* xdg = getenv("XDG_DATA_HOME");
    // A variable that is set but empty differs from one that is not set, so the flag is kept
    // beside the text. The text is copied because setenv below may overwrite the storage getenv
    // points to.
    hadXdg_ = xdg != nullptr;
    savedXdg_ = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    char folder[FILE_PATH_MAX];
    // Comes after the setenv, so the folder is worked out under root_ and not under the real
    // user's data.
    ASSERT_EQ(UserPath_GetFolder(folder, sizeof folder, 1), 0);

    raw_ = Backend_HeadlessInput();
    memset(raw_, 0, sizeof *raw_);
    raw_->cursorValid = 1;
    g_WindowActive = 1;
    g_OverlayActive = 0;
    SetClient(1000, 1000);
    g_WarpPending = 0;
    savedDisplay_ = g_DisplaySettings;
    g_Widescreen = 0;
    g_GameState = 0;
    g_ScreenPhase = g_RoundState = g_MinigamePauseActive = 0;
    g_Paused = g_BriefingCountdown = g_ZoneCompleteCountdown = 0;
    g_PadWasUsed = 1;
    g_XpadderMode = 0;
    g_Touch = {};
    g_TouchPrev = {};
    g_SwipeSpeed = 0.0f;
    g_LastSwipeDir = 0;
    g_TouchSwiped = 0;
  }
  void TearDown() override {
    Input_Shutdown();
    memset(raw_, 0, sizeof *raw_);
    g_DisplaySettings = savedDisplay_;
    g_GameState = 52;
    if (hadXdg_) setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    // FTW_DEPTH visits the contents before their folder, since remove fails on a folder that still
    // holds files. FTW_PHYS keeps the walk from following symbolic links out of root_. A non-zero
    // result from remove ends the walk.
    nftw(root_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }

  // Writes config_game.ini (nullptr: none) and runs Action_Init.
  void InitWith(const char* configText) {
    WriteConfig(configText);
    Action_Init();
  }
  void WriteConfig(const char* configText) {
    char path[FILE_PATH_MAX];
    // ASSERT macros return from the function they stand in, so helpers that use them must return
    // void.
    ASSERT_EQ(UserPath_Build("config_game.ini", path, sizeof path), 0);
    // Removed first so that nullptr really means no file, even after an earlier call in the same
    // test wrote one.
    remove(path);
    if (configText) {
      FILE* f = fopen(path, "wb");
      ASSERT_NE(f, nullptr);
      fputs(configText, f);
      fclose(f);
    }
  }

  void SetClient(i32 w, i32 h) {
    // The client rectangle and the platform size are kept equal; a test that changes only one
    // would give the input code two different window sizes.
    g_ScreenClientRect = {0, 0, w, h};
    g_PlatformState.width = (u32)w;
    g_PlatformState.height = (u32)h;
  }
  // Lets go of keys, mouse buttons and the first pad, which also counts as unplugged afterwards.
  // The cursor keeps its place and stays valid.
  void ReleaseAll() {
    memset(raw_->keys, 0, sizeof raw_->keys);
    raw_->mouseButtons = 0;
    raw_->padConnected[0] = 0;
    raw_->pads[0] = {};
  }
  void PressRow(u32 row) { raw_->keys[g_KeyTable[row].virtualKey] = 1; }
  void ReleaseRow(u32 row) { raw_->keys[g_KeyTable[row].virtualKey] = 0; }
  // Calling this plugs the pad in, even if the caller writes nothing through the reference. The
  // reference points into the raw state, so later changes to it are seen by the next Frame.
  BackendPadState& Pad() {
    raw_->padConnected[0] = 1;
    return raw_->pads[0];
  }
  void PlaceCursor(i32 x, i32 y) {
    raw_->cursorX = x;
    raw_->cursorY = y;
  }
  // One frame of the tick's input steps.
  static void Frame() {
    Action_Poll();
    Touch_Poll();
  }

  // The set flags of g_Input by name, space-separated, in field order.
  static std::string Flags(const InputState& s) {
    // Reads the state passed in, so a saved copy works as well as g_Input. With left and fire set
    // the result is "left fire"; with nothing set it is the empty string.
    struct F { const char* name; i32 value; };
    const F flags[] = {{"left", s.left}, {"right", s.right}, {"up", s.up}, {"down", s.down},
                       {"map", s.map}, {"boost", s.boost}, {"back", s.back}, {"start", s.start},
                       {"drop_teleport", s.drop_teleport}, {"teleport", s.teleport}, {"fire", s.fire},
                       {"bomb", s.bomb}};
    std::string out;
    for (const F& f : flags) {
      if (!f.value) continue;
      if (!out.empty()) out += ' ';
      out += f.name;
    }
    return out;
  }

  BackendRawInput* raw_ = nullptr;
  std::string root_;

 private:
  std::string savedXdg_;
  bool hadXdg_ = false;
  DisplaySettings savedDisplay_{};
};
