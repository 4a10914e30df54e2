// Primitive batches: GL buffers, index lists, programs and the flushes.
#include <GLES2/gl2.h>

#include "game/foundation/batch.h"
#include "game/foundation/spriterender.h"
#include "source/fw/managers/rendermanager/shader.h"
#include "source/fw/managers/rendermanager/texture.h"

// Uploads the arrays of g_Batch to GL buffers and draws them. Batch_Init needs a current GL
// context and creates one vertex buffer per array, the shared index lists and two programs, then
// sets this flag. Each flush checks the flag before it makes GL calls, uploads just the filled
// part of its array and draws it through an index list that counts up from 0. Triangles and lines
// stay in the batch after a flush and would be drawn again by another one until their counts are
// reset, while strips and the trail are closed.
static i32 s_BatchGlReady = 0;

// Null data only reserves the storage. The new buffer stays bound to its target.
static u32 Batch_MakeBuffer(u32 target, u32 bytes, const void* data, u32 usage) {
  u32 buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, bytes, data, usage);
  return buffer;
}

// The scratch array holds 2520 entries, which is the upper limit for count. Sharing it between
// calls works because glBufferData copies the data before returning.
static u32 Batch_MakeIndexList(u32 count) {
  static u16 indices[BATCH_TRIANGLE_INDICES];
  for (u32 i = 0; i < count; ++i) indices[i] = (u16)i;
  return Batch_MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, count * sizeof(u16), indices, GL_STATIC_DRAW);
}

void Batch_Init(void) {
  BatchState& b = g_Batch;
  // Each buffer is as large as its whole CPU array, so a full batch still fits the partial upload
  // in a flush.
  b.triangleBuffers[0] = Batch_MakeBuffer(GL_ARRAY_BUFFER, sizeof b.triangles0, nullptr, GL_DYNAMIC_DRAW);
  b.triangleBuffers[1] = Batch_MakeBuffer(GL_ARRAY_BUFFER, sizeof b.triangles1, nullptr, GL_DYNAMIC_DRAW);
  b.triangleBuffers[2] = Batch_MakeBuffer(GL_ARRAY_BUFFER, sizeof b.triangles2, nullptr, GL_DYNAMIC_DRAW);
  b.lineBuffer = Batch_MakeBuffer(GL_ARRAY_BUFFER, sizeof b.lines, nullptr, GL_DYNAMIC_DRAW);
  for (i32 i = 0; i < BATCH_STRIPS; ++i)
    b.stripBuffers[i] = Batch_MakeBuffer(GL_ARRAY_BUFFER, sizeof b.strips[i], nullptr, GL_DYNAMIC_DRAW);
  b.trailBuffer = Batch_MakeBuffer(GL_ARRAY_BUFFER, sizeof b.trail, nullptr, GL_DYNAMIC_DRAW);
  // Sized for the largest layer, 840 * 3 = 2520, and shared by all three.
  b.triangleIndexBuffer = Batch_MakeIndexList(BATCH_TRIANGLE_INDICES);
  b.lineIndexBuffer = Batch_MakeIndexList(BATCH_LINE_INDICES);
  // Also serves the trail, whose limit is the same 500 vertices.
  b.stripIndexBuffer = Batch_MakeIndexList(BATCH_STRIP_INDICES);
  b.notexProgram = Shader_Create();
  Shader_Load(b.notexProgram, "data/shaders/notex.vs", "data/shaders/notex.fs");
  b.linesProgram = Shader_Create();
  Shader_Load(b.linesProgram, "data/shaders/lines.vs", "data/shaders/lines.fs");
  s_BatchGlReady = 1;
}

// A negative location means the linked program has no such attribute, so it is skipped. The offset
// counts from the start of the bound GL_ARRAY_BUFFER, which therefore has to be bound before the
// call.
static void Batch_Attribute(i32 location, i32 size, i32 stride, u32 offset) {
  if (location < 0) return;
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, (const void*)(uintptr_t)offset);
}

static void Batch_DisableAttribute(const ShaderProgram* program, const char* name) {
  i32 location = Shader_GetAttribLocation(program, name);
  if (location >= 0) glDisableVertexAttribArray(location);
}

void Batch_SetPlainAttributes(ShaderProgram* program) {
  Batch_Attribute(Shader_GetAttribLocation(program, "in_position"), 4, sizeof(PlainVertex), 0);
  // Colour starts at byte 16, after the four position floats of a 32-byte vertex.
  Batch_Attribute(Shader_GetAttribLocation(program, "my_colour"), 4, sizeof(PlainVertex), 16);
}

void Batch_SetTexturedAttributes(ShaderProgram* program) {
  Batch_Attribute(Shader_GetAttribLocation(program, "aPosition"), 4, sizeof(TexturedVertex), 0);
  // Texture coordinates start at byte 16 and colour at 24, after two more floats; the stride is
  // 40.
  Batch_Attribute(Shader_GetAttribLocation(program, "aTexCoord"), 2, sizeof(TexturedVertex), 16);
  Batch_Attribute(Shader_GetAttribLocation(program, "my_colour"), 4, sizeof(TexturedVertex), 24);
}

static void Batch_DrawPlain(ShaderProgram* program, u32 buffer, u32 indexBuffer, const void* vertices,
                            u32 vertexCount, u32 mode, u32 indexCount) {
  // The vertex buffer must be bound before the attributes are set, because glVertexAttribPointer
  // records whichever buffer is bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  Batch_SetPlainAttributes(program);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferSubData(GL_ARRAY_BUFFER, 0, vertexCount * sizeof(PlainVertex), vertices);
  glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, nullptr);
  // Switched off again so that a later draw with another program does not read from this buffer.
  Batch_DisableAttribute(program, "in_position");
  Batch_DisableAttribute(program, "my_colour");
}

// Draws count * 3 vertices, so 10 triangles upload 30 vertices, or 960 bytes. The sprite program
// is restored even when the layer is empty.
void Batch_FlushTriangles(i32 layer) {
  if (layer < 0 || layer >= BATCH_TRIANGLE_LAYERS) return;
  if (s_BatchGlReady) {
    BatchState& b = g_Batch;
    Shader_Use(b.notexProgram);
    i32 count = b.triangleCount[layer];
    const PlainVertex* vertices = layer == 0 ? b.triangles0 : layer == 1 ? b.triangles1 : b.triangles2;
    if (count > 0)
      Batch_DrawPlain(b.notexProgram, b.triangleBuffers[layer], b.triangleIndexBuffer, vertices, count * 3,
                      GL_TRIANGLES, count * 3);
  }
  Sprite_RestoreProgram();
}

void Batch_FlushStrips(void) {
  BatchState& b = g_Batch;
  if (s_BatchGlReady) Shader_Use(b.notexProgram);
  for (i32 i = 0; i < BATCH_STRIPS; ++i) {
    StripHeader& header = b.stripHeaders[i];
    if (!header.open) continue;
    i32 count = header.count < BATCH_STRIP_VERTICES ? header.count : BATCH_STRIP_VERTICES;
    // Stamped at flush time, so a strip follows the g_VertexW of the moment it is drawn, not of
    // when it was built.
    for (i32 k = 0; k < count; ++k) b.strips[i][k].w = g_VertexW;
    if (count > 0 && s_BatchGlReady)
      Batch_DrawPlain(b.notexProgram, b.stripBuffers[i], b.stripIndexBuffer, b.strips[i], count,
                      GL_TRIANGLE_STRIP, count);
    // Closing it stops the next flush from drawing it again. The cursor does not move back, so the
    // strip's place is free again only after Batch_ResetAll.
    header.open = 0;
  }
  Sprite_RestoreProgram();
}

void Batch_FlushTrailStrip(void) {
  BatchState& b = g_Batch;
  if (!b.trailOpen) return;
  if (b.trailCount > 0 && s_BatchGlReady) {
    SpriteRendererState& r = g_SpriteRenderer;
    r.recordedMode = -1;
    GameShader_Use(8);
    ShaderProgram* program = r.currentProgram >= 0 ? r.programs[r.currentProgram] : nullptr;
    // Falls back to the trail program's locations so that a negative currentProgram is never used
    // as an index.
    const ProgramLocations& l = r.locations[r.currentProgram >= 0 ? r.currentProgram : GAME_PROGRAM_TRAIL];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Texture_GetName(r.sheetTextures[SPRITE_SHEET_TRAIL]));
    glUniform1i(l.tex, 0);
    glUniform1f(l.lcdw, TRAIL_LCDW);
    glUniform1f(l.lcdh, TRAIL_LCDH);
    glUniform1f(l.texw, TRAIL_TEXW);
    glUniform1f(l.texh, TRAIL_TEXH);
    glBindBuffer(GL_ARRAY_BUFFER, b.trailBuffer);
    Batch_SetTexturedAttributes(program);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.stripIndexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, b.trailCount * sizeof(TexturedVertex), b.trail);
    glDrawElements(GL_TRIANGLE_STRIP, b.trailCount, GL_UNSIGNED_SHORT, nullptr);
    Batch_DisableAttribute(program, "aPosition");
    Batch_DisableAttribute(program, "aTexCoord");
    Batch_DisableAttribute(program, "my_colour");
  }
  // Closed even if it held no vertices; the count stays until the next Batch_BeginTrailStrip.
  b.trailOpen = 0;
}

void Batch_FlushLines(void) {
  BatchState& b = g_Batch;
  if (!s_BatchGlReady) return;
  Shader_Use(b.linesProgram);
  glLineWidth(1.0f);
  // Two vertices per line: a full batch of 970 lines uses all 1940 indices.
  if (b.lineCount > 0)
    Batch_DrawPlain(b.linesProgram, b.lineBuffer, b.lineIndexBuffer, b.lines, b.lineCount * 2, GL_LINES,
                    b.lineCount * 2);
}
