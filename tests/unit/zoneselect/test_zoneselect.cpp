// The zone-select screen run frame by frame: moves, unlocking, the displayed
// XP and medal, the hidden combination, the map panel and back.
#include <string>
#include <vector>

#include "../spine/spine_fixture.h"
#include "game/foundation/buttons.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/zone/zonetable.h"

namespace {

class ZoneSelectTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    g_GameState = GAME_CHOOSE_LEVEL;
    g_TotalXp = 0;
    g_MiniMapShown = 0;
    g_MiniMapSlide = ZONE_SELECT_SLIDE_HIDDEN;
    g_ZoneSelectHoldLeft = g_ZoneSelectHoldRight = 0;
    // With the stick times and g_FrameDelta at zero and the timer fixed at 8, the clock stands
    // still unless StepFrames is told to run it. D-pad tests therefore depend on frame counts
    // alone.
    g_ZoneSelectStickTime = g_ZoneSelectStepTime = 0.0f;
    g_FcDesktopNewArt = 0;
    g_CheatMapPreview = 0;
    g_FrameDelta = 0.0f;
    g_FrameTimerLast = 8.0f;
  }
  // One frame of the screen with this frame's input.
  static void Frame(const InputState& in) {
    // The previous input must be saved before it is replaced, or a press could not be told from a
    // held button.
    g_InputPrev = g_Input;
    g_Input = in;
    ZoneSelect_Update();
  }
  // The frames (from 0) on which the cursor moved while the input was held.
  static std::vector<i32> StepFrames(const InputState& in, i32 frames, bool clock) {
    // Frame numbers start from 0 on each call, but g_Input is not cleared, so a second call with
    // the same input continues the hold instead of pressing again.
    std::vector<i32> steps;
    for (i32 f = 0; f < frames; ++f) {
      if (clock) {  // a clock of 1/32 s frames: every sum is exact
        g_FrameDelta = 1.0f / 32.0f;
        g_FrameTimerLast = 8.0f + static_cast<float>(f) / 32.0f;
      }
      const i32 before = g_ZoneSelectCursor;
      Frame(in);
      if (g_ZoneSelectCursor != before) steps.push_back(f);
    }
    return steps;
  }
  // Returns 1 for the first active sprite with this definition. When there is none, x and y keep
  // the values the caller gave them.
  static i32 SpriteAt(i32 definition, float* x = nullptr, float* y = nullptr) {
    for (const SpriteRecord& s : g_SpritePool)
      if (s.active && s.definition == definition) {
        if (x) *x = s.x;
        if (y) *y = s.y;
        return 1;
      }
    return 0;
  }
  static std::string Queued(void) {
    std::string s;
    for (const GlyphQuad& g : g_Text.glyphs)
      if (g.used) s += static_cast<char>(g.character);
    return s;
  }
};

TEST_F(ZoneSelectTest, HeldDpadStepsAfterSeventeenFramesThenEveryThird) {
  // Frames 0 to 26 are run, just enough to see the wait of 17 frames and three repeats after it.
  InputState right{};
  right.right = 1;
  const std::vector<i32> first = StepFrames(right, 27, false);
  EXPECT_EQ(first, (std::vector<i32>{0, 17, 20, 23, 26}));
  StepFrames(right, 400, false);
  EXPECT_EQ(g_ZoneSelectCursor, ZONE_SELECT_LAST);

  const struct {
    // Designer access opens position 0; without it the cursor stops at 1. Sixty frames leave ample
    // time for the three steps down from 3.
    i32 designer, lowest;
  } cases[] = {{0, 1}, {1, 0}};
  for (const auto& c : cases) {
    g_CheatDesignerAccess = c.designer;
    g_ZoneSelectCursor = 3;
    // Clearing the input makes the left press a new one for each case instead of a continued hold.
    g_Input = {};
    InputState left{};
    left.left = 1;
    StepFrames(left, 60, false);
    EXPECT_EQ(g_ZoneSelectCursor, c.lowest) << "designer " << c.designer;
  }
}

TEST_F(ZoneSelectTest, StickStepsOnTheClockFasterAfterAThirdOfASecond) {
  // At 1/32 s a frame, five frames make 0.15625 s, the first count past 0.15, and two make 0.0625
  // s, the first past 0.055. That gives the gap of 5 at the start and the gaps of 2 at the end.
  InputState stick{};
  stick.lx = 12.8f;
  // 0.15 s apart at first; once held 0.3 s, 0.055 s apart.
  EXPECT_EQ(StepFrames(stick, 16, true), (std::vector<i32>{0, 5, 9, 11, 13, 15}));
  // Letting go starts the timing afresh.
  Frame(InputState{});
  EXPECT_EQ(g_ZoneSelectStickTime, 0.0f);
  stick.lx = -12.8f;
  // The six steps to the right leave room for two to the left, so the lower end cannot cut the
  // count short.
  const i32 at = g_ZoneSelectCursor;
  EXPECT_EQ(StepFrames(stick, 6, true), (std::vector<i32>{0, 5}));
  EXPECT_EQ(g_ZoneSelectCursor, at - 2);
}

TEST_F(ZoneSelectTest, ReachingTheXpUnlocksTheZoneOnThatFrame) {
  // Zone 2 opens at 50 XP, so 49 must change nothing. The new-art flag follows the rank and not
  // the unlock: zone 12 opens and requests a save but raises no flag.
  const struct {
    i32 zone, xp, unlocks, newArt;
  } cases[] = {
      {2, 49, 0, 0},
      {2, 50, 1, 1},   // rank 1 -> 2
      {12, 650, 1, 0}, // zone 12 does not raise the rank
      {21, 5000, 1, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    g_ZoneSelectCursor = c.zone;
    // The total is set directly instead of being summed from the profile, so the zones need no XP
    // of their own.
    g_TotalXp = c.xp;
    Frame(InputState{});
    EXPECT_EQ(Profile_GetSlotWord(c.zone, ZONE_WORD_STATE), c.unlocks) << "zone " << c.zone;
    EXPECT_EQ(g_SaveRequest, c.unlocks) << "zone " << c.zone;
    EXPECT_EQ(g_FcDesktopNewArt, c.newArt) << "zone " << c.zone;
    const std::string text = Queued();
    // The locked line must be gone on the very frame that unlocks the zone, so the unlock has to
    // come before the text is drawn.
    EXPECT_EQ(text.find("ZONELOCKED:") != std::string::npos, !c.unlocks) << text;
  }
}

TEST_F(ZoneSelectTest, DisplayedXpAndMedalFollowTheBestValues) {
  // Zone 1: survivors 20 / 40 / 55, times 500 / 75 / 40, scores 5000 / 6000 / 8250.
  const struct {
    // Medal sprites run from 49 to 57 as three groups of three: 49 + 3 + 1 = 53, 49 + 0 = 49 and
    // 49 + 6 + 2 = 57.
    i32 score, time, rescues, medal;
    const char* xp;
  } cases[] = {
      {5000, 60, 40, 49 + 3 * 1 + 1, "90/150"},
      {0, 200, 0, 49, "40/150"},
      {8250, 40, 55, 49 + 3 * 2 + 2, "150/150"},
  };
  for (const auto& c : cases) {
    SetUp();
    g_ZoneSelectCursor = 1;
    // A stored XP above zero selects the path with a medal. The 30 itself is not what appears: the
    // text shows 90, 40 or 150, worked out from the best values.
    Profile_SetSlotWord(1, ZONE_WORD_XP, 30);
    Profile_SetSlotWord(1, ZONE_WORD_BEST_SCORE, c.score);
    Profile_SetSlotWord(1, ZONE_WORD_BEST_TIME, c.time);
    Profile_SetSlotWord(1, ZONE_WORD_BEST_RESCUES, c.rescues);
    Frame(InputState{});
    float x = 0, y = 0;
    EXPECT_TRUE(SpriteAt(c.medal, &x, &y)) << c.xp;
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 40.0f);
    EXPECT_NE(Queued().find(c.xp), std::string::npos) << Queued();
  }
  // A zone without XP yet takes its rating and shows no medal.
  SetUp();
  g_ZoneSelectCursor = 1;
  Profile_SetSlotWord(1, ZONE_WORD_BEST_SCORE, 8250);
  Profile_SetSlotWord(1, ZONE_WORD_BEST_TIME, 40);
  Profile_SetSlotWord(1, ZONE_WORD_BEST_RESCUES, 55);
  Frame(InputState{});
  // The rating is written to the profile, not only shown, which is why the save data must be
  // marked dirty.
  EXPECT_EQ(Profile_GetSlotWord(1, ZONE_WORD_XP), 150);
  EXPECT_EQ(g_SaveDirty, 1);
  for (i32 medal = 49; medal <= 57; ++medal) EXPECT_FALSE(SpriteAt(medal)) << medal;
}

TEST_F(ZoneSelectTest, HiddenCombinationOnZone42UnlocksMissionTwenty) {
  InputState combo{};
  // All four buttons have to be held together. The test first tries them on zone 41, then without
  // up on zone 42, and neither may unlock anything.
  combo.map = combo.boost = combo.teleport = combo.up = 1;
  g_ZoneSelectCursor = 41;
  Frame(combo);
  EXPECT_FALSE(Medal_IsUnlocked(114));
  g_ZoneSelectCursor = 42;
  InputState three = combo;
  three.up = 0;
  Frame(three);
  EXPECT_FALSE(Medal_IsUnlocked(114));
  Frame(combo);
  EXPECT_TRUE(Medal_IsUnlocked(114));
  // The single combination sets both medals, 114 and 134.
  EXPECT_TRUE(Medal_IsUnlocked(134));
  EXPECT_NE(Queued().find("CONGRATULATIONS!"), std::string::npos);
}

TEST_F(ZoneSelectTest, MapPreviewPanelSlidesOnlyWithTheCheat) {
  InputState drop{};
  drop.drop_teleport = 1;
  Frame(drop);
  // The empty frame releases the button, so the next drop is a new press.
  Frame(InputState{});
  EXPECT_EQ(g_MiniMapShown, 0);
  EXPECT_EQ(g_MiniMapSlide, -10);
  EXPECT_NE(Queued().find("TOTALXP:00000"), std::string::npos);

  g_CheatMapPreview = 1;
  Frame(drop);
  EXPECT_EQ(g_MiniMapShown, 1);
  // The press already moves the panel on its own frame, from -10 to -2.
  EXPECT_EQ(g_MiniMapSlide, -2);
  // Reaching 206 takes 26 more steps of 8, so 40 frames are enough for the panel to come to rest.
  for (i32 f = 0; f < 40; ++f) Frame(InputState{});
  EXPECT_EQ(g_MiniMapSlide, ZONE_SELECT_SLIDE_SHOWN + 2);  // 8 a frame from -10: 198, then 206
  EXPECT_EQ(Queued().find("TOTALXP"), std::string::npos);
  EXPECT_EQ(Queued().find("OBJECTIVES"), std::string::npos) << "hidden under the panel";
  EXPECT_EQ(Queued().find("ZONE1"), std::string::npos) << Queued();
  EXPECT_NE(Queued().find("SELECT"), std::string::npos) << "the buttons stay";
  i32 quads = 0;
  for (const QuadRecord& q : g_Prim.quads) quads += q.used;
  EXPECT_GE(quads, 4);
  // A second press closes the panel. The way back is 216 units, exactly 27 steps of 8, so it ends
  // on -10.
  Frame(drop);
  for (i32 f = 0; f < 40; ++f) Frame(InputState{});
  EXPECT_EQ(g_MiniMapSlide, -10);
}

TEST_F(ZoneSelectTest, BackLeadsToTheMenuOrTheMissions) {
  // Only a current zone above 50 leads back to the missions; 50 itself still belongs to the main
  // zones.
  const struct {
    i32 current, state;
  } cases[] = {{0, GAME_MENU}, {50, GAME_MENU}, {51, GAME_MISSIONS}};
  for (const auto& c : cases) {
    SetUp();
    g_CurrentZone = c.current;
    Frame(InputState{});
    // The back button is touch-only: a release over it.
    g_Touch = {};
    g_ButtonLock = 0;
    g_ButtonTouchBlocked = 0;
    g_Touch.x = 34 * 4;
    g_Touch.y = 257 * 4;
    // The touch was down on the last frame and, since g_Touch was just cleared, is up on this one,
    // which makes a release. The lock and the block are cleared first so that they cannot swallow
    // it.
    g_Touch.prevDown = 1;
    Frame(InputState{});
    EXPECT_EQ(g_GameState, c.state) << "current zone " << c.current;
  }
}

}  // namespace
