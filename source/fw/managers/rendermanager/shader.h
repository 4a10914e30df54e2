// Shader programs built from a GLSL ES vertex (.vs) and fragment (.fs)
// source file pair. The sources come through the resource manager, so a file
// several programs name is loaded once. Programs live for the whole run.
// Main thread only.
#pragma once
#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "source/os/common/types.h"

struct ShaderProgram {
  u32 program;
  u32 vertexShader;    // 0 when its compile failed
  u32 fragmentShader;  // 0 when its compile failed
  ResourceRecord* vertexSource;
  ResourceRecord* fragmentSource;
};

// A zeroed record.
ShaderProgram* Shader_Create(void);

// Compiles and links the pair. 1 on success, -1 on failure (a missing file,
// a compile or link error; the record then keeps the deleted program name).
i32 Shader_Load(ShaderProgram* program, const char* vertexFile, const char* fragmentFile);

// Compiles length bytes of GLSL ES source (no terminator needed) as type
// (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER). The GL shader name, 0 on failure.
u32 Shader_Compile(const void* source, u32 length, u32 type);

i32 Shader_GetAttribLocation(const ShaderProgram* program, const char* name);
i32 Shader_GetUniformLocation(const ShaderProgram* program, const char* name);

// Makes the program current; NULL leaves the current program alone. Returns 1.
i32 Shader_Use(const ShaderProgram* program);
