// The thrust game on a fixture map: gravity and thrust by mode, fuel by the
// frame, the shield, shots, heading wrap, the top exit with pick-ups missing
// or all taken, the level arrows, and maps with odd codes or too few bytes.
#include <cmath>
#include <cstring>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/thrust.h"
#include "game/foundation/profile.h"
#include "game/frontend/savedata.h"
#include "game/zone/collision.h"
#include "tests/unit/minigames/minigame_fixture.h"

namespace {

class ThrustTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    g_ThrustEightBit = 0;
    g_CheatAllLives = 0;
    Map({});
    Enter(GAME_THRUST);
    Frame({});
  }
  // An empty map with rock in the given cells.
  static void Map(std::initializer_list<i32> rock, i32 id = 290) {
    u8 bytes[THRUST_MAP_BYTES];
    memset(bytes, 0xFF, sizeof bytes);
    for (i32 cell : rock) {
      bytes[2 * cell] = static_cast<u8>(id & 0xFF);
      bytes[2 * cell + 1] = static_cast<u8>(id >> 8);
    }
    ASSERT_EQ(Thrust_SetMap(bytes, sizeof bytes), 0);
  }
  // Play of `level` on the fixture map (not the level's file), with no
  // pick-ups or turrets unless a test adds them.
  void Play(i32 level = 1) {
    g_MinigameLevel = level;
    u8 fixture[THRUST_MAP_BYTES];
    memcpy(fixture, g_ThrustMapBuffer, sizeof fixture);
    Thrust_Start();
    ASSERT_EQ(Thrust_SetMap(fixture, sizeof fixture), 0);
    for (i32 i = THRUST_FIRST_PICKUP; i <= THRUST_LAST_SHOT; ++i) g_ThrustObjects[i].used = 0;
    ASSERT_EQ(g_ScreenPhase, 1);
  }
  static InputState Thrusting(void) { return Held(&InputState::fire); }
};

TEST_F(ThrustTest, GravityAndThrustByMode) {
  const struct {
    i32 eightBit;
    float gravity, perPower;
    i32 fuel;
  } modes[] = {{0, 0.001f, 0.0005f, 3000}, {1, 0.004f, 0.00066666666f, 3200}};
  for (const auto& m : modes) {
    SetUp();
    g_ThrustEightBit = m.eightBit;
    Play();
    EXPECT_EQ(g_ThrustFuel, m.fuel);
    Frames(10);
    EXPECT_NEAR(g_ThrustSpeedY, 10 * m.gravity, 1e-6);
    EXPECT_NEAR(g_ThrustSpeedX, 0.0f, 1e-6);
    // Ten frames of thrust straight up: power 1..10.
    const float before = g_ThrustSpeedY;
    Frames(10, Thrusting());
    EXPECT_EQ(g_ThrustPower, 10);
    EXPECT_EQ(g_ThrustFuel, m.fuel - 10);
    EXPECT_NEAR(g_ThrustSpeedY, before + 10 * m.gravity - 55 * m.perPower, 1e-5);
    // Power tops out at 30 and drops at once.
    Frames(30, Thrusting());
    EXPECT_EQ(g_ThrustPower, 30);
    Frame({});
    EXPECT_EQ(g_ThrustPower, 0);
  }
}

TEST_F(ThrustTest, HeadingTurnsByHalvesAndWraps) {
  Play();
  EXPECT_EQ(g_ThrustAngle, 54.0f);
  Frame(Held(&InputState::right));
  EXPECT_EQ(g_ThrustAngle, 54.5f);
  g_ThrustAngle = 0.0f;
  Frame(Held(&InputState::left));
  EXPECT_EQ(g_ThrustAngle, 71.5f);
  Frame(Held(&InputState::right));
  EXPECT_EQ(g_ThrustAngle, 0.0f);
  InputState stick = {};
  stick.lx = -12.8f;
  Frame(stick);
  EXPECT_EQ(g_ThrustAngle, 71.5f);
}

TEST_F(ThrustTest, ShieldCostsTwoAFrameAndStaysUpAtNoFuel) {
  Play();
  g_ThrustFuel = 5;
  Frame(Held(&InputState::bomb));
  EXPECT_EQ(g_ThrustShieldUp, 1);
  EXPECT_EQ(g_ThrustFuel, 3);
  Frames(3, Held(&InputState::boost));
  EXPECT_EQ(g_ThrustFuel, 0);
  EXPECT_EQ(g_ThrustShieldUp, 1);
  // No thrust without fuel, but the ship still turns.
  InputState in = Thrusting();
  in.left = 1;
  Frame(in);
  EXPECT_EQ(g_ThrustPower, 0);
  EXPECT_EQ(g_ThrustAngle, 53.5f);
  Frame({});
  EXPECT_EQ(g_ThrustShieldUp, 0);
}

TEST_F(ThrustTest, TurretShotsAgainstTheShieldAndPlayerShotsAgainstTurrets) {
  Play();
  g_ScratchX = 200.0f;
  g_ScratchY = 100.0f;
  ThrustObject& shot = g_ThrustObjects[THRUST_FIRST_SHOT];
  // A turret shot meeting the ship's centre: harmless behind the shield.
  Frame(Held(&InputState::bomb));  // up from the frame before the shot
  g_ScratchX = 200.0f;
  g_ScratchY = 100.0f;
  shot = {1, 201.0f, 101.0f, shot.sprite, 0, 0, 0, THRUST_SHOT_TURRET, 0, 0.0f, 0.0f};
  Frame(Held(&InputState::bomb));
  EXPECT_EQ(shot.used, 0);
  EXPECT_EQ(g_ScreenPhase, 1);
  // Without it the ship is lost.
  Frame({});
  shot = {1, g_ScratchX, g_ScratchY, shot.sprite, 0, 0, 0, THRUST_SHOT_TURRET, 0, 0.0f, 0.0f};
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 2);
  EXPECT_EQ(g_MinigameTimer, THRUST_CRASH_FRAMES);
  // The ship's shot takes a turret out.
  SetUp();
  Play();
  ThrustObject& turret = g_ThrustObjects[THRUST_FIRST_TURRET];
  turret.used = 1;
  turret.x = 300.0f;
  turret.y = 200.0f;
  ThrustObject& bolt = g_ThrustObjects[THRUST_FIRST_SHOT + 1];
  bolt = {1, 302.0f, 198.0f, bolt.sprite, 0, 0, 0, THRUST_SHOT_PLAYER, 0, 0.0f, 0.0f};
  Frame({});
  EXPECT_EQ(turret.used, 0);
  EXPECT_EQ(bolt.used, 0);
  EXPECT_EQ(g_ScreenPhase, 1);
}

TEST_F(ThrustTest, FireMakesAShotAlongTheHeadingAndRockStopsIt) {
  // Rock in the cell right of the ship's start cell: column 8, row 8.
  Map({8 * THRUST_COLUMNS + 8});
  Play();
  g_ThrustAngle = 0.0f;  // pointing right
  Frame({});
  Frame(Held(&InputState::teleport));
  const ThrustObject& shot = g_ThrustObjects[THRUST_FIRST_SHOT];
  ASSERT_EQ(shot.used, 1);
  EXPECT_EQ(shot.kind, THRUST_SHOT_PLAYER);
  EXPECT_NEAR(shot.vx, 2.0f, 1e-5);
  EXPECT_EQ(g_ThrustNextShot, THRUST_FIRST_SHOT + 1);
  i32 frames = 0;
  while (shot.used && frames < 60) {
    Frame({});
    frames += 1;
  }
  EXPECT_EQ(shot.used, 0);
  EXPECT_LT(shot.x + 8.0f, 240.0f) << "removed inside the rock, not at the screen's edge";
}

TEST_F(ThrustTest, WallCrashAndTheLostScreen) {
  // Rock just below the start.
  Map({7 * THRUST_COLUMNS + 7});
  Play();
  i32 frames = 0;
  while (g_ScreenPhase == 1 && frames < 600) {
    Frame({});
    frames += 1;
  }
  EXPECT_EQ(g_ScreenPhase, 2);
  EXPECT_NEAR(g_ScratchY + 8.0f, 47.0f, 1.5f) << "the centre meets the rock's top at y 48";
  Frames(THRUST_CRASH_FRAMES + 1);
  EXPECT_EQ(g_MinigameTimer, 0);
  Activate(8);
  EXPECT_EQ(g_ScreenPhase, 0);
  EXPECT_EQ(g_MinigameLevel, 1);
}

TEST_F(ThrustTest, TopExitNeedsEveryPickUp) {
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 1);
  Play();
  g_ScratchY = -0.5f;
  g_ThrustTargetsTaken = 3;  // of four
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 2);
  EXPECT_EQ(g_MinigameLevel, 1);
  // All four: the next level's intro, the best level saved.
  SetUp();
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 1);
  Play();
  g_ScratchY = -0.5f;
  g_ThrustTargetsTaken = 4;
  g_SaveDirty = 0;
  Frame({});
  EXPECT_EQ(g_ScreenPhase, 0);
  EXPECT_EQ(g_MinigameLevel, 2);
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_THRUST_LEVEL), 2);
  EXPECT_EQ(g_SaveDirty, 1);
}

TEST_F(ThrustTest, LevelTenWinsAndTheBestStaysTen) {
  const struct {
    i32 eightBit;
    i32 medal41;
  } modes[] = {{0, 0}, {1, 1}};
  for (const auto& m : modes) {
    SetUp();
    Medal_Clear(41);
    Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 10);
    g_ThrustEightBit = m.eightBit;
    Play(10);
    g_ScratchY = -0.5f;
    g_ThrustTargetsTaken = 1;
    Frame({});
    EXPECT_EQ(g_ScreenPhase, 3);
    EXPECT_EQ(g_MinigameLevel, 1);
    EXPECT_EQ(Profile_GetWord(PROFILE_WORD_THRUST_LEVEL), 10);
    EXPECT_EQ(Medal_IsUnlocked(120), 1);
    EXPECT_EQ(Medal_IsUnlocked(40), 1);
    EXPECT_EQ(Medal_IsUnlocked(41), m.medal41);
    Frame({});
    Activate(8);
    EXPECT_EQ(g_ScreenPhase, 0);
    EXPECT_EQ(g_MinigameLevel, 1);
  }
}

TEST_F(ThrustTest, IntroArrowsStayWithinTheBestLevelAndFireWaitsOneFrame) {
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 0);
  Frame({});
  EXPECT_LT(SlotOf(3), 0) << "a fresh profile plays level 1 only";
  Tap(&InputState::right);
  EXPECT_EQ(g_MinigameLevel, 1);
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 3);
  Frame({});
  ASSERT_GE(SlotOf(3), 0);
  Tap(&InputState::right);
  Tap(&InputState::right);
  Tap(&InputState::right);
  EXPECT_EQ(g_MinigameLevel, 3);
  EXPECT_LT(SlotOf(3), 0);
  Tap(&InputState::left);
  EXPECT_EQ(g_MinigameLevel, 2);
  // The mode by up and down.
  Frame(Held(&InputState::down));
  EXPECT_EQ(g_ThrustEightBit, 1);
  Frame(Held(&InputState::up));
  EXPECT_EQ(g_ThrustEightBit, 0);
  // Fire on the frame the state is entered does not start.
  g_GameState = GAME_MISSIONS;
  Enter(GAME_THRUST);
  g_InputPrev = {};
  g_Input = Thrusting();
  g_ThrustInputLock = 1;
  g_ButtonLock = BUTTON_LOCK_FRAMES;  // as after any screen change
  Thrust_Update();
  EXPECT_EQ(g_ScreenPhase, 0);
  g_ThrustInputLock = 0;
  g_InputPrev = {};
  Thrust_Update();
  EXPECT_EQ(g_ScreenPhase, 1);
}

TEST_F(ThrustTest, TileCodesAboveTheLastPictureAreEmpty) {
  const struct {
    i32 code;
    i32 tile;
  } cases[] = {{65535, -1}, {986, 986}, {987, -1}, {65534, -1}, {0, 0}};
  for (const auto& c : cases) {
    Map({0}, c.code);
    EXPECT_EQ(Thrust_Cell(0), c.code);
    EXPECT_EQ(Thrust_TileAt(0), c.tile) << c.code;
  }
  // Such a cell draws nothing and builds no walls: the ship falls through.
  Map({7 * THRUST_COLUMNS + 7}, 987);
  Play();
  Frames(500);
  EXPECT_EQ(g_ScreenPhase, 1);
  EXPECT_GT(g_ScratchY, 100.0f);
  i32 x = 0, y = 0;
  Thrust_CellCorner(7 * THRUST_COLUMNS + 7, &x, &y);
  float sx = 0.0f, sy = 0.0f;
  Sprite_GetPos(g_ThrustTileSprites[7 * THRUST_COLUMNS + 7], &sx, &sy);
  EXPECT_EQ(sx, -32.0f);
}

TEST_F(ThrustTest, ShortMapIsRefusedAndALongOneCut) {
  u8 bytes[THRUST_MAP_BYTES + 10];
  memset(bytes, 0, sizeof bytes);
  Map({});
  EXPECT_EQ(Thrust_SetMap(bytes, THRUST_MAP_BYTES - 1), -1);
  for (i32 i = 0; i < THRUST_MAP_CELLS; ++i) ASSERT_EQ(Thrust_Cell(i), 65535) << i;
  bytes[THRUST_MAP_BYTES] = 0x12;
  EXPECT_EQ(Thrust_SetMap(bytes, sizeof bytes), 0);
  EXPECT_EQ(Thrust_Cell(0), 0);
  EXPECT_EQ(Thrust_Cell(THRUST_MAP_CELLS - 1), 0);
  EXPECT_EQ(Thrust_Cell(THRUST_MAP_CELLS), 65535) << "nothing past the map";
  EXPECT_EQ(Thrust_SetMap(nullptr, 340), -1);
}

TEST_F(ThrustTest, AllLivesCheatRefillsAndCountsThePickUps) {
  g_CheatAllLives = 1;
  Play();
  g_ThrustFuel = 10;
  g_ThrustSpeedY = 0.5f;
  Frame(Held(&InputState::back));
  EXPECT_EQ(g_ThrustFuel, 12);
  EXPECT_EQ(g_ThrustTargetsTaken, 10);
  EXPECT_NEAR(g_ThrustSpeedY, 0.001f, 1e-6) << "motion stopped, then a frame of gravity";
  g_CheatAllLives = 0;
}

}  // namespace
