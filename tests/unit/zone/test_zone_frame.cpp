// The in-zone frame: its phases in order, the time limit, death and game
// over, the objective hold, pause, the warp grid and zone start.
#include "game/foundation/overlay.h"
#include "game/zone/pause.h"
#include "game/zone/trail.h"
#include "tests/unit/zone/zone_play_fixture.h"

namespace {

// Packs three profile totals into one number, so a single comparison before and after a death
// notices a change in them. Points 2, distance 3 and fuel 4 give 2003004. The parts overlap once
// distance or fuel reaches 1000, so use it to compare, not to read a total back.
i32 Totals(void) {
  return Profile_GetSlotValue(PROFILE_VALUE_TOTAL_POINTS) * 1000000 + Profile_GetSlotValue(PROFILE_VALUE_DISTANCE) * 1000 +
         Profile_GetSlotValue(PROFILE_VALUE_FUEL);
}

TEST_F(ZonePlay, TimeLimitEndsTheZoneAfterItsLastSecondOfNormalPlay) {
  // 500 s: the zone ends when timer / 60 exceeds 501, on normal frame 30,120.
  for (i32 i = 1; i < 30120; ++i) ASSERT_EQ(Frame(), 0) << "frame " << i;
  // In whole numbers 30119 / 60 is 501, which does not yet exceed 501. One more counted frame
  // makes 30120 / 60 = 502, and that ends the zone.
  EXPECT_EQ(g_ZoneTimer, 30119);
  EXPECT_EQ(Frame(), ZONE_RESULT_OUT_OF_TIME);
}

TEST_F(ZonePlay, PausedMapAndDeathFramesDoNotCount) {
  Frames(10);
  ASSERT_EQ(g_ZoneTimer, 10);
  // The frame that opens the pause does not count either: the timer is still 10 after it and 30
  // paused frames. The map view differs, because its opening frame is counted.
  Frame(Held(&InputState::start));
  ASSERT_EQ(g_Paused, 1);
  Frames(30);
  EXPECT_EQ(g_ZoneTimer, 10) << "paused";
  Frame(Held(&InputState::start));
  // One empty frame would still have start in g_InputPrev. Two give start up both now and before.
  Frames(2);
  ASSERT_EQ(g_Paused, 0) << "the latch clears once start is up, then start closes the pause";
  const i32 before = g_ZoneTimer;

  Start(16);
  Frame(Held(&InputState::map));
  ASSERT_EQ(g_MapViewOpen, 1);
  const i32 opened = g_ZoneTimer;  // the frame that opened it was a normal one
  Frames(20);
  EXPECT_EQ(g_ZoneTimer, opened) << "map view";

  Start(1);
  // The zone starts with energy 100, so this damage kills. The 42 frames that follow stop one
  // short of the end of the death pause, and the timer keeps the 0 that Start gave it.
  Ship_Damage(100, 1);
  Frames(42);
  EXPECT_EQ(g_ZoneTimer, 0) << "death pause";
  // The timer had moved past 10 before the map part began, so frames counted again once the pause
  // was closed.
  EXPECT_GT(before, 10);
}

TEST_F(ZonePlay, PauseOpensOnANewStartPressAndLatchesUntilStartAndBombAreUp) {
  Frame(Held(&InputState::start));
  ASSERT_EQ(g_Paused, 1);
  EXPECT_EQ(g_PauseInputLatch, 1);
  InputState both{};
  // Frame shifts the old input into g_InputPrev, so the latch sees two frames at a time. Letting
  // go of start while bomb goes down, then swapping back, makes a new start press with bomb still
  // in the previous frame. That press must not close the pause.
  both.start = both.bomb = 1;
  Frame(both);
  Frame(Held(&InputState::bomb));
  Frame(Held(&InputState::start));  // bomb held the frame before: the latch stays
  EXPECT_EQ(g_Paused, 1);
  Frame();
  Frame();  // start and bomb up now and before: the latch clears
  EXPECT_EQ(g_PauseInputLatch, 0);
  // With the latch at 0 and start up in the previous frame, this press counts as new and closes
  // the pause.
  Frame(Held(&InputState::start));
  EXPECT_EQ(g_Paused, 0);

  // Not while the map view is open.
  Start(16);
  Frame(Held(&InputState::map));
  ASSERT_EQ(g_MapViewOpen, 1);
  Frame(Held(&InputState::start));
  EXPECT_EQ(g_Paused, 0);
}

TEST_F(ZonePlay, AnotherLifeTravelsBackToTheCheckpointAtTheStartTelepodsX) {
  g_Telepods[0].shipX = 111.0f;
  g_Telepods[TELEPOD_CHECKPOINT].shipX = 111.0f;
  g_Telepods[TELEPOD_CHECKPOINT].scroll = 40.0f;
  g_Telepods[TELEPOD_CHECKPOINT].shipY = 180.0f;
  // The scroll starts well beyond the checkpoint's 40, so the way back takes several frames and
  // g_TravellingBack can be seen set before it clears.
  g_ScrollY = 300.0f;
  const i32 totals = Totals();
  Ship_Damage(100, 0);
  ASSERT_EQ(g_Lives, 2);
  EXPECT_EQ(g_DeathTimer, ZONE_DEATH_FRAMES);
  // Three lives less one leaves 2, so the death timer runs but the game-over countdown stays at 0.
  // On the last life both matter, as the next test shows.
  EXPECT_EQ(g_GameOverCountdown, 0);
  for (i32 i = 1; i < ZONE_DEATH_FRAMES; ++i) ASSERT_EQ(Frame(), 0);
  EXPECT_EQ(g_TravellingBack, 0);
  Frame();
  EXPECT_EQ(g_TravellingBack, 1) << "the 43rd frame starts the travel";
  EXPECT_EQ(g_TeleportTarget, TELEPOD_CHECKPOINT);
  // The limit of 200 keeps a travel that never arrives from hanging the test. The check after the
  // loop then fails instead.
  for (i32 i = 0; i < 200 && g_TravellingBack; ++i) Frame();
  EXPECT_EQ(g_TravellingBack, 0);
  EXPECT_FLOAT_EQ(g_ShipX, 111.0f);
  EXPECT_FLOAT_EQ(g_ShipY, 180.0f);
  // The scroll may stop up to 0.6 from the checkpoint's value, while the ship's position must
  // match it.
  EXPECT_NEAR(g_ScrollY, 40.0f, 0.6f);
  EXPECT_EQ(g_TeleportTarget, 0) << "a checkpoint target goes back to 0 on arrival";
  EXPECT_EQ(Totals(), totals) << "a life that is not the last adds no totals";
}

TEST_F(ZonePlay, TheLastLifeGivesGameOverOnFrame43WithoutTravelAndAddsTheTotalsOnce) {
  g_Lives = 1;
  g_Score = 1234;
  g_DistanceFlown = 56.7f;
  g_SteeringAmount = 8.9f;
  const i32 points = Profile_GetSlotValue(PROFILE_VALUE_TOTAL_POINTS);
  Ship_Damage(100, 0);
  EXPECT_EQ(g_GameOverCountdown, ZONE_DEATH_FRAMES);
  // The score goes into the totals at the moment of the fatal hit, not when the countdown ends.
  // The same check after game over shows that the 43 frames did not add it again.
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TOTAL_POINTS), points + 1234);
  for (i32 i = 1; i < ZONE_DEATH_FRAMES; ++i) ASSERT_EQ(Frame(), 0) << i;
  EXPECT_EQ(Frame(), ZONE_RESULT_GAME_OVER);
  EXPECT_EQ(g_TravellingBack, 0);
  EXPECT_EQ(g_DeathTimer, 0);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_TOTAL_POINTS), points + 1234);
}

TEST_F(ZonePlay, ObjectiveHoldWaitsTwentyFramesThenANewFireAndLocksTheGun) {
  g_ObjectiveHold = ZONE_OBJECTIVE_HOLD;
  const float scroll = g_ScrollY;
  // Fire is held on even i and up on odd i, so these frames hold repeated new presses, not one
  // long one. After 19 frames the hold has counted down to 1, where it stops and waits.
  for (i32 i = 0; i < 19; ++i) {
    Frame(i % 2 ? InputState{} : Held(&InputState::fire));
    ASSERT_GT(g_ObjectiveHold, 0) << "a press in the first frames does not end it";
    EXPECT_GE(g_ShipLayerHold, 1) << "the ship stays under the pop-ups";
  }
  ASSERT_EQ(g_ObjectiveHold, 1);
  // Fire was held on the last loop frame (i = 18). These empty frames release it, so the next
  // press is a new one.
  Frames(5);
  EXPECT_EQ(g_ObjectiveHold, 1) << "it waits for a press";
  EXPECT_FLOAT_EQ(g_ScrollY, scroll) << "nothing of the zone runs";
  EXPECT_EQ(g_ZoneTimer, 0);
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_ObjectiveHold, 0);
  EXPECT_EQ(g_GunLock, 20);
  const i32 shots = g_ZoneShotsFired;
  // This frame and the 18 after it make 19, all inside the lock of 20. The alternating presses
  // would fire if the lock were ignored. The three empty frames further down let it run out before
  // the press that must shoot.
  Frame();
  for (i32 i = 0; i < 18; ++i) Frame(i % 2 ? InputState{} : Held(&InputState::fire));
  EXPECT_EQ(g_ZoneShotsFired, shots) << "the gun stays silent";
  Frames(3);
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_ZoneShotsFired, shots + 1);
}

TEST_F(ZonePlay, WarpGridPicksTheZoneAndRefusesZonesPastTheTable) {
  g_CheatDesignerAccess = 1;
  g_WarpGridState = 1;
  g_WarpCursor = 7;
  InputState upper = Held(&InputState::drop_teleport);
  upper.fire = 1;
  // Holding drop_teleport alone first makes fire the new press in the next frame. With
  // drop_teleport held the grid adds 50 to the cell, so cell 7 picks zone 57. State 2 then makes
  // the following frame return ZONE_RESULT_NEXT_ZONE.
  Frame(Held(&InputState::drop_teleport));
  Frame(upper);
  EXPECT_EQ(g_SelectedZone, 57);
  EXPECT_EQ(g_WarpGridState, 2);
  EXPECT_EQ(Frame(), ZONE_RESULT_NEXT_ZONE);

  // Cells 21 and up with drop_teleport would be zones 71 and up.
  g_SelectedZone = 1;
  // The accepted pick left the grid in state 2, so it is opened again here. A refused pick must
  // leave both the selected zone and state 1 as they were.
  g_WarpGridState = 1;
  g_WarpCursor = 21;
  Frame(Held(&InputState::drop_teleport));
  Frame(upper);
  EXPECT_EQ(g_SelectedZone, 1);
  EXPECT_EQ(g_WarpGridState, 1);
  // A cursor carried over from a bonus zone.
  g_WarpCursor = 57;
  Frame();
  // Zone start copies the zone number into the cursor, so 57 can be left there. Fire alone refuses
  // it, although zone 57 can be reached from cell 7.
  Frame(Held(&InputState::fire));
  EXPECT_EQ(g_SelectedZone, 1);
}

TEST_F(ZonePlay, ZoneStartOverZonesAndCheats) {
  struct Case {
    i32 zone, allLives, dual, homing, experimental;
    i32 lives, weapon;
    float gauge;
  };
  // Zones 1, 16 and 57 start with weapons 0, 1 and 2. Zone 57 gives one life instead of 3; the
  // all-lives cheat makes it 20, but leaves zone 70 at 3. Dual shot gives weapon 8, or 14 with
  // homing bullets, and wins over the experimental gun's 15. These cheat guns start with a gauge
  // of 21.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 3, 0, 0.0f},    {16, 0, 0, 0, 0, 3, 1, 0.0f},  {57, 0, 0, 0, 0, 1, 2, 0.0f},
      {70, 0, 0, 0, 0, 3, 2, 0.0f},   {1, 1, 0, 0, 0, 20, 0, 0.0f},  {57, 1, 0, 0, 0, 20, 2, 0.0f},
      {70, 1, 0, 0, 0, 3, 2, 0.0f},   {1, 0, 1, 0, 0, 3, 8, 21.0f},  {1, 0, 1, 1, 0, 3, 14, 21.0f},
      {16, 0, 0, 0, 1, 3, 15, 21.0f}, {16, 0, 1, 0, 1, 3, 8, 21.0f},
  };
  for (const Case& c : cases) {
    g_CheatAllLives = c.allLives;
    g_CheatDualShot = c.dual;
    g_CheatHomingBullets = c.homing;
    g_CheatExperimentalGun = c.experimental;
    // Stale values are planted in the timer, score and pause flag, so the zeros checked below must
    // come from the zone start.
    g_ZoneTimer = 99;
    g_Score = 5;
    g_Paused = 1;
    Start(c.zone);
    SCOPED_TRACE(testing::Message() << "zone " << c.zone);
    EXPECT_EQ(g_CurrentZone, c.zone);
    EXPECT_EQ(g_WarpCursor, c.zone);
    EXPECT_EQ(g_Lives, c.lives);
    EXPECT_EQ(g_Weapon, c.weapon);
    EXPECT_FLOAT_EQ(g_WeaponGauge, c.gauge);
    EXPECT_EQ(g_ZoneTimer, 0);
    EXPECT_EQ(g_Score, 0);
    EXPECT_EQ(g_Paused, 0);
    EXPECT_EQ(g_ShipEnergy, 100);
    EXPECT_FLOAT_EQ(g_ScrollSpeed, 0.5f);
    EXPECT_EQ(g_HealthBarValue, -1);
    EXPECT_TRUE(g_Telepods[0].active) << "the zone-start telepod";
    EXPECT_FALSE(g_Telepods[TELEPOD_CHECKPOINT].active);
    // Record 0 is active yet not counted: g_TelepodCount covers the records from 1 up.
    EXPECT_EQ(g_TelepodCount, 0);
    EXPECT_GE(g_ShipSprite, 0);
    EXPECT_GE(g_ShipBody, 0);
    EXPECT_EQ(ZonePlay_CountShots(OBJ_SIDE_GUN_TWIN), 2);
  }
}

TEST_F(ZonePlay, ZoneStartCarriesSpeedsTiltAndColourOver) {
  g_ShipTilt = 5.5f;
  g_ShipSpeedRight = 3.0f;
  g_AutoFireCounter = 4;
  // SetUp has already started zone 1, so this is a second start over changed values. It must leave
  // these three alone.
  Start(1);
  EXPECT_FLOAT_EQ(g_ShipTilt, 5.5f);
  EXPECT_FLOAT_EQ(g_ShipSpeedRight, 3.0f);
  EXPECT_EQ(g_AutoFireCounter, 4);
}

TEST_F(ZonePlay, AStartScrollTelepodIsCountedSoADropTakesTheNextRecord) {
  // The fixture gives zone 2 a ship start in row 20, which adds a telepod in record 1 beside the
  // one in record 0. That makes two objects but a count of 1, so the drop must use record 2.
  Start(2);
  ASSERT_TRUE(g_Telepods[1].active);
  EXPECT_FLOAT_EQ(g_Telepods[1].scroll, 400.0f);
  EXPECT_EQ(g_TelepodCount, 1);
  const i32 pods = ZonePlay_CountShots(OBJ_TELEPOD);
  EXPECT_EQ(pods, 2);
  Frame(Held(&InputState::drop_teleport));
  EXPECT_EQ(g_TelepodCount, 2);
  EXPECT_TRUE(g_Telepods[2].active);
  EXPECT_EQ(ZonePlay_CountShots(OBJ_TELEPOD), 3) << "one new telepod object, no stray one";
  // A record that is somehow still in use is never given a second object.
  g_Telepods[3].active = 1;
  // Releasing the button makes the next press a new one. With a count of 2 that press would take
  // record 3, which is marked as in use, so neither the count nor the objects may grow.
  Frame();
  Frame(Held(&InputState::drop_teleport));
  EXPECT_EQ(ZonePlay_CountShots(OBJ_TELEPOD), 3);
  EXPECT_EQ(g_TelepodCount, 2);
}

TEST_F(ZonePlay, PlainTileWindowByZoneAndRetroWorld) {
  struct Case {
    i32 zone, retro, plain, outlined;
  };
  // Zones 51 to 69 use the outlined window and the others the plain one. Retro world moves zone 1
  // to the outlined window too, but not zone 70. In each case exactly one of the two functions
  // answers 1.
  const Case cases[] = {{1, 0, 1, 0}, {50, 0, 1, 0}, {51, 0, 0, 1}, {69, 0, 0, 1}, {70, 0, 1, 0},
                        {1, 1, 0, 1}, {57, 1, 0, 1}, {70, 1, 1, 0}};
  for (const Case& c : cases) {
    g_CheatRetroWorld = c.retro;
    EXPECT_EQ(Zone_UsesPlainWindow(c.zone), c.plain) << c.zone << " retro " << c.retro;
    EXPECT_EQ(Zone_UsesOutlinedWindow(c.zone), c.outlined) << c.zone << " retro " << c.retro;
  }
}

}  // namespace
