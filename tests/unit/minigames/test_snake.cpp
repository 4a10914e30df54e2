// The snake: moves on every 11th frame by the request standing at the move,
// dies on a reversal even between moves, on a wall or on its own body, and
// wins by eating all 33 ships unless it dies on the same frame.
#include <string>

#include "game/foundation/loc.h"
#include "game/foundation/trophies.h"
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

class SnakeTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    Enter(GAME_TRON);
    // Food out of the way unless a test places it.
    g_SnakeFood[0] = 448;
    g_SnakeFood[1] = 0;
  }
  static float HeadX(void) { return g_SnakeSegments[0].x; }
  static float HeadY(void) { return g_SnakeSegments[0].y; }
};

TEST_F(SnakeTest, MovesEveryEleventhFrameByTheRequestStandingAtTheMove) {
  Frame({});  // frame 1 moves at once, by the start request (left)
  EXPECT_EQ(HeadX(), 192.0f);
  EXPECT_EQ(g_SnakeSegments[0].direction, 2);
  // Two changes between moves (frames 2..11): only the last one counts.
  Frames(3);
  Frames(3, Held(&InputState::up));
  Frames(4, Held(&InputState::left));
  EXPECT_EQ(g_RoundState, 0);
  EXPECT_EQ(HeadX(), 192.0f) << "ten frames of countdown";
  Frame({});  // frame 12
  EXPECT_EQ(HeadX(), 160.0f);
  EXPECT_EQ(HeadY(), 128.0f);
  EXPECT_EQ(g_SnakeSegments[1].x, 192.0f) << "the body follows the head";
  EXPECT_EQ(g_SnakeSegments[2].x, 224.0f);
  // A request on the moving frame waits for the next move.
  Frames(10);
  Frame(Held(&InputState::down));  // frame 23: moves left, then notes down
  EXPECT_EQ(HeadX(), 128.0f);
  EXPECT_EQ(HeadY(), 128.0f);
  Frames(10);
  Frame({});  // frame 34
  EXPECT_EQ(HeadX(), 128.0f);
  EXPECT_EQ(HeadY(), 160.0f);
  EXPECT_EQ(g_SnakeSegments[0].direction, 0);
}

TEST_F(SnakeTest, DeathsByReversalWallAndBody) {
  // A reversal kills on the frame it is asked, even between two moves.
  Frames(3);
  Frame(Held(&InputState::right));
  EXPECT_EQ(g_RoundState, SNAKE_DYING_FRAMES);

  // Left from the start: the head leaves the board at x -32.
  Minigame_ResetGlobals();
  Enter(GAME_TRON);
  g_SnakeFood[0] = 448;
  i32 frames = 0;
  while (g_RoundState == 0 && frames < 200) Frame({}), ++frames;
  EXPECT_EQ(g_RoundState, SNAKE_DYING_FRAMES);
  EXPECT_EQ(HeadX(), -32.0f);
  EXPECT_EQ(frames, 1 + 11 * 7);

  // Left, left, up, right, down: a six-segment snake bites itself.
  Minigame_ResetGlobals();
  Enter(GAME_TRON);
  g_SnakeFood[0] = 448;
  g_SnakeFood[1] = 0;
  g_SnakeLength = 6;
  i32 InputState::*const turns[] = {&InputState::left, &InputState::left, &InputState::up, &InputState::right,
                                    &InputState::down};
  for (auto turn : turns) Frames(11, Held(turn));
  EXPECT_EQ(g_RoundState, 0);
  Frame({});
  EXPECT_EQ(g_RoundState, SNAKE_DYING_FRAMES) << "the head moved onto segment 4";
  i32 bursts = 0;
  for (const SpriteRecord& s : g_SpritePool) bursts += s.active && s.definition == 320 ? 1 : 0;
  EXPECT_EQ(bursts, 6);
  EXPECT_EQ(SoundPlayed(26), 1);
  // Eleven frames of the burst, then the lost screen.
  Frames(10);
  EXPECT_EQ(g_RoundState, 2);
  Frame({});
  EXPECT_EQ(g_RoundState, 1);
}

TEST_F(SnakeTest, EatingGrowsAndTheLastShipWinsAndSaves) {
  g_SnakeFood[0] = 192;
  g_SnakeFood[1] = 128;
  Frame({});
  EXPECT_EQ(g_SnakeShipsLeft, 32);
  EXPECT_EQ(g_SnakeLength, 6);
  EXPECT_EQ(SoundPlayed(1), 1);
  EXPECT_TRUE(g_SnakeFood[0] % 32 == 0 && g_SnakeFood[0] <= 448 && g_SnakeFood[1] % 32 == 0 && g_SnakeFood[1] <= 224);

  g_SnakeShipsLeft = 1;
  g_SnakeFood[0] = 160;
  g_SnakeFood[1] = 128;
  Frames(11);
  EXPECT_EQ(g_RoundState, -1);
  EXPECT_EQ(g_SaveRequest | g_SaveDirty, 1);
  EXPECT_TRUE(Medal_IsUnlocked(119));
  EXPECT_TRUE(Medal_IsUnlocked(43));
  EXPECT_EQ(SoundPlayed(22), 1);
  Frame({});  // the dispatcher turns the request into a save and runs no screen
  EXPECT_EQ(g_SaveDirty, 1);
  Frame({});
  EXPECT_GE(SlotOf(8), 0) << "SELECT plays again";
  Activate(8);
  EXPECT_EQ(g_RoundState, 0);
  EXPECT_EQ(g_SnakeShipsLeft, SNAKE_SHIPS);
  EXPECT_EQ(HeadX(), 224.0f);
}

TEST_F(SnakeTest, DeathOnTheFrameOfTheLastShipLoses) {
  g_SnakeShipsLeft = 1;
  g_SnakeFood[0] = 192;
  g_SnakeFood[1] = 128;
  // A reversal on the very frame the head reaches the last ship.
  Frame(Held(&InputState::right));
  EXPECT_EQ(g_SnakeShipsLeft, 0);
  EXPECT_EQ(g_RoundState, SNAKE_DYING_FRAMES);
}

TEST_F(SnakeTest, RatingByShipsLeft) {
  const struct {
    i32 left;
    const char* rating;
  } cases[] = {{33, "WORST EVER"}, {1, "SO CLOSE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_STREQ(Loc_Get(LOC_RATINGS, SNAKE_SHIPS - c.left), c.rating);
    g_SnakeShipsLeft = c.left;
    g_RoundState = 1;
    Frame({});
    std::string queued, wanted;
    for (const GlyphQuad& q : g_Text.glyphs)
      if (q.used && q.character != ' ') queued += static_cast<char>(q.character);
    for (const char* p = c.rating; *p; ++p)
      if (*p != ' ') wanted += *p;
    EXPECT_NE(queued.find(wanted), std::string::npos) << queued;
  }
}

}  // namespace
