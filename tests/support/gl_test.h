// One OpenGL ES 2 context per test binary, on a surfaceless EGL display
// (Mesa's surfaceless platform with a small pbuffer), so GL tests need no
// window or display. Tests that need GL derive from GlContextTest or call
// GL_TEST_REQUIRE_CONTEXT(); both skip with the reason when EGL or the
// context is unavailable.
#pragma once
#include <gtest/gtest.h>

#include "source/os/common/types.h"

// Makes the context on first use and keeps it current for the rest of the
// process. true when a context is current.
bool GlTest_EnsureContext(void);

// Why the context could not be made ("" when it was).
const char* GlTest_Error(void);

// The pixel at (x, y) of the bound framebuffer as 0xRRGGBBAA.
u32 GlTest_ReadPixel(i32 x, i32 y);

// glGetError drained: the first error seen since the last call, 0 if none.
u32 GlTest_TakeError(void);

#define GL_TEST_REQUIRE_CONTEXT()                                          \
  do {                                                                     \
    if (!GlTest_EnsureContext()) GTEST_SKIP() << "no GL: " << GlTest_Error(); \
  } while (0)

class GlContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GL_TEST_REQUIRE_CONTEXT();
    GlTest_TakeError();
  }
};
