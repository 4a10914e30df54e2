// The built-in English texts, compiled in from the authored rows under
// data/text/ (the data tool writes data/translation.csv from the same rows).
#include "game/foundation/loc.h"

namespace {

// N is deduced from the array, so one template serves tables of any length. Being constexpr, it
// runs inside the static_asserts below and costs nothing at run time.
template <size_t N>
constexpr bool RowsFit(const char* const (&rows)[N], i32 slotSize) {
  for (const char* row : rows) {
    // Counts bytes up to the terminating zero, so a character encoded in several bytes counts as
    // several.
    i32 n = 0;
    while (row[n]) ++n;
    // The slot must also hold the terminating zero: with a 40-byte slot a 39-byte row passes and a
    // 40-byte row fails.
    if (n > slotSize - 1) return false;
  }
  return true;
}

// The included list supplies the initialisers and the array takes its length from them, which is
// what lets the next assertion compare the real number of rows with the layout.
constexpr const char* k_Rows00[] = {
#include "data/text/00_ratings.inc"
};
// Loc_BuiltIn checks rows against the layout's count, not the array's, so the two must be equal or
// a valid row number could read past the array.
static_assert(sizeof(k_Rows00) / sizeof(k_Rows00[0]) == k_LocLayout[0].rowCount, "table 0 row count");
// Without this check an overlong row would still build, and Loc_CopyInto would silently cut it
// when the tables are filled.
static_assert(RowsFit(k_Rows00, k_LocLayout[0].slotSize), "table 0 row longer than its slot");

// A row's number is its position in the list. Inserting a row in the middle renumbers all rows
// after it, and the count check cannot tell that from a row added at the end.
constexpr const char* k_Rows01[] = {
#include "data/text/01_credits.inc"
};
static_assert(sizeof(k_Rows01) / sizeof(k_Rows01[0]) == k_LocLayout[1].rowCount, "table 1 row count");
static_assert(RowsFit(k_Rows01, k_LocLayout[1].slotSize), "table 1 row longer than its slot");

constexpr const char* k_Rows02[] = {
#include "data/text/02_zone_names.inc"
};
static_assert(sizeof(k_Rows02) / sizeof(k_Rows02[0]) == k_LocLayout[2].rowCount, "table 2 row count");
static_assert(RowsFit(k_Rows02, k_LocLayout[2].slotSize), "table 2 row longer than its slot");

constexpr const char* k_Rows03[] = {
#include "data/text/03_mission_names.inc"
};
// Also catches a comma missing between two rows: the compiler joins the neighbouring literals into
// one, which leaves the count one short.
static_assert(sizeof(k_Rows03) / sizeof(k_Rows03[0]) == k_LocLayout[3].rowCount, "table 3 row count");
static_assert(RowsFit(k_Rows03, k_LocLayout[3].slotSize), "table 3 row longer than its slot");

constexpr const char* k_Rows04[] = {
#include "data/text/04_enemy_names.inc"
};
static_assert(sizeof(k_Rows04) / sizeof(k_Rows04[0]) == k_LocLayout[4].rowCount, "table 4 row count");
static_assert(RowsFit(k_Rows04, k_LocLayout[4].slotSize), "table 4 row longer than its slot");

constexpr const char* k_Rows05[] = {
#include "data/text/05_weapon_names.inc"
};
static_assert(sizeof(k_Rows05) / sizeof(k_Rows05[0]) == k_LocLayout[5].rowCount, "table 5 row count");
static_assert(RowsFit(k_Rows05, k_LocLayout[5].slotSize), "table 5 row longer than its slot");

constexpr const char* k_Rows06[] = {
#include "data/text/06_comms_headers.inc"
};
static_assert(sizeof(k_Rows06) / sizeof(k_Rows06[0]) == k_LocLayout[6].rowCount, "table 6 row count");
static_assert(RowsFit(k_Rows06, k_LocLayout[6].slotSize), "table 6 row longer than its slot");

constexpr const char* k_Rows07[] = {
#include "data/text/07_briefings.inc"
};
// A new row needs the layout's rowCount raised in the same change; the storage size and the
// offsets of later tables then follow by themselves.
static_assert(sizeof(k_Rows07) / sizeof(k_Rows07[0]) == k_LocLayout[7].rowCount, "table 7 row count");
static_assert(RowsFit(k_Rows07, k_LocLayout[7].slotSize), "table 7 row longer than its slot");

constexpr const char* k_Rows08[] = {
#include "data/text/08_zone_messages.inc"
};
static_assert(sizeof(k_Rows08) / sizeof(k_Rows08[0]) == k_LocLayout[8].rowCount, "table 8 row count");
static_assert(RowsFit(k_Rows08, k_LocLayout[8].slotSize), "table 8 row longer than its slot");

constexpr const char* k_Rows09[] = {
#include "data/text/09_colours.inc"
};
static_assert(sizeof(k_Rows09) / sizeof(k_Rows09[0]) == k_LocLayout[9].rowCount, "table 9 row count");
static_assert(RowsFit(k_Rows09, k_LocLayout[9].slotSize), "table 9 row longer than its slot");

constexpr const char* k_Rows10[] = {
#include "data/text/10_weapon_levels.inc"
};
static_assert(sizeof(k_Rows10) / sizeof(k_Rows10[0]) == k_LocLayout[10].rowCount, "table 10 row count");
static_assert(RowsFit(k_Rows10, k_LocLayout[10].slotSize), "table 10 row longer than its slot");

constexpr const char* k_Rows11[] = {
#include "data/text/11_zone_complete.inc"
};
static_assert(sizeof(k_Rows11) / sizeof(k_Rows11[0]) == k_LocLayout[11].rowCount, "table 11 row count");
static_assert(RowsFit(k_Rows11, k_LocLayout[11].slotSize), "table 11 row longer than its slot");

constexpr const char* k_Rows12[] = {
#include "data/text/12_zone_interface.inc"
};
static_assert(sizeof(k_Rows12) / sizeof(k_Rows12[0]) == k_LocLayout[12].rowCount, "table 12 row count");
static_assert(RowsFit(k_Rows12, k_LocLayout[12].slotSize), "table 12 row longer than its slot");

constexpr const char* k_Rows13[] = {
#include "data/text/13_fc_menu.inc"
};
static_assert(sizeof(k_Rows13) / sizeof(k_Rows13[0]) == k_LocLayout[13].rowCount, "table 13 row count");
static_assert(RowsFit(k_Rows13, k_LocLayout[13].slotSize), "table 13 row longer than its slot");

constexpr const char* k_Rows14[] = {
#include "data/text/14_interface.inc"
};
static_assert(sizeof(k_Rows14) / sizeof(k_Rows14[0]) == k_LocLayout[14].rowCount, "table 14 row count");
static_assert(RowsFit(k_Rows14, k_LocLayout[14].slotSize), "table 14 row longer than its slot");

constexpr const char* k_Rows15[] = {
#include "data/text/15_medal_names.inc"
};
// The medal rows that trophies overwrite go up to 146, the last of these 147 rows, so shortening
// this table would also affect k_TrophyMedalRows.
static_assert(sizeof(k_Rows15) / sizeof(k_Rows15[0]) == k_LocLayout[15].rowCount, "table 15 row count");
static_assert(RowsFit(k_Rows15, k_LocLayout[15].slotSize), "table 15 row longer than its slot");

constexpr const char* k_Rows16[] = {
#include "data/text/16_medal_descriptions.inc"
};
static_assert(sizeof(k_Rows16) / sizeof(k_Rows16[0]) == k_LocLayout[16].rowCount, "table 16 row count");
static_assert(RowsFit(k_Rows16, k_LocLayout[16].slotSize), "table 16 row longer than its slot");

constexpr const char* k_Rows17[] = {
#include "data/text/17_trophy_names.inc"
};
// The 31 rows match LOC_TROPHY_COUNT, which bounds the loop that copies trophy names and
// descriptions to the medals.
static_assert(sizeof(k_Rows17) / sizeof(k_Rows17[0]) == k_LocLayout[17].rowCount, "table 17 row count");
// Checks only the trophy slot of 55 bytes. A 40-byte name passes here, yet its copy in the 30-byte
// medal slot keeps 29 bytes.
static_assert(RowsFit(k_Rows17, k_LocLayout[17].slotSize), "table 17 row longer than its slot");

constexpr const char* k_Rows18[] = {
#include "data/text/18_trophy_descriptions.inc"
};
static_assert(sizeof(k_Rows18) / sizeof(k_Rows18[0]) == k_LocLayout[18].rowCount, "table 18 row count");
static_assert(RowsFit(k_Rows18, k_LocLayout[18].slotSize), "table 18 row longer than its slot");

constexpr const char* k_Rows19[] = {
#include "data/text/19_buttons.inc"
};
// At 232 rows of 170 bytes, 39440 in all, this table takes the largest share of the text storage.
static_assert(sizeof(k_Rows19) / sizeof(k_Rows19[0]) == k_LocLayout[19].rowCount, "table 19 row count");
static_assert(RowsFit(k_Rows19, k_LocLayout[19].slotSize), "table 19 row longer than its slot");

constexpr const char* k_Rows20[] = {
#include "data/text/20_online.inc"
};
static_assert(sizeof(k_Rows20) / sizeof(k_Rows20[0]) == k_LocLayout[20].rowCount, "table 20 row count");
static_assert(RowsFit(k_Rows20, k_LocLayout[20].slotSize), "table 20 row longer than its slot");

constexpr const char* k_Rows21[] = {
#include "data/text/21_emails.inc"
};
static_assert(sizeof(k_Rows21) / sizeof(k_Rows21[0]) == k_LocLayout[21].rowCount, "table 21 row count");
// The widest slots of all: each row may run to 4999 bytes, and each takes the full 5000 in storage
// however short its text is.
static_assert(RowsFit(k_Rows21, k_LocLayout[21].slotSize), "table 21 row longer than its slot");

constexpr const char* k_Rows22[] = {
#include "data/text/22_platform.inc"
};
static_assert(sizeof(k_Rows22) / sizeof(k_Rows22[0]) == k_LocLayout[22].rowCount, "table 22 row count");
static_assert(RowsFit(k_Rows22, k_LocLayout[22].slotSize), "table 22 row longer than its slot");

// The position here is the table number, so the order must follow LocTable. The assertions above
// tie each array to its own layout entry but do not look at this list; two swapped entries would
// still compile and return the wrong texts.
constexpr const char* const* k_BuiltIn[LOC_TABLE_COUNT] = {
    k_Rows00, k_Rows01, k_Rows02, k_Rows03, k_Rows04, k_Rows05, k_Rows06, k_Rows07, k_Rows08, k_Rows09, k_Rows10, k_Rows11, k_Rows12, k_Rows13, k_Rows14, k_Rows15, k_Rows16, k_Rows17, k_Rows18, k_Rows19, k_Rows20, k_Rows21, k_Rows22,
};

}  // namespace

// The table is tested before it indexes k_LocLayout, so a bad table number never reaches the
// array. Unlike Loc_Get, which gives an empty string, this returns nullptr for a bad table or row;
// Loc_Reset stays within the layout, so it never passes a null to the copy.
const char* Loc_BuiltIn(i32 table, i32 row) {
  if (table < 0 || table >= LOC_TABLE_COUNT || row < 0 || row >= k_LocLayout[table].rowCount) return nullptr;
  // Points at a string literal, which lives for the whole run and must not be freed or written to.
  return k_BuiltIn[table][row];
}
