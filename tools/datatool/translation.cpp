// Writes data/translation.csv from the game's built-in English rows: column 0
// holds the English text, the other twelve language columns "*" (no
// translation written yet: the game keeps its built-in text for those rows).
#include <cstdio>
#include <string>

#include "game/foundation/loc.h"
#include "tools/datatool/datatool.h"

namespace {

const char* const k_ColumnNames[LOC_COLUMN_COUNT] = {
    "English", "Column 1", "French",   "Italian",   "German",    "Spanish",   "Column 6",
    "Column 7", "Column 8", "Column 9", "Column 10", "Column 11", "Column 12",
};

// A cell as the loader reads it: quoted, so commas and line feeds are text.
// The e-mail table stores each at sign with a space before it, which the
// loader adds back, so that space is left out here.
// An empty row is written as "*" (keep the built-in row): an empty cell would
// read back as "MISSING TEXT".
int AppendCell(std::string& out, i32 table, const char* text) {
  if (!*text) {
    out += "\"*\"";
    return 0;
  }
  out += '"';
  for (const char* p = text; *p; ++p) {
    if (*p == '"' || *p == '\r') return -1;
    if (table == LOC_EMAILS && *p == ' ' && p[1] == '@') continue;
    if (table == LOC_EMAILS && *p == '@' && (p == text || p[-1] != ' ')) return -1;
    out += *p;
  }
  out += '"';
  return 0;
}

}  // namespace

// Builds the whole file image; 0 on success, -1 when a row cannot be written
// so that it reads back unchanged.
int Translation_BuildCsv(std::string& out) {
  out.clear();
  out += "\"TEXTS\"";
  for (i32 c = 1; c < LOC_COLUMN_COUNT; ++c) out += std::string(",\"") + k_ColumnNames[c] + "\"";
  out += '\n';
  for (i32 t = 0; t < LOC_TABLE_COUNT; ++t) {
    char marker[32];
    snprintf(marker, sizeof(marker), "table %d", t);
    out += marker;
    for (i32 c = 0; c < LOC_COLUMN_COUNT - 1; ++c) out += std::string(",") + k_ColumnNames[c];
    out += '\n';
    for (i32 r = 0; r < k_LocLayout[t].rowCount; ++r) {
      const char* text = Loc_BuiltIn(t, r);
      if (!text || AppendCell(out, t, text) != 0) {
        fprintf(stderr, "translation: table %d row %d cannot be written as a cell\n", t, r);
        return -1;
      }
      for (i32 c = 1; c < LOC_COLUMN_COUNT; ++c) out += ",\"*\"";
      out += '\n';
    }
    out += "endtable";
    for (i32 c = 1; c < LOC_COLUMN_COUNT; ++c) out += ',';
    out += '\n';
  }
  return 0;
}

static int Translation_Write(const DataToolContext& context) {
  std::string csv;
  if (Translation_BuildCsv(csv) != 0) return -1;
  return DataTool_WriteFile(context.outDir + "/translation.csv", csv.data(), csv.size());
}

DATATOOL_STEP("translation", Translation_Write);
