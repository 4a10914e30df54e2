// The sprite renderer: draws the sprite pool layer by layer into the render
// target, owns the sheets and full-screen pictures, the fifteen programs and
// the rule that picks one per sprite, the lights and ripples of the lit
// programs, the global sprite fade, and the points between layers where the
// batches, vector layer and text are flushed.
#pragma once
#include "game/foundation/batch.h"
#include "game/foundation/spritedefs.h"
#include "source/os/common/types.h"

struct ShaderProgram;
struct TextureRecord;

// The programs in the order they are built at start-up.
enum GameProgram {
  GAME_PROGRAM_SPRITE,
  GAME_PROGRAM_CLEAR,
  GAME_PROGRAM_FADE,
  GAME_PROGRAM_LIGHT,
  GAME_PROGRAM_TRAIL,
  GAME_PROGRAM_REDLIGHT,
  GAME_PROGRAM_WHITE,
  GAME_PROGRAM_BEEB,
  GAME_PROGRAM_MONO,
  GAME_PROGRAM_SEPIA,
  GAME_PROGRAM_FAROUT,
  GAME_PROGRAM_SPOOKY,
  GAME_PROGRAM_QUISTO,
  GAME_PROGRAM_EDGE,
  GAME_PROGRAM_BUFFER,
  GAME_PROGRAMS
};

struct GameProgramSource {
  const char* name;
  const char* vertexFile;
  const char* fragmentFile;
};
extern const GameProgramSource g_GameProgramSources[GAME_PROGRAMS];

// Uniform and attribute locations, looked up once per program.
struct ProgramLocations {
  i32 lcdw, lcdh, texw, texh, tex;
  i32 aPosition, aTexCoord, myColour;
  i32 strength, lightPosition;
  i32 position, texCoord;  // the buffer program's
};

enum { LIGHTS = 5, RIPPLES = 5, TILE_RUN = 221 };

struct RippleRecord {
  float x, y;  // logical units
  i32 strength;
  i32 largest;  // the largest strength this slot ever held
};

// What the last pass drew, kept for inspection: one entry per draw call or
// flush, in order.
enum SpriteDrawKind {
  SPRITE_DRAW_SPRITE,
  SPRITE_DRAW_TILE_RUN,  // id = the run's first id
  SPRITE_DRAW_TEXT,
  SPRITE_DRAW_TRAIL_AND_QUADS,
  SPRITE_DRAW_STRIPS_AND_SEGMENTS,
};
struct SpriteDrawRecord {
  i16 kind;
  i16 id;
  i16 program;  // GameProgram current at the draw, -1 none
  i16 layer;
};
enum { SPRITE_DRAW_LOG = 1024 };

struct SpriteRendererState {
  i32 recordedMode;    // -1 none
  i32 currentProgram;  // GameProgram, -1 none
  i32 boundSheet;      // -1 none
  i32 currentPicture;  // -1 none
  i32 currentTrail;
  i32 bucketCounts[10];
  i16 buckets[10][770];
  i32 everBucketed;
  float lightPositions[LIGHTS][4];
  float lightStrengths[LIGHTS];
  float globalStrength;
  float quistoStrength;
  float lightX, lightY;  // this frame's light point
  RippleRecord ripples[RIPPLES];
  i32 rippleCount;
  float fadeAlpha;
  i32 fadingIn, fadingOut;
  i32 tileRunOpen, tileRunFirst;
  char textureRoot[32];
  SpriteDrawRecord drawLog[SPRITE_DRAW_LOG];
  i32 drawCount;
  // GL side, made by Sprite_InitRenderer.
  i32 glReady;
  ShaderProgram* programs[GAME_PROGRAMS];
  ProgramLocations locations[GAME_PROGRAMS];
  TextureRecord* sheetTextures[SPRITE_SHEETS];
  float sheetUniforms[SPRITE_SHEETS][4];
  u32 spriteBuffer, spriteIndexBuffer;
  u32 tileBuffer, tileIndexBuffer;
  u32 immediateBuffer, immediateIndexBuffer;
};

extern SpriteRendererState g_SpriteRenderer;
extern TexturedVertex g_SpriteVertices[770 * 4];  // one block of four per sprite id
extern float g_VertexW;

void Sprite_InitRenderer(void);
void SpriteSheet_Load(i32 sheet);
void SpriteSheet_LoadWorld(i32 variant);
void SpriteSheet_LoadExplosion(i32 alternative);
void SpriteSheet_LoadTrail(i32 trail);
void Screen_Load(i32 picture);
void GameShader_Use(i32 mode);
void GameShader_BindSheet(i32 sheet, i32 force);
void GameShader_UpdateLights(float lx, float ly, i32 dim);
void Sprite_BindVertexBuffer(u32 buffer);
void Sprite_RestoreProgram(void);
void Sprite_RenderAll(void);
void Sprite_DrawImmediate(i32 definition, i32 x, i32 y, i32 w, i32 h);
void Sprite_StartFadeOut(void);
void Sprite_StartFadeIn(void);
void Sprite_StopFade(void);
void Ripple_Add(float x, float y, i32 strength);
void Ripple_Clear(void);

// Pieces of the pass, exposed for the drawing code and its tests.
void Light_Transform(float px, float py, float* lx, float* ly);
// The alpha the full-screen picture (definition SPRITE_DEF_PICTURE) is
// drawn with, from the sprite's own: while a tutorial page is shown it
// follows the background fade.
enum { SPRITE_DEF_PICTURE = 0 };
float Sprite_PictureAlpha(float alpha);
// The four vertices of sprite id into its block of g_SpriteVertices.
void Sprite_BuildQuad(i32 id, float z);
// The file name of a sheet, picture or trail under the texture root.
void SpriteSheet_Path(char* out, u32 size, const char* folder, const char* name);
