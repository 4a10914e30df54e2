/*
 * Checks how the display settings travel between the global g_DisplaySettings and config.ini in
 * the user folder. Each test sets the global or the file, calls Config_Load or Config_Save, and
 * compares the other side. The fixture resets the global around each test, because it outlives the
 * temporary folder.
 */
#include <string>

#include "source/os/linux/config.h"
#include "tests/unit/files/temp_home.h"

class Config : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    // The fields run width, height, aamode, fullscreen, while the file lists fullscreen before
    // aamode.
    g_DisplaySettings = {1280, 720, 0, 0};
  }
  void TearDown() override {
    g_DisplaySettings = {1280, 720, 0, 0};
    TempHome::TearDown();
  }
  std::string ConfigPath() const { return UserFolder() + "/config.ini"; }
};

TEST_F(Config, SaveFromNothingCreatesTheFoldersAndFourKeys) {
  ASSERT_FALSE(Exists(home_));
  Config_Save();
  EXPECT_EQ(ReadText(ConfigPath()), "[displaysettings]\nwidth=1280\nheight=720\nfullscreen=0\naamode=0\n");
  Config_Save();
  EXPECT_EQ(ReadText(ConfigPath()), "[displaysettings]\nwidth=1280\nheight=720\nfullscreen=0\naamode=0\n")
      << "writing again changes nothing";
}

TEST_F(Config, LoadReadsTheKeysByTheirRules) {
  // A missing or blank value keeps the preset, text that is no number gives 0, and -5 wraps to
  // 4294967291 in the unsigned height. Any of these fullscreen numbers other than 0 becomes 1.
  struct Case { const char* text; DisplaySettings expect; } cases[] = {
      {"[displaysettings]\r\nwidth=1920\r\nheight=1080\r\nfullscreen=1\r\naamode=4\r\n", {1920, 1080, 4, 1}},
      {"[displaysettings]\nfullscreen=-1\n", {1280, 720, 0, 1}},
      {"[displaysettings]\nfullscreen=yes\n", {1280, 720, 0, 0}},
      {"[displaysettings]\nwidth=\nheight=  \n", {1280, 720, 0, 0}},
      {"[displaysettings]\nwidth=0\nheight=-5\n", {0, static_cast<u32>(-5), 0, 0}},
      {"[other]\nwidth=640\n", {1280, 720, 0, 0}},
  };
  MakeFolders(UserFolder());
  for (const Case& c : cases) {
    g_DisplaySettings = {1280, 720, 0, 0};
    WriteText(ConfigPath(), c.text);
    Config_Load();
    EXPECT_EQ(g_DisplaySettings.width, c.expect.width) << c.text;
    EXPECT_EQ(g_DisplaySettings.height, c.expect.height) << c.text;
    EXPECT_EQ(g_DisplaySettings.fullscreen, c.expect.fullscreen) << c.text;
    EXPECT_EQ(g_DisplaySettings.aamode, c.expect.aamode) << c.text;
  }
}

TEST_F(Config, HandEditedFileKeepsItsOtherLines) {
  MakeFolders(UserFolder());
  WriteText(ConfigPath(), "; my monitor\r\n[DisplaySettings]\r\nwidth=1600\r\nfullscreen=7\r\nvsync=1\r\n\r\n[extra]\r\nx=y\r\n");
  Config_Load();
  EXPECT_EQ(g_DisplaySettings.width, 1600u);
  EXPECT_EQ(g_DisplaySettings.fullscreen, 1u);
  Config_Save();
  // The missing height and aamode go after the section's last key, before the blank line, with the
  // file's CRLF ends. Fullscreen is written as the 1 it was loaded as, not the 7.
  EXPECT_EQ(ReadText(ConfigPath()),
            "; my monitor\r\n[DisplaySettings]\r\nwidth=1600\r\nfullscreen=1\r\nvsync=1\r\nheight=720\r\naamode=0\r\n"
            "\r\n[extra]\r\nx=y\r\n");
}

TEST_F(Config, NoUserFolderKeepsDefaultsAndWritesNothing) {
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  Config_Load();
  Config_Save();
  // The global still holds what the fixture's SetUp gave it.
  EXPECT_EQ(g_DisplaySettings.width, 1280u);
  EXPECT_EQ(g_DisplaySettings.height, 720u);
  EXPECT_FALSE(Exists(home_));
}
