// The stretches' tile families: every stretch of zones 0 to 50 has its own
// wall block, slopes, pipework and girders with the right collision shapes,
// and each family paints them in a look of its own, so no stretch shows
// another stretch's pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/foundation/spritedefs.h"
#include "game/zone/collision.h"
#include "game/zone/tiles.h"
#include "tools/datatool/spriteart.h"
#include "tools/datatool/tilefamilies.h"

namespace {

// Every piece of a family with the collision shape it must have.
struct Piece {
  i32 tile, shape;
};
std::vector<Piece> PiecesOf(const TileFamily& f) {
  std::vector<Piece> p = {{f.block, 0}, {f.pipeAcross, TILE_SHAPE_NONE}, {f.pipeColumn, TILE_SHAPE_NONE}};
  for (i32 i = 0; i < TILE_FAMILY_SLOPES; ++i) p.push_back({f.slopes[i], 11 + i});
  for (i32 i = 0; i < TILE_FAMILY_GIRDERS; ++i) p.push_back({f.girders[i], 15 + i});
  return p;
}

struct Look {
  float r, g, b, a;  // the cell's mean colour and cover
};
// The tile's picture in a 64 x 64 cell.
Canvas PaintCell(i32 tile) {
  Canvas c;
  Canvas_Init(&c, 64, 64, 1.0f);
  SpriteArt_PaintTile(&c, tile, 0, 0, 0);
  return c;
}
float Cover(const Canvas& c, i32 x, i32 y) { return c.rgba[(size_t)(y * 64 + x) * 4 + 3]; }
Look Paint(i32 tile) {
  const Canvas c = PaintCell(tile);
  Look m = {0, 0, 0, 0};
  for (i32 i = 0; i < 64 * 64; ++i) {
    const float* p = &c.rgba[(size_t)i * 4];
    m.r += p[0] * p[3] / 4096, m.g += p[1] * p[3] / 4096, m.b += p[2] * p[3] / 4096, m.a += p[3] / 4096;
  }
  return m;
}

float Distance(const Look& a, const Look& b) { return fabsf(a.r - b.r) + fabsf(a.g - b.g) + fabsf(a.b - b.b); }

TEST(TileFamilies, OneFamilyForEachStretchOfTheCampaignInOrder) {
  ASSERT_EQ(g_TileFamilyCount, 8);
  i32 next = 0;
  for (i32 f = 0; f < g_TileFamilyCount; ++f) {
    EXPECT_EQ(g_TileFamilies[f].firstZone, next) << g_TileFamilies[f].name;
    EXPECT_LE(g_TileFamilies[f].firstZone, g_TileFamilies[f].lastZone);
    next = g_TileFamilies[f].lastZone + 1;
    for (i32 z = g_TileFamilies[f].firstZone; z <= g_TileFamilies[f].lastZone; ++z) EXPECT_EQ(TileFamily_OfZone(z), f);
  }
  EXPECT_EQ(next, 51);
  EXPECT_EQ(TileFamily_OfZone(51), -1);
  EXPECT_EQ(TileFamily_OfZone(-1), -1);
}

TEST(TileFamilies, EveryPieceHasItsShapeACellAndOneFamily) {
  std::set<i32> seen;
  for (i32 f = 0; f < g_TileFamilyCount; ++f) {
    for (const Piece& p : PiecesOf(g_TileFamilies[f])) {
      SCOPED_TRACE(testing::Message() << g_TileFamilies[f].name << " tile " << p.tile);
      ASSERT_TRUE(p.tile >= 0 && p.tile < TILE_IDS);
      EXPECT_EQ(g_TileShapes[p.tile], p.shape);
      EXPECT_EQ(Tile_Kind(p.tile), 0) << "a family piece never breaks";
      EXPECT_NE(g_WorldTileTable[p.tile], 0) << "a cell of its own on the world sheet";
      EXPECT_TRUE(seen.insert(p.tile).second) << "in two families";
      EXPECT_EQ(TileFamily_OfTile(p.tile), f);
    }
  }
  EXPECT_EQ(TileFamily_OfTile(941), -1) << "glass belongs to every stretch";
}

TEST(TileFamilies, EachStretchPaintsItsPiecesInItsOwnLook) {
  // Piece by piece (the block, each slope, each pipe, each girder), no two
  // families' pictures share a colour.
  const size_t pieces = PiecesOf(g_TileFamilies[0]).size();
  for (size_t k = 0; k < pieces; ++k) {
    std::vector<Look> looks;
    for (i32 f = 0; f < g_TileFamilyCount; ++f) looks.push_back(Paint(PiecesOf(g_TileFamilies[f])[k].tile));
    for (i32 a = 0; a < g_TileFamilyCount; ++a) {
      EXPECT_GT(looks[a].a, 0.05f) << g_TileFamilies[a].name << " piece " << k << " is empty";
      for (i32 b = a + 1; b < g_TileFamilyCount; ++b)
        EXPECT_GT(Distance(looks[a], looks[b]), 0.02f)
            << g_TileFamilies[a].name << " and " << g_TileFamilies[b].name << " look alike in piece " << k;
    }
  }
}

TEST(TileFamilies, PipesRunAcrossOrDownAndJoinTheirNeighbours) {
  // A pipe leaves the cell on two opposite sides, the same on both (so a run
  // of them joins up), and touches neither of the other two.
  for (i32 f = 0; f < g_TileFamilyCount; ++f) {
    for (const bool across : {true, false}) {
      SCOPED_TRACE(testing::Message() << g_TileFamilies[f].name << (across ? " across" : " column"));
      const Canvas c = PaintCell(across ? g_TileFamilies[f].pipeAcross : g_TileFamilies[f].pipeColumn);
      float ends = 0, sides = 0, mismatch = 0;
      for (i32 i = 0; i < 64; ++i) {
        const float a = across ? Cover(c, 0, i) : Cover(c, i, 0), b = across ? Cover(c, 63, i) : Cover(c, i, 63);
        ends += a;
        mismatch = fmaxf(mismatch, fabsf(a - b));
        sides += across ? Cover(c, i, 0) + Cover(c, i, 63) : Cover(c, 0, i) + Cover(c, 63, i);
      }
      EXPECT_GT(ends, 4.0f) << "the pipe reaches the cell's ends";
      EXPECT_LT(mismatch, 0.05f) << "its two ends match";
      EXPECT_LT(sides, 0.5f) << "its sides stay clear";
    }
  }
}

}  // namespace
