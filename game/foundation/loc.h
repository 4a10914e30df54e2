// Localisation: the 23 fixed-slot text tables every screen reads by table and
// row, the language number picked from the online client's game language,
// and the loader that fills the tables from data/translation.csv.
#pragma once
#include "source/os/common/types.h"

enum {
  LOC_TABLE_COUNT = 23,
  LOC_COLUMN_COUNT = 13,  // cells per row of the translation file; column = language
  LOC_LANG_ENGLISH = 0,
  LOC_LANG_FRENCH = 2,
  LOC_LANG_ITALIAN = 3,
  LOC_LANG_GERMAN = 4,
  LOC_LANG_SPANISH = 5,
  LOC_CELL_MAX = 6000,  // longest cell text the loader keeps; the rest is dropped
  LOC_TROPHY_COUNT = 31,
};

// Table numbers, in file order.
enum LocTable : i32 {
  LOC_RATINGS = 0,
  LOC_CREDITS = 1,
  LOC_ZONE_NAMES = 2,
  LOC_MISSION_NAMES = 3,
  LOC_ENEMY_NAMES = 4,
  LOC_WEAPON_NAMES = 5,
  LOC_COMMS_HEADERS = 6,
  LOC_BRIEFINGS = 7,
  LOC_ZONE_MESSAGES = 8,
  LOC_COLOURS = 9,
  LOC_WEAPON_LEVELS = 10,
  LOC_ZONE_COMPLETE = 11,
  LOC_ZONE_INTERFACE = 12,
  LOC_FC_MENU = 13,
  LOC_INTERFACE = 14,
  LOC_MEDAL_NAMES = 15,
  LOC_MEDAL_DESCRIPTIONS = 16,
  LOC_TROPHY_NAMES = 17,
  LOC_TROPHY_DESCRIPTIONS = 18,
  LOC_BUTTONS = 19,
  LOC_ONLINE = 20,
  LOC_EMAILS = 21,
  LOC_PLATFORM = 22,
};

// Slot size and row count of each table, in table order.
struct LocLayout {
  i32 slotSize;
  i32 rowCount;
};
inline constexpr LocLayout k_LocLayout[LOC_TABLE_COUNT] = {
    {40, 34},  {50, 193}, {40, 51},  {40, 20},   {40, 12},  {40, 8},   {50, 10},  {250, 104},
    {200, 130}, {40, 7},  {40, 18},  {100, 74},  {100, 51}, {40, 15},  {100, 9},  {30, 147},
    {55, 147}, {55, 31},  {100, 31}, {170, 232}, {50, 14},  {5000, 6}, {170, 9},
};

// One text table: rowCount slots of slotSize bytes, each a zero-terminated
// string of at most slotSize - 1 bytes.
struct StringTable {
  char* slots;
  i32 slotSize;
  i32 rowCount;
};

extern i32 g_Language;
extern StringTable g_StringTables[LOC_TABLE_COUNT];

// The built-in English text of a row (nullptr outside the table).
const char* Loc_BuiltIn(i32 table, i32 row);

// The current text of a row; "" for a table or row that does not exist.
const char* Loc_Get(i32 table, i32 row);

// Picks the language from the online client, then loads the translations.
void Loc_SelectLanguage(void);
// Reads data/translation.csv once and applies the column g_Language, then
// copies the trophy texts over the medal texts that stand for them.
void Loc_LoadTranslations(i32 unusedLanguage);
i32 Loc_GetLanguage(void);

// Engine language code (as the online client reports it) to language number;
// -1 for a code that selects no language of its own.
i32 Loc_LanguageFromCode(i32 engineCode);

// Applies one translation file image with column g_Language to the tables.
// Returns the number of tables opened.
i32 Loc_ApplyTranslations(const char* data, u32 size);

// Copies trophy names and descriptions over their medal rows.
void Loc_CopyTrophiesToMedals(void);

// The medal row that mirrors trophy t (0..30), or -1.
i32 Loc_TrophyMedalRow(i32 trophy);

// Rows the last load filled in a table (the file's row count).
i32 Loc_GetRowsFilled(i32 table);

// Tables back to the built-in English and the loader to its first-call state.
void Loc_Reset(void);
