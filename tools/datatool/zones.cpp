// Step "zones": data/paths/pathN.txt -> zonepathN.dat, data/zones/zoneN.txt
// -> zonemapN.dat and, for zones 0..50, zoneminiN.dat.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/datatool/datatool.h"
#include "tools/datatool/zonebuild.h"
#include "tools/datatool/zonecheck.h"

namespace {

enum {
  ZONE_LAST_MINI = 50,
  ZONE_LAST = 70,
};

// False means only that the file could not be opened, and *text is then untouched. An empty file
// succeeds with empty text.
bool ReadText(const std::filesystem::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// The number N of "<prefix>N.txt", or -1.
i32 SourceNumber(const std::filesystem::path& path, const char* prefix, i32 last) {
  const std::string name = path.filename().string(), p = prefix;
  if (path.extension() != ".txt" || name.compare(0, p.size(), p) != 0) return -1;
  // The 4 is the length of ".txt": "zone12.txt" has 10 characters, less 4 for the prefix and 4 for
  // the extension, which leaves "12".
  const std::string digits = name.substr(p.size(), name.size() - p.size() - 4);
  // The three-digit cap keeps std::stoi from throwing on a value out of range.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const i32 n = std::stoi(digits);
  return n <= last ? n : -1;
}

// Sources of a folder by number; a file that looks like a source but is not
// numbered in range fails the build.
bool ListSources(const std::string& folder, const char* prefix, i32 last, std::vector<std::filesystem::path>* out) {
  out->assign(last + 1, {});
  std::error_code ec;
  // A folder that does not exist is no error: every slot stays empty, which callers read as no
  // source. The error_code overload keeps the test from throwing.
  if (!std::filesystem::is_directory(folder, ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    const i32 n = SourceNumber(entry.path(), prefix, last);
    if (n < 0) {
      fprintf(stderr, "%s: not a source name (%sN.txt, N 0..%d)\n", entry.path().c_str(), prefix, last);
      return false;
    }
    (*out)[n] = entry.path();
  }
  return true;
}

// Paths are built before zones because ZoneBuild_ParseZone is given the list of paths that exist.
// The first failure returns 1 and leaves the files already written in the output folder.
int BuildZones(const DataToolContext& context) {
  std::vector<std::filesystem::path> zones;
  std::vector<std::string> paths;
  std::string text, error;
  if (!ZoneBuild_ListPaths(context.sourceDir + "/paths", &paths, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!ListSources(context.sourceDir + "/zones", "zone", ZONE_LAST, &zones)) return 1;
  bool available[ENEMY_PATHS] = {};
  // The one buffer serves each path in turn and is written out before the next is parsed. It must
  // stay an array, since sizeof gives the file's length.
  static PathRecord records[PATH_RECORDS];
  for (i32 id = 0; id < ENEMY_PATHS; ++id) {
    if (paths[id].empty()) continue;
    if (!ReadText(paths[id], &text) || ZoneBuild_ParsePath(text, paths[id], records, &error) != 0) {
      fprintf(stderr, "%s\n", error.empty() ? paths[id].c_str() : error.c_str());
      return 1;
    }
    if (DataTool_WriteFile(context.outDir + "/zonepath" + std::to_string(id) + ".dat", records, sizeof records) != 0)
      return 1;
    // Set only after the path has been parsed and written, so a zone is never offered a path
    // without its .dat file.
    available[id] = true;
  }
  static i16 map[ZONE_MAP_CELLS];
  static u16 mini[MINI_MAP_CELLS];
  std::vector<i32> missing;
  for (i32 zone = 0; zone <= ZONE_LAST; ++zone) {
    if (zones[zone].empty()) {
      // A zone without a source is noted only if it plays a map, and it does not fail the build.
      if (ZoneCheck_PlaysAMap(zone)) missing.push_back(zone);
      continue;
    }
    ZoneBuildSummary summary;
    // An empty error is how the message below tells an unreadable file, where it prints the path,
    // from a parse failure with its own text. Clearing it keeps an older message from showing.
    error.clear();
    if (!ReadText(zones[zone], &text) ||
        ZoneBuild_ParseZone(text, zones[zone].string(), zone, available, map, &summary, &error) != 0) {
      fprintf(stderr, "%s\n", error.empty() ? zones[zone].c_str() : error.c_str());
      return 1;
    }
    const std::string n = std::to_string(zone);
    if (DataTool_WriteFile(context.outDir + "/zonemap" + n + ".dat", map, sizeof map) != 0) return 1;
    // The mini map is derived from the map just parsed, so this has to run before the next zone
    // reuses the buffer.
    if (zone <= ZONE_LAST_MINI) {
      ZoneBuild_MiniMap(map, mini);
      if (DataTool_WriteFile(context.outDir + "/zonemini" + n + ".dat", mini, sizeof mini) != 0) return 1;
    }
  }
  // The zones were gathered in ascending order, as ZoneCheck_Ranges needs. It puts a space before
  // each entry, hence none after the colon.
  if (!missing.empty()) printf("quelt_datatool: zones without a map source yet:%s\n", ZoneCheck_Ranges(missing).c_str());
  return 0;
}

}  // namespace

DATATOOL_STEP("zones", BuildZones);
