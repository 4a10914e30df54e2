// The enciphered name lists: the file read and decipher over a file of any
// bytes, and the line split over the deciphered text itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "steam/steam_namelist.h"
#include "tests/fuzz/fuzz_support.h"

static char s_Table[STEAM_NAME_TABLE_SIZE][STEAM_NAME_SIZE];

// Every entry is a terminated name with no line feed in it.
static void FuzzNames_Check(void) {
  for (u32 n = 0; n < STEAM_NAME_TABLE_SIZE; ++n) {
    const char* end = static_cast<const char*>(memchr(s_Table[n], 0, STEAM_NAME_SIZE));
    if (!end || memchr(s_Table[n], '\n', static_cast<size_t>(end - s_Table[n]))) abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  SteamNameList_Parse(reinterpret_cast<const char*>(data), static_cast<u32>(size), s_Table);
  FuzzNames_Check();

  const char* path = FuzzScratch_Path("names.dat");
  FuzzScratch_Write(path, data, size);
  if (SteamNameList_Load(path, s_Table) != 0) abort();
  FuzzNames_Check();
  return 0;
}
