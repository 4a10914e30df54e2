// Space coconuts over small fixture maps: rows every 6 frames, the marker's
// countdown, the catching and pulling windows, hazards, the ship's moves,
// the level file's size checks and what a finished game saves.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/foundation/profile.h"
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

class CoconutsTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    Enter(GAME_COCONUTS);
    memset(m_Map, 0, sizeof m_Map);
  }
  // Puts the fixture map in and starts play (SELECT on the intro).
  void Play(void) {
    g_MinigameFileLoaded = 1;  // the intro keeps the fixture
    ASSERT_EQ(Coconuts_SetMap(m_Map, sizeof m_Map), 0);
    Frame({});
    Activate(8);
    ASSERT_EQ(g_ScreenPhase, 1);
  }
  void Cell(i32 row, i32 column, u8 value) { m_Map[row * COCO_MAP_COLUMNS + column] = value; }
  static i32 Used(i32 sprite) {
    i32 n = 0;
    for (const CocoObject& o : g_CocoObjects) n += o.used && o.sprite == sprite ? 1 : 0;
    return n;
  }
  u8 m_Map[COCO_MAP_BYTES];
};

TEST_F(CoconutsTest, TheMarkerEndsTheLevel120FramesLaterAndASecondOneRestartsIt) {
  Cell(498, 0, COCO_MARKER);
  Play();
  Frames(124);  // the marker is read on frame 6
  EXPECT_EQ(g_ScreenPhase, 1);
  EXPECT_EQ(g_MinigameTimer, 1);
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 0);
  EXPECT_EQ(g_MinigameLevel, 2);
  EXPECT_EQ(g_ScratchY, 499.0f);
  EXPECT_EQ(g_MinigameFileLoaded, 0);
  EXPECT_EQ(SoundPlayed(22), 1);

  Minigame_ResetGlobals();
  SetUp();
  Cell(498, 0, COCO_MARKER);
  Cell(490, 19, COCO_MARKER);  // read on frame 6 + 8 x 6
  Play();
  Frames(54 + 118);
  EXPECT_EQ(g_ScreenPhase, 1);
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 0);
}

TEST_F(CoconutsTest, WithoutAMarkerRowZeroRepeatsEverySixFrames) {
  Cell(0, 3, COCO_GOLD);
  Cell(1, 3, COCO_HAZARD);
  Play();
  g_ScratchY = 3.0f;
  Frames(12);
  EXPECT_EQ(g_ScratchY, 1.0f);
  EXPECT_EQ(Used(333), 1);
  Frames(6 * 5);
  EXPECT_EQ(g_ScratchY, 0.0f);
  EXPECT_EQ(Used(341), 5) << "rows read on frames 18, 24, 30, 36 and 42";
  EXPECT_EQ(g_ScreenPhase, 1);
}

TEST_F(CoconutsTest, AHazardOverTheShipEndsTheGame) {
  Cell(498, 9, COCO_HAZARD);  // x 212, falling on the ship at x 232
  Play();
  Frames(63);  // read on frame 6, on the ship's line from frame 64
  EXPECT_EQ(g_ScreenPhase, 1);
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 2);
  EXPECT_EQ(SoundPlayed(23), 1);
  EXPECT_EQ(g_MinigameFileLoaded, 0);
}

TEST_F(CoconutsTest, CatchAndPullWindows) {
  // The ship at x 232 (its point p = 236); the object's place after this
  // frame's fall of 4.
  const struct {
    i32 sprite;
    float x, y;
    i32 score;       // added
    float nx, ny;    // where it ends (when not caught)
  } cases[] = {
      {341, 201, 210, 1000, 0, 0},        // caught: X + 36 just past p
      {341, 200, 210, 0, 204, 214},       // pulled right and down
      {341, 239, 210, 1000, 0, 0},        // caught: X - 4 just short of p
      {341, 240, 210, 0, 236, 214},       // pulled left
      {341, 220, 201, 1000, 0, 0},        // caught at the top of the line window
      {341, 220, 200, 0, 220, 204},       // just above: pulled down only
      {341, 220, 228, 0, 220, 222},       // just below: pulled up by 6
      {159, 220, 220, 5000, 0, 0},        // the gem
      {341, 279, 210, 0, 275, 214},       // the pull's right edge
      {341, 280, 210, 0, 280, 210},       // out of reach
      {341, 220, 173, 0, 220, 177},       // the pull's top edge
      {341, 220, 172, 0, 220, 172},       // out of reach above
      {346, 220, 220, 0, 220, 220},       // exhaust never collides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sprite << " at " << c.x << ", " << c.y);
    Minigame_ResetGlobals();
    SetUp();
    Play();
    for (CocoObject& o : g_CocoObjects) o.used = 0;
    g_CocoObjects[100] = {1, c.x, c.y - 4.0f, c.sprite, 0.0f};
    g_MinigameCounter = 0;
    const i32 before = g_MinigameScore;
    Frame({});
    EXPECT_EQ(g_MinigameScore - before, c.score);
    if (c.score) {
      EXPECT_EQ(g_CocoObjects[100].used, 0);
      EXPECT_EQ(SoundPlayed(1), 1);
    } else {
      EXPECT_EQ(g_CocoObjects[100].used, 1);
      EXPECT_EQ(g_CocoObjects[100].x, c.nx);
      EXPECT_EQ(g_CocoObjects[100].y, c.ny);
    }
  }
}

TEST_F(CoconutsTest, ShipMovesBySpeedAndStopsAtTheEdges) {
  const struct {
    float x;
    i32 left, right, boost, fire;
    float nx;
  } cases[] = {
      {232, 1, 0, 0, 0, 226}, {232, 1, 0, 1, 0, 220}, {232, 0, 1, 0, 1, 244}, {232, 1, 1, 0, 0, 232},
      {232, 1, 1, 1, 0, 232}, {0, 1, 0, 0, 0, 0},     {464, 0, 1, 0, 0, 464}, {460, 0, 1, 1, 0, 472},
      {4, 1, 0, 1, 0, -8},    {-8, 0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.left << c.right << c.boost << c.fire);
    Minigame_ResetGlobals();
    SetUp();
    Play();
    g_ScratchX = c.x;
    InputState in = {};
    in.left = c.left;
    in.right = c.right;
    in.boost = c.boost;
    in.fire = c.fire;
    Frame(in);
    EXPECT_EQ(g_ScratchX, c.nx);
  }
}

TEST_F(CoconutsTest, StickMovesTheShipLikeTheActions) {
  Play();
  InputState in = {};
  in.lx = -12.0f;
  Frame(in);
  EXPECT_EQ(g_ScratchX, 226.0f);
  in.lx = 11.0f;
  Frame(in);
  EXPECT_EQ(g_ScratchX, 232.0f);
}

// Level files of a given size in a scratch game folder.
class CocoFileTest : public CoconutsTest {
 protected:
  void SetUp() override {
    CoconutsTest::SetUp();
    char templ[] = "/tmp/quelt_cocoXXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    m_Dir = templ;
    ASSERT_EQ(mkdir((m_Dir + "/data").c_str(), 0755), 0);
    ASSERT_NE(getcwd(m_Old, sizeof m_Old), nullptr);
    ASSERT_EQ(chdir(m_Dir.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(m_Old), 0);
    std::string cmd = "rm -rf '" + m_Dir + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
    CoconutsTest::TearDown();
  }
  void Write(i32 level, size_t size, u8 fill) {
    std::vector<u8> bytes(size, fill);
    char path[64];
    snprintf(path, sizeof path, "data/cocomap%d.dat", level);
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(bytes.data(), 1, size, f), size);
    fclose(f);
  }
  std::string m_Dir;
  char m_Old[4096];
};

TEST_F(CocoFileTest, ShortFilesAreRefusedLongOnesCut) {
  memset(g_CocoMapBuffer, 7, sizeof g_CocoMapBuffer);
  Write(1, COCO_MAP_BYTES - 1, 1);
  EXPECT_EQ(Coconuts_LoadMap(1), -1);
  for (u8 b : g_CocoMapBuffer) ASSERT_EQ(b, 7) << "a short file leaves the buffer as it was";
  EXPECT_EQ(Coconuts_LoadMap(2), -1) << "missing";
  for (u8 b : g_CocoMapBuffer) ASSERT_EQ(b, 7);
  Write(3, COCO_MAP_BYTES + 1, 2);
  EXPECT_EQ(Coconuts_LoadMap(3), 0);
  for (u8 b : g_CocoMapBuffer) ASSERT_EQ(b, 2);
  // From memory, a short map is refused the same way; nothing past its end is read.
  std::vector<u8> shortMap(COCO_MAP_BYTES - 1, 3);
  EXPECT_EQ(Coconuts_SetMap(shortMap.data(), static_cast<u32>(shortMap.size())), -1);
  for (u8 b : g_CocoMapBuffer) ASSERT_EQ(b, 2);
}

TEST_F(CocoFileTest, TheIntroReadsTheLevelFileOnce) {
  Write(1, COCO_MAP_BYTES, 1);
  g_MinigameFileLoaded = 0;
  Frame({});
  EXPECT_EQ(g_MinigameFileLoaded, 1);
  EXPECT_EQ(g_CocoMapBuffer[0], 1);
  Write(1, COCO_MAP_BYTES, 4);
  Frames(3);
  EXPECT_EQ(g_CocoMapBuffer[0], 1) << "not read again in the same intro";
}

TEST_F(CoconutsTest, AWinUnlocksAndSavesEvenBelowTheBestScore) {
  Profile_SetWord(PROFILE_WORD_COCONUTS_BEST, 999999);
  Play();
  g_MinigameLevel = COCO_LEVELS;
  g_MinigameScore = 1000;
  g_MinigameTimer = 1;
  g_SaveDirty = 0;
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 3);
  EXPECT_EQ(g_SaveDirty, 1);
  EXPECT_TRUE(Medal_IsUnlocked(39));
  EXPECT_TRUE(Medal_IsUnlocked(118));
  Frame({});
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_COCONUTS_BEST), 999999);
  ForgetSounds();
  Activate(8);  // CONFIRM
  EXPECT_EQ(g_GameState, GAME_MISSIONS);
  EXPECT_EQ(SoundPlayed(19), 0);
}

TEST_F(CoconutsTest, ALossAboveTheBestKeepsTheScoreAndSaves) {
  Profile_SetWord(PROFILE_WORD_COCONUTS_BEST, 2000);
  Play();
  g_MinigameScore = 3000;
  g_ScreenPhase = 2;
  g_SaveDirty = 0;
  Frame({});
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_COCONUTS_BEST), 3000);
  EXPECT_EQ(g_SaveDirty, 1);
  // SELECT starts again from level 1 with no score.
  g_MinigameLevel = 3;
  Activate(8);
  EXPECT_EQ(g_ScreenPhase, 1);
  EXPECT_EQ(g_MinigameLevel, 1);
  EXPECT_EQ(g_MinigameScore, 0);
}

}  // namespace
