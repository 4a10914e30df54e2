/*
 * Sets up EGL one step at a time on the first request for a context and stops at the first step
 * that fails. The outcome stays in s_State, so later requests neither repeat the work nor retry a
 * failed setup, and s_Error keeps the reason that a skipped test prints. The pixel and error
 * readers go straight to GL, so they need the context to be current when they are called.
 */
#include "tests/support/gl_test.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <string>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace {
enum class State { kUntried, kReady, kFailed };
State s_State = State::kUntried;
std::string s_Error;

// Returns false so that a failed step can end MakeContext in one statement. eglGetError also
// resets the code it returns, so it is read once, here, straight after the failing call.
bool Fail(const std::string& why) {
  char code[32];
  snprintf(code, sizeof code, " (EGL error 0x%04X)", eglGetError());
  s_Error = why + code;
  s_State = State::kFailed;
  return false;
}

bool MakeContext() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Fail("eglGetPlatformDisplayEXT is missing");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return Fail("no surfaceless EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return Fail("eglInitialize failed");
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail("eglBindAPI failed");
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig can succeed and still match nothing, so the count is tested as well.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) return Fail("no pbuffer config");
  const EGLint surfaceAttribs[] = {EGL_WIDTH, 64, EGL_HEIGHT, 64, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
  if (surface == EGL_NO_SURFACE) return Fail("eglCreatePbufferSurface failed");
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return Fail("eglCreateContext failed");
  if (!eglMakeCurrent(display, surface, surface, context)) return Fail("eglMakeCurrent failed");
  s_State = State::kReady;
  return true;
}
}  // namespace

bool GlTest_EnsureContext(void) {
  if (s_State == State::kUntried) MakeContext();
  return s_State == State::kReady;
}

const char* GlTest_Error(void) { return s_Error.c_str(); }

u32 GlTest_ReadPixel(i32 x, i32 y) {
  u8 rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Red ends up in the top byte: opaque red, 255, 0, 0, 255, reads as 0xFF0000FF.
  return (static_cast<u32>(rgba[0]) << 24) | (static_cast<u32>(rgba[1]) << 16) | (static_cast<u32>(rgba[2]) << 8) |
         rgba[3];
}

u32 GlTest_TakeError(void) {
  u32 first = 0;
  // Each glGetError call hands back and clears one recorded error, so a single call could leave
  // others behind for the next check.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    if (!first) first = e;
  return first;
}
