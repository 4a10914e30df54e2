// quelt_onlineseed [--db FILE] [--ini FILE] [--user ID]
// Fills an online stand-in store with demo players and writes a QUELT_ONLINE
// settings file naming it, with 25 of the players as the user's friends.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "steam/client/client.h"
#include "steam/client/client_seed.h"
#include "steam/client/client_store.h"
#include "source/os/linux/file.h"

// Options fill one ClientSettings, which then drives both the seeding and the settings file. The
// store has to be open before the boards, the user's own player and the demo data go in, in that
// order. The settings file comes last, once all of these have succeeded. Usage errors return 2,
// later failures 1.
int main(int argc, char** argv) {
  ClientSettings settings;
  Client_DefaultSettings(&settings);
  char ini[CLIENT_PATH_SIZE] = "";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!strcmp(argv[i], "--db")) snprintf(settings.databasePath, sizeof settings.databasePath, "%s", argv[i + 1]);
    else if (!strcmp(argv[i], "--ini")) snprintf(ini, sizeof ini, "%s", argv[i + 1]);
    else if (!strcmp(argv[i], "--user")) settings.userId = strtoull(argv[i + 1], nullptr, 10);
    else break;
  }
  // Options come in pairs after the program name, so a complete command line has an odd argc; a
  // lone "--db" makes it 2 and is refused here. strtoull gives 0 for text that is not a number, so
  // that ends here too.
  if (argc % 2 == 0 || settings.userId == 0) {
    fprintf(stderr, "usage: quelt_onlineseed [--db FILE] [--ini FILE] [--user ID]\n");
    return 2;
  }
  if (!settings.databasePath[0] && Client_DefaultDatabasePath(settings.databasePath, sizeof settings.databasePath) != 0) {
    fprintf(stderr, "quelt_onlineseed: no per-user folder; pass --db\n");
    return 1;
  }
  if (!ini[0] && UserPath_Build("online/demo.ini", ini, sizeof ini) != 0) {
    fprintf(stderr, "quelt_onlineseed: no per-user folder; pass --ini\n");
    return 1;
  }
  if (ClientStore_Open(settings.databasePath) != 0) return 1;
  const char* boards[CLIENT_APP_BOARD_COUNT];
  for (u32 i = 0; i < CLIENT_APP_BOARD_COUNT; ++i) boards[i] = ClientApp_BoardName(i);
  ClientFriend self = {settings.userId, {}};
  snprintf(self.persona, sizeof self.persona, "%s", settings.persona);
  // The first nonzero rc skips the remaining steps, and the store is closed on both paths before
  // rc is reported.
  i32 rc = ClientStore_EnsureBoards(boards, CLIENT_APP_BOARD_COUNT);
  if (rc == 0) rc = ClientStore_PutPlayers(&self, 1);
  if (rc == 0) rc = ClientSeed_Fill(&settings);
  ClientStore_Close();
  if (rc != 0) {
    fprintf(stderr, "quelt_onlineseed: filling %s failed\n", settings.databasePath);
    return 1;
  }
  if (ClientSeed_WriteSettingsFile(ini, &settings) != 0) {
    fprintf(stderr, "quelt_onlineseed: cannot write %s\n", ini);
    return 1;
  }
  printf("filled %s\nplay with: QUELT_ONLINE='%s' build/game/quelt\n", settings.databasePath, ini);
  return 0;
}
