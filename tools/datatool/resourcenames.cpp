// Runs after every other step: every file of the data tree must be lower
// case on disk (the engine opens the normalised name), and no two files may
// share a resource name hash (the second would silently load as the first).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "tools/datatool/datatool.h"

static int ResourceNames_Check(const DataToolContext& context) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(context.outDir, error); !error && it != fs::end(it);
       it.increment(error)) {
    if (!it->is_regular_file()) continue;
    names.push_back("data/" + fs::relative(it->path(), context.outDir).generic_string());
  }
  if (error) {
    fprintf(stderr, "quelt_datatool: cannot walk %s\n", context.outDir.c_str());
    return -1;
  }
  std::sort(names.begin(), names.end());
  std::map<u32, std::string> byHash;
  int failures = 0;
  for (const std::string& name : names) {
    if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      fprintf(stderr, "quelt_datatool: %s is not lower case\n", name.c_str());
      ++failures;
      continue;
    }
    u32 hash = 0;
    if (Resource_HashName(name.c_str(), &hash) != 0) {
      fprintf(stderr, "quelt_datatool: %s is too long for a resource name\n", name.c_str());
      ++failures;
      continue;
    }
    auto [it, added] = byHash.emplace(hash, name);
    if (!added) {
      fprintf(stderr, "quelt_datatool: %s and %s share the resource hash %08X\n", it->second.c_str(),
              name.c_str(), hash);
      ++failures;
    }
  }
  return failures ? -1 : 0;
}

// Named to sort after every generating step.
DATATOOL_STEP("zz_resource_names", ResourceNames_Check);
