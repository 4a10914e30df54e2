/*
 * Builds a repeatable demo population of players, scores and friends, and can save the matching
 * settings as an INI file. ClientSeed_Fill puts the store in bulk mode around Seed_FillStore,
 * which sends each score through Seed_Upload as a transaction of its own. The store must be open
 * and already hold its boards, because a board that is not found ends the fill with -1. Scores
 * written before a failure stay in the store.
 */
#include "steam/client/client_seed.h"

#include <cstdio>

#include "steam/client/client_store.h"

#define SEED_FIRST_ID 70000000000100001ull

static const char* const s_First[] = {"Red", "Blue", "Iron", "Night", "Solar", "Quick", "Silent", "Lucky", "Grey", "Wild"};
static const char* const s_Second[] = {"Comet", "Falcon", "Pilot", "Rider", "Spark", "Nova", "Drifter", "Lancer", "Vortex", "Wing"};

static u32 s_SeedState = 12345;

static u32 Seed_Next(void) {
  s_SeedState = s_SeedState * 1103515245u + 12345u;
  return (s_SeedState >> 8) & 0xFFFFu;
}

static i32 Seed_Upload(u32 board, u64 player, i32 score) {
  u64 handle = ClientStore_FindBoard(ClientApp_BoardName(board));
  if (!handle) return -1;
  return ClientStore_Upload(handle, player, score, nullptr, nullptr, nullptr);
}

static i32 Seed_FillStore(ClientSettings* settings) {
  // Restarting the sequence gives a second fill in the same process the same scores.
  s_SeedState = 12345;
  ClientFriend players[CLIENT_SEED_PLAYERS];
  for (u32 i = 0; i < CLIENT_SEED_PLAYERS; ++i) {
    players[i].id = SEED_FIRST_ID + i;
    // i / 10 stays inside s_Second only up to 100 players. Index 23 becomes "Night Pilot 24".
    snprintf(players[i].persona, sizeof players[i].persona, "%s %s %u", s_First[i % 10], s_Second[i / 10], i + 1);
  }
  if (ClientStore_PutPlayers(players, CLIENT_SEED_PLAYERS) != 0) return -1;

  // Master board: three players share the best score, then a slope with a
  // tie every tenth place; the user sits in the middle.
  for (u32 i = 0; i < CLIENT_SEED_MASTER_ENTRIES; ++i) {
    u32 step = i % 10 == 9 ? i - 1 : i;  // place 10, 20, ... ties the one before
    i32 score = i < 3 ? 2500000 : 2400000 - static_cast<i32>(step) * 23000;
    if (Seed_Upload(0, players[i].id, score) != 0) return -1;
  }
  // On a fresh board 40 players score higher (index 39 has 1526000, index 40 has 1480000), so the
  // user ranks 41st of 81.
  if (Seed_Upload(0, settings->userId, 1500000) != 0) return -1;

  // Zone boards: 20 to 49 entries each; every fifth board has a tie at the top.
  for (u32 zone = 1; zone < CLIENT_APP_BOARD_COUNT; ++zone) {
    u32 count = 20 + (zone * 7) % 30;
    i32 top = 40000 + static_cast<i32>(zone) * 1000;
    for (u32 k = 0; k < count; ++k) {
      // 7 and 100 share no factor, so the at most 49 values of k pick different players and no
      // upload meets an earlier one of the same board.
      u32 player = (zone * 13 + k * 7) % CLIENT_SEED_PLAYERS;
      i32 score = (k == 1 && zone % 5 == 0) ? top : top - static_cast<i32>(k * 700 + Seed_Next() % 600);
      if (Seed_Upload(zone, players[player].id, score) != 0) return -1;
    }
    // Only odd zones give the user a score, so both cases can be seen. On a fresh board, k = 12
    // stays above top - 9000 and k = 13 falls below it, which makes the user 14th.
    if (zone % 2 && Seed_Upload(zone, settings->userId, top - 9000) != 0) return -1;
  }

  // Friends: every fourth player; those past the master entries have no score there.
  settings->friendCount = 0;
  for (u32 i = 0; i < CLIENT_SEED_FRIENDS; ++i) settings->friends[settings->friendCount++] = players[i * 4 + 2];
  return 0;
}

i32 ClientSeed_Fill(ClientSettings* settings) {
  ClientStore_SetBulk(1);
  i32 result = Seed_FillStore(settings);
  // Runs after a failed fill too, so the connection does not stay in bulk mode.
  ClientStore_SetBulk(0);
  return result;
}

i32 ClientSeed_WriteSettingsFile(const char* path, const ClientSettings* s) {
  if (ClientStore_MakeFolders(path) != 0) return -1;
  FILE* f = fopen(path, "w");
  if (!f) return -1;
  fprintf(f, "; demo settings for the online stand-in\n[user]\nid = %llu\npersona = %s\nlanguage = %s\nlogged_on = %u\n",
          static_cast<unsigned long long>(s->userId), s->persona, s->language, s->signedIn);
  fprintf(f, "[service]\nlatency = %u\n", s->latency);
  if (s->databasePath[0]) fprintf(f, "database = %s\n", s->databasePath);
  fprintf(f, "[friends]\n");
  for (u32 i = 0; i < s->friendCount; ++i)
    fprintf(f, "%llu = %s\n", static_cast<unsigned long long>(s->friends[i].id), s->friends[i].persona);
  // Buffered text may reach the disk only here, so a full disk can first show up as a failed
  // fclose.
  return fclose(f) == 0 ? 0 : -1;
}
