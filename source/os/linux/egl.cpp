// EGL set-up and teardown.
#include "source/os/linux/egl.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

#include "source/os/linux/backend_ops.h"

// Builds the EGL objects in dependency order: display, configuration, surface, context, and last
// the binding to the calling thread. Both modes share this path and differ in where the display
// comes from, which attribute list is used and what kind of surface is made. A failure on the way
// tears down what exists through Egl_Destroy. The headless flag is remembered here because a later
// resize must know whether the surface is a pbuffer that has to be replaced.
static u32 s_Headless = 0;

static const EGLint s_ConfigAttributes[] = {
    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
    EGL_STENCIL_SIZE, 8, EGL_SAMPLE_BUFFERS, 0, EGL_NONE,
};
// The same configuration, on a pbuffer.
static const EGLint s_HeadlessConfigAttributes[] = {
    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
    EGL_STENCIL_SIZE, 8, EGL_SAMPLE_BUFFERS, 0, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE,
};
// The attribute asks for an OpenGL ES 2 context; without it EGL would default to version 1.
static const EGLint s_ContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

static i32 Egl_Fail(PlatformState* state, char* error, u32 errorSize, const char* what) {
  // The error code is read before Egl_Destroy, whose own EGL calls would overwrite it.
  snprintf(error, errorSize, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
  Egl_Destroy(state);
  return -1;
}

static EGLSurface Egl_CreatePbuffer(EGLDisplay display, EGLConfig config, u32 width, u32 height) {
  // A zero side is raised to 1, so a 0 by 720 window gets a 1 by 720 pbuffer.
  const EGLint attributes[] = {EGL_WIDTH, static_cast<EGLint>(width ? width : 1),
                               EGL_HEIGHT, static_cast<EGLint>(height ? height : 1), EGL_NONE};
  return eglCreatePbufferSurface(display, config, attributes);
}

i32 Egl_Create(PlatformState* state, u32 headless, char* error, u32 errorSize) {
  s_Headless = headless;
  if (headless) {
    state->display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  } else {
    void* native = Backend_Ops()->nativeDisplay(state->window);
    if (!native) {
      snprintf(error, errorSize, "no X11 window to draw into (is DISPLAY set?)");
      return -1;
    }
    state->display = eglGetDisplay(static_cast<EGLNativeDisplayType>(native));
  }
  if (state->display == EGL_NO_DISPLAY) return Egl_Fail(state, error, errorSize, "eglGetDisplay");
  if (!eglInitialize(state->display, &state->eglMajor, &state->eglMinor))
    return Egl_Fail(state, error, errorSize, "eglInitialize");
  // With no array to fill, this call only reports how many configurations there are.
  if (!eglGetConfigs(state->display, nullptr, 0, &state->configCount))
    return Egl_Fail(state, error, errorSize, "eglGetConfigs");
  EGLint chosen = 0;
  // EGL looks for window-capable configurations unless told otherwise, so the pbuffer list names
  // its surface type.
  const EGLint* attributes = headless ? s_HeadlessConfigAttributes : s_ConfigAttributes;
  if (!eglChooseConfig(state->display, attributes, &state->config, 1, &chosen))
    return Egl_Fail(state, error, errorSize, "eglChooseConfig");
  // eglChooseConfig also succeeds when nothing matches, so the count has to be checked, and there
  // is no EGL error code to report.
  if (chosen < 1) {
    snprintf(error, errorSize, "eglChooseConfig found no RGBA8888 configuration with depth 24 and stencil 8");
    Egl_Destroy(state);
    return -1;
  }
  if (headless) {
    state->surface = Egl_CreatePbuffer(state->display, state->config, state->width, state->height);
  } else {
    EGLNativeWindowType native = static_cast<EGLNativeWindowType>(Backend_Ops()->nativeWindow(state->window));
    state->surface = eglCreateWindowSurface(state->display, state->config, native, nullptr);
  }
  if (state->surface == EGL_NO_SURFACE)
    return Egl_Fail(state, error, errorSize, headless ? "eglCreatePbufferSurface" : "eglCreateWindowSurface");
  state->context = eglCreateContext(state->display, state->config, EGL_NO_CONTEXT, s_ContextAttributes);
  if (state->context == EGL_NO_CONTEXT) return Egl_Fail(state, error, errorSize, "eglCreateContext");
  if (!eglMakeCurrent(state->display, state->surface, state->surface, state->context))
    return Egl_Fail(state, error, errorSize, "eglMakeCurrent");
  // A real display paces the loop at its refresh rate; headless runs never wait.
  eglSwapInterval(state->display, headless ? 0 : 1);
  return 0;
}

// This also runs on a half-built state, so context and surface must hold their EGL_NO_ values
// before Egl_Create is called. Resetting the handles at the end makes a second call harmless.
void Egl_Destroy(PlatformState* state) {
  if (state->display != EGL_NO_DISPLAY) {
    // Unbinding comes first, since EGL puts off destroying a context or surface that is still
    // current.
    eglMakeCurrent(state->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (state->context != EGL_NO_CONTEXT) eglDestroyContext(state->display, state->context);
    if (state->surface != EGL_NO_SURFACE) eglDestroySurface(state->display, state->surface);
    eglTerminate(state->display);
    eglReleaseThread();
  }
  state->display = EGL_NO_DISPLAY;
  state->context = EGL_NO_CONTEXT;
  state->surface = EGL_NO_SURFACE;
  state->config = nullptr;
}

void Egl_ResizeSurface(PlatformState* state) {
  // Only a pbuffer has a fixed size that must be renewed here.
  if (!s_Headless || state->display == EGL_NO_DISPLAY || state->surface == EGL_NO_SURFACE) return;
  EGLSurface surface = Egl_CreatePbuffer(state->display, state->config, state->width, state->height);
  if (surface == EGL_NO_SURFACE) return;  // keep drawing into the old one
  // The new surface is made current before the old one goes, so the context is not left bound to a
  // destroyed surface.
  eglMakeCurrent(state->display, surface, surface, state->context);
  eglDestroySurface(state->display, state->surface);
  state->surface = surface;
}
