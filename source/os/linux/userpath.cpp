// The per-user folder: $XDG_DATA_HOME (else $HOME/.local/share), then the
// studio folder, then the product title.
#include <cstdlib>
#include <cstring>

#include "source/os/linux/config.h"
#include "source/os/linux/file.h"

static const char* const USERPATH_STUDIO = "Halvern Studios";

// Makes every folder along path, like mkdir -p.
static i32 UserPath_CreateChain(char* path) {
  for (char* p = path + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = 0;
    i32 r = File_CreateFolder(path);
    *p = '/';
    if (r != 0) return -1;
  }
  return File_CreateFolder(path);
}

i32 UserPath_GetFolder(char* outPath, u32 outSize, u32 create) {
  if (!outPath || outSize == 0) return USERPATH_TOO_LONG;
  char path[FILE_PATH_MAX] = "";
  const char* xdg = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  if (xdg && *xdg) {
    if (Path_Append(path, sizeof path, xdg) != 0) return USERPATH_TOO_LONG;
  } else if (home && *home) {
    if (Path_Append(path, sizeof path, home) != 0 || Path_Append(path, sizeof path, ".local/share") != 0)
      return USERPATH_TOO_LONG;
  } else {
    return USERPATH_QUERY_FAILED;
  }
  if (create && UserPath_CreateChain(path) != 0) return USERPATH_CREATE_FAILED;
  const char* parts[2] = {USERPATH_STUDIO, g_GameTitle};
  for (const char* part : parts) {
    if (Path_Append(path, sizeof path, part) != 0) return USERPATH_TOO_LONG;
    if (create && File_CreateFolder(path) != 0) return USERPATH_CREATE_FAILED;
  }
  size_t n = strlen(path);
  if (n + 1 > outSize) return USERPATH_TOO_LONG;
  memcpy(outPath, path, n + 1);
  return USERPATH_OK;
}

i32 UserPath_Build(const char* fileName, char* outPath, u32 outSize) {
  char path[FILE_PATH_MAX];
  i32 r = UserPath_GetFolder(path, sizeof path, 0);
  if (r != USERPATH_OK) return r;
  if (!fileName || Path_Append(path, sizeof path, fileName) != 0) return USERPATH_TOO_LONG;
  size_t n = strlen(path);
  if (!outPath || n + 1 > outSize) return USERPATH_TOO_LONG;
  memcpy(outPath, path, n + 1);
  return USERPATH_OK;
}
