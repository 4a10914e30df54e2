/*
 * Turns texture files held by the resource manager into GL textures, with one shared record per
 * loaded file. Texture_Load takes a file reference first, then returns the record already in the
 * file's user slot, or parses the file, uploads it and stores the new record there.
 * Texture_Release gives the reference back and deletes the GL texture and record only when that
 * freed the file, so the count lives in the resource, not in the TextureRecord.
 */
#include "source/fw/managers/rendermanager/texture.h"

#include <GLES2/gl2.h>

#include "source/fw/managers/rendermanager/texturefile.h"
#include "source/os/common/memory.h"

// S3TC internal formats (the GL's EXT_texture_compression_s3tc values).
enum : GLenum {
  TEXTURE_GL_DXT1 = 0x83F1,
  TEXTURE_GL_DXT3 = 0x83F2,
  TEXTURE_GL_DXT5 = 0x83F3,
  TEXTURE_GL_BAD_ENUM = 0x500,  // handed to the GL for unknown codes, which it rejects
};

struct TextureUpload {
  GLenum format;  // also the internal format
  GLenum type;
};

// Codes 6 to 8 carry type 0 because glCompressedTexImage2D takes no type.
static TextureUpload Texture_UploadFor(u32 code) {
  switch (code) {
    case 0: case 9: case 10: case 11: case 12: return {GL_RGBA, GL_UNSIGNED_BYTE};
    case 1: case 4: case 13: return {GL_RGB, GL_UNSIGNED_BYTE};
    case 2: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case 3: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case 5: return {GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case 6: return {TEXTURE_GL_DXT1, 0};
    case 7: return {TEXTURE_GL_DXT3, 0};
    case 8: return {TEXTURE_GL_DXT5, 0};
    default: return {TEXTURE_GL_BAD_ENUM, TEXTURE_GL_BAD_ENUM};
  }
}

TextureRecord* Texture_Create(u32 width, u32 height, u32 format, u32 thirdWord, const void* pixels) {
  TextureRecord* texture = static_cast<TextureRecord*>(MEMORY_ALLOC(sizeof(TextureRecord)));
  if (!texture) return nullptr;
  texture->width = width;
  texture->height = height;
  texture->thirdWord = thirdWord;
  texture->format = format;
  texture->pixels = pixels;
  texture->glName = 0;
  texture->resource = nullptr;

  // Rows are tightly packed, but GL's default alignment is 4: an RGB row 3 pixels wide is 9 bytes,
  // and GL would step 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLuint name = 0;
  glGenTextures(1, &name);
  texture->glName = name;
  glBindTexture(GL_TEXTURE_2D, name);
  // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  TextureUpload upload = Texture_UploadFor(format);
  GLsizei w = static_cast<GLsizei>(width);
  GLsizei h = static_cast<GLsizei>(height);
  if (format >= TEXTURE_FORMAT_DXT1 && format <= TEXTURE_FORMAT_DXT5) {
    // GL wants the exact byte count, and the IMG0 chunk may hold more than that.
    GLsizei bytes = static_cast<GLsizei>(TextureFile_ImageBytes(format, width, height));
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, upload.format, w, h, 0, bytes, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), w, h, 0, upload.format, upload.type, pixels);
  }
  return texture;
}

TextureRecord* Texture_Load(const char* name) {
  ResourceRecord* resource = Resource_Get(name);
  if (!resource) return nullptr;
  TextureRecord* shared = static_cast<TextureRecord*>(Resource_GetUserData(resource));
  // Resource_Get has already counted this caller's reference.
  if (shared) return shared;

  TextureHeader header;
  const u8* pixels = nullptr;
  if (TextureFile_Parse(Resource_GetData(resource), Resource_GetSize(resource), &header, &pixels, nullptr) != 0)
    return nullptr;
  TextureRecord* texture = Texture_Create(header.width, header.height, header.format, header.thirdWord, pixels);
  if (!texture) return nullptr;
  // Texture_Create leaves this NULL; without it Texture_Release would delete the texture while
  // other holders remain.
  texture->resource = resource;
  Resource_SetUserData(resource, texture);
  return texture;
}

i32 Texture_Release(TextureRecord* texture) {
  if (!texture) return 1;
  if (texture->resource && Resource_Release(texture->resource) == 0) return 1;
  GLuint name = texture->glName;
  glDeleteTextures(1, &name);
  Memory_Free(texture, g_DefaultHeap);
  return 1;
}

u32 Texture_GetName(const TextureRecord* texture) { return texture ? texture->glName : 0; }
