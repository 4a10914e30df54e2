// The sprite pass without a GL context: the renderer keeps what it chose
// and built (programs, vertices, draw order) for inspection.
#include <gtest/gtest.h>

#include <cmath>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/frontend/render.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

namespace {

// The renderer's state is global and outlives a test, so it is reset on both sides of each one.
// Tests that loop over a table of cases also call Reset themselves, to keep one case's ripples,
// fade or draw log out of the next.
class SpriteRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Sprite_InitPool();
    SpriteRendererState& r = g_SpriteRenderer;
    // -1 stands for no mode recorded, no program selected and no sheet bound.
    r.recordedMode = -1;
    r.currentProgram = -1;
    r.boundSheet = -1;
    // Until something has been bucketed the sprite pass logs nothing at all, so this has to go
    // back to 0 as well.
    r.everBucketed = 0;
    r.rippleCount = 0;
    r.globalStrength = 0.0f;
    // Ripple_Clear leaves a slot's largest strength in place, so the records are wiped here;
    // otherwise an old maximum would scale the next test's lights.
    for (RippleRecord& ripple : r.ripples) ripple = RippleRecord{};
    Sprite_StopFade();
    g_CheatBbcMicroPalette = 0;
    g_CheatsPageShaderMode = 0;
    g_GameState = 0;
    g_ScreenPhase = 0;
    g_Paused = 0;
    g_BriefingCountdown = 0;
    g_HighScoresOpen = 0;
    g_RenderKeepFrame = 0;
    g_ShipX = g_ShipY = 0.0f;
    // With no page shown the background fade has no hold on picture sprites, even at its lowest
    // value.
    g_TutorialPage = -1;
    g_BgFade = BG_FADE_MIN;
  }
  // Copies the used part of the log, so the result stays valid when a later pass overwrites it.
  static std::vector<SpriteDrawRecord> Log() {
    return std::vector<SpriteDrawRecord>(g_SpriteRenderer.drawLog,
                                         g_SpriteRenderer.drawLog + g_SpriteRenderer.drawCount);
  }
  // Keeps plain sprites only; flushes and tile runs share the log but are left out.
  static std::vector<i32> DrawnIds() {
    std::vector<i32> ids;
    for (const SpriteDrawRecord& d : Log())
      if (d.kind == SPRITE_DRAW_SPRITE) ids.push_back(d.id);
    return ids;
  }
};

TEST_F(SpriteRenderTest, ProgramSelection) {
  // The program and the recorded mode are checked apart because they can differ: mode 4 is
  // recorded as 4 while the sprite program stays selected, and mode 5 with a ripple is recorded as
  // 6. For mode 5 the order is cheat shader 1, fade, ripples, plain light. The palette overrides
  // the cheat filters, and under either of them the recorded mode is 1.
  const struct {
    const char* name;
    i32 mode, palette, cheatShader, ripples, fade;
    i32 program, recorded;
  } cases[] = {
      {"clear", 0, 0, 0, 0, 0, GAME_PROGRAM_CLEAR, 0},
      {"sprite", 1, 0, 0, 0, 0, GAME_PROGRAM_SPRITE, 1},
      {"white", 2, 0, 0, 0, 0, GAME_PROGRAM_WHITE, 2},
      {"edge", 3, 0, 0, 0, 0, GAME_PROGRAM_EDGE, 3},
      {"mode 4 keeps the program", 4, 0, 0, 0, 0, GAME_PROGRAM_SPRITE, 4},
      {"light", 5, 0, 0, 0, 0, GAME_PROGRAM_LIGHT, 5},
      {"lit with ripples", 5, 0, 0, 1, 0, GAME_PROGRAM_REDLIGHT, 6},
      {"lit during a fade", 5, 0, 0, 0, 1, GAME_PROGRAM_FADE, 7},
      {"fade beats ripples", 5, 0, 0, 1, 1, GAME_PROGRAM_FADE, 7},
      {"quisto cheat", 5, 0, 1, 1, 1, GAME_PROGRAM_QUISTO, 9},
      {"quisto cheat leaves unlit alone", 1, 0, 1, 0, 0, GAME_PROGRAM_SPRITE, 1},
      {"redlight direct", 6, 0, 0, 0, 0, GAME_PROGRAM_REDLIGHT, 6},
      {"trail", 8, 0, 0, 0, 0, GAME_PROGRAM_TRAIL, 8},
      {"palette", 5, 1, 0, 0, 0, GAME_PROGRAM_BEEB, 1},
      {"palette over mode 0", 0, 1, 0, 0, 0, GAME_PROGRAM_CLEAR, 1},
      {"palette beats the filter", 1, 1, 3, 0, 0, GAME_PROGRAM_BEEB, 1},
      {"mono", 1, 0, 2, 0, 0, GAME_PROGRAM_MONO, 1},
      {"sepia", 8, 0, 3, 0, 0, GAME_PROGRAM_SEPIA, 1},
      {"farout", 5, 0, 4, 0, 0, GAME_PROGRAM_FAROUT, 1},
      {"spooky", 2, 0, 5, 0, 0, GAME_PROGRAM_SPOOKY, 1},
      {"shader 7 changes nothing", 5, 0, 7, 0, 0, GAME_PROGRAM_LIGHT, 5},
  };
  for (const auto& c : cases) {
    Reset();
    // Gives mode 4 and shader 7 a known program to leave alone; it runs before the cheats are set
    // so that they cannot change it.
    GameShader_Use(1);  // start from the sprite program
    g_CheatBbcMicroPalette = c.palette;
    g_CheatsPageShaderMode = c.cheatShader;
    if (c.ripples) Ripple_Add(10, 10, 5);
    if (c.fade) Sprite_StartFadeOut();
    GameShader_Use(c.mode);
    EXPECT_EQ(g_SpriteRenderer.currentProgram, c.program) << c.name;
    EXPECT_EQ(g_SpriteRenderer.recordedMode, c.recorded) << c.name;
  }
}

TEST_F(SpriteRenderTest, LightTransformAndRipples) {
  float lx, ly;
  // The expected values fit (x - 232) / 240 and (y - 128) / 272: for -8 that is -240 / 240 = -1
  // and -136 / 272 = -0.5.
  Light_Transform(232, 128, &lx, &ly);
  EXPECT_FLOAT_EQ(lx, 0.0f);
  EXPECT_FLOAT_EQ(ly, 0.0f);
  Light_Transform(-8, -8, &lx, &ly);
  EXPECT_FLOAT_EQ(lx, -1.0f);
  EXPECT_FLOAT_EQ(ly, -0.5f);

  SpriteRendererState& r = g_SpriteRenderer;
  // Without ripples the first light takes the point passed in, an unused one is parked at 1000,
  // and the global strength climbs by 0.1 a call.
  GameShader_UpdateLights(0.25f, 0.1f, 1);
  EXPECT_FLOAT_EQ(r.lightPositions[0][0], 0.25f);
  EXPECT_FLOAT_EQ(r.lightPositions[3][1], 1000.0f);
  EXPECT_FLOAT_EQ(r.globalStrength, 0.1f);
  // Twenty more steps would reach 2.1; the strength is capped at 1.
  for (i32 i = 0; i < 20; ++i) GameShader_UpdateLights(0, 0, 1);
  EXPECT_FLOAT_EQ(r.globalStrength, 1.0f);

  // Placed on the point that transforms to (0, 0), so it cannot be confused with the 0.25 and 0.1
  // passed on the next line. As the largest strength so far it scales to 40 / 40 = 1.
  Ripple_Add(232, 128, 40);
  GameShader_UpdateLights(0.25f, 0.1f, 1);
  EXPECT_FLOAT_EQ(r.lightStrengths[0], 1.0f);
  EXPECT_FLOAT_EQ(r.lightPositions[0][0], 0.0f);  // ripple 0 replaces the ship light
  EXPECT_FLOAT_EQ(r.globalStrength, 0.0f);        // dimmed while ripples run
  Ripple_Clear();
  Ripple_Add(232, 128, 20);  // the slot keeps its largest strength of 40
  // The ripple now gives 20 / 40 = 0.5. With the last argument 0 the global strength climbs a step
  // from 0 although a ripple is listed.
  GameShader_UpdateLights(0, 0, 0);
  EXPECT_FLOAT_EQ(r.lightStrengths[0], 0.5f);
  EXPECT_FLOAT_EQ(r.globalStrength, 0.1f);
  EXPECT_EQ(r.ripples[0].largest, 40);
}

TEST_F(SpriteRenderTest, RippleListKeepsFiveAndNeverDividesByZero) {
  // The sixth ripple is dropped and overwrites nothing: the last slot still holds x = 4. Strength
  // 0 also leaves the largest at 0, which sets up the division checked below.
  for (i32 i = 0; i < 6; ++i) Ripple_Add((float)i, 0, 0);
  EXPECT_EQ(g_SpriteRenderer.rippleCount, 5);
  EXPECT_FLOAT_EQ(g_SpriteRenderer.ripples[4].x, 4.0f);
  GameShader_UpdateLights(0, 0, 1);
  for (i32 i = 0; i < 5; ++i) {
    // 0 / 0 would be NaN in floating point, so a ripple whose largest strength is 0 has to come
    // out as plain 0.
    EXPECT_FALSE(std::isnan(g_SpriteRenderer.lightStrengths[i])) << i;
    EXPECT_FLOAT_EQ(g_SpriteRenderer.lightStrengths[i], 0.0f);
  }
}

TEST_F(SpriteRenderTest, NothingEverDrawnOnlyClears) {
  g_GameState = 8;  // a state whose flushes would run after layers 7 and 8
  Sprite_RenderAll();
  EXPECT_EQ(g_SpriteRenderer.drawCount, 0);
  EXPECT_FLOAT_EQ(g_VertexW, 0.0f);
}

TEST_F(SpriteRenderTest, BucketsByLayerThenIdAndClampsToLayer9) {
  // Layer 12 is created first and drawn last: it is clamped to 9, and layer order comes before id
  // order. The two sprites on layer 3 keep their id order.
  i32 a = Sprite_CreateByDef(6, 0, 0, 12);
  i32 b = Sprite_CreateByDef(6, 0, 0, 3);
  i32 hidden = Sprite_Create(1.0f, 0, 0, 302, 1, 0, 0xFFFFFFFFu, -1);
  i32 c = Sprite_CreateByDef(6, 0, 0, 3);
  i32 d = Sprite_CreateByDef(6, 0, 0, 0);
  // Gives the hidden sprite a speed, so that a step taken by mistake would show in its frame.
  Sprite_SetAnimSpeed(hidden, 1.0f);
  Sprite_RenderAll();
  EXPECT_EQ(DrawnIds(), (std::vector<i32>{d, b, c, a}));
  // The clamp is written back into the record, not just used for sorting.
  EXPECT_EQ(g_SpritePool[a].layer, 9);
  EXPECT_FLOAT_EQ(g_SpritePool[hidden].frame, 0.0f);  // not drawn, not animated
}

TEST_F(SpriteRenderTest, FlushPointsByState) {
  // A flush is logged with the layer it follows. Pausing a zone moves the trail and quads from
  // after layer 8 to after layer 7, while a briefing drops the flushes altogether.
  const struct {
    const char* name;
    i32 state, phase, paused, briefing;
    std::vector<std::pair<i32, i32>> flushes;  // kind, after layer
  } cases[] = {
      {"main menu", 0, 0, 0, 0, {{SPRITE_DRAW_TRAIL_AND_QUADS, 8}}},
      {"zone select", 8, 0, 0, 0,
       {{SPRITE_DRAW_TEXT, 7}, {SPRITE_DRAW_TRAIL_AND_QUADS, 8}, {SPRITE_DRAW_STRIPS_AND_SEGMENTS, 8}}},
      {"zone play", 1, 0, 0, 0, {{SPRITE_DRAW_TRAIL_AND_QUADS, 8}, {SPRITE_DRAW_STRIPS_AND_SEGMENTS, 8}}},
      {"paused zone", 1, 0, 1, 0, {{SPRITE_DRAW_TRAIL_AND_QUADS, 7}, {SPRITE_DRAW_STRIPS_AND_SEGMENTS, 8}}},
      {"briefing", 1, 0, 0, 30, {}},
      {"coconuts", 43, 0, 0, 0, {}},
      {"flight computer page 39", 39, 39, 0, 0,
       {{SPRITE_DRAW_TRAIL_AND_QUADS, 8}, {SPRITE_DRAW_STRIPS_AND_SEGMENTS, 8}}},
      {"flight computer page 60", 39, 60, 0, 0, {{SPRITE_DRAW_TEXT, 7}, {SPRITE_DRAW_TRAIL_AND_QUADS, 8}}},
  };
  for (const auto& c : cases) {
    Reset();
    // Reset has cleared the bucketed flag, and without a sprite the pass would stop before any
    // flush.
    Sprite_CreateByDef(6, 0, 0, 9);
    g_GameState = c.state;
    g_ScreenPhase = c.phase;
    g_Paused = c.paused;
    g_BriefingCountdown = c.briefing;
    Sprite_RenderAll();
    std::vector<std::pair<i32, i32>> seen;
    // Collected in log order, so the table fixes the order of flushes that share a layer too.
    for (const SpriteDrawRecord& d : Log())
      if (d.kind != SPRITE_DRAW_SPRITE) seen.push_back({d.kind, d.layer});
    EXPECT_EQ(seen, c.flushes) << c.name;
    // The layer-9 sprite comes after every flush.
    ASSERT_GT(g_SpriteRenderer.drawCount, 0);
    EXPECT_EQ(g_SpriteRenderer.drawLog[g_SpriteRenderer.drawCount - 1].kind, SPRITE_DRAW_SPRITE) << c.name;
  }
}

TEST_F(SpriteRenderTest, CornersOfAStaticSprite) {
  const SpriteDef& def = g_SpriteDefs[23];
  // A static definition takes its texture corners from the source rectangle, an animated one from
  // its cell.
  ASSERT_EQ(def.animated, 0);
  i32 id = Sprite_Create(2.0f, 10, 20, 23, 0, 0, 0xFF8000FFu, 1);
  Sprite_BuildQuad(id, 0.5f);
  // Each slot owns four vertices starting at id * 4, in the order top left, bottom left, top
  // right, bottom right.
  const TexturedVertex* v = g_SpriteVertices + id * 4;
  // Scale applies to the position as well as the size: (10, 20) at scale 2 starts at (20, 40).
  // Texture corners stay in unscaled texels.
  const float w = def.width * 2.0f, h = def.height * 2.0f;
  const float x[4] = {20, 20, 20 + w, 20 + w}, y[4] = {40, 40 + h, 40, 40 + h};
  const float u[4] = {(float)def.sourceX, (float)def.sourceX, (float)(def.sourceX + def.width),
                      (float)(def.sourceX + def.width)};
  const float t[4] = {(float)def.sourceY, (float)(def.sourceY + def.height), (float)def.sourceY,
                      (float)(def.sourceY + def.height)};
  for (i32 k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(v[k].x, x[k]) << k;
    EXPECT_FLOAT_EQ(v[k].y, y[k]) << k;
    EXPECT_FLOAT_EQ(v[k].u, u[k]) << k;
    EXPECT_FLOAT_EQ(v[k].v, t[k]) << k;
    EXPECT_FLOAT_EQ(v[k].z, 0.5f);
    EXPECT_FLOAT_EQ(v[k].g, 128.0f / 255.0f);
  }
}

TEST_F(SpriteRenderTest, RotationTurnsAboutTheCentre) {
  i32 id = Sprite_CreateByDef(23, 100, 50, 1);
  Sprite_BuildQuad(id, 0.5f);
  TexturedVertex upright[4];
  // The second build writes to the same four vertices, so the upright corners are copied first.
  memcpy(upright, g_SpriteVertices + id * 4, sizeof upright);
  Sprite_SetRotation(id, (float)M_PI / 2.0f);
  Sprite_BuildQuad(id, 0.5f);
  const TexturedVertex* v = g_SpriteVertices + id * 4;
  // Screen y points down, so a quarter turn takes the top-left corner to
  // where the top-right corner was.
  EXPECT_NEAR(v[0].x, upright[2].x, 1e-3);
  EXPECT_NEAR(v[0].y, upright[2].y, 1e-3);
  // Corners 0 and 3 lie opposite each other, so their midpoint is the centre, which a turn must
  // not move.
  EXPECT_NEAR((v[0].x + v[3].x) / 2, (upright[0].x + upright[3].x) / 2, 1e-3);
  EXPECT_NEAR((v[0].y + v[3].y) / 2, (upright[0].y + upright[3].y) / 2, 1e-3);
  EXPECT_FLOAT_EQ(v[0].u, upright[0].u);  // texture corners do not turn
}

TEST_F(SpriteRenderTest, AnimatedCellsAndTileTableLookups) {
  // A cell number splits into column and row by the sheet's cells per row. Definition 133 starts
  // at cell 145 with 16 per row: 145 = 9 * 16 + 1, so u = 64 and v = 576. Tile frame 5 looks up
  // cell 181 = 5 * 32 + 21 first. Frame 1.7 is cut to 1 before it is added to the first cell.
  const struct {
    i32 def;
    float frame;
    i32 tu, tv;
  } cases[] = {
      // The ship: 32 x 32 cells on a 128-wide sheet, first cell 12.
      {302, 0.0f, 0, 96},
      {302, 1.7f, 32, 96},
      {302, 3.0f, 96, 96},
      // Switches: 64 x 64 on a 1024-wide sheet, first cell 145 + 3 n.
      {133, 0.0f, 64, 576},
      {148, 2.0f, 64 * 0, 64 * 12},
      // World tiles go through the table (32 cells per row).
      {361, 0.0f, 64 * 20, 64 * 4},
      {361, 5.0f, 64 * 21, 64 * 5},
      {370, 16.0f, 64 * 16, 64 * 4},
      // Out of the table's range: clamped to its ends.
      {361, -5.0f, 64 * 20, 64 * 4},
      {361, 5000.0f, 0, 0},
  };
  for (const auto& c : cases) {
    i32 tu, tv;
    SpriteDef_TexelOrigin(c.def, c.frame, &tu, &tv);
    EXPECT_EQ(tu, c.tu) << c.def << " frame " << c.frame;
    EXPECT_EQ(tv, c.tv) << c.def << " frame " << c.frame;
  }
}

TEST_F(SpriteRenderTest, WorldTilesDrawAsOneRunOf221) {
  // The tiles must fill slots 0 upward, since the run is expected under id 0, its first member.
  for (i32 i = 0; i < TILE_RUN; ++i) ASSERT_EQ(Sprite_CreateByDef(361, 0, 0, 6), i);
  i32 ship = Sprite_CreateByDef(302, 0, 0, 9);
  // This ship position transforms to the light point (0, 0), the values looked for in z and w
  // below.
  g_ShipX = 232;
  g_ShipY = 128;
  Sprite_RenderAll();
  std::vector<SpriteDrawRecord> log = Log();
  ASSERT_EQ(log.size(), 3u);  // the run, the after-layer-8 flush, the ship
  EXPECT_EQ(log[0].kind, SPRITE_DRAW_TILE_RUN);
  EXPECT_EQ(log[0].id, 0);
  EXPECT_EQ(log[0].program, GAME_PROGRAM_LIGHT);
  EXPECT_EQ(log[2].id, ship);
  // Tile vertices carry the light point as z and w.
  EXPECT_FLOAT_EQ(g_SpriteVertices[0].z, 0.0f);
  EXPECT_FLOAT_EQ(g_SpriteVertices[0].w, 0.0f);

  // A run that never reaches its 221st member draws nothing.
  Reset();
  // One tile short of a run, so nothing completes it.
  for (i32 i = 0; i < TILE_RUN - 1; ++i) Sprite_CreateByDef(361, 0, 0, 6);
  Sprite_RenderAll();
  for (const SpriteDrawRecord& d : Log()) EXPECT_NE(d.kind, SPRITE_DRAW_TILE_RUN);
}

TEST_F(SpriteRenderTest, FlashUsesWhiteWithFallingGreyThenOwnColour) {
  i32 id = Sprite_Create(1.0f, 0, 0, 23, 0, 0, 0x336699FFu, 1);
  Sprite_Flash(id);
  // Grey falls by 1 / 30 a pass. The fourth entry is never read, because the grey check stops
  // after three passes.
  const float grey[4] = {0.5f, 0.4666667f, 0.4333333f, -1.0f};
  for (i32 frame = 0; frame < 5; ++frame) {
    Sprite_RenderAll();
    std::vector<SpriteDrawRecord> log = Log();
    ASSERT_FALSE(log.empty());
    const TexturedVertex& v = g_SpriteVertices[id * 4];
    // The white program lasts one pass longer than the grey: pass 3 is still white but already has
    // the sprite's own colour, and pass 4 is back on the sprite program.
    if (frame < 4) {
      EXPECT_EQ(log[0].program, GAME_PROGRAM_WHITE) << frame;
    } else {
      EXPECT_EQ(log[0].program, GAME_PROGRAM_SPRITE) << frame;
    }
    if (frame < 3) {
      EXPECT_NEAR(v.r, grey[frame], 1e-5) << frame;
      EXPECT_FLOAT_EQ(v.r, v.b);
    } else {
      EXPECT_FLOAT_EQ(v.r, 0x33 / 255.0f) << frame;
      EXPECT_FLOAT_EQ(v.b, 0x99 / 255.0f) << frame;
    }
  }
}

TEST_F(SpriteRenderTest, FadeOutSparesTheSaveIcon) {
  i32 plain = Sprite_CreateByDef(23, 0, 0, 1);
  i32 icon = Sprite_CreateByDef(SPRITE_DEF_FADE_EXEMPT, 0, 0, 1);
  Sprite_StartFadeOut();
  // Each pass takes 1 / 32 off the fade, so eight leave 1 - 8 / 32 = 0.75.
  for (i32 i = 0; i < 8; ++i) Sprite_RenderAll();
  EXPECT_FLOAT_EQ(g_SpriteRenderer.fadeAlpha, 0.75f);
  EXPECT_FLOAT_EQ(g_SpriteVertices[plain * 4].a, 0.75f);
  EXPECT_FLOAT_EQ(g_SpriteVertices[icon * 4].a, 1.0f);
  // More passes than the fade has left, to show that it stops at 0 and does not go negative.
  for (i32 i = 0; i < 40; ++i) Sprite_RenderAll();
  EXPECT_FLOAT_EQ(g_SpriteRenderer.fadeAlpha, 0.0f);
  EXPECT_EQ(g_SpriteRenderer.fadingOut, 1);  // only a stop or a fade-in ends it
  Sprite_StartFadeIn();
  // 31 / 32 = 0.96875 is one step short; the 32nd pass reaches 1 and ends the fade-in by itself.
  for (i32 i = 0; i < 31; ++i) Sprite_RenderAll();
  EXPECT_FLOAT_EQ(g_SpriteRenderer.fadeAlpha, 0.96875f);
  Sprite_RenderAll();
  EXPECT_FLOAT_EQ(g_SpriteRenderer.fadeAlpha, 1.0f);
  EXPECT_EQ(g_SpriteRenderer.fadingIn, 0);
}

TEST_F(SpriteRenderTest, ScreenLoadIgnoresIndicesOutsideTheTable) {
  // A known picture, so that a rejected index shows as no change.
  g_SpriteRenderer.currentPicture = 2;
  for (i32 bad : {-1, 58, 1000}) {
    Screen_Load(bad);
    EXPECT_EQ(g_SpriteRenderer.currentPicture, 2) << bad;
  }
  // 57 is the last index accepted; 58 above is the first one past the end.
  Screen_Load(57);
  EXPECT_EQ(g_SpriteRenderer.currentPicture, 57);
  // Reset does not touch the current picture, so it is put back here.
  g_SpriteRenderer.currentPicture = -1;
}

}  // namespace

// Still uses the fixture above: names in an unnamed namespace stay visible to the rest of the same
// source file.
TEST_F(SpriteRenderTest, PagePictureFollowsTheBackgroundFade) {
  // The picture's alpha is the smaller of its own and the fade clamped to 0..255 and divided by
  // 255. A fade of 102 gives 0.4. With a fade of 153, or 0.6, the sprite's own 0x66 / 255 = 0.4
  // wins.
  const struct {
    i32 page, bgFade, definition;
    u32 colour;
    float alpha;
  } cases[] = {
      // A page picture: the fade's range past both ends of 0..255 clamps.
      {0, BG_FADE_MIN, SPRITE_DEF_PICTURE, 0xFFFFFFFFu, 0.0f},
      {0, -1, SPRITE_DEF_PICTURE, 0xFFFFFFFFu, 0.0f},
      {2, 102, SPRITE_DEF_PICTURE, 0xFFFFFFFFu, 0.4f},
      {0, 255, SPRITE_DEF_PICTURE, 0xFFFFFFFFu, 1.0f},
      {0, 280, SPRITE_DEF_PICTURE, 0xFFFFFFFFu, 1.0f},
      // The sprite's own alpha still caps it.
      {0, 255, SPRITE_DEF_PICTURE, 0xFFFFFF33u, 0.2f},
      {0, 153, SPRITE_DEF_PICTURE, 0xFFFFFF66u, 0.4f},
      // No page shown: the screens' pictures keep their own alpha whatever
      // the fade holds (it starts at its lowest value).
      {-1, BG_FADE_MIN, SPRITE_DEF_PICTURE, 0xFFFFFFFFu, 1.0f},
      // Other sprites never follow it.
      {0, BG_FADE_MIN, 23, 0xFFFFFFFFu, 1.0f},
  };
  for (const auto& c : cases) {
    Sprite_InitPool();
    g_TutorialPage = c.page;
    g_BgFade = c.bgFade;
    i32 id = Sprite_Create(1.0f, 0, 0, c.definition, 0, 0, c.colour, 1);
    ASSERT_GE(id, 0);
    Sprite_BuildQuad(id, 0.5f);
    // The four corners must agree, or the picture would fade unevenly across its face.
    for (i32 k = 0; k < 4; ++k)
      EXPECT_NEAR(g_SpriteVertices[id * 4 + k].a, c.alpha, 1e-6)
          << "page " << c.page << " fade " << c.bgFade << " def " << c.definition << " corner " << k;
  }
}
