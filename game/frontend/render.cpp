// The frame render: everything is drawn into one off-screen target at twice
// the logical screen, then the target is drawn onto the window.
#include "game/frontend/render.h"

#include <GLES2/gl2.h>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/batch.h"
#include "game/foundation/prim.h"
#include "game/foundation/shapes.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/highscores.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/fw/managers/rendermanager/shader.h"
#include "source/os/linux/config.h"
#include "source/os/linux/platform.h"

// Prepares the off-screen target and the quad that shows it, then runs the draw order of each
// frame. Game_InitRenderBuffer needs a current GL context and has to come first, because until it
// has made a target Game_RenderFrame returns without drawing. Each frame binds the target, steps
// the background fade, draws from back to front and ends in Render_Present. g_RenderBuffer carries
// the geometry, GL handles and shader locations from setup to the frame code.
i32 g_HighDefinition = 1;
i32 g_BgFade = BG_FADE_MIN;
i32 g_BgFadeMode = BG_FADE_HOLD;
RenderBuffer g_RenderBuffer = {};

// Two triangles that share the diagonal from corner 0 to corner 2.
static const u16 k_PresentIndices[6] = {0, 1, 2, 3, 0, 2};

// Picks the drawn region and the square texture that holds it. Both sizes fill the same share of
// their texture: 1920 / 2048 and 960 / 1024 are 0.9375 across, and 1088 / 2048 and 544 / 1024 are
// 0.53125 up. The quad must sample only that share, as the rest of the texture is outside the
// picture.
void Present_ComputeGeometry(u32 configWidth, u32 configHeight, i32 widescreen, PresentGeometry* out) {
  // The settings are unsigned; a negative number written in config.ini reads
  // as a huge width, which must not pick the high-definition target.
  const i32 width = static_cast<i32>(configWidth);
  const i32 height = static_cast<i32>(configHeight);
  const i32 hd = width >= 1280 ? 1 : 0;
  out->highDefinition = hd;
  out->regionWidth = hd ? 1920 : 960;
  out->regionHeight = hd ? 1088 : 544;
  out->textureSize = hd ? 2048 : 1024;
  out->u = static_cast<float>(out->regionWidth) / static_cast<float>(out->textureSize);
  out->v = static_cast<float>(out->regionHeight) / static_cast<float>(out->textureSize);
  out->scale = 1.0f;
  // Scales the quad's height to keep the picture's shape, 0.5667 being 1088 / 1920. A 1024 by 768
  // window gives about 0.756, leaving bars above and below; 1920 by 1080 gives about 1.007,
  // trimming a sliver. Without widescreen the scale stays 1 and the picture stretches to the
  // window. The size checks also keep a zero height out of the division.
  if (widescreen && width > 0 && height > 0)
    out->scale = static_cast<float>(width) * 0.56666666f / static_cast<float>(height);
}

// Each corner is four position floats and then two texture coordinates. Render_Present relies on
// this layout. The bottom corners take v 0 because GL textures start at the bottom, which keeps
// the picture upright.
void Present_BuildVertices(const PresentGeometry& g, float out[4 * 6]) {
  const float s = g.scale;
  const float v[4][6] = {
      {-1.0f, -s, 0.0f, 1.0f, 0.0f, 0.0f},
      {-1.0f, s, 0.0f, 1.0f, 0.0f, g.v},
      {1.0f, s, 0.0f, 1.0f, g.u, g.v},
      {1.0f, -s, 0.0f, 1.0f, g.u, 0.0f},
  };
  for (i32 i = 0; i < 4; ++i)
    for (i32 j = 0; j < 6; ++j) out[i * 6 + j] = v[i][j];
}

void Game_InitRenderBuffer(void) {
  RenderBuffer& b = g_RenderBuffer;
  // Comes first, since the target size, the quad and the high-definition flag are all taken from
  // this geometry.
  Present_ComputeGeometry(g_DisplaySettings.width, g_DisplaySettings.height, g_Widescreen, &b.geometry);
  g_HighDefinition = b.geometry.highDefinition;
  const u32 size = static_cast<u32>(b.geometry.textureSize);
  b.target = RenderTarget_Create(size, size, GL_UNSIGNED_BYTE, 0);
  Present_BuildVertices(b.geometry, b.vertices);
  glGenBuffers(1, &b.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof b.vertices, b.vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &b.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof k_PresentIndices, k_PresentIndices, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  b.program = Shader_Create();
  Shader_Load(b.program, "data/shaders/buffer.vs", "data/shaders/buffer.fs");
  // Looked up after the load, because locations belong to the built program; loading other shaders
  // into it would mean asking again.
  b.positionLocation = Shader_GetAttribLocation(b.program, "position");
  b.texCoordLocation = Shader_GetAttribLocation(b.program, "tex_coord");
  b.samplerLocation = Shader_GetUniformLocation(b.program, "tex");
}

// Called once per rendered frame, so fade speed follows the frame rate. The limit is tested before
// the step is taken, so the range from BG_FADE_MIN to BG_FADE_MAX must be a multiple of the step
// for a fade to end exactly on it. The mode stays set at the end and then has no further effect.
void BgFade_Step(void) {
  switch (g_BgFadeMode) {
    case BG_FADE_SET: g_BgFade = BG_FADE_MAX; break;
    case BG_FADE_IN:
      if (g_BgFade < BG_FADE_MAX) g_BgFade += 40;
      break;
    case BG_FADE_IN_SLOW:
      if (g_BgFade < BG_FADE_MAX) g_BgFade += 20;
      break;
    case BG_FADE_OUT:
      if (g_BgFade > BG_FADE_MIN) g_BgFade -= 40;
      break;
    case BG_FADE_OUT_SLOW:
      if (g_BgFade > BG_FADE_MIN) g_BgFade -= 20;
      break;
    default: break;
  }
}

// The order of the tests matters. Pad use hides the cursor even in menus, while pause, the map and
// the end-of-zone countdown show it even though the state is still play. After those, it is hidden
// during flight and in screen phase 55.
i32 Render_CursorWanted(void) {
  if (g_TitleFirstFrame || Action_PadWasUsed()) return 0;
  if (g_Paused || g_MapViewOpen || g_ZoneCompleteCountdown > 0) return 1;
  const i32 freeFlight = g_GameState == GAME_PLAY && g_BriefingCountdown <= 0;
  return !freeFlight && g_ScreenPhase != 55 ? 1 : 0;
}

// Has to run before Sprite_RenderAll so that the sprites made here are drawn in the same frame.
static void Render_StateBackground(void) {
  if (g_GameState == GAME_PLAY && !g_RenderKeepFrame) {
    if (g_BriefingCountdown > 0 && g_TutorialPage < 0 && g_SelectedZone < BONUS_ZONE_FIRST) {
      Screen_Load(53);
      Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0.0f);
    }
    if (g_TutorialPage >= 0) {
      // The page's screen is loaded only when the page changes, though its sprite is made on each
      // frame. The fade has already been stepped for this frame, so a new page starts at the
      // minimum and brightens from the next one.
      if (g_TutorialPage != g_TutorialPageLoaded) {
        g_BgFade = BG_FADE_MIN;
        g_BgFadeMode = BG_FADE_IN;
        g_TutorialPageLoaded = g_TutorialPage;
        Screen_Load(g_TutorialPage + 27);
      }
      Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1.0f);
    }
  } else if (g_GameState == GAME_MISSIONS && g_CheatMenuPolys) {
    Prim_DrawShapeEffects();
  } else if (g_GameState == GAME_TRON && g_CheatMenuPolys && g_ScreenPhase == 0) {
    Prim_DrawShapeEffects();
  }
}

static i32 Render_ShapeState(i32 s) {
  return s == GAME_PLAY || s == GAME_OPTIONS || s == GAME_CHOOSE_LEVEL || s == GAME_MISSIONS || s == GAME_OS ||
         s == GAME_THRUST || s == GAME_PELMANISM || s == GAME_BOMBS || s == GAME_INVADERS;
}

static void Render_Present(void) {
  RenderBuffer& b = g_RenderBuffer;
  RenderTarget_Unbind(b.target);
  // The target was drawn with its own region as the viewport, so the window's size must be set
  // again here.
  glViewport(0, 0, static_cast<GLsizei>(Platform_GetWidth()), static_cast<GLsizei>(Platform_GetHeight()));
  // Clears what the quad leaves uncovered when its scale is below 1.
  glClear(GL_COLOR_BUFFER_BIT);
  Shader_Use(b.program);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, RenderTarget_GetTexture(b.target));
  glUniform1i(b.samplerLocation, 0);
  const GLuint position = static_cast<GLuint>(b.positionLocation);
  const GLuint texCoord = static_cast<GLuint>(b.texCoordLocation);
  glEnableVertexAttribArray(position);
  // The stride of 24 bytes is six floats, and the texture coordinates start at byte 16, after the
  // four position floats.
  glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(texCoord);
  glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
  // Filter settings belong to the bound texture, so they follow the bind. Linear filtering smooths
  // the picture when the window and region sizes differ.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glEnable(GL_BLEND);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  glDisable(GL_BLEND);
  glDisableVertexAttribArray(position);
  glDisableVertexAttribArray(texCoord);
}

void Game_RenderFrame(void) {
  RenderBuffer& b = g_RenderBuffer;
  if (!b.target) return;
  RenderTarget_Bind(b.target);
  // Limits drawing to the corner of the texture that the quad samples.
  glViewport(0, 0, b.geometry.regionWidth, b.geometry.regionHeight);
  BgFade_Step();
  // Drops the scene for one frame only. The fade has still moved on, and the target is still
  // presented below.
  if (g_SkipRenderOnce) {
    g_SkipRenderOnce = 0;
  } else {
    Render_StateBackground();
    Batch_ResetLayer0();
    if (g_GameState != GAME_COCONUTS) Prim_PrepareFrame();
    Sprite_RenderAll();
    if (Render_ShapeState(g_GameState) && g_BriefingCountdown == 0) Prim_DrawShapeEffects();
    const i32 s = g_GameState;
    // These screens leave out the main text pass, but the overlay text further down is still
    // drawn.
    const i32 textHidden = g_HighScoresOpen || s == GAME_CHOOSE_LEVEL || s == GAME_CREDITS || s == GAME_MISSIONS ||
                           (s == GAME_OS && (g_ScreenPhase == 60 || g_ScreenPhase == 90));
    if (!textHidden) {
      g_VertexW = 0.0f;
      Text_Render();
    }
    // Drawn after the main text, so outside play the cheat menu's shapes lie over it.
    if (g_CheatMenuPolys && s != GAME_PLAY) Prim_DrawShapeEffects();
    if (s == GAME_OPTIONS || s == GAME_THRUST || s == GAME_PELMANISM) Prim_FlushStrips();
    Text_RenderOverlay();
    // Drawn last into the target, so the cursor sits on top of the overlay text as well.
    if (Render_CursorWanted())
      Sprite_DrawImmediate(CURSOR_DEF, g_Touch.rawX / 2 + 16, g_Touch.rawY / 2 + 16, 128, 128);
    Ripple_Clear();
  }
  Render_Present();
}
