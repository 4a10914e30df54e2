/*
 * Turns an enciphered list file into a table of fixed-size names. The loader reads the whole file
 * into one buffer, deciphers it into a second and hands the plain text to the parser, which also
 * works alone on text already in memory. Both empty the table first, so no old names outlast a
 * failed load.
 */
#include "steam/steam_namelist.h"

#include <cstdio>
#include <cstring>

#include "source/os/common/memory.h"
#include "source/os/common/rc4.h"
#include "source/os/linux/file.h"

// A list file holds at most 64 names of at most 255 characters each; anything
// much larger than that is not a name list.
#define STEAM_NAMELIST_MAX_FILE (1u << 20)

static u32 NameList_IsTrailing(char c) { return c == ' ' || c == '\r'; }

void SteamNameList_Parse(const char* text, u32 length, char (*table)[STEAM_NAME_SIZE]) {
  for (u32 n = 0; n < STEAM_NAME_TABLE_SIZE; ++n) table[n][0] = 0;
  const void* zero = memchr(text, 0, length);
  if (zero) length = static_cast<u32>(static_cast<const char*>(zero) - text);
  u32 start = 0;
  for (u32 line = 0; line < STEAM_NAME_TABLE_SIZE && start < length; ++line) {
    const void* feed = memchr(text + start, '\n', length - start);
    u32 end = feed ? static_cast<u32>(static_cast<const char*>(feed) - text) : length;
    u32 size = end - start;
    if (size > STEAM_NAME_SIZE - 1) size = STEAM_NAME_SIZE - 1;
    while (size > 0 && NameList_IsTrailing(text[start + size - 1])) --size;
    memcpy(table[line], text + start, size);
    table[line][size] = 0;
    // end is where the whole line stopped, not where a long one was cut, so its tail is not taken
    // for the next name. A blank line still uses up an entry: "A\r\n\nB" gives "A", "", "B".
    start = end + 1;
  }
}

i32 SteamNameList_Load(const char* path, char (*table)[STEAM_NAME_SIZE]) {
  for (u32 n = 0; n < STEAM_NAME_TABLE_SIZE; ++n) table[n][0] = 0;
  FileHandle* file = File_Open(path, "rb");
  if (!file) return 1;
  File_Close(file);
  u32 size = File_GetSize(path);
  if (size > STEAM_NAMELIST_MAX_FILE) {
    fprintf(stderr, "%s: %u bytes is too large for a name list; no names loaded\n", path, size);
    return -1;
  }
  char* enciphered = static_cast<char*>(MEMORY_ALLOC(size + 1));
  char* text = static_cast<char*>(MEMORY_ALLOC(size + 1));
  i32 result = -1;
  if (enciphered && text) {
    memset(enciphered, 0, size + 1);
    memset(text, 0, size + 1);
    u32 got = File_ReadAll(path, enciphered, size, nullptr, 0);
    if (got == size) {
      // An empty file skips the cipher and still counts as loaded, with every entry empty.
      if (size) Rc4_Crypt(enciphered, text, size, QUELT_NAMELIST_KEY, STEAM_NAMELIST_KEY_LENGTH);
      SteamNameList_Parse(text, size, table);
      result = 0;
    } else {
      fprintf(stderr, "%s: cannot be read; no names loaded\n", path);
    }
  }
  if (enciphered) Memory_FreePtr(enciphered);
  if (text) Memory_FreePtr(text);
  return result;
}
