// The minigames' busiest frames, through the front-end dispatcher as the
// tick runs them: space coconuts with all 150 object slots falling, the
// full invader formation with bombs and shots in the air, thrust level 8's
// seven turrets with every shot record flying, and eight bombs of the bomb
// challenge going off in one frame. Every iteration
// starts from the same snapshot, so each times the same frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/flightcomputer/bombchallenge.h"
#include "game/flightcomputer/minigame.h"
#include "game/flightcomputer/thrust.h"
#include "game/foundation/buttons.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"

namespace {

// Sprites the last frame drew: the frame did the whole game's work.
double ActiveSprites(void) {
  i32 n = 0;
  for (const SpriteRecord& s : g_SpritePool) n += s.active;
  return n;
}

void Prepare(i32 state) {
  Profile_Init();
  Sprite_InitPool();
  Button_InitAll();
  Text_Clear();
  g_TitleActive = 0;
  g_GameState = state;
  g_MinigameLevel = 1;
  g_MinigameScore = 0;
  g_RoundState = 0;
  Frontend_EnterState();
}

void BM_CoconutsAllSlotsLive(benchmark::State& state) {
  Prepare(GAME_COCONUTS);
  g_ScreenPhase = 1;
  g_MinigameFileLoaded = 1;
  memset(g_CocoMapBuffer, 0, sizeof g_CocoMapBuffer);
  // A row of pick-ups every frame keeps the row reader busy too.
  for (i32 row = 0; row < COCO_MAP_ROWS; ++row) g_CocoMapBuffer[row * COCO_MAP_COLUMNS + row % 20] = COCO_GOLD;
  static const i32 k_Sprites[3] = {333, 341, 159};
  for (i32 i = 0; i < COCO_OBJECTS; ++i)
    g_CocoObjects[i] = {1, static_cast<float>(-4 + 24 * (i % 20)), static_cast<float>(-32 + (i * 2) % 300),
                        k_Sprites[i % 3], 0.0f};
  g_ScratchX = 440.0f;  // clear of the hazards' columns under it
  static CocoObject s_Snapshot[COCO_OBJECTS];
  memcpy(s_Snapshot, g_CocoObjects, sizeof s_Snapshot);
  const float x = g_ScratchX, row = g_ScratchY;
  for (auto _ : state) {
    memcpy(g_CocoObjects, s_Snapshot, sizeof s_Snapshot);
    g_ScratchX = x;
    g_ScratchY = row;
    g_ScreenPhase = 1;
    benchmark::DoNotOptimize(Frontend_Update(1));
  }
  state.counters["sprites"] = ActiveSprites();
}
BENCHMARK(BM_CoconutsAllSlotsLive);

void BM_InvadersFullFormationWithBombs(benchmark::State& state) {
  Prepare(GAME_INVADERS);
  g_MinigameLevel = 3;
  Invaders_BuildFormation();
  g_RoundState = 1;
  g_MinigameDir = -1;
  for (i32 i = 0; i < INVADER_SHOTS; ++i) {
    const i32 kind = i < 60 ? INVADER_SHOT_BOMB : i < 80 ? INVADER_SHOT_PLAYER : INVADER_SHOT_SMALL_BANG;
    g_InvaderShots[i] = {1, static_cast<float>((i * 37) % 460), static_cast<float>(120 + (i * 13) % 100), kind, 0,
                         0.25f, 1.2f};
  }
  static InvaderRecord s_Invaders[INVADER_RECORDS];
  static InvaderShot s_Shots[INVADER_SHOTS];
  memcpy(s_Invaders, g_Invaders, sizeof s_Invaders);
  memcpy(s_Shots, g_InvaderShots, sizeof s_Shots);
  g_ScratchX = 470.0f;  // out of the bombs' way
  for (auto _ : state) {
    memcpy(g_Invaders, s_Invaders, sizeof s_Invaders);
    memcpy(g_InvaderShots, s_Shots, sizeof s_Shots);
    g_RoundState = 1;
    g_MinigameDir = -1;
    benchmark::DoNotOptimize(Frontend_Update(1));
  }
  state.counters["sprites"] = ActiveSprites();
}
BENCHMARK(BM_InvadersFullFormationWithBombs);

void BM_ThrustLevel8SevenTurrets(benchmark::State& state) {
  Prepare(GAME_THRUST);
  g_MinigameLevel = 8;
  Thrust_Start();
  // Level 8's cave whatever the working folder: side walls, floor, roof
  // with the opening, three hanging rocks.
  u8 map[THRUST_MAP_BYTES];
  memset(map, 0xFF, sizeof map);
  for (i32 i = 0; i < THRUST_MAP_CELLS; ++i) {
    const i32 column = i % THRUST_COLUMNS, row = i / THRUST_COLUMNS;
    const bool rock = column <= 1 || column >= 15 || row <= 1 || (row == 9 && (column < 6 || column > 10)) ||
                      (row == 5 && (column == 4 || column == 8 || column == 12));
    if (rock) map[2 * i] = 290 & 0xFF, map[2 * i + 1] = 290 >> 8;
  }
  Thrust_SetMap(map, sizeof map);
  // The ship among the middle turrets, every turret about to fire, every
  // shot record in the air.
  g_ScratchX = 200.0f;
  g_ScratchY = 120.0f;
  for (i32 i = THRUST_FIRST_TURRET; i < THRUST_FIRST_TURRET + 7; ++i) g_ThrustObjects[i].timer = 100;
  for (i32 i = THRUST_FIRST_SHOT; i <= THRUST_LAST_SHOT; ++i) {
    ThrustObject& o = g_ThrustObjects[i];
    o.used = 1;
    o.kind = i % 2 ? THRUST_SHOT_TURRET : THRUST_SHOT_PLAYER;
    o.x = static_cast<float>(40 + (i * 23) % 400);
    o.y = static_cast<float>(30 + (i * 17) % 200);
    o.vx = 0.5f;
    o.vy = -0.5f;
  }
  static ThrustObject s_Objects[THRUST_OBJECTS];
  memcpy(s_Objects, g_ThrustObjects, sizeof s_Objects);
  for (auto _ : state) {
    memcpy(g_ThrustObjects, s_Objects, sizeof s_Objects);
    g_ScratchX = 200.0f;
    g_ScratchY = 120.0f;
    g_ThrustSpeedX = g_ThrustSpeedY = 0.0f;
    g_ThrustShieldUp = 1;  // the frame's hits land on the shield
    g_ScreenPhase = 1;
    benchmark::DoNotOptimize(Frontend_Update(1));
  }
  state.counters["sprites"] = ActiveSprites();
}
BENCHMARK(BM_ThrustLevel8SevenTurrets);

void BM_BombEightBombChain(benchmark::State& state) {
  Prepare(GAME_BOMBS);
  BombChallenge_SetupRound(1);
  g_RoundState = 1;
  // Eight bombs of range 3 along row 2 (open in layout B), all going off
  // this frame, their flames running into each other and the blocks.
  for (i32 k = 0; k < 8; ++k) {
    const i32 column = 3 + k, cell = 2 * BOMB_COLUMNS + column;
    if (g_BombArena[cell] < 0) {
      g_BombObjects[-g_BombArena[cell]] = {};
      g_BombArena[cell] = BOMB_CELL_EMPTY;
    }
    const i32 i = BombChallenge_Spawn(BOMB_CELL * column, BOMB_CELL * 2 + BOMB_TOP, BOMB_KIND_BOMB);
    if (i < 0) continue;
    g_BombObjects[i].timer = 1.0f;
    g_BombObjects[i].range = 3;
    g_BombArena[cell] = BOMB_CELL_BOMB;
  }
  static BombObject s_Objects[BOMB_OBJECTS];
  static i32 s_Arena[BOMB_CELLS];
  static SpriteRecord s_Sprites[SPRITE_POOL_SIZE];
  memcpy(s_Objects, g_BombObjects, sizeof s_Objects);
  memcpy(s_Arena, g_BombArena, sizeof s_Arena);
  memcpy(s_Sprites, g_SpritePool, sizeof s_Sprites);
  const SpritePoolState pool = g_SpritePoolState;
  const i32 next = g_BombNextObject;
  i32 flames = 0;
  for (auto _ : state) {
    memcpy(g_BombObjects, s_Objects, sizeof s_Objects);
    memcpy(g_BombArena, s_Arena, sizeof s_Arena);
    memcpy(g_SpritePool, s_Sprites, sizeof s_Sprites);
    g_SpritePoolState = pool;
    g_BombNextObject = next;
    g_RoundState = 1;
    benchmark::DoNotOptimize(Frontend_Update(1));
    flames = 0;
    for (const BombObject& o : g_BombObjects) flames += o.used && o.kind == BOMB_KIND_FLAME ? 1 : 0;
  }
  state.counters["flames"] = flames;
}
BENCHMARK(BM_BombEightBombChain);

}  // namespace

BENCHMARK_MAIN();
