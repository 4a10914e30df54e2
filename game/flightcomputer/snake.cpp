// The snake: an alien crawls over a board of 15 x 8 cells eating 33 ships,
// growing by one segment for each; the walls, its own body and a turn
// straight back kill it.
#include <cstdio>

#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "source/os/linux/trace.h"

// Runs one frame of the snake per Snake_Update call while the game state is GAME_TRON.
// g_RoundState steers it: 0 plays, a value above 1 counts down after a death, and 1 (lost) or -1
// (won) shows the result screen, where SELECT starts again. A played frame steps the snake when
// its counter allows, then reads input, draws, eats and tests for death, in that order. Positions
// are screen units in whole multiples of 32, so cells are compared with exact equality.
// Snake_Start must run first, because it places the head and parks the other segments.
SnakeSegment g_SnakeSegments[SNAKE_SEGMENTS] = {};
i32 g_SnakeLength = SNAKE_START_LENGTH;
i32 g_SnakePrevDir = 0;
i32 g_SnakeShipsLeft = SNAKE_SHIPS;
i32 g_SnakeFood[2] = {0, 0};

enum {
  SNAKE_CELL = 32,
  SNAKE_COLUMNS = 15,
  SNAKE_ROWS = 8,
  SNAKE_LEFT = 0,
  SNAKE_UP = 1,
  SNAKE_RIGHT = 2,
  SNAKE_DOWN = 3,
  SNAKE_DEF_BODY = 191,
  SNAKE_DEF_HEAD = 192,
  SNAKE_DEF_FOOD = 302,
  SNAKE_DEF_DEATH = 320,
  SNAKE_ID_SELECT = 8,
  SNAKE_ID_BACK = 1,
};

static const float k_StickEdge = 10.0f;
static const float k_Cell = 32.0f;

static void Snake_PlaceFood(void) {
  // The remainder gives columns 0 to 14, so x runs from 0 to 448 in steps of 32. The snake's own
  // cells are not excluded, so food can land under it.
  g_SnakeFood[0] = (Random_Next() % SNAKE_COLUMNS) * SNAKE_CELL;
  g_SnakeFood[1] = (Random_Next() % SNAKE_ROWS) * SNAKE_CELL;
}

void Snake_Start(void) {
  g_SnakeLength = SNAKE_START_LENGTH;
  // Segments not yet in use wait at -64, off the board. One added by Snake_Eat is therefore
  // invisible and cannot match the head until the next step copies a place into it.
  for (SnakeSegment& s : g_SnakeSegments) s = {0, -64.0f, -64.0f, 0};
  Snake_PlaceFood();
  // Column 7, row 4: 7 x 32 = 224 and 4 x 32 = 128.
  g_SnakeSegments[0].x = 224.0f;
  g_SnakeSegments[0].y = 128.0f;
  g_SnakeShipsLeft = SNAKE_SHIPS;
  g_MinigameCounter = 0;
  g_RoundState = 0;
  g_MinigameDir = SNAKE_LEFT;
  g_SnakePrevDir = SNAKE_LEFT;
}

static void Snake_Leave(void) {
  // Only mission select starts the snake, so it always returns there.
  g_FlightComputerLaunched = 0;
  MinigameExit(1);
}

static void Snake_ResultScreen(void) {
  Minigame_ClearScreen();
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  if (g_RoundState == -1) {
    Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -19, 8.0f);
    Text_DrawCentred(0, "CONGRATULATIONS!", 0.0f, 45.0f, 1.0f, 0, 0xFFFFFFFFu);
    Text_DrawCentred(2, "MISSION CLEARED", 0.0f, 250.0f, 1.0f, 0, 0xFFFFCB26u);
    Minigame_DrawMedal(70.0f, 230.0f);
  } else {
    Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 36, 8.0f);
    Text_DrawCentred(0, Loc_Get(LOC_BUTTONS, 23), 0.0f, 200.0f, 1.0f, 0, 0xFFFFFFFFu);
    Text_DrawCentred(0, "RATING", 0.0f, 100.0f, 1.0f, 0, 0xFFFFFFFFu);
    // The rating row is the number of ships eaten: with 5 left it is 33 - 5 = 28.
    i32 row = SNAKE_SHIPS - g_SnakeShipsLeft;
    if (row < 0) row = 0;
    Text_DrawCentred(2, Loc_Get(LOC_RATINGS, row), 0.0f, 140.0f, 1.0f, 0, 0xFFFFCB26u);
  }
  const i32 id = Button_Update();
  if (id == SNAKE_ID_SELECT) {
    Snake_Start();
    Sfx_PlaySound(9, UI_SOUND_VOLUME);
  } else if (id == SNAKE_ID_BACK) {
    Snake_Leave();
  }
}

static void Snake_Move(i32 direction) {
  // Runs from the tail forward so that each segment takes the old place of the one before it.
  // Going the other way would copy the head's place into the whole body.
  for (i32 i = g_SnakeLength - 1; i >= 1; --i) {
    g_SnakeSegments[i].x = g_SnakeSegments[i - 1].x;
    g_SnakeSegments[i].y = g_SnakeSegments[i - 1].y;
    g_SnakeSegments[i].direction = g_SnakeSegments[i - 1].direction;
  }
  SnakeSegment& head = g_SnakeSegments[0];
  switch (direction) {
    case SNAKE_LEFT: head.x -= k_Cell; head.direction = 2; break;
    case SNAKE_UP: head.y -= k_Cell; head.direction = 4; break;
    case SNAKE_RIGHT: head.x += k_Cell; head.direction = 6; break;
    default: head.y += k_Cell; head.direction = 0; break;
  }
}

static void Snake_ReadInput(void) {
  // The tests are not exclusive and the last match wins, so with several directions held down
  // beats right, right beats up and up beats left.
  if (g_Input.left || g_Input.lx < -k_StickEdge) g_MinigameDir = SNAKE_LEFT;
  if (g_Input.up || g_Input.ly > k_StickEdge) g_MinigameDir = SNAKE_UP;
  if (g_Input.right || g_Input.lx > k_StickEdge) g_MinigameDir = SNAKE_RIGHT;
  if (g_Input.down || g_Input.ly < -k_StickEdge) g_MinigameDir = SNAKE_DOWN;
}

// Draws the board; 1 when a body segment lies on the head.
static i32 Snake_Draw(void) {
  Sprite_ClearFrom(0);
  Sprite_CreateByDef(6, 0, 256, 8.0f);
  const SnakeSegment& head = g_SnakeSegments[0];
  i32 collision = 0;
  for (i32 i = 0; i < g_SnakeLength; ++i) {
    const SnakeSegment& s = g_SnakeSegments[i];
    i32 def = SNAKE_DEF_BODY;
    if (i == 0) {
      g_ShipX = head.x + 16.0f;
      g_ShipY = head.y + 16.0f;
      Ripple_Add(head.x, head.y, 15);
      def = SNAKE_DEF_HEAD;
    } else if (s.x == head.x && s.y == head.y) {
      collision = 1;
    }
    const i32 id = Sprite_CreateByDef(def, static_cast<i32>(s.x), static_cast<i32>(s.y), 8.0f);
    Minigame_SetFrame(id, static_cast<float>(s.direction));
  }
  char text[16];
  snprintf(text, sizeof text, "%d", g_SnakeShipsLeft);
  Text_Clear();
  Text_Draw(0, text, 30.0f, 40.0f, 1.0f, 0, 0x77FFCB26u);
  // The 8-unit shift is for drawing only. g_SnakeFood keeps the cell corner, which Snake_Eat
  // compares with the head.
  Sprite_CreateByDef(SNAKE_DEF_FOOD, g_SnakeFood[0] + 8, g_SnakeFood[1] + 8, 9.0f);
  return collision;
}

static void Snake_Eat(void) {
  const SnakeSegment& head = g_SnakeSegments[0];
  if (head.x != static_cast<float>(g_SnakeFood[0]) || head.y != static_cast<float>(g_SnakeFood[1])) return;
  g_SnakeShipsLeft -= 1;
  Sfx_PlaySound(1, UI_SOUND_VOLUME);
  Snake_PlaceFood();
  // At the array's limit the snake stops growing, but ships still count down.
  if (g_SnakeLength < SNAKE_SEGMENTS) g_SnakeLength += 1;
  if (g_SnakeShipsLeft > 0) return;
  Medal_Unlock(119);
  Medal_Unlock(43);
  Trophy_Unlock(17);
  Sprite_ClearFrom(0);
  Text_Clear();
  g_SaveRequest = 1;
  g_SaveDirty = 1;
  Sfx_PlaySound(22, UI_SOUND_VOLUME);
  g_RoundState = -1;
}

static i32 Snake_Opposite(i32 a, i32 b) {
  return (a == SNAKE_LEFT && b == SNAKE_RIGHT) || (a == SNAKE_RIGHT && b == SNAKE_LEFT) ||
         (a == SNAKE_UP && b == SNAKE_DOWN) || (a == SNAKE_DOWN && b == SNAKE_UP);
}

static void Snake_Die(void) {
  Sprite_ClearFrom(0);
  Sprite_CreateByDef(6, 0, 256, 8.0f);
  Sfx_PlaySound(26, UI_SOUND_VOLUME);
  for (i32 i = 0; i < g_SnakeLength; ++i) {
    const SnakeSegment& s = g_SnakeSegments[i];
    Sprite_CreateByDef(SNAKE_DEF_DEATH, static_cast<i32>(s.x) - 16, static_cast<i32>(s.y) - 16, 7.0f);
  }
  // Snake_Update lowers this by one a frame without redrawing the board, so the sprites made here
  // stay until it reaches 1 and the result screen takes over.
  g_RoundState = SNAKE_DYING_FRAMES;
}

static void Snake_Play(void) {
  // The direction before this frame's input. It drives the step and becomes g_SnakePrevDir,
  // against which the new input is tested for a turn straight back.
  const i32 noted = g_MinigameDir;
  if (MinigamePause_Update()) return;
  g_MinigamePlayFrames += 1;
  if (g_MinigameCounter == 0) {
    Snake_Move(noted);
    // The counter falls to 0 over the next SNAKE_MOVE_FRAMES frames and the step comes on the
    // frame after, so steps are SNAKE_MOVE_FRAMES + 1 frames apart.
    g_MinigameCounter = SNAKE_MOVE_FRAMES;
  } else {
    g_MinigameCounter -= 1;
  }
  g_SnakePrevDir = noted;
  Snake_ReadInput();
  const i32 collision = Snake_Draw();
  Snake_Eat();
  const SnakeSegment& head = g_SnakeSegments[0];
  // The last cells on the board start at x 448 and y 224. One step further gives 480 or 256, just
  // past these limits, and a step left or up from 0 gives -32.
  const i32 offBoard = head.x < 0.0f || head.x > 479.0f || head.y < 0.0f || head.y > 255.0f;
  // A reversal kills on the frame it is pressed, without waiting for the next step.
  if (offBoard || collision || Snake_Opposite(g_MinigameDir, g_SnakePrevDir)) Snake_Die();
}

static void Snake_Trace(void) {
  Minigame_Trace();
  Trace_SetField("headx", static_cast<i64>(g_SnakeSegments[0].x));
  Trace_SetField("heady", static_cast<i64>(g_SnakeSegments[0].y));
  Trace_SetField("length", g_SnakeLength);
  Trace_SetField("ships", g_SnakeShipsLeft);
  Trace_SetField("foodx", g_SnakeFood[0]);
  Trace_SetField("foody", g_SnakeFood[1]);
}

void Snake_Update(void) {
  if (g_GameState != GAME_TRON) return;
  // The zone's freezes would stop the sprites' animations here.
  g_Paused = 0;
  g_ObjectiveHold = 0;
  if (g_RoundState > 1) g_RoundState -= 1;
  else if (g_RoundState == 1 || g_RoundState == -1) Snake_ResultScreen();
  else Snake_Play();
  Snake_Trace();
}
