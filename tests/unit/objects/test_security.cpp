// The security system: switches in order with their messages, the wrong
// order and the reactivation, the whammy chain, and laser fields going off
// with their owners.
#include "tests/unit/objects/objects_fixture.h"

namespace {

class SecurityTest : public ObjectsTest {
 protected:
  // Three blue facing-0 switches of sequences 1 to 3 as the map makes them.
  void ThreeBlueSwitches() {
    for (i32 k = 0; k < 3; ++k) {
      switches_[k] = PlaceSwitch(0, k + 1, 0, 100.0f + 60.0f * k, 100.0f);
      ++g_SecuritySwitchTotals[0];
    }
  }
  // Shoots a switch down with one 3-point shot (a switch holds 5).
  void KillSwitch(i32 s) {
    Obj(s).timer = 3;
    g_Weapon = 2;
    ShootAt(s);
    Frames(2);  // the hit, then the switch's own step
  }
  i32 switches_[3] = {-1, -1, -1};
};

TEST_F(SecurityTest, ThreeSwitchesInOrder) {
  ThreeBlueSwitches();
  Frames(1);
  EXPECT_FLOAT_EQ(g_SecurityMarkers[0].x, 100.0f);  // over the first
  KillSwitch(switches_[0]);
  EXPECT_EQ(g_SecurityProgress[0], 1);
  EXPECT_TRUE(ShownText("1 of 3 blue disabled!"));
  EXPECT_TRUE(Obj(switches_[0]).disabled);
  EXPECT_EQ(Obj(switches_[0]).spriteDef, 268);
  EXPECT_FLOAT_EQ(g_SecurityMarkers[0].x, 160.0f);  // over the next
  KillSwitch(switches_[1]);
  EXPECT_TRUE(ShownText("2 of 3 blue disabled!"));
  KillSwitch(switches_[2]);
  EXPECT_TRUE(Shown(0));  // BLUE SECURITY DISABLED!
  EXPECT_EQ(g_SecurityProgress[0], 3);
  for (const i32 s : switches_) EXPECT_TRUE(Obj(s).alive);  // switches stay for the zone
}

TEST_F(SecurityTest, WrongOrderRefusesAShotAndReactivatesOnAKill) {
  ThreeBlueSwitches();
  KillSwitch(switches_[0]);
  g_Weapon = 0;
  const i32 shot = ShootAt(switches_[2]);
  Frames(1);
  EXPECT_TRUE(Shown(11));  // WRONG ORDER!
  EXPECT_EQ(g_ShipLayerHold, 30);
  EXPECT_FALSE(Obj(shot).alive);
  EXPECT_EQ(Obj(switches_[2]).timer, 4);
  // Shot down anyway: the colour comes back.
  KillSwitch(switches_[2]);
  EXPECT_EQ(g_SecurityProgress[0], 0);
  EXPECT_TRUE(Shown(7));  // BLUE SECURITY REACTIVATED!
  EXPECT_EQ(g_ShipLayerHold, 50);
  for (const i32 s : switches_) {
    EXPECT_FALSE(Obj(s).disabled);
    EXPECT_EQ(Obj(s).timer, 5);
    EXPECT_EQ(Obj(s).spriteDef, 133);
  }
  KillSwitch(switches_[0]);
  EXPECT_EQ(g_SecurityProgress[0], 1);
}

TEST_F(SecurityTest, WhammyChainByKillsWithinAHundredFrames) {
  ASSERT_EQ(Start(), 0);
  struct Case {
    i32 kills;
    i32 row;
    i32 trophy;
  };
  const Case cases[] = {{2, 45, 7}, {4, 47, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    Object_ClearAll();
    ZoneMsg_ClearAll();
    i32 s[4];
    for (i32 k = 0; k < 4; ++k) {
      s[k] = PlaceSwitch(1, k + 1, 0, 60.0f + 60.0f * k, 100.0f);
      ++g_SecuritySwitchTotals[1];
    }
    for (i32 k = 0; k < c.kills; ++k) {
      KillSwitch(s[k]);
      Frames(40);
    }
    EXPECT_EQ(g_WhammyCount, c.kills - 1);
    Frames(300);
    EXPECT_TRUE(Shown(c.row));
    EXPECT_EQ(g_WhammyCount, 0);
    EXPECT_EQ(IsTrophyUnlocked(c.trophy), 1);
  }
}

class FieldTest : public SecurityTest {
 protected:
  // A blue field of sequence 1 spanned over the ship, and its switch.
  void BuildField() {
    const i32 corners[4][2] = {{4, 5}, {4, 10}, {10, 10}, {10, 5}};  // row, column
    for (i32 k = 0; k < 4; ++k) SetCode(corners[k][0], corners[k][1], k == 3 ? 12 : 11, 0, 0, 1, k);
    SetCode(1, 2, 2, 0, 0, 1, 0);  // the blue switch of sequence 1
    Zone_SpawnMapObjects();
    sw_ = FirstLive(OBJ_SWITCH);
    ASSERT_GE(sw_, 0);
    ASSERT_TRUE(g_LaserFields[0].active);
    owner_ = g_LaserFields[0].owner;
  }
  i32 sw_ = -1, owner_ = -1;
};

TEST_F(FieldTest, FieldHurtsTheShipAndGoesOffAFrameAfterItsOwner) {
  BuildField();
  g_ShipX = 200.0f;
  g_ShipY = 0.0f;  // inside the field's quad
  const LaserField& f = g_LaserFields[0];
  ASSERT_TRUE(Physics_PointInQuad(g_ShipX + 4.0f, g_ShipY + 4.0f, f.x[0] + 2.0f, f.y[0], f.x[1] + 2.0f, f.y[1],
                                  f.x[2] - 12.0f, f.y[2], f.x[3] - 12.0f, f.y[3]));
  g_ShipEnergy = 1000;  // no hit here costs a life
  Frames(1);
  EXPECT_EQ(g_ShipEnergy, 900);
  g_ShipEnergy = 1000;
  g_RespawnInvulnerable = 20;
  g_HitCooldown = 5;  // not hurt, but the protection is gone
  Frames(1);
  EXPECT_EQ(g_ShipEnergy, 1000);
  EXPECT_EQ(g_RespawnInvulnerable, 0);
  g_HitCooldown = 0;
  // The switch goes: the owner is switched off in a later frame; the field
  // still hurts in that frame and is gone from the next.
  Obj(sw_).timer = 0;
  Obj(sw_).remove = 1;
  i32 frames = 0;
  while (Obj(owner_).alive && Obj(owner_).type == OBJ_FIELD_EMITTER && frames < 5) {
    g_ShipEnergy = 1000;
    Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 5);
  EXPECT_EQ(g_ShipEnergy, 900);  // the owner's last frame
  EXPECT_FALSE(g_LaserFields[0].active);
  g_ShipEnergy = 1000;
  Frames(1);
  EXPECT_EQ(g_ShipEnergy, 1000);
  EXPECT_GE(FirstLive(OBJ_MARKER), 0);  // ghosts and the switch's number
}

TEST_F(FieldTest, FieldGoesOffWhenTheOwnersSlotIsTakenInTheSamePass) {
  BuildField();
  g_SecurityProgress[0] = 1;
  Obj(owner_).triggered = 1;
  // Later in the table a mine goes off in the same frame: its blast takes the
  // slot the owner has just left.
  const i32 mine = Place(OBJ_MINE_TIMED, 400.0f, 250.0f);
  ASSERT_GT(mine, owner_);
  Obj(mine).timer = 1;
  Frames(1);
  EXPECT_EQ(Obj(owner_).type, OBJ_MINE_BLAST);
  EXPECT_FALSE(g_LaserFields[0].active);
  Frames(3);
  EXPECT_FALSE(g_LaserFields[0].active);
}

TEST_F(FieldTest, ABombCrossingAFieldExplodesInTheNextFrame) {
  BuildField();
  g_ShipX = 400.0f;
  g_ShipY = 250.0f;
  const LaserField& f = g_LaserFields[0];
  const float cx = (f.x[0] + f.x[2]) * 0.5f, cy = (f.y[0] + f.y[2]) * 0.5f;
  const i32 bomb = Place(OBJ_BOMB, cx - 8.0f, cy - 8.0f, 0.0f, 2.0f);
  ASSERT_GE(bomb, 0);
  Frames(1);
  EXPECT_EQ(Obj(bomb).timer, 0);
  Frames(1);
  EXPECT_EQ(CountLive(OBJ_BOMB_BLAST), 1);
}

TEST_F(SecurityTest, BeamsThatStopShots) {
  for (const i32 variant : {5, 2}) {
    SCOPED_TRACE(variant);
    Object_ClearAll();
    const i32 a = Place(OBJ_BEAM_EMITTER, 100.0f, 100.0f);
    const i32 b = Place(OBJ_BEAM_EMITTER_CLOSING, 300.0f, 100.0f);
    Obj(a).colourIndex = Obj(b).colourIndex = 0;
    Obj(a).variant = variant;
    Obj(a).partner = b;
    // A shot whose test point (x + 4, y + 15) passes 7 units above the beam.
    const i32 shot = Place(OBJ_SHOT, 200.0f - 4.0f, 115.0f - 7.0f - 15.0f);
    Frames(2);
    EXPECT_EQ(!Obj(shot).alive, variant == 5);
  }
}


TEST_F(SecurityTest, DisabledSwitchShowsItsShotOutLookWhereItStood) {
  for (const i32 facing : {0, 3}) {
    SCOPED_TRACE(facing);
    Object_ClearAll();
    Sprite_InitPool();
    g_SecuritySwitchTotals[0] = 1;
    g_SecurityProgress[0] = 0;
    const i32 s = PlaceSwitch(0, 1, facing, 120.0f, 90.0f);
    i32 liveW = 0, liveH = 0;
    Sprite_GetDefSize(Obj(s).spriteDef, &liveW, &liveH);
    Obj(s).remove = 1;  // destroyed by whatever its facing takes
    Frames(1);
    ASSERT_TRUE(Obj(s).disabled);
    // The look covers the switch it replaces, at its place, and comes back
    // with the switch when it leaves the view and returns.
    for (const float away : {0.0f, 400.0f}) {
      if (away > 0.0f) {
        Obj(s).y += away;
        Frames(1);
        EXPECT_LT(Obj(s).sprite, 0);
        Obj(s).y -= away;
        Frames(1);
      }
      const i32 sprite = Obj(s).sprite;
      ASSERT_GE(sprite, 0);
      EXPECT_EQ(Sprite_GetDef(sprite), 268 + facing);
      i32 w = 0, h = 0;
      Sprite_GetDefSize(268 + facing, &w, &h);
      EXPECT_EQ(w, liveW);
      EXPECT_EQ(h, liveH);
      float x = 0.0f, y = 0.0f;
      Sprite_GetPos(sprite, &x, &y);
      EXPECT_FLOAT_EQ(x, 120.0f);
      EXPECT_FLOAT_EQ(y, 90.0f);
      EXPECT_GT(g_SpritePool[sprite].alpha, 0.0f);
    }
  }
}

TEST_F(SecurityTest, NextSwitchMarkerTakesTheSwitchColour) {
  // Green then red: the marker's white arrow is tinted with each colour.
  const struct {
    i32 colour;
    float red, green, blue;
  } cases[] = {{1, 0.0f, 1.0f, 0.0f}, {2, 1.0f, 0.0f, 0.0f}, {0, 0x26 / 255.0f, 0xCB / 255.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    Object_ClearAll();
    g_SecurityMarkers[c.colour].sprite = Sprite_CreateByDef(307, -64, -64, 7.0f);
    g_SecuritySwitchTotals[c.colour] = 1;
    PlaceSwitch(c.colour, 1, 0, 100.0f, 100.0f);
    Frames(1);
    const SpriteRecord& m = g_SpritePool[g_SecurityMarkers[c.colour].sprite];
    EXPECT_FLOAT_EQ(m.red, c.red);
    EXPECT_FLOAT_EQ(m.green, c.green);
    EXPECT_FLOAT_EQ(m.blue, c.blue);
    EXPECT_FLOAT_EQ(m.alpha, 1.0f);
  }
}

}  // namespace
