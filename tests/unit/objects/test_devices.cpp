// Pickups, triggers, the scroll stop, wave generators and the exit.
#include "game/foundation/medals.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/zonetable.h"
#include "tests/unit/objects/objects_fixture.h"

namespace {

// Runs the real object update a frame at a time against pickups, triggers, scroll stops, camera
// locks, wave generators and exits. A test places an object, puts the ship at a chosen offset from
// it, calls Frames and reads the globals and slots that changed. The ship is set in map units
// through ShipCentreAt, so the camera has to be in place before that call. Table-driven tests
// clear the object table before reusing it, since a leftover object would act in the next case
// too.
class DevicesTest : public ObjectsTest {
 protected:
  // A capsule whose centre lies at the given map point for its kind.
  static i32 PlaceCapsule(i32 kind, i32 amount) {
    // The corner is fixed at (100, 100). The centre then depends on the kind: (116, 108) for kind
    // 0, (116, 116) for kind 3, (108, 108) for kinds above 3.
    const i32 c = Place(OBJ_CAPSULE, 100.0f, 100.0f);
    Obj(c).variant = kind;
    Obj(c).parameter = amount;
    return c;
  }
  // Puts the ship's map centre at (x, y).
  static void ShipCentreAt(float x, float y) {
    // g_ShipX is a screen position, so the camera offset comes off; g_ShipY has no such offset.
    // With the camera at 0, a centre of (112, 112) gives a ship corner of (104, 104).
    g_ShipX = x - 8.0f - g_CameraX;
    g_ShipY = y - 8.0f;
  }
};

struct BoxCase {
  i32 kind;
  float dx, dy;  // ship centre from the capsule's centre of its kind
  i32 reach;     // 2 taken, 1 drawn nearer, 0 neither
};

TEST_F(DevicesTest, CapsuleBoxesByKind) {
  // Offsets sit on both sides of each limit, and the limits themselves are outside. Kind 0 is
  // taken below 20 by 14 and drawn below 34 by 23, so 19.9 and 13.9 take it while 20.0 only draws
  // it.
  const BoxCase cases[] = {
      {0, 19.9f, 13.9f, 2}, {0, 20.0f, 0.0f, 1}, {0, 33.9f, 0.0f, 1}, {0, 34.0f, 0.0f, 0}, {0, 0.0f, 22.9f, 1},
      {0, 0.0f, 23.0f, 0},  {3, 7.9f, 7.9f, 2},  {3, 8.0f, 0.0f, 1},  {3, 13.0f, 0.0f, 0}, {5, 13.9f, 19.9f, 2},
      {5, 14.0f, 0.0f, 1},  {8, 0.0f, 33.9f, 1}, {8, 0.0f, 34.0f, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.dx << " " << c.dy);
    ZoneObject o{};
    o.x = 100.0f;
    o.y = 100.0f;
    o.variant = c.kind;
    float cx = 116.0f, cy = 108.0f;
    if (c.kind == 3) cy += 8.0f;
    if (c.kind > 3) cx -= 8.0f;
    EXPECT_EQ(ObjPickup_CapsuleReach(&o, cx + c.dx, cy + c.dy), c.reach);
    if (c.reach == 1) {
      // The corner starts at 100 + 100 = 200. Each drawing case is off along one axis only, so a
      // pull must change the sum.
      EXPECT_NE(o.x + o.y, 200.0f);  // drawn towards the ship
    }
  }
}

TEST_F(DevicesTest, CapsuleKindsWhenTaken) {
  struct Case {
    i32 kind, amount;
    i32 survivors, engineers, timer, energy;
    i32 row;
  };
  // Kinds 0 and 4 add the amount to survivors, 1 and 5 to engineers. Kind 2 takes 60 frames off
  // the timer per unit: 300 - 2 x 60 = 180, while 10 units would take 600 and stop at 0. Kinds 3
  // and 7 fill the energy to 100 whatever the amount.
  const Case cases[] = {
      {0, 5, 5, 0, 300, 40, 17}, {4, 2, 2, 0, 300, 40, 17}, {1, 3, 0, 3, 300, 40, 18},
      {5, 3, 0, 3, 300, 40, 18}, {2, 10, 0, 0, 0, 40, 19},  {2, 2, 0, 0, 180, 40, 19},
      {3, 9, 0, 0, 300, 100, 20}, {7, 9, 0, 0, 300, 100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Object_ClearAll();
    ZoneMsg_Reset();  // also forgets the last row shown, so the same row shows again
    g_Survivors = g_Engineers = 0;
    g_ZoneTimer = 300;
    g_ShipEnergy = 40;
    const i32 cap = PlaceCapsule(c.kind, c.amount);
    // The offsets are (-4, 4) for kinds 0 to 2, (-4, -4) for kind 3 and (4, 4) above that, all
    // within the smallest box of 8 by 8.
    ShipCentreAt(112.0f, 112.0f);  // inside the box of every kind
    Frames(1);
    // A freed slot can be taken by a new object within the same frame, so alive has to be read
    // together with the type.
    EXPECT_FALSE(Obj(cap).alive && Obj(cap).type == OBJ_CAPSULE);
    EXPECT_EQ(g_Survivors, c.survivors);
    EXPECT_EQ(g_Engineers, c.engineers);
    EXPECT_EQ(g_ZoneTimer, c.timer);
    EXPECT_EQ(g_ShipEnergy, c.energy);
    EXPECT_TRUE(Shown(c.row));
  }
}

TEST_F(DevicesTest, PickupsWaitWhileTheShipIsNotFree) {
  const i32 cap = PlaceCapsule(0, 1);
  ShipCentreAt(116.0f, 108.0f);
  g_TeleportState = 3;  // jumping
  Frames(1);
  EXPECT_TRUE(Obj(cap).alive);
  g_TeleportState = 4;  // aiming is free
  Frames(1);
  EXPECT_EQ(g_Survivors, 1);
}

TEST_F(DevicesTest, HiddenSurvivorOnlyOnceTheGlassIsBroken) {
  const i32 h = Place(OBJ_HIDDEN_PICKUP, 100.0f, 100.0f);
  Obj(h).variant = 0;
  Obj(h).counter = 590;  // file row of zone row 9
  Obj(h).mark = 4;
  // Counter and mark give the file row and column of the cell on layer 0 that covers the pickup.
  // While tile 940 is there, the ship resting on it collects nothing.
  g_ZoneMap[590 * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + 4] = 940;
  ShipCentreAt(116.0f, 108.0f);
  Frames(3);
  EXPECT_EQ(g_Survivors, 0);
  g_ZoneMap[590 * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + 4] = -1;
  Frames(1);
  EXPECT_EQ(g_Survivors, 1);
  Frames(1);
  EXPECT_EQ(g_Score, 150);
}

TEST_F(DevicesTest, WeaponPodsAndRefills) {
  const i32 pod = Place(OBJ_WEAPON_POD, 100.0f, 100.0f);
  Obj(pod).variant = 20;
  ShipCentreAt(116.0f, 116.0f);
  Frames(1);
  EXPECT_EQ(g_Weapon, 15);
  EXPECT_FLOAT_EQ(g_WeaponGauge, 21.0f);
  EXPECT_EQ(g_WeaponPodsTaken, 1);
  EXPECT_EQ(Obj(pod).spriteDef, 169);
  EXPECT_TRUE(Shown(30));
  // The ship stays on the pod, so counting it once per frame of contact would push the total above
  // 1.
  Frames(10);
  EXPECT_FALSE(Obj(pod).alive);
  EXPECT_EQ(g_WeaponPodsTaken, 1);
  // Lowered first, so that the return to 21 can only come from the refill.
  g_WeaponGauge = 3.0f;
  const i32 refill = Place(OBJ_GAUGE_REFILL, 100.0f, 100.0f);
  ShipCentreAt(116.0f + 12.9f, 116.0f);
  Frames(1);
  EXPECT_FALSE(Obj(refill).alive && Obj(refill).type == OBJ_GAUGE_REFILL);
  EXPECT_FLOAT_EQ(g_WeaponGauge, 21.0f);
  EXPECT_EQ(g_Score, 2500);
}

TEST_F(DevicesTest, SecretPickupUnlocksItsMedal) {
  const i32 s = Place(OBJ_SECRET, 100.0f, 100.0f);
  // For a secret, variant is the number of the medal it unlocks.
  Obj(s).variant = 9;
  Obj(s).sequence = 0;
  ShipCentreAt(116.0f, 116.0f);
  Frames(1);
  EXPECT_TRUE(Medal_IsUnlocked(9));
  EXPECT_EQ(g_NewMedal, 1);
  EXPECT_TRUE(Shown(29));
}

TEST_F(DevicesTest, TriggerBandAndHeight) {
  struct Case {
    float y, dx;
    bool fires;
  };
  // Size 3 reaches 96 units to either side of the trigger's centre at x 216, with 96 itself
  // outside. A trigger at height 5 is still too high to fire; at 5.5 it does.
  const Case cases[] = {{5.0f, 0.0f, false}, {5.5f, 95.9f, true}, {5.5f, 96.0f, false}, {100.0f, -95.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.dx);
    Object_ClearAll();
    ZoneMsg_Reset();
    const i32 t = Place(OBJ_TRIGGER_TEXT, 200.0f, c.y);
    Obj(t).size = 3.0f;
    Obj(t).sequence = 12;
    ShipCentreAt(216.0f + c.dx, 230.0f);
    Frames(1);
    // Firing shows the text row held in sequence and frees the trigger; a quiet one stays in the
    // table for a later frame.
    EXPECT_EQ(Shown(12), c.fires);
    EXPECT_EQ(!Obj(t).alive, c.fires);
  }
}

TEST_F(DevicesTest, ScrollStopHoldsThenLetsGoForGood) {
  const i32 stop = Place(OBJ_SCROLL_STOP, 200.0f, 100.0f);
  ShipCentreAt(216.0f, 200.0f);
  g_ZoneTimer = 50;
  g_ScrollSpeed = 0.5f;
  Frames(1);
  EXPECT_EQ(g_ScrollStopped, 1);
  EXPECT_FLOAT_EQ(g_ScrollSpeed, 0.0f);
  EXPECT_EQ(g_ZoneTimer, 49);
  // Leaving the band frees the stop and clears the flag, so coming back finds nothing to hold the
  // scroll.
  ShipCentreAt(216.0f + 300.0f, 200.0f);  // out of its band
  Frames(1);
  EXPECT_FALSE(Obj(stop).alive);
  EXPECT_EQ(g_ScrollStopped, 0);
  ShipCentreAt(216.0f, 200.0f);
  Frames(1);
  EXPECT_EQ(g_ScrollStopped, 0);
}

// A stop the ship passed outside its band may still catch it while on
// screen; once below the screen it is dropped and never stops the scroll,
// nor does dropping it undo another stop's hold.
TEST_F(DevicesTest, ScrollStopPassedOutsideItsBandIsDroppedBelowTheScreen) {
  const i32 late = Place(OBJ_SCROLL_STOP, 200.0f, 100.0f);
  ShipCentreAt(216.0f + 300.0f, 200.0f);
  g_ScrollSpeed = 0.5f;
  Frames(1);
  EXPECT_EQ(g_ScrollStopped, 0);
  EXPECT_TRUE(Obj(late).alive);  // still on screen: the arena can still hold
  Obj(late).y = 272.0f;
  Frames(1);
  EXPECT_FALSE(Obj(late).alive);
  ShipCentreAt(216.0f, 200.0f);
  Frames(1);
  EXPECT_EQ(g_ScrollStopped, 0);

  const i32 holding = Place(OBJ_SCROLL_STOP, 200.0f, 100.0f);
  // Already below the screen, so it is dropped in the same frame in which the other stop takes
  // hold. Clearing the flag on a drop would break that hold.
  const i32 passed = Place(OBJ_SCROLL_STOP, 900.0f, 300.0f);
  Frames(1);
  EXPECT_TRUE(Obj(holding).alive);
  EXPECT_FALSE(Obj(passed).alive);
  EXPECT_EQ(g_ScrollStopped, 1);
}

TEST_F(DevicesTest, CameraLockPullsTheCameraOver) {
  const i32 lock = Place(OBJ_CAMERA_LOCK, 400.0f, 150.0f);
  // The timer is the pull in units per frame: 10 frames move the camera 40. The full way is 400 -
  // 236 = 164, which takes 41 frames, hence 10 and then 31.
  Obj(lock).timer = 4;
  g_ShipX = 236.0f;
  g_ShipY = 150.0f;
  Frames(10);
  EXPECT_EQ(g_CameraLocked, 1);
  EXPECT_FLOAT_EQ(g_CameraX, 40.0f);
  Frames(31);
  EXPECT_FLOAT_EQ(g_CameraX, 400.0f - 236.0f);  // and stops on it
  const i32 unlock = Place(OBJ_CAMERA_UNLOCK, 400.0f, 150.0f);
  Obj(unlock).timer = 4;
  Frames(1);
  EXPECT_EQ(g_CameraLocked, 0);
}

class WavesTest : public DevicesTest {
 protected:
  i32 Generator(i32 type, i32 count, i32 kind) {
    const i32 g = Place(type, 200.0f, 10.0f);
    Obj(g).count = count;
    Obj(g).enemyKind = (i16)kind;
    Obj(g).pathId = 3;
    Obj(g).delay = 20;
    Obj(g).size = -1.0f;
    // The counter is indexed by the generator's slot. Waves under three start at -1, so counting
    // down from there cannot reach the zero that pays the bonus.
    g_WaveCounters[g] = count < 3 ? -1 : count;
    return g;
  }
};

TEST_F(WavesTest, WaveEnemiesAndTheirLooks) {
  const i32 g = Generator(OBJ_WAVE, 3, 10);
  // Called directly rather than through a frame, so the enemies are checked exactly as spawned,
  // before any update moves them.
  ObjWave_GeneratorThink(&Obj(g), g);
  EXPECT_TRUE(Obj(g).remove);
  const std::vector<i32> wave = AllLive(OBJ_PATH_ENEMY);
  ASSERT_EQ(wave.size(), 3u);
  const i32 looks[3] = {192, 194, 193};
  for (i32 k = 0; k < 3; ++k) {
    const ZoneObject& e = Obj(wave[k]);
    EXPECT_EQ(e.spriteDef, looks[k]);
    EXPECT_LT(e.spriteDef, SPRITE_DEFS);
    EXPECT_EQ(e.variant, k);
    EXPECT_EQ(e.partner, WAVE_ENEMY_PARTNER);
    EXPECT_EQ(e.waveGenerator, g);
    EXPECT_FLOAT_EQ(e.leadIn, 20.0f * k);
    EXPECT_EQ(e.timer, g_EnemyKinds[10].hitPoints);
    // Each enemy starts one delay further up: 10, -10, -30, with lead-ins of 0, 20 and 40.
    EXPECT_FLOAT_EQ(e.y, 10.0f - 20.0f * k);
  }
}

TEST_F(WavesTest, PerfectWaveBonusOnlyForThreeOrMore) {
  for (const i32 count : {3, 2}) {
    SCOPED_TRACE(count);
    Object_ClearAll();
    ZoneMsg_ClearAll();
    g_Score = 0;
    Generator(OBJ_WAVE_LATE, count, 0);
    Frames(1);
    // Marks the whole wave as destroyed; the next update scores each enemy and counts it off the
    // wave.
    for (const i32 e : AllLive(OBJ_PATH_ENEMY)) Obj(e).remove = 1;
    Frames(1);
    EXPECT_EQ(CountLive(OBJ_PATH_ENEMY), 0);
    EXPECT_EQ(Shown(38), count == 3);
    EXPECT_EQ(CountLive(OBJ_GAUGE_REFILL), count == 3 ? 1 : 0);
    // Three enemies give 750 plus the 1000 bonus, 1750 in all; two give just 500.
    EXPECT_EQ(g_Score, 250 * count + (count == 3 ? 1000 : 0));
  }
}

struct ExitCase {
  const char* what;
  i32 category;
  i32 survivors;  // field 3
  i32 score;      // field 11
  i32 limit;      // field 2
  i32 rescued, points, seconds;
  // What Object_UpdateAll returns in the frame the ship passes the exit; 0 means the zone goes on.
  i32 result;
  bool countdown;
};

TEST_F(DevicesTest, ExitByCategory) {
  const ExitCase cases[] = {
      {"main zone one short", 0, 40, 0, 500, 39, 0, 0, 20, false},
      {"main zone complete", 0, 40, 0, 500, 40, 0, 0, 0, true},
      {"rescue mission", 1, 10, 0, 500, 10, 0, 0, 23, false},
      {"score mission exactly on target", 2, 0, 5000, 500, 0, 5000, 0, 23, false},
      {"score mission short", 2, 0, 5000, 500, 0, 4999, 0, 22, false},
      {"time mission exactly on time", 3, 0, 0, 60, 0, 0, 60, 23, false},
      {"time mission late", 3, 0, 0, 60, 0, 0, 61, 19, false},
      {"bonus zone short", 15, 10, 0, 500, 9, 0, 0, 20, false},
      {"bonus zone done", 14, 10, 0, 500, 10, 0, 0, 23, false},
      {"minigame category", 9, 10, 0, 500, 0, 0, 0, 0, false},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Object_ClearAll();
    g_CurrentZone = 30;
    ZoneTableEntry& z = g_ZoneTable[30];
    // Wiped so that no field of the previous case carries over.
    z = {};
    z.words[1] = c.category;
    z.words[2] = c.limit;
    z.words[3] = c.survivors;
    z.words[11] = c.score;
    g_Survivors = c.rescued;
    g_Engineers = 0;
    g_Score = c.points;
    // The extra 30 frames test that time is compared in whole seconds: 60 x 60 + 30 = 3630 still
    // counts as 60 and meets a limit of 60.
    g_ZoneTimer = c.seconds * 60 + 30;
    g_ZoneCompleteCountdown = 0;
    g_MissionJustCleared = 0;
    Place(OBJ_EXIT, 200.0f, 100.0f);
    // Below the exit at y 100, so nothing happens yet; at 99 the ship has passed it.
    g_ShipY = 150.0f;
    EXPECT_EQ(Frames(1), 0);  // not passed yet
    g_ShipY = 99.0f;
    EXPECT_EQ(Frames(1), c.result);
    // Completing a main zone returns 0 and starts a countdown at 60 instead of ending at once.
    EXPECT_EQ(g_ZoneCompleteCountdown == 60, c.countdown);
    EXPECT_EQ(g_MissionJustCleared, c.result == 23 ? 1 : 0);
  }
}

}  // namespace
