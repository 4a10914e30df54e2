// Demo players for trying the leaderboard screens on the stand-in: fills an
// open store and a settings block (used by tools/onlineseed).
#pragma once
#include "steam/client/client.h"

#define CLIENT_SEED_PLAYERS 100
#define CLIENT_SEED_MASTER_ENTRIES 80
#define CLIENT_SEED_FRIENDS 25

// Deterministic: the same user gets the same boards every time. Adds the
// demo players with their scores on the master board and every zone board,
// the user's own scores on some of them, and 25 of the players as the
// user's friends in settings. 0 or -1.
i32 ClientSeed_Fill(ClientSettings* inOutSettings);
// Writes settings as a QUELT_ONLINE file. 0 or -1.
i32 ClientSeed_WriteSettingsFile(const char* path, const ClientSettings* settings);
