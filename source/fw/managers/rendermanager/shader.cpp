/*
 * Turns a pair of GLSL source files into one linked GL program and gives access to it. A caller
 * creates an empty record, has Shader_Load fill it, then looks up locations and makes the program
 * current for drawing. Loading takes both sources from the resource manager, compiles each and
 * links the two. Failure shows only in the return values. The GL calls need a current context.
 */
#include "source/fw/managers/rendermanager/shader.h"

#include <GLES2/gl2.h>

#include "source/os/common/memory.h"

ShaderProgram* Shader_Create(void) {
  ShaderProgram* program = static_cast<ShaderProgram*>(MEMORY_ALLOC(sizeof(ShaderProgram)));
  if (program) Memory_Set(program, 0, sizeof(ShaderProgram));
  return program;
}

// Reads an info log the GL has for us and drops it: nothing is shown.
static void Shader_DropLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length includes the terminator, so 1 stands for an empty log.
  if (length <= 1) return;
  char* log = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(length)));
  if (!log) return;
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log);
  else glGetShaderInfoLog(object, length, nullptr, log);
  Memory_Free(log, g_DefaultHeap);
}

// Always GLSL ES source: the files we ship are never precompiled binaries,
// whatever binary formats the driver lists.
u32 Shader_Compile(const void* source, u32 length, u32 type) {
  GLuint shader = glCreateShader(type);
  if (!shader) return 0;
  const GLchar* text = static_cast<const GLchar*>(source);
  GLint textLength = static_cast<GLint>(length);
  // The explicit length is needed because the source is a raw file image, which need not end in a
  // zero byte.
  glShaderSource(shader, 1, &text, &textLength);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  Shader_DropLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

i32 Shader_Load(ShaderProgram* program, const char* vertexFile, const char* fragmentFile) {
  if (!program) return -1;
  program->vertexSource = Resource_Get(vertexFile);
  program->fragmentSource = Resource_Get(fragmentFile);
  if (!program->vertexSource || !program->fragmentSource) return -1;

  program->vertexShader = Shader_Compile(Resource_GetData(program->vertexSource),
                                         Resource_GetSize(program->vertexSource), GL_VERTEX_SHADER);
  program->fragmentShader = Shader_Compile(Resource_GetData(program->fragmentSource),
                                           Resource_GetSize(program->fragmentSource), GL_FRAGMENT_SHADER);
  program->program = glCreateProgram();
  if (!program->program) return -1;
  // A failed compile is not checked here: its shader name is 0, the attach is refused, and the
  // link then fails for want of a stage, so one test covers both kinds of error.
  glAttachShader(program->program, program->vertexShader);
  glAttachShader(program->program, program->fragmentShader);
  glLinkProgram(program->program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program->program, GL_LINK_STATUS, &linked);
  if (linked) return 1;
  Shader_DropLog(program->program, true);
  glDeleteProgram(program->program);
  return -1;
}

// Needs a linked program. The result is -1 for a name the linker dropped as unused as well as for
// an unknown one.
i32 Shader_GetAttribLocation(const ShaderProgram* program, const char* name) {
  return glGetAttribLocation(program->program, name);
}

// Here too -1 means not active; the glUniform calls silently ignore that location.
i32 Shader_GetUniformLocation(const ShaderProgram* program, const char* name) {
  return glGetUniformLocation(program->program, name);
}

i32 Shader_Use(const ShaderProgram* program) {
  if (program) glUseProgram(program->program);
  return 1;
}
