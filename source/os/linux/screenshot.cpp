// PNG screenshots through libpng.
#include "source/os/linux/screenshot.h"

#include <GLES2/gl2.h>
#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "source/os/common/memory.h"

#define SCREENSHOT_MAX_FRAMES 256

static char s_Folder[512];
static u32 s_Frames[SCREENSHOT_MAX_FRAMES];
static u32 s_FrameCount = 0;

i32 Screenshot_Configure(const char* folder, const char* frames, char* error, u32 errorSize) {
  s_Folder[0] = 0;
  s_FrameCount = 0;
  if (!folder || !folder[0]) return 0;
  if (strlen(folder) >= sizeof s_Folder - 32) {
    snprintf(error, errorSize, "QUELT_SCREENSHOT: folder name too long");
    return -1;
  }
  const char* p = frames ? frames : "";
  while (*p) {
    char* end = nullptr;
    errno = 0;
    unsigned long frame = strtoul(p, &end, 10);
    if (end == p || errno || frame < 1 || frame > 99999 || (*end && *end != ',') ||
        s_FrameCount == SCREENSHOT_MAX_FRAMES) {
      snprintf(error, errorSize, "QUELT_SCREENSHOT_FRAMES: \"%s\" is not a list of up to %u frame numbers 1..99999",
               frames, SCREENSHOT_MAX_FRAMES);
      s_FrameCount = 0;
      return -1;
    }
    s_Frames[s_FrameCount++] = static_cast<u32>(frame);
    p = *end ? end + 1 : end;
  }
  if (mkdir(folder, 0755) != 0 && errno != EEXIST) {
    snprintf(error, errorSize, "QUELT_SCREENSHOT: cannot make %s: %s", folder, strerror(errno));
    s_FrameCount = 0;
    return -1;
  }
  snprintf(s_Folder, sizeof s_Folder, "%s", folder);
  return 0;
}

u32 Screenshot_IsWanted(u32 frame) {
  if (!s_Folder[0]) return 0;
  for (u32 i = 0; i < s_FrameCount; ++i)
    if (s_Frames[i] == frame) return 1;
  return 0;
}

i32 Screenshot_WritePng(const char* path, const u8* rgb, u32 width, u32 height) {
  FILE* file = fopen(path, "wb");
  if (!file) return -1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return -1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (u32 y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return fclose(file) == 0 ? 0 : -1;
}

i32 Screenshot_Capture(u32 frame, u32 width, u32 height) {
  if (!width || !height) return -1;
  size_t pixels = static_cast<size_t>(width) * height;
  u8* rgba = static_cast<u8*>(MEMORY_ALLOC(pixels * 4));
  u8* rgb = static_cast<u8*>(MEMORY_ALLOC(pixels * 3));
  i32 result = -1;
  if (rgba && rgb) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL rows run bottom to top; the image's run top to bottom.
    for (u32 y = 0; y < height; ++y) {
      const u8* src = rgba + static_cast<size_t>(height - 1 - y) * width * 4;
      u8* dst = rgb + static_cast<size_t>(y) * width * 3;
      for (u32 x = 0; x < width; ++x) memcpy(dst + x * 3, src + x * 4, 3);
    }
    char path[600];
    snprintf(path, sizeof path, "%s/frame_%05u.png", s_Folder, frame);
    result = Screenshot_WritePng(path, rgb, width, height);
    if (result != 0) fprintf(stderr, "quelt: cannot write screenshot %s\n", path);
  }
  if (rgba) Memory_FreePtr(rgba);
  if (rgb) Memory_FreePtr(rgb);
  return result;
}
