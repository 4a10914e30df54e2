/*
 * Exercises the sprite pool through its own calls and reads the records, cursor and hint back from
 * the globals, so no frame is drawn. Creation hands out slot ids, and the setters and the
 * animation step then work on a slot by id. Destroying a slot, directly or through an animation
 * that ends, leaves a hint that later creates may use. Pool and game flags are globals shared by
 * the tests, so the fixture resets them before each test, and tests that need a known first id
 * clear the pool again.
 */
#include <gtest/gtest.h>

#include "game/foundation/sprite.h"
#include "game/foundation/spritedefs.h"
#include "game/frontend/game.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

namespace {

// An animated definition with the given frame count (not a world tile).
i32 AnimatedDefWithFrames(i32 frames) {
  // The scan runs upward, so the lowest matching definition wins and the choice is the same on
  // each run.
  for (i32 d = 0; d < SPRITE_DEFS; ++d)
    if (g_SpriteDefs[d].animated && g_SpriteDefs[d].frames == frames && d != 361 && d != 370) return d;
  return -1;
}

class SpritePoolTest : public ::testing::Test {
 protected:
  // Pause, objective hold and map view each stop animation, so all three must be off before
  // Sprite_Animate can be expected to move a frame.
  void SetUp() override {
    Sprite_InitPool();
    g_GameState = 0;
    g_Paused = 0;
    g_ObjectiveHold = 0;
    g_MapViewOpen = 0;
  }
  void TearDown() override {
    g_GameState = 52;
    g_Paused = 0;
    g_ObjectiveHold = 0;
    g_MapViewOpen = 0;
  }
  // Returns the new slot's id, or -1 when the pool is full; the last argument puts the sprite on
  // layer 1.
  static i32 Make(i32 def = 6) { return Sprite_CreateByDef(def, 0, 0, 1); }
};

TEST_F(SpritePoolTest, FillsInOrderAndAFullPoolStillMovesTheCursor) {
  Sprite_ClearFrom(0);
  // ASSERT stops at the first wrong id; with EXPECT one slip would be reported again for the slots
  // after it.
  for (i32 i = 0; i < SPRITE_POOL_SIZE; ++i) ASSERT_EQ(Make(), i);
  EXPECT_EQ(g_SpritePoolState.cursor, 0);
  // A failed create still counts: the cursor had wrapped to 0 after the last slot and moves on to
  // 1.
  EXPECT_EQ(Make(), -1);
  EXPECT_EQ(g_SpritePoolState.cursor, 1);
}

TEST_F(SpritePoolTest, CursorThenHintThenLowestFree) {
  for (i32 i = 0; i < 20; ++i) Make();
  // Cursor on a free slot: taken first.
  EXPECT_EQ(g_SpritePoolState.cursor, 20);
  // Slot 5 is now free and hinted, yet the free slot under the cursor, 20, goes first.
  Sprite_Destroy(5);
  EXPECT_EQ(Make(), 20);
  // Cursor on a live slot: the hint.
  Sprite_ClearFrom(0);
  for (i32 i = 0; i < 20; ++i) Make();
  // Slot 3 is live, so the create falls back on the hint left by destroying 5. The cursor then
  // steps from 3 to 4; it does not jump to 6.
  g_SpritePoolState.cursor = 3;
  Sprite_Destroy(5);
  EXPECT_EQ(Make(), 5);
  EXPECT_EQ(g_SpritePoolState.cursor, 4);
  // Cursor and hint both live: the lowest free slot, and the next create
  // counts on from it.
  Sprite_Destroy(9);
  Sprite_Destroy(10);
  // Destroying 10 left a usable hint, so cursor and hint are both pointed at live slot 0 to force
  // the scan.
  g_SpritePoolState.cursor = 0;
  g_SpritePoolState.hint = 0;
  EXPECT_EQ(Make(), 9);
  EXPECT_EQ(Make(), 10);
  // With 9 and 10 filled again slots 0 to 19 are all live, which makes 20 the lowest free one.
  EXPECT_EQ(Make(), 20);
}

TEST_F(SpritePoolTest, ClearFromKeepsTheLowerIds) {
  for (i32 i = 0; i < 150; ++i) Make();
  Sprite_ClearFrom(100);
  for (i32 i = 0; i < 100; ++i) ASSERT_EQ(g_SpritePool[i].active, 1);
  for (i32 i = 100; i < 150; ++i) ASSERT_EQ(g_SpritePool[i].active, 0);
  // The cursor stood at 150, itself a free slot, so getting 100 shows that clearing also moves the
  // starting point back.
  EXPECT_EQ(Make(), 100);
}

TEST_F(SpritePoolTest, CreateCopiesTheDefinitionAndReplacesBadOnes) {
  i32 id = Sprite_Create(2.0f, 10, 20, 302, 1, 0, 0xFFFFFFFFu, 7.9f);
  const SpriteRecord& r = g_SpritePool[id];
  const SpriteDef& def = g_SpriteDefs[302];
  EXPECT_FLOAT_EQ(r.x, 10.0f);
  EXPECT_FLOAT_EQ(r.width, (float)def.width);
  EXPECT_FLOAT_EQ(r.scaleY, 2.0f);
  EXPECT_FLOAT_EQ(r.lastFrame, (float)(def.frames - 1));
  EXPECT_EQ(r.shaderMode, def.shaderMode);
  // The layer is passed as a float and truncated: 7.9 becomes 7.
  EXPECT_EQ(r.layer, 7);
  // A definition outside the table does not fail the create. The slot is handed out with
  // definition 1 and no animation.
  for (i32 bad : {386, 1000, -1, -400}) {
    i32 s = Sprite_CreateByDef(bad, 0, 0, 1);
    ASSERT_GE(s, 0);
    EXPECT_EQ(g_SpritePool[s].definition, 1) << bad;
    EXPECT_EQ(g_SpritePool[s].animMode, 0);
  }
}

TEST_F(SpritePoolTest, ColourByteOrderOnCreateAndSetColour) {
  // Create reads the top byte as red, SetColour the lowest. 0x3333FFFF gives red 0x33 / 255 = 0.2
  // on create but 1.0 when set; 0xFF3333FF reads the same from both ends, so it cannot tell them
  // apart.
  const struct {
    u32 colour;
    float create[4];
    float set[4];
  } cases[] = {
      {0xFF3333FFu, {1.0f, 0.2f, 0.2f, 1.0f}, {1.0f, 0.2f, 0.2f, 1.0f}},
      {0x3333FFFFu, {0.2f, 0.2f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.2f, 0.2f}},
  };
  for (const auto& c : cases) {
    i32 id = Sprite_Create(1.0f, 0, 0, 6, 0, 0, c.colour, 1);
    const SpriteRecord& r = g_SpritePool[id];
    EXPECT_FLOAT_EQ(r.red, c.create[0]);
    EXPECT_FLOAT_EQ(r.green, c.create[1]);
    EXPECT_FLOAT_EQ(r.blue, c.create[2]);
    EXPECT_FLOAT_EQ(r.alpha, c.create[3]);
    Sprite_SetColour(id, c.colour);
    EXPECT_FLOAT_EQ(r.red, c.set[0]);
    EXPECT_FLOAT_EQ(r.green, c.set[1]);
    EXPECT_FLOAT_EQ(r.blue, c.set[2]);
    EXPECT_FLOAT_EQ(r.alpha, c.set[3]);
  }
}

TEST_F(SpritePoolTest, SetFrameFoldsOnce) {
  i32 def = AnimatedDefWithFrames(10);
  ASSERT_GE(def, 0);
  i32 id = Make(def);
  // With 10 frames the count is added or subtracted once at most: 12 becomes 2, -3 becomes 7, but
  // 25 only drops to 15 and stays past the end. Fractions are kept.
  const struct {
    float in, out;
  } cases[] = {{12.0f, 2.0f}, {-3.0f, 7.0f}, {25.0f, 15.0f}, {4.5f, 4.5f}, {9.0f, 9.0f}};
  for (const auto& c : cases) {
    Sprite_SetFrame(id, c.in);
    EXPECT_FLOAT_EQ(Sprite_GetFrame(id), c.out) << c.in;
  }
}

TEST_F(SpritePoolTest, SettersIgnoreIdMinusOne) {
  i32 id = Make();
  SpriteRecord before = g_SpritePool[id];
  Sprite_SetPos(-1, 5, 5);
  Sprite_SetPosF(-1, 5, 5);
  Sprite_Move(-1, 1, 1);
  Sprite_SetRotation(-1, 1);
  Sprite_Rotate(-1, 1);
  Sprite_SetColour(-1, 0);
  Sprite_SetAlpha(-1, 0);
  Sprite_SetDef(-1, 3);
  Sprite_SetScale(-1, 3, 3);
  Sprite_SetLayer(-1, 3);
  Sprite_SetFrame(-1, 3);
  Sprite_SetAnimMode(-1, 3);
  Sprite_SetAnimSpeed(-1, 3);
  Sprite_SetShader(-1, 3);
  Sprite_Flash(-1);
  Sprite_Destroy(-1);
  // Comparing the whole record catches a stray write to any field of the live slot.
  EXPECT_EQ(memcmp(&before, &g_SpritePool[id], sizeof before), 0);
  EXPECT_EQ(Sprite_GetDef(-1), -1);
  EXPECT_FLOAT_EQ(Sprite_GetFrame(-1), -1.0f);
  // On a live sprite a bad definition is ignored and 6 stays, unlike create, which substitutes 1.
  Sprite_SetDef(id, 386);
  EXPECT_EQ(Sprite_GetDef(id), 6);
}

// Runs the animation step n times and returns the frames seen before each.
struct AnimCase {
  const char* name;
  i32 mode;
  float speed;
  // Written straight into the record, so it does not pass through Sprite_SetFrame's folding.
  float startFrame;
  i32 steps;
  float endFrame;
  i32 endMode;
  i32 endActive;
};

TEST_F(SpritePoolTest, AnimationModes) {
  i32 def = AnimatedDefWithFrames(4);
  ASSERT_GE(def, 0);
  // Four frames make 3 the last index. "Once then stop" reaches 3.0 after six steps of 0.5; the
  // seventh would pass it, so the frame holds and the mode drops to 0. The freeing modes leave
  // frame and mode in the dead record, which is why both can still be checked.
  const AnimCase cases[] = {
      {"loop wraps to 0", 1, 1.0f, 3.0f, 1, 0.0f, 1, 1},
      {"loop advances", 1, 0.5f, 1.0f, 2, 2.0f, 1, 1},
      {"reverse loop wraps to last", 2, 1.0f, 0.0f, 1, 3.0f, 2, 1},
      {"once then free", 4, 1.0f, 3.0f, 1, 3.0f, 4, 0},
      {"reverse once then free", 5, 1.0f, 0.0f, 1, 0.0f, 5, 0},
      {"once then stop", 6, 0.5f, 0.0f, 7, 3.0f, 0, 1},
      {"reverse once then stop", 7, 1.0f, 0.0f, 1, 0.0f, 0, 1},
      {"free at once", 8, 1.0f, 0.0f, 1, 0.0f, 8, 0},
      {"mode 3 is none", 3, 1.0f, 1.0f, 3, 1.0f, 3, 1},
      {"none", 0, 1.0f, 1.0f, 3, 1.0f, 0, 1},
  };
  for (const auto& c : cases) {
    Sprite_ClearFrom(0);
    i32 id = Sprite_Create(1.0f, 0, 0, def, c.mode, 0, 0xFFFFFFFFu, 1);
    g_SpritePool[id].frame = c.startFrame;
    Sprite_SetAnimSpeed(id, c.speed);
    for (i32 i = 0; i < c.steps; ++i) Sprite_Animate(id);
    EXPECT_FLOAT_EQ(g_SpritePool[id].frame, c.endFrame) << c.name;
    EXPECT_EQ(g_SpritePool[id].animMode, c.endMode) << c.name;
    EXPECT_EQ(g_SpritePool[id].active, c.endActive) << c.name;
    // A slot freed by its animation must leave the same hint as Sprite_Destroy.
    if (!c.endActive) {
      EXPECT_EQ(g_SpritePoolState.hint, id) << c.name;
    }
  }
}

TEST_F(SpritePoolTest, OnceThenHoldEndsTwoFramesShort) {
  i32 def = AnimatedDefWithFrames(16);
  ASSERT_GE(def, 0);
  i32 id = Sprite_Create(1.0f, 0, 0, def, 9, 0, 0xFFFFFFFFu, 1);
  Sprite_SetAnimSpeed(id, 1.0f);
  for (i32 i = 0; i < 40; ++i) Sprite_Animate(id);
  // The last index is 15, but mode 9 stops at 13 and clears the mode, so the rest of the 40 steps
  // change nothing.
  EXPECT_FLOAT_EQ(g_SpritePool[id].frame, 13.0f);
  EXPECT_EQ(g_SpritePool[id].animMode, 0);
}

TEST_F(SpritePoolTest, MapViewFreezesLoopsExceptItsOwnSprites) {
  g_MapViewOpen = 1;
  const struct {
    i32 def;
    bool moves;
  } cases[] = {{163, true}, {302, true}, {357, true}, {AnimatedDefWithFrames(4), false}};
  for (const auto& c : cases) {
    i32 id = Sprite_Create(1.0f, 0, 0, c.def, 1, 0, 0xFFFFFFFFu, 1);
    Sprite_SetAnimSpeed(id, 0.5f);
    Sprite_Animate(id);
    EXPECT_FLOAT_EQ(g_SpritePool[id].frame, c.moves ? 0.5f : 0.0f) << c.def;
  }
}

TEST_F(SpritePoolTest, PauseAndObjectiveHoldFreezeEverything) {
  for (i32 which = 0; which < 2; ++which) {
    Sprite_ClearFrom(0);
    g_Paused = which == 0;
    g_ObjectiveHold = which == 1 ? 5 : 0;
    i32 loop = Sprite_Create(1.0f, 0, 0, 302, 1, 0, 0xFFFFFFFFu, 1);
    // Mode 8 frees its slot on the first step that runs, so survival shows the freeze is tested
    // before the mode is handled.
    i32 freeing = Sprite_Create(1.0f, 0, 0, 302, 8, 0, 0xFFFFFFFFu, 1);
    Sprite_Animate(loop);
    Sprite_Animate(freeing);
    EXPECT_FLOAT_EQ(g_SpritePool[loop].frame, 0.0f);
    EXPECT_EQ(g_SpritePool[freeing].active, 1);
    g_Paused = 0;
    g_ObjectiveHold = 0;
    Sprite_Animate(freeing);
    EXPECT_EQ(g_SpritePool[freeing].active, 0);
  }
}

TEST_F(SpritePoolTest, SnakeAndCoconutStatesKeepTheSlotsLastFrame) {
  const struct {
    i32 state, mode;
    float frame;
  } cases[] = {{42, 1, 3.0f}, {43, 1, 3.0f}, {42, 2, 1.0f}, {0, 1, 0.0f}, {0, 2, 1.0f}};
  for (const auto& c : cases) {
    Sprite_ClearFrom(0);
    g_GameState = c.state;
    i32 id = Make(302);
    // Plants a frame for the next sprite in this slot to inherit; neither the destroy nor the
    // clear may wipe it.
    g_SpritePool[id].frame = 3.0f;
    Sprite_Destroy(id);
    // Brings the cursor back, so that the next create reuses the same slot.
    Sprite_ClearFrom(0);
    ASSERT_EQ(Sprite_Create(1.0f, 0, 0, 302, c.mode, 1, 0xFFFFFFFFu, 1), id);
    EXPECT_FLOAT_EQ(g_SpritePool[id].frame, c.frame) << c.state << " mode " << c.mode;
  }
}

TEST_F(SpritePoolTest, PushAndPopLayers) {
  const i32 layers[] = {9, 8, 7, 1, 0, -1};
  // Pushing halves towards zero: 9 and 8 both become 4, and -1 becomes 0. Halving cannot be
  // undone, so popping needs the saved layers.
  const i32 pushed[] = {4, 4, 3, 0, 0, 0};
  for (i32 l : layers) Sprite_CreateByDef(6, 0, 0, (float)l);
  Sprite_PushLayers();
  for (i32 i = 0; i < 6; ++i) EXPECT_EQ(g_SpritePool[i].layer, pushed[i]) << i;
  // A slot freed and made again while pushed gets its saved layer back.
  Sprite_Destroy(0);
  g_SpritePoolState.cursor = 0;
  // Layer 2 is asked for, but the saved layers belong to slots, so popping gives slot 0 its 9
  // back.
  ASSERT_EQ(Sprite_CreateByDef(6, 0, 0, 2), 0);
  Sprite_PopLayers();
  for (i32 i = 0; i < 6; ++i) EXPECT_EQ(g_SpritePool[i].layer, layers[i]) << i;
}

}  // namespace
