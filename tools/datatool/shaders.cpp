// Copies the GLSL ES sources from data/shaders/ into the game's data/shaders/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/datatool/datatool.h"

static bool Shaders_IsLowerCase(const std::string& name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

static int Shaders_Copy(const DataToolContext& context) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(context.sourceDir) / "shaders";
  std::error_code error;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // An empty directory counts as a failure, so a wrong source path cannot pass unnoticed.
  if (error || files.empty()) {
    fprintf(stderr, "quelt_datatool: no shader sources in %s\n", from.c_str());
    return -1;
  }
  // Directory order is unspecified; sorting makes the copy order, and so which bad file is
  // reported first, repeatable.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string name = file.filename().string();
    // Stops the step at the first bad name; files sorted before it have already been written.
    if (!Shaders_IsLowerCase(name)) {
      fprintf(stderr, "quelt_datatool: shader file %s must be lower case\n", name.c_str());
      return -1;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Buffer iterators leave the stream's state flags alone, so this test catches a file that
    // could not be opened.
    if (!in.good() && !in.eof()) return -1;
    if (DataTool_WriteFile(context.outDir + "/shaders/" + name, bytes.data(), bytes.size()) != 0) return -1;
  }
  return 0;
}

DATATOOL_STEP("shaders", Shaders_Copy);
