// The sprite renderer's GL side: programs and their cached locations, the
// sprite, tile and immediate buffers, sheet textures and the draw calls.
#include <GLES2/gl2.h>

#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/spriterender_gl.h"
#include "source/fw/managers/rendermanager/shader.h"
#include "source/fw/managers/rendermanager/texture.h"

// Makes the GL objects of the sprite renderer and issues its draw calls, working on the shared
// g_SpriteRenderer state. SpriteGl_Init builds buffers and programs and sets glReady, which the
// other entry points test before touching GL. Uniforms and attributes go to the locations cached
// for currentProgram, so that field and the program in use must agree before a sheet, lights or a
// vertex buffer are sent. A sprite is drawn from its own four-vertex block, a tile run in one
// call, and the immediate quad with its own program and buffers.
static SpriteRendererState& R() { return g_SpriteRenderer; }

// Returns null while no valid program is recorded; the senders then skip their work instead of
// reading outside the table.
static const ProgramLocations* SpriteGl_Locations(void) {
  i32 p = R().currentProgram;
  return (p >= 0 && p < GAME_PROGRAMS) ? &R().locations[p] : nullptr;
}

// A name the program lacks yields -1. GL ignores a uniform sent to -1, but attribute locations
// have to be tested before use, as the drawing code does.
static void SpriteGl_LookUp(i32 program) {
  const ShaderProgram* p = R().programs[program];
  ProgramLocations& l = R().locations[program];
  l.lcdw = Shader_GetUniformLocation(p, "lcdw");
  l.lcdh = Shader_GetUniformLocation(p, "lcdh");
  l.texw = Shader_GetUniformLocation(p, "texw");
  l.texh = Shader_GetUniformLocation(p, "texh");
  l.tex = Shader_GetUniformLocation(p, "tex");
  l.strength = Shader_GetUniformLocation(p, "strength");
  l.lightPosition = Shader_GetUniformLocation(p, "lightPosition");
  l.aPosition = Shader_GetAttribLocation(p, "aPosition");
  l.aTexCoord = Shader_GetAttribLocation(p, "aTexCoord");
  l.myColour = Shader_GetAttribLocation(p, "my_colour");
  l.position = Shader_GetAttribLocation(p, "position");
  l.texCoord = Shader_GetAttribLocation(p, "tex_coord");
}

// Leaves the new buffer bound to target. Null data only reserves the storage, to be filled later
// with glBufferSubData.
static u32 SpriteGl_MakeBuffer(u32 target, u32 bytes, const void* data, u32 usage) {
  u32 buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(target, buffer);
  glBufferData(target, bytes, data, usage);
  return buffer;
}

void SpriteGl_Init(void) {
  SpriteRendererState& r = R();
  r.spriteBuffer = SpriteGl_MakeBuffer(GL_ARRAY_BUFFER, sizeof g_SpriteVertices, nullptr, GL_DYNAMIC_DRAW);
  // Index i is vertex i, so a sprite is picked by its offset into the index buffer alone: id 3
  // uses indices 12 to 15. The highest value, 3079, fits in 16 bits.
  static u16 spriteIndices[770 * 4];
  for (u32 i = 0; i < 770 * 4; ++i) spriteIndices[i] = (u16)i;
  r.spriteIndexBuffer = SpriteGl_MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, sizeof spriteIndices, spriteIndices, GL_STATIC_DRAW);
  r.tileBuffer = SpriteGl_MakeBuffer(GL_ARRAY_BUFFER, TILE_RUN * 6 * sizeof(TexturedVertex), nullptr, GL_DYNAMIC_DRAW);
  static u16 tileIndices[TILE_RUN * 6];
  for (u32 k = 0; k < TILE_RUN; ++k) {
    // Two triangles over the same four-vertex block, sharing the edge 1-2; tile 2 becomes 8, 9, 10
    // and 9, 10, 11.
    const u16 quad[6] = {0, 1, 2, 1, 2, 3};
    for (u32 j = 0; j < 6; ++j) tileIndices[k * 6 + j] = (u16)(4 * k + quad[j]);
  }
  r.tileIndexBuffer = SpriteGl_MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, sizeof tileIndices, tileIndices, GL_STATIC_DRAW);
  r.immediateBuffer = SpriteGl_MakeBuffer(GL_ARRAY_BUFFER, 4 * 6 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
  // The immediate quad lists its corners going round, not in strip order, so its two triangles
  // share the diagonal 0-2.
  static const u16 immediateIndices[6] = {0, 1, 2, 3, 0, 2};
  r.immediateIndexBuffer =
      SpriteGl_MakeBuffer(GL_ELEMENT_ARRAY_BUFFER, sizeof immediateIndices, immediateIndices, GL_STATIC_DRAW);
  for (i32 i = 0; i < GAME_PROGRAMS; ++i) {
    r.programs[i] = Shader_Create();
    // A program that fails to build is used all the same: it draws nothing.
    Shader_Load(r.programs[i], g_GameProgramSources[i].vertexFile, g_GameProgramSources[i].fragmentFile);
    // Locations exist only after linking, so the look-up has to follow Shader_Load.
    SpriteGl_LookUp(i);
  }
  // The two triangles of a tile wind in opposite directions, so culling would drop half of each
  // tile. Without a depth test, what is drawn later covers what is drawn earlier.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Has to be set before SpriteGl_BeginPass, which returns at once while it is zero.
  r.glReady = 1;
  SpriteGl_BeginPass(0);
}

void SpriteGl_BeginPass(i32 clear) {
  if (!R().glReady) return;
  // Other passes (the present, the immediate draw) switch blending off, so
  // every sprite pass sets it again. Alpha accumulates over, so the target
  // stays opaque wherever something opaque was drawn.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha takes a source factor of one: half-transparent over opaque gives 0.5 + 1 x 0.5 = 1,
  // where a source alpha factor would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (clear) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

// Switches the GL program only. currentProgram, from which the locations are chosen, is left to
// the caller.
void SpriteGl_UseProgram(i32 program) {
  if (!R().glReady || program < 0 || program >= GAME_PROGRAMS) return;
  Shader_Use(R().programs[program]);
}

// Uniforms belong to the program in use, so a sheet has to be sent again after a program change
// even if its texture is still bound. boundSheet is not updated here.
void SpriteGl_SendSheet(i32 sheet) {
  const ProgramLocations* l = SpriteGl_Locations();
  if (!R().glReady || !l) return;
  const float* block = R().sheetUniforms[sheet];
  glUniform1f(l->lcdw, block[0]);
  glUniform1f(l->lcdh, block[1]);
  glUniform1f(l->texw, block[2]);
  glUniform1f(l->texh, block[3]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Texture_GetName(R().sheetTextures[sheet]));
  glUniform1i(l->tex, 0);
}

// Mode 6 takes a strength and a position for each of the five lights, modes 5, 7 and 9 a single
// light from slot 0; other modes send nothing.
void SpriteGl_SendLights(i32 mode) {
  const ProgramLocations* l = SpriteGl_Locations();
  SpriteRendererState& r = R();
  if (!r.glReady || !l) return;
  switch (mode) {
    case 6:
      glUniform1fv(l->strength, LIGHTS, r.lightStrengths);
      glUniform4fv(l->lightPosition, LIGHTS, &r.lightPositions[0][0]);
      break;
    case 5:
    case 7:
      glUniform1f(l->strength, r.globalStrength);
      glUniform4fv(l->lightPosition, 1, r.lightPositions[0]);
      break;
    case 9:
      // Only x and y of slot 0 are replaced; its other two components keep their values. The slot
      // is shared with modes 5, 6 and 7.
      r.lightPositions[0][0] = r.lightX;
      r.lightPositions[0][1] = r.lightY;
      glUniform1f(l->strength, r.quistoStrength);
      glUniform4fv(l->lightPosition, 1, r.lightPositions[0]);
      break;
    default:
      break;
  }
}

// The pointers refer to the buffer bound to GL_ARRAY_BUFFER at this moment, so the bind must come
// first. Offsets 16 and 24 follow from four position floats and two texture floats.
static void SpriteGl_PointAttributes(void) {
  const ProgramLocations* l = SpriteGl_Locations();
  if (!l) return;
  const i32 stride = sizeof(TexturedVertex);
  if (l->aPosition >= 0) {
    glEnableVertexAttribArray(l->aPosition);
    glVertexAttribPointer(l->aPosition, 4, GL_FLOAT, GL_FALSE, stride, (const void*)0);
  }
  if (l->aTexCoord >= 0) {
    glEnableVertexAttribArray(l->aTexCoord);
    glVertexAttribPointer(l->aTexCoord, 2, GL_FLOAT, GL_FALSE, stride, (const void*)16);
  }
  if (l->myColour >= 0) {
    glEnableVertexAttribArray(l->myColour);
    glVertexAttribPointer(l->myColour, 4, GL_FLOAT, GL_FALSE, stride, (const void*)24);
  }
}

void Sprite_BindVertexBuffer(u32 buffer) {
  if (!R().glReady) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  SpriteGl_PointAttributes();
}

// Uploads and draws one block. Binding alone does not move the attribute pointers, so they must
// already point at spriteBuffer, through Sprite_BindVertexBuffer.
void SpriteGl_DrawSprite(i32 id) {
  SpriteRendererState& r = R();
  if (!r.glReady) return;
  glBindBuffer(GL_ARRAY_BUFFER, r.spriteBuffer);
  glBufferSubData(GL_ARRAY_BUFFER, id * 4 * sizeof(TexturedVertex), 4 * sizeof(TexturedVertex),
                  g_SpriteVertices + id * 4);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.spriteIndexBuffer);
  glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, (const void*)(uintptr_t)(id * 4 * sizeof(u16)));
}

// Draws 221 consecutive ids at once, so firstId may be at most 549, whose run ends at id 769. The
// attributes are left on the tile buffer; bind spriteBuffer again before the next
// SpriteGl_DrawSprite.
void SpriteGl_DrawTileRun(i32 firstId) {
  SpriteRendererState& r = R();
  if (!r.glReady) return;
  Sprite_BindVertexBuffer(r.tileBuffer);
  if (r.boundSheet != SPRITE_SHEET_WORLD) {
    SpriteGl_SendSheet(SPRITE_SHEET_WORLD);
    SpriteGl_SendLights(r.recordedMode);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, TILE_RUN * 4 * sizeof(TexturedVertex), g_SpriteVertices + firstId * 4);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.tileIndexBuffer);
  glDrawElements(GL_TRIANGLES, TILE_RUN * 6, GL_UNSIGNED_SHORT, nullptr);
}

// Works on the locations of currentProgram, so call it before that changes, or the old program's
// arrays stay enabled.
void SpriteGl_DisableAttributes(void) {
  const ProgramLocations* l = SpriteGl_Locations();
  if (!R().glReady || !l) return;
  if (l->aPosition >= 0) glDisableVertexAttribArray(l->aPosition);
  if (l->aTexCoord >= 0) glDisableVertexAttribArray(l->aTexCoord);
  if (l->myColour >= 0) glDisableVertexAttribArray(l->myColour);
}

void SpriteGl_Finish(void) {
  if (R().glReady) glFinish();
}

void SpriteGl_LoadSheet(i32 sheet, const char* path, i32 linear) {
  if (!R().glReady) return;
  TextureRecord* texture = Texture_Load(path);
  // Stored before the null test, so a failed load leaves an empty slot. A record already in the
  // slot is overwritten without being released; call SpriteGl_ReleaseSheet first.
  R().sheetTextures[sheet] = texture;
  if (!linear || !texture) return;
  // A shared texture comes back without being bound: bind it before
  // changing its filters.
  glBindTexture(GL_TEXTURE_2D, Texture_GetName(texture));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void SpriteGl_ReleaseSheet(i32 sheet) {
  if (!R().glReady) return;
  Texture_Release(R().sheetTextures[sheet]);
  R().sheetTextures[sheet] = nullptr;
}

void SpriteGl_DrawImmediate(i32 definition, i32 x, i32 y, i32 w, i32 h) {
  SpriteRendererState& r = R();
  if (!r.glReady) return;
  const SpriteDef& def = g_SpriteDefs[definition];
  const SpriteSheetDesc& sheet = g_SpriteSheets[def.sheet];
  // Centre (x, y) and the size are in the 960 x 544 space and 1920 x 1088
  // units; the buffer program takes clip space and normalised texels.
  float left = (float)x - (float)w / 4.0f, right = (float)x + (float)w / 4.0f;
  float top = (float)y - (float)h / 4.0f, bottom = (float)y + (float)h / 4.0f;
  // With w = 1920 and x = 480 the quad spans 0 to 960, which is clip -1 to 1. Y is flipped because
  // clip space points up: 0 becomes 1 and 544 becomes -1.
  float cl = left / 480.0f - 1.0f, cr = right / 480.0f - 1.0f;
  float ct = 1.0f - top / 272.0f, cb = 1.0f - bottom / 272.0f;
  float u0 = (float)def.sourceX / (float)sheet.width, u1 = (float)(def.sourceX + def.width) / (float)sheet.width;
  float v0 = (float)def.sourceY / (float)sheet.height, v1 = (float)(def.sourceY + def.height) / (float)sheet.height;
  const float quad[4][6] = {
      {cl, ct, 0.0f, 1.0f, u0, v0},
      {cl, cb, 0.0f, 1.0f, u0, v1},
      {cr, cb, 0.0f, 1.0f, u1, v1},
      {cr, ct, 0.0f, 1.0f, u1, v0},
  };
  i32 program = GAME_PROGRAM_BUFFER;
  const ProgramLocations& l = r.locations[program];
  Shader_Use(r.programs[program]);
  // The mode and sheet go to -1 because this program and texture match neither;
  // SpriteGl_DrawTileRun, for one, compares boundSheet before it sends a sheet.
  r.currentProgram = program;
  r.recordedMode = -1;
  r.boundSheet = -1;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Texture_GetName(r.sheetTextures[def.sheet]));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glUniform1i(l.tex, 0);
  glBindBuffer(GL_ARRAY_BUFFER, r.immediateBuffer);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
  if (l.position >= 0) {
    glEnableVertexAttribArray(l.position);
    glVertexAttribPointer(l.position, 4, GL_FLOAT, GL_FALSE, 24, (const void*)0);
  }
  if (l.texCoord >= 0) {
    glEnableVertexAttribArray(l.texCoord);
    glVertexAttribPointer(l.texCoord, 2, GL_FLOAT, GL_FALSE, 24, (const void*)16);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.immediateIndexBuffer);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  // Leaves blending off, so sprites drawn afterwards need SpriteGl_BeginPass first.
  glDisable(GL_BLEND);
  if (l.position >= 0) glDisableVertexAttribArray(l.position);
  if (l.texCoord >= 0) glDisableVertexAttribArray(l.texCoord);
}
