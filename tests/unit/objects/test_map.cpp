// The map's objects at zone start: one fixture map with the codes whose
// parameters and post-passes matter, and the cells the game cannot use.
#include "game/foundation/medals.h"
#include "tests/unit/objects/objects_fixture.h"

namespace {

class MapTest : public ObjectsTest {};

TEST_F(MapTest, FixtureMap) {
  SetCode(0, 20, 8);                 // ship start in column 20
  SetCode(2, 5, 16, 3, 40, 4, 7);    // three enemies of kind 4 on path 7, 40 frames apart
  SetCode(3, 5, 24, 3, 2, 5, 12);    // a wave of three, its band in the cell to the right
  SetCode(3, 6, 28, 4);
  SetCode(4, 5, 25, 2, 2, 5, 12);    // a wave of two: never perfect
  SetCode(5, 9, 13, 6, 30, 3, 9);    // one path enemy: its code stays
  SetCode(6, 3, 31, 0, 0, 0, 10);    // a secret whose medal is already won
  Medal_Unlock(10);
  Zone_SpawnMapObjects();

  EXPECT_FLOAT_EQ(g_ShipX, 236.0f);
  EXPECT_FLOAT_EQ(g_CameraX, 382.0f);  // 32 x 20 - 22 = 618

  const std::vector<i32> enemies = AllLive(OBJ_PATH_ENEMY);
  ASSERT_EQ(enemies.size(), 4u);
  for (i32 k = 0; k < 3; ++k) {
    const ZoneObject& e = Obj(enemies[k]);
    EXPECT_EQ(e.delay, 40 * (k + 1));
    EXPECT_EQ(e.enemyKind, 4);
    EXPECT_EQ(e.pathId, 7);
    EXPECT_EQ(e.timer, g_EnemyKinds[4].hitPoints);
    EXPECT_FLOAT_EQ(e.size, 16.0f);
    EXPECT_EQ(e.spriteDef, 186);
    EXPECT_FLOAT_EQ(e.x, 32.0f * 5 - 32.0f);
    EXPECT_FLOAT_EQ(e.y, 240.0f - 64.0f);
  }
  const ZoneObject& single = Obj(enemies[3]);
  EXPECT_EQ(single.timer, 6);
  EXPECT_EQ(single.delay, 30);
  EXPECT_FLOAT_EQ(single.size, 16.0f);
  EXPECT_EQ(MapCell(5, 1, 9), 13);
  EXPECT_EQ(MapCell(2, 1, 5), 0);  // used up

  const i32 wave = FirstLive(OBJ_WAVE), late = FirstLive(OBJ_WAVE_LATE);
  ASSERT_GE(wave, 0);
  ASSERT_GE(late, 0);
  EXPECT_EQ(Obj(wave).count, 3);
  EXPECT_EQ(g_WaveCounters[wave], 3);
  EXPECT_FLOAT_EQ(Obj(wave).size, 4.0f);
  EXPECT_EQ(Obj(wave).pathId, 2);
  EXPECT_EQ(Obj(wave).delay, 12);
  EXPECT_EQ(g_WaveCounters[late], -1);
  EXPECT_FLOAT_EQ(Obj(late).size, -1.0f);

  EXPECT_EQ(CountLive(OBJ_SECRET), 0);
  EXPECT_EQ(MapCell(6, 1, 3), 0);
}

TEST_F(MapTest, PropKeepsOneOfTwoFieldLayouts) {
  SetCode(1, 1, 33, 0, 2);  // a prop of colour 2
  for (i32 v = 0; v < 16; ++v) SetCode(3 + v / 8, 1 + v % 8 * 2, 11, 0, 2, 1, v);
  SetCode(6, 1, 11, 0, 1, 1, 0);  // another colour is left alone
  Zone_SpawnMapObjects();
  const i32 prop = FirstLive(OBJ_PROP);
  ASSERT_GE(prop, 0);
  const i32 choice = Obj(prop).variant;
  EXPECT_EQ(g_LayoutChoice[2], choice + 1);
  for (const i32 s : AllLive(OBJ_FIELD_EMITTER)) {
    if (Obj(s).colourIndex != 2) continue;
    const i32 v = Obj(s).variant;
    const bool firstSet = (v >= 0 && v <= 3) || (v >= 8 && v <= 11);
    EXPECT_EQ(firstSet, choice == 1) << "variant " << v;
  }
  EXPECT_EQ(AllLive(OBJ_FIELD_EMITTER).size(), 9u);
}

TEST_F(MapTest, OnlyAChainEndingInAClosingCornerSpansAField) {
  // Colour 1: 35 -> 35 -> 35 -> 36, a field. Colour 2: four type-35 corners, none.
  for (i32 k = 0; k < 4; ++k) {
    SetCode(10, 4 + 3 * k, k == 3 ? 12 : 11, 0, 1, 1, k);
    SetCode(14, 4 + 3 * k, 11, 0, 2, 1, k);
  }
  Zone_SpawnMapObjects();
  i32 fields = 0;
  for (const LaserField& f : g_LaserFields) fields += f.active;
  ASSERT_EQ(fields, 1);
  const LaserField& f = g_LaserFields[0];
  const ZoneObject& owner = Obj(f.owner);
  EXPECT_EQ(owner.type, OBJ_FIELD_EMITTER);
  EXPECT_EQ(owner.colourIndex, 1);
  EXPECT_EQ(owner.variant, 0);
  EXPECT_EQ(owner.fieldLink, 0);
  i32 slot = f.owner;
  for (i32 k = 0; k < 4; ++k) {
    const ZoneObject& e = Obj(slot);
    EXPECT_FLOAT_EQ(f.x[k], e.x + 23.0f);
    EXPECT_FLOAT_EQ(f.y[k], e.y + 32.0f);
    EXPECT_FLOAT_EQ(f.placedX[k], f.x[k]);
    if (k > 0) {
      EXPECT_EQ(e.fieldLink, FIELD_MEMBER_LINK);
    }
    slot = e.partner;
  }
  for (const i32 s : AllLive(OBJ_FIELD_EMITTER)) {
    if (Obj(s).colourIndex == 2) {
      EXPECT_EQ(Obj(s).fieldLink, -1);
    }
  }
}

TEST_F(MapTest, ChainsLinkOnlyLiveEmittersOfTheirTypes) {
  SetCode(1, 2, 5, 3, 0, 1, 0);  // beam emitter, link 3, variant 0
  SetCode(1, 6, 7, 3, 0, 1, 1);  // closing emitter, variant 1
  SetCode(2, 2, 2, 0, 0, 1, 0);  // a blue switch later in the table: variant 0, link 0
  SetCode(2, 8, 7, 0, 0, 1, 1);  // a closing emitter of link 0 must not close on the switch
  Zone_SpawnMapObjects();
  const std::vector<i32> closers = AllLive(OBJ_BEAM_EMITTER_CLOSING);
  const i32 first = FirstLive(OBJ_BEAM_EMITTER);
  ASSERT_EQ(closers.size(), 2u);
  EXPECT_EQ(Obj(first).partner, closers[0]);
  EXPECT_EQ(Obj(closers[0]).partner, first);
  EXPECT_EQ(Obj(closers[1]).partner, -1);
  EXPECT_EQ(g_SecuritySwitchTotals[0], 1);
  const i32 marker = FirstLive(OBJ_MARKER);
  ASSERT_GE(marker, 0);
  EXPECT_EQ(Obj(marker).spriteDef, 250);
}

TEST_F(MapTest, CellsTheGameCannotUseAreSkippedAndReportedOnce) {
  SetCode(1, 1, 1, 0, 7, 0, 0);     // turret of colour 7
  SetCode(1, 3, 13, 1, 0, 20, 0);   // path enemy of kind 20
  SetCode(1, 5, 16, 2, 10, 1, 150); // queue on path 150
  SetCode(1, 7, 31, 0, 0, 0, 200);  // secret medal 200
  SetCode(1, 9, 32, 0, 0, 0, -3);   // pod of weapon -3
  SetCode(1, 11, 14, 1, 0, 300, 0); // trigger text row 300
  SetCode(1, 13, 33, 0, 9);         // prop of colour 9
  SetCode(1, 15, 3, 0, 0, 1, 12);   // capsule kind 12
  SetCode(2, 1, 1, 0, 1, 0, 3);     // one good turret
  Zone_SpawnMapObjects();
  EXPECT_EQ(CountLive(OBJ_TURRET), 1);
  EXPECT_EQ(CountLive(OBJ_PATH_ENEMY) + CountLive(OBJ_SECRET) + CountLive(OBJ_WEAPON_POD) +
                CountLive(OBJ_TRIGGER_BANNER) + CountLive(OBJ_PROP) + CountLive(OBJ_CAPSULE),
            0);
  EXPECT_EQ(s_Asserts.size(), 1u);
  for (i32 g : g_LayoutChoice) EXPECT_EQ(g, 0);
}

TEST_F(MapTest, HiddenPickupsAndPodsUnderGlass) {
  MapCell(2, 0, 4) = 940;
  SetCode(2, 4, 0, 0, 0, 0, 1);  // a survivor under the glass
  MapCell(2, 0, 6) = 940;
  SetCode(2, 6, 0, 0, 0, 0, 13);  // a weapon pod of weapon 13
  MapCell(3, 0, 4) = 100;
  SetCode(3, 4, 0, 0, 0, 0, 1);  // an ordinary tile hides nothing
  Zone_SpawnMapObjects();
  const i32 hidden = FirstLive(OBJ_HIDDEN_PICKUP);
  ASSERT_GE(hidden, 0);
  EXPECT_EQ(Obj(hidden).counter, ZONE_MAP_ROWS - 1 - 2);
  EXPECT_EQ(Obj(hidden).mark, 4);
  EXPECT_EQ(Obj(hidden).spriteDef, 343);
  EXPECT_FLOAT_EQ(Obj(hidden).y, 240.0f - 64.0f + 8.0f);
  EXPECT_EQ(CountLive(OBJ_HIDDEN_PICKUP), 1);
  const i32 pod = FirstLive(OBJ_WEAPON_POD);
  ASSERT_GE(pod, 0);
  EXPECT_EQ(Obj(pod).variant, 13);
  EXPECT_EQ(Obj(pod).spriteDef, 166);
  EXPECT_EQ(Obj(pod).layer, 4);
}

}  // namespace
