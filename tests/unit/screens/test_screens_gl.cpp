// The real game run headless in-process, with each of a few screens set up
// at a chosen frame and screenshotted: the zone-select map panel, mission 4
// and the ending's first page, flight and burst. With
// QUELT_SCREENS_SCREENSHOT=FOLDER the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/frontend/zoneselect.h"
#include "source/os/linux/backend_ops.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/platform_chain.h"
#include "tests/support/png_read.h"

namespace {

// A copy of the default platform chain with its game tick replaced drives the whole run.
// Platform_Main calls ScreensTick each frame, and that function writes game globals at the frames
// numbered here before handing on to the real tick. The platform saves pictures at the frames in
// k_Shots, which the test reads back once the run is over. The two sets of numbers depend on each
// other, so moving a set-up frame may mean moving its shot.
enum {
  ZONE_PANEL = 30,
  MISSION_4 = 65,
  ENDING_PAGE = 70,
  ENDING_FLIGHT = 76,
  FLIGHT_END = 111,  // the flight cut short: its last frame next
  ENDING_BURST = 114,
  LAST = 125,
};

struct Shot {
  const char* name;
  i32 frame;
};
// Each shot falls after its own set-up and before the next one: 62 lies between 30 and 65, and 110
// is the last frame before FLIGHT_END changes the timer. The highest must stay below LAST.
const Shot k_Shots[] = {
    {"zone select map panel", 62}, {"mission 4", 68}, {"ending step 0", 73},
    {"ending step 7", 110},        {"ending step 9", 124},
};

// A miniature map with a shaft of solid walls up the middle.
void FillMiniMap(void) {
  for (i32 row = 0; row < ZONE_MINIMAP_ROWS; ++row)
    for (i32 column = 0; column < ZONE_MINIMAP_COLUMNS; ++column) {
      // The left wall zigzags with a period of 16 rows: 18 at row 0, 25 at row 7, 26 at row 8,
      // back to 19 at row 15. The gap is 25 columns wide, 18 to 42 on row 0.
      const i32 left = 18 + (row % 16 < 8 ? row % 8 : 8 - row % 8);
      const bool wall = column < left || column > left + 24;
      const u16 tile = wall ? 1 : ZONE_MINIMAP_EMPTY;
      u8* p = g_MiniMapBuffer + 2 * (ZONE_MINIMAP_COLUMNS * row + column);
      // Cells are two bytes, low byte first, whatever the host's byte order.
      p[0] = static_cast<u8>(tile);
      p[1] = static_cast<u8>(tile >> 8);
    }
}

void ScreensTick(float seconds) {
  const i32 frame = static_cast<i32>(Platform_GetFrameCount());
  // The state is stored first because Frontend_EnterState sets up whichever screen g_GameState
  // names.
  auto enter = [](i32 state) {
    g_TitleActive = 0;
    g_GameState = state;
    Frontend_EnterState();
  };
  switch (frame) {
    case ZONE_PANEL:
      Profile_SetSlotWord(1, ZONE_WORD_XP, 60);
      Profile_SetSlotWord(1, ZONE_WORD_BEST_SCORE, 6200);
      Profile_SetSlotWord(1, ZONE_WORD_BEST_TIME, 70);
      Profile_SetSlotWord(1, ZONE_WORD_BEST_RESCUES, 44);
      g_CheatMapPreview = 1;
      enter(GAME_CHOOSE_LEVEL);
      // Filled after the state set-up, so anything that step leaves in the buffer is overwritten.
      FillMiniMap();
      g_MiniMapShown = 1;
      break;
    case MISSION_4:
      Medal_Unlock(MEDAL_BONUS_UNLOCK_FIRST + 3);
      Profile_SetWord(PROFILE_WORD_COCONUTS_BEST, 12345);
      g_ZoneSelectCursor = 4;
      enter(GAME_MISSIONS);
      break;
    case ENDING_PAGE: enter(GAME_WIN); break;
    case ENDING_FLIGHT:
      g_EndingStep = 7;
      g_EndingTimer = 0;
      break;
    case FLIGHT_END: g_EndingTimer = ENDING_FLIGHT_FRAMES - 1; break;
    case ENDING_BURST: g_EndingStep = 9; break;
    default: break;
  }
  // Goes to the default chain directly: g_PlatformChain.gameTick is this very function and would
  // recurse without end.
  g_PlatformChainDefault.gameTick(seconds);
}

TEST(ScreensGl, ZonePanelMissionAndEndingPages) {
  const char* keep = getenv("QUELT_SCREENS_SCREENSHOT");
  // An empty variable counts as unset. The process id keeps parallel runs in separate folders.
  const std::string shots = keep && *keep ? std::string(keep)
                                          : std::string(::testing::TempDir()) + "quelt_screens_" + std::to_string(getpid());
  std::string frames;
  for (const Shot& s : k_Shots) frames += (frames.empty() ? "" : ",") + std::to_string(s.frame);
  setenv("QUELT_HEADLESS", "1", 1);
  setenv("QUELT_FRAMES", std::to_string(LAST).c_str(), 1);
  setenv("QUELT_SCREENSHOT", shots.c_str(), 1);
  setenv("QUELT_SCREENSHOT_FRAMES", frames.c_str(), 1);
  // Settings inherited from the caller's shell must not alter the run.
  for (const char* name : {"QUELT_INPUT", "QUELT_MSGBOX", "QUELT_TRACE", "QUELT_LOCALTIME", "QUELT_ONLINE"})
    unsetenv(name);
  g_PlatformChain = g_PlatformChainDefault;
  g_PlatformChain.gameTick = ScreensTick;
  const int status = Platform_Main();
  // Restored before any skip or assertion can leave the test.
  g_PlatformChain = g_PlatformChainDefault;
  Backend_Close();
  if (status != 0 && std::string(Platform_GetInitError()).find("EGL") != std::string::npos)
    GTEST_SKIP() << "no EGL: " << Platform_GetInitError();
  ASSERT_EQ(status, 0) << Platform_GetInitError();

  for (const Shot& s : k_Shots) {
    char name[32];
    snprintf(name, sizeof name, "/frame_%05d.png", s.frame);
    u32 width = 0, height = 0;
    const std::vector<u8> rgb = TestPng_ReadRgb(shots + name, &width, &height);
    ASSERT_FALSE(rgb.empty()) << s.name << ": no screenshot";
    // A finished screen: many colours, not one flat fill.
    u32 distinct = 0;
    std::vector<bool> seen(4096);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      // Four bits per channel give 4096 possible keys: (255, 128, 16) becomes 15, 8, 1, which is
      // 3969. Near-identical shades therefore count once.
      const u32 key = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | rgb[i + 2] >> 4;
      if (!seen[key]) ++distinct;
      seen[key] = true;
    }
    EXPECT_GT(distinct, 40u) << s.name;
  }
  if (!(keep && *keep)) (void)!system(("rm -rf " + shots).c_str());
}

}  // namespace
