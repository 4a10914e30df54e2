// The data tool: writes the game folder's data/ tree from the project's own
// sources. Each kind of data is one step, registered from its own file with
// DATATOOL_STEP; steps run in name order so the output is deterministic.
#pragma once
#include <string>

struct DataToolContext {
  std::string sourceDir;  // the repository's data/ folder (authored sources)
  std::string outDir;     // the game folder's data/ tree
};

// A step returns 0 on success; anything else fails the build.
typedef int (*DataToolStepFn)(const DataToolContext& context);

int DataTool_RegisterStep(const char* name, DataToolStepFn fn);

// Helpers shared by the steps.
int DataTool_MakeDirs(const std::string& path);  // mkdir -p; 0 on success
int DataTool_WriteFile(const std::string& path, const void* data, size_t size);  // 0 on success

// A source error "name:line: reason" into `error` (when given); returns -1.
inline int DataTool_Fail(std::string* error, const char* name, int line, const std::string& reason) {
  if (error) *error = std::string(name) + ":" + std::to_string(line) + ": " + reason;
  return -1;
}

// A numbered level's compiler: parses and checks one source text, gives the
// bytes to store (pointing into storage of its own); 0, or -1 with `error`.
typedef int (*DataToolLevelFn)(const char* path, const std::string& text, int level, const void** bytes,
                               size_t* size, std::string* error);

// Compiles `<sourceDir>/<folder>/<name>1.txt` .. `<name><count>.txt` into
// `<outDir>/<name>1.dat` ..; the first level that fails stops the step with
// its message on stderr. 0 on success.
int DataTool_CompileLevels(const DataToolContext& context, const char* folder, const char* name, int count,
                           DataToolLevelFn compile);

#define DATATOOL_STEP(name, fn) \
  static const int s_DataToolStep_##fn = DataTool_RegisterStep(name, fn)
