// The two enciphered name lists the Steam layer reads at start-up: the
// achievement names by trophy id and the leaderboard names by board (the
// master board, then zones 1 to 50), one per line, RC4 under the shared key.
#include <string>

#include "source/os/common/rc4.h"
#include "steam/client/client.h"
#include "steam/steam_namelist.h"
#include "tools/datatool/datatool.h"

static int NameLists_WriteList(const std::string& path, const char* (*name)(u32), u32 count) {
  std::string text;
  for (u32 i = 0; i < count; ++i) {
    text += name(i);
    text += '\n';
  }
  std::string enciphered(text.size(), '\0');
  if (Rc4_Crypt(text.data(), enciphered.data(), static_cast<u32>(text.size()), QUELT_NAMELIST_KEY,
                STEAM_NAMELIST_KEY_LENGTH) != 0)
    return -1;
  return DataTool_WriteFile(path, enciphered.data(), enciphered.size());
}

static int NameLists_Write(const DataToolContext& context) {
  if (NameLists_WriteList(context.outDir + "/trophy_config.dat", ClientApp_AchievementName,
                          CLIENT_APP_ACHIEVEMENT_COUNT) != 0)
    return 1;
  return NameLists_WriteList(context.outDir + "/leaderboard_config.dat", ClientApp_BoardName, CLIENT_APP_BOARD_COUNT);
}

DATATOOL_STEP("namelists", NameLists_Write);
