/*
 * Lets the renderer draw into a texture instead of the screen. Creation builds a framebuffer
 * around a colour texture and puts back the binding it found. Bind and Unbind then enclose the
 * drawing, with the earlier framebuffer kept in the target between them. The result is reached by
 * the texture's GL name or through textureView, which carries the same name. The calls need a
 * current GL context.
 */
#include "source/fw/managers/rendermanager/rendertarget.h"

#include <GLES2/gl2.h>

#include "source/os/common/assert.h"
#include "source/os/common/memory.h"

static u32 RenderTarget_CurrentBinding(void) {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  return static_cast<u32>(bound);
}

RenderTarget* RenderTarget_Create(u32 width, u32 height, u32 pixelType, u32 withDepth) {
  RenderTarget* target = static_cast<RenderTarget*>(MEMORY_ALLOC(sizeof(RenderTarget)));
  if (!target) return nullptr;
  Memory_Set(target, 0, sizeof(RenderTarget));
  target->width = width;
  target->height = height;
  u32 previous = RenderTarget_CurrentBinding();

  GLuint framebuffer = 0, texture = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenTextures(1, &texture);
  target->framebuffer = framebuffer;
  target->colourTexture = texture;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter expects mipmaps; with one level only, the texture would be
  // incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The null pointer reserves storage without uploading pixels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
               pixelType, nullptr);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

  if (withDepth) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    target->depthRenderbuffer = depth;
    target->hasDepth = 1;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  ENGINE_ASSERT(status == GL_FRAMEBUFFER_COMPLETE, "Error creating rendertarget");
  glBindFramebuffer(GL_FRAMEBUFFER, previous);

  TextureRecord& view = target->textureView;
  view.width = width;
  view.height = height;
  view.thirdWord = 0;
  view.format = 0;
  view.pixels = nullptr;
  view.glName = texture;
  view.resource = nullptr;
  return target;
}

// Only one earlier binding is kept, so Bind calls on the same target must not nest: a second one
// would store the target's own framebuffer.
i32 RenderTarget_Bind(RenderTarget* target) {
  target->savedBinding = RenderTarget_CurrentBinding();
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  return 1;
}

i32 RenderTarget_Unbind(RenderTarget* target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target->savedBinding);
  // An Unbind without a new Bind therefore selects framebuffer 0.
  target->savedBinding = 0;
  return 1;
}

u32 RenderTarget_GetTexture(const RenderTarget* target) { return target ? target->colourTexture : 0; }
