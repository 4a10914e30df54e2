// The off-screen render target: a framebuffer with an RGBA colour texture
// and an optional 16-bit depth buffer. Main thread only.
#pragma once
#include "source/fw/managers/rendermanager/texture.h"
#include "source/os/common/types.h"

struct RenderTarget {
  u32 width;
  u32 height;
  u32 framebuffer;
  u32 depthRenderbuffer;  // 0 without depth
  u32 savedBinding;       // framebuffer bound before the last Bind; 0 after Unbind
  u32 hasDepth;
  u32 colourTexture;
  TextureRecord textureView;  // describes the colour texture (format 0, no pixels, no resource)
};

// Makes the target (cleared to opaque red) and leaves the caller's
// framebuffer bound. An incomplete framebuffer goes to the assertion hook
// as "Error creating rendertarget"; the target is returned all the same.
RenderTarget* RenderTarget_Create(u32 width, u32 height, u32 pixelType, u32 withDepth);

// Bind remembers the current framebuffer and binds the target's; Unbind
// binds the remembered one again. Neither touches the viewport. Return 1.
i32 RenderTarget_Bind(RenderTarget* target);
i32 RenderTarget_Unbind(RenderTarget* target);

u32 RenderTarget_GetTexture(const RenderTarget* target);
