// Mines: boards, the flood over frames, the first reveal, flags, win, loss
// and the corner orders.
#include <initializer_list>

#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

class MinesTest : public FcTest {
 protected:
  void SetUp() override {
    FcTest::SetUp();
    g_ScreenPhase = FC_PAGE_MINES;
  }

  // A board with mines on the given cells, nothing revealed.
  static void Board(std::initializer_list<i32> mines) {
    Mines_NewBoard();
    for (i32 i = 0; i < MINE_CELLS; ++i) g_MineCells[i] = 0;
    for (i32 m : mines) g_MineCells[m] = 1;
    g_MineCount = static_cast<i32>(mines.size());
  }

  static i32 Revealed(void) {
    i32 n = 0;
    for (i32 s : g_MineState) n += s >= MINE_REVEALED;
    return n;
  }

  // Frames of the page with no input.
  static void Frames(i32 n) {
    for (i32 f = 0; f < n; ++f) {
      Input({});
      FlightComputer_Update();
    }
  }
};

TEST_F(MinesTest, NewBoardsHoldAtMostTwentyMinesAndTheDesktopsStartsOnCellZero) {
  for (i32 run = 0; run < 20; ++run) {
    Mines_NewBoardFrom(1);
    i32 mines = 0;
    for (i32 c : g_MineCells) mines += c;
    EXPECT_EQ(mines, g_MineCount);
    EXPECT_LE(g_MineCount, MINE_MAX);
    EXPECT_GT(g_MineCount, 0);
    EXPECT_EQ(g_MineCells[0], 1);
    EXPECT_EQ(g_ScreenPhase, FC_PAGE_MINES);
    EXPECT_EQ(g_MineFirstReveal, 1);
  }
}

TEST_F(MinesTest, AnEmptyCellOpensItsRegionOverTheFollowingFrames) {
  // Mines along column 5: the left half opens, the right half stays shut.
  Board({5, 15, 25, 35, 45, 55, 65, 75, 85, 95});
  g_MineFirstReveal = 0;
  Mines_ActOnCell(100, 0);  // the bottom right corner
  Mines_BoardPass();
  const i32 afterOne = Revealed();
  EXPECT_GE(afterOne, 1);
  for (i32 pass = 0; pass < 20; ++pass) Mines_BoardPass();
  EXPECT_GT(Revealed(), afterOne);  // it took more than one pass
  EXPECT_EQ(Revealed(), 40);        // columns 6..9
  EXPECT_EQ(g_MineState[99], MINE_REVEALED);
  EXPECT_EQ(g_MineState[96], MINE_REVEALED + 2);  // beside mines 85 and 95
  EXPECT_EQ(g_MineState[56], MINE_REVEALED + 3);
  EXPECT_EQ(g_MineState[0], MINE_HIDDEN);
}

TEST_F(MinesTest, TheFirstRevealMovesItsMineToTheLowestFreeCell) {
  Board({0, 1, 42});
  Mines_ActOnCell(43, 0);  // cell 42 holds a mine
  EXPECT_EQ(g_MineCells[42], 0);
  EXPECT_EQ(g_MineCells[2], 1);
  EXPECT_EQ(g_MineResult, MINES_PLAYING);
  EXPECT_EQ(g_MineFlood[42], 1);
  Mines_ActOnCell(2, 0);  // cell 1: a mine, and no longer the first reveal
  EXPECT_EQ(g_MineResult, MINES_LOST);
  for (i32 m : {0, 1, 2}) EXPECT_EQ(g_MineState[m], MINE_SHOWN);
}

TEST_F(MinesTest, FlagsToggleAndStopAtTheMineCount) {
  Board({10, 20});
  Mines_ActOnCell(1, 1);
  Mines_ActOnCell(2, 1);
  g_MineFlagCount = 2;
  Mines_ActOnCell(3, 1);
  EXPECT_EQ(g_MineState[2], MINE_HIDDEN);  // refused: as many flags as mines
  Mines_ActOnCell(1, 1);
  EXPECT_EQ(g_MineState[0], MINE_HIDDEN);
  Mines_ActOnCell(2, 0);  // a flagged cell is not revealed
  EXPECT_EQ(g_MineFlood[1], 0);
}

TEST_F(MinesTest, RevealingEveryFreeCellWinsFlagsTheRestAndUnlocksTheMedal) {
  Board({0, 99});
  for (i32 i = 1; i < 99; ++i) Mines_ActOnCell(i + 1, 0);
  EXPECT_EQ(Medal_IsUnlocked(4), 0);
  Frames(2);
  EXPECT_EQ(g_MineResult, MINES_WON);
  EXPECT_EQ(g_SfxLastPlayed >= 0, true);
  Frames(1);
  EXPECT_EQ(g_MineState[0], MINE_FLAGGED);
  EXPECT_EQ(g_MineState[99], MINE_FLAGGED);
  EXPECT_EQ(Medal_IsUnlocked(4), 1);
  EXPECT_EQ(g_SaveRequest, 1);
  // A fresh drop_teleport deals a new board.
  Input(With(&InputState::drop_teleport));
  FlightComputer_Update();
  EXPECT_EQ(g_MineResult, MINES_PLAYING);
}

TEST_F(MinesTest, RevealingAMineAfterTheFirstLoses) {
  Board({50});
  Mines_ActOnCell(1, 0);
  Frames(1);
  Mines_ActOnCell(51, 0);
  EXPECT_EQ(g_MineResult, MINES_LOST);
  EXPECT_EQ(g_SfxLastPlayed, 23);
  Frames(1);
  EXPECT_EQ(g_MineResult, MINES_LOST);  // hidden cells do not make it a win
  Mines_ActOnCell(2, 0);
  EXPECT_EQ(g_MineFlood[1], 0);  // nothing is revealed once lost
}

TEST_F(MinesTest, CornerOrdersWithMapHeldToggleTheirCheats) {
  const struct {
    i32 order[4];
    i32* flag;
  } cases[] = {{{1, 10, 100, 91}, &g_CheatMenuPolys}, {{1, 91, 100, 10}, &g_CheatCollisionBoxes}};
  for (const auto& c : cases) {
    Board({44});
    g_MineFirstReveal = 0;
    Input(With(&InputState::map));
    for (i32 k = 0; k < 4; ++k) Mines_ActOnCell(c.order[k], 0);
    EXPECT_EQ(*c.flag, 1);
    EXPECT_EQ(g_SfxLastPlayed, 22);
    *c.flag = 0;
    // Three corners only, or all four without map held: nothing.
    Board({44});
    for (i32 k = 1; k < 4; ++k) Mines_ActOnCell(c.order[k], 0);
    Input({});
    Board({44});
    for (i32 k = 0; k < 4; ++k) Mines_ActOnCell(c.order[k], 0);
    EXPECT_EQ(*c.flag, 0);
  }
  EXPECT_EQ(g_CheatMenuPolys + g_CheatCollisionBoxes, 0);
}

TEST_F(MinesTest, ThePadPointerMovesSlowerOverTheBoardAndStaysOnScreen) {
  g_PadWasUsed = 1;
  g_FcPointer = {100.0f, 100.0f};
  Input(With(&InputState::right));
  Mines_PointerStep();
  EXPECT_FLOAT_EQ(g_FcPointer.x, 104.0f);
  g_FcPointer = {200.0f, 100.0f};
  Mines_PointerStep();
  EXPECT_FLOAT_EQ(g_FcPointer.x, 202.0f);
  g_FcPointer = {459.0f, 1.0f};
  InputState both{};
  both.right = 1;
  both.up = 1;
  Input(both);
  Mines_PointerStep();
  EXPECT_FLOAT_EQ(g_FcPointer.x, 460.0f);
  EXPECT_FLOAT_EQ(g_FcPointer.y, 0.0f);
}

}  // namespace
