// The sprite renderer's pass, program choice, lights, ripples and fade.
#include "game/foundation/spriterender.h"
#include "game/foundation/random.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender_gl.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/frontend/render.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

// Draws the sprite pool once per frame in layer order and owns the program, sheet, light and fade
// state this needs. Sprite_RenderAll updates the lights and the fade, sorts active sprites into
// layer buckets, then builds a quad for each and passes it to the SpriteGl calls; text and batches
// are slotted in after layers 7 and 8. recordedMode and boundSheet remember what was last
// selected, with -1 for unknown, so they must be reset after other drawing, as
// Sprite_RestoreProgram does. The loaders further down swap sheet textures outside the pass.
SpriteRendererState g_SpriteRenderer = {
    .recordedMode = -1,
    .currentProgram = -1,
    .boundSheet = -1,
    .currentPicture = -1,
    .quistoStrength = 1.0f,
    .fadeAlpha = 1.0f,
    .textureRoot = "data/textures_hd/",
};
// Sprite id owns the four entries from id * 4, so tiles with consecutive ids lie next to each
// other and can be drawn as one run.
TexturedVertex g_SpriteVertices[770 * 4];
float g_VertexW = 0.0f;

const GameProgramSource g_GameProgramSources[GAME_PROGRAMS] = {
    {"sprite", "data/shaders/sprite.vs", "data/shaders/sprite.fs"},
    {"clear", "data/shaders/clear.vs", "data/shaders/clear.fs"},
    {"fade", "data/shaders/light.vs", "data/shaders/fade.fs"},
    {"light", "data/shaders/light.vs", "data/shaders/light.fs"},
    {"trail", "data/shaders/trail.vs", "data/shaders/trail.fs"},
    {"redlight", "data/shaders/light.vs", "data/shaders/redlight.fs"},
    {"white", "data/shaders/white.vs", "data/shaders/white.fs"},
    {"beeb", "data/shaders/beeb.vs", "data/shaders/beeb.fs"},
    {"mono", "data/shaders/beeb.vs", "data/shaders/mono.fs"},
    {"sepia", "data/shaders/beeb.vs", "data/shaders/sepia.fs"},
    {"farout", "data/shaders/beeb.vs", "data/shaders/farout.fs"},
    {"spooky", "data/shaders/beeb.vs", "data/shaders/spooky.fs"},
    {"quisto", "data/shaders/quisto.vs", "data/shaders/quisto.fs"},
    {"edge", "data/shaders/edge.vs", "data/shaders/edge.fs"},
    {"buffer", "data/shaders/buffer.vs", "data/shaders/buffer.fs"},
};

static SpriteRendererState& R() { return g_SpriteRenderer; }

// ---------------------------------------------------------------- programs

static i32 GameShader_ModeProgram(i32 mode) {
  switch (mode) {
    case 0: return GAME_PROGRAM_CLEAR;
    case 1: return GAME_PROGRAM_SPRITE;
    case 2: return GAME_PROGRAM_WHITE;
    case 3: return GAME_PROGRAM_EDGE;
    case 5: return GAME_PROGRAM_LIGHT;
    case 6: return GAME_PROGRAM_REDLIGHT;
    case 7: return GAME_PROGRAM_FADE;
    case 8: return GAME_PROGRAM_TRAIL;
    case 9: return GAME_PROGRAM_QUISTO;
  }
  return -1;  // mode 4 and anything unknown: no program
}

// The visual-filter cheats replace every program; -1 when none is in force.
static i32 GameShader_Override(i32 mode) {
  i32 s = g_CheatsPageShaderMode;
  // Page modes 2 to 5 select a filter. Mode 1 is not an override; GameShader_EffectiveMode handles
  // it.
  if (!g_CheatBbcMicroPalette && (s < 2 || s > 5)) return -1;
  // The clear program keeps its place even under a filter.
  if (mode == 0) return GAME_PROGRAM_CLEAR;
  if (g_CheatBbcMicroPalette) return GAME_PROGRAM_BEEB;
  static const i32 filters[4] = {GAME_PROGRAM_MONO, GAME_PROGRAM_SEPIA, GAME_PROGRAM_FAROUT, GAME_PROGRAM_SPOOKY};
  // The first test has already turned away values outside 2 to 5, so s - 2 stays within the four
  // entries.
  return filters[s - 2];
}

// Only mode 5 is redirected, and the later test wins: with a ripple alive it becomes 6, and with a
// fade running as well it becomes 7. Page mode 1 comes before both.
static i32 GameShader_EffectiveMode(i32 mode) {
  if (mode != 5) return mode;
  if (g_CheatsPageShaderMode == 1) return 9;
  i32 e = mode;
  if (R().rippleCount > 0) e = 6;
  if (R().fadingIn || R().fadingOut) e = 7;
  return e;
}

void GameShader_Use(i32 mode) {
  i32 over = GameShader_Override(mode);
  if (over >= 0) {
    // This path neither reads nor updates recordedMode, so the program is sent on every call while
    // a filter is on.
    R().currentProgram = over;
    SpriteGl_UseProgram(over);
    return;
  }
  i32 e = GameShader_EffectiveMode(mode);
  // Skips the switch when the mode is unchanged. Code that changes the program by other means must
  // set recordedMode to -1 first, or this test leaves the wrong program in use.
  if (e == R().recordedMode) return;
  i32 program = GameShader_ModeProgram(e);
  if (program >= 0) {
    R().currentProgram = program;
    SpriteGl_UseProgram(program);
  }
  // Recorded even for a mode without a program, such as 4; the earlier program then stays in use.
  R().recordedMode = e;
}

void GameShader_BindSheet(i32 sheet, i32 force) {
  if (sheet < 0 || sheet >= SPRITE_SHEETS) return;
  if (sheet == R().boundSheet && !force) return;
  SpriteGl_SendSheet(sheet);
  // The lights are sent for the recorded mode, so GameShader_Use has to run before this function.
  // force repeats both sends for a sheet that is already bound, which passes on changed lights.
  SpriteGl_SendLights(R().recordedMode);
  R().boundSheet = sheet;
}


void Sprite_RestoreProgram(void) {
  // Cleared first, because otherwise GameShader_Use could take mode 1 as already set and send
  // nothing.
  R().recordedMode = -1;
  GameShader_Use(1);
  Sprite_BindVertexBuffer(R().spriteBuffer);
  R().boundSheet = -1;
}

// ------------------------------------------------------------------ lights

void Light_Transform(float px, float py, float* lx, float* ly) {
  *lx = ((px + 8.0f) / 480.0f - 0.5f) * 2.0f;
  *ly = (py + 8.0f) / 272.0f - 0.5f;
}

void GameShader_UpdateLights(float lx, float ly, i32 dim) {
  SpriteRendererState& r = R();
  for (i32 i = 0; i < LIGHTS; ++i) {
    // Light 0 starts at the given point and the others are parked at 1000, far outside the range
    // of roughly -1 to 1 that on-screen points map to. Ripples then fill from index 0, so the
    // first one replaces the given point.
    r.lightPositions[i][0] = i ? 1000.0f : lx;
    r.lightPositions[i][1] = i ? 1000.0f : ly;
    r.lightPositions[i][2] = 0.0f;
    r.lightPositions[i][3] = 0.0f;
    r.lightStrengths[i] = 0.0f;
  }
  // While dim is set, any ripple forces this back to 0 below. After the last ripple it takes about
  // ten frames to return to 1.
  r.globalStrength += 0.1f;
  if (r.globalStrength > 1.0f) r.globalStrength = 1.0f;
  for (i32 i = 0; i < r.rippleCount; ++i) {
    const RippleRecord& ripple = r.ripples[i];
    // A slot that never held a positive strength has nothing to scale by.
    r.lightStrengths[i] = ripple.largest > 0 ? (float)ripple.strength / (float)ripple.largest : 0.0f;
    Light_Transform(ripple.x, ripple.y, &r.lightPositions[i][0], &r.lightPositions[i][1]);
    if (dim) r.globalStrength = 0.0f;
  }
}

void Ripple_Add(float x, float y, i32 strength) {
  SpriteRendererState& r = R();
  if (r.rippleCount >= RIPPLES) return;
  RippleRecord& ripple = r.ripples[r.rippleCount++];
  ripple.x = x;
  ripple.y = y;
  ripple.strength = strength;
  // largest belongs to the slot and survives Ripple_Clear, so strength is measured against the
  // highest value the slot has held: 20 after an earlier 40 gives a light of 0.5.
  if (ripple.largest < strength) ripple.largest = strength;
}

// Only the count is reset. Ripples last until this is called, and adds beyond RIPPLES are dropped.
void Ripple_Clear(void) { R().rippleCount = 0; }

// -------------------------------------------------------------------- fade

void Sprite_StartFadeOut(void) {
  R().fadeAlpha = 1.0f;
  R().fadingOut = 1;
}

void Sprite_StartFadeIn(void) {
  R().fadingIn = 1;
  R().fadeAlpha = 0.0f;
  R().fadingOut = 0;
}

void Sprite_StopFade(void) {
  R().fadingIn = 0;
  R().fadingOut = 0;
  R().fadeAlpha = 1.0f;
}

static void Sprite_StepFade(void) {
  SpriteRendererState& r = R();
  const float step = 1.0f / 32.0f;
  if (r.fadingIn) {
    // 0.96875 is 31/32. From 0, 31 calls reach it exactly and the 32nd sets 1 and ends the fade.
    if (r.fadeAlpha >= 0.96875f) {
      r.fadeAlpha = 1.0f;
      r.fadingIn = 0;
    } else {
      r.fadeAlpha += step;
      if (r.fadeAlpha > 1.0f) r.fadeAlpha = 1.0f;
    }
  }
  // fadingOut stays set at 0, which keeps sprites invisible until Sprite_StopFade or
  // Sprite_StartFadeIn is called.
  if (r.fadingOut) r.fadeAlpha = r.fadeAlpha <= step ? 0.0f : r.fadeAlpha - step;
}

// ---------------------------------------------------------------- vertices

float Sprite_PictureAlpha(float alpha) {
  // The page pictures fade through the background fade; the value runs
  // past both ends of 0..255 (below zero the picture is gone, above 255 it
  // is simply opaque).
  if (g_TutorialPage < 0) return alpha;
  const i32 fade = g_BgFade < 0 ? 0 : g_BgFade > 255 ? 255 : g_BgFade;
  const float bg = (float)fade / 255.0f;
  // The smaller value wins, so the background fade can only dim a picture: a fade of 51 caps it at
  // 0.2.
  return alpha < bg ? alpha : bg;
}

void Sprite_BuildQuad(i32 id, float z) {
  const SpriteRecord& s = g_SpritePool[id];
  const SpriteDef& def = g_SpriteDefs[s.definition];
  TexturedVertex* v = g_SpriteVertices + id * 4;
  // Positions are doubled from logical to drawing units, while the definition sizes are already in
  // drawing units. x and y name the top left corner of the unrotated quad, and rotation turns it
  // about its centre.
  float x0 = s.x * 2.0f, y0 = s.y * 2.0f;
  float w = s.width * s.scaleX, h = s.height * s.scaleY;
  // Corner order is top left, bottom left, top right, bottom right. The u and vv arrays below must
  // keep the same order.
  float px[4] = {x0, x0, x0 + w, x0 + w};
  float py[4] = {y0, y0 + h, y0, y0 + h};
  if (s.rotation != 0.0f) {
    float c = cosf(s.rotation), sn = sinf(s.rotation);
    float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f;
    for (i32 k = 0; k < 4; ++k) {
      float dx = px[k] - cx, dy = py[k] - cy;
      px[k] = c * dx - sn * dy + cx;
      py[k] = sn * dx + c * dy + cy;
    }
  }
  i32 tu, tv;
  SpriteDef_TexelOrigin(s.definition, s.frame, &tu, &tv);
  float u[4] = {(float)tu, (float)tu, (float)(tu + def.width), (float)(tu + def.width)};
  float vv[4] = {(float)tv, (float)(tv + def.height), (float)tv, (float)(tv + def.height)};
  float red = s.red, green = s.green, blue = s.blue, alpha = s.alpha;
  // Sprite_DrawOne lowers the counter before building the quad, so a fresh flash shows greys of
  // 0.5, 0.47 and 0.43, and the fourth draw already has the sprite's own colour.
  if (s.flashOn) red = green = blue = (float)s.flashCounter / 30.0f + 0.4f;
  // The fade is a ceiling and not a factor: alpha 0.3 is unaffected until the fade drops below
  // 0.3.
  if ((R().fadingIn || R().fadingOut) && s.definition != SPRITE_DEF_FADE_EXEMPT && alpha > R().fadeAlpha)
    alpha = R().fadeAlpha;
  if (s.definition == SPRITE_DEF_PICTURE) alpha = Sprite_PictureAlpha(alpha);
  for (i32 k = 0; k < 4; ++k) {
    v[k] = TexturedVertex{px[k], py[k], z, g_VertexW, u[k], vv[k], red, green, blue, alpha};
  }
}

// -------------------------------------------------------------------- pass

static void Sprite_Log(i32 kind, i32 id, i32 layer) {
  SpriteRendererState& r = R();
  // A full log only stops the recording; the sprite is still drawn.
  if (r.drawCount >= SPRITE_DRAW_LOG) return;
  r.drawLog[r.drawCount++] = SpriteDrawRecord{(i16)kind, (i16)id, (i16)r.currentProgram, (i16)layer};
}

static void Sprite_FillBuckets(void) {
  SpriteRendererState& r = R();
  for (i32 l = 0; l < SPRITE_LAYERS; ++l) r.bucketCounts[l] = 0;
  // Ids are visited in ascending order, so within a layer lower ids draw first and neighbouring
  // tiles stay together, which the run logic in Sprite_DrawOne relies on.
  for (i32 id = 0; id < SPRITE_POOL_SIZE; ++id) {
    SpriteRecord& s = g_SpritePool[id];
    if (!s.active || s.layer < 0) continue;
    // The clamp is written back to the record, so the sprite keeps layer 9 afterwards.
    if (s.layer > 9) s.layer = 9;
    r.buckets[s.layer][r.bucketCounts[s.layer]++] = (i16)id;
    r.everBucketed = 1;
  }
}

static void Sprite_DrawOne(i32 id, i32 layer) {
  SpriteRendererState& r = R();
  SpriteRecord& s = g_SpritePool[id];
  const SpriteDef& def = g_SpriteDefs[s.definition];
  float z;
  if (s.definition == SPRITE_DEF_WORLD_TILE) {
    // A tile is only built here. The draw waits for the last tile of the run, which is recognised
    // by its id, so a run needs TILE_RUN consecutive slots in one layer with no other sprite
    // between them.
    if (!r.tileRunOpen) {
      r.tileRunOpen = 1;
      r.tileRunFirst = id;
    }
    // Tile vertices carry the ship's light position in z and w instead of a depth. g_VertexW keeps
    // that value until it is cleared, which is why it is zeroed before text and batches.
    z = r.lightX;
    g_VertexW = r.lightY;
  } else {
    r.tileRunOpen = 0;
    if (s.flashOn) {
      // The light values are set before GameShader_BindSheet because that call sends them; force
      // is 1 so that it happens even when the sheet is already bound.
      r.lightPositions[0][0] = 0.0f;
      r.lightPositions[0][1] = 0.0f;
      r.globalStrength = 1.0f;
      r.lightStrengths[0] = 1.0f;
      GameShader_Use(2);
      Sprite_BindVertexBuffer(r.spriteBuffer);
      GameShader_BindSheet(def.sheet, 1);
      s.flashCounter -= 1;
      if (s.flashCounter < 1) s.flashOn = 0;
    } else {
      GameShader_Use(s.shaderMode);
      Sprite_BindVertexBuffer(r.spriteBuffer);
      GameShader_BindSheet(def.sheet, 1);
    }
    z = 0.5f;
  }
  Sprite_BuildQuad(id, z);
  if (r.tileRunOpen && s.definition == SPRITE_DEF_WORLD_TILE) {
    if (id == r.tileRunFirst + TILE_RUN - 1) {
      // None of the run's tiles picked a program, so it is chosen once here for the whole run.
      GameShader_Use(g_SpriteDefs[SPRITE_DEF_WORLD_TILE].shaderMode);
      SpriteGl_DrawTileRun(r.tileRunFirst);
      // Marks the bound sheet as unknown after the run.
      r.boundSheet = -1;
      Sprite_Log(SPRITE_DRAW_TILE_RUN, r.tileRunFirst, layer);
    }
  } else {
    SpriteGl_DrawSprite(id);
    Sprite_Log(SPRITE_DRAW_SPRITE, id, layer);
  }
  SpriteGl_DisableAttributes();
  // Stepping after the draw lets the first frame be seen. This may free the slot, but the buckets
  // are already filled, so the rest of the pass is not disturbed.
  Sprite_Animate(id);
}

static void Sprite_AfterLayer7(void) {
  // On these screens text is drawn now, so sprites in layers 8 and 9 are drawn after it.
  if (g_HighScoresOpen == 1 || g_GameState == 14 || g_GameState == 8 || g_GameState == 37 ||
      (g_GameState == 39 && (g_ScreenPhase == 60 || g_ScreenPhase == 90))) {
    g_VertexW = 0.0f;
    Text_Render();
    Sprite_Log(SPRITE_DRAW_TEXT, -1, 7);
  }
  // When paused, the trail and quads go out before layer 8. Sprite_AfterLayer8 makes the opposite
  // test, so they are not flushed twice in one pass.
  if (g_Paused) {
    Batch_FlushTrailStrip();
    Prim_FlushQuads();
    Sprite_Log(SPRITE_DRAW_TRAIL_AND_QUADS, -1, 7);
  }
  Sprite_RestoreProgram();
}

static void Sprite_AfterLayer8(void) {
  // Trail and quads are held back here during a briefing countdown and in game state 43.
  if (g_BriefingCountdown == 0 && g_GameState != 43) {
    g_VertexW = 0.0f;
    if (!g_Paused) {
      Batch_FlushTrailStrip();
      Prim_FlushQuads();
      Sprite_Log(SPRITE_DRAW_TRAIL_AND_QUADS, -1, 8);
    }
    Sprite_RestoreProgram();
  }
  if (g_GameState == 8 || (g_GameState == 1 && g_BriefingCountdown == 0) ||
      (g_GameState == 39 && (g_ScreenPhase == 39 || g_ScreenPhase == 40))) {
    g_VertexW = 0.0f;
    Prim_FlushStrips();
    Prim_FlushSegments();
    Sprite_Log(SPRITE_DRAW_STRIPS_AND_SEGMENTS, -1, 8);
    Sprite_RestoreProgram();
  }
}

void Sprite_RenderAll(void) {
  SpriteRendererState& r = R();
  r.drawCount = 0;
  // The transform puts the centre at (232, 128), since 8 is added to each coordinate: that point
  // gives (0, 0), and (472, 264) gives (1, 0.5).
  Light_Transform(g_ShipX, g_ShipY, &r.lightX, &r.lightY);
  GameShader_UpdateLights(r.lightX, r.lightY, 1);
  // Stepped before any quad is built, so all sprites in the pass share one fade value.
  Sprite_StepFade();
  Sprite_FillBuckets();
  // Forgetting the mode makes the GameShader_Use call below send a program even if the last frame
  // ended on the same one.
  r.recordedMode = -1;
  SpriteGl_BeginPass(g_RenderKeepFrame == 0);
  GameShader_Use(1);
  Sprite_BindVertexBuffer(r.spriteBuffer);
  r.boundSheet = -1;
  // Until a sprite has reached a bucket the pass stops after its set-up. Once set, the flag stays
  // set here, so a later empty pool still runs the text and batch steps.
  if (!r.everBucketed) {
    g_VertexW = 0.0f;
    return;
  }
  r.tileRunOpen = 0;
  for (i32 layer = 0; layer < SPRITE_LAYERS; ++layer) {
    for (i32 k = 0; k < r.bucketCounts[layer]; ++k) Sprite_DrawOne(r.buckets[layer][k], layer);
    if (layer == 7) Sprite_AfterLayer7();
    if (layer == 8) Sprite_AfterLayer8();
  }
  g_VertexW = 0.0f;
}

// ------------------------------------------------------- sheets, pictures

void SpriteSheet_Path(char* out, u32 size, const char* folder, const char* name) {
  // The pieces join into a path such as data/textures/sprites/world.tex. Testing n + 1 against
  // size keeps room for the terminator, so a long path is cut short; a size of 0 writes nothing.
  const char* parts[5] = {R().textureRoot, folder, "/", name, ".tex"};
  u32 n = 0;
  for (const char* part : parts)
    for (const char* c = part; *c && n + 1 < size; ++c) out[n++] = *c;
  if (size) out[n] = 0;
}

void SpriteSheet_Load(i32 sheet) {
  if (sheet < 0 || sheet >= SPRITE_SHEETS) return;
  char path[128];
  SpriteSheet_Path(path, sizeof path, "sprites", g_SpriteSheets[sheet].name);
  SpriteGl_LoadSheet(sheet, path, 1);
  // Each block holds the drawing space followed by the sheet's texel size.
  float* block = R().sheetUniforms[sheet];
  block[0] = 960.0f;
  block[1] = 544.0f;
  block[2] = (float)g_SpriteSheets[sheet].width;
  block[3] = (float)g_SpriteSheets[sheet].height;
}

void SpriteSheet_LoadWorld(i32 variant) {
  SpriteGl_ReleaseSheet(SPRITE_SHEET_WORLD);
  const char* name = "world";
  // Any non-zero variant draws at random: remainders below 50 take world2, the rest world3. The
  // sheet's size block is not updated here, so these pictures are addressed with the size listed
  // for the world sheet.
  if (variant != 0) name = (Random_Next() % 100 >= 50) ? "world3" : "world2";
  char path[128];
  SpriteSheet_Path(path, sizeof path, "sprites", name);
  SpriteGl_LoadSheet(SPRITE_SHEET_WORLD, path, 0);
}

void SpriteSheet_LoadExplosion(i32 alternative) {
  SpriteGl_ReleaseSheet(SPRITE_SHEET_EXPLOSION);
  char path[128];
  SpriteSheet_Path(path, sizeof path, "sprites", alternative ? "altfire3" : "redbang");
  SpriteGl_LoadSheet(SPRITE_SHEET_EXPLOSION, path, 0);
}

void SpriteSheet_LoadTrail(i32 trail) {
  // Asking for the current trail again skips the release and reload.
  if (trail == R().currentTrail) return;
  R().currentTrail = trail;
  SpriteGl_ReleaseSheet(SPRITE_SHEET_TRAIL);
  char name[32];
  // Numbers below 10 get a leading zero: 3 gives trail_03 and 12 gives trail_12.
  snprintf(name, sizeof name, trail >= 10 ? "trail_%d" : "trail_0%d", trail);
  char path[128];
  SpriteSheet_Path(path, sizeof path, "sprites", name);
  SpriteGl_LoadSheet(SPRITE_SHEET_TRAIL, path, 0);
}

void Screen_Load(i32 picture) {
  // The index comes from zone and screen data: anything outside the table
  // is ignored rather than read past it.
  if (picture < 0 || picture >= SCREEN_PICTURES) return;
  if (picture == R().currentPicture) return;
  // Starts at -1, which matches no valid picture, so the first request always loads.
  R().currentPicture = picture;
  SpriteGl_Finish();
  SpriteGl_ReleaseSheet(SPRITE_SHEET_PICTURE);
  char path[128];
  SpriteSheet_Path(path, sizeof path, "screens", g_ScreenNames[picture]);
  SpriteGl_LoadSheet(SPRITE_SHEET_PICTURE, path, 1);
}

// ----------------------------------------------------------------- start-up

void Sprite_InitRenderer(void) {
  SpriteRendererState& r = R();
  // Must come first, because SpriteSheet_Path puts this root in front of every file name.
  snprintf(r.textureRoot, sizeof r.textureRoot, "%s", g_HighDefinition ? "data/textures_hd/" : "data/textures/");
  Sprite_InitPool();
  // Size blocks are filled for all sheets at once, but only the static sheet's texture is loaded
  // here; the others wait for their loaders.
  for (i32 i = 0; i < SPRITE_SHEETS; ++i) {
    r.sheetUniforms[i][0] = 960.0f;
    r.sheetUniforms[i][1] = 544.0f;
    r.sheetUniforms[i][2] = (float)g_SpriteSheets[i].width;
    r.sheetUniforms[i][3] = (float)g_SpriteSheets[i].height;
  }
  SpriteGl_Init();
  char path[128];
  SpriteSheet_Path(path, sizeof path, "sprites", g_SpriteSheets[SPRITE_SHEET_STATIC].name);
  SpriteGl_LoadSheet(SPRITE_SHEET_STATIC, path, 1);
}

void Sprite_DrawImmediate(i32 definition, i32 x, i32 y, i32 w, i32 h) {
  if (definition < 0 || definition >= SPRITE_DEFS) return;
  SpriteGl_DrawImmediate(definition, x, y, w, h);
}
