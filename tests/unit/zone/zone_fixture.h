// A zone frame's worth of state for the tile and background tests: an empty
// map, the tile sprites made, the camera and scroll at 0, and every object
// spawn recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/frontend/game.h"
#include "game/zone/collision.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/tiles.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"

struct SpawnCall {
  i32 type;
  float x, y, speedX, speedY;
};
extern std::vector<SpawnCall> g_SpawnLog;

class ZoneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_GameState = GAME_PLAY;
    Profile_Init();
    Sprite_InitPool();
    Prim_Init();
    Physics_Reset();
    for (i32 r = 0; r < ZONE_MAP_ROWS; ++r)
      for (i32 c = 0; c < ZONE_MAP_COLUMNS; ++c) {
        for (i32 l = 0; l < ZONE_MAP_LAYERS; ++l) g_ZoneMap[ZoneMap_Index(r, l, c)] = 0;
        g_ZoneMap[ZoneMap_Index(r, 0, c)] = -1;
      }
    Sprite_ClearFrom(0);
    Tile_CreateSprites();
    g_ScrollY = 0;
    g_ScrollSpeed = 0.5f;
    g_CameraX = 0;
    g_CameraLocked = g_ScrollStopped = 0;
    g_ShipX = 236;
    g_ShipY = 200;
    g_TeleportState = 0;
    g_StarShift = g_JumpShiftX = 0;
    g_ShipSpeedLeft = g_ShipSpeedRight = 0;
    g_CurrentZone = 1;
    g_GlassSoundTimer = 0;
    g_SpawnLog.clear();
  }
  static i16& Tile(i32 row, i32 column) { return g_ZoneMap[ZoneMap_Index(row, 0, column)]; }
  static i16& Layer(i32 row, i32 layer, i32 column) { return g_ZoneMap[ZoneMap_Index(row, layer, column)]; }
  static i32 UsedWalls() {
    i32 n = 0;
    for (const WallRecord& w : g_Walls) n += w.segments[0].payload.used != 0;
    return n;
  }
  static i32 Spawned(i32 type) {
    i32 n = 0;
    for (const SpawnCall& s : g_SpawnLog) n += s.type == type;
    return n;
  }
  // Screen point of the middle of a cell, with the camera and scroll as set.
  static float CellX(i32 column) { return 32.0f * column - 32.0f - g_CameraX + 16.0f; }
  static float CellY(i32 row) { return 240.0f - 32.0f * row + g_ScrollY + 16.0f; }
};
