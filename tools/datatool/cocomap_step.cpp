// Compiles data/minigames/cocomap1.txt .. 6.txt into data/cocomap1.dat ..
// 6.dat, refusing a level that fails its checks.
#include "tools/datatool/cocomap.h"
#include "tools/datatool/datatool.h"

namespace {

int CompileCocoLevel(const char* path, const std::string& text, int, const void** bytes, size_t* size,
                     std::string* error) {
  static CocoMapSource map;
  if (CocoMap_Parse(path, text, &map, error) != 0 || CocoMap_Validate(path, map, error) != 0) return -1;
  *bytes = map.cells;
  *size = sizeof map.cells;
  return 0;
}

int WriteCocoMaps(const DataToolContext& context) {
  return DataTool_CompileLevels(context, "minigames", "cocomap", 6, CompileCocoLevel);
}

}  // namespace

DATATOOL_STEP("cocomaps", WriteCocoMaps);
