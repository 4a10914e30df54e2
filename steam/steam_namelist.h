// The two enciphered name lists (data/trophy_config.dat and
// data/leaderboard_config.dat): one name per line, RC4 over the whole file,
// no header. The key is a build setting shared by the engine and the data
// tool that writes the files; change it with -DQUELT_NAMELIST_KEY="...".
#pragma once
#include "source/os/common/types.h"
#include "steam/steam.h"

#ifndef QUELT_NAMELIST_KEY
#define QUELT_NAMELIST_KEY "qV7#tarn2!Zelp9hK$wXc4mJ"
#endif
#define STEAM_NAMELIST_KEY_LENGTH 24
static_assert(sizeof(QUELT_NAMELIST_KEY) - 1 == STEAM_NAMELIST_KEY_LENGTH, "the name-list key has 24 characters");

#define STEAM_TROPHY_LIST_PATH "data/trophy_config.dat"
#define STEAM_LEADERBOARD_LIST_PATH "data/leaderboard_config.dat"

// Splits deciphered text into the table: it ends at length or at a zero byte;
// lines are split at line feeds, trailing spaces and carriage returns go,
// line n fills entry n, lines past the table are ignored and a line longer
// than 255 characters is cut. Entries without a line are left empty.
void SteamNameList_Parse(const char* text, u32 length, char (*table)[STEAM_NAME_SIZE]);
// Clears the table, then reads, deciphers and parses the file. 0 loaded,
// 1 the file is missing (the table stays empty), -1 it cannot be read.
i32 SteamNameList_Load(const char* path, char (*table)[STEAM_NAME_SIZE]);
