#include <cmath>

#include "game/foundation/random.h"
#include "tests/unit/zone/zone_fixture.h"

std::vector<SpawnCall> g_SpawnLog;

extern "C" i32 __real__Z12Object_Spawniffff(i32 type, float x, float y, float speedX, float speedY);
extern "C" i32 __wrap__Z12Object_Spawniffff(i32 type, float x, float y, float speedX, float speedY) {
  g_SpawnLog.push_back({type, x, y, speedX, speedY});
  return __real__Z12Object_Spawniffff(type, x, y, speedX, speedY);
}

namespace {

class TileTest : public ZoneFixture {};

TEST_F(TileTest, WindowPlacesCellsAndParksWhatIsOffTheMap) {
  g_CameraX = 40;  // c0 = 1, offset 8
  Tile(0, 1) = 32;
  Tile(1, 2) = 252;
  Tile(0, 0) = 32;  // column 0 is never shown
  Tile_UpdateWindow();
  float x, y;
  Sprite_GetPos(g_TileSprites[0], &x, &y);
  EXPECT_FLOAT_EQ(x, -40);  // map x 0 minus the camera
  EXPECT_FLOAT_EQ(y, 240);
  EXPECT_FLOAT_EQ(Sprite_GetFrame(g_TileSprites[0]), 32);
  Sprite_GetPos(g_TileSprites[17 + 1], &x, &y);
  EXPECT_FLOAT_EQ(x, -8);
  EXPECT_FLOAT_EQ(y, 208);
  EXPECT_FLOAT_EQ(Sprite_GetFrame(g_TileSprites[18]), 252);
  Sprite_GetPos(g_TileSprites[1], &x, &y);  // empty cell
  EXPECT_FLOAT_EQ(x, -164);
  for (i32 i = TILE_WINDOW_SPRITES; i < TILE_SPRITES; ++i) {
    Sprite_GetPos(g_TileSprites[i], &x, &y);
    EXPECT_FLOAT_EQ(x, -164) << i;  // the spare sprites stay parked
  }

  // The tile sprites are one run of consecutive ids.
  for (i32 i = 1; i < TILE_SPRITES; ++i) ASSERT_EQ(g_TileSprites[i], g_TileSprites[0] + i);
}

TEST_F(TileTest, ScrollsBelowTheMapAndPastTheTop) {
  struct Case {
    float scroll;
    i32 firstShownK;  // window rows below it lie below row 0
    i32 lastShownK;   // window rows above it lie at row 599 and up
  } cases[] = {{-208, 6, 11}, {32 * 595, 0, 3}, {32 * 600 + 5, 12, -1}};
  for (const Case& c : cases) {
    SetUp();
    for (i32 r = 0; r < ZONE_MAP_ROWS; ++r)
      for (i32 col = 0; col < ZONE_MAP_COLUMNS; ++col) {
        Tile(r, col) = 32;
        Layer(r, 1, col) = 13;
      }
    std::vector<i16> before(g_ZoneMap, g_ZoneMap + ZONE_MAP_CELLS);
    g_ScrollY = c.scroll;
    Tile_UpdateWindow();
    const i32 r0 = (i32)c.scroll / 32;
    for (i32 k = 0; k < TILE_WINDOW_ROWS; ++k) {
      float x, y;
      Sprite_GetPos(g_TileSprites[k * 17 + 5], &x, &y);
      const bool shown = k >= c.firstShownK && k <= c.lastShownK;
      EXPECT_EQ(x == -104.0f, !shown) << c.scroll << " k " << k;
    }
    // Only the visible cells' codes are cleared; nothing else changes.
    for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) {
      const i32 row = ZONE_MAP_ROWS - 1 - i / ZONE_MAP_ROW_STRIDE, layer = i % ZONE_MAP_ROW_STRIDE / 64,
                col = i % 64;
      const bool visible = layer == 1 && row >= r0 && row < r0 + 12 && row < 599 && col < 17;
      ASSERT_EQ(g_ZoneMap[i], visible ? 0 : before[i]) << c.scroll << " row " << row << " col " << col;
    }
  }
}

TEST_F(TileTest, WallsOnlyNearTheShipAndTheCursor) {
  // Ship at (236, 200): the cell of column 8, row 1 has its corner at (224, 208).
  Tile(1, 8) = 32;
  Tile(1, 3) = 32;  // far away
  Tile_UpdateWindow();
  EXPECT_EQ(UsedWalls(), 5);
  g_TeleportState = 4;
  g_TeleportCursorX = 70;
  g_TeleportCursorY = 200;
  Tile_UpdateWindow();
  EXPECT_EQ(UsedWalls(), 10);
  g_TeleportState = 0;
  Tile(1, 8) = 954;  // no collision
  Tile_UpdateWindow();
  EXPECT_EQ(UsedWalls(), 0);
  // A value that is no tile id reads as empty.
  Tile(1, 8) = 5000;
  Tile_UpdateWindow();
  EXPECT_EQ(UsedWalls(), 0);
  float x, y;
  Sprite_GetPos(g_TileSprites[17 + 7], &x, &y);
  EXPECT_FLOAT_EQ(x, -164);
}

TEST_F(TileTest, RandomCrackingDrawsOncePerLowTile) {
  for (i32 c = 1; c <= 10; ++c) Tile(2, c) = (i16)(c <= 6 ? 40 : 500);
  const u32 before = Random_DrawCount();
  Tile_UpdateWindow();
  EXPECT_EQ(Random_DrawCount() - before, 6u);
  g_CurrentZone = 50;
  const u32 again = Random_DrawCount();
  Tile_UpdateWindow();
  EXPECT_EQ(Random_DrawCount() - again, 0u);
}

TEST_F(TileTest, HealthThirtySurvivesTwoHitsOfTen) {
  Tile(3, 5) = 475;
  Layer(3, 2, 5) = 30;
  const float x = CellX(5), y = CellY(3);
  EXPECT_EQ(Tile_Hit(x, y, 0, 0, 0, 10, 0), 1);
  EXPECT_EQ(Layer(3, 2, 5), 20);
  EXPECT_EQ(Spawned(91), 1);
  EXPECT_EQ(Tile_Hit(x, y, 0, 0, 0, 10, 0), 1);
  EXPECT_EQ(Spawned(91), 2);
  EXPECT_EQ(Tile_Hit(x, y, 0, 0, 0, 10, 0), 0);  // broken: nothing solid left
  EXPECT_EQ(Tile(3, 5), -1);
  EXPECT_EQ(Spawned(91), 7);
  EXPECT_EQ(Spawned(5), 1);
  EXPECT_FLOAT_EQ(g_SpawnLog.back().x, x - 16);

  // Health 0 breaks at the first hit; an indestructible tile only reports.
  Tile(4, 5) = 476;
  EXPECT_EQ(Tile_Hit(CellX(5), CellY(4), 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(Tile(4, 5), -1);
  Tile(4, 6) = 32;
  EXPECT_EQ(Tile_Hit(CellX(6), CellY(4), 0, 0, 0, 100, 0), 1);
  EXPECT_EQ(Tile(4, 6), 32);
}

TEST_F(TileTest, GlassCracksAndBreaksItsNeighbours) {
  // Damaged glass takes its cracked look.
  Tile(5, 3) = 941;
  Layer(5, 2, 3) = 50;
  Tile_Hit(CellX(3), CellY(5), 0, 0, 0, 10, 0);
  EXPECT_EQ(Tile(5, 3), 966);
  EXPECT_EQ(Spawned(93), 1);

  struct Case {
    i16 right;
    i16 rightAfter;
    i32 glassDebris;  // besides the five of the pane itself
  } cases[] = {{942, 958, 0}, {959, -1, 3}, {946, 955, 0}, {32, 32, 0}};
  for (const Case& c : cases) {
    g_SpawnLog.clear();
    Tile(6, 3) = 941;
    Layer(6, 2, 3) = 0;
    Tile(6, 4) = c.right;
    g_GlassSoundTimer = 0;
    EXPECT_EQ(Tile_Hit(CellX(3), CellY(6), 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(Tile(6, 3), -1);
    EXPECT_EQ(Tile(6, 4), c.rightAfter) << c.right;
    EXPECT_EQ(Spawned(93), 5 + c.glassDebris) << c.right;
    EXPECT_EQ(g_GlassSoundTimer, 20);  // the glass statistic arms the sound
  }
}

TEST_F(TileTest, LinkedBreakingStaysInsideTheGrid) {
  // A pane at column 63 with its right neighbour beyond the map, a corner
  // pane in the top row, one at the bottom: the cells around stay as they were.
  Tile(7, 63) = 941;
  Layer(7, 1, 0) = 77;  // what a read past column 63 would land on
  Tile(8, 0) = 942;
  Tile(0, 4) = 947;  // kind 5 reaches down, below row 0
  Layer(0, 5, 4) = 5;
  std::vector<i16> before(g_ZoneMap, g_ZoneMap + ZONE_MAP_CELLS);
  g_CameraX = 1530;  // past the camera's limit, as a jump can leave it
  Tile_Hit(CellX(63), CellY(7), 0, 0, 0, 1, 0);
  EXPECT_EQ(Tile(7, 63), -1);
  g_CameraX = 0;
  Tile_Hit(CellX(4), CellY(0), 0, 0, 0, 1, 0);
  EXPECT_EQ(Tile(0, 4), -1);
  i32 changed = 0;
  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) changed += g_ZoneMap[i] != before[i];
  EXPECT_EQ(changed, 4);  // the two panes and their health words, nothing around them
  EXPECT_EQ(Layer(7, 1, 0), 77);
}

TEST_F(TileTest, HitsOutsideTheMapHitNothing) {
  Tile(0, 5) = 32;
  struct Case {
    float x, y, scroll;
  } cases[] = {
      {-1, 100, 0}, {480, 100, 0}, {NAN, 100, 0}, {100, NAN, 0}, {100, 1e30f, 0},
      {CellX(5), 300, 0},          // below row 0
      {CellX(5), 240 - 32 * 599 + 10, 0},  // row 599 is never collided
  };
  for (const Case& c : cases) {
    g_ScrollY = c.scroll;
    EXPECT_EQ(Tile_Hit(c.x, c.y, 0, 0, 0, 5, 1), 0) << c.x << "," << c.y;
  }
  // A point just above a row's top edge belongs to the row above.
  Tile(1, 5) = -1;
  EXPECT_EQ(Tile_Hit(CellX(5), 239.5f, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(Tile_Hit(CellX(5), 240.5f, 0, 0, 0, 0, 0), 1);
  // Tile 692 is solid only to a probe.
  Tile(2, 5) = 692;
  EXPECT_EQ(Tile_Hit(CellX(5), CellY(2), 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(Tile_Hit(CellX(5), CellY(2), 0, 0, 0, 0, 1), 1);
}

TEST_F(TileTest, HitAreaSamplesAFourByFourGrid) {
  for (i32 r = 0; r < 8; ++r)
    for (i32 c = 1; c < 14; ++c) {
      Tile(r, c) = 475;
      Layer(r, 2, c) = 100;
    }
  EXPECT_EQ(Tile_HitArea(200, 150, 50, 30, 1, 0), 1);
  i32 dealt = 0;
  for (i32 r = 0; r < 8; ++r)
    for (i32 c = 1; c < 14; ++c) dealt += 100 - Layer(r, 2, c);
  EXPECT_EQ(dealt, 16);
  EXPECT_EQ(Tile_HitArea(200, 150, 5, 0, 1, 0), 1);  // a step of 0 still ends
}

TEST_F(TileTest, OutlinedWindowDrawsQuadsByShape) {
  g_CurrentZone = 55;
  Tile(1, 2) = 32;   // full square
  Tile(1, 3) = 865;  // shape 18: two quads
  Tile(1, 4) = 692;  // no quad
  Tile(1, 5) = 960;  // glass: translucent
  Tile_UpdateWindowOutlined();
  i32 quads = 0;
  for (const QuadRecord& q : g_Prim.quads) quads += q.used != 0;
  EXPECT_EQ(quads, 4);
  EXPECT_EQ(g_Prim.quads[0].colour, 0xFFFFCB2Au);
  EXPECT_FLOAT_EQ(g_Prim.quads[0].x[3], 32 + 31);
  EXPECT_EQ(g_Prim.quads[3].colour, 0x77FFCB2Au);
  float x, y;
  Sprite_GetPos(g_TileSprites[17 + 2], &x, &y);
  EXPECT_FLOAT_EQ(x, -162);
}

class BackgroundTest : public ZoneFixture {};

TEST_F(BackgroundTest, StarsDriftWrapAndRespawn) {
  Zone_CreateBackground();
  BackgroundStar& s = g_BackgroundStars[0];
  s.planet = 0;
  s.depth = 1.0f;
  s.x = 100;
  s.y = 100;
  g_ScrollSpeed = 2.0f;
  Zone_UpdateBackground();
  EXPECT_FLOAT_EQ(s.y, 101.0f);
  EXPECT_FLOAT_EQ(s.x, 100.0f);  // camera at 0: no sideways drift

  g_CameraX = 500;
  g_ShipSpeedRight = 4;
  Zone_UpdateBackground();
  EXPECT_FLOAT_EQ(s.x, 99.0f);
  g_CameraLocked = 1;
  Zone_UpdateBackground();
  EXPECT_FLOAT_EQ(s.x, 99.0f);
  g_CameraLocked = 0;
  g_ShipSpeedRight = 0;

  s.x = 481;
  Zone_UpdateBackground();
  EXPECT_FLOAT_EQ(s.x, -15);

  for (i32 i = 0; i < 200; ++i) {
    s.planet = 0;
    s.y = 305;
    Zone_UpdateBackground();
    if (s.planet) {
      EXPECT_FLOAT_EQ(s.y, -256);
    } else {
      EXPECT_GE(s.y, -256.0f);
      EXPECT_LE(s.y, -225.0f);
    }
    EXPECT_GE(s.depth, 0.5f);
    EXPECT_LE(s.depth, 2.5f);
  }
  s.planet = 0;
  s.y = -310;  // pushed up past -300 (the scroll running backwards)
  Zone_UpdateBackground();
  if (!s.planet) {
    EXPECT_GE(s.y, 304.0f);
    EXPECT_LE(s.y, 335.0f);
  }
}

}  // namespace
