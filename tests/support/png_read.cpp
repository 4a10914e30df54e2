/*
 * Decodes a PNG through libpng's simplified API, converting its pixels to 8-bit RGB; width and
 * height are written only on success.
 */
#include "tests/support/png_read.h"

#include <png.h>

std::vector<u8> TestPng_ReadRgb(const std::string& path, u32* width, u32* height) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<u8> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  *width = image.width;
  *height = image.height;
  return rgb;
}
