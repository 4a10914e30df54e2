// A fresh per-test folder used as XDG_DATA_HOME (not yet created, so the
// code under test has to make it), with small file helpers.
#pragma once
#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Tests derive from this class or alias it. The environment belongs to the whole process, so what
// a test changes must be put back.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/quelt_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    home_ = root_ + "/xdg/data";
    SaveEnv("XDG_DATA_HOME", &savedXdg_, &hadXdg_);
    // HOME is saved as well, though it is not changed here, because tests unset or replace it.
    SaveEnv("HOME", &savedHome_, &hadHome_);
    setenv("XDG_DATA_HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    RestoreEnv("XDG_DATA_HOME", savedXdg_, hadXdg_);
    RestoreEnv("HOME", savedHome_, hadHome_);
    // FTW_DEPTH visits a folder after its contents, so remove finds it empty; FTW_PHYS does not
    // follow symbolic links out of the tree.
    nftw(root_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }

  // The per-user folder below the temporary XDG_DATA_HOME.
  std::string UserFolder() const { return home_ + "/Halvern Studios/Tarvenix\xC2\xAEQuelt"; }

  static void WriteText(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  static std::string ReadText(const std::string& path) {
    std::string s;
    FILE* f = fopen(path.c_str(), "rb");
    // A text of its own tells a missing file from an empty one.
    if (!f) return "<missing>";
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    fclose(f);
    return s;
  }
  static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
  static void MakeFolders(const std::string& path) {
    // Starts at 1 to skip the leading slash: "/a/b" makes "/a", then "/a/b". Folders that exist
    // already are passed over.
    for (size_t i = 1; i <= path.size(); ++i)
      if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }

  std::string root_;
  std::string home_;

 private:
  static void SaveEnv(const char* name, std::string* value, bool* had) {
    const char* v = getenv(name);
    *had = v != nullptr;
    *value = v ? v : "";
  }
  // A variable that was unset is unset again, not left as an empty string.
  static void RestoreEnv(const char* name, const std::string& value, bool had) {
    if (had) setenv(name, value.c_str(), 1);
    else unsetenv(name);
  }
  std::string savedXdg_, savedHome_;
  bool hadXdg_ = false, hadHome_ = false;
};
