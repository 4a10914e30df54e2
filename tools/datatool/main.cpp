// quelt_datatool --source <repo>/data --out <game>/data [--only <step>]
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/datatool/datatool.h"

namespace {
struct Step {
  const char* name;
  DataToolStepFn fn;
};
// Steps register while static objects are being initialised, and the order between source files is
// not fixed. A local static is built on first use, so the list exists whichever file registers
// first.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}
}  // namespace

// Keeps the name pointer without copying the text, so it must stay valid until main has run;
// DATATOOL_STEP passes literals. The result only gives the macro's static an initialiser.
int DataTool_RegisterStep(const char* name, DataToolStepFn fn) {
  Steps().push_back({name, fn});
  return 0;
}

int DataTool_MakeDirs(const std::string& path) {
  std::string partial;
  // Runs one past the end so the last component is made too: "/a/b" tries "/a", then "/a/b". The
  // empty prefix before a leading slash is skipped, and folders already there are accepted.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    }
    if (i < path.size()) partial += path[i];
  }
  return 0;
}

int DataTool_WriteFile(const std::string& path, const void* data, size_t size) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && DataTool_MakeDirs(path.substr(0, slash)) != 0) return -1;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return -1;
  bool ok = size == 0 || fwrite(data, 1, size, f) == size;
  // Closes even after a failed write, and counts a failed close as an error because buffered data
  // may only reach the disk then.
  ok = (fclose(f) == 0) && ok;
  return ok ? 0 : -1;
}

// Handles levels one at a time and writes each result before compiling the next, so a compiler may
// hand back the same static buffer every time. Files of earlier levels stay in place when a later
// one fails.
int DataTool_CompileLevels(const DataToolContext& context, const char* folder, const char* name, int count,
                           DataToolLevelFn compile) {
  for (int level = 1; level <= count; ++level) {
    const std::string path = context.sourceDir + "/" + folder + "/" + name + std::to_string(level) + ".txt";
    FILE* in = fopen(path.c_str(), "rb");
    if (!in) {
      fprintf(stderr, "%s: cannot read\n", path.c_str());
      return 1;
    }
    std::string text;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, in)) > 0;) text.append(chunk, n);
    fclose(in);
    const void* bytes = nullptr;
    size_t size = 0;
    std::string error;
    if (compile(path.c_str(), text, level, &bytes, &size, &error) != 0) {
      fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    // The output goes straight into outDir; the source folder name is not repeated there.
    const std::string out = context.outDir + "/" + name + std::to_string(level) + ".dat";
    if (DataTool_WriteFile(out, bytes, size) != 0) {
      fprintf(stderr, "%s: cannot write\n", out.c_str());
      return 1;
    }
  }
  return 0;
}

// Returns 2 for a bad command line and 1 when the output folder or a step fails, stopping at the
// first failing step.
int main(int argc, char** argv) {
  DataToolContext context;
  const char* only = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!strcmp(argv[i], "--source")) context.sourceDir = argv[i + 1];
    else if (!strcmp(argv[i], "--out")) context.outDir = argv[i + 1];
    else if (!strcmp(argv[i], "--only")) only = argv[i + 1];
    else {
      fprintf(stderr, "quelt_datatool: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (context.sourceDir.empty() || context.outDir.empty()) {
    fprintf(stderr, "usage: quelt_datatool --source DIR --out DIR [--only STEP]\n");
    return 2;
  }
  if (DataTool_MakeDirs(context.outDir) != 0) {
    fprintf(stderr, "quelt_datatool: cannot create %s\n", context.outDir.c_str());
    return 1;
  }
  std::vector<Step> steps = Steps();
  // Registration order can change with linking, so sorting by name fixes the run order.
  std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return strcmp(a.name, b.name) < 0; });
  for (const Step& step : steps) {
    if (only && strcmp(only, step.name)) continue;
    if (step.fn(context) != 0) {
      fprintf(stderr, "quelt_datatool: step %s failed\n", step.name);
      return 1;
    }
  }
  return 0;
}
