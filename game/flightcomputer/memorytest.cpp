// The memory test (state 45): the pairs game for two players taking turns
// at one pad and keyboard. Its round state: 0 intro, 1 play, 2 draw, 3 won.
#include "game/flightcomputer/memorytest.h"

#include <cstdio>

#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "source/os/linux/trace.h"

// The board is one flat array, row by row with ten cards to a row. The cursor, the card buttons
// and the two picks all refer to a card by its index here.
MemoryCard g_MemoryCards[MEMORY_CARDS] = {};
i32 g_MemoryPlayer = 1;
// Both a turn's progress and a delay: 1 waits for the first card, 2 for the second, and from 3 on
// it counts frames while both cards are shown.
i32 g_MemoryPickStep = 1;
i32 g_MemoryFirstPick = 0;
i32 g_MemorySecondPick = 0;
i32 g_MemoryPairs1 = 0;
i32 g_MemoryPairs2 = 0;
// Counts frames during play, so that a held direction moves the cursor at a steady pace.
i32 g_MemoryMoveTimer = 0;
i32 g_MemoryWins1 = 0;
i32 g_MemoryWins2 = 0;

// A card's kind is its row here, so the table's order must match nothing but itself; the third
// number is what the animation counter wraps at.
const MemoryCardKind g_MemoryCardKinds[MEMORY_KINDS] = {
    {336, 2, 4},  {182, 1, 3},  {159, 2, 10}, {185, 2, 3},  {133, 2, 3},  {134, 2, 3},  {135, 2, 3},
    {326, 2, 14}, {136, 2, 3},  {191, 2, 6},  {192, 2, 8},  {193, 2, 5},  {167, 2, 4},  {302, 1, 4},
    {161, 2, 19}, {122, 2, 23}, {172, 2, 9},  {341, 2, 12}, {154, 2, 8},  {169, 2, 6},
};

enum {
  MEMORY_ID_BACK = 1,
  MEMORY_ID_SELECT = 8,
  MEMORY_ID_RESET = 95,
  MEMORY_DEF_TILES = 370,
  MEMORY_CARD_BACK = 287,  // the tile frame of a card's back
  MEMORY_DEF_TURN1 = 308,
  MEMORY_DEF_TURN2 = 310,
  MEMORY_MEDAL = 132,  // bonus mission 18 beaten
  MEMORY_LEFT = 80,
  MEMORY_TOP = 72,
  // The same size as k_Cell below, which serves the float arithmetic; the two must change together
  // or cards and cursor drift apart.
  MEMORY_CELL = 32,
  MEMORY_PICK_VOLUME = 120,
};

// Indexed by the player number, 1 or 2, not counted from 0.
static const u32 k_PlayerColour[3] = {0xFFFFFFFFu, 0xFFFF3333u, 0xFF3333FFu};
static const float k_StickEdge = 10.0f;
static const float k_Cell = 32.0f;

static i32 Fresh(i32 now, i32 before) { return now && !before; }

static void MemoryTest_ClearScreen(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Prim_ClearSegments();
  Button_FreeAll();
}

// The players' two numbers in font 0, each in its player's colour.
static void MemoryTest_DrawCounts(i32 first, i32 second, float x1, float x2, float y) {
  char text[16];
  snprintf(text, sizeof text, "%d", first);
  Text_Draw(0, text, x1, y, 1.0f, 0, k_PlayerColour[1]);
  snprintf(text, sizeof text, "%d", second);
  Text_Draw(0, text, x2, y, 1.0f, 0, k_PlayerColour[2]);
}

// Draws at random until it hits a card without a kind. It would loop forever on a full board, so
// the caller must know that one is free.
static i32 MemoryTest_RandomFree(void) {
  for (;;) {
    const i32 i = Random_Next() % MEMORY_CARDS;
    if (g_MemoryCards[i].kind < 0) return i;
  }
}

// Twenty kinds at two cards each fill the forty cards exactly, so every draw finds a free card,
// the last one included.
void MemoryTest_Deal(void) {
  // The values follow the order of MemoryCard's fields: used is 1, kind is -1 and face is
  // MEMORY_DOWN. The -1 is what marks a card as free for the draws below.
  for (MemoryCard& c : g_MemoryCards) c = {1, 0, 0, -1, 0, 0, MEMORY_DOWN, 0, 0, 0, 0};
  for (i32 k = 0; k < MEMORY_KINDS; ++k) {
    const i32 first = g_MemoryCards[0].kind < 0 ? 0 : MemoryTest_RandomFree();
    g_MemoryCards[first].kind = k;
    // The first copy has already been given its kind, so this draw cannot land on the same card.
    g_MemoryCards[MemoryTest_RandomFree()].kind = k;
  }
}

// Begins a round with player 1 and leaves the round wins alone. The scratch pair holds the cursor
// as column and row here, not as screen units.
static void MemoryTest_Start(void) {
  g_RoundState = 1;
  g_ScratchX = 0.0f;
  g_ScratchY = 0.0f;
  g_MemoryFirstPick = 0;
  g_MemorySecondPick = 0;
  g_MemoryPlayer = 1;
  g_MemoryPairs1 = 0;
  g_MemoryPairs2 = 0;
  g_MemoryPickStep = 1;
  MemoryTest_Deal();
}

// Builds the buttons before reading them and acts on one id. A reset takes effect on the numbers
// drawn in the next frame.
static void MemoryTest_Intro(void) {
  MemoryTest_ClearScreen();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -4, 8.0f);
  Text_DrawCentred(0, "2 PLAYER MEMORY TEST", 0.0f, 60.0f, 1.0f, 0, 0xFFFFFFFFu);
  Text_Draw(0, "WINS", 30.0f, 180.0f, 1.0f, 0, k_PlayerColour[1]);
  Text_Draw(0, "WINS", 388.0f, 180.0f, 1.0f, 0, k_PlayerColour[2]);
  // Who plays with what: both players share the pad and keyboard in turns.
  Text_DrawCentred(2, "TAKE TURNS: MOVE WITH THE D-PAD OR STICK,", 0.0f, 110.0f, 1.0f, 0, 0xFFFFCB26u);
  Text_DrawCentred(2, "TURN A CARD WITH FIRE OR A CLICK", 0.0f, 130.0f, 1.0f, 0, 0xFFFFCB26u);
  MemoryTest_DrawCounts(g_MemoryWins1, g_MemoryWins2, 50.0f, 408.0f, 220.0f);
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  // Reset is offered once there is a win to clear.
  if (g_MemoryWins1 > 0 || g_MemoryWins2 > 0) Minigame_AddButton(MEMORY_ID_RESET, 240, 257, "RESET");
  const i32 id = Button_Update();
  if (id == MEMORY_ID_RESET) {
    g_MemoryWins1 = 0;
    g_MemoryWins2 = 0;
  } else if (id == MEMORY_ID_BACK) {
    MinigameExit(0);
  } else if (id == MEMORY_ID_SELECT) {
    MemoryTest_Start();
  }
}

// Card 13 is column 3 of row 1, so its corner is at 80 + 96 = 176 and 72 + 32 = 104.
static void MemoryTest_CardCorner(i32 index, i32* x, i32* y) {
  *x = MEMORY_LEFT + MEMORY_CELL * (index % MEMORY_COLUMNS);
  *y = MEMORY_TOP + MEMORY_CELL * (index / MEMORY_COLUMNS);
}

// A face sits in its card: a 16-unit picture 8 units in, a 32-unit one at
// the corner; a picture of another size is scaled to the card and centred,
// so that every face fills its card alike.
static void MemoryTest_FitFace(i32 sprite, const MemoryCardKind& k, i32 x, i32 y) {
  i32 w = 0, h = 0;
  Sprite_GetDefSize(k.definition, &w, &h);
  const float side = static_cast<float>(w > h ? w : h) * 0.5f;  // texels to units
  // A picture without a size keeps the position it was created at, and the division below is
  // avoided.
  if (side <= 0.0f) return;
  const float target = k.position == 1 ? 16.0f : k_Cell;
  float scale = 1.0f;
  // A picture under three quarters of its target grows to 24 units, one over the target shrinks to
  // it, and others keep their size. For a target of 32, a 32-texel picture has side 16 and scale
  // 24 / 16 = 1.5, while a 128-texel one has side 64 and scale 0.5.
  if (side < target * 0.75f || side > target) scale = (side < target * 0.75f ? 0.75f * k_Cell : target) / side;
  if (scale != 1.0f) Sprite_SetScale(sprite, scale, scale);
  const float fw = static_cast<float>(w) * 0.5f * scale, fh = static_cast<float>(h) * 0.5f * scale;
  // Centres by the scaled size: a 24-unit picture gets a margin of (32 - 24) / 2 = 4, an unscaled
  // 16-unit one gets 8.
  Sprite_SetPosF(sprite, static_cast<float>(x) + (k_Cell - fw) * 0.5f, static_cast<float>(y) + (k_Cell - fh) * 0.5f);
}

static void MemoryTest_DrawCards(void) {
  for (i32 i = 0; i < MEMORY_CARDS; ++i) {
    const MemoryCard& c = g_MemoryCards[i];
    if (!c.used) continue;
    i32 x = 0, y = 0;
    MemoryTest_CardCorner(i, &x, &y);
    // The range test keeps a card without a valid kind from reading outside the kinds table; it is
    // drawn as a back.
    if (c.face == MEMORY_DOWN || c.kind < 0 || c.kind >= MEMORY_KINDS) {
      Sprite_SetFrame(Sprite_CreateByDef(MEMORY_DEF_TILES, x, y, 7.0f), static_cast<float>(MEMORY_CARD_BACK));
      // The id is the card's index, which MemoryTest_Picks takes back. Ids 1 and 8 are also the
      // menus' back and select, but during play the id goes to the picks alone. Cards lying face
      // up get no button.
      Button_AddImage(-1, -1, x + 16, y + 16, 64, 64, i, BUTTON_TOUCH_ONLY, 7, 0);
      continue;
    }
    const MemoryCardKind& k = g_MemoryCardKinds[c.kind];
    const i32 sprite = Sprite_CreateByDef(k.definition, x, y, 7.0f);
    MemoryTest_FitFace(sprite, k, x, y);
    // Each picture stays for two counts of g_FrontendFrames. The test for zero keeps still
    // pictures away from the remainder.
    if (k.frames > 0) Minigame_SetFrame(sprite, static_cast<float>((g_FrontendFrames / 2) % k.frames));
  }
}

static void MemoryTest_DrawCursor(void) {
  Prim_ClearBatches();
  // The accent's top byte is masked off first, so the result has 0x77 there whatever the accent
  // holds.
  const u32 colour = (g_UiAccentColour & 0x00FFFFFFu) | 0x77000000u;
  const float x0 = static_cast<float>(MEMORY_LEFT) + k_Cell * g_ScratchX;
  const float y0 = static_cast<float>(MEMORY_TOP) + k_Cell * g_ScratchY;
  const float x1 = x0 + k_Cell, y1 = y0 + k_Cell;
  Prim_QueueZigzagStrip(x0, y0, x1, y0, 3.0f, colour);
  Prim_QueueZigzagStrip(x1, y0, x1, y1, 3.0f, colour);
  Prim_QueueZigzagStrip(x1, y1, x0, y1, 3.0f, colour);
  Prim_QueueZigzagStrip(x0, y1, x0, y0, 3.0f, colour);
}

static i32 MemoryTest_Clamp(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// Pointer movement takes the cursor at once; without it the stick and direction buttons move it at
// the timer's pace.
static void MemoryTest_MoveCursor(void) {
  if (g_Touch.dx == 0 && g_Touch.dy == 0) {
    if (g_MemoryMoveTimer <= MEMORY_MOVE_FRAMES) return;
    // The timer restarts whether or not a direction is held. With one increment a frame it passes
    // 6 every sixth frame, and a tap that falls between two such frames does not move the cursor.
    g_MemoryMoveTimer = 1;
    const InputState& in = g_Input;
    const i32 col = static_cast<i32>(g_ScratchX), row = static_cast<i32>(g_ScratchY);
    // The limits are tested on the cell before the move, so one step cannot leave the board. A
    // diagonal moves both ways at once with a single sound.
    const i32 left = (in.left || in.lx < -k_StickEdge) && col > 0;
    const i32 right = (in.right || in.lx > k_StickEdge) && col < MEMORY_COLUMNS - 1;
    const i32 up = (in.up || in.ly > k_StickEdge) && row > 0;
    const i32 down = (in.down || in.ly < -k_StickEdge) && row < MEMORY_ROWS - 1;
    if (left) g_ScratchX -= 1.0f;
    if (right) g_ScratchX += 1.0f;
    if (up) g_ScratchY -= 1.0f;
    if (down) g_ScratchY += 1.0f;
    if (left || right || up || down) Sfx_PlaySound(0, UI_SOUND_VOLUME);
    return;
  }
  g_FcPointer.x = static_cast<float>(g_Touch.x) / 4.0f;
  g_FcPointer.y = static_cast<float>(g_Touch.y) / 4.0f;
  // Touch x 1000 is 250 units, and (250 - 80) / 32 = 5.3 gives column 5. Positions off the board
  // are clamped to the nearest edge cell.
  const i32 col = static_cast<i32>((g_FcPointer.x - static_cast<float>(MEMORY_LEFT)) / k_Cell);
  const i32 row = static_cast<i32>((g_FcPointer.y - static_cast<float>(MEMORY_TOP)) / k_Cell);
  g_ScratchX = static_cast<float>(MemoryTest_Clamp(col, 0, MEMORY_COLUMNS - 1));
  g_ScratchY = static_cast<float>(MemoryTest_Clamp(row, 0, MEMORY_ROWS - 1));
}

// The step says which pick this is, so it is raised after the index is stored. Callers check that
// fewer than two cards are up and that this one is face down.
static void MemoryTest_Turn(i32 index) {
  Sfx_PlaySound(22, MEMORY_PICK_VOLUME);
  g_MemoryCards[index].face = MEMORY_UP;
  if (g_MemoryPickStep == 1) g_MemoryFirstPick = index;
  else g_MemorySecondPick = index;
  g_MemoryPickStep += 1;
}

// Accepts fire at the cursor and a click on a card's button, even in the same frame. The step is
// tested again before the click because fire may just have turned the second card. One card cannot
// be both picks, as turning it changes its face.
static void MemoryTest_Picks(i32 id) {
  if (g_MemoryPickStep >= 3) return;
  const i32 cursor = static_cast<i32>(g_ScratchY) * MEMORY_COLUMNS + static_cast<i32>(g_ScratchX);
  if (Fresh(g_Input.fire, g_InputPrev.fire) && g_MemoryCards[cursor].face == MEMORY_DOWN) MemoryTest_Turn(cursor);
  if (g_MemoryPickStep < 3 && id >= 0 && id < MEMORY_CARDS && g_MemoryCards[id].face == MEMORY_DOWN)
    MemoryTest_Turn(id);
}

// Holds both cards in view, then compares them. The frame that turns the second card already
// raises the step from 3 to 4, so the comparison comes 66 frames later, when the step reaches 70.
// Until then MemoryTest_Picks refuses further cards.
static void MemoryTest_Resolve(void) {
  if (g_MemoryPickStep <= 2) return;
  g_MemoryPickStep += 1;
  if (g_MemoryPickStep <= MEMORY_RESOLVE_STEP) return;
  // Back to the first pick in either case; the player changes on a mismatch alone.
  g_MemoryPickStep = 1;
  MemoryCard& a = g_MemoryCards[g_MemoryFirstPick];
  MemoryCard& b = g_MemoryCards[g_MemorySecondPick];
  if (a.kind == b.kind) {
    if (g_MemoryPlayer == 1) g_MemoryPairs1 += 1;
    else g_MemoryPairs2 += 1;
    a.face = b.face = MEMORY_MATCHED;
    Sfx_PlaySound(19, MEMORY_PICK_VOLUME);
  } else {
    Sfx_PlaySound(10, MEMORY_PICK_VOLUME);
    a.face = b.face = MEMORY_DOWN;
    g_MemoryPlayer = g_MemoryPlayer == 1 ? 2 : 1;
  }
}

// With twenty pairs in all, both players cannot pass 10. An eleventh pair ends the round with
// cards still down, while 10 each means the board is finished. Leaving round state 1 is what keeps
// a win from being counted twice.
static void MemoryTest_End(void) {
  const i32 won1 = g_MemoryPairs1 > MEMORY_WIN_PAIRS, won2 = g_MemoryPairs2 > MEMORY_WIN_PAIRS;
  const i32 draw = g_MemoryPairs1 == MEMORY_WIN_PAIRS && g_MemoryPairs2 == MEMORY_WIN_PAIRS;
  if (!won1 && !won2 && !draw) return;
  if (won1) g_MemoryWins1 += 1;
  if (won2) g_MemoryWins2 += 1;
  g_RoundState = draw ? 2 : 3;
  // The medal is given for a finished round, a draw included.
  Medal_Unlock(MEMORY_MEDAL);
  g_SaveDirty = 1;
}

// While the pause handler returns true the round stands still, the delay after two picks included.
// The cards must be drawn before Button_Update, as drawing adds their buttons; picks come before
// the comparison, and that before the end test. A card turned now shows its face in the next
// frame.
static void MemoryTest_Play(void) {
  if (MinigamePause_Update()) return;
  g_MinigamePlayFrames += 1;
  MemoryTest_ClearScreen();
  const i32 turn = Sprite_CreateByDef(g_MemoryPlayer == 1 ? MEMORY_DEF_TURN1 : MEMORY_DEF_TURN2,
                                      g_MemoryPlayer == 1 ? 0 : 416, 0, 7.0f);
  Minigame_SetFrame(turn, static_cast<float>(g_BackdropTime % 12));
  MemoryTest_DrawCounts(g_MemoryPairs1, g_MemoryPairs2, 20.0f, 436.0f, 45.0f);
  MemoryTest_DrawCards();
  MemoryTest_DrawCursor();
  const i32 id = Button_Update();
  g_MemoryMoveTimer += 1;
  MemoryTest_MoveCursor();
  MemoryTest_Picks(id);
  MemoryTest_Resolve();
  MemoryTest_End();
}

static void MemoryTest_Result(void) {
  MemoryTest_ClearScreen();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -4, 8.0f);
  if (g_RoundState == 2) {
    Text_DrawCentred(0, "DRAW!", 0.0f, 60.0f, 1.0f, 0, 0xFFFFFFFFu);
  } else {
    // The pairs stay as they were until the next start, so the winner can still be read from them
    // here.
    const i32 winner = g_MemoryPairs1 > MEMORY_WIN_PAIRS ? 1 : 2;
    char text[32];
    snprintf(text, sizeof text, "%s %d", "PLAYER", winner);
    Text_DrawCentred(0, text, 0.0f, 60.0f, 1.0f, 0, k_PlayerColour[winner]);
    Text_DrawCentred(0, "CONGRATULATIONS!", 0.0f, 160.0f, 1.0f, 0, 0xFFFFFFFFu);
  }
  Minigame_DrawMedal(80.0f, 150.0f);
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  const i32 id = Button_Update();
  // Select returns to the intro, where the wins are shown, and not straight to a new deal.
  if (id == MEMORY_ID_SELECT) g_RoundState = 0;
  else if (id == MEMORY_ID_BACK) MinigameExit(0);
}

// The cards of the trace: "-" face down, else the kind shown.
static void MemoryTest_TraceCards(void) {
  // An entry takes at most three characters, such as ",19", so forty of them fit in 161 with room
  // for the terminator.
  char text[MEMORY_CARDS * 4 + 1];
  u32 n = 0;
  for (i32 i = 0; i < MEMORY_CARDS; ++i) {
    const MemoryCard& c = g_MemoryCards[i];
    if (c.face == MEMORY_DOWN) n += static_cast<u32>(snprintf(text + n, sizeof text - n, "%s-", i ? "," : ""));
    else n += static_cast<u32>(snprintf(text + n, sizeof text - n, "%s%d", i ? "," : "", c.kind));
  }
  Trace_SetText("objects", text);
}

void MemoryTest_Update(void) {
  if (g_GameState != GAME_PELMANISM) return;
  switch (g_RoundState) {
    case 0: MemoryTest_Intro(); break;
    case 1: MemoryTest_Play(); break;
    default: MemoryTest_Result(); break;
  }
  // The intro or the result may have left through MinigameExit, and then no fields are written for
  // this state.
  if (g_GameState != GAME_PELMANISM) return;
  Minigame_Trace();
  Trace_SetField("player", g_MemoryPlayer);
  Trace_SetField("pairs1", g_MemoryPairs1);
  Trace_SetField("pairs2", g_MemoryPairs2);
  Trace_SetField("step", g_MemoryPickStep);
  // The same row * 10 + column index that MemoryTest_Picks uses for fire.
  Trace_SetField("cursor", static_cast<i64>(g_ScratchY) * MEMORY_COLUMNS + static_cast<i64>(g_ScratchX));
  Trace_SetField("wins1", g_MemoryWins1);
  Trace_SetField("wins2", g_MemoryWins2);
  if (Trace_WantsObjects()) MemoryTest_TraceCards();
}
