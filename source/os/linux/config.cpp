// The display settings in config.ini in the per-user folder.
#include "source/os/linux/config.h"

#include "source/os/linux/file.h"
#include "source/os/linux/ini.h"

// Keeps the display settings in memory and moves them to and from the displaysettings section of
// config.ini. Loading replaces only the fields whose keys can be read, so the values set here
// remain as defaults for the rest. Saving writes the keys one by one from the same global.
DisplaySettings g_DisplaySettings = {1280, 720, 0, 0};
char g_GameTitle[256] = "Tarvenix\xC2\xAEQuelt";

static const char* const CONFIG_FILE = "config.ini";
static const char* const CONFIG_SECTION = "displaysettings";

void Config_Load(void) {
  char path[FILE_PATH_MAX];
  if (UserPath_Build(CONFIG_FILE, path, sizeof path) != USERPATH_OK) return;
  Ini_ReadInt(path, CONFIG_SECTION, "width", &g_DisplaySettings.width);
  Ini_ReadInt(path, CONFIG_SECTION, "height", &g_DisplaySettings.height);
  Ini_ReadBool(path, CONFIG_SECTION, "fullscreen", &g_DisplaySettings.fullscreen);
  Ini_ReadInt(path, CONFIG_SECTION, "aamode", &g_DisplaySettings.aamode);
}

void Config_Save(void) {
  char path[FILE_PATH_MAX];
  // Saving passes 1 so that missing folders are made first; loading only builds the path and
  // creates nothing. The file name then goes into the same buffer.
  if (UserPath_GetFolder(path, sizeof path, 1) != USERPATH_OK) return;
  if (Path_Append(path, sizeof path, CONFIG_FILE) != 0) return;
  Ini_WriteInt(path, CONFIG_SECTION, "width", static_cast<i32>(g_DisplaySettings.width));
  Ini_WriteInt(path, CONFIG_SECTION, "height", static_cast<i32>(g_DisplaySettings.height));
  Ini_WriteInt(path, CONFIG_SECTION, "fullscreen", g_DisplaySettings.fullscreen ? 1 : 0);
  Ini_WriteInt(path, CONFIG_SECTION, "aamode", static_cast<i32>(g_DisplaySettings.aamode));
}
