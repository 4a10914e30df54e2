// Frame render and present: the off-screen render target every frame is
// drawn into at twice the logical screen, the per-state drawing order, the
// background-picture fade, the pointer cursor, and the present quad that
// draws the target onto the window with the widescreen adjustment.
#pragma once
#include "source/os/common/types.h"

struct RenderTarget;
struct ShaderProgram;

// 1 when the configured window width is 1280 or more: the frame is drawn at
// 1920 x 1088 and textures come from the high-definition folder.
extern i32 g_HighDefinition;

enum BgFadeMode : i32 {
  BG_FADE_SET = 0,       // straight to 255
  BG_FADE_IN = 1,        // +40 a frame up to 255
  BG_FADE_OUT = 2,       // -40 a frame while above -480
  BG_FADE_HOLD = 3,      // left alone (the mode at start)
  BG_FADE_IN_SLOW = 4,   // +20 a frame
  BG_FADE_OUT_SLOW = 5,  // -20 a frame
};
enum { BG_FADE_MIN = -480, BG_FADE_MAX = 255, CURSOR_DEF = 83 };

extern i32 g_BgFade;      // the background picture's alpha, -480..255
extern i32 g_BgFadeMode;

// Where the frame lies in the target and how the present quad is shaped.
struct PresentGeometry {
  i32 regionWidth, regionHeight;
  i32 textureSize;
  i32 highDefinition;
  float scale;  // s: vertical extent of the quad in clip units
  float u, v;   // texture extent of the region
};

struct RenderBuffer {
  PresentGeometry geometry;
  RenderTarget* target;
  u32 vertexBuffer;
  u32 indexBuffer;
  ShaderProgram* program;
  i32 positionLocation, texCoordLocation, samplerLocation;
  float vertices[4 * 6];
};
extern RenderBuffer g_RenderBuffer;

// The geometry for a configured window size; a width or height that is not
// positive (a setting read as unsigned from a negative number included)
// gives the standard region and no widescreen stretch.
void Present_ComputeGeometry(u32 configWidth, u32 configHeight, i32 widescreen, PresentGeometry* out);
// The four present vertices (position x, y, z, w, then u, v) for a geometry.
void Present_BuildVertices(const PresentGeometry& geometry, float out[4 * 6]);
// One frame's step of the background fade.
void BgFade_Step(void);
// 1 when the pointer cursor is drawn this frame.
i32 Render_CursorWanted(void);

void Game_InitRenderBuffer(void);
