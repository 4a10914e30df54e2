// The mission screen: what select does for every mission locked, unlocked
// and with designer access, the moves, and the status of a cleared mission.
#include <string>
#include <vector>

#include "../spine/spine_fixture.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/medals.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"

namespace {

class MissionTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    // Set after the base fixture has run, so these values hold whatever SpineTest::SetUp leaves in
    // the same globals.
    g_GameState = GAME_MISSIONS;
    g_ZoneSelectHoldLeft = g_ZoneSelectHoldRight = 0;
    g_MissionJustCleared = 0;
  }
  // The old input moves to g_InputPrev before the new one is stored, so a button absent from the
  // last frame reads as newly pressed. The argument 0 runs an ordinary frame; the tests pass 1 for
  // the set-up call.
  static i32 Frame(const InputState& in) {
    g_InputPrev = g_Input;
    g_Input = in;
    return MissionSelect_Update(0);
  }
  // Reads the queue only up to its cursor, in queue order. The texts searched for below are
  // written without spaces, as they appear in this string.
  static std::string Queued(void) {
    std::string s;
    for (i32 i = 0; i < g_Text.cursor; ++i)
      if (g_Text.glyphs[i].used) s += static_cast<char>(g_Text.glyphs[i].character);
    return s;
  }
};

// The table is indexed by mission number, so entry 0 is only a filler. Twenty missions in three
// modes give sixty runs.
TEST_F(MissionTest, SelectStartsTheMissionsGameOrZoneOrLeavesWhenLocked) {
  // Next state of an unlocked mission: 1 (zone play of zone n + 50) or a minigame.
  const i32 next[MISSION_COUNT + 1] = {0, 1, 1, 1, GAME_COCONUTS, GAME_TRON, GAME_THRUST, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, GAME_PELMANISM, GAME_BOMBS, GAME_INVADERS};
  enum { LOCKED, UNLOCKED, DESIGNER };
  for (i32 n = 1; n <= MISSION_COUNT; ++n) {
    for (const i32 mode : {LOCKED, UNLOCKED, DESIGNER}) {
      // Run again for each mode, so that the medal unlocked in one pass cannot make the next one
      // count as unlocked.
      SetUp();
      g_ZoneSelectCursor = n;
      g_CheatDesignerAccess = mode == DESIGNER;
      // Raised beforehand so that the 0 expected after a minigame starts shows that the select
      // cleared it.
      g_FlightComputerLaunched = 1;
      // Missions count from 1 and medals from the first constant: mission 1 uses that medal
      // itself, mission 20 the one 19 after it.
      if (mode == UNLOCKED) Medal_Unlock(MEDAL_BONUS_UNLOCK_FIRST - 1 + n);
      EXPECT_EQ(MissionSelect_Update(1), 0);
      ASSERT_EQ(g_GameState, GAME_MISSIONS) << "the set-up only draws";
      InputState fire{};
      fire.fire = 1;
      const i32 result = Frame(fire);
      SCOPED_TRACE(testing::Message() << "mission " << n << " mode " << mode);
      if (mode == LOCKED) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(g_GameState, GAME_OS);
      } else if (next[n] == 1) {
        EXPECT_EQ(result, ZONE_RESULT_START_ZONE);
        // Mission 1 selects zone 51 and mission 20 would be 70, but the minigame missions take the
        // other branch.
        EXPECT_EQ(g_SelectedZone, n + 50);
        EXPECT_EQ(g_GameState, GAME_MISSIONS) << "the tick starts zone play";
      } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(g_GameState, next[n]);
        EXPECT_EQ(g_FlightComputerLaunched, 0);
      }
    }
  }
}

TEST_F(MissionTest, HeldDirectionsRepeatAndTheCursorStaysInRange) {
  // The steps are the frames on which the cursor moves. The d-pad waits 32 frames and then repeats
  // every 6; the stick repeats every 16, so its next step, at 48, falls outside the 45 frames run.
  const struct {
    InputState in;
    std::vector<i32> steps;
  } cases[] = {
      {[] { InputState s{}; s.right = 1; return s; }(), {0, 32, 38, 44}},
      {[] { InputState s{}; s.lx = 12.8f; return s; }(), {0, 16, 32}},
  };
  for (const auto& c : cases) {
    SetUp();
    g_ZoneSelectCursor = 1;
    std::vector<i32> steps;
    for (i32 f = 0; f < 45; ++f) {
      const i32 before = g_ZoneSelectCursor;
      Frame(c.in);
      if (g_ZoneSelectCursor != before) steps.push_back(f);
    }
    EXPECT_EQ(steps, c.steps);
  }
  // The stick case left the cursor on 4. Sixteen more steps, 6 frames apart after the first wait,
  // fit well within 400 frames, so the rest press against the upper end.
  for (i32 f = 0; f < 400; ++f) Frame(cases[0].in);
  EXPECT_EQ(g_ZoneSelectCursor, MISSION_COUNT);
  g_ZoneSelectCursor = 25;
  MissionSelect_Update(1);
  EXPECT_EQ(g_ZoneSelectCursor, 1) << "a cursor outside 1..20 starts at 1";
}

TEST_F(MissionTest, StatusTextsOfLockedClearedAndCoconutsMissions) {
  g_ZoneSelectCursor = 3;  // a blue zone, cleared by its first score target
  MissionSelect_Update(1);
  EXPECT_NE(Queued().find("MISSIONLOCKED"), std::string::npos) << Queued();

  Medal_Unlock(MEDAL_BONUS_UNLOCK_FIRST + 2);
  // Mission 3 is stored in slot 53. The score is one point short of the 43000 target, so the hint
  // must show and the beaten medal must stay locked.
  Profile_SetSlotWord(53, ZONE_WORD_BEST_SCORE, 42999);
  MissionSelect_Update(1);
  EXPECT_NE(Queued().find("BLUEZONE"), std::string::npos) << Queued();
  EXPECT_NE(Queued().find("RESCUESURVIVORS!"), std::string::npos);
  EXPECT_FALSE(Medal_IsUnlocked(MEDAL_BONUS_BEATEN_FIRST + 2));
  Profile_SetSlotWord(53, ZONE_WORD_BEST_SCORE, 43000);
  // The same call draws the status and unlocks the beaten medal; the test itself never unlocks it.
  MissionSelect_Update(1);
  EXPECT_NE(Queued().find("MISSIONCLEARED"), std::string::npos) << Queued();
  EXPECT_EQ(Queued().find("RESCUESURVIVORS!"), std::string::npos) << "no hint once cleared";
  EXPECT_TRUE(Medal_IsUnlocked(MEDAL_BONUS_BEATEN_FIRST + 2));
  bool badge = false;
  for (const SpriteRecord& s : g_SpritePool) badge |= s.active && s.definition == 57;
  EXPECT_TRUE(badge);

  g_ZoneSelectCursor = 4;
  Medal_Unlock(MEDAL_BONUS_UNLOCK_FIRST + 3);
  // The best score is shown with seven digits, so 4321 is padded to 0004321.
  Profile_SetWord(PROFILE_WORD_COCONUTS_BEST, 4321);
  MissionSelect_Update(1);
  EXPECT_NE(Queued().find("HI-SCORE0004321"), std::string::npos) << Queued();
  EXPECT_NE(Queued().find("SPECIALFEATURE"), std::string::npos);
}

}  // namespace
