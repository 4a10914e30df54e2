// Invaders: a formation of 42 sweeps sideways, steps down at each edge and
// drops bombs while the ship below shoots upwards. Four levels, each
// invader taking as many hits as the level's number.
#include <cstdio>

#include "game/flightcomputer/cheats.h"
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

// Drives the game from g_RoundState: 0 shows the level choice, 1 plays, 2 is a loss and 3 a win. A
// played frame clears the screen, moves and draws the formation, then handles firing, stars, shots
// and the ship, whose x is g_ScratchX. Shots, bombs and explosions share one pool of records, told
// apart by kind. Invaders_StartRound has to run before play, as it fills the formation and empties
// that pool.
InvaderRecord g_Invaders[INVADER_RECORDS] = {};
InvaderShot g_InvaderShots[INVADER_SHOTS] = {};
InvaderStar g_InvaderStars[INVADER_STARS] = {};
i32 g_InvadersBestLevel = 1;
i32 g_InvadersFrames = 0;
i32 g_InvadersFireCooldown = 0;

enum {
  INVADERS_ID_BACK = 1,
  INVADERS_ID_LEFT = 2,
  INVADERS_ID_RIGHT = 3,
  INVADERS_ID_SELECT = 8,
  INVADERS_STEP_FRAMES = 8,
  INVADERS_SHIP_Y = 240,
  INVADERS_X_MAX = 464,
};

static const float k_StickEdge = 10.0f;

static i32 Fresh(i32 now, i32 before) { return now && !before; }

static void Invaders_ClearScreen(void) {
  Minigame_ClearScreen();
  Prim_ClearSegments();
}

// Rows of 10 start at x 40 and rows of 11 at x 20, with 40 between neighbours, so the wide rows
// span 20 to 420. Together they need 10 + 11 + 10 + 11 = 42 records in g_Invaders. The top row's
// kind varies with the level: 9 at level 1, 12 at level 4.
void Invaders_BuildFormation(void) {
  static const float k_RowY[4] = {10.0f, 44.0f, 78.0f, 112.0f};
  const i32 kinds[4] = {g_MinigameLevel + 8, 4, 3, 6};
  i32 n = 0;
  for (i32 row = 0; row < 4; ++row) {
    const i32 count = row % 2 == 0 ? 10 : 11;
    const float first = row % 2 == 0 ? 40.0f : 20.0f;
    for (i32 i = 0; i < count; ++i)
      g_Invaders[n++] = {1, first + 40.0f * static_cast<float>(i), k_RowY[row], kinds[row], g_MinigameLevel};
  }
}

// Each invader drops a bomb in about one of this many frames: 2000 at level 1, 1500 at level 2 and
// 1000 from level 3 on. A full formation of 42 at level 1 thus drops one about every 48 frames.
i32 Invaders_BombDivisor(i32 level) {
  const i32 l = level < 3 ? level : 3;
  return (5 - l) * 500;
}

// A new shot or explosion in the first free record; none when all are used.
static void Invaders_AddShot(i32 kind, float x, float y, float dx, float dy) {
  for (InvaderShot& s : g_InvaderShots) {
    if (s.used) continue;
    s = {1, x, y, kind, 0, dx, dy};
    return;
  }
}

static void Invaders_StartRound(void) {
  g_MinigameCounter = 0;
  g_RoundState = 1;
  g_MinigameDir = -1;
  for (InvaderStar& s : g_InvaderStars) {
    s.x = static_cast<float>(Random_Next() % 480);
    s.y = static_cast<float>(Random_Next() % 272);
    s.speed = 1 + Random_Next() % 64;
    s.depth = Random_Next() % 3;
  }
  for (InvaderShot& s : g_InvaderShots) s = {};
  Invaders_BuildFormation();
}

static void Invaders_Intro(void) {
  Invaders_ClearScreen();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 56, 8.0f);
  Minigame_DrawLevelCaption(120.0f, 0xFFFFCB26u);
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  if (g_MinigameLevel < g_InvadersBestLevel)
    Button_AddDirLayer(75, 74, 465, 109, 0, 0, INVADERS_ID_RIGHT, BUTTON_DIR_RIGHT, 7);
  if (g_MinigameLevel > 1) Button_AddDirLayer(81, 80, 15, 109, 0, 0, INVADERS_ID_LEFT, BUTTON_DIR_LEFT, 7);
  const i32 id = Button_Update();
  // The stick counts only in the frame it passes the edge, so one push changes the level once. The
  // choice cannot go above g_InvadersBestLevel, the highest level reached.
  const i32 right = id == INVADERS_ID_RIGHT || Fresh(g_Input.right, g_InputPrev.right) ||
                    (g_Input.lx > k_StickEdge && g_InputPrev.lx < k_StickEdge);
  const i32 left = id == INVADERS_ID_LEFT || Fresh(g_Input.left, g_InputPrev.left) ||
                   (g_Input.lx < -k_StickEdge && g_InputPrev.lx > -k_StickEdge);
  if (right && g_MinigameLevel < INVADER_LEVELS && g_MinigameLevel < g_InvadersBestLevel) g_MinigameLevel += 1;
  if (left && g_MinigameLevel > 1) g_MinigameLevel -= 1;
  if (id == INVADERS_ID_BACK) MinigameExit(0);
  else if (id == INVADERS_ID_SELECT) Invaders_StartRound();
}

static void Invaders_Lose(void) {
  Sfx_PlaySound(23, UI_SOUND_VOLUME);
  g_RoundState = 2;
}

static void Invaders_Formation(void) {
  const i32 l = g_MinigameLevel < 3 ? g_MinigameLevel : 3;
  const i32 divisor = Invaders_BombDivisor(g_MinigameLevel);
  i32 edge = 0, count = 0;
  for (InvaderRecord& v : g_Invaders) {
    if (!v.used) continue;
    count += 1;
    if (g_MinigameCounter == 0) {
      // The chain needs its else: kinds go 3 to 6, 6 to 4 and 4 to 3, and with separate tests a 3
      // would pass through all three and end as 3 again. The top row's kinds, 9 and up, stay as
      // they are.
      if (v.kind == 3) v.kind = 6;
      else if (v.kind == 6) v.kind = 4;
      else if (v.kind == 4) v.kind = 3;
    }
    v.x += static_cast<float>(g_MinigameDir);
    // The edge is only noted here and acted on after the loop, so that the whole formation turns
    // together. In a new round the wide rows at x 20 reach 0 after 20 frames.
    if ((g_MinigameDir < 0 && v.x <= 0.0f) || (g_MinigameDir > 0 && v.x >= 440.0f)) edge = 1;
    if (v.y > 240.0f) Invaders_Lose();
    const i32 id = Sprite_CreateByDef(v.kind + 182, static_cast<i32>(v.x), static_cast<i32>(v.y), 7.0f);
    if (v.kind == 9) Minigame_SetFrame(id, static_cast<float>(g_InvadersFrames % 12) * 0.5f);
    if (Random_Next() % divisor == 0) {
      Sfx_PlaySound(15, 80);
      const float dx = static_cast<float>(Random_Next() % 64 - 32) / 32.0f;
      Invaders_AddShot(INVADER_SHOT_BOMB, v.x, v.y, dx, 0.75f + 0.15f * static_cast<float>(l));
    }
  }
  if (edge) {
    g_MinigameDir = -g_MinigameDir;
    for (InvaderRecord& v : g_Invaders) v.y += 1.0f;
  }
  const i32 skip = g_CheatDesignerAccess && Fresh(g_Input.back, g_InputPrev.back);
  if (count > 0 && !skip) return;
  // Clearing level 2 with a best level of 2 makes both 3 and goes back to the intro. Clearing
  // level 4 raises the level to 5, leaves the best at 4 and goes on to the medals and the win
  // screen.
  g_MinigameLevel += 1;
  if (g_MinigameLevel < 5 && g_InvadersBestLevel < g_MinigameLevel) g_InvadersBestLevel = g_MinigameLevel;
  g_RoundState = 0;
  if (g_MinigameLevel <= INVADER_LEVELS) return;
  Medal_Unlock(138);
  Medal_Unlock(134);
  g_SaveDirty = 1;
  g_RoundState = 3;
}

// Holding fire repeats: the cooldown is lowered before the test, so a shot leaves every
// INVADER_FIRE_FRAMES frames. Invaders_PlayerShot moves it by a fixed 2 pixels, hence the zero
// motion passed here.
static void Invaders_Fire(void) {
  if (g_InvadersFireCooldown > 0) g_InvadersFireCooldown -= 1;
  if (!g_Input.fire || g_InvadersFireCooldown != 0) return;
  g_InvadersFireCooldown = INVADER_FIRE_FRAMES;
  Invaders_AddShot(INVADER_SHOT_PLAYER, g_ScratchX, 230.0f, 0.0f, 0.0f);
  Sfx_PlaySound(2, UI_SOUND_VOLUME);
}

static void Invaders_Stars(void) {
  for (InvaderStar& s : g_InvaderStars) {
    s.y += static_cast<float>(s.speed) * 0.0625f;
    if (s.y > 272.0f) {
      s.y -= 272.0f;
      s.x = static_cast<float>(Random_Next() % 480);
    }
    Sprite_CreateByDef(96 + s.depth, static_cast<i32>(s.x), static_cast<i32>(s.y), 0.0f);
  }
}

static void Invaders_PlayerShot(InvaderShot& s) {
  s.y -= 2.0f;
  Sprite_CreateByDef(195, static_cast<i32>(s.x), static_cast<i32>(s.y), 4.0f);
  if (s.y < -16.0f) s.used = 0;
  // The shot goes on testing after a hit, so that one shot between two
  // neighbours hits both; its record may meanwhile hold an explosion.
  const float sx = s.x, sy = s.y;
  i32 hit = 0;
  for (InvaderRecord& v : g_Invaders) {
    // The box is 44 pixels wide while neighbours stand 40 apart: invaders at x 40 and 80 cover 26
    // to 70 and 66 to 110, so a shot at 68 hits both.
    if (!v.used || !(v.x - 14.0f < sx && sx < v.x + 30.0f && v.y - 14.0f < sy && sy < v.y + 26.0f)) continue;
    v.hitPoints -= 1;
    if (v.hitPoints <= 0) v.used = 0;
    // Only the first hit frees the shot. Invaders_AddShot may then have put the explosion into
    // this very record, and clearing used again at a second hit would remove it.
    if (!hit) s.used = 0;
    hit = 1;
    if (!v.used) {
      Invaders_AddShot(INVADER_SHOT_LARGE_BANG, v.x, v.y, 0.0f, 0.0f);
      Sfx_PlaySound(23, UI_SOUND_VOLUME);
    } else {
      Invaders_AddShot(INVADER_SHOT_SMALL_BANG, v.x, v.y, 0.0f, 0.0f);
      Sfx_PlaySound(10, UI_SOUND_VOLUME);
    }
  }
}

static void Invaders_Bang(InvaderShot& s, i32 def, i32 offset, i32 frames) {
  const i32 id = Sprite_CreateByDef(def, static_cast<i32>(s.x) - offset, static_cast<i32>(s.y) - offset, 9.0f);
  Minigame_SetFrame(id, static_cast<float>(s.frame) * 0.5f);
  s.frame += 1;
  if (s.frame > frames) s.used = 0;
}

static void Invaders_Bomb(InvaderShot& s) {
  s.y += s.dy;
  const i32 id = Sprite_CreateByDef(g_MinigameLevel + 153, static_cast<i32>(s.x), static_cast<i32>(s.y), 4.0f);
  Minigame_SetFrame(id, static_cast<float>(g_InvadersFrames % 16) * 0.5f);
  s.y += s.dy;
  s.x += s.dx;
  if (s.y > 272.0f) s.used = 0;
  const float bx = s.x + 16.0f, by = s.y + 16.0f;
  if (g_ScratchX < bx && bx < g_ScratchX + 16.0f && 240.0f < by && by < 256.0f) Invaders_Lose();
}

static void Invaders_Shots(void) {
  for (InvaderShot& s : g_InvaderShots) {
    if (!s.used) continue;
    switch (s.kind) {
      case INVADER_SHOT_PLAYER: Invaders_PlayerShot(s); break;
      case INVADER_SHOT_SMALL_BANG: Invaders_Bang(s, 131, 0, 25); break;
      case INVADER_SHOT_LARGE_BANG: Invaders_Bang(s, 321, 16, 13); break;
      default: Invaders_Bomb(s); break;
    }
  }
}

// Each direction has its own speed, rising by 0.5 a frame up to 4, so top speed takes 8 frames,
// and falling at the same rate after release. The ship moves by their difference.
static void Invaders_Move(void) {
  const i32 left = g_Input.left || g_Input.lx < -k_StickEdge;
  const i32 right = g_Input.right || g_Input.lx > k_StickEdge;
  if (left && g_ScratchX > 0.0f) {
    g_CocoSpeedLeft += 0.5f;
    if (g_CocoSpeedLeft > 4.0f) g_CocoSpeedLeft = 4.0f;
  } else if (g_CocoSpeedLeft > 0.0f) {
    g_CocoSpeedLeft -= 0.5f;
  }
  if (right && g_ScratchX < static_cast<float>(INVADERS_X_MAX)) {
    g_CocoSpeedRight += 0.5f;
    if (g_CocoSpeedRight > 4.0f) g_CocoSpeedRight = 4.0f;
  } else if (g_CocoSpeedRight > 0.0f) {
    g_CocoSpeedRight -= 0.5f;
  }
  // The ship can stop left of 0: from x 1 with a left speed of 4 it goes to -3. No left motion is
  // applied there, and pressing right first puts it back at 0.
  if (right && g_ScratchX < 0.0f) {
    g_ScratchX = 0.0f;
    g_CocoSpeedRight = 0.0f;
  }
  if (g_CocoSpeedLeft < 0.0f) g_CocoSpeedLeft = 0.0f;
  if (g_CocoSpeedRight < 0.0f) g_CocoSpeedRight = 0.0f;
  if (g_ScratchX <= static_cast<float>(INVADERS_X_MAX)) g_ScratchX += g_CocoSpeedRight;
  if (g_ScratchX >= 0.0f) g_ScratchX -= g_CocoSpeedLeft;
  Sprite_CreateByDef(302, static_cast<i32>(g_ScratchX), INVADERS_SHIP_Y, 9.0f);
}

static void Invaders_Play(void) {
  if (MinigamePause_Update()) return;
  g_MinigamePlayFrames += 1;
  Invaders_ClearScreen();
  g_InvadersFrames += 1;
  g_MinigameCounter -= 1;
  // The counter runs from 8 down to 0, nine values, so the formation changes its kinds every ninth
  // frame.
  if (g_MinigameCounter < 0) g_MinigameCounter = INVADERS_STEP_FRAMES;
  Invaders_Formation();
  Invaders_Fire();
  Invaders_Stars();
  Invaders_Shots();
  Invaders_Move();
}

static void Invaders_Result(void) {
  Invaders_ClearScreen();
  const i32 won = g_RoundState == 3;
  Text_DrawCentred(0, won ? "CONGRATULATIONS!" : "MISSION FAILED", 0.0f, 80.0f, 1.0f, 0, 0xFFFFFFFFu);
  Text_DrawCentred(0, won ? "MISSION CLEARED" : "TRY AGAIN?", 0.0f, 130.0f, 1.0f, 0, 0xFFFFCB26u);
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 16, 8.0f);
  Minigame_AddSelectButton();
  Frontend_AddBackButton();
  const i32 id = Button_Update();
  if (id == INVADERS_ID_SELECT) {
    g_MinigameLevel = 1;
    g_RoundState = 0;
  } else if (id == INVADERS_ID_BACK) {
    MinigameExit(0);
  }
}

// The trace's list of objects: "I:x:y:hp" for the invaders, "s:x:y" for
// the ship's shots and "b:x:y:dx:dy" for the bombs.
static void Invaders_TraceObjects(void) {
  static char s_Text[4096];
  u32 n = 0;
  for (const InvaderRecord& v : g_Invaders) {
    if (!v.used || n >= sizeof s_Text) continue;
    // snprintf returns the length it wanted, not what it wrote, so n can pass the buffer size. The
    // test of n above then stops further writes, and the clamp after the loops keeps the
    // terminator inside.
    n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%sI:%d:%d:%d", n ? "," : "",
                                   static_cast<i32>(v.x), static_cast<i32>(v.y), v.hitPoints));
  }
  for (const InvaderShot& s : g_InvaderShots) {
    if (!s.used || n >= sizeof s_Text) continue;
    if (s.kind == INVADER_SHOT_PLAYER)
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%ss:%d:%d", n ? "," : "", static_cast<i32>(s.x),
                                     static_cast<i32>(s.y)));
    else if (s.kind == INVADER_SHOT_BOMB)
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%sb:%.3f:%.3f:%.5f:%.3f", n ? "," : "", s.x, s.y,
                                     s.dx, s.dy));
  }
  if (n >= sizeof s_Text) n = sizeof s_Text - 1;
  s_Text[n] = 0;
  Trace_SetText("objects", n ? s_Text : "-");
}

void Invaders_Update(void) {
  if (g_GameState != GAME_INVADERS) return;
  switch (g_RoundState) {
    case 0: Invaders_Intro(); break;
    case 1: Invaders_Play(); break;
    default: Invaders_Result(); break;
  }
  Minigame_Trace();
  i32 alive = 0;
  float formX = 1000.0f, formY = 0.0f;
  for (const InvaderRecord& v : g_Invaders) {
    if (!v.used) continue;
    alive += 1;
    if (v.x < formX) formX = v.x;
    if (v.y > formY) formY = v.y;
  }
  Trace_SetField("px", static_cast<i64>(g_ScratchX));
  Trace_SetField("invaders", alive);
  Trace_SetField("formx", alive ? static_cast<i64>(formX) : -1);
  Trace_SetField("formy", alive ? static_cast<i64>(formY) : -1);
  Trace_SetField("bestlevel", g_InvadersBestLevel);
  if (Trace_WantsObjects()) Invaders_TraceObjects();
}
