// The data tool's last step refuses a data tree that the resource manager
// could not serve: a name with capitals (never found, since the normalised
// name is opened) or two names with one hash (the second loads as the first).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/unit/resource/crc_twin.h"

namespace {

std::string DataToolPath() {
  const char* game = getenv("QUELT_GAME_DIR");
  return std::string(game ? game : ".") + "/../tools/quelt_datatool";
}

// 'text' for the shell (the names used here hold no quote).
std::string Quoted(const std::string& text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('\'');
  quoted.append(text);
  quoted.push_back('\'');
  return quoted;
}

int RunNameCheck(const std::vector<std::string>& files) {
  char pattern[] = "/tmp/quelt_names_XXXXXX";
  if (!mkdtemp(pattern)) return -100;
  std::string root = pattern;
  std::string command = "mkdir -p " + Quoted(root + "/src") + " " + Quoted(root + "/out/textures/testcard");
  if (system(command.c_str()) != 0) return -101;
  for (const std::string& file : files) {
    FILE* f = fopen((root + "/out/" + file).c_str(), "wb");
    if (!f) return -102;
    fclose(f);
  }
  command = Quoted(DataToolPath()) + " --source " + Quoted(root + "/src") + " --out " + Quoted(root + "/out") +
            " --only zz_resource_names 2>/dev/null";
  int status = system(command.c_str());
  (void)!system(("rm -rf " + Quoted(root)).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -103;
}

TEST(DataToolResourceNames, RefusesCapitalsAndSharedHashes) {
  if (access(DataToolPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no data tool at " << DataToolPath();
  std::string twin = CrcTwin_Make("data/textures/testcard/one.tex", "data/textures/testcard/tw");
  ASSERT_FALSE(twin.empty());
  struct Case { const char* what; std::vector<std::string> files; int status; } cases[] = {
      {"clean tree", {"textures/testcard/one.tex", "textures/testcard/two.tex"}, 0},
      {"capital letter", {"textures/testcard/One.tex"}, 1},
      {"shared hash", {"textures/testcard/one.tex", twin.substr(5)}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RunNameCheck(c.files), c.status) << c.what;
}

}  // namespace
