// Shots against shootable objects, turrets and their aim windows, bombs and
// blasts, mines, and contact with the ship.
#include <cmath>

#include "tests/unit/objects/objects_fixture.h"

namespace {

// Places weapons, targets and the ship at set distances, advances the game with Frames and reads
// what was hit. For turrets and switches the timer field holds the points left, 5 at the start, so
// damage shows as a lower timer. A destroyed turret or a surplus bomb is marked in one frame and
// freed in the next. Its slot may then be reused, so some checks ask for slot and type together.
class WeaponsTest : public ObjectsTest {};

struct ShotCase {
  const char* what;
  i32 type;
  i32 weapon;
  i32 zone;
  float dx;  // shot point right of the turret's centre
  i32 timerAfter;
  bool shotGone;
};

// The turret starts with 5 points, so timerAfter is 5 less the damage. The hit radius of 17 is
// exclusive: 16.9 counts, 17.0 does not. A plain shot's damage follows the weapon, a spread shot's
// follows the zone, and a missile does 1 without being used up.
TEST_F(WeaponsTest, ShotsAgainstATurret) {
  const ShotCase cases[] = {
      {"just inside the radius", OBJ_SHOT, 0, 1, 16.9f, 4, true},
      {"on the radius", OBJ_SHOT, 0, 1, 17.0f, 5, false},
      {"level 2 look does 2", OBJ_SHOT, 1, 1, 0.0f, 3, true},
      {"level 3 look does 3", OBJ_SHOT, 2, 1, 0.0f, 2, true},
      {"spread shot in zone 5", OBJ_SIDE_SHOT_SPREAD, 0, 5, 0.0f, 4, true},
      {"spread shot in zone 15", OBJ_SIDE_SHOT_SPREAD, 0, 15, 0.0f, 3, true},
      {"spread shot in zone 25", OBJ_SIDE_SHOT_SPREAD, 0, 25, 0.0f, 2, true},
      {"a missile passes through", OBJ_MISSILE, 0, 1, 0.0f, 4, false},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.what);
    Object_ClearAll();
    g_Weapon = c.weapon;
    g_CurrentZone = c.zone;
    const i32 turret = Place(OBJ_TURRET, 100.0f, 100.0f);
    // The shot's point (x + 7, y + 7) relative to the turret's centre (x + 15, y + 15).
    const i32 shot = Place(c.type, 100.0f + 15.0f - 7.0f + c.dx, 100.0f + 15.0f - 7.0f);
    // For dx = 16.9 the shot is placed at x = 124.9. Its point is then 131.9 and the turret's
    // centre 115, a distance of 16.9.
    ASSERT_GE(shot, 0);
    Frames(1);
    EXPECT_EQ(Obj(turret).timer, c.timerAfter);
    EXPECT_EQ(!Obj(shot).alive, c.shotGone);
  }
}

TEST_F(WeaponsTest, ThirdTwoPointShotDestroysATurretAndItsBarrel) {
  g_Weapon = 1;
  const i32 turret = Place(OBJ_TURRET, 100.0f, 100.0f);
  const i32 killsBefore = Stat_GetKills();
  for (i32 i = 0; i < 2; ++i) {
    ShootAt(turret);
    Frames(1);
  }
  // Two hits of 2 leave 5 - 4 = 1. The barrel did not exist at spawn; it appears during these
  // frames, and the turret keeps its slot in child.
  EXPECT_EQ(Obj(turret).timer, 1);
  const i32 barrel = Obj(turret).child;
  ASSERT_GE(barrel, 0);
  EXPECT_EQ(Obj(barrel).type, OBJ_BARREL);
  ShootAt(turret);
  Frames(1);
  EXPECT_TRUE(Obj(turret).remove);  // goes in its own step of the next frame
  EXPECT_EQ(Stat_GetKills(), killsBefore + 1);
  EXPECT_EQ(CountLive(OBJ_EXPLOSION), 1);
  Frames(1);
  EXPECT_FALSE(Obj(turret).alive);
  EXPECT_EQ(g_Score, 500);
  EXPECT_EQ(CountLive(OBJ_LARGE_EFFECT), 1);
  EXPECT_EQ(CountLive(OBJ_BARREL), 0);
}

struct WindowCase {
  i32 direction;
  float theta;
  bool fires;
};

// Angles are in radians with y growing downward, so 0 is right and -pi/2 is up. They also run past
// pi: 4.4 means up and slightly left. One edge of window 0 lies between 1.79 and 1.81.
TEST_F(WeaponsTest, TurretAimWindows) {
  const float up = -1.5707964f;
  const WindowCase cases[] = {
      {0, up, false},  {0, 0.0f, true},  {0, 1.79f, true},  {0, 1.81f, false}, {1, 1.5f, true},
      {1, 0.0f, false}, {2, 3.2f, true}, {2, up, false},    {3, up, true},     {4, 0.1f, true},
      {4, 1.5f, false}, {4, 3.0f, true}, {5, -1.7f, true},  {5, 0.0f, false},  {6, 4.4f, true},
      {6, 3.0f, false}, {7, -1.7f, true}, {7, 1.0f, false}, {8, 4.4f, true},   {8, 1.0f, false},
      {9, 0.0f, false},
  };
  for (const WindowCase& c : cases)
    EXPECT_EQ(ObjTurret_FiresAt(c.direction, c.theta) != 0, c.fires) << c.direction << " " << c.theta;
}

// In range the counter starts again every 51 frames, so 102 frames give two bullets and a counter
// of 0. Out of range nothing restarts it, and it reads 102.
TEST_F(WeaponsTest, TurretFiresEvery51FramesWhileInRange) {
  struct Case {
    i32 direction;
    float y;
    i32 bullets;
    i32 counter;
  };
  // The ship sits below the turret: direction 0 points down-right, so it
  // holds fire at a ship straight above it.
  const Case cases[] = {{3, 100.0f, 2, 0}, {3, -99.0f, 2, 0}, {3, -110.0f, 0, 102}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Object_ClearAll();
    const i32 t = Place(OBJ_TURRET, 200.0f, c.y);
    Obj(t).parameter = c.direction;
    Obj(t).colourIndex = 1;
    Frames(102);
    EXPECT_EQ(CountLive(OBJ_BULLET), c.bullets);
    EXPECT_EQ(Obj(t).counter, c.counter);
  }
  Object_ClearAll();
  g_ShipY = 10.0f;  // straight above
  const i32 t = Place(OBJ_TURRET, 228.0f, 200.0f);
  Obj(t).parameter = 0;
  // The ship is outside the turret's aim window. The shot is skipped yet the counter restarts, so
  // the next try comes 51 frames later and not when the ship enters the window.
  Frames(51);
  EXPECT_EQ(CountLive(OBJ_BULLET), 0);
  EXPECT_EQ(Obj(t).counter, 0);  // restarted all the same
}

TEST_F(WeaponsTest, ShieldedTurretOnlyFallsOnceItsColourIsThrough) {
  const i32 t = Place(OBJ_TURRET, 100.0f, 100.0f);
  Obj(t).colourIndex = 2;
  Obj(t).sequence = 1;
  Frames(1);
  const i32 shield = Obj(t).partner;
  ASSERT_GE(shield, 0);
  EXPECT_EQ(Obj(shield).type, OBJ_SHIELD_FIRST + 2);
  ShootAt(t);
  Frames(2);
  EXPECT_EQ(Obj(t).timer, 5);
  EXPECT_EQ(Obj(shield).timer, 10);  // blinking
  EXPECT_EQ(CountLive(OBJ_HIT_EFFECT_FIRST + 2), 1);
  // A blast does not touch a shielded turret at all.
  Place(OBJ_BOMB_BLAST, 100.0f, 100.0f);
  Frames(4);
  EXPECT_EQ(Obj(t).timer, 5);
  // Progress on colour 2 is what drops the shield: the turret lets go of it in one frame and the
  // shield is gone by the next. The same kind of blast that did nothing before then destroys the
  // turret.
  g_SecurityProgress[2] = 1;
  Frames(1);
  EXPECT_EQ(Obj(t).partner, -1);
  Frames(1);
  // The slot may already hold another object, so the test asks only that no shield of this colour
  // lives there.
  EXPECT_FALSE(Obj(shield).alive && Obj(shield).type == OBJ_SHIELD_FIRST + 2);
  Place(OBJ_BOMB_BLAST, 100.0f, 100.0f);
  Frames(5);
  EXPECT_FALSE(Obj(t).alive && Obj(t).type == OBJ_TURRET);
}

// A live record in the turret's slot must not be enough to keep the shield up. Freeing and
// refilling the slot before another frame runs means the shield never sees it empty and has to
// notice that the object there is no longer its turret.
TEST_F(WeaponsTest, ShieldGoesWhenItsTurretsSlotIsReused) {
  const i32 t = Place(OBJ_TURRET, 100.0f, 100.0f);
  Obj(t).colourIndex = 0;
  Obj(t).sequence = 1;
  Frames(1);
  const i32 shield = Obj(t).partner;
  ASSERT_GE(shield, 0);
  Obj_Free(t);
  g_ObjectSlotHint = t;
  ASSERT_EQ(Place(OBJ_STATIC, 0.0f, 0.0f), t);  // something else now lives there
  Frames(1);
  EXPECT_FALSE(Obj(shield).alive);
}

TEST_F(WeaponsTest, ShotsOnSwitches) {
  const i32 facing1 = PlaceSwitch(0, 1, 1, 100.0f, 100.0f);
  const i32 shot = ShootAt(facing1);
  Frames(1);
  EXPECT_FALSE(Obj(shot).alive);
  EXPECT_EQ(Obj(facing1).timer, 5);
  // A disabled switch shot again is not killed (or counted) again.
  const i32 done = PlaceSwitch(1, 1, 0, 300.0f, 100.0f);
  // One point left, so a single shot disables the switch. The kill and explosion counts are read
  // only after that.
  Obj(done).timer = 1;
  ShootAt(done);
  Frames(2);
  ASSERT_TRUE(Obj(done).disabled);
  const i32 kills = Stat_GetKills(), explosions = CountLive(OBJ_EXPLOSION);
  for (i32 i = 0; i < 3; ++i) {
    ShootAt(done);
    Frames(1);
  }
  EXPECT_EQ(Stat_GetKills(), kills);
  EXPECT_EQ(CountLive(OBJ_EXPLOSION), explosions);
}

struct BlastCase {
  const char* what;
  i32 blastDirection;
  i32 facing;
  float dx;
  bool destroyed;
};

// A blast opens the switch only if its direction equals the switch's facing and it is near enough:
// 20 away works, 22 does not.
TEST_F(WeaponsTest, BombBlastsOpenSwitchesOfTheirDirection) {
  const BlastCase cases[] = {
      {"flung right, facing right, 20 away", 1, 1, 20.0f, true},
      {"flung right, facing right, 22 away", 1, 1, 22.0f, false},
      {"flung right, facing down", 1, 2, 10.0f, false},
      {"flung up, facing up", 0, 0, 0.0f, true},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.what);
    Object_ClearAll();
    g_Score = 0;
    const i32 s = PlaceSwitch(0, 1, c.facing, 200.0f, 100.0f);
    const i32 b = Place(OBJ_BOMB_BLAST, 200.0f + c.dx, 100.0f, 3.0f, 0.0f);
    Obj(b).direction = c.blastDirection;
    Obj(b).variant = OBJ_SWITCH;  // the bomb struck the switch itself
    Frames(5);
    EXPECT_EQ(Obj(s).disabled != 0, c.destroyed);
    EXPECT_EQ(g_Score, c.destroyed ? 100 : 0);
  }
}

// The enemies stand at x = 200, 210 and 220 around a blast at 210. Each counts as its own kill and
// as one for the upward throw, but the blast adds a single multikill.
TEST_F(WeaponsTest, ThreeKillsOfOneBlastAreOneMultikill) {
  for (i32 k = 0; k < 3; ++k) {
    const i32 e = Place(OBJ_PATH_ENEMY, 200.0f + 10.0f * k, 100.0f);
    Obj(e).timer = 5;
  }
  const i32 b = Place(OBJ_BOMB_BLAST, 210.0f, 100.0f, 0.0f, -5.0f);  // flung upward
  const i32 kills = Stat_GetKills(), multi = Stat_GetMultikills(), up = Stat_Get(STAT_BOMB_FLUNG_UP);
  Frames(5);
  EXPECT_EQ(CountLive(OBJ_PATH_ENEMY), 0);
  EXPECT_EQ(Stat_GetKills(), kills + 3);
  EXPECT_EQ(Stat_GetMultikills(), multi + 1);
  EXPECT_EQ(Stat_Get(STAT_BOMB_FLUNG_UP), up + 3);
  EXPECT_EQ(Stat_Get(STAT_BOMB_KILLS), 3);
  EXPECT_FLOAT_EQ(Obj(b).speedY, 0.0f);
}

TEST_F(WeaponsTest, BombExplodesTheFrameAfterItStrikes) {
  const i32 enemy = Place(OBJ_PATH_ENEMY, 200.0f, 60.0f);
  Obj(enemy).timer = 10;
  const i32 bomb = Place(OBJ_BOMB, 208.0f, 100.0f, 0.0f, -6.0f);
  ASSERT_GE(bomb, 0);
  i32 frames = 0;
  // The blast may take over the bomb's slot, so a changed type ends the loop as well as a dead
  // record. At 6 per frame the 40 up to the enemy take at most 7 frames; the limit of 20 stops an
  // endless wait.
  while (Obj(bomb).alive && Obj(bomb).type == OBJ_BOMB && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 20);
  EXPECT_EQ(CountLive(OBJ_BOMB_BLAST), 1);
  const i32 blast = FirstLive(OBJ_BOMB_BLAST);
  EXPECT_EQ(Obj(blast).variant, OBJ_PATH_ENEMY);
  EXPECT_EQ(Obj(blast).direction, 0);
}

TEST_F(WeaponsTest, TheTwentiethBombTakesTheOldestAway) {
  i32 first = -1;
  for (i32 i = 0; i < 20; ++i) {
    // A spawn records the frame counter, so each bomb gets a different age and the first is
    // clearly the oldest.
    g_ZoneFrameCounter = i;
    const i32 b = Place(OBJ_BOMB, 20.0f * i, 100.0f, 0.0f, -2.0f);
    if (i == 0) first = b;
  }
  Frames(1);
  EXPECT_TRUE(Obj(first).remove);
  Frames(1);
  EXPECT_FALSE(Obj(first).alive);
  EXPECT_EQ(CountLive(OBJ_BOMB_BLAST), 0);  // gone without exploding
  EXPECT_EQ(CountLive(OBJ_BOMB), 19);
}

struct SideCase {
  i32 facing;
  float bx, by;
  bool open;
};

// Facing 0 needs the blast at least 2 below the centre, 1 at least 2 to the left, 2 at least 2
// above and 3 at least 2 to the right. Exactly 2 is enough; 1.9 is not.
TEST_F(WeaponsTest, MineBlastOpenSide) {
  const float cx = 100.0f, cy = 100.0f;
  const SideCase cases[] = {
      {0, cx, cy + 2.0f, true},  {0, cx, cy + 1.9f, false}, {1, cx - 2.0f, cy, true}, {1, cx, cy, false},
      {2, cx, cy - 2.0f, true},  {2, cx, cy + 5.0f, false}, {3, cx + 2.0f, cy, true}, {3, cx - 5.0f, cy, false},
  };
  for (const SideCase& c : cases)
    EXPECT_EQ(ObjMine_OpenSide(c.facing, c.bx, c.by, cx, cy) != 0, c.open) << c.facing << " " << c.bx << " " << c.by;
}

TEST_F(WeaponsTest, MineBlastBelowASwitchHurtsItAboveDoesNot) {
  for (const float dy : {20.0f, -20.0f}) {
    SCOPED_TRACE(dy);
    Object_ClearAll();
    const i32 s = PlaceSwitch(0, 1, 0, 200.0f, 100.0f);
    Place(OBJ_MINE_BLAST, 200.0f, 100.0f + dy);
    Frames(4);
    EXPECT_EQ(Obj(s).timer, dy > 0 ? 0 : 5);
  }
}

// One frame within range starts the count, and moving off does not stop it. That frame plus 58
// more make 59 without a blast; the 60th sets it off.
TEST_F(WeaponsTest, ProximityMineBlowsAFixedTimeAfterTheShipCameNear) {
  const i32 m = Place(OBJ_MINE_PROXIMITY, 236.0f, 150.0f);
  Obj(m).variant = 2;
  g_ShipY = 300.0f;
  Frames(5);
  EXPECT_EQ(Obj(m).counter, 0);
  g_ShipY = 200.0f;  // within 80
  Frames(1);
  g_ShipY = 400.0f;  // and away again
  Frames(58);
  EXPECT_EQ(CountLive(OBJ_MINE_BLAST), 0);
  Frames(1);
  EXPECT_EQ(CountLive(OBJ_MINE_BLAST), 1);
}

struct ContactCase {
  const char* what;
  i32 type;
  float distance;
  bool touches;
};

TEST_F(WeaponsTest, ContactDistancesByType) {
  const ContactCase cases[] = {
      {"bullet inside 4", OBJ_BULLET_SPAWN_FIRST, 3.9f, true},
      {"bullet at 4", OBJ_BULLET_SPAWN_FIRST, 4.1f, false},
      {"turret inside 17", OBJ_TURRET, 16.9f, true},
      {"turret at 17", OBJ_TURRET, 17.1f, false},
      {"homing mine inside 18", OBJ_MINE_HOMING, 17.9f, true},
      {"hazard inside 34", OBJ_HAZARD, 33.9f, true},
      {"hazard at 34", OBJ_HAZARD, 34.1f, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.what);
    Object_ClearAll();
    g_ShipEnergy = 1000;  // no hit here costs a life
    g_ShipX = 200.0f;
    g_ShipY = 150.0f;
    const i32 s = Place(c.type, 0.0f, 0.0f);
    ZoneObject& o = Obj(s);
    const float centre = o.contactRadius + (Obj_IsBullet(o.type) ? 12.0f : 0.0f);
    // The corner is worked back from the wanted distance between centres. For the turret at 16.9
    // the radius is 15, so x = 208 + 16.9 - 15 = 209.9 and its centre lies at 224.9, level with
    // the ship's centre at 208, 158. A bullet's centre lies 12 further in than its contact radius.
    o.x = 208.0f + c.distance - centre;
    o.y = 158.0f - centre;
    o.anchorX = o.x;
    o.anchorY = o.y;
    // Without speed the object keeps the distance set above until contact is checked.
    o.speedX = o.speedY = 0.0f;
    Frames(1);
    EXPECT_EQ(g_ShipEnergy < 1000, c.touches);
  }
}

TEST_F(WeaponsTest, TouchingTurretsAndPathEnemies) {
  g_ShipX = 200.0f;
  g_ShipY = 150.0f;
  const i32 t = Place(OBJ_TURRET, 193.0f, 143.0f);
  const i32 kills = Stat_GetKills();
  for (i32 i = 0; i < 2; ++i) {  // it stays and hurts in every frame of contact
    g_ShipEnergy = 1000;
    Frames(1);
    EXPECT_EQ(g_ShipEnergy, 900);
    EXPECT_TRUE(Obj(t).alive);
  }
  // Each frame of contact counts a kill although the turret survives it.
  EXPECT_EQ(Stat_GetKills(), kills + 2);
  g_RespawnInvulnerable = 10;
  Frames(1);
  EXPECT_FALSE(Obj(t).alive && Obj(t).type == OBJ_TURRET);  // destroyed while the ship cannot be hurt
  Object_ClearAll();
  g_RespawnInvulnerable = 0;
  g_ShipEnergy = 1000;
  const i32 e = Place(OBJ_PATH_ENEMY, 192.0f, 142.0f);
  // A path enemy hurts at intervals, not in each frame: 20 once within the first 40 frames, and
  // the next 20 in the 41st.
  Frames(40);
  EXPECT_EQ(g_ShipEnergy, 980);
  Frames(1);
  EXPECT_EQ(g_ShipEnergy, 960);
  EXPECT_TRUE(Obj(e).alive);
}

TEST_F(WeaponsTest, ObjectsStandStillWhileTheShipDies) {
  g_ScrollSpeed = 0.5f;
  const i32 s = Place(OBJ_SMALL_EFFECT, 100.0f, 100.0f, 1.0f, 0.0f);
  g_DeathTimer = ZONE_DEATH_FRAMES;  // the death's first frame
  Frames(1);
  EXPECT_FLOAT_EQ(Obj(s).x, 101.0f);
  g_DeathTimer = 42;
  Frames(1);
  // The object's own speed no longer acts, so x stays at 101, while y shows a single scroll step
  // of 0.5 over the two frames.
  EXPECT_FLOAT_EQ(Obj(s).x, 101.0f);
  EXPECT_FLOAT_EQ(Obj(s).y, 100.5f);
  g_DeathTimer = 0;
  g_TravelMode = 2;  // travel moves the objects itself
  Frames(1);
  EXPECT_FLOAT_EQ(Obj(s).y, 100.5f);
}

}  // namespace
