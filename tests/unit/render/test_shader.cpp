#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/fw/managers/rendermanager/shader.h"
#include "source/fw/managers/rendermanager/texture.h"
#include "tests/support/gl_test.h"
#include "tests/support/keep.h"
#include "tests/unit/render/render_helpers.h"

namespace {

class ShaderTest : public GlContextTest {};

enum Names { kSprite, kLit, kRipple, kBuffer, kPlain };

struct ProgramCase {
  const char* vs;
  const char* fs;
  Names names;
};

// Every program the game builds, with the names it looks up in it.
const ProgramCase kPrograms[] = {
    {"sprite", "sprite", kSprite}, {"clear", "clear", kSprite},   {"light", "fade", kLit},
    {"light", "light", kLit},      {"trail", "trail", kSprite},   {"light", "redlight", kRipple},
    {"white", "white", kSprite},   {"beeb", "beeb", kSprite},     {"beeb", "mono", kSprite},
    {"beeb", "sepia", kSprite},    {"beeb", "farout", kSprite},   {"beeb", "spooky", kSprite},
    {"quisto", "quisto", kLit},    {"edge", "edge", kSprite},     {"buffer", "buffer", kBuffer},
    {"notex", "notex", kPlain},    {"lines", "lines", kPlain},
};

TEST_F(ShaderTest, EveryProgramLinksWithEveryNameItIsAskedFor) {
  for (const ProgramCase& c : kPrograms) {
    SCOPED_TRACE(std::string(c.vs) + ".vs + " + c.fs + ".fs");
    ShaderProgram* program = RenderTest_Program(c.vs, c.fs);
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program->vertexShader, 0u);
    EXPECT_NE(program->fragmentShader, 0u);
    std::vector<const char*> attributes, uniforms;
    switch (c.names) {
      case kSprite: case kLit: case kRipple:
        attributes = {"aPosition", "aTexCoord", "my_colour"};
        uniforms = {"lcdw", "lcdh", "texw", "texh", "tex"};
        if (c.names == kLit) uniforms.insert(uniforms.end(), {"strength", "lightPosition"});
        if (c.names == kRipple)
          uniforms.insert(uniforms.end(), {"strength", "lightPosition", "strength[4]", "lightPosition[4]"});
        break;
      case kBuffer:
        attributes = {"position", "tex_coord"};
        uniforms = {"tex"};
        break;
      case kPlain:
        attributes = {"in_position", "my_colour"};
        break;
    }
    for (const char* name : attributes) EXPECT_NE(Shader_GetAttribLocation(program, name), -1) << name;
    for (const char* name : uniforms) EXPECT_NE(Shader_GetUniformLocation(program, name), -1) << name;
  }
  EXPECT_EQ(GlTest_TakeError(), 0u);
}

// While a colour-filter cheat is on, the filter program is drawn through the
// locations last looked up in another sprite-style program, so every
// sprite-style program must place the shared names alike.
TEST_F(ShaderTest, SpriteStyleProgramsShareTheirLocations) {
  const char* attributes[] = {"aPosition", "aTexCoord", "my_colour"};
  const char* uniforms[] = {"lcdw", "lcdh", "texw", "texh", "tex"};
  ShaderProgram* sprite = RenderTest_Program("sprite", "sprite");
  ASSERT_NE(sprite, nullptr);
  for (const ProgramCase& c : kPrograms) {
    if (c.names != kSprite && c.names != kLit && c.names != kRipple) continue;
    ShaderProgram* program = RenderTest_Program(c.vs, c.fs);
    ASSERT_NE(program, nullptr) << c.fs;
    for (const char* name : attributes)
      EXPECT_EQ(Shader_GetAttribLocation(program, name), Shader_GetAttribLocation(sprite, name)) << c.fs << " " << name;
    for (const char* name : uniforms)
      EXPECT_EQ(Shader_GetUniformLocation(program, name), Shader_GetUniformLocation(sprite, name))
          << c.fs << " " << name;
  }
}

TEST_F(ShaderTest, ProgramsSharingASourceFileLoadItOnce) {
  ShaderProgram* light = RenderTest_Program("light", "light");
  ShaderProgram* fade = RenderTest_Program("light", "fade");
  ASSERT_NE(light, nullptr);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(light->vertexSource, fade->vertexSource);
  EXPECT_NE(light->vertexShader, fade->vertexShader);
  EXPECT_GE(light->vertexSource->refCount, 2u);
}

TEST_F(ShaderTest, FailuresGiveMinusOne) {
  const std::string good_vs = "attribute vec4 p; void main() { gl_Position = p; }";
  const std::string good_fs = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";
  // Sources without a terminating zero compile: the length is passed.
  std::string vs = RenderTest_WriteFile("good.vs", good_vs);
  std::string fs = RenderTest_WriteFile("good.fs", good_fs);
  std::string badVs = RenderTest_WriteFile("bad.vs", "attribute vec4 p; void main() { gl_Position = p }");
  std::string badFs = RenderTest_WriteFile("bad.fs", "void main() { gl_FragColor = vec3(1.0); }");
  // Both compile but the fragment side reads a varying nobody writes.
  std::string unlinkable = RenderTest_WriteFile("unlinkable.fs",
                                                "precision mediump float; varying vec4 nowhere;"
                                                "void main() { gl_FragColor = nowhere; }");
  std::string missing = RenderTest_ScratchDir() + "/missing.vs";

  struct Case { const char* what; std::string vs, fs; i32 result; bool vsCompiled, fsCompiled; } cases[] = {
      {"good pair", vs, fs, 1, true, true},
      {"vertex syntax error", badVs, fs, -1, false, true},
      {"fragment type error", vs, badFs, -1, true, false},
      {"link error", vs, unlinkable, -1, true, true},
      {"missing vertex file", missing, fs, -1, false, false},
  };
  for (const Case& c : cases) {
    ShaderProgram* program = Test_Keep(Shader_Create());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->program, 0u);
    EXPECT_EQ(Shader_Load(program, c.vs.c_str(), c.fs.c_str()), c.result) << c.what;
    EXPECT_EQ(program->vertexShader != 0, c.vsCompiled) << c.what;
    EXPECT_EQ(program->fragmentShader != 0, c.fsCompiled) << c.what;
    if (c.result == -1 && program->program) {
      // The record keeps the deleted name, and using it is a GL error, not a crash.
      EXPECT_FALSE(glIsProgram(program->program)) << c.what;
      GlTest_TakeError();
      EXPECT_EQ(Shader_Use(program), 1);
      EXPECT_NE(GlTest_TakeError(), 0u) << c.what << ": the deleted name still goes to the GL";
    }
    GlTest_TakeError();
  }
  EXPECT_EQ(Shader_Compile("void main() { }", 15, GL_VERTEX_SHADER) != 0, true);
  EXPECT_EQ(Shader_Compile("void main() {", 13, GL_VERTEX_SHADER), 0u);
  // A NULL record leaves the current program alone.
  ShaderProgram* sprite = RenderTest_Program("sprite", "sprite");
  ASSERT_NE(sprite, nullptr);
  Shader_Use(sprite);
  EXPECT_EQ(Shader_Use(nullptr), 1);
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(static_cast<u32>(current), sprite->program);
}

// What the programs draw: a 2 x 2 sheet drawn over the top-left quarter of
// the 960 x 544 drawing space, through the render target.
class ShaderDrawTest : public ShaderTest {
 protected:
  void SetUp() override {
    ShaderTest::SetUp();
    if (IsSkipped()) return;
    static RenderTarget* target = Test_Keep(RenderTarget_Create(1024, 1024, GL_UNSIGNED_BYTE, 0));
    m_target = target;
    RenderTarget_Bind(m_target);
    glViewport(0, 0, 960, 544);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // First row: red, green; second row: blue, a brown (200, 100, 50).
    const u8 texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 200, 100, 50, 255};
    m_sheet = Texture_Create(2, 2, 0, 0, texels);
  }
  void TearDown() override {
    if (m_target) RenderTarget_Unbind(m_target);
    Texture_Release(m_sheet);
  }
  RenderTarget* m_target = nullptr;
  TextureRecord* m_sheet = nullptr;
};

TEST_F(ShaderDrawTest, SpriteMapsTheDrawingSpaceAndTexels) {
  ShaderProgram* sprite = RenderTest_Program("sprite", "sprite");
  ASSERT_NE(sprite, nullptr);
  // Texels counted in a 4 x 4 sheet: the 2 x 2 texture's texel 1 spans 2..4.
  RenderTest_DrawSprite(sprite, Texture_GetName(m_sheet), 0, 0, 480, 272, 0, 0, 4, 4, 4, 4, {1, 1, 1, 1});
  struct Case { i32 x, y; u32 rgba; } cases[] = {
      {10, 10, 0xFF0000FF},   // top-left of the sheet at the top-left of the screen
      {470, 10, 0x00FF00FF},  // first row, second texel
      {10, 262, 0x0000FFFF},  // second row below it
      {470, 262, 0xC86432FF},
      {490, 10, 0x00000000},  // outside the quad
      {10, 282, 0x00000000},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(RenderTest_Near(RenderTest_PixelAt(c.x, c.y), c.rgba, 1))
        << std::hex << RenderTest_PixelAt(c.x, c.y) << " at " << std::dec << c.x << "," << c.y;
  // The vertex colour multiplies.
  RenderTest_DrawSprite(sprite, Texture_GetName(m_sheet), 0, 0, 480, 272, 0, 0, 4, 4, 4, 4, {0.5f, 1, 1, 1});
  EXPECT_TRUE(RenderTest_Near(RenderTest_PixelAt(10, 10), 0x800000FF, 1));
}

TEST_F(ShaderDrawTest, ColourFilters) {
  // Each program draws the brown texel (200, 100, 50) in white.
  struct Case { const char* vs; const char* fs; QuadColour colour; u32 rgba; u32 tolerance; } cases[] = {
      {"sprite", "sprite", {1, 1, 1, 1}, 0xC86432FF, 1},
      {"beeb", "beeb", {1, 1, 1, 1}, 0xFF0000FF, 0},
      {"beeb", "mono", {1, 1, 1, 1}, 0x7C7C7CFF, 2},
      {"beeb", "sepia", {1, 1, 1, 1}, 0xA59372FF, 3},
      {"clear", "clear", {0, 1, 0, 1}, 0x00FF00FF, 0},
      {"white", "white", {0.5f, 0.5f, 0.5f, 1}, 0xFFE2B0FF, 2},
  };
  for (const Case& c : cases) {
    ShaderProgram* program = RenderTest_Program(c.vs, c.fs);
    ASSERT_NE(program, nullptr) << c.fs;
    RenderTest_DrawSprite(program, Texture_GetName(m_sheet), 0, 0, 960, 544, 1, 1, 1, 1, 2, 2, c.colour);
    u32 got = RenderTest_PixelAt(480, 272);
    EXPECT_TRUE(RenderTest_Near(got, c.rgba, c.tolerance)) << c.fs << ": " << std::hex << got;
  }
}

TEST_F(ShaderDrawTest, LitProgramsBrightenAroundTheLight) {
  struct Case { const char* vs; const char* fs; } cases[] = {{"light", "light"}, {"light", "fade"}, {"quisto", "quisto"}};
  for (const Case& c : cases) {
    ShaderProgram* program = RenderTest_Program(c.vs, c.fs);
    ASSERT_NE(program, nullptr) << c.fs;
    Shader_Use(program);
    // Light space: x -1..1, y -0.5..0.5; light at the screen's left edge, mid-height.
    glUniform4f(Shader_GetUniformLocation(program, "lightPosition"), -1.0f, 0.0f, 0.0f, 0.0f);
    glUniform1f(Shader_GetUniformLocation(program, "strength"), 1.0f);
    RenderTest_DrawSprite(program, Texture_GetName(m_sheet), 0, 0, 960, 544, 1, 1, 1, 1, 2, 2, {1, 1, 1, 1});
    u32 nearLight = RenderTest_PixelAt(5, 272) >> 24, farAway = RenderTest_PixelAt(955, 272) >> 24;
    EXPECT_GT(nearLight, farAway + 40) << c.fs;
    glUniform1f(Shader_GetUniformLocation(program, "strength"), 0.0f);
    RenderTest_DrawSprite(program, Texture_GetName(m_sheet), 0, 0, 960, 544, 1, 1, 1, 1, 2, 2, {1, 1, 1, 1});
    EXPECT_LT(RenderTest_PixelAt(5, 272) >> 24, nearLight) << c.fs << ": strength 0 takes the light away";
  }
}

TEST_F(ShaderDrawTest, RippleRingTintsRed) {
  ShaderProgram* program = RenderTest_Program("light", "redlight");
  ASSERT_NE(program, nullptr);
  Shader_Use(program);
  // Ripple 0 at the screen centre, half way through (ring radius 0.45 light
  // units, 216 pixels); the other four far away with strength 0.
  const float strengths[5] = {0.5f, 0, 0, 0, 0};
  const float positions[20] = {0, 0, 0, 0, 1000, 1000, 0, 0, 1000, 1000, 0, 0, 1000, 1000, 0, 0, 1000, 1000, 0, 0};
  glUniform1fv(Shader_GetUniformLocation(program, "strength"), 5, strengths);
  glUniform4fv(Shader_GetUniformLocation(program, "lightPosition"), 5, positions);
  RenderTest_DrawSprite(program, Texture_GetName(m_sheet), 0, 0, 960, 544, 0.5f, 0.5f, 0.5f, 0.5f, 2, 2,
                        {0.2f, 0.2f, 0.2f, 1});
  // On the ring (216 pixels right of the centre) red is added; at the centre not.
  u32 onRing = RenderTest_PixelAt(480 + 216, 272), centre = RenderTest_PixelAt(480, 272);
  EXPECT_GT(onRing >> 24, (centre >> 24) + 60) << std::hex << onRing << " " << centre;
  EXPECT_EQ(GlTest_TakeError(), 0u);
}

}  // namespace
