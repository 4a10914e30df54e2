/*
 * Draws test quads through cached shader programs, reads pixels back for comparison and writes
 * scratch files for the loaders. The draw helpers work on whatever framebuffer and viewport the
 * caller has set up, and pixel reads go to the framebuffer bound at that moment, so a target must
 * stay bound from drawing to checking. Both draw helpers make their program current and switch
 * their vertex attributes off again afterwards. Texture files pass through the raw file writer
 * into one scratch folder per process, which is removed at exit.
 */
#include "tests/unit/render/render_helpers.h"

#include <GLES2/gl2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "tests/support/gl_test.h"
#include "tests/support/keep.h"

// The cache is keyed by the pair, such as "light+fade". A failed load is stored as null, so it is
// not tried again. Callers share the returned program, and uniforms set by one test are still
// there in the next.
ShaderProgram* RenderTest_Program(const std::string& vs, const std::string& fs) {
  static std::map<std::string, ShaderProgram*> programs;
  std::string key = vs + "+" + fs;
  auto found = programs.find(key);
  if (found != programs.end()) return found->second;
  ShaderProgram* program = Test_Keep(Shader_Create());
  std::string vsPath = "data/shaders/" + vs + ".vs";
  std::string fsPath = "data/shaders/" + fs + ".fs";
  if (Shader_Load(program, vsPath.c_str(), fsPath.c_str()) != 1) program = nullptr;
  programs[key] = program;
  return program;
}

void RenderTest_DrawSprite(ShaderProgram* program, u32 texture, float x0, float y0, float x1, float y1, float u0,
                           float v0, float u1, float v1, float texw, float texh, QuadColour c) {
  // Corner order as the sprite renderer writes it: top-left, bottom-left,
  // top-right, bottom-right, drawn as a strip.
  const float vertices[4][10] = {
      {x0, y0, 0.5f, 0.0f, u0, v0, c.r, c.g, c.b, c.a},
      {x0, y1, 0.5f, 0.0f, u0, v1, c.r, c.g, c.b, c.a},
      {x1, y0, 0.5f, 0.0f, u1, v0, c.r, c.g, c.b, c.a},
      {x1, y1, 0.5f, 0.0f, u1, v1, c.r, c.g, c.b, c.a},
  };
  Shader_Use(program);
  // Sets just the uniforms that sprite-style programs have in common. Others, such as the light's
  // position and strength, keep the values the caller gave them before this call.
  glUniform1f(Shader_GetUniformLocation(program, "lcdw"), 960.0f);
  glUniform1f(Shader_GetUniformLocation(program, "lcdh"), 544.0f);
  glUniform1f(Shader_GetUniformLocation(program, "texw"), texw);
  glUniform1f(Shader_GetUniformLocation(program, "texh"), texh);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(Shader_GetUniformLocation(program, "tex"), 0);
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
  // Offsets are in bytes within a 40-byte vertex of ten floats: four for position, two for texels
  // (from 4 * 4 = 16) and four for colour (from 6 * 4 = 24).
  struct Attribute { const char* name; GLint size; size_t offset; } attributes[] = {
      {"aPosition", 4, 0}, {"aTexCoord", 2, 16}, {"my_colour", 4, 24}};
  for (const Attribute& a : attributes) {
    GLint location = Shader_GetAttribLocation(program, a.name);
    // A program that does not use an attribute reports -1 for it, and that attribute is left out.
    if (location < 0) continue;
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), a.size, GL_FLOAT, GL_FALSE, 40,
                          reinterpret_cast<const void*>(a.offset));
  }
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  for (const Attribute& a : attributes) {
    GLint location = Shader_GetAttribLocation(program, a.name);
    if (location >= 0) glDisableVertexAttribArray(static_cast<GLuint>(location));
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDeleteBuffers(1, &buffer);
}

void RenderTest_Present(ShaderProgram* buffer, u32 texture, u32 size) {
  // The part of the texture in use: for size 1024, u = 0.9375 and v = 0.53125. Texture row 0 goes
  // to the bottom of the viewport, so the image is not flipped.
  const float u = 960.0f / static_cast<float>(size), v = 544.0f / static_cast<float>(size);
  const float quad[4][6] = {{-1, -1, 0, 1, 0, 0}, {-1, 1, 0, 1, 0, v}, {1, 1, 0, 1, u, v}, {1, -1, 0, 1, u, 0}};
  const u16 indices[6] = {0, 1, 2, 3, 0, 2};
  Shader_Use(buffer);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(Shader_GetUniformLocation(buffer, "tex"), 0);
  GLuint position = static_cast<GLuint>(Shader_GetAttribLocation(buffer, "position"));
  GLuint texCoord = static_cast<GLuint>(Shader_GetAttribLocation(buffer, "tex_coord"));
  // With no array buffer bound, the pointers below are taken as addresses in client memory, so
  // quad has to stay alive until the draw call.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableVertexAttribArray(position);
  glEnableVertexAttribArray(texCoord);
  glVertexAttribPointer(position, 4, GL_FLOAT, GL_FALSE, 24, &quad[0][0]);
  glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 24, &quad[0][4]);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
  glDisableVertexAttribArray(position);
  glDisableVertexAttribArray(texCoord);
}

// GL counts rows from the bottom, so drawing row 0 is GL row 543 and row 10 is 533.
u32 RenderTest_PixelAt(i32 x, i32 y) { return GlTest_ReadPixel(x, 543 - y); }

bool RenderTest_Near(u32 a, u32 b, u32 tolerance) {
  // Compares byte by byte, so a difference in one channel cannot carry into another: 0x80 against
  // 0x7F passes with tolerance 1.
  for (int shift = 0; shift < 32; shift += 8) {
    i32 ca = static_cast<i32>((a >> shift) & 0xFF), cb = static_cast<i32>((b >> shift) & 0xFF);
    if (static_cast<u32>(ca > cb ? ca - cb : cb - ca) > tolerance) return false;
  }
  return true;
}

std::string RenderTest_ScratchDir(void) {
  static std::string dir;
  if (dir.empty()) {
    dir = "/tmp/quelt_render_" + std::to_string(getpid());
    mkdir(dir.c_str(), 0755);
    // dir is static, so the lambda can use it without a capture. The handler is registered after
    // dir is constructed and therefore runs before dir is destroyed.
    atexit([] { (void)!system(("rm -rf '" + dir + "'").c_str()); });
  }
  return dir;
}

std::string RenderTest_WriteFile(const std::string& name, const std::string& bytes) {
  std::string path = RenderTest_ScratchDir() + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

std::string RenderTest_WriteTexture(const std::string& name, const TextureHeader& header,
                                    const std::vector<u8>& pixels) {
  // The string is sized for the whole file first, because the writer fills a buffer supplied by
  // the caller.
  std::string file(TextureFile_Size(static_cast<u32>(pixels.size())), '\0');
  TextureFile_Write(header, pixels.data(), static_cast<u32>(pixels.size()), reinterpret_cast<u8*>(file.data()),
                    static_cast<u32>(file.size()));
  return RenderTest_WriteFile(name, file);
}

bool RenderTest_HasS3tc(void) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && strstr(extensions, "GL_EXT_texture_compression_s3tc");
}
