// The mines page (55): a 10 x 10 board with up to 20 mines, played with a
// free pointer. Revealing spreads out from empty cells one board pass per
// frame.
//
// Hidden: with map held, revealing the four corners clockwise from the top
// left (cells 1, 10, 100, 91) toggles MENU POLYS; anticlockwise from the top
// left (1, 91, 100, 10) toggles COLLISION BOXES.
#include <cstdio>
#include <cstring>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/medals.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"

// Keeps a board in parallel arrays: where the mines lie, what each cell shows, and which cells
// wait to be opened. Mines_Update is the frame: it draws the page, runs Mines_BoardPass, rebuilds
// the cell widgets, reads the press, tests for a win and hands a pressed cell to Mines_ActOnCell.
// A safe reveal just marks its cell in g_MineFlood, so the opening shows on the next frame's pass.
// The arrays use indices from 0, while widgets, buttons and the reveal history use the index plus
// one.
i32 g_MineCells[MINE_CELLS] = {};
i32 g_MineState[MINE_CELLS] = {};
i32 g_MineFlood[MINE_CELLS] = {};
i32 g_MineCount = 0;
i32 g_MineFlagCount = 0;
i32 g_MineResult = MINES_PLAYING;
i32 g_MineMode = MINES_MODE_TEST;
i32 g_MineFirstReveal = 1;
i32 g_MineHistory[MINE_HISTORY] = {};

enum {
  BOARD_X = 160,
  BOARD_Y = 68,
  BOARD_END_X = 320,
  BOARD_END_Y = 228,
  CELL_SIZE = 16,
  CELL_DEF = 58,  // + the cell's state
  POINTER_DEF = 83,
  MEDAL_MINES = 4,
  TROPHY_MINES = 14,
  LOSS_SOUND = 23,
};

static const i32 k_CornersClockwise[MINE_HISTORY] = {1, 10, 100, 91};
static const i32 k_CornersAnticlockwise[MINE_HISTORY] = {1, 91, 100, 10};

static i32 Fresh(i32 now, i32 before) { return now && !before ? 1 : 0; }

// Lays a new board on entry from the desktop or as a reset. A reset leaves mode, page and pointer
// to its caller. It can also leave the flood marks: in Mines_Update the board pass earlier in the
// same frame has cleared them.
void Mines_NewBoardFrom(i32 fromDesktop) {
  for (i32 i = 0; i < MINE_CELLS; ++i) {
    g_MineState[i] = MINE_HIDDEN;
    g_MineCells[i] = 0;
    if (fromDesktop) g_MineFlood[i] = 0;
  }
  // Zero is no cell number, so a cleared history matches neither corner order until four reveals
  // have been made on this board.
  for (i32& h : g_MineHistory) h = 0;
  g_MineCount = 0;
  g_MineFlagCount = 0;
  g_MineFirstReveal = 1;
  g_MineResult = MINES_PLAYING;
  // A draw that hits an existing mine uses up its attempt without raising the count, so a board
  // can end with fewer than MINE_MAX. From the desktop the first draw is fixed at cell 0.
  for (i32 attempt = 0; attempt < MINE_TRIES; ++attempt) {
    const i32 cell = fromDesktop && attempt == 0 ? 0 : Random_Next() % MINE_CELLS;
    if (!g_MineCells[cell]) g_MineCount += 1;
    g_MineCells[cell] = 1;
    if (g_MineCount == MINE_MAX) break;
  }
  if (fromDesktop) {
    g_ScreenPhase = FC_PAGE_MINES;
    g_MineMode = MINES_MODE_TEST;
    if (Action_PadWasUsed()) g_FcPointer = {100.0f, 100.0f};
    else g_FcPointer = {g_Touch.x / 4.0f, g_Touch.y / 4.0f};
  }
}

void Mines_NewBoard(void) { Mines_NewBoardFrom(0); }

// Row and column are checked apart because the index alone would wrap: index 9 ends the first row
// and index 10 starts the second, yet they don't touch. A corner has three neighbours.
static i32 Mines_Neighbours(i32 index) {
  const i32 row = index / MINE_COLUMNS, column = index % MINE_COLUMNS;
  i32 mines = 0;
  for (i32 dr = -1; dr <= 1; ++dr)
    for (i32 dc = -1; dc <= 1; ++dc) {
      const i32 r = row + dr, c = column + dc;
      if ((dr || dc) && r >= 0 && r < MINE_COLUMNS && c >= 0 && c < MINE_COLUMNS) mines += g_MineCells[r * MINE_COLUMNS + c];
    }
  return mines;
}

// Looks for a state of exactly MINE_REVEALED, which means opened with a count of 0. Numbered
// neighbours hold a larger state and don't spread.
static i32 Mines_NextToEmpty(i32 index) {
  const i32 row = index / MINE_COLUMNS, column = index % MINE_COLUMNS;
  for (i32 dr = -1; dr <= 1; ++dr)
    for (i32 dc = -1; dc <= 1; ++dc) {
      const i32 r = row + dr, c = column + dc;
      if ((dr || dc) && r >= 0 && r < MINE_COLUMNS && c >= 0 && c < MINE_COLUMNS &&
          g_MineState[r * MINE_COLUMNS + c] == MINE_REVEALED)
        return 1;
    }
  return 0;
}

// Opens the marked cells, and the hidden mine-free cells that touch an open empty one. States
// change in place, so a spread can run on within one pass to cells visited later: from row 5,
// column 5 it reaches column 6 at once, while column 4 waits for the next pass. A flagged cell is
// passed over until its flag is removed.
void Mines_BoardPass(void) {
  for (i32 column = 0; column < MINE_COLUMNS; ++column) {
    for (i32 row = 0; row < MINE_COLUMNS; ++row) {
      const i32 i = row * MINE_COLUMNS + column;
      if (!((g_MineState[i] == MINE_HIDDEN && !g_MineCells[i]) || g_MineFlood[i])) continue;
      const i32 mines = Mines_Neighbours(i);
      if (g_MineFlood[i] || Mines_NextToEmpty(i)) g_MineState[i] = MINE_REVEALED + mines;
      g_MineFlood[i] = 0;
    }
  }
}

// Toggles the flag of a covered cell. A new flag is refused once there are as many flags as mines,
// which keeps the remaining count shown during play from going below zero.
static void Mines_Flag(i32 index) {
  if (g_MineState[index] > MINE_FLAGGED) return;
  if (g_MineState[index] == MINE_FLAGGED) {
    g_MineState[index] = MINE_HIDDEN;
    g_MineFlagCount -= 1;
  } else if (g_MineFlagCount < g_MineCount) {
    g_MineState[index] = MINE_FLAGGED;
    g_MineFlagCount += 1;
  }
}

static i32 Mines_HistoryIs(const i32 (&order)[MINE_HISTORY]) {
  return memcmp(g_MineHistory, order, sizeof order) == 0;
}

// Does nothing on a flagged cell or after the game has ended. The history shifts even for a cell
// that is already open, so corners opened by a spread still count. Map is read at the reveal that
// completes an order, not at the earlier ones.
static void Mines_Reveal(i32 index) {
  if (g_MineResult != MINES_PLAYING || g_MineState[index] == MINE_FLAGGED) return;
  memmove(g_MineHistory, g_MineHistory + 1, sizeof g_MineHistory - sizeof g_MineHistory[0]);
  g_MineHistory[MINE_HISTORY - 1] = index + 1;
  if (g_Input.map) {
    if (Mines_HistoryIs(k_CornersClockwise)) {
      g_CheatMenuPolys = !g_CheatMenuPolys;
      Fc_PlaySound(22, FC_UI_VOLUME);
    } else if (Mines_HistoryIs(k_CornersAnticlockwise)) {
      g_CheatCollisionBoxes = !g_CheatCollisionBoxes;
      Fc_PlaySound(22, FC_UI_VOLUME);
    }
  }
  // Swapping the mine keeps g_MineCount right for the win test. The cell can't pick itself, as it
  // still holds its mine: with mines at indices 0 and 1, a first reveal of 0 moves its mine to 2.
  if (g_MineCells[index] && g_MineFirstReveal) {
    // The first reveal never loses: its mine moves to the lowest free cell.
    for (i32 i = 0; i < MINE_CELLS; ++i) {
      if (g_MineCells[i]) continue;
      g_MineCells[i] = 1;
      g_MineCells[index] = 0;
      break;
    }
  }
  g_MineFirstReveal = 0;
  if (!g_MineCells[index]) {
    g_MineFlood[index] = 1;
    return;
  }
  if (g_MineResult != MINES_LOST) Fc_PlaySound(LOSS_SOUND, FC_UI_VOLUME);
  g_MineResult = MINES_LOST;
  for (i32 i = 0; i < MINE_CELLS; ++i)
    if (g_MineCells[i]) g_MineState[i] = MINE_SHOWN;
}

void Mines_ActOnCell(i32 id, i32 flag) {
  if (id < 1 || id > MINE_CELLS) return;
  if (flag) Mines_Flag(id - 1);
  else Mines_Reveal(id - 1);
}

// The board pass comes before the widgets so that they show this frame's states. The win test
// comes before the press is handled, so a winning reveal is noticed on the following frame, once
// its cell has opened.
void Mines_Update(void) {
  FcDesktop_ClearWidgets();
  Text_Clear();
  Sprite_ClearFrom(0);
  Button_AddDir(24, 23, 34, 257, 0, 0, MINES_ID_BACK, BUTTON_TOUCH_ONLY);
  Button_AddDir(-1, -1, 405, 50, 188, 130, MINES_ID_TOP_RIGHT, BUTTON_TOUCH_ONLY);
  Button_AddDir(-1, -1, 80, 50, 188, 130, MINES_ID_RESET, BUTTON_TOUCH_ONLY);
  Button_AddDir(-1, -1, 240, 20, 250, 130, MINES_ID_MODE, BUTTON_TOUCH_ONLY);
  Sprite_CreateByDef(15, 4, 29, 9.0f);
  Sprite_CreateByDef(13, 443, 30, 9.0f);

  const float testX = static_cast<float>((23 - 4) * 20);
  Text_Draw(0, "TEST", testX, 38.0f, 0.75f, 0, 0xFFFFFFFFu);
  Text_Draw(2, "LEFT CLICK", testX, 56.0f, 1.0f, 0, 0xFFFFFFFFu);
  if (g_MineResult == MINES_PLAYING) {
    Text_Draw(0, "FLAG", 50.0f, 38.0f, 0.75f, 0, 0xFFFFFFFFu);
    Text_Draw(2, "RIGHT CLICK", 50.0f, 56.0f, 1.0f, 0, 0xFFFFFFFFu);
  } else {
    Text_Draw(0, "RESET", 50.0f, 50.0f, 0.75f, 0, 0xFFFFFFFFu);
    Button_AddText(39, 38, 70, 180, 0, 0, MINES_ID_RESET_BUTTON, 0, "RESET", 0.65f, 0xFFFFFFFFu, BUTTON_SELECTABLE,
                   9);
  }

  char status[16];
  if (g_MineResult == MINES_PLAYING) {
    snprintf(status, sizeof status, "%d", g_MineCount - g_MineFlagCount);
    Text_Draw(0, status, 230.0f, 256.0f, 1.0f, 0, 0xFFFFFFFFu);
  } else if (g_MineResult == MINES_LOST) {
    Text_DrawCentred(0, "YOU LOSE", 0.0f, 256.0f, 1.0f, 0, 0xFFFFFFFFu);
  } else {
    Text_DrawCentred(0, "PERFECT", 0.0f, 256.0f, 1.0f, 0, 0xFFFFFFFFu);
    if (!Medal_IsUnlocked(MEDAL_MINES)) g_SaveRequest = 1;  // a new medal is kept at once
    Medal_Unlock(MEDAL_MINES);
    Trophy_Unlock(TROPHY_MINES);
  }

  Mines_BoardPass();
  // Counted afresh because a loss or a win changes flagged states without touching the counter.
  g_MineFlagCount = 0;
  for (i32 column = 0; column < MINE_COLUMNS; ++column) {
    for (i32 row = 0; row < MINE_COLUMNS; ++row) {
      const i32 i = row * MINE_COLUMNS + column;
      if (g_MineResult == MINES_WON && g_MineState[i] == MINE_HIDDEN) g_MineState[i] = MINE_FLAGGED;
      const i32 x = BOARD_X + CELL_SIZE * column, y = BOARD_Y + CELL_SIZE * row;
      // Row 2, column 3 is index 23: drawn at x 160 + 48 = 208, y 68 + 32 = 100, with id 24.
      FcDesktop_AddWidget(static_cast<float>(x), static_cast<float>(y), g_MineState[i] + CELL_DEF, i + 1, CELL_SIZE);
      Button_AddDir(-1, -1, x + CELL_SIZE / 2, y + CELL_SIZE / 2, 32, 32, i + 1, BUTTON_TOUCH_ONLY);
      if (g_MineState[i] == MINE_FLAGGED) g_MineFlagCount += 1;
    }
  }

  FcDesktop_UpdateWidgets();
  const i32 widgetPressed = g_PressedButtonId != -1;
  if (!widgetPressed) {
    i32 id = Button_Update();
    if (id == MINES_ID_BACK) {
      Fc_PlaySound(0, FC_UI_VOLUME);
      Button_RestoreSelection();
      g_ScreenPhase = FC_PAGE_DESKTOP;
      return;
    }
    if (id == MINES_ID_RESET_BUTTON) id = MINES_ID_RESET;
    if (id == MINES_ID_MODE) {
      g_MineMode = g_MineMode == MINES_MODE_TEST ? MINES_MODE_FLAG : MINES_MODE_TEST;
      Fc_PlaySound(0, FC_UI_VOLUME);
    }
    g_PressedButtonId = id;
  }
  Text_DrawCentred(2, g_MineMode == MINES_MODE_TEST ? "TEST TILE" : "SET FLAG", 0.0f, 30.0f, 1.0f, 0, 0xFFFFFFFFu);

  i32 covered = 0;
  // A mine can't be opened without losing, so when the covered cells equal the mine count, the
  // rest are open. With 20 mines that takes 80 open cells; flags aren't needed to win.
  for (i32 i = 0; i < MINE_CELLS; ++i) covered += g_MineState[i] == MINE_HIDDEN || g_MineState[i] == MINE_FLAGGED;
  if (covered == g_MineCount && g_MineResult != MINES_LOST && g_MineResult != MINES_WON) {
    g_MineResult = MINES_WON;
    Fc_PlaySound(1, FC_UI_VOLUME);
  }

  const i32 id = g_PressedButtonId;
  if (g_MineResult != MINES_PLAYING &&
      (Fresh(g_Input.drop_teleport, g_InputPrev.drop_teleport) || id == MINES_ID_RESET)) {
    Mines_NewBoard();
    g_MineMode = MINES_MODE_TEST;
    FcDesktop_ClearWidgets();
    return;
  }
  if (id < 1 || id > MINE_CELLS) return;
  const i32 secondary = g_Touch.secondary == 2 && g_TouchPrev.secondary == 0;
  if (secondary || Fresh(g_Input.drop_teleport, g_InputPrev.drop_teleport) || g_MineMode == MINES_MODE_FLAG) {
    Mines_ActOnCell(id, 1);
  } else if (Fresh(g_Input.fire, g_InputPrev.fire) || (g_MineMode == MINES_MODE_TEST && !g_Input.drop_teleport)) {
    // In test mode a plain press reveals, but not while drop_teleport is held. Otherwise a button
    // still down after taking a flag off could open that cell on the next frame. A fresh fire
    // press reveals either way.
    Mines_ActOnCell(id, 0);
  }
}

// Over the board the pointer moves 2 units a frame instead of 4, so crossing a 16-unit cell takes
// 8 frames rather than 4. Touch can place it directly while the pad is not in use.
void Mines_PointerStep(void) {
  Sprite_Create(1.0f, static_cast<i32>(g_FcPointer.x) - 6, static_cast<i32>(g_FcPointer.y) - 6, POINTER_DEF, 0, 1,
                0xFFFFFFFFu, 9.0f);
  const i32 inside = g_FcPointer.x > BOARD_X && g_FcPointer.x < BOARD_END_X && g_FcPointer.y > BOARD_Y &&
                     g_FcPointer.y < BOARD_END_Y;
  const float step = inside ? 2.0f : 4.0f;
  if (g_Input.left || g_Input.lx < -9.0f) g_FcPointer.x -= step;
  if (g_Input.right || g_Input.lx > 9.0f) g_FcPointer.x += step;
  if (g_Input.up || g_Input.ly > 9.0f) g_FcPointer.y -= step;
  if (g_Input.down || g_Input.ly < -9.0f) g_FcPointer.y += step;
  if (g_FcPointer.x < 0.0f) g_FcPointer.x = 0.0f;
  if (g_FcPointer.x > 460.0f) g_FcPointer.x = 460.0f;
  if (g_FcPointer.y < 0.0f) g_FcPointer.y = 0.0f;
  if (g_FcPointer.y > 264.0f) g_FcPointer.y = 264.0f;
  if (!Action_PadWasUsed()) {
    if (Touch_Moved()) g_FcPointer = {g_Touch.x / 4.0f, g_Touch.y / 4.0f};
    return;
  }
  i32 w = 0, h = 0;
  Sprite_GetDefSize(23, &w, &h);
  const float halfW = static_cast<float>(w) * 0.65f / 2.0f, halfH = static_cast<float>(h) * 0.65f / 2.0f;
  // With a pad the pointer itself must hit the back button, so its box is worked out around (34,
  // 257), the position Mines_Update gives that button. The two must agree.
  if (Fresh(g_Input.fire, g_InputPrev.fire) && g_FcPointer.x > 34.0f - halfW && g_FcPointer.x < 34.0f + halfW &&
      g_FcPointer.y > 257.0f - halfH && g_FcPointer.y < 257.0f + halfH) {
    Fc_PlaySound(0, FC_UI_VOLUME);
    g_ScreenPhase = FC_PAGE_DESKTOP;
  }
}
