// Drawing the glyph queue: one dynamic vertex buffer of 900 glyphs and a
// fixed index list; each glyph is uploaded and drawn as a four-index strip
// with the sprite program (or the beeb one under the micro-palette cheat).
#include <GLES2/gl2.h>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/batch.h"
#include "game/foundation/font.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "source/fw/managers/rendermanager/shader.h"
#include "source/fw/managers/rendermanager/texture.h"

namespace {

// Draws the glyphs queued in g_Text in two passes: Text_Render takes the used glyphs outside the
// overlay layer, Text_RenderOverlay those on it. A pass binds program, buffers and attributes,
// draws slot by slot, then resets the sprite renderer's cached state. g_FontCurrent spares
// rebinding a sheet for runs of one font, so a pass sets it to -1 before its first glyph. The fade
// and hit shift advance in Text_Render alone, so calling it twice a frame would run them twice.
u32 s_VertexBuffer = 0;
u32 s_IndexBuffer = 0;
// Locations from the latest Text_SetAttributes, -1 where the program lacks the attribute; EndPass
// disables exactly these arrays.
i32 s_Attributes[3] = {-1, -1, -1};

void CreateBuffers() {
  glGenBuffers(1, &s_VertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, s_VertexBuffer);
  // Reserves 900 * 160 = 144000 bytes without filling them; glBufferSubData can only write into
  // storage that already exists.
  glBufferData(GL_ARRAY_BUFFER, TEXT_QUEUE_SIZE * TEXT_SLOT_BYTES, nullptr, GL_DYNAMIC_DRAW);
  static u16 indices[TEXT_QUEUE_SIZE * 4];
  // The highest index is 3599, so 16 bits are enough.
  for (u32 i = 0; i < TEXT_QUEUE_SIZE * 4; ++i) indices[i] = (u16)i;
  glGenBuffers(1, &s_IndexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
}

// The buffers are made once the sprite renderer has a context, whichever of
// the two start-up calls came first.
bool GlReady() {
  if (!g_SpriteRenderer.glReady) return false;
  if (!s_VertexBuffer) CreateBuffers();
  return true;
}

ShaderProgram* TextProgram() {
  return g_SpriteRenderer.programs[g_CheatBbcMicroPalette ? GAME_PROGRAM_BEEB : GAME_PROGRAM_SPRITE];
}

ShaderProgram* BeginPass() {
  ShaderProgram* program = TextProgram();
  Shader_Use(program);
  glBindBuffer(GL_ARRAY_BUFFER, s_VertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_IndexBuffer);
  // Must follow the vertex buffer bind, because glVertexAttribPointer records whichever array
  // buffer is bound at that moment.
  Text_SetAttributes(program);
  return program;
}

void DrawSlot(ShaderProgram* program, i32 slot, i32 overlay) {
  Font_Bind(program, g_Text.glyphs[slot].font);
  TexturedVertex vertices[4];
  Text_BuildVertices(slot, overlay, vertices);
  glBufferSubData(GL_ARRAY_BUFFER, slot * TEXT_SLOT_BYTES, TEXT_SLOT_BYTES, vertices);
  // Slot 3 starts at index byte 3 * 4 * 2 = 24, which holds indices 12 to 15; those vertices begin
  // at byte 12 * 40 = 480, where its upload at 3 * 160 went.
  glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, (const void*)(uintptr_t)(slot * 4 * sizeof(u16)));
}

// The sprite renderer re-selects its program and sheet after text was drawn.
void EndPass() {
  for (i32 a : s_Attributes)
    if (a >= 0) glDisableVertexAttribArray((u32)a);
  g_SpriteRenderer.currentProgram = -1;
  g_SpriteRenderer.recordedMode = -1;
  g_SpriteRenderer.boundSheet = -1;
}

}  // namespace

void Text_Init(void) {
  Font_InitTables();
  Text_Clear();
  Text_ClearGlyphHits();
  Text_StopFade();
  g_FontCurrent = -1;
  GlReady();
}

void Text_SetAttributes(ShaderProgram* program) {
  static const char* const names[3] = {"aPosition", "aTexCoord", "my_colour"};
  static const i32 sizes[3] = {4, 2, 4};
  // Byte offsets of 4, 2 and 4 floats, ending at 40 = TEXT_VERTEX_BYTES; they have to agree with
  // the layout of TexturedVertex.
  static const i32 offsets[3] = {0, 16, 24};
  for (i32 k = 0; k < 3; ++k) {
    s_Attributes[k] = Shader_GetAttribLocation(program, names[k]);
    if (s_Attributes[k] < 0) continue;
    glEnableVertexAttribArray((u32)s_Attributes[k]);
    glVertexAttribPointer((u32)s_Attributes[k], sizes[k], GL_FLOAT, GL_FALSE, TEXT_VERTEX_BYTES,
                          (const void*)(uintptr_t)offsets[k]);
  }
}

void Font_Bind(ShaderProgram* program, i32 font) {
  // An out-of-range font leaves the previous sheet bound. The uniforms below go to the program in
  // use, so Shader_Use has to come first.
  if (font == g_FontCurrent || font < 0 || font >= FONT_COUNT) return;
  g_FontCurrent = font;
  if (!GlReady() || !program) return;
  const FontInfo& info = k_FontInfo[font];
  glUniform1f(Shader_GetUniformLocation(program, "lcdw"), 960.0f);
  glUniform1f(Shader_GetUniformLocation(program, "lcdh"), 544.0f);
  glUniform1f(Shader_GetUniformLocation(program, "texw"), info.texWidth);
  glUniform1f(Shader_GetUniformLocation(program, "texh"), info.texHeight);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Texture_GetName(g_SpriteRenderer.sheetTextures[info.sheet]));
  glUniform1i(Shader_GetUniformLocation(program, "tex"), 0);
}

void Text_Render(void) {
  g_FontCurrent = -1;
  Text_StepFade();
  Text_ApplyHitShift();
  bool gl = GlReady();
  ShaderProgram* program = gl ? BeginPass() : nullptr;
  for (i32 slot = 0; slot < g_Text.cursor; ++slot) {
    const GlyphQuad& q = g_Text.glyphs[slot];
    if (!q.used || q.layer == TEXT_LAYER_OVERLAY) continue;
    if (gl) {
      DrawSlot(program, slot, 0);
    } else {
      // The vertices are thrown away; the call is made because building them also runs the hit
      // counters on.
      TexturedVertex vertices[4];
      Text_BuildVertices(slot, 0, vertices);
    }
    // Tested after the quad is built, so a new hit can change this glyph's quad from the next pass
    // at the earliest.
    if (g_GameState == TEXT_CREDITS_STATE) Text_HitTestCredits(slot);
  }
  if (gl) EndPass();
}

void Text_RenderOverlay(void) {
  // Other sheets may have been bound since the last text pass.
  g_FontCurrent = -1;
  if (!GlReady()) return;
  ShaderProgram* program = BeginPass();
  for (i32 slot = 0; slot < g_Text.cursor; ++slot) {
    const GlyphQuad& q = g_Text.glyphs[slot];
    if (q.used && q.layer == TEXT_LAYER_OVERLAY) DrawSlot(program, slot, 1);
  }
  EndPass();
}
