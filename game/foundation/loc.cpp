// The text tables, the language choice and the translation loader.
#include "game/foundation/loc.h"

#include <cstring>

#include "source/os/common/memory.h"
#include "source/os/linux/file.h"
#include "steam/steam.h"

i32 g_Language = LOC_LANG_ENGLISH;
StringTable g_StringTables[LOC_TABLE_COUNT];

namespace {

// Worked out at compile time from the same layout Loc_BindTables walks, so the last table ends
// exactly at the end of the storage.
constexpr u32 LocStorageBytes() {
  u32 total = 0;
  for (const LocLayout& layout : k_LocLayout) total += (u32)(layout.slotSize * layout.rowCount);
  return total;
}

char s_LocStorage[LocStorageBytes()];

// The translation file, read whole on the first load and kept.
char* s_FileData = nullptr;
u32 s_FileSize = 0;
i32 s_FileLoaded = 0;

// Medal row standing for each trophy.
const i16 k_TrophyMedalRows[LOC_TROPHY_COUNT] = {
    140, 20, 19, 18, 35, 141, 142, 143, 42, 2,  44, 17, 144, 3,   4,   145,
    36,  43, 54, 90, 92, 38,  94,  1,   6,  40, 37, 146, 139, 0, 135,
};

const char k_TranslationPath[] = "data/translation.csv";

void Loc_BindTables() {
  u32 offset = 0;
  for (i32 t = 0; t < LOC_TABLE_COUNT; ++t) {
    // Tables lie back to back: table 0 takes 40 * 34 = 1360 bytes, so table 1 starts at offset
    // 1360.
    g_StringTables[t].slots = s_LocStorage + offset;
    g_StringTables[t].slotSize = k_LocLayout[t].slotSize;
    g_StringTables[t].rowCount = k_LocLayout[t].rowCount;
    offset += (u32)(k_LocLayout[t].slotSize * k_LocLayout[t].rowCount);
  }
}

// Copies text into a slot, cut to the slot.
void Loc_CopyInto(i32 table, i32 row, const char* text) {
  // Does no range check: callers must pass a valid table and row, and the tables must be bound.
  const StringTable& st = g_StringTables[table];
  char* slot = st.slots + (size_t)row * (size_t)st.slotSize;
  size_t n = strlen(text);
  // Leaves one byte for the terminating zero: a 40-byte slot keeps at most 39 bytes of text.
  if (n > (size_t)st.slotSize - 1) n = (size_t)st.slotSize - 1;
  memcpy(slot, text, n);
  slot[n] = 0;
}

// Its constructor fills the tables during static initialisation, so the English texts are in place
// before main runs.
struct LocStartup {
  LocStartup() { Loc_Reset(); }
} s_LocStartup;

}  // namespace

void Loc_StoreRow(i32 table, i32 row, const char* text) {
  if (table < 0 || table >= LOC_TABLE_COUNT) return;
  if (row < 0 || row >= g_StringTables[table].rowCount) return;
  Loc_CopyInto(table, row, text);
}

void Loc_Reset(void) {
  // Binding comes first because the copies below write through the slot pointers it sets.
  Loc_BindTables();
  for (i32 t = 0; t < LOC_TABLE_COUNT; ++t)
    for (i32 r = 0; r < k_LocLayout[t].rowCount; ++r) Loc_CopyInto(t, r, Loc_BuiltIn(t, r));
  if (s_FileData) Memory_FreePtr(s_FileData);
  s_FileData = nullptr;
  s_FileSize = 0;
  s_FileLoaded = 0;
}

const char* Loc_Get(i32 table, i32 row) {
  if (table < 0 || table >= LOC_TABLE_COUNT) return "";
  const StringTable& st = g_StringTables[table];
  // Slots are still null if another file's static initialiser asks for text before s_LocStartup
  // has run.
  if (!st.slots || row < 0 || row >= st.rowCount) return "";
  return st.slots + (size_t)row * (size_t)st.slotSize;
}

i32 Loc_GetLanguage(void) { return g_Language; }

i32 Loc_LanguageFromCode(i32 engineCode) {
  switch (engineCode) {
    case 119: return LOC_LANG_FRENCH;
    case 172: return LOC_LANG_ITALIAN;
    case 131: return LOC_LANG_GERMAN;
    case 339: return LOC_LANG_SPANISH;
    default: return -1;
  }
}

void Loc_SelectLanguage(void) {
  i32 language = Loc_LanguageFromCode(Language_FromSteam());
  // A code with no language of its own gives -1 and leaves g_Language as it was.
  if (language >= 0) g_Language = language;
  Loc_LoadTranslations(g_Language);
}

i32 Loc_TrophyMedalRow(i32 trophy) {
  if (trophy < 0 || trophy >= LOC_TROPHY_COUNT) return -1;
  return k_TrophyMedalRows[trophy];
}

void Loc_CopyTrophiesToMedals(void) {
  for (i32 t = 0; t < LOC_TROPHY_COUNT; ++t) {
    // Trophy 0 overwrites medal row 140, for example; longer trophy texts are cut to the smaller
    // medal slots.
    Loc_CopyInto(LOC_MEDAL_NAMES, k_TrophyMedalRows[t], Loc_Get(LOC_TROPHY_NAMES, t));
    Loc_CopyInto(LOC_MEDAL_DESCRIPTIONS, k_TrophyMedalRows[t], Loc_Get(LOC_TROPHY_DESCRIPTIONS, t));
  }
}

// After one successful read, later calls only repeat the trophy copy until Loc_Reset. A failed
// read leaves the flag clear, so the next call tries the file again.
void Loc_LoadTranslations(i32 unusedLanguage) {
  if (!s_FileLoaded) {
    u32 size = File_GetSize(k_TranslationPath);
    if (size > 0) {
      char* data = (char*)Memory_AllocDefault(size);
      u32 got = data ? File_ReadAll(k_TranslationPath, data, size, nullptr, 0) : 0;
      if (got > 0) {
        s_FileData = data;
        s_FileSize = got;
        s_FileLoaded = 1;
        Loc_ApplyTranslations(s_FileData, s_FileSize);
      } else if (data) {
        Memory_FreePtr(data);
      }
    }
  }
  // Must follow the translation step to pick up translated trophy texts; without a file it copies
  // the ones already in the tables.
  Loc_CopyTrophiesToMedals();
}
