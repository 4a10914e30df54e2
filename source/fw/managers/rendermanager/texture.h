// Textures made from chunked texture files (see texturefile.h), shared
// through the resource manager: the resource's user slot holds the
// TextureRecord, and every Texture_Load counts one reference on the file.
// Main thread only (it owns the GL context).
#pragma once
#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "source/os/common/types.h"

struct TextureRecord {
  u32 width;
  u32 height;
  u32 thirdWord;
  u32 format;               // format code 0 to 13
  const void* pixels;       // IMG0 data inside the loaded file (not a copy)
  u32 glName;               // GL texture object
  ResourceRecord* resource; // the loaded file; NULL when not made from one
};

// Makes the record and the GL texture (nearest filtering, unpack alignment 1)
// and leaves the texture bound to GL_TEXTURE_2D.
TextureRecord* Texture_Create(u32 width, u32 height, u32 format, u32 thirdWord, const void* pixels);

// Loads or shares a texture file; NULL when the file is missing or is not a
// valid texture file (the file then stays loaded and referenced).
TextureRecord* Texture_Load(const char* name);

// Gives back one Texture_Load result (or a Texture_Create record); the GL
// texture goes with the last reference. Returns 1.
i32 Texture_Release(TextureRecord* texture);

// GL texture name, 0 for NULL.
u32 Texture_GetName(const TextureRecord* texture);
