// Primitive batches: three untextured triangle layers, a line list, thirty
// triangle strips and the ship's textured trail strip. Callers append in
// logical 480 x 272 units (the trail in the 960 x 544 drawing space); the
// batches double positions into the drawing space and are flushed at fixed
// points of the frame.
#pragma once
#include "source/os/common/types.h"

struct ShaderProgram;

struct PlainVertex {
  float x, y, z, w;
  float r, g, b, a;
};
static_assert(sizeof(PlainVertex) == 32, "plain vertex is 32 bytes");

struct TexturedVertex {
  float x, y, z, w;
  float u, v;  // texels
  float r, g, b, a;
};
static_assert(sizeof(TexturedVertex) == 40, "textured vertex is 40 bytes");

enum {
  BATCH_TRIANGLE_LAYERS = 3,
  BATCH_LINES = 970,
  BATCH_STRIPS = 30,
  BATCH_STRIP_VERTICES = 500,
  BATCH_TRAIL_VERTICES = 500,
  BATCH_TRIANGLE_INDICES = 2520,
  BATCH_LINE_INDICES = 1940,
  BATCH_STRIP_INDICES = 500,
};

extern const i32 g_BatchTriangleCapacity[BATCH_TRIANGLE_LAYERS];  // 400, 150, 840

struct StripHeader {
  i32 open;
  i32 count;
};

struct BatchState {
  PlainVertex triangles0[400 * 3];
  PlainVertex triangles1[150 * 3];
  PlainVertex triangles2[840 * 3];
  i32 triangleCount[BATCH_TRIANGLE_LAYERS];
  PlainVertex lines[BATCH_LINES * 2];
  i32 lineCount;
  PlainVertex strips[BATCH_STRIPS][BATCH_STRIP_VERTICES];
  StripHeader stripHeaders[BATCH_STRIPS];
  i32 stripCursor;  // -1 after a reset, 0..29 while filling, 30 once all are used
  TexturedVertex trail[BATCH_TRAIL_VERTICES];
  i32 trailOpen;
  i32 trailCount;
  // GL objects, made by Batch_Init.
  u32 triangleBuffers[BATCH_TRIANGLE_LAYERS];
  u32 lineBuffer;
  u32 stripBuffers[BATCH_STRIPS];
  u32 trailBuffer;
  u32 triangleIndexBuffer, lineIndexBuffer, stripIndexBuffer;
  ShaderProgram* notexProgram;
  ShaderProgram* linesProgram;
};

extern BatchState g_Batch;

// The trail program's fixed sizes.
enum { TRAIL_LCDW = 960, TRAIL_LCDH = 544, TRAIL_TEXW = 256, TRAIL_TEXH = 512 };

void Batch_Init(void);
i32 Batch_AddTriangle(float x0, float y0, float x1, float y1, float x2, float y2, i32 layer, u32 colour0,
                      u32 colour1, u32 colour2, float depth);
i32 Batch_AddLine(float x0, float y0, float x1, float y1, i32 unused, u32 colour0, u32 colour1, float depth);
i32 Batch_BeginStrip(float x0, float y0, float x1, float y1, float x2, float y2, u32 colour0, u32 colour1,
                     u32 colour2, float blend, float depth);
i32 Batch_AddStripVertex(float x, float y, u32 colour);
void Batch_BeginTrailStrip(float x0, float y0, float x1, float y1, float x2, float y2, u32 colour0, u32 colour1,
                           u32 colour2, float value);
void Batch_AddTrailVertex(float x, float y, float u, float v, u32 colour);
void Batch_ResetAll(void);
void Batch_ResetLayer0(void);
u32 Batch_SwapColourBytes(u32 colour);
void Batch_SetPlainAttributes(ShaderProgram* program);
void Batch_SetTexturedAttributes(ShaderProgram* program);
void Batch_FlushTriangles(i32 layer);
void Batch_FlushStrips(void);
void Batch_FlushTrailStrip(void);
void Batch_FlushLines(void);

// Colour words: 0xRRGGBBAA (triangles, lines, Sprite_Create) and 0xAABBGGRR
// (strips, trail, Sprite_SetColour), each byte / 255.
void Colour_FromRGBA(u32 colour, float* rgba);
void Colour_FromABGR(u32 colour, float* rgba);
