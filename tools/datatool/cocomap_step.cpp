// Compiles data/minigames/cocomap1.txt .. 6.txt into data/cocomap1.dat ..
// 6.dat, refusing a level that fails its checks.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/datatool/cocomap.h"
#include "tools/datatool/datatool.h"

namespace {

int WriteCocoMaps(const DataToolContext& context) {
  for (i32 level = 1; level <= 6; ++level) {
    char name[64];
    snprintf(name, sizeof name, "minigames/cocomap%d.txt", level);
    const std::string path = context.sourceDir + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      fprintf(stderr, "%s: cannot read\n", path.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    static CocoMapSource map;
    std::string error;
    if (CocoMap_Parse(path.c_str(), text.str(), &map, &error) != 0 ||
        CocoMap_Validate(path.c_str(), map, &error) != 0) {
      fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    char out[64];
    snprintf(out, sizeof out, "/cocomap%d.dat", level);
    if (DataTool_WriteFile(context.outDir + out, map.cells, sizeof map.cells) != 0) {
      fprintf(stderr, "%s%s: cannot write\n", context.outDir.c_str(), out);
      return 1;
    }
  }
  return 0;
}

}  // namespace

DATATOOL_STEP("cocomaps", WriteCocoMaps);
