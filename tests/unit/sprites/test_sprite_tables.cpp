/*
 * Checks the constant sprite, sheet, world tile and picture name tables against each other and
 * against values that other code depends on. Nothing is created or drawn; the tests only read the
 * tables, so they need no fixture and can run in any order. General rules, such as a rectangle
 * fitting its sheet, are checked over the whole table, while chosen rows and ranges are pinned to
 * exact values. A change to the tables has to be matched here.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/foundation/spritedefs.h"
#include "game/zone/collision.h"

namespace {

// The loading overlay is a 960 x 544 definition on the 1024 x 512 static
// sheet: it cannot fit, and is the one definition allowed to overhang.
const i32 kOverlayDef = 367;

TEST(SpriteTables, EveryRectangleAndCellGridFitsItsSheet) {
  for (i32 d = 0; d < SPRITE_DEFS; ++d) {
    const SpriteDef& def = g_SpriteDefs[d];
    // ASSERT, because the sheet number indexes the sheet table just below.
    ASSERT_GE(def.sheet, 0) << d;
    ASSERT_LT(def.sheet, SPRITE_SHEETS) << d;
    const SpriteSheetDesc& sheet = g_SpriteSheets[def.sheet];
    // Width and height divide the sheet size further down, so a zero has to stop the test here.
    ASSERT_GT(def.width, 0) << d;
    ASSERT_GT(def.height, 0) << d;
    ASSERT_GE(def.frames, 1) << d;
    if (!def.animated) {
      if (d == kOverlayDef) continue;
      EXPECT_GE(def.sourceX, 0) << d;
      EXPECT_GE(def.sourceY, 0) << d;
      EXPECT_LE(def.sourceX + def.width, sheet.width) << d;
      EXPECT_LE(def.sourceY + def.height, sheet.height) << d;
      continue;
    }
    // Integer division counts whole cells only; a strip too narrow for another cell adds nothing.
    i32 cells = (sheet.width / def.width) * (sheet.height / def.height);
    EXPECT_LE(def.width, sheet.width) << d;
    EXPECT_LE(def.height, sheet.height) << d;
    // World tiles find their cell through the tile table and have no first cell of their own.
    // Their grid must hold exactly as many cells as the table has entries.
    if (d == SPRITE_DEF_WORLD_TILE || d == SPRITE_DEF_WORLD_TILE_SINGLE) {
      EXPECT_EQ(cells, WORLD_TILE_ENTRIES) << d;
      continue;
    }
    EXPECT_GE(def.firstCell, 0) << d;
    // Equality is allowed: definition 302 starts at cell 12 with 4 frames and so uses cells 12 to
    // 15, which needs 16 cells.
    EXPECT_LE(def.firstCell + def.frames, cells) << d;
  }
  // Pins the overlay that the loop skipped, so the exemption cannot hide a change to its size or
  // sheet.
  const SpriteDef& overlay = g_SpriteDefs[kOverlayDef];
  EXPECT_EQ(overlay.width, 960);
  EXPECT_EQ(overlay.height, 544);
  EXPECT_EQ(overlay.sheet, SPRITE_SHEET_STATIC);
}

TEST(SpriteTables, SheetAssignmentsAndShaderModes) {
  // Both ends of a range are included. Definitions 26 to 82 are not listed, so this test does not
  // fix their sheets.
  const struct {
    i32 first, last, sheet;
  } ranges[] = {
      {0, 0, 0},       {1, 4, 18},      {5, 5, 8},       {6, 16, 2},      {17, 22, 8},     {23, 24, 2},
      {25, 25, 8},     {83, 89, 2},     {90, 95, 8},     {96, 121, 2},    {122, 132, 3},   {133, 153, 4},
      {154, 157, 15},  {158, 160, 4},   {161, 161, 17},  {162, 181, 4},   {182, 190, 5},   {191, 194, 4},
      {195, 276, 5},   {277, 280, 16},  {281, 298, 5},   {299, 306, 6},   {307, 324, 7},   {325, 337, 9},
      {338, 339, 10},  {340, 343, 11},  {344, 360, 12},  {361, 361, 13},  {362, 362, 0},   {363, 363, 10},
      {364, 364, 5},   {365, 365, 0},   {366, 366, 1},   {367, 368, 5},   {369, 369, 3},   {370, 370, 13},
      {371, 371, 22},  {372, 372, 2},   {373, 373, 20},  {374, 385, 23},
  };
  for (const auto& r : ranges)
    for (i32 d = r.first; d <= r.last; ++d) EXPECT_EQ(g_SpriteDefs[d].sheet, r.sheet) << d;
  std::set<i32> lit;
  const i32 litRanges[][2] = {{133, 148}, {159, 159}, {182, 194}, {213, 248}, {268, 271}, {293, 296},
                              {298, 305}, {311, 318}, {327, 328}, {335, 336}, {340, 343}, {361, 361}};
  for (const auto& r : litRanges)
    for (i32 d = r[0]; d <= r[1]; ++d) lit.insert(d);
  i32 animated = 0;
  for (i32 d = 0; d < SPRITE_DEFS; ++d) {
    // Definition 362 alone has mode 4, the lit ones have 5 and the rest 1. Tile definition 361 is
    // lit while 370, on the same sheet, is not.
    i32 mode = d == 362 ? 4 : lit.count(d) ? 5 : 1;
    EXPECT_EQ(g_SpriteDefs[d].shaderMode, mode) << d;
    // Adding the flags counts the animated definitions, given that each flag is 0 or 1.
    animated += g_SpriteDefs[d].animated;
  }
  EXPECT_EQ(animated, 125);
  // No definition may point at these three sheets.
  for (i32 sheet : {14, 19, 21})
    for (i32 d = 0; d < SPRITE_DEFS; ++d) EXPECT_NE(g_SpriteDefs[d].sheet, sheet) << d;
}

TEST(SpriteTables, RowsOtherModulesRelyOn) {
  // A first cell or speed of -1 means that it is not checked in that row; 127 leaves out both.
  const struct {
    i32 def, sheet, width, height, frames, mode, firstCell;
    float speed;
  } rows[] = {
      {83, 2, 64, 64, 1, 0, 0, 0.0f},       {127, 3, 64, 64, 24, 4, -1, -1},   {133, 4, 64, 64, 3, 1, 145, 0.25f},
      {148, 4, 64, 64, 3, 1, 190, 0.25f},   {163, 4, 64, 64, 16, 1, 66, 0.25f}, {302, 6, 32, 32, 4, 1, 12, 0.5f},
      {357, 12, 32, 32, 6, 1, 235, 0.5f},   {358, 12, 32, 32, 8, 4, 145, 2.0f}, {361, 13, 64, 64, 1024, 0, -1, 0.5f},
      {362, 0, 62, 62, 1, 0, 0, 0.0f},      {368, 5, 192, 192, 1, 0, 0, 0.0f},  {369, 3, 64, 64, 1, 4, 12, 1.0f},
      {370, 13, 64, 64, 1024, 0, -1, 0.5f}, {0, 0, 960, 544, 1, 0, 0, 0.0f},
  };
  for (const auto& r : rows) {
    const SpriteDef& d = g_SpriteDefs[r.def];
    EXPECT_EQ(d.sheet, r.sheet) << r.def;
    EXPECT_EQ(d.width, r.width) << r.def;
    EXPECT_EQ(d.height, r.height) << r.def;
    EXPECT_EQ(d.frames, r.frames) << r.def;
    EXPECT_EQ(d.defaultMode, r.mode) << r.def;
    if (r.firstCell >= 0) {
      EXPECT_EQ(d.firstCell, r.firstCell) << r.def;
    }
    if (r.speed >= 0) {
      EXPECT_FLOAT_EQ(d.animSpeed, r.speed) << r.def;
    }
  }
  for (i32 d = 122; d <= 132; ++d) {
    EXPECT_EQ(g_SpriteDefs[d].frames, 24) << d;
    // Mode 4 plays once and frees the slot, while mode 1 loops, so 127 is the one of this group
    // that ends by itself.
    EXPECT_EQ(g_SpriteDefs[d].defaultMode, d == 127 ? 4 : 1) << d;
  }
  // Three frames for each switch, laid end to end: 133 starts at 145 and 148 at 145 + 3 * 15 =
  // 190, as in its row above.
  for (i32 d = 133; d <= 148; ++d) EXPECT_EQ(g_SpriteDefs[d].firstCell, 145 + 3 * (d - 133)) << d;
  // Frame counts other screens animate through.
  // The flight computer's particles step through these without showing a
  // neighbour's cell.
  const struct {
    i32 def, frames;
  } particles[] = {{149, 10}, {150, 16}, {191, 5}, {319, 16}, {323, 10}, {332, 45}};
  // A minimum is enough, since spare frames do no harm; with too few, the stepping would run into
  // the next cells of the sheet.
  for (const auto& p : particles) EXPECT_GE(g_SpriteDefs[p.def].frames, p.frames) << p.def;
  EXPECT_GE(g_SpriteDefs[339].frames, 22);  // weapon gauge 0..21
  EXPECT_GE(g_SpriteDefs[347].frames, 50);  // energy bar 0..49
  EXPECT_GE(g_SpriteDefs[346].frames, 30);  // exhaust puffs
  EXPECT_GE(g_SpriteDefs[360].frames, 12);  // firework particles
  for (i32 d : {308, 310}) EXPECT_GE(g_SpriteDefs[d].frames, 12) << d;
  // Button image pairs share a size.
  for (i32 a : {23, 26, 38, 41, 71, 74, 77, 80}) {
    EXPECT_EQ(g_SpriteDefs[a].width, g_SpriteDefs[a + 1].width) << a;
    EXPECT_EQ(g_SpriteDefs[a].height, g_SpriteDefs[a + 1].height) << a;
  }
}

TEST(SpriteTables, WorldTileTable) {
  // Cells are numbered 32 to a row, so 148 is row 4, column 20, and 180 lies right below it. The
  // first 16 tiles cover a 4 x 4 block at columns 20 to 23, the next 16 the block at columns 16 to
  // 19.
  const i32 first32[32] = {148, 149, 150, 151, 180, 181, 182, 183, 212, 213, 214, 215, 244, 245, 246, 247,
                           144, 145, 146, 147, 176, 177, 178, 179, 208, 209, 210, 211, 240, 241, 242, 243};
  for (i32 i = 0; i < 32; ++i) EXPECT_EQ(g_WorldTileTable[i], first32[i]) << i;
  EXPECT_EQ(g_WorldTileTable[797], 0);
  for (i32 i = 987; i < WORLD_TILE_ENTRIES; ++i) EXPECT_EQ(g_WorldTileTable[i], 0) << i;
  // Every cell shows one look: tiles that share a cell share their shape,
  // so what is drawn is what collides.
  i32 owner[WORLD_TILE_ENTRIES];
  // Holds the first tile seen for each cell, -1 for none yet.
  for (i32& o : owner) o = -1;
  // Stops at 987 because the later entries all hold cell 0 and would only be compared with each
  // other's shapes there.
  for (i32 t = 0; t < 987; ++t) {
    i32 cell = g_WorldTileTable[t];
    // The cell indexes the owner array next, so a bad value must end the test first.
    ASSERT_GE(cell, 0) << t;
    ASSERT_LT(cell, WORLD_TILE_ENTRIES) << t;
    if (owner[cell] < 0) {
      owner[cell] = t;
    } else {
      // Comparing with the first owner is enough: tiles that each match it also match one another.
      EXPECT_EQ(g_TileShapes[owner[cell]], g_TileShapes[t]) << "tiles " << owner[cell] << " and " << t;
    }
  }
}

TEST(SpriteTables, PictureNames) {
  // Checks both ends of the numbered runs, which catches a name added or dropped inside one: "ca1"
  // to "ca13" fill 3 to 15, "bak01" to "bak10" 17 to 26, and "cs00" to "cs21" 27 to 48.
  const struct {
    i32 index;
    const char* name;
  } names[] = {{0, "loading_screen"}, {2, "title_screen"}, {3, "ca1"},      {15, "ca13"},
               {16, "OS_screen"},     {17, "bak01"},       {26, "bak10"},   {27, "cs00"},
               {48, "cs21"},          {49, "grav"},        {53, "mission_screen"}, {57, "ESRB"}};
  for (const auto& n : names) EXPECT_STREQ(g_ScreenNames[n.index], n.name) << n.index;
}

}  // namespace

namespace {

// Buttons show imageB normally, imageA while pressed and imageA + 1 while
// selected: the three looks of a triple must be the same size, or a selected
// button jumps and shows another picture.
TEST(SpriteTables, ButtonTriplesShareOneSize) {
  // The pair check in RowsOtherModulesRelyOn compares only the first two images of each set; this
  // one adds the third.
  const i32 triples[][3] = {{26, 27, 28}, {38, 39, 40}, {41, 42, 43}, {71, 72, 73},
                            {74, 75, 76}, {77, 78, 79}, {80, 81, 82}};
  for (const auto& t : triples) {
    // Starts at 1 because image 0 is the size the other two are measured against.
    for (i32 i = 1; i < 3; ++i) {
      EXPECT_EQ(g_SpriteDefs[t[i]].width, g_SpriteDefs[t[0]].width) << t[i];
      EXPECT_EQ(g_SpriteDefs[t[i]].height, g_SpriteDefs[t[0]].height) << t[i];
    }
  }
}

}  // namespace
