// Compiles data/minigames/thrust1.txt .. 10.txt into data/thrust1.dat ..
// 10.dat, refusing a level that fails its checks.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/datatool/datatool.h"
#include "tools/datatool/thrustmap.h"

namespace {

int WriteThrustMaps(const DataToolContext& context) {
  for (i32 level = 1; level <= 10; ++level) {
    char name[64];
    snprintf(name, sizeof name, "minigames/thrust%d.txt", level);
    const std::string path = context.sourceDir + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      fprintf(stderr, "%s: cannot read\n", path.c_str());
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    static ThrustMapSource map;
    std::string error;
    if (ThrustMap_Parse(path.c_str(), text.str(), &map, &error) != 0 ||
        ThrustMap_Validate(path.c_str(), map, level, &error) != 0) {
      fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    u8 bytes[THRUSTMAP_BYTES];
    ThrustMap_Write(map, bytes);
    char out[64];
    snprintf(out, sizeof out, "/thrust%d.dat", level);
    if (DataTool_WriteFile(context.outDir + out, bytes, sizeof bytes) != 0) {
      fprintf(stderr, "%s%s: cannot write\n", context.outDir.c_str(), out);
      return 1;
    }
  }
  return 0;
}

}  // namespace

DATATOOL_STEP("thrustmaps", WriteThrustMaps);
