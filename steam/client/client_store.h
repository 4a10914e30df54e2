// The online stand-in's store: one SQLite database holding the players the
// service knows, each player's achievements, the boards and their entries.
// Every change is one transaction, so a crash never leaves it half-written.
// Not locked: the client serialises every call (the seeding tool is single
// threaded).
#pragma once
#include "source/os/common/types.h"
#include "steam/client/client.h"

// mkdir -p of the folder part of path. 0 or -1.
i32 ClientStore_MakeFolders(const char* path);
// Opens (creating the folders, the file and the tables) the database. 0 or -1.
i32 ClientStore_Open(const char* path);
void ClientStore_Close(void);
u32 ClientStore_IsOpen(void);

// Records players (id and persona name), one transaction for the list.
i32 ClientStore_PutPlayers(const ClientFriend* players, u32 count);
// 1 and the name copied when the player is known, else 0 and "".
u32 ClientStore_GetPersona(u64 id, char* out, u32 size);

typedef void (*ClientStoreNameFn)(const char* name, void* context);
i32 ClientStore_ListAchievements(u64 player, ClientStoreNameFn fn, void* context);
i32 ClientStore_AddAchievements(u64 player, const char* const* names, u32 count);

// Boards: EnsureBoards creates the missing ones; FindBoard answers 0 for none.
i32 ClientStore_EnsureBoards(const char* const* names, u32 count);
u64 ClientStore_FindBoard(const char* name);
u32 ClientStore_HasBoard(u64 board);

// Keep-best upload (a higher score is better; a tie keeps the older entry).
// Ranks count from 1; previousRank is 0 when the player had no entry.
i32 ClientStore_Upload(u64 board, u64 player, i32 score, u32* outChanged, i32* outNewRank, i32* outPreviousRank);
i32 ClientStore_CountEntries(u64 board);
// The player's rank, 0 without an entry.
i32 ClientStore_PlayerRank(u64 board, u64 player);
// Rows of ranks first..last (already clipped by the caller to 1..N); returns
// how many were written, or -1.
i32 ClientStore_ReadRanks(u64 board, i32 first, i32 last, ClientEntry* out, i32 capacity);
// 1 and the row when the player has an entry, else 0.
u32 ClientStore_ReadPlayer(u64 board, u64 player, ClientEntry* out);

// Bulk filling (the seeding tool): 1 trades the crash safety of every
// transaction for speed until it is set back to 0.
i32 ClientStore_SetBulk(u32 bulk);
