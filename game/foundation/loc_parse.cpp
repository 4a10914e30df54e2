// The translation file walk: one pass over the bytes, cells split at commas
// and line feeds outside double quotes, 13 cells to a row, tables opened by
// the word "table" and closed by "endtable". The cell in the column of the
// current language fills the table's next row.
#include <cstring>

#include "game/foundation/loc.h"

void Loc_StoreRow(i32 table, i32 row, const char* text);

namespace {

const char k_MissingText[] = "MISSING TEXT";

i32 s_RowsFilled[LOC_TABLE_COUNT];

struct CellText {
  char bytes[LOC_CELL_MAX + 1];
  u32 length;
  bool missing;  // nothing appended since the last reset: reads as "MISSING TEXT"

  void Reset(bool markMissing) {
    length = 0;
    missing = markMissing;
  }
  void Append(char c) {
    if (length < LOC_CELL_MAX) bytes[length++] = c;
    missing = false;
  }
  const char* Text() {
    if (missing) return k_MissingText;
    bytes[length] = 0;
    return bytes;
  }
};

CellText s_Cell;

bool EndsWith(const char* data, u32 end, const char* word) {
  u32 n = (u32)strlen(word);
  return end + 1 >= n && memcmp(data + end + 1 - n, word, n) == 0;
}

}  // namespace

i32 Loc_GetRowsFilled(i32 table) {
  if (table < 0 || table >= LOC_TABLE_COUNT) return 0;
  return s_RowsFilled[table];
}

i32 Loc_ApplyTranslations(const char* data, u32 size) {
  memset(s_RowsFilled, 0, sizeof(s_RowsFilled));
  bool quoted = false;
  i32 column = 0;
  i32 table = -1;     // table being filled, -1 outside one
  i32 opened = 0;     // tables opened so far
  i32 rows = 0;
  i32 skip = 0;
  s_Cell.Reset(false);

  for (u32 i = 0; i < size; ++i) {
    char c = data[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == '\r') continue;

    if (c == 'e' && EndsWith(data, i, "endtable")) {
      // Closing before any table was opened names no table: nothing to record.
      if (table >= 0) s_RowsFilled[table] = rows;
      table = -1;
    } else if (c == 'e' && table < 0 && i >= 7 && EndsWith(data, i, "table") && data[i - 5] != 'd') {
      if (opened == LOC_TABLE_COUNT) break;
      table = opened++;
      column = 0;
      rows = 0;
      skip = 12;
      s_Cell.Reset(false);
      continue;
    }

    bool cellEnd = !quoted && (c == ',' || c == '\n');
    if (!cellEnd) {
      if (table >= 0) {
        if (table == LOC_EMAILS && c == '@') s_Cell.Append(' ');
        s_Cell.Append(c);
      }
      continue;
    }

    if (table >= 0) {
      if (skip > 0) {
        --skip;
        s_Cell.Reset(false);
      } else {
        if (column == g_Language) {
          const char* text = s_Cell.Text();
          if (text[0] != '*') Loc_StoreRow(table, rows, text);
          ++rows;
        }
        s_Cell.Reset(true);
      }
    }
    column = column == LOC_COLUMN_COUNT - 1 ? 0 : column + 1;
  }
  if (table >= 0) s_RowsFilled[table] = rows;
  return opened;
}
