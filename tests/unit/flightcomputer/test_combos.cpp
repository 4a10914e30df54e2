// The hidden combinations of the medal detail, hostiles and comms pages: each
// works with its full hold and does nothing one frame short.
#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

// Plays the hidden button combinations frame by frame through FlightComputer_Update and checks the
// flags and medals they switch. HoldThenPress covers those made of a hold and one press; the
// others feed their own frames, since they count presses or need no new press at all. What matters
// throughout is the pair of current and previous input: a button in both is held, one in the
// current input only is newly pressed.
class ComboTest : public FcTest {
 protected:
  // Runs `frames` frames of page `page` with `held` held, then one frame
  // with `press` newly pressed on top of it.
  static void HoldThenPress(i32 page, i32 medal, InputState held, i32 frames, i32 InputState::*press) {
    g_ScreenPhase = page;
    g_FcSelectedMedal = medal;
    for (i32 f = 0; f < frames; ++f) {
      // The hold is passed as the previous frame too, so that none of its buttons reads as newly
      // pressed.
      Input(held, held);
      FlightComputer_Update();
    }
    InputState now = held;
    now.*press = 1;
    // Cleared just before the press, so that the sound checked afterwards belongs to it.
    ClearSounds();
    Input(now, held);
    FlightComputer_Update();
  }
};

// The frame of the press counts as part of the hold: 299 frames plus that one make 300, which is
// not more than 300, while 300 plus one make 301.
TEST_F(ComboTest, HeldCombinationsNeedMoreThan300Frames) {
  InputState designer{};
  designer.boost = designer.map = 1;
  designer.lx = -12.8f;
  InputState guns{};
  guns.boost = 1;
  guns.ry = 12.8f;
  const struct {
    i32 medal;
    InputState held;
    i32 InputState::*press;
    i32* flag;
  } cases[] = {
      {0, designer, &InputState::teleport, &g_CheatDesignerAccess},
      {10, guns, &InputState::map, &g_CheatExperimentalGun},
      {11, guns, &InputState::map, &g_CheatDualShot},
      {12, guns, &InputState::map, &g_CheatHomingBullets},
      {13, guns, &InputState::map, &g_CheatBendyMap},
  };
  for (const auto& c : cases) {
    SetUp();
    HoldThenPress(FC_PAGE_MEDAL_DETAIL, c.medal, c.held, 299, c.press);  // 300 frames counted: too few
    EXPECT_EQ(*c.flag, 0) << c.medal;
    SetUp();
    HoldThenPress(FC_PAGE_MEDAL_DETAIL, c.medal, c.held, 300, c.press);
    EXPECT_EQ(*c.flag, 1) << c.medal;
    EXPECT_EQ(g_SfxLastPlayed, 1) << c.medal;
    SetUp();
    HoldThenPress(FC_PAGE_MEDAL_DETAIL, c.medal + 1, c.held, 300, c.press);  // another medal's page
    // Medals 10, 11 and 12 are left out because the next medal has a combination with the same
    // hold and press.
    if (c.medal != 10 && c.medal != 11 && c.medal != 12) EXPECT_EQ(*c.flag, 0) << c.medal;
    *c.flag = 0;
  }
  SetUp();
  HoldThenPress(FC_PAGE_MEDAL_DETAIL, 0, designer, 300, &InputState::teleport);
  // This combination also stores the access in the profile and asks for a save.
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_DESIGNER_ACCESS), 1);
  EXPECT_EQ(g_SaveRequest, 1);
  g_CheatDesignerAccess = 0;
}

TEST_F(ComboTest, RetroWorldTakesTenPressesWhileTheHoldLasts) {
  InputState held{};
  held.map = 1;
  held.ry = -12.8f;
  g_ScreenPhase = FC_PAGE_MEDAL_DETAIL;
  g_FcSelectedMedal = 20;
  // One press takes two frames, teleport down and teleport up, with the hold kept in both so that
  // the count is not lost.
  auto press = [&](const InputState& h) {
    InputState now = h;
    now.teleport = 1;
    Input(now, h);
    FlightComputer_Update();
    Input(h, now);
    FlightComputer_Update();
  };
  for (i32 i = 0; i < 9; ++i) press(held);
  Input({});
  FlightComputer_Update();  // letting go starts the count again
  // Eighteen presses so far would be more than enough, but the frame without input split them into
  // nine and nine. Only the next one makes ten in a row.
  for (i32 i = 0; i < 9; ++i) press(held);
  EXPECT_EQ(g_CheatRetroWorld, 0);
  press(held);
  EXPECT_EQ(g_CheatRetroWorld, 1);
  g_CheatRetroWorld = 0;
}

TEST_F(ComboTest, DirectionPressesWithMapHeldToggleTheScreenLooks) {
  const struct {
    i32 medal;
    i32* flag;
  } cases[] = {{30, &g_CheatTvLines}, {31, &g_CheatLeccyGrids}, {32, &g_CheatCornerFlashes}};
  for (const auto& c : cases) {
    SetUp();
    HoldThenPress(FC_PAGE_MEDAL_DETAIL, c.medal, With(&InputState::map), 1, &InputState::up);
    EXPECT_EQ(*c.flag, 1) << c.medal;
    // The flag is still on from the step before, so a wrongly accepted press would switch it off
    // and be seen.
    HoldThenPress(FC_PAGE_MEDAL_DETAIL, c.medal, InputState{}, 1, &InputState::up);  // up alone
    EXPECT_EQ(*c.flag, 1) << c.medal;
    *c.flag = 0;
  }
}

TEST_F(ComboTest, SillyRabbitCountsPressesOnFourMedalPagesInTwoStages) {
  auto presses = [](i32 medal, i32 n) {
    g_ScreenPhase = FC_PAGE_MEDAL_DETAIL;
    g_FcSelectedMedal = medal;
    for (i32 i = 0; i < n; ++i) {
      Input(With(&InputState::teleport));
      FlightComputer_Update();
      Input({}, With(&InputState::teleport));
      FlightComputer_Update();
    }
  };
  // The second set of counts without the first one armed does nothing.
  presses(40, 5);
  presses(41, 9);
  presses(42, 4);
  presses(43, 6);
  EXPECT_EQ(g_CheatSillyRabbitMode, 0);
  FcDesktop_Act(FC_ID_PROGRESS);  // entering from the desktop clears the counts
  // Both rounds add up to the same presses, 5, 9, 4 and 6 on medals 40 to 43. This time they come
  // as 3, 1, 4, 1, which arms the second stage, and then 2, 8 and 5, with none needed on medal 42.
  presses(40, 3);
  presses(41, 1);
  presses(42, 4);
  presses(43, 1);
  EXPECT_EQ(g_MedalComboStage, 1);
  presses(40, 2);
  presses(41, 8);
  presses(43, 5);
  EXPECT_EQ(g_CheatSillyRabbitMode, 1);
  EXPECT_EQ(g_MedalComboCounters[0] + g_MedalComboCounters[1] + g_MedalComboCounters[2], 0);
  g_CheatSillyRabbitMode = 0;
}

TEST_F(ComboTest, TheWarbirdsPageUnlocksThreeMedalsOnceAndKeepsThem) {
  InputState held{};
  held.boost = held.map = held.teleport = 1;
  g_ScreenPhase = 51;  // the wrong page
  // Current and previous input are the same here: holding all three is enough, with no new press.
  Input(held, held);
  FlightComputer_Update();
  EXPECT_EQ(Medal_IsUnlocked(112), 0);
  g_ScreenPhase = 52;
  held.teleport = 0;  // two of the three
  Input(held, held);
  FlightComputer_Update();
  EXPECT_EQ(Medal_IsUnlocked(112), 0);
  held.teleport = 1;
  Input(held, held);
  FlightComputer_Update();
  for (i32 m : {132, 112, 137}) EXPECT_EQ(Medal_IsUnlocked(m), 1) << m;
  EXPECT_EQ(g_SaveRequest, 1);
  g_SaveRequest = 0;
  // The buttons are still held, so the combination matches again, but the medals are already
  // unlocked and no second save is asked for.
  FlightComputer_Update();
  EXPECT_EQ(g_SaveRequest, 0);  // nothing new the second time
}

TEST_F(ComboTest, PreFlightCommsTogglesOnTheListOnly) {
  InputState held{};
  held.boost = held.map = 1;
  HoldThenPress(FC_PAGE_COMMS, 0, held, 1, &InputState::teleport);
  EXPECT_EQ(g_CheatPreFlightComms, 1);
  EXPECT_EQ(g_SfxLastPlayed, 1);
  // With map let go the same press must do nothing. The flag is still 1 from before, so a toggle
  // would show as 0.
  held.map = 0;
  HoldThenPress(FC_PAGE_COMMS, 0, held, 1, &InputState::teleport);
  EXPECT_EQ(g_CheatPreFlightComms, 1);
  g_CheatPreFlightComms = 0;
}

}  // namespace
