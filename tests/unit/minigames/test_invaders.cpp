// Invaders: the formation's sweep and descent, bombs by level, the ship's
// fire rate, one shot between two neighbours hitting both, the level
// choice on the intro, and the win that unlocks the desktop icon.
#include "game/flightcomputer/cheats.h"
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

class InvadersTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    Enter(GAME_INVADERS);
    g_ScratchX = 232.0f;
  }
  void Play(i32 level = 1) {
    g_MinigameLevel = level;
    Frame({});
    Activate(8);
    ASSERT_EQ(g_RoundState, 1);
  }
  // Only the given invaders, as they will stand after this frame's step.
  static void Only(std::initializer_list<InvaderRecord> list) {
    for (InvaderRecord& v : g_Invaders) v = {};
    i32 i = 0;
    for (InvaderRecord v : list) {
      v.x -= static_cast<float>(g_MinigameDir);
      g_Invaders[i++] = v;
    }
  }
  static i32 Shots(i32 kind) {
    i32 n = 0;
    for (const InvaderShot& s : g_InvaderShots) n += s.used && s.kind == kind ? 1 : 0;
    return n;
  }
};

TEST_F(InvadersTest, FormationBuiltByLevel) {
  Play(3);
  i32 rows[4] = {}, used = 0;
  for (const InvaderRecord& v : g_Invaders) {
    if (!v.used) continue;
    used += 1;
    EXPECT_EQ(v.hitPoints, 3);
    const i32 row = v.y < 20 ? 0 : v.y < 50 ? 1 : v.y < 90 ? 2 : 3;
    rows[row] += 1;
    if (row == 0) {
      EXPECT_EQ(v.kind, 11);
    }
  }
  EXPECT_EQ(used, INVADER_RECORDS);
  EXPECT_EQ(rows[0], 10);
  EXPECT_EQ(rows[1], 11);
  EXPECT_EQ(rows[2], 10);
  EXPECT_EQ(rows[3], 11);
}

TEST_F(InvadersTest, SweepsOneUnitAFrameAndStepsDownAtTheEdge) {
  Play();
  // The second row's first invader starts at x 20 and the sweep goes left.
  Frames(19);
  EXPECT_EQ(g_Invaders[10].x, 1.0f);
  EXPECT_EQ(g_Invaders[10].y, 44.0f);
  Frame({});
  EXPECT_EQ(g_Invaders[10].x, 0.0f);
  EXPECT_EQ(g_Invaders[10].y, 45.0f) << "every record moves down one";
  EXPECT_EQ(g_MinigameDir, 1);
  // An invader below y 240 loses at once.
  g_Invaders[0].y = 240.5f;
  Frame({});
  EXPECT_EQ(g_RoundState, 2);
  EXPECT_EQ(SoundPlayed(23), 1);
}

TEST_F(InvadersTest, BombOddsAndSpeedByLevel) {
  const struct {
    i32 level;
    i32 divisor;
    float dy;
  } cases[] = {{1, 2000, 0.9f}, {2, 1500, 1.05f}, {3, 1000, 1.2f}, {4, 1000, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Invaders_BombDivisor(c.level), c.divisor);
    Minigame_ResetGlobals();
    SetUp();
    Play(c.level);
    i32 frames = 0;
    while (Shots(INVADER_SHOT_BOMB) == 0 && frames < 2000) Frame({}), ++frames;
    ASSERT_GT(Shots(INVADER_SHOT_BOMB), 0);
    for (const InvaderShot& s : g_InvaderShots) {
      if (!s.used || s.kind != INVADER_SHOT_BOMB) continue;
      EXPECT_FLOAT_EQ(s.dy, c.dy);
      EXPECT_GE(s.dx, -1.0f);
      EXPECT_LT(s.dx, 1.0f);
      const float y = s.y;
      Frame({});
      EXPECT_FLOAT_EQ(s.y, y + 2.0f * c.dy) << "two steps a frame";
      break;
    }
  }
}

TEST_F(InvadersTest, ABombOnTheShipLoses) {
  Play();
  for (InvaderShot& s : g_InvaderShots) s = {};
  g_InvaderShots[0] = {1, g_ScratchX - 8.0f, 226.0f, INVADER_SHOT_BOMB, 0, 0.0f, 0.9f};
  Frame({});
  EXPECT_EQ(g_RoundState, 2);
}

TEST_F(InvadersTest, FiresOnceEveryFortyFramesWhileHeld) {
  Play();
  Only({{1, 20.0f, 10.0f, 4, 1}});  // out of the shots' way
  Frames(81, Held(&InputState::fire));
  EXPECT_EQ(Shots(INVADER_SHOT_PLAYER), 3);
}

TEST_F(InvadersTest, OneShotBetweenNeighboursHitsBoth) {
  // Neighbours at x 100 and 140 with 2 hit points; the shot at y 112 - 2.
  const struct {
    float shotX;
    i32 left, right;  // hits taken
  } cases[] = {{85, 0, 0}, {86.5f, 1, 0}, {126, 1, 0}, {127, 1, 1}, {129.5f, 1, 1}, {130, 0, 1}, {170, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shotX);
    Minigame_ResetGlobals();
    SetUp();
    Play(2);
    Only({{1, 100.0f, 100.0f, 4, 2}, {1, 140.0f, 100.0f, 4, 2}});
    for (InvaderShot& s : g_InvaderShots) s = {};
    g_InvaderShots[0] = {1, c.shotX, 112.0f, INVADER_SHOT_PLAYER, 0, 0.0f, 0.0f};
    Frame({});
    EXPECT_EQ(2 - g_Invaders[0].hitPoints, c.left);
    EXPECT_EQ(2 - g_Invaders[1].hitPoints, c.right);
    EXPECT_EQ(Shots(INVADER_SHOT_PLAYER), c.left || c.right ? 0 : 1);
    EXPECT_EQ(Shots(INVADER_SHOT_SMALL_BANG), c.left + c.right);
  }
}

TEST_F(InvadersTest, TheLastLevelWonUnlocksTheIconAndSaves) {
  Play(4);
  g_InvadersBestLevel = 4;
  Only({{1, 100.0f, 100.0f, 12, 1}});
  for (InvaderShot& s : g_InvaderShots) s = {};
  g_InvaderShots[0] = {1, 108.0f, 112.0f, INVADER_SHOT_PLAYER, 0, 0.0f, 0.0f};
  g_SaveDirty = 0;
  Frame({});  // the invader goes
  EXPECT_EQ(Shots(INVADER_SHOT_LARGE_BANG), 1);
  Frame({});  // none left
  EXPECT_EQ(g_RoundState, 3);
  EXPECT_EQ(g_MinigameLevel, 5);
  EXPECT_EQ(g_InvadersBestLevel, 4);
  EXPECT_TRUE(Medal_IsUnlocked(134));
  EXPECT_TRUE(Medal_IsUnlocked(138));
  EXPECT_EQ(g_SaveDirty, 1);
  // SELECT goes back to the first level's intro.
  Frame({});
  Activate(8);
  EXPECT_EQ(g_RoundState, 0);
  EXPECT_EQ(g_MinigameLevel, 1);
}

TEST_F(InvadersTest, ClearedLevelRaisesTheBestAndTheIntroOffersIt) {
  Play(1);
  Only({});
  Frame({});
  EXPECT_EQ(g_RoundState, 0);
  EXPECT_EQ(g_MinigameLevel, 2);
  EXPECT_EQ(g_InvadersBestLevel, 2);
  // Designer access skips a level with a fresh back.
  g_CheatDesignerAccess = 1;
  Frame({});
  Activate(8);
  Frame(Held(&InputState::back));
  EXPECT_EQ(g_MinigameLevel, 3);
  EXPECT_EQ(g_InvadersBestLevel, 3);
  g_CheatDesignerAccess = 0;
  // The intro's choice: down to 1, up to the best level and no further.
  Tap(&InputState::left);
  Tap(&InputState::left);
  Tap(&InputState::left);
  EXPECT_EQ(g_MinigameLevel, 1);
  EXPECT_EQ(SlotOf(2), -1) << "no left arrow at level 1";
  Tap(&InputState::right);
  Tap(&InputState::right);
  Tap(&InputState::right);
  EXPECT_EQ(g_MinigameLevel, 3);
  Frame({});
  EXPECT_EQ(SlotOf(3), -1) << "no right arrow at the best level";
  EXPECT_GE(SlotOf(2), 0);
}

}  // namespace
