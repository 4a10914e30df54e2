// The memory test: the deal, turning cards by fire and by a tap, the wait
// before two cards are compared, turns kept and passed, the win at eleven
// pairs, the draw at ten each, the tallies and the ways out.
#include "game/flightcomputer/memorytest.h"
#include "game/frontend/savedata.h"
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

class MemoryTestTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    g_MemoryWins1 = g_MemoryWins2 = 0;
    g_MemoryMoveTimer = 0;
    Enter(GAME_PELMANISM);
    Frame({});
  }
  void Play() {
    Activate(8);
    ASSERT_EQ(g_RoundState, 1);
    Frame({});  // the first play frame builds the cards' buttons
  }
  // Two cards of the same kind and two of different kinds.
  static void PairOf(i32 kind, i32* a, i32* b) {
    *a = *b = -1;
    for (i32 i = 0; i < MEMORY_CARDS; ++i) {
      if (g_MemoryCards[i].kind != kind) continue;
      if (*a < 0) *a = i;
      else *b = i;
    }
  }
  static i32 OtherKindThan(i32 card) {
    for (i32 i = 0; i < MEMORY_CARDS; ++i)
      if (g_MemoryCards[i].kind != g_MemoryCards[card].kind && g_MemoryCards[i].face == MEMORY_DOWN) return i;
    return -1;
  }
  // Turns a card by tapping it.
  void Tap(i32 card) { Activate(card); }
  // Runs frames until the picks are compared (the step back at 1).
  static i32 WaitForComparison(void) {
    i32 frames = 0;
    while (g_MemoryPickStep != 1 && frames < 200) {
      Frame({});
      frames += 1;
    }
    Frame({});  // the cards turned back get their buttons again
    return frames;
  }
  void MatchKind(i32 kind) {
    i32 a = 0, b = 0;
    PairOf(kind, &a, &b);
    Tap(a);
    Tap(b);
    WaitForComparison();
  }
};

TEST_F(MemoryTestTest, DealPutsEveryKindOnTwoCardsAndKindZeroFirst) {
  for (i32 round = 0; round < 20; ++round) {
    MemoryTest_Deal();
    i32 count[MEMORY_KINDS] = {};
    for (const MemoryCard& c : g_MemoryCards) {
      ASSERT_GE(c.kind, 0);
      ASSERT_LT(c.kind, MEMORY_KINDS);
      EXPECT_EQ(c.face, MEMORY_DOWN);
      EXPECT_EQ(c.used, 1);
      count[c.kind] += 1;
    }
    for (i32 k = 0; k < MEMORY_KINDS; ++k) EXPECT_EQ(count[k], 2) << "kind " << k;
    EXPECT_EQ(g_MemoryCards[0].kind, 0);
  }
}

TEST_F(MemoryTestTest, SelectStartsPlayerOneWithEveryCardDown) {
  g_ScratchX = 5.0f;
  Play();
  EXPECT_EQ(g_MemoryPlayer, 1);
  EXPECT_EQ(g_MemoryPickStep, 1);
  EXPECT_EQ(g_MemoryPairs1 + g_MemoryPairs2, 0);
  EXPECT_EQ(g_ScratchX, 0.0f);
  Frame({});
  // Every face-down card is a touch-only button of its own index.
  for (i32 i = 0; i < MEMORY_CARDS; ++i) {
    const i32 slot = SlotOf(i);
    ASSERT_GE(slot, 0) << i;
    EXPECT_EQ(g_Buttons[slot].dirMode, BUTTON_TOUCH_ONLY);
  }
}

TEST_F(MemoryTestTest, MismatchWaitsThenTurnsBackAndPassesTheTurn) {
  Play();
  const i32 first = 0, second = OtherKindThan(0);
  Tap(first);
  EXPECT_EQ(g_MemoryCards[first].face, MEMORY_UP);
  EXPECT_EQ(g_MemoryPickStep, 2);
  Tap(second);
  // Tap took two frames: the step stands two above the pick's 3.
  ASSERT_EQ(g_MemoryPickStep, 4);
  // No card can be turned during the wait.
  const i32 third = OtherKindThan(second);
  Tap(third);
  EXPECT_EQ(g_MemoryCards[third].face, MEMORY_DOWN);
  EXPECT_EQ(g_MemoryCards[first].face, MEMORY_UP);
  EXPECT_EQ(g_MemoryCards[second].face, MEMORY_UP);
  ForgetSounds();
  // The step rises by one a frame and the picks are compared once it
  // passes 69: 67 frames after the second pick.
  const i32 frames = WaitForComparison();
  EXPECT_EQ(frames, 69 - 6 + 1);
  EXPECT_EQ(g_MemoryCards[first].face, MEMORY_DOWN);
  EXPECT_EQ(g_MemoryCards[second].face, MEMORY_DOWN);
  EXPECT_EQ(g_MemoryPlayer, 2);
  EXPECT_EQ(SoundPlayed(10), 1);
  EXPECT_EQ(g_MemoryPairs1, 0);
}

TEST_F(MemoryTestTest, MatchKeepsTheTurnAndFacesStayUp) {
  Play();
  MatchKind(3);
  i32 a = 0, b = 0;
  PairOf(3, &a, &b);
  EXPECT_EQ(g_MemoryCards[a].face, MEMORY_MATCHED);
  EXPECT_EQ(g_MemoryCards[b].face, MEMORY_MATCHED);
  EXPECT_EQ(g_MemoryPairs1, 1);
  EXPECT_EQ(g_MemoryPlayer, 1);
  // A matched card is no button, and fire on it does nothing.
  EXPECT_LT(SlotOf(a), 0);
  g_ScratchX = static_cast<float>(a % MEMORY_COLUMNS);
  g_ScratchY = static_cast<float>(a / MEMORY_COLUMNS);
  Frame({});
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_MemoryPickStep, 1);
}

TEST_F(MemoryTestTest, FireTurnsTheCardUnderTheCursor) {
  Play();
  g_ScratchX = 3.0f;
  g_ScratchY = 2.0f;
  Frame({});
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_MemoryCards[23].face, MEMORY_UP);
  EXPECT_EQ(g_MemoryFirstPick, 23);
  // Held fire is no new press.
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_MemoryPickStep, 2);
}

TEST_F(MemoryTestTest, CursorMovesOneCellEverySixFramesAndStopsAtTheEdges) {
  Play();
  g_MemoryMoveTimer = 0;
  for (i32 i = 0; i < 6; ++i) Frame(Held(&InputState::right));
  EXPECT_EQ(g_ScratchX, 0.0f);
  Frame(Held(&InputState::right));
  EXPECT_EQ(g_ScratchX, 1.0f);
  for (i32 i = 0; i < 5; ++i) Frame(Held(&InputState::right));
  EXPECT_EQ(g_ScratchX, 1.0f);
  Frame(Held(&InputState::right));
  EXPECT_EQ(g_ScratchX, 2.0f);
  // Up from row 0 and far down stay on the grid.
  for (i32 i = 0; i < 60; ++i) Frame(Held(&InputState::up));
  EXPECT_EQ(g_ScratchY, 0.0f);
  for (i32 i = 0; i < 60; ++i) Frame(Held(&InputState::down));
  EXPECT_EQ(g_ScratchY, 3.0f);
  // The pointer sets the cell at once, held to the grid.
  g_Touch = {};
  g_Touch.x = static_cast<i16>((80 + 32 * 7 + 5) * 4);
  g_Touch.y = static_cast<i16>((72 + 32 * 1 + 5) * 4);
  g_Touch.dx = 3;
  Frame({});
  EXPECT_EQ(g_ScratchX, 7.0f);
  EXPECT_EQ(g_ScratchY, 1.0f);
  g_Touch.x = 1900;
  g_Touch.y = 1080;
  Frame({});
  EXPECT_EQ(g_ScratchX, 9.0f);
  EXPECT_EQ(g_ScratchY, 3.0f);
  g_Touch = {};
}

TEST_F(MemoryTestTest, ElevenPairsWinAtOnceWithCardsLeft) {
  Play();
  for (i32 k = 0; k < 11; ++k) MatchKind(k);
  EXPECT_EQ(g_MemoryPairs1, 11);
  EXPECT_EQ(g_RoundState, 3);
  EXPECT_EQ(g_MemoryWins1, 1);
  EXPECT_EQ(g_MemoryWins2, 0);
  EXPECT_EQ(Medal_IsUnlocked(132), 1);
  EXPECT_EQ(g_SaveDirty, 1);
  i32 left = 0;
  for (const MemoryCard& c : g_MemoryCards) left += c.face == MEMORY_DOWN ? 1 : 0;
  EXPECT_EQ(left, 18);
  // SELECT goes back to the intro, where RESET now shows and clears.
  Frame({});
  Activate(8);
  EXPECT_EQ(g_RoundState, 0);
  Frame({});
  Activate(95);
  EXPECT_EQ(g_MemoryWins1, 0);
  Frame({});
  EXPECT_LT(SlotOf(95), 0);
}

TEST_F(MemoryTestTest, TenPairsEachDrawWithoutATally) {
  Play();
  for (i32 k = 0; k < 10; ++k) MatchKind(k);
  // A mismatch passes the turn; player 2 takes the other ten.
  i32 a = 0, b = 0, c = 0, d = 0;
  PairOf(10, &a, &b);
  PairOf(11, &c, &d);
  Tap(a);
  Tap(c);
  WaitForComparison();
  ASSERT_EQ(g_MemoryPlayer, 2);
  ASSERT_EQ(g_RoundState, 1);
  for (i32 k = 10; k < 20; ++k) MatchKind(k);
  EXPECT_EQ(g_MemoryPairs1, 10);
  EXPECT_EQ(g_MemoryPairs2, 10);
  EXPECT_EQ(g_RoundState, 2);
  EXPECT_EQ(g_MemoryWins1 + g_MemoryWins2, 0);
  EXPECT_EQ(Medal_IsUnlocked(132), 1);
}

TEST_F(MemoryTestTest, ResumeFrameRunsNoPlay) {
  Play();
  Frame({});
  Frame(Held(&InputState::start));
  ASSERT_EQ(g_MinigamePauseActive, 1);
  Frame({});
  const i32 before = g_MinigamePlayFrames;
  g_ScratchX = 0.0f;
  g_ScratchY = 0.0f;
  // RESUME is pressed with fire: the frame it closes on must not turn the
  // card under the cursor with the same press.
  g_ButtonLock = 0;
  g_SelectedButton = SlotOf(29);
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_MinigamePauseActive, 0);
  EXPECT_EQ(g_MinigamePlayFrames, before);
  EXPECT_EQ(g_MemoryCards[0].face, MEMORY_DOWN);
  Frame({});
  EXPECT_EQ(g_MinigamePlayFrames, before + 1);
}

TEST_F(MemoryTestTest, BackLeavesForTheStarterWithoutASound) {
  const struct {
    i32 launched;
    i32 next;
  } cases[] = {{0, GAME_MISSIONS}, {1, GAME_OS}};
  for (const auto& c : cases) {
    Minigame_ResetGlobals();
    Enter(GAME_PELMANISM, c.launched);
    Frame({});
    ForgetSounds();
    Activate(1);
    EXPECT_EQ(g_GameState, c.next);
    EXPECT_EQ(g_FlightComputerLaunched, 0);
    EXPECT_EQ(SoundPlayed(19), 0);
  }
}

}  // namespace
