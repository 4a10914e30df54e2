// Compiles data/minigames/thrust1.txt .. 10.txt into data/thrust1.dat ..
// 10.dat, refusing a level that fails its checks.
#include "tools/datatool/datatool.h"
#include "tools/datatool/thrustmap.h"

namespace {

int CompileThrustLevel(const char* path, const std::string& text, int level, const void** bytes, size_t* size,
                       std::string* error) {
  // The buffers are static so that *bytes still points to live data after the return. The next
  // level overwrites them, so a caller must finish with one result before compiling another.
  // Validation runs only once parsing has succeeded.
  static ThrustMapSource map;
  static u8 out[THRUSTMAP_BYTES];
  if (ThrustMap_Parse(path, text, &map, error) != 0 || ThrustMap_Validate(path, map, level, error) != 0) return -1;
  ThrustMap_Write(map, out);
  *bytes = out;
  *size = sizeof out;
  return 0;
}

int WriteThrustMaps(const DataToolContext& context) {
  return DataTool_CompileLevels(context, "minigames", "thrust", 10, CompileThrustLevel);
}

}  // namespace

DATATOOL_STEP("thrustmaps", WriteThrustMaps);
