// The sprite pass on a real GL context (surfaceless EGL), read back from a
// render target.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/frontend/render.h"
#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/fw/managers/rendermanager/texture.h"
#include "source/os/linux/screenshot.h"
#include "tests/support/gl_test.h"

namespace {

class SpriteGlTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    if (IsSkipped()) return;
    static RenderTarget* target = nullptr;
    if (!target) {
      target = RenderTarget_Create(1024, 1024, GL_UNSIGNED_BYTE, 0);
      g_HighDefinition = 1;
      Sprite_InitRenderer();
      Batch_Init();
    }
    RenderTarget_Bind(target);
    glViewport(0, 0, 960, 544);
    Sprite_InitPool();
    g_SpriteRenderer.everBucketed = 0;
    g_CheatsPageShaderMode = 0;
    Sprite_StopFade();
    Ripple_Clear();
  }
  void TearDown() override {
    g_CheatsPageShaderMode = 0;
    if (!IsSkipped()) {
      EXPECT_EQ(GlTest_TakeError(), 0u);
    }
  }
  // A uniform fixture texture standing in for a sheet.
  static void UseFixtureSheet(i32 sheet, u32 rgba) {
    std::vector<u8> pixels(16 * 16 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = (u8)(rgba >> 24);
      pixels[i + 1] = (u8)(rgba >> 16);
      pixels[i + 2] = (u8)(rgba >> 8);
      pixels[i + 3] = (u8)rgba;
    }
    g_SpriteRenderer.sheetTextures[sheet] = Texture_Create(16, 16, 0, 0, pixels.data());
  }
  // The target's pixel at a point of the 960 x 544 space (y down).
  static u32 At(i32 x, i32 y) { return GlTest_ReadPixel(x, 543 - y); }
};

u32 Channel(u32 rgba, i32 shift) { return (rgba >> shift) & 0xFF; }

TEST_F(SpriteGlTest, HalfTransparentSpriteBlendsOverAnOpaqueTarget) {
  UseFixtureSheet(2, 0xFF000080u);  // red at half alpha
  i32 id = Sprite_CreateByDef(23, 100, 50, 1);  // 64 x 64 at (200, 100)
  ASSERT_GE(id, 0);
  glDisable(GL_BLEND);  // as the present leaves it
  Sprite_RenderAll();
  u32 inside = At(232, 132);
  EXPECT_NEAR((int)Channel(inside, 24), 128, 3);
  EXPECT_EQ(Channel(inside, 16), 0u);
  EXPECT_EQ(Channel(inside, 0), 255u);  // the target stays opaque under the sprite
  EXPECT_EQ(At(150, 132), 0x000000FFu);  // cleared to opaque black outside
  EXPECT_EQ(At(232, 170), 0x000000FFu);
}

TEST_F(SpriteGlTest, FilterProgramsUseTheirOwnAttributeLocations) {
  UseFixtureSheet(2, 0x4080FFFFu);
  Sprite_CreateByDef(23, 100, 50, 1);
  Sprite_RenderAll();
  u32 plain = At(232, 132);
  EXPECT_NEAR((int)Channel(plain, 8), 255, 3);
  // Sepia: the same sprite drawn, warm and not black.
  g_CheatsPageShaderMode = 3;
  Sprite_RenderAll();
  u32 sepia = At(232, 132);
  EXPECT_GT(Channel(sepia, 24), 40u);
  EXPECT_GE(Channel(sepia, 24), Channel(sepia, 8));
  EXPECT_EQ(At(150, 132), 0x000000FFu);
}

TEST_F(SpriteGlTest, WorldTileRunDrawsInOneGo) {
  UseFixtureSheet(13, 0x00FF00FFu);
  for (i32 i = 0; i < TILE_RUN; ++i) {
    i32 id = Sprite_CreateByDef(361, -100, -100, 6);
    ASSERT_EQ(id, i);
  }
  Sprite_SetPos(0, 10, 10);
  Sprite_SetPos(TILE_RUN - 1, 300, 200);
  Sprite_RenderAll();
  // Tiles are lit: green, dimmed by the lights, nothing else.
  for (u32 p : {At(40, 40), At(630, 430)}) {
    EXPECT_GT(Channel(p, 16), 60u);
    EXPECT_EQ(Channel(p, 24), 0u);
  }
  EXPECT_EQ(At(400, 300), 0x000000FFu);
}

TEST_F(SpriteGlTest, ImmediateDrawBlendsAndSwitchesBlendingOff) {
  UseFixtureSheet(2, 0xFFFFFF80u);
  Sprite_RenderAll();
  Sprite_DrawImmediate(83, 480, 272, 128, 128);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  u32 centre = At(480, 272);
  EXPECT_NEAR((int)Channel(centre, 24), 128, 3);
  EXPECT_EQ(Channel(centre, 0), 255u);
  EXPECT_EQ(At(480, 320), 0x000000FFu);  // the quad is 64 x 64
}

TEST_F(SpriteGlTest, AKeptFrameHoldsTheLastFramesQuads) {
  UseFixtureSheet(2, 0xFFFFFFFFu);
  Sprite_CreateByDef(23, -300, -300, 1);  // off screen: the pass reaches its batch points
  Prim_ClearBatches();
  Prim_QueueFilledRect(10, 10, 50, 50, 0xFF00FF00u);  // green, doubled to (20, 20)-(100, 100)
  Sprite_RenderAll();
  EXPECT_EQ(At(60, 60), 0x00FF00FFu);
  // The quad is gone from the tables: only a kept frame still shows it.
  Prim_ClearBatches();
  g_RenderKeepFrame = 1;
  Sprite_RenderAll();
  EXPECT_EQ(At(60, 60), 0x00FF00FFu);
  g_RenderKeepFrame = 0;
  Sprite_RenderAll();
  EXPECT_EQ(At(60, 60), 0x000000FFu);
}

TEST_F(SpriteGlTest, BatchesDrawTrianglesLinesStripsAndTheTrail) {
  Sprite_RenderAll();  // clears the target
  Batch_ResetAll();
  Batch_AddTriangle(10, 10, 60, 10, 10, 60, 1, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0.5f);
  Batch_FlushTriangles(1);
  Batch_AddLine(100, 20, 200, 20, 0, 0x00FF00FFu, 0x00FF00FFu, 0.5f);
  Batch_FlushLines();
  Batch_BeginStrip(300, 10, 300, 60, 350, 10, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0, 0.5f);
  Batch_AddStripVertex(350, 60, 0xFFFF0000u);
  Batch_FlushStrips();
  UseFixtureSheet(SPRITE_SHEET_TRAIL, 0xFFFFFFFFu);
  Batch_BeginTrailStrip(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const float trail[4][4] = {{800, 300, 0, 0}, {860, 300, 1, 0}, {800, 400, 0, 1}, {860, 400, 1, 1}};
  for (const auto& v : trail) Batch_AddTrailVertex(v[0], v[1], v[2], v[3], 0xFFFFFFFFu);
  Batch_FlushTrailStrip();
  Sprite_RestoreProgram();
  EXPECT_EQ(At(40, 40), 0xFF0000FFu);    // triangle, doubled: (20, 20)-(120, 120)
  EXPECT_EQ(At(300, 40), 0x00FF00FFu);   // line at doubled y 40
  EXPECT_EQ(At(650, 70), 0x0000FFFFu);   // strip quad (600, 20)-(700, 120)
  EXPECT_EQ(At(830, 350), 0xFFFFFFFFu);  // trail, already in drawing space
  EXPECT_EQ(At(400, 300), 0x000000FFu);
}

i32 MinFilter(u32 texture) {
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  return filter;
}

TEST_F(SpriteGlTest, SharedSheetLoadSetsFiltersOnItsOwnTexture) {
  for (i32 s : {1, 2, (i32)SPRITE_SHEET_WORLD}) {
    if (g_SpriteRenderer.sheetTextures[s]) Texture_Release(g_SpriteRenderer.sheetTextures[s]);
    g_SpriteRenderer.sheetTextures[s] = nullptr;
  }
  SpriteSheet_Load(1);
  SpriteSheet_LoadWorld(0);  // nearest filtering, left bound
  u32 world = Texture_GetName(g_SpriteRenderer.sheetTextures[SPRITE_SHEET_WORLD]);
  ASSERT_NE(world, 0u);
  SpriteSheet_Load(2);  // the same file as sheet 1: shared, not re-created
  EXPECT_EQ(g_SpriteRenderer.sheetTextures[2], g_SpriteRenderer.sheetTextures[1]);
  EXPECT_EQ(MinFilter(world), GL_NEAREST);
  EXPECT_EQ(MinFilter(Texture_GetName(g_SpriteRenderer.sheetTextures[2])), GL_LINEAR);
}

// Loads every sheet from the generated HD tree, then draws the title
// picture with a few sprites in place: rotated, animated, flashed and
// faded. With QUELT_SPRITE_SCREENSHOT=FILE the frame is written as a PNG.
TEST_F(SpriteGlTest, TitleSceneFromTheGeneratedSheets) {
  for (i32 s = 0; s < SPRITE_SHEETS; ++s) {
    if (g_SpriteRenderer.sheetTextures[s]) Texture_Release(g_SpriteRenderer.sheetTextures[s]);
    SpriteSheet_Load(s);
    EXPECT_NE(Texture_GetName(g_SpriteRenderer.sheetTextures[s]), 0u) << g_SpriteSheets[s].name;
  }
  g_SpriteRenderer.currentPicture = -1;
  Screen_Load(2);
  ASSERT_NE(Texture_GetName(g_SpriteRenderer.sheetTextures[0]), 0u);
  Sprite_CreateByDef(0, 0, 0, 0);
  i32 ship = Sprite_CreateByDef(302, 224, 200, 9);
  i32 turned = Sprite_CreateByDef(182, 100, 180, 5);
  Sprite_SetRotation(turned, 0.6f);
  i32 flashed = Sprite_CreateByDef(343, 340, 180, 5);
  Sprite_Flash(flashed);
  Sprite_CreateByDef(122, 60, 120, 5);
  for (i32 k = 0; k < 4; ++k) Sprite_CreateByDef(249 + k, 20 + 20 * k, 240, 5);
  for (i32 frame = 0; frame < 3; ++frame) Sprite_RenderAll();
  Sprite_StartFadeOut();
  for (i32 frame = 0; frame < 8; ++frame) Sprite_RenderAll();
  EXPECT_GT(Sprite_GetFrame(ship), 0.0f);
  // The title's letters show across the top of the picture.
  i32 bright = 0;
  for (i32 x = 180; x < 780; ++x) bright += Channel(At(x, 130), 24) > 150;
  EXPECT_GT(bright, 60);
  const char* shot = getenv("QUELT_SPRITE_SCREENSHOT");
  if (shot && *shot) {
    std::vector<u8> rgba(960 * 544 * 4), rgb(960 * 544 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 960, 544, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (i32 y = 0; y < 544; ++y)
      for (i32 x = 0; x < 960; ++x)
        for (i32 k = 0; k < 3; ++k) rgb[(y * 960 + x) * 3 + k] = rgba[((543 - y) * 960 + x) * 4 + k];
    EXPECT_EQ(Screenshot_WritePng(shot, rgb.data(), 960, 544), 0);
  }
}

}  // namespace
