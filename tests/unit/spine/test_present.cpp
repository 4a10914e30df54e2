// The present geometry, the background fade, the pointer cursor rule and the
// message box.
#include "game/foundation/medals.h"
#include "tests/unit/spine/spine_fixture.h"

namespace {

class PresentTest : public SpineTest {};

TEST_F(PresentTest, GeometryFollowsTheConfiguredWindow) {
  // The scale is the window's aspect over that of 960 x 544, so 1024 x 768 gives 1.3333 / 1.7647 =
  // 0.7556. With widescreen off it stays at 1.0. The large region starts at a width of 1280; the
  // 1279 row pins the edge.
  const struct {
    u32 width, height;
    i32 widescreen;
    i32 regionWidth, regionHeight, texture;
    float scale;
  } cases[] = {
      {1280, 720, 1, 1920, 1088, 2048, 1.0074f},
      {1279, 720, 1, 960, 544, 1024, 1.00662f},
      {1024, 768, 1, 960, 544, 1024, 0.7556f},
      {1280, 720, 0, 1920, 1088, 2048, 1.0f},
      {1920, 0, 1, 1920, 1088, 2048, 1.0f},                      // no height: no stretch, no division by 0
      {static_cast<u32>(-1280), 720, 1, 960, 544, 1024, 1.0f},  // a negative width is not a wide window
      {960, 544, 1, 960, 544, 1024, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " widescreen " << c.widescreen);
    PresentGeometry g;
    Present_ComputeGeometry(c.width, c.height, c.widescreen, &g);
    EXPECT_EQ(g.regionWidth, c.regionWidth);
    EXPECT_EQ(g.regionHeight, c.regionHeight);
    EXPECT_EQ(g.textureSize, c.texture);
    EXPECT_EQ(g.highDefinition, c.texture == 2048 ? 1 : 0);
    EXPECT_NEAR(g.scale, c.scale, 1e-4f);
    // Both sizes fill the same share of their texture: 1920 / 2048 and 960 / 1024 are 0.9375, 1088
    // / 2048 and 544 / 1024 are 0.53125.
    EXPECT_FLOAT_EQ(g.u, 0.9375f);
    EXPECT_FLOAT_EQ(g.v, 0.53125f);
  }
}

TEST_F(PresentTest, QuadSpansTheClipSpaceWidthAndTheScaledHeight) {
  PresentGeometry g;
  Present_ComputeGeometry(1024, 768, 1, &g);
  float v[24];
  Present_BuildVertices(g, v);
  // Four vertices of six floats: x, y, 0, 1, u, v, in the order bottom left, top left, top right,
  // bottom right. v grows upwards together with y.
  const float want[24] = {-1, -g.scale, 0, 1, 0,      0,      -1, g.scale, 0, 1, 0,      0.53125f,
                          1,  g.scale,  0, 1, 0.9375f, 0.53125f, 1,  -g.scale, 0, 1, 0.9375f, 0};
  for (i32 i = 0; i < 24; ++i) EXPECT_FLOAT_EQ(v[i], want[i]) << i;
}

TEST_F(PresentTest, BackgroundFadeStepsByMode) {
  // The fast modes move by 40 a frame and the slow ones by 10, and stop after passing their limit
  // without being clamped to it: 19 x 40 takes -480 to 280, where 30 frames also end. An unknown
  // mode such as 9 leaves the value alone.
  const struct {
    i32 mode, from, frames, to;
  } cases[] = {
      {BG_FADE_SET, -480, 1, 255},  {BG_FADE_IN, -480, 19, 280}, {BG_FADE_IN, -480, 30, 280},
      {BG_FADE_IN_SLOW, 250, 2, 270}, {BG_FADE_OUT, 255, 30, -505}, {BG_FADE_OUT_SLOW, -470, 3, -490},
      {BG_FADE_HOLD, 17, 5, 17},    {9, 17, 5, 17},
  };
  for (const auto& c : cases) {
    g_BgFadeMode = c.mode;
    g_BgFade = c.from;
    for (i32 i = 0; i < c.frames; ++i) BgFade_Step();
    EXPECT_EQ(g_BgFade, c.to) << "mode " << c.mode << " from " << c.from;
  }
  g_BgFadeMode = BG_FADE_HOLD;
}

TEST_F(PresentTest, CursorIsHiddenInFreeFlightAndShownOnceThePauseMenuOpens) {
  const struct {
    i32 state, briefing, paused, phase, cursor;
  } cases[] = {
      {GAME_PLAY, 0, 0, 0, 0}, {GAME_PLAY, 0, 1, 0, 1}, {GAME_PLAY, 3, 0, 0, 1},
      {GAME_MENU, 0, 0, 0, 1}, {GAME_OS, 0, 0, 55, 0},
  };
  for (const auto& c : cases) {
    g_GameState = c.state;
    g_BriefingCountdown = c.briefing;
    g_Paused = c.paused;
    g_ScreenPhase = c.phase;
    EXPECT_EQ(Render_CursorWanted(), c.cursor) << "state " << c.state << " paused " << c.paused;
  }
  // The menu row of the table wants a cursor; with this flag raised the expected answer is 0.
  g_TitleFirstFrame = 1;
  g_GameState = GAME_MENU;
  EXPECT_EQ(Render_CursorWanted(), 0);
  g_Paused = 0;
  g_BriefingCountdown = 0;
}

TEST_F(PresentTest, MessageBoxHoldsTheTickAndClosesOnTheCancelFrame) {
  // Longer than the box can hold: 263 of the 400 characters are kept.
  std::string longText(400, 'x');
  g_GameState = GAME_MENU;
  MsgBox_Show(longText.c_str());
  EXPECT_EQ(g_MsgBoxShown, 1);
  EXPECT_EQ(std::string(g_MsgBoxText).size(), 263u);
  EXPECT_EQ(MsgBox_Update(), 1);
  EXPECT_EQ(g_MsgBoxShown, 1);
  // While it is up no screen runs: a back press does not reach the menu.
  const i32 played = Profile_GetSlotValue(PROFILE_VALUE_TIME_PLAYED);
  // Fire does not close the box, since the update after the next press still finds it up. The
  // unchanged play time shows that the tick stopped at the box.
  Press(&InputState::fire);
  Game_Tick(0.0f);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TIME_PLAYED), played);
  Press(&InputState::bomb);
  // Read before the closing update, so that the one transition counted below belongs to the close.
  const i32 transitions = Profile_GetSlotValue(PROFILE_VALUE_TRANSITIONS);
  EXPECT_EQ(MsgBox_Update(), 1);  // the closing frame still ends the tick
  EXPECT_EQ(g_MsgBoxShown, 0);
  EXPECT_EQ(g_GameState, GAME_MENU);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TRANSITIONS), transitions + 1);  // the menu was rebuilt
  EXPECT_EQ(MsgBox_Update(), 0);
}

}  // namespace
