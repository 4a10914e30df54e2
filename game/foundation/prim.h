// Vector drawing layer: fixed per-frame tables of quads, strips, one-pixel
// line segments, queued shape effects and the two beam line lists, turned
// into primitive batches where the sprite pass reaches them; the vector
// fade, the frame's preparation step and the counters the vector effects
// read. Coordinates are logical 480 x 272 units.
#pragma once
#include "source/os/common/types.h"

enum {
  PRIM_QUADS = 360,
  PRIM_STRIPS = 30,
  PRIM_STRIP_VERTICES = 200,
  PRIM_SEGMENTS = 2280,
  PRIM_SEGMENTS_DRAWN = 970,  // the line batch's size
  PRIM_SHAPE_EFFECTS = 10,
  PRIM_BEAMS = 360,
  PRIM_FLICKER_PIECES = 11,
};

struct QuadRecord {
  float x[4];
  float y[4];
  u32 colour;  // 0xAABBGGRR
  i32 used;
  float cachedSquaredLength;  // last line queued into this slot
  float cachedLength;
};

struct StripVertex {
  u32 colour;  // 0xAABBGGRR
  float x, y;
  u32 spare;
};

struct StripRecord {
  i32 used;
  i32 count;  // vertices the flush draws
  StripVertex vertices[PRIM_STRIP_VERTICES];
};

struct SegmentPoint {
  i16 x, y, z;
};

struct SegmentRecord {
  SegmentPoint p0, p1;
  i32 used;
  u32 colour;  // 0xRRGGBBAA
};

struct SegmentWobble {
  float a, b;
  i32 slot;
};

struct ShapeEffect {
  i32 used;
  i32 mode;
  i32 shape;
  float x, y;
  float scaleX, scaleY;
  float angle;
  u32 colour;
};

// One half of a beam line: a quad in QuadRecord corner order.
struct BeamHalf {
  float x[4];
  float y[4];
  u32 colour;
  i32 used;
  float value;
};

struct BeamEntry {
  BeamHalf half[2];  // left and right of the centre line
};

struct PrimState {
  QuadRecord quads[PRIM_QUADS];
  StripRecord strips[PRIM_STRIPS];
  i32 stripCursor;   // strip being built, 0..29
  i32 vertexCursor;  // next vertex of that strip; 0 = the next piece starts it
  SegmentRecord segments[PRIM_SEGMENTS];
  SegmentWobble wobble[PRIM_SEGMENTS];
  i32 segmentCursor;  // last slot written, -1 none since the last clear
  ShapeEffect shapeEffects[PRIM_SHAPE_EFFECTS];
  i32 shapeEffectIndex;
  BeamEntry beamGlow[PRIM_BEAMS];
  BeamEntry beamCore[PRIM_BEAMS];
  u32 fadeAlpha;  // 0..255
  i32 fadingIn;
  i32 fadingOut;
  u32 defaultStripColour;
  float sparkPosition;    // 0..10 in steps of 0.5
  i32 outlineRamp;        // 0..67
  float outlineSlideOffset;
  float outlineSlideDecrement;
  i32 outlineColourRamp;
  i32 frameFlag;  // raised and cleared, read by nothing
};
extern PrimState g_Prim;

void Prim_Init(void);  // the tables as at start-up

void Prim_QueueQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, u32 colour);
void Prim_QueueFilledRect(float x0, float y0, float x1, float y1, u32 colour);
i32 Prim_QueueLine(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale, i32 flag);
void Prim_QueueLightning(float x0, float y0, float x1, float y1, float jitter, u32 colour);
i32 Prim_QueueRing(float cx, float cy, float radiusX, float radiusY, u32 colour, float segments);
i32 Prim_QueueBeamGlow(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale,
                       float value);
i32 Prim_QueueBeamCore(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale,
                       float value);

void Prim_QueueStripSegment(float x0, float y0, float x1, float y1, float width, u32 colour, float widthScale);
void Prim_QueueZigzagSegments(float x0, float y0, float x1, float y1, float unused, u32 colour);
void Prim_QueueFlickerLine(float x0, float y0, float x1, float y1, float width, u32 colour);
void Prim_QueueZigzagStrip(float x0, float y0, float x1, float y1, float width, u32 colour);
void Prim_QueueStripQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                         u32 colour, i32 look);
// Ends the strip being built: the next piece starts the next strip.
void Prim_EndStrip(void);

i32 Prim_QueueSegment(i16 x0, i16 y0, i16 x1, i16 y1, u32 colour);
void Prim_QueueSegmentPale(i16 x0, i16 y0, i16 x1, i16 y1);
void Prim_QueueShapeEffect(i32 shape, float x, float y, float angle, float scaleX, float scaleY, u32 colour,
                           i32 mode);
void Prim_DrawDeathRings(void);
void Prim_SetMapOutlineSlide(float offset, float decrement);

void Prim_StartFadeOut(void);
void Prim_StartFadeIn(void);
void Prim_ResetFade(void);
void Prim_ClearBatches(void);
void Prim_ClearSegments(void);
void Prim_ResetSegments(void);
void Prim_ClearSegmentWobble(void);
void Prim_ResetFrameFlag(void);
void Prim_RaiseFrameFlag(void);
void Prim_PrepareFrame(void);

// The vector fade's step, as the quad flush takes it each frame.
void Prim_StepFade(void);

void Prim_FlushQuads(void);
void Prim_FlushStrips(void);
void Prim_FlushSegments(void);
void Scanline_Draw(i32 mode);
