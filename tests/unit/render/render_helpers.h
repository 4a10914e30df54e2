// Drawing helpers for the render tests: programs from the game's shipped
// data/shaders/ (tests run in the game folder), quads in the 960 x 544
// drawing space, pixel checks and scratch texture files.
#pragma once
#include <string>
#include <vector>

#include "source/fw/managers/rendermanager/shader.h"
#include "source/fw/managers/rendermanager/texturefile.h"
#include "source/os/common/types.h"

// The program of data/shaders/<vs>.vs and <fs>.fs, loaded once per process;
// NULL when it does not load.
ShaderProgram* RenderTest_Program(const std::string& vs, const std::string& fs);

struct QuadColour {
  float r, g, b, a;
};

// Draws the rectangle (x0, y0)-(x1, y1) of the drawing space with a
// sprite-style program, texels (u0, v0)-(u1, v1) of a texw x texh sheet,
// the given texture bound to unit 0 and one vertex colour.
void RenderTest_DrawSprite(ShaderProgram* program, u32 texture, float x0, float y0, float x1, float y1, float u0,
                           float v0, float u1, float v1, float texw, float texh, QuadColour colour);

// Draws the 960 x 544 region of a size x size render target texture over
// the whole viewport with the buffer program, as the frame's present does.
void RenderTest_Present(ShaderProgram* buffer, u32 texture, u32 size);

// A pixel of the bound framebuffer given in drawing-space coordinates (y
// down from the top of a 544-high region).
u32 RenderTest_PixelAt(i32 x, i32 y);

// true when every channel of two 0xRRGGBBAA words is within tolerance.
bool RenderTest_Near(u32 a, u32 b, u32 tolerance);

// A lower-case scratch folder of this process (resource names are lower cased).
std::string RenderTest_ScratchDir(void);

// Writes a texture file through the shared writer and returns its path.
std::string RenderTest_WriteTexture(const std::string& name, const TextureHeader& header,
                                    const std::vector<u8>& pixels);

// Writes raw bytes and returns the path.
std::string RenderTest_WriteFile(const std::string& name, const std::string& bytes);

// true when the GL offers S3TC textures.
bool RenderTest_HasS3tc(void);
