// The bomb challenge on one fixture arena: how far a blast reaches and what
// stops it, chains, pick-ups that outlive the blast that made them, the
// steps the players may take, hits and draws, spawns with no free record,
// and the two players' controls on one pad and keyboard.
#include "game/flightcomputer/bombchallenge.h"
#include "game/frontend/savedata.h"
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

// Plays the two-player bomb game on hand-built arenas and checks the outcome in the game's own
// globals. A typical test lays out walls, blocks and players with Arena, plants a bomb with a
// short timer through Bomb, runs frames, then looks for flames, records and the round state. Arena
// must come before Bomb or any spawn, because it wipes the object records from 2 up; records 0 and
// 1 are the players. Cells live in g_BombArena and objects in g_BombObjects, so the helpers keep
// the two in step.
class BombTest : public MinigameTest {
 protected:
  // HitPlayerLosesAndTheWinCountsOnSelectOrBack calls this again for each case, so it has to work
  // mid-test and bring both tallies back to zero.
  void SetUp() override {
    MinigameTest::SetUp();
    g_BombWins1 = g_BombWins2 = 0;
    Enter(GAME_BOMBS);
    Frame({});
  }
  // The arena from rows of '.' empty, '#' wall, '+' block, with the players
  // at their cells; play starts.
  static void Arena(std::initializer_list<const char*> rows, i32 c1, i32 r1, i32 c2, i32 r2) {
    BombChallenge_SetupRound(0);
    // The round set-up has scattered its own blocks. Clear them, but keep the two player records
    // it prepared.
    for (i32 i = 2; i < BOMB_OBJECTS; ++i) {
      // The sprite goes first because its handle is in the record that the next line blanks. One
      // test builds up to 100 arenas, so sprites left behind would pile up.
      Sprite_Destroy(g_BombObjects[i].sprite);
      g_BombObjects[i] = {};
    }
    g_BombNextObject = 2;
    i32 row = 0;
    for (const char* line : rows) {
      for (i32 column = 0; column < BOMB_COLUMNS; ++column) {
        // Cells are stored row by row: column 7 of row 3 is 3 * 15 + 7 = 52.
        const i32 cell = row * BOMB_COLUMNS + column;
        g_BombArena[cell] = line[column] == '#' ? BOMB_CELL_WALL : BOMB_CELL_EMPTY;
        // A block's cell holds its record index negated, so record 2 is stored as -2. Negating the
        // cell again leads back to the record.
        if (line[column] == '+') g_BombArena[cell] = -BombChallenge_Spawn(X(column), Y(row), BOMB_KIND_PLAYER);
      }
      row += 1;
    }
    g_BombObjects[0].x = X(c1);
    g_BombObjects[0].y = Y(r1);
    g_BombObjects[1].x = X(c2);
    g_BombObjects[1].y = Y(r2);
    // State 1 is a running round, so the next Frame already moves players and burns timers.
    g_RoundState = 1;
  }
  static i32 X(i32 column) { return BOMB_CELL * column; }
  // Rows start BOMB_TOP below the screen's top: row 7 is 32 * 7 + 8 = 232.
  static i32 Y(i32 row) { return BOMB_CELL * row + BOMB_TOP; }
  // Plants a bomb without a player's press, so the owner's stock is not reduced here. Both the
  // record and the arena cell are set, as for a dropped bomb. A timer of 1 goes off on the next
  // frame.
  static i32 Bomb(i32 column, i32 row, i32 timer, i32 range, i32 owner = 0) {
    const i32 i = BombChallenge_Spawn(X(column), Y(row), BOMB_KIND_BOMB);
    g_BombObjects[i].timer = static_cast<float>(timer);
    g_BombObjects[i].range = range;
    g_BombObjects[i].owner = owner;
    g_BombArena[row * BOMB_COLUMNS + column] = BOMB_CELL_BOMB;
    return i;
  }
  // Answers 1 or 0 however many flames share the cell, so sums of calls count burning cells.
  static i32 FlameAt(i32 column, i32 row) {
    for (i32 i = 2; i < BOMB_OBJECTS; ++i) {
      const BombObject& o = g_BombObjects[i];
      if (o.used && o.kind == BOMB_KIND_FLAME && o.x == X(column) && o.y == Y(row)) return 1;
    }
    return 0;
  }
};

const std::initializer_list<const char*> k_Open = {
    "...............", "...............", "...............", "...............",
    "...............", "...............", "...............", "...............",
};

TEST_F(BombTest, BlastReachesTheRangeAndStopsAtWallsAndAfterBlocks) {
  Arena({"...............", ".......+.......", "...............", ".........#.....",
         "...............", "...............", "...............", "..............."},
        0, 0, 14, 7);
  Bomb(7, 3, 1, 3);
  Frame({});
  EXPECT_EQ(FlameAt(7, 3), 1) << "the centre";
  // Left: the full range over empty cells.
  EXPECT_EQ(FlameAt(6, 3) + FlameAt(5, 3) + FlameAt(4, 3), 3);
  EXPECT_EQ(FlameAt(3, 3), 0);
  // Right: the wall stops it.
  EXPECT_EQ(FlameAt(8, 3), 1);
  EXPECT_EQ(FlameAt(9, 3) + FlameAt(10, 3), 0);
  // Up: the block burns and stops it.
  EXPECT_EQ(FlameAt(7, 2) + FlameAt(7, 1), 2);
  // Row 0 is three cells up and within range, so it stays clear because of the block.
  EXPECT_EQ(FlameAt(7, 0), 0);
  // The cell is empty whether the block vanished or its record lives on as a pick-up.
  EXPECT_EQ(g_BombArena[1 * BOMB_COLUMNS + 7], BOMB_CELL_EMPTY);
  // Down: the range.
  EXPECT_EQ(FlameAt(7, 4) + FlameAt(7, 5) + FlameAt(7, 6), 3);
  EXPECT_EQ(FlameAt(7, 7), 0);
  EXPECT_EQ(g_BombArena[3 * BOMB_COLUMNS + 7], BOMB_CELL_EMPTY);
  EXPECT_EQ(g_RoundState, 1);
  // Arms burn out after 10 frames, the centre after 20.
  Frames(10);
  EXPECT_EQ(FlameAt(6, 3), 0);
  EXPECT_EQ(FlameAt(7, 3), 1);
  Frames(10);
  EXPECT_EQ(FlameAt(7, 3), 0);
}

TEST_F(BombTest, BombInABlastGoesOffFourFramesLaterAndFlamesPassIt) {
  Arena(k_Open, 0, 0, 14, 7);
  // 155 frames is far longer than the test runs, so this bomb can go off only through the chain.
  const i32 second = Bomb(5, 3, 155, 1);
  Bomb(3, 3, 1, 3);
  Frame({});
  // The arm ran over the second bomb's cell and on beyond it.
  EXPECT_EQ(FlameAt(6, 3), 1);
  // The timer falls from 155 to 4 in the blast's own frame; three more frames leave it a bomb and
  // the fourth sets it off.
  EXPECT_EQ(g_BombObjects[second].timer, 4.0f);
  Frames(3);
  EXPECT_EQ(g_BombObjects[second].kind, BOMB_KIND_BOMB);
  Frame({});
  EXPECT_EQ(g_BombObjects[second].kind, BOMB_KIND_FLAME);
}

TEST_F(BombTest, PickupMadeByABlastOutlivesItsFlames) {
  // A block beside a bomb, again until the roll leaves a pick-up.
  i32 pickup = -1;
  for (i32 attempt = 0; attempt < 100 && pickup < 0; ++attempt) {
    Arena({"...............", "...............", "...............", "......+........",
           "...............", "...............", "...............", "..............."},
          0, 0, 14, 7);
    // Read the record index before the blast, which empties the cell.
    const i32 block = -g_BombArena[3 * BOMB_COLUMNS + 6];
    Bomb(7, 3, 1, 2);
    Frame({});
    // A record still in use after the blast frame has turned from block into pick-up.
    if (g_BombObjects[block].used) pickup = block;
  }
  ASSERT_GE(pickup, 0) << "no pick-up in 100 blasts";
  const i32 kind = g_BombObjects[pickup].kind;
  EXPECT_TRUE(kind == BOMB_KIND_RANGE || kind == BOMB_KIND_EXTRA);
  EXPECT_EQ(FlameAt(6, 3), 1);
  // 25 frames outlast even the centre flame's 20, so the whole blast has passed.
  Frames(25);
  EXPECT_EQ(g_BombObjects[pickup].used, 1) << "the blast's own flames spare it";
  // A later blast, once its timer is below 10, destroys it.
  Frames(20);
  // Range 2 from column 8 just reaches the pick-up in column 6.
  Bomb(8, 3, 1, 2);
  Frames(2);
  EXPECT_EQ(g_BombObjects[pickup].used, 0);
}

TEST_F(BombTest, PlayerTakesThePickUpItStandsOn) {
  Arena(k_Open, 4, 4, 14, 7);
  const i32 range = BombChallenge_Spawn(X(5), Y(4), BOMB_KIND_RANGE);
  g_BombObjects[range].timer = 50.0f;
  const i32 extra = BombChallenge_Spawn(X(6), Y(4), BOMB_KIND_EXTRA);
  g_BombObjects[extra].timer = 50.0f;
  Frames(40, Held(&InputState::right));
  EXPECT_EQ(g_BombObjects[0].range, 2);
  EXPECT_EQ(g_BombObjects[0].maxBombs, 2);
  // The extra raises both the limit and the stock in hand, from one starting bomb to two.
  EXPECT_EQ(g_BombObjects[0].bombs, 2);
  EXPECT_EQ(g_BombObjects[range].used + g_BombObjects[extra].used, 0);
}

TEST_F(BombTest, NoStepOntoBombsBlocksOrWallsButOffAFreshBomb) {
  Arena({"...............", "...............", "...............", "....#+.........",
         "...............", "...............", "...............", "..............."},
        4, 2, 14, 7);
  // Player 2 owns this one, and its timer outlasts the test's 36 frames, so it blocks the left
  // side throughout.
  Bomb(3, 2, 155, 1, 1);
  const struct {
    i32 InputState::*flag;
    i32 moves;
  } steps[] = {{&InputState::left, 0}, {&InputState::down, 0}, {&InputState::right, 1}};
  for (const auto& s : steps) {
    const i32 x = g_BombObjects[0].x, y = g_BombObjects[0].y;
    Frame(Held(s.flag));
    EXPECT_EQ(g_BombObjects[0].x != x || g_BombObjects[0].y != y, s.moves != 0);
    // Put the player back and cancel the step under way, or it would carry on into the next
    // direction's check.
    g_BombObjects[0].x = x;
    g_BombObjects[0].y = y;
    g_BombObjects[0].dx = g_BombObjects[0].dy = 0;
  }
  // A block to the right of the cell one down-right: stepping from (5, 2)
  // down is refused; a bomb just dropped is left behind.
  InputState drop = Held(&InputState::map);
  drop.up = 1;
  // A frame with nothing held makes the drop that follows a fresh press.
  Frame({});
  Frame(drop);
  EXPECT_EQ(g_BombArena[2 * BOMB_COLUMNS + 4], BOMB_CELL_BOMB);
  EXPECT_EQ(g_BombObjects[0].bombs, 0);
  // With the drop frame this makes 16 frames of up, one 32-pixel cell at 2 pixels a frame.
  Frames(15, Held(&InputState::up));
  EXPECT_EQ(g_BombObjects[0].y, Y(1));
  // And back onto it is refused.
  Frames(16, Held(&InputState::down));
  EXPECT_EQ(g_BombObjects[0].y, Y(1));
}

TEST_F(BombTest, AtTheEdgesAStepOutwardIsDropped) {
  Arena(k_Open, 0, 0, 14, 7);
  Frame(Held(&InputState::left));
  Frame(Held(&InputState::up));
  EXPECT_EQ(g_BombObjects[0].x, 0);
  EXPECT_EQ(g_BombObjects[0].y, BOMB_TOP);
  InputState in = {};
  in.bomb = 1;  // player 2 right
  Frame(in);
  in = {};
  in.fire = 1;  // player 2 down
  Frame(in);
  // Still at column 14, 32 * 14 = 448, and row 7.
  EXPECT_EQ(g_BombObjects[1].x, 448);
  EXPECT_EQ(g_BombObjects[1].y, 232);
}

TEST_F(BombTest, OneBlastOnBothIsADrawWithoutATally) {
  Arena(k_Open, 5, 3, 7, 3);
  // Range 1 would be enough: the players stand on either side of the bomb, and one frame hits
  // both.
  Bomb(6, 3, 1, 2);
  Frame({});
  EXPECT_EQ(g_RoundState, 4);
  EXPECT_EQ(g_BombResultDelay, BOMB_RESULT_FRAMES);
  // The result's buttons are tried only after the delay has run out, hence one frame more than its
  // length.
  Frames(BOMB_RESULT_FRAMES + 1);
  EXPECT_EQ(Medal_IsUnlocked(133), 1);
  EXPECT_EQ(g_SaveDirty, 1);
  Activate(8);
  EXPECT_EQ(g_RoundState, 0);
  EXPECT_EQ(g_BombWins1 + g_BombWins2, 0);
}

TEST_F(BombTest, HitPlayerLosesAndTheWinCountsOnSelectOrBack) {
  // Losing as player 1 gives round state 2 and a win to player 2; the other way round gives state
  // 3. Button 8 goes on to another round and button 1 leaves for the missions, and both count the
  // win.
  const struct {
    i32 victim;
    i32 round;
    i32 button;
    i32 wins1, wins2;
    i32 state;
  } cases[] = {{0, 2, 8, 0, 1, GAME_BOMBS}, {1, 3, 8, 1, 0, GAME_BOMBS}, {1, 3, 1, 1, 0, GAME_MISSIONS}};
  for (const auto& c : cases) {
    SetUp();
    // The victim stands at (5, 3), beside the bomb, while the other player waits in a far corner
    // beyond range 1.
    Arena(k_Open, c.victim == 0 ? 5 : 0, c.victim == 0 ? 3 : 0, c.victim == 1 ? 5 : 14, c.victim == 1 ? 3 : 7);
    Bomb(6, 3, 1, 1);
    Frame({});
    EXPECT_EQ(g_RoundState, c.round);
    Frames(BOMB_RESULT_FRAMES + 1);
    EXPECT_EQ(g_BombWins1 + g_BombWins2, 0) << "not before the result's button";
    Activate(c.button);
    EXPECT_EQ(g_BombWins1, c.wins1);
    EXPECT_EQ(g_BombWins2, c.wins2);
    EXPECT_EQ(g_GameState, c.state);
  }
}

TEST_F(BombTest, FrontEndBackLeavesTheResultWithoutCountingTheWin) {
  Arena(k_Open, 5, 3, 14, 7);
  Bomb(6, 3, 1, 1);
  Frame({});
  Frames(BOMB_RESULT_FRAMES + 1);
  // The same input that moves player 2 right during play acts as back on the result screen. Unlike
  // button 1, it skips the tally.
  Frame(Held(&InputState::bomb));
  EXPECT_EQ(g_GameState, GAME_MISSIONS);
  EXPECT_EQ(g_BombWins1 + g_BombWins2, 0);
}

TEST_F(BombTest, SpawnWithNoFreeRecordIsDropped) {
  Arena(k_Open, 0, 0, 14, 7);
  for (i32 i = 2; i < BOMB_OBJECTS; ++i) ASSERT_GE(BombChallenge_Spawn(0, 0, BOMB_KIND_FLAME), 0);
  // With the table full, the record at the cursor is the one a careless spawn would overwrite, so
  // its contents are compared before and after.
  const i32 last = g_BombNextObject;
  const BombObject before = g_BombObjects[last];
  EXPECT_EQ(BombChallenge_Spawn(X(3), Y(3), BOMB_KIND_BOMB), -1);
  EXPECT_EQ(g_BombObjects[last].kind, before.kind);
  EXPECT_EQ(g_BombObjects[last].x, before.x);
  // A bomb asked for with no record: the cell stays empty, the bomb kept.
  for (i32 i = 2; i < BOMB_OBJECTS; ++i) g_BombObjects[i].kind = BOMB_KIND_PLAYER;
  Frame({});
  Frame(Held(&InputState::map));
  EXPECT_EQ(g_BombArena[0], BOMB_CELL_EMPTY);
  EXPECT_EQ(g_BombObjects[0].bombs, 1);
}

TEST_F(BombTest, ControlsOfBothPlayersOnOnePadAndKeyboard) {
  // Each case sets one action or one stick axis and names the player it moves. Stick up is
  // positive but screen y grows downward, so ly = 12.8 gives dy = -1.
  const struct {
    i32 InputState::*flag;
    float InputState::*axis;
    float value;
    i32 player, dx, dy;
  } cases[] = {
      {&InputState::left, nullptr, 0, 0, -1, 0},          {&InputState::right, nullptr, 0, 0, 1, 0},
      {&InputState::up, nullptr, 0, 0, 0, -1},            {&InputState::down, nullptr, 0, 0, 0, 1},
      {nullptr, &InputState::lx, -12.8f, 0, -1, 0},       {nullptr, &InputState::ly, 12.8f, 0, 0, -1},
      {&InputState::teleport, nullptr, 0, 1, -1, 0},      {&InputState::bomb, nullptr, 0, 1, 1, 0},
      {&InputState::drop_teleport, nullptr, 0, 1, 0, -1}, {&InputState::fire, nullptr, 0, 1, 0, 1},
      {nullptr, &InputState::rx, 12.8f, 1, 1, 0},         {nullptr, &InputState::ry, -12.8f, 1, 0, 1},
  };
  for (const auto& c : cases) {
    g_Input = {};
    if (c.flag) g_Input.*c.flag = 1;
    if (c.axis) g_Input.*c.axis = c.value;
    // Both players are read in each case, to show that the other one stays still.
    for (i32 player = 0; player < 2; ++player) {
      i32 dx = 0, dy = 0;
      BombChallenge_ReadMove(player, &dx, &dy);
      EXPECT_EQ(dx, player == c.player ? c.dx : 0) << "case " << (&c - cases) << " player " << player;
      EXPECT_EQ(dy, player == c.player ? c.dy : 0) << "case " << (&c - cases) << " player " << player;
    }
  }
  // Both at once: each player reads only its own controls.
  g_Input = {};
  g_Input.left = g_Input.fire = 1;
  i32 dx = 0, dy = 0;
  BombChallenge_ReadMove(0, &dx, &dy);
  EXPECT_EQ(dx, -1);
  EXPECT_EQ(dy, 0);
  dx = dy = 0;
  BombChallenge_ReadMove(1, &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 1);
  // The bombs: L for player 1, R for player 2, each its own.
  Arena(k_Open, 0, 0, 14, 7);
  InputState both = {};
  both.map = both.boost = 1;
  Frame({});
  Frame(both);
  EXPECT_EQ(g_BombArena[0], BOMB_CELL_BOMB);
  // The last cell, 7 * 15 + 14 = 119, is player 2's corner.
  EXPECT_EQ(g_BombArena[BOMB_CELLS - 1], BOMB_CELL_BOMB);
}

TEST_F(BombTest, RoundSetUpKeepsTheCornersFree) {
  for (i32 layout = 0; layout < 2; ++layout) {
    BombChallenge_SetupRound(layout);
    i32 blocks = 0, free = 0;
    for (i32 cell = 0; cell < BOMB_CELLS; ++cell) {
      const i32 row = cell / BOMB_COLUMNS, column = cell % BOMB_COLUMNS;
      // The two-by-two squares around the starts, which leave each player room to step away from a
      // first bomb.
      const i32 corner = (row <= 1 && column <= 1) || (row >= 6 && column >= 13);
      EXPECT_EQ(g_BombArena[cell] == BOMB_CELL_WALL, g_BombArenaLayouts[layout][cell] == 1);
      // Blocks are negative, so this rules them out but still allows a wall.
      if (corner) EXPECT_GE(g_BombArena[cell], 0) << cell;
      if (!corner && g_BombArenaLayouts[layout][cell] == 0) {
        free += 1;
        blocks += g_BombArena[cell] < 0 ? 1 : 0;
      }
    }
    // Blocks are placed by chance, so the share is held between bounds: with 80 free cells, 33 to
    // 63 blocks pass.
    EXPECT_GT(blocks, free * 4 / 10);
    EXPECT_LT(blocks, free * 8 / 10);
    EXPECT_EQ(g_BombObjects[0].x, 0);
    EXPECT_EQ(g_BombObjects[1].y, 232);
  }
  EXPECT_EQ(g_BombArenaLayouts[1][7 * BOMB_COLUMNS + 13], 1) << "a wall beside player 2's start";
}

}  // namespace
