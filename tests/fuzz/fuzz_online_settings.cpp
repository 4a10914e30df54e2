// The online stand-in's settings file (QUELT_ONLINE) over a file of any bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "steam/client/client.h"
#include "tests/fuzz/fuzz_support.h"

static ClientSettings s_Settings;

static void FuzzSettings_CheckText(const char* text, size_t size) {
  if (!memchr(text, 0, size)) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = FuzzScratch_Path("online.ini");
  FuzzScratch_Write(path, data, size);
  Client_DefaultSettings(&s_Settings);
  const i32 result = Client_ReadSettingsFile(path, &s_Settings);
  if (result != 0 && result != -2) abort();
  const ClientSettings& s = s_Settings;
  FuzzSettings_CheckText(s.persona, sizeof s.persona);
  FuzzSettings_CheckText(s.language, sizeof s.language);
  FuzzSettings_CheckText(s.databasePath, sizeof s.databasePath);
  if (s.friendCount > CLIENT_MAX_FRIENDS) abort();
  for (u32 n = 0; n < s.friendCount; ++n) FuzzSettings_CheckText(s.friends[n].persona, sizeof s.friends[n].persona);
  // A refused file's settings are thrown away; an accepted one's must be usable.
  if (result != 0) return 0;
  if (s.userId == 0 || s.signedIn > 1 || s.latency < 1) abort();
  for (u32 n = 0; n < s.friendCount; ++n)
    if (s.friends[n].id == 0) abort();
  for (u32 failure : s.failures)
    if (failure > CLIENT_FAIL_EXTRA) abort();
  return 0;
}
