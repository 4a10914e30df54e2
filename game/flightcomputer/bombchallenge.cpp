// The bomb challenge (state 46): two players in one arena of walls and
// blocks. Its round state: 0 intro, 1 play, 2 player 1 hit (player 2 wins),
// 3 player 2 hit (player 1 wins), 4 both hit (a draw).
#include "game/flightcomputer/bombchallenge.h"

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
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "source/os/linux/trace.h"

// Runs a two-player grid game from one update call per frame, with g_RoundState choosing between
// the title screen, play and the result. g_BombArena says what stands in each cell, while
// g_BombObjects holds the players, blocks, bombs, flames and pick-ups with their sprites; a block
// ties the two together by storing its negated record index in its cell. BombChallenge_SetupRound
// has to fill both before play starts. In a play frame the objects are updated first, so fuses
// burn, blasts spread and hits change the round state, and then both players take their step.
i32 g_BombArena[BOMB_CELLS] = {};
BombObject g_BombObjects[BOMB_OBJECTS] = {};
// The record the next spawn takes. Records 0 and 1 belong to the players, so spawned objects start
// at 2.
i32 g_BombNextObject = 2;
i32 g_BombResultDelay = 0;
i32 g_BombDeathSprite = -1;
// Frame of the death animation, moved on by the result state and held at 13.
i32 g_BombDeathFrame = 0;
i32 g_BombWins1 = 0;
i32 g_BombWins2 = 0;

enum {
  BOMB_ID_BACK = 1,
  BOMB_ID_SELECT = 8,
  BOMB_ID_RESET = 95,
  BOMB_DEF_TILES = 370,
  BOMB_FRAME_WALL = 287,
  BOMB_FRAME_BLOCK = 684,  // and 685
  BOMB_DEF_PLAYER1 = 192,
  BOMB_DEF_PLAYER2 = 191,
  BOMB_DEF_BOMB = 162,
  BOMB_DEF_FLAME = 122,
  BOMB_DEF_RANGE = 167,
  BOMB_DEF_EXTRA = 159,
  BOMB_DEF_DEATH = 320,
  BOMB_MEDAL = 133,  // bonus mission 19 beaten
  BOMB_VOLUME = 120,
  // The last column's x: 14 * 32 = 448.
  BOMB_X_MAX = 448,
  // The last row's y: 8 + 7 * 32 = 232.
  BOMB_Y_MAX = 232,
};

// Wall layouts A and B, rows from the top (1: a wall).
const i8 g_BombArenaLayouts[BOMB_LAYOUTS][BOMB_CELLS] = {
    // A
    {
     0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
     0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
     0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
     0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
     0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
     0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
     0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
     0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
    },
    // B
    {
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
    },
};

// Both colour tables are indexed by player: 0 for player 1, 1 for player 2.
static const u32 k_TextColour[2] = {0xFFFF3333u, 0xFF3333FFu};
static const u32 k_SpriteColour[2] = {0xFFFFAA77u, 0xFF77AAFFu};
static const float k_StickEdge = 10.0f;

// True only in the frame an input goes from released to pressed, so a held button asks for one
// bomb, not one per frame.
static i32 Fresh(i32 now, i32 before) { return now && !before; }

// Hands out the remembered record, then looks up the lowest free one for the next call. The caller
// adds the sprite, timer and owner and has to handle -1.
i32 BombChallenge_Spawn(i32 x, i32 y, i32 kind) {
  const i32 index = g_BombNextObject;
  // With every record in use the spawn is dropped: taking the record just
  // spawned again would lose what it holds (a bomb's cell would stay a bomb
  // for good and its owner a bomb short).
  if (index < 2 || index >= BOMB_OBJECTS || g_BombObjects[index].used) return -1;
  BombObject& o = g_BombObjects[index];
  o = {};
  o.used = 1;
  o.x = x;
  o.y = y;
  o.kind = kind;
  o.sprite = -1;
  // The new record is already marked used, so the search passes over it: with 2 to 9 now in use,
  // 10 is next.
  for (i32 i = 2; i < BOMB_OBJECTS; ++i) {
    if (g_BombObjects[i].used) continue;
    g_BombNextObject = i;
    break;
  }
  return index;
}

// The sprite goes before the wipe, which loses its index. Callers copy the kind or position first
// if they still need it, and clear the arena cell themselves.
static void BombChallenge_Free(BombObject& o) {
  Sprite_Destroy(o.sprite);
  o = {};
  o.sprite = -1;
}

static void BombChallenge_Leave(void) { MinigameExit(0); }

static void BombChallenge_DrawTallies(void) {
  char text[16];
  snprintf(text, sizeof text, "%d", g_BombWins1);
  Text_Draw(0, text, 50.0f, 220.0f, 1.0f, 0, k_TextColour[0]);
  snprintf(text, sizeof text, "%d", g_BombWins2);
  Text_DrawRight(0, text, 430.0f, 220.0f, 1.0f, 0, k_TextColour[1]);
}

// Rebuilds the whole title screen each frame, then acts on the button pressed. The tallies survive
// from round to round until RESET, which is offered only once one of them is above 0.
static void BombChallenge_Intro(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Prim_ClearSegments();
  Button_FreeAll();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -4, 8.0f);
  Text_DrawCentred(0, "2 PLAYER BOMB CHALLENGE", 0.0f, 60.0f, 1.0f, 0, 0xFFFFFFFFu);
  Text_Draw(0, "WINS", 30.0f, 180.0f, 1.0f, 0, k_TextColour[0]);
  Text_DrawRight(0, "WINS", 450.0f, 180.0f, 1.0f, 0, k_TextColour[1]);
  Text_Draw(2, "USE LEFT, RIGHT, UP, DOWN", 10.0f, 100.0f, 1.0f, 0, k_TextColour[0]);
  Text_Draw(2, "AND L BUTTON", 10.0f, 120.0f, 1.0f, 0, k_TextColour[0]);
  Text_DrawRight(2, "USE X, B, Y, A", 470.0f, 100.0f, 1.0f, 0, k_TextColour[1]);
  Text_DrawRight(2, "AND R BUTTON", 470.0f, 120.0f, 1.0f, 0, k_TextColour[1]);
  BombChallenge_DrawTallies();
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  if (g_BombWins1 > 0 || g_BombWins2 > 0) Minigame_AddButton(BOMB_ID_RESET, 240, 257, "RESET");
  const i32 id = Button_Update();
  if (id == BOMB_ID_RESET) {
    g_BombWins1 = 0;
    g_BombWins2 = 0;
  } else if (id == BOMB_ID_BACK) {
    BombChallenge_Leave();
  } else if (id == BOMB_ID_SELECT) {
    g_RoundState = 1;
    // Rolls 0 to 49 pick layout A and 50 to 99 layout B.
    BombChallenge_SetupRound(Random_Next() % 100 < 50 ? 0 : 1);
  }
}

// Starts a player with one bomb of range 1. The index is both the record and the colour, so it
// must be 0 or 1.
static void BombChallenge_PlacePlayer(i32 index, i32 x, i32 y, i32 def) {
  BombObject& p = g_BombObjects[index];
  p = {};
  p.used = 1;
  p.x = x;
  p.y = y;
  p.range = 1;
  p.maxBombs = 1;
  p.bombs = 1;
  p.kind = BOMB_KIND_PLAYER;
  p.sprite = Sprite_CreateByDef(def, x, y, 7.0f);
  Sprite_SetColour(p.sprite, k_SpriteColour[index]);
}

// Two by two cells at the top left and bottom right stay free of blocks, so that neither player
// starts walled in and each has somewhere to go after dropping a bomb.
static i32 InStartCorner(i32 column, i32 row) {
  return (row <= 1 && column <= 1) || (row >= 6 && column >= 13);
}

void BombChallenge_SetupRound(i32 layout) {
  Sprite_ClearFrom(0);
  Text_Clear();
  // Sprite_ClearFrom has already dropped the sprites, so the records are wiped without destroying
  // them one by one.
  for (BombObject& o : g_BombObjects) {
    o = {};
    o.sprite = -1;
  }
  BombChallenge_PlacePlayer(0, 0, BOMB_TOP, BOMB_DEF_PLAYER1);
  BombChallenge_PlacePlayer(1, BOMB_X_MAX, BOMB_Y_MAX, BOMB_DEF_PLAYER2);
  g_BombNextObject = 2;
  const i8* walls = g_BombArenaLayouts[layout == 0 ? 0 : 1];
  for (i32 row = 0; row < BOMB_ROWS; ++row) {
    for (i32 column = 0; column < BOMB_COLUMNS; ++column) {
      const i32 cell = row * BOMB_COLUMNS + column;
      const i32 x = BOMB_CELL * column, y = BOMB_CELL * row + BOMB_TOP;
      g_BombArena[cell] = walls[cell];
      if (walls[cell] == BOMB_CELL_WALL) {
        Sprite_SetFrame(Sprite_CreateByDef(BOMB_DEF_TILES, x, y, 7.0f), static_cast<float>(BOMB_FRAME_WALL));
        continue;
      }
      // Rolls 0 to 59 of 0 to 99 place a block. Walls and start corners are sorted out before the
      // roll.
      if (InStartCorner(column, row) || Random_Next() % 100 >= 60) continue;
      // Blocks share the players' kind, which the play loop's switch leaves alone; they change
      // only when a flame reaches their cell.
      const i32 index = BombChallenge_Spawn(x, y, BOMB_KIND_PLAYER);
      if (index < 0) continue;
      BombObject& block = g_BombObjects[index];
      block.sprite = Sprite_CreateByDef(BOMB_DEF_TILES, x, y, 7.0f);
      Sprite_SetFrame(block.sprite, static_cast<float>(BOMB_FRAME_BLOCK + (Random_Next() & 1)));
      // Block record 7 is stored as -7. Indices start at 2, so a block can't be mistaken for an
      // empty cell, a wall or a bomb.
      g_BombArena[cell] = -index;
    }
  }
}

// Hits found this frame: bit 0 player 1, bit 1 player 2.
static i32 s_HitsThisFrame = 0;

// Ends the round for one player. The hit bit is tested first because several flames may cover the
// same player in one frame, and a second hit on that player must not turn the loss into a draw.
static void BombChallenge_Hit(i32 player) {
  if (s_HitsThisFrame & (1 << player)) return;
  BombObject& p = g_BombObjects[player];
  g_BombDeathSprite = Sprite_CreateByDef(BOMB_DEF_DEATH, p.x - 16, p.y - 16, 9.0f);
  Sprite_SetFrame(g_BombDeathSprite, 0.0f);
  g_BombDeathFrame = 0;
  g_BombResultDelay = BOMB_RESULT_FRAMES;
  Sfx_PlaySound(29, BOMB_VOLUME);
  // The first hit of the frame names the loser. If the other player is hit later in the same
  // frame, the bits are no longer 0 and the state becomes 4, a draw.
  g_RoundState = s_HitsThisFrame ? 4 : player == 0 ? 2 : 3;
  s_HitsThisFrame |= 1 << player;
  Sprite_Destroy(p.sprite);
  p.sprite = -1;
}

// A pick-up is taken when a player stands exactly on its cell. Its timer stops at 0 without
// removing it; it only decides when flames may destroy it.
static void BombChallenge_Pickup(BombObject& o) {
  if (o.timer > 0.0f) o.timer -= 1.0f;
  for (i32 player = 0; player < 2; ++player) {
    BombObject& p = g_BombObjects[player];
    if (!o.used || p.x != o.x || p.y != o.y) continue;
    // Kept because freeing the record clears its kind.
    const i32 kind = o.kind;
    Sfx_PlaySound(kind == BOMB_KIND_RANGE ? 18 : 22, BOMB_VOLUME);
    BombChallenge_Free(o);
    if (kind == BOMB_KIND_RANGE) {
      p.range += 1;
    } else {
      p.maxBombs += 1;
      // Refills the stock even while bombs are still burning. With one bomb out of one, the player
      // goes to 2 of 2, and the cap in BombChallenge_Bomb stops the old bomb from adding a third.
      p.bombs = p.maxBombs;
    }
  }
}

static void BombChallenge_Flame(BombObject& o, i32 self) {
  o.timer -= 1.0f;
  // Copied because the flame may be freed on the next lines, yet it still burns its cell in this
  // last frame.
  const i32 x = o.x, y = o.y;
  // A blast's centre starts at 20 and shows frames 1 to 19; an arm starts at 10, so it joins the
  // same animation at frame 11.
  if (o.timer > 0.0f) Sprite_SetFrame(o.sprite, static_cast<float>(BOMB_CENTRE_FRAMES) - o.timer);
  else BombChallenge_Free(o);
  for (i32 player = 0; player < 2; ++player) {
    const BombObject& p = g_BombObjects[player];
    // Compares whole cells, so a player between cells can be hit too. BOMB_TOP is not subtracted:
    // walking down from y 72 to 104, a player counts as in row 3 from y 96, as 96 / 32 = 3.
    if (p.x / BOMB_CELL == x / BOMB_CELL && p.y / BOMB_CELL == y / BOMB_CELL) BombChallenge_Hit(player);
  }
  for (i32 i = 2; i < BOMB_OBJECTS; ++i) {
    BombObject& other = g_BombObjects[i];
    if (i == self || !other.used || other.x != x || other.y != y) continue;
    // Only a longer fuse is cut to 4. A bomb already that close keeps its timer, so a flame that
    // lasts many frames can't hold it back.
    if (other.kind == BOMB_KIND_BOMB && other.timer > static_cast<float>(BOMB_CHAIN_FRAMES)) {
      other.timer = BOMB_CHAIN_FRAMES;
      Sfx_PlaySound(24, BOMB_VOLUME);
    } else if ((other.kind == BOMB_KIND_RANGE || other.kind == BOMB_KIND_EXTRA) && other.timer < static_cast<float>(BOMB_PICKUP_SAFE)) {
      // A fresh pick-up has timer 50 and drops below 10 after 41 updates, long after the 20 frames
      // of the blast that uncovered it.
      BombChallenge_Free(other);
      Sfx_PlaySound(23, BOMB_VOLUME);
    }
  }
}

// One arm of a blast from (column, row) along (dc, dr); false when it stops.
static bool BombChallenge_FlameAt(i32 column, i32 row) {
  // Arms run off the arena's edge, so the bounds are tested before the cell is read.
  if (column < 0 || column >= BOMB_COLUMNS || row < 0 || row >= BOMB_ROWS) return false;
  const i32 cell = row * BOMB_COLUMNS + column;
  const i32 value = g_BombArena[cell];
  if (value == BOMB_CELL_WALL) return false;
  const i32 x = BOMB_CELL * column, y = BOMB_CELL * row + BOMB_TOP;
  const i32 flame = BombChallenge_Spawn(x, y, BOMB_KIND_FLAME);
  // Without a free record the flame is missing, but the block below still breaks and the arm still
  // goes on or stops.
  if (flame >= 0) {
    g_BombObjects[flame].timer = static_cast<float>(BOMB_ARM_FRAMES);
    g_BombObjects[flame].sprite = Sprite_CreateByDef(BOMB_DEF_FLAME, x, y, 7.0f);
  }
  if (value < 0) {
    // The block's own record is reused for the pick-up, so uncovering one needs no spawn and can't
    // fail for want of space.
    BombObject& block = g_BombObjects[-value];
    BombChallenge_Free(block);
    if (Random_Next() % 100 < 30) {
      const i32 extra = Random_Next() & 1;
      block.used = 1;
      block.x = x;
      block.y = y;
      block.kind = extra ? BOMB_KIND_EXTRA : BOMB_KIND_RANGE;
      block.timer = static_cast<float>(BOMB_PICKUP_FRAMES);
      block.sprite = Sprite_CreateByDef(extra ? BOMB_DEF_EXTRA : BOMB_DEF_RANGE, x, y, 6.0f);
    }
    g_BombArena[cell] = BOMB_CELL_EMPTY;
    return false;
  }
  // The flame passes on through a bomb. The cell opens at once, while the bomb's record stays and
  // is set off by the flame's own update.
  if (value == BOMB_CELL_BOMB) g_BombArena[cell] = BOMB_CELL_EMPTY;
  return true;
}

// Burns the fuse, then turns the bomb's record into the blast's centre flame and sends out four
// arms. Keeping the record means the centre needs no spawn.
static void BombChallenge_Bomb(BombObject& o) {
  o.timer -= 1.0f;
  if (o.timer > 0.0f) {
    Sprite_SetFrame(o.sprite, -(o.timer * 0.1f));
    return;
  }
  Sfx_PlaySound(25, BOMB_VOLUME);
  o.kind = BOMB_KIND_FLAME;
  o.timer = static_cast<float>(BOMB_CENTRE_FRAMES);
  Sprite_Destroy(o.sprite);
  o.sprite = Sprite_CreateByDef(BOMB_DEF_FLAME, o.x, o.y, 9.0f);
  const i32 column = o.x / BOMB_CELL, row = (o.y - BOMB_TOP) / BOMB_CELL;
  g_BombArena[row * BOMB_COLUMNS + column] = BOMB_CELL_EMPTY;
  BombObject& owner = g_BombObjects[o.owner == 0 ? 0 : 1];
  // Gives the bomb back to its owner, never above the limit, since a pick-up may have refilled the
  // stock meanwhile.
  if (owner.bombs < owner.maxBombs) owner.bombs += 1;
  static const i32 k_Arms[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};  // up, down, right, left
  const i32 range = o.range;
  for (const auto& arm : k_Arms) {
    // Step 0 is the centre, already burning. At range 2 each arm tries two cells and ends early at
    // a wall, an edge or a block it breaks.
    for (i32 step = 1; step <= range; ++step)
      if (!BombChallenge_FlameAt(column + arm[0] * step, row + arm[1] * step)) break;
  }
}

// Writes only the axes that are pressed, so the caller must set both to 0 first. Stick up is
// positive but screen y grows downwards, hence up gives -1.
void BombChallenge_ReadMove(i32 player, i32* dx, i32* dy) {
  const InputState& in = g_Input;
  const i32 left = player == 0 ? in.left || in.lx < -k_StickEdge : in.teleport || in.rx < -k_StickEdge;
  const i32 right = player == 0 ? in.right || in.lx > k_StickEdge : in.bomb || in.rx > k_StickEdge;
  const i32 up = player == 0 ? in.up || in.ly > k_StickEdge : in.drop_teleport || in.ry > k_StickEdge;
  const i32 down = player == 0 ? in.down || in.ly < -k_StickEdge : in.fire || in.ry < -k_StickEdge;
  if (left) *dx = -1;
  if (right) *dx = 1;
  if (up) *dy = -1;
  if (down) *dy = 1;
}

// Players move 2 units a frame and choose a direction only when exactly on a cell, so a started
// step runs its 16 frames to the next one. The speed has to divide 32, or the alignment tests
// would be missed.
static void BombChallenge_MovePlayer(i32 player) {
  BombObject& p = g_BombObjects[player];
  if (p.x % BOMB_CELL == 0) p.dx = 0;
  if ((p.y - BOMB_TOP) % BOMB_CELL == 0) p.dy = 0;
  if (p.x % BOMB_CELL == 0 && (p.y - BOMB_TOP) % BOMB_CELL == 0) {
    i32 mx = 0, my = 0;
    BombChallenge_ReadMove(player, &mx, &my);
    if (mx) p.dx = 2 * mx;
    if (my) p.dy = 2 * my;
    const i32 column = p.x / BOMB_CELL, row = (p.y - BOMB_TOP) / BOMB_CELL;
    const i32 cell = row * BOMB_COLUMNS + column;
    // A request made between cells waits here until the player is aligned on an empty cell.
    if (p.request && g_BombArena[cell] == BOMB_CELL_EMPTY) {
      p.bombs -= 1;
      p.request = 0;
      Sfx_PlaySound(player == 0 ? 32 : 31, BOMB_VOLUME);
      Sfx_PlaySound(player == 0 ? 30 : 32, BOMB_VOLUME);
      g_BombArena[cell] = BOMB_CELL_BOMB;
      const i32 index = BombChallenge_Spawn(p.x, p.y, BOMB_KIND_BOMB);
      if (index >= 0) {
        BombObject& bomb = g_BombObjects[index];
        bomb.sprite = Sprite_CreateByDef(BOMB_DEF_BOMB, p.x, p.y, 6.0f);
        Sprite_SetColour(bomb.sprite, k_SpriteColour[player]);
        bomb.timer = static_cast<float>(BOMB_FUSE_FRAMES);
        bomb.owner = player;
        // The range is copied, so a pick-up taken later doesn't change bombs already laid.
        bomb.range = p.range;
      } else {
        // No record for the bomb: the cell and the bomb go back.
        g_BombArena[cell] = BOMB_CELL_EMPTY;
        p.bombs += 1;
      }
    }
    // Only neighbouring cells are tested, which lets a player walk off the bomb just dropped but
    // not back onto it. The column and row tests keep the lookups inside the arena.
    if (p.dx < 0 && column > 0 && g_BombArena[cell - 1] != BOMB_CELL_EMPTY) p.dx = 0;
    if (p.dx > 0 && column < BOMB_COLUMNS - 1 && g_BombArena[cell + 1] != BOMB_CELL_EMPTY) p.dx = 0;
    if (p.dy < 0 && row > 0 && g_BombArena[cell - BOMB_COLUMNS] != BOMB_CELL_EMPTY) p.dy = 0;
    if (p.dy > 0 && row < BOMB_ROWS - 1 && g_BombArena[cell + BOMB_COLUMNS] != BOMB_CELL_EMPTY) p.dy = 0;
    // No diagonal steps: sideways wins. It comes after the neighbour tests, so a sideways move
    // stopped by a wall leaves the vertical one in force.
    if (p.dx != 0) p.dy = 0;
  }
  if ((p.x <= 0 && p.dx < 0) || (p.x >= BOMB_X_MAX && p.dx > 0)) p.dx = 0;
  if ((p.y <= BOMB_TOP && p.dy < 0) || (p.y >= BOMB_Y_MAX && p.dy > 0)) p.dy = 0;
  p.x += p.dx;
  p.y += p.dy;
}

static void BombChallenge_Play(void) {
  if (MinigamePause_Update()) return;
  g_MinigamePlayFrames += 1;
  Text_Clear();
  // Cleared each frame, so only hits within the same frame make a draw.
  s_HitsThisFrame = 0;
  // Objects spawned during the loop are updated in this same frame if their record lies further
  // on, otherwise in the next.
  for (i32 i = 0; i < BOMB_OBJECTS; ++i) {
    BombObject& o = g_BombObjects[i];
    if (!o.used) continue;
    Sprite_SetPos(o.sprite, o.x, o.y);
    switch (o.kind) {
      case BOMB_KIND_RANGE:
      case BOMB_KIND_EXTRA: BombChallenge_Pickup(o); break;
      case BOMB_KIND_FLAME: BombChallenge_Flame(o, i); break;
      case BOMB_KIND_BOMB: BombChallenge_Bomb(o); break;
      default: break;
    }
  }
  // Requests are accepted only with a bomb in stock. It is a flag, so pressing again before the
  // bomb is laid asks for nothing more.
  if (Fresh(g_Input.map, g_InputPrev.map) && g_BombObjects[0].bombs > 0) g_BombObjects[0].request = 1;
  if (Fresh(g_Input.boost, g_InputPrev.boost) && g_BombObjects[1].bombs > 0) g_BombObjects[1].request = 1;
  BombChallenge_MovePlayer(0);
  BombChallenge_MovePlayer(1);
}

// Has to run before the round state is reset, and once per round; so it is called on leaving the
// result, not while it is shown. A draw counts for nobody.
static void BombChallenge_CountWin(void) {
  if (g_RoundState == 2) g_BombWins2 += 1;
  if (g_RoundState == 3) g_BombWins1 += 1;
}

static void BombChallenge_Result(void) {
  if (g_RoundState != 4) {
    Sprite_SetFrame(g_BombDeathSprite, static_cast<float>(g_BombDeathFrame));
    if (g_BombDeathFrame < 13) g_BombDeathFrame += 1;
  }
  // Set to 87 by the hit, so the arena stays in view for 86 result frames and the result screen
  // appears on the next.
  g_BombResultDelay -= 1;
  // The medal keeps the mission cleared: its first unlock asks for a save.
  if (!Medal_IsUnlocked(BOMB_MEDAL)) g_SaveDirty = 1;
  // Granted for any finished round, draws included.
  Medal_Unlock(BOMB_MEDAL);
  if (g_BombResultDelay > 0) return;
  Minigame_ClearScreen();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 16, 8.0f);
  char text[48];
  if (g_RoundState == 4) {
    Text_DrawCentred(0, "DRAW!", 0.0f, 80.0f, 1.0f, 0, 0xFF00FFFFu);
  } else {
    const i32 winner = g_RoundState == 2 ? 2 : 1;
    snprintf(text, sizeof text, "%s %d %s!", "PLAYER", winner, "WINS");
    Text_DrawCentred(0, text, 0.0f, 80.0f, 1.0f, 0, k_TextColour[winner - 1]);
  }
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  const i32 id = Button_Update();
  if (id == BOMB_ID_SELECT) {
    BombChallenge_CountWin();
    g_RoundState = 0;
  } else if (id == BOMB_ID_BACK) {
    BombChallenge_CountWin();
    BombChallenge_Leave();
  }
}

// The arena of the trace, row by row: '.' empty, '#' wall, 'o' bomb, '+'
// block; then ",B:x:y:timer:range" per live bomb, ",F:x:y" per flame,
// ",R:x:y" and ",E:x:y" per range and bomb pick-up.
static void BombChallenge_TraceArena(void) {
  static char s_Text[4000];
  u32 n = 0;
  for (i32 cell = 0; cell < BOMB_CELLS; ++cell) {
    const i32 v = g_BombArena[cell];
    s_Text[n++] = v < 0 ? '+' : v == BOMB_CELL_WALL ? '#' : v == BOMB_CELL_BOMB ? 'o' : '.';
  }
  // The margin of 40 characters leaves room for one more entry, so each snprintf fits whole.
  // Blocks add no entry, being shown in the arena part.
  for (i32 i = 2; i < BOMB_OBJECTS && n + 40 < sizeof s_Text; ++i) {
    const BombObject& o = g_BombObjects[i];
    if (!o.used) continue;
    if (o.kind == BOMB_KIND_BOMB)
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, ",B:%d:%d:%d:%d", o.x, o.y,
                                     static_cast<i32>(o.timer), o.range));
    else if (o.kind == BOMB_KIND_FLAME)
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, ",F:%d:%d", o.x, o.y));
    else if (o.kind == BOMB_KIND_RANGE || o.kind == BOMB_KIND_EXTRA)
      n += static_cast<u32>(
          snprintf(s_Text + n, sizeof s_Text - n, ",%c:%d:%d", o.kind == BOMB_KIND_RANGE ? 'R' : 'E', o.x, o.y));
  }
  s_Text[n < sizeof s_Text ? n : sizeof s_Text - 1] = 0;
  Trace_SetText("objects", s_Text);
}

void BombChallenge_Update(void) {
  if (g_GameState != GAME_BOMBS) return;
  switch (g_RoundState) {
    case 0: BombChallenge_Intro(); break;
    case 1: BombChallenge_Play(); break;
    default: BombChallenge_Result(); break;
  }
  // The state just run may have left the challenge; its fields are then kept out of the trace.
  if (g_GameState != GAME_BOMBS) return;
  Minigame_Trace();
  const BombObject& p1 = g_BombObjects[0];
  const BombObject& p2 = g_BombObjects[1];
  Trace_SetField("p1x", p1.x);
  Trace_SetField("p1y", p1.y);
  Trace_SetField("p2x", p2.x);
  Trace_SetField("p2y", p2.y);
  Trace_SetField("p1range", p1.range);
  Trace_SetField("p1bombs", p1.bombs);
  Trace_SetField("p2range", p2.range);
  Trace_SetField("p2bombs", p2.bombs);
  Trace_SetField("wins1", g_BombWins1);
  Trace_SetField("wins2", g_BombWins2);
  if (Trace_WantsObjects()) BombChallenge_TraceArena();
}
