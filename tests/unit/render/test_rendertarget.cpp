/*
 * Checks render targets on a live GL context: what creation puts in the record and the
 * framebuffer, how binding and unbinding nest, and what an incomplete target does. Bind stores the
 * framebuffer that was current in the target itself, and unbind puts it back, so the two calls
 * belong in pairs. An observer collects assert messages, which lets the tests tell a quiet
 * creation from a reported one.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/fw/managers/rendermanager/rendertarget.h"
#include "source/os/common/assert.h"
#include "tests/support/gl_test.h"
#include "tests/support/keep.h"

namespace {

std::vector<std::string> s_Asserts;
void RecordAssert(const char*, u32, const char* message) { s_Asserts.push_back(message); }

class RenderTargetTest : public GlContextTest {
 protected:
  void SetUp() override {
    GlContextTest::SetUp();
    s_Asserts.clear();
    Assert_SetObserver(RecordAssert);
  }
  void TearDown() override { Assert_SetObserver(nullptr); }
  static u32 Bound() {
    // Starts at -1 so that a query that writes nothing cannot pass for framebuffer 0, the window.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<u32>(bound);
  }
};

TEST_F(RenderTargetTest, CompleteAtTheGameSizesAndClearedToRed) {
  struct Case { u32 size; u32 depth; } cases[] = {{1024, 0}, {2048, 0}, {256, 1}};
  for (const Case& c : cases) {
    RenderTarget* target = Test_Keep(RenderTarget_Create(c.size, c.size, GL_UNSIGNED_BYTE, c.depth));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(s_Asserts.empty()) << c.size << ": " << (s_Asserts.empty() ? "" : s_Asserts[0]);
    EXPECT_EQ(target->width, c.size);
    EXPECT_EQ(target->hasDepth, c.depth);
    // The renderbuffer name can be any non-zero number, so only its presence is compared with the
    // depth flag.
    EXPECT_EQ(target->depthRenderbuffer != 0, c.depth != 0);
    EXPECT_NE(RenderTarget_GetTexture(target), 0u);
    const TextureRecord& view = target->textureView;
    EXPECT_EQ(view.glName, RenderTarget_GetTexture(target));
    EXPECT_EQ(view.width, c.size);
    EXPECT_EQ(view.height, c.size);
    EXPECT_EQ(view.format, 0u);
    EXPECT_EQ(view.pixels, nullptr);
    EXPECT_EQ(view.resource, nullptr);

    RenderTarget_Bind(target);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Reads two opposite corners, (0, 0) and for size 1024 (1023, 1023), to show that the clear
    // reached across the target. The word is RGBA, so this is opaque red.
    EXPECT_EQ(GlTest_ReadPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(GlTest_ReadPixel(static_cast<i32>(c.size) - 1, static_cast<i32>(c.size) - 1), 0xFF0000FFu);
    RenderTarget_Unbind(target);
  }
  EXPECT_EQ(GlTest_TakeError(), 0u);
}

TEST_F(RenderTargetTest, BindAndUnbindRestoreThePreviousFramebuffer) {
  RenderTarget* target = Test_Keep(RenderTarget_Create(64, 64, GL_UNSIGNED_BYTE, 0));
  RenderTarget* other = Test_Keep(RenderTarget_Create(64, 64, GL_UNSIGNED_BYTE, 0));
  ASSERT_EQ(Bound(), 0u) << "creation leaves the window's framebuffer bound";

  // Creation while another framebuffer is bound leaves that one bound.
  glBindFramebuffer(GL_FRAMEBUFFER, other->framebuffer);
  RenderTarget* third = Test_Keep(RenderTarget_Create(32, 32, GL_UNSIGNED_BYTE, 1));
  EXPECT_EQ(Bound(), other->framebuffer);

  // Bind / unbind from another target and from the window.
  struct Case { u32 before; } cases[] = {{other->framebuffer}, {0}, {third->framebuffer}};
  // Starting from another target, the saved name is that target's and is 0 again after the unbind.
  // Starting from the window it is 0 throughout, so there the Bound() checks carry the test.
  for (const Case& c : cases) {
    glBindFramebuffer(GL_FRAMEBUFFER, c.before);
    EXPECT_EQ(RenderTarget_Bind(target), 1);
    EXPECT_EQ(Bound(), target->framebuffer);
    EXPECT_EQ(target->savedBinding, c.before);
    EXPECT_EQ(RenderTarget_Unbind(target), 1);
    EXPECT_EQ(Bound(), c.before);
    EXPECT_EQ(target->savedBinding, 0u);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(RenderTargetTest, IncompleteTargetIsReportedAndStillMade) {
  // A zero-sized colour attachment is incomplete.
  RenderTarget* target = Test_Keep(RenderTarget_Create(0, 0, GL_UNSIGNED_BYTE, 0));
  ASSERT_NE(target, nullptr);
  // Has to stop the test on failure, because the next line reads element 0.
  ASSERT_EQ(s_Asserts.size(), 1u);
  EXPECT_EQ(s_Asserts[0], "Error creating rendertarget");
  EXPECT_EQ(Bound(), 0u);
  // Discards any GL error the zero-sized target raised, so it does not show up in a later error
  // check.
  GlTest_TakeError();
}

}  // namespace
