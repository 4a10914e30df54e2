// The minigames' busiest frames, through the front-end dispatcher as the
// tick runs them: space coconuts with all 150 object slots falling, and the
// full invader formation with bombs and shots in the air. Every iteration
// starts from the same snapshot, so each times the same frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/flightcomputer/minigame.h"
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

}  // namespace

BENCHMARK_MAIN();
