// Screenshots of the presented window image (QUELT_SCREENSHOT=DIR with
// QUELT_SCREENSHOT_FRAMES=1,25,100): DIR/frame_00025.png, taken just before
// the swap of those frames.
#pragma once
#include "source/os/common/types.h"

// 0, or -1 with the reason. A null or empty folder takes no screenshots.
i32 Screenshot_Configure(const char* folder, const char* frames, char* error, u32 errorSize);
u32 Screenshot_IsWanted(u32 frame);
// Reads the current GL framebuffer (width x height) and writes the PNG.
i32 Screenshot_Capture(u32 frame, u32 width, u32 height);
// Writes an RGB image, rows top to bottom; 0 or -1.
i32 Screenshot_WritePng(const char* path, const u8* rgb, u32 width, u32 height);
