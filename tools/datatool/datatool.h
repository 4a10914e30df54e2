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

#define DATATOOL_STEP(name, fn) \
  static const int s_DataToolStep_##fn = DataTool_RegisterStep(name, fn)
