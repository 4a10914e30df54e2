/*
 * Exercises texture loading against a live GL context. The tests write small texture files or use
 * the shipped test card, load them, draw them over a 960 x 544 region of an offscreen target and
 * compare the pixels read back as RGBA words. Others follow the reference count shared by repeated
 * loads, and what becomes of short or unknown image data. Teardown inspects the global resource
 * map after each test, so a test has to release the textures it loads.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/fw/managers/rendermanager/texture.h"
#include "tests/support/gl_test.h"
#include "tests/support/keep.h"
#include "tests/unit/render/render_helpers.h"

namespace {

class TextureTest : public GlContextTest {
 protected:
  // Shader sources stay loaded for good; texture files must not.
  void TearDown() override {
    // The user slot of a resource holds the texture built from it, so a slot still set means a
    // missing Texture_Release. Records with an empty slot may stay in the map.
    for (const auto& [hash, record] : g_ResourceMap)
      EXPECT_EQ(Resource_GetUserData(record), nullptr) << "a texture stayed loaded";
  }
};

// Draws a whole texture over the drawing space into a render target and
// returns the target bound, for reading back.
RenderTarget* DrawIntoTarget(u32 texture, float texw, float texh) {
  // Created on the first call and reused by later ones, hence the clear below before each drawing.
  static RenderTarget* target = Test_Keep(RenderTarget_Create(1024, 1024, GL_UNSIGNED_BYTE, 0));
  RenderTarget_Bind(target);
  glViewport(0, 0, 960, 544);
  // With blending on, texels of partial alpha would be mixed with the clear colour and the
  // readback would not equal the file's bytes.
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  RenderTest_DrawSprite(RenderTest_Program("sprite", "sprite"), texture, 0, 0, 960, 544, 0, 0, texw, texh, texw, texh,
                        {1, 1, 1, 1});
  // Still bound here: the caller reads its pixels first and then has to call RenderTarget_Unbind.
  return target;
}

TEST_F(TextureTest, RgbaFileUploadsAndReadsBackThroughTheRenderTarget) {
  // 3 x 2 texels; the drawing space shows each as a 320 x 272 cell.
  const std::vector<u8> pixels = {255, 0,   0,   255, 0,  255, 0,  255, 0,   0,  255, 255,
                                  10,  20,  30,  40,  50, 60,  70, 80,  255, 255, 255, 0};
  std::string path = RenderTest_WriteTexture("rgba.tex", {3, 2, 77, TEXTURE_FORMAT_RGBA8}, pixels);
  TextureRecord* texture = Texture_Load(path.c_str());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 3u);
  EXPECT_EQ(texture->height, 2u);
  EXPECT_EQ(texture->thirdWord, 77u);
  EXPECT_EQ(texture->format, 0u);
  ASSERT_NE(texture->resource, nullptr);
  // The resource and the texture point at each other; this back link is how a later load of the
  // same file can find the existing texture.
  EXPECT_EQ(Resource_GetUserData(texture->resource), texture);
  // 40 is the 12-byte TEXR header, its 16 bytes of data and the 12-byte IMG0 header.
  EXPECT_EQ(texture->pixels, static_cast<const u8*>(Resource_GetData(texture->resource)) + 40)
      << "pixels point into the loaded file";
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<u32>(bound), Texture_GetName(texture)) << "the new texture stays bound";
  GLint unpack = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  // Rows in the file are packed. With GL's default alignment of 4, a 3-texel RGB8 row of 9 bytes
  // would be read as 12.
  EXPECT_EQ(unpack, 1);

  RenderTarget* target = DrawIntoTarget(Texture_GetName(texture), 3, 2);
  for (u32 i = 0; i < 6; ++i) {
    // Red goes in the top byte and alpha in the lowest: texel 3, {10, 20, 30, 40}, becomes
    // 0x0A141E28.
    u32 expected = (u32{pixels[i * 4]} << 24) | (u32{pixels[i * 4 + 1]} << 16) | (u32{pixels[i * 4 + 2]} << 8) |
                   pixels[i * 4 + 3];
    // Samples the middle of each cell, away from edges where filtering could mix neighbours. Texel
    // 4 is column 1, row 1, so it is read at (480, 408).
    i32 x = static_cast<i32>(i % 3) * 320 + 160, y = static_cast<i32>(i / 3) * 272 + 136;
    EXPECT_EQ(RenderTest_PixelAt(x, y), expected) << "texel " << i;
  }
  RenderTarget_Unbind(target);
  EXPECT_EQ(Texture_Release(texture), 1);
  EXPECT_EQ(GlTest_TakeError(), 0u);
}

TEST_F(TextureTest, SharedUntilTheLastRelease) {
  std::string path = RenderTest_WriteTexture("shared.tex", {1, 1, 0, TEXTURE_FORMAT_RGBA8}, {1, 2, 3, 4});
  // Replaces the 10 characters of "shared.tex" with capitals. Normalising lowers them again, so
  // both spellings name one resource.
  std::string spelledOtherwise = path.substr(0, path.size() - 10) + "SHARED.TEX";
  TextureRecord* first = Texture_Load(path.c_str());
  ASSERT_NE(first, nullptr);
  TextureRecord* second = Texture_Load(spelledOtherwise.c_str());
  EXPECT_EQ(second, first);
  // Each load takes its own reference on the resource, though both return the same texture record.
  EXPECT_EQ(first->resource->refCount, 2u);
  u32 name = Texture_GetName(first);
  // Texture_Release returns 1 here, on the last release and for null alike, so its result does not
  // tell whether the texture is gone; glIsTexture does.
  EXPECT_EQ(Texture_Release(second), 1);
  EXPECT_TRUE(glIsTexture(name)) << "one load still holds it";
  EXPECT_EQ(Texture_Release(first), 1);
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_EQ(Texture_Release(nullptr), 1);
  EXPECT_EQ(Texture_GetName(nullptr), 0u);
  EXPECT_EQ(Texture_Load((RenderTest_ScratchDir() + "/absent.tex").c_str()), nullptr);
}

TEST_F(TextureTest, CompressedSizesAreCheckedBeforeUpload) {
  if (!RenderTest_HasS3tc()) GTEST_SKIP() << "the GL has no S3TC";
  // DXT sizes count whole 4 x 4 blocks: 5 x 5 DXT1 takes 2 x 2 blocks of 8 bytes, 32 in all, and 8
  // x 4 DXT5 takes two of 16. RGB8 at 3 x 3 needs 27 bytes, so 26 is one short.
  struct Case { const char* name; u32 format, width, height, bytes; bool loads; } cases[] = {
      {"dxt1_5x5.tex", TEXTURE_FORMAT_DXT1, 5, 5, 32, true},
      {"dxt1_5x5_short.tex", TEXTURE_FORMAT_DXT1, 5, 5, 31, false},
      {"dxt5_8x4.tex", TEXTURE_FORMAT_DXT5, 8, 4, 32, true},
      {"dxt3_4x4_short.tex", TEXTURE_FORMAT_DXT3, 4, 4, 15, false},
      {"rgb_3x3_short.tex", TEXTURE_FORMAT_RGB8, 3, 3, 26, false},
  };
  for (const Case& c : cases) {
    std::string path = RenderTest_WriteTexture(c.name, {c.width, c.height, 0, c.format}, std::vector<u8>(c.bytes, 0));
    TextureRecord* texture = Texture_Load(path.c_str());
    EXPECT_EQ(texture != nullptr, c.loads) << c.name;
    // Also holds for the refused files: their data must be turned down before GL sees it, not by a
    // GL error.
    EXPECT_EQ(GlTest_TakeError(), 0u) << c.name;
    if (texture) {
      EXPECT_EQ(Texture_Release(texture), 1);
    } else {
      // A refused file stays loaded and referenced, as a file without its
      // chunks does; let it go here.
      std::string lower = path;
      ResourceRecord* resource = Resource_Get(lower.c_str());
      ASSERT_NE(resource, nullptr);
      // One reference is left from the refused load and one comes from the Resource_Get above, so
      // two releases follow and the second reports the last.
      EXPECT_EQ(resource->refCount, 2u);
      Resource_Release(resource);
      EXPECT_EQ(Resource_Release(resource), 1);
    }
  }
}

TEST_F(TextureTest, UnknownFormatGivesAnImagelessTexture) {
  std::string path = RenderTest_WriteTexture("code14.tex", {2, 2, 0, 14}, std::vector<u8>(16, 0xFF));
  TextureRecord* texture = Texture_Load(path.c_str());
  ASSERT_NE(texture, nullptr);
  EXPECT_NE(Texture_GetName(texture), 0u);
  // The load succeeds and a texture name exists; the GL error is the only sign that no image was
  // defined.
  EXPECT_EQ(GlTest_TakeError(), static_cast<u32>(GL_INVALID_ENUM));
  Texture_Release(texture);
}

// The data tool's test card, as shipped in the game folder, drawn into the
// render target and presented onto the window with the buffer program.
TEST_F(TextureTest, ShippedTestCardPresentsThroughTheBufferProgram) {
  // DXT1 is lossy and gets a wider tolerance; the comparison below adds 6 to both, giving 6 and
  // 18.
  struct Case { const char* file; u32 tolerance; bool needsS3tc; } cases[] = {
      {"data/textures/testcard/rgba.tex", 0, false},
      {"data/textures/testcard/dxt1.tex", 12, true},
  };
  ShaderProgram* buffer = RenderTest_Program("buffer", "buffer");
  ASSERT_NE(buffer, nullptr);
  for (const Case& c : cases) {
    if (c.needsS3tc && !RenderTest_HasS3tc()) continue;
    // The path is relative, so the test has to run from the folder that holds data.
    TextureRecord* card = Texture_Load(c.file);
    ASSERT_NE(card, nullptr) << c.file;
    ASSERT_EQ(card->width, 64u);
    ASSERT_EQ(card->height, 32u);
    RenderTarget* target = DrawIntoTarget(Texture_GetName(card), 64, 32);
    RenderTarget_Unbind(target);

    // Present: the 64 x 64 window shows the 960 x 544 region of the target.
    glViewport(0, 0, 64, 64);
    // Cleared to opaque black, so the transparent corner can read 0x00000000 only if the present
    // step wrote it.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RenderTest_Present(buffer, RenderTarget_GetTexture(target), 1024);

    // Window pixels (row 0 at the bottom): the card's first rows are its
    // colour bars, at the top of the window; its grey ramp is below them,
    // and its bottom-right corner is transparent.
    struct Probe { i32 x, y; u32 rgba; } probes[] = {
        {12, 52, 0xFFFF00FF}, {20, 52, 0x00FFFFFF}, {44, 52, 0xFF0000FF}, {60, 52, 0x000000FF},
        {2, 20, 0x060606FF},  {33, 20, 0x848484FF}, {60, 4, 0x00000000},
    };
    // The card's 32 rows fill 64 window rows, two each, counted from the top. Window y 52 is row
    // 11 from the top, card row 5; y 20 is card row 21.
    for (const Probe& p : probes) {
      u32 got = GlTest_ReadPixel(p.x, p.y);
      EXPECT_TRUE(RenderTest_Near(got, p.rgba, c.tolerance + 6))
          << c.file << " at " << p.x << "," << p.y << ": " << std::hex << got;
    }
    Texture_Release(card);
  }
  EXPECT_EQ(GlTest_TakeError(), 0u);
}

}  // namespace
