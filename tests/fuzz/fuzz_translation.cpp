// The translation file: the cell and table walk over a file image of any
// bytes, into the fixed-slot text tables. The input's first byte picks the
// language column; the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/foundation/loc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Loc_Reset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 0xFFFFFFFFu) return 0;
  Loc_Reset();
  g_Language = data[0] % LOC_COLUMN_COUNT;
  const i32 opened = Loc_ApplyTranslations(reinterpret_cast<const char*>(data + 1), static_cast<u32>(size - 1));
  if (opened < 0 || opened > LOC_TABLE_COUNT) abort();
  Loc_CopyTrophiesToMedals();
  // Every slot stays a terminated string inside its slot.
  for (i32 t = 0; t < LOC_TABLE_COUNT; ++t) {
    const StringTable& table = g_StringTables[t];
    if (Loc_GetRowsFilled(t) < 0) abort();
    for (i32 r = 0; r < table.rowCount; ++r)
      if (!memchr(Loc_Get(t, r), 0, static_cast<size_t>(table.slotSize))) abort();
  }
  return 0;
}
