// Reading the design table and holding it against the maps.
#include "tools/datatool/zonedesign.h"

#include <cstdlib>
#include <sstream>

#include "game/zone/zonetable.h"

namespace {

// COLUMNS counts the cells of a design table row: 3 leading ones, 12 numbers and the mechanic. The
// FIELD_ values index the zone table through ZoneTable_Get, not these cells.
enum {
  COLUMNS = 16,  // zone, status, owner, 12 numbers, mechanic
  FIELD_TIME_LIMIT = 2,
  FIELD_XP = 14,
};

// A cell of only blanks gives an empty string; the early test on a matters because substr would
// throw on npos.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A number column: digits, or "-" for not given.
bool Number(const std::string& s, i32* out) {
  if (s == "-") {
    *out = ZONE_DESIGN_NONE;
    return true;
  }
  // At most nine digits pass, so the largest value, 999999999, fits an i32 and atoi cannot
  // overflow. On failure *out keeps its old value.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  *out = atoi(s.c_str());
  return true;
}

}  // namespace

// Fills one slot per zone number, 0 to 70, so a zone is also its index. The first bad row stops
// the parse, and by then *rows may hold earlier rows and part of the failing one, so use it only
// when 0 comes back.
i32 ZoneDesign_Parse(const std::string& text, const std::string& file, std::vector<ZoneDesignRow>* rows,
                     std::string* error) {
  rows->assign(ZONE_CHECK_LAST + 1, ZoneDesignRow{});
  std::istringstream in(text);
  std::string line;
  for (i32 lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    size_t at = 1;
    // Starting at 1 skips the leading bar, and a cell counts only once its closing bar is found.
    // "| 3 | ready |" gives "3" and "ready"; text after the last bar is dropped, so a row lacking
    // its final bar comes out one cell short.
    for (size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) cells.push_back(Trim(line.substr(at, bar - at)));
    i32 zone = -1;
    // "zone" and "---" fail Number, while a lone "-" parses to -1 and is caught by the sign test.
    if (cells.empty() || !Number(cells[0], &zone) || zone < 0) continue;  // the header and its rule
    auto fail = [&](const std::string& reason) {
      *error = file + ":" + std::to_string(lineNo) + ": " + reason;
      return -1;
    };
    if ((i32)cells.size() != COLUMNS) return fail("a row has " + std::to_string(COLUMNS) + " columns, this one " + std::to_string(cells.size()));
    if (zone > ZONE_CHECK_LAST || !ZoneCheck_PlaysAMap(zone)) return fail("zone " + cells[0] + " plays no map");
    ZoneDesignRow& row = (*rows)[zone];
    // Slots start with zone -1, so a value of 0 or more means an earlier line already filled this
    // one, and row.line still holds that line's number.
    if (row.zone >= 0) return fail("zone " + cells[0] + " has a row already (line " + std::to_string(row.line) + ")");
    row.zone = zone;
    row.line = lineNo;
    const std::string& status = cells[1];
    if (status == "ready") row.status = ZONE_DESIGN_READY;
    else if (status == "draft") row.status = ZONE_DESIGN_DRAFT;
    else if (status == "-") row.status = ZONE_DESIGN_MISSING;
    else return fail("status '" + status + "' is none of ready, draft, -");
    row.owner = cells[2];
    // The order must follow the table's columns, since the loop pairs numbers[k] with cells[3 +
    // k]. Messages count columns from 1: k = 0 is column 4, and the last, xp, is column 15.
    i32* numbers[12] = {&row.survivors, &row.turrets, &row.enemies, &row.waves, &row.switches, &row.fields,
                        &row.secrets, &row.exitRow, &row.planSeconds, &row.botSeconds, &row.score, &row.xp};
    for (i32 k = 0; k < 12; ++k)
      if (!Number(cells[3 + k], numbers[k])) return fail("column " + std::to_string(4 + k) + " '" + cells[3 + k] + "' is not a number or -");
    row.mechanic = cells[15];
  }
  return 0;
}

// Appends one problem per difference and never stops early, whatever the row's status, so the
// caller decides how much a draft's problems weigh. row.zone picks the zone table entry, so it
// must be a real zone.
void ZoneDesign_Compare(const ZoneDesignRow& row, const ZoneFacts& facts, std::vector<std::string>* problems) {
  const std::string where = "zone " + std::to_string(row.zone) + " (design table line " + std::to_string(row.line) + "): ";
  struct Column {
    const char* name;
    i32 table, map;
  };
  const Column columns[] = {
      {"survivors", row.survivors, facts.survivors}, {"turrets", row.turrets, facts.turrets},
      {"enemies", row.enemies, facts.enemies},       {"waves", row.waves, facts.waves},
      {"switches", row.switches, facts.switches},    {"fields", row.fields, facts.fields},
      {"secrets", row.secrets, facts.secrets},       {"exit", row.exitRow, facts.exitRow},
      {"score", row.score, facts.bestScore},
  };
  // A "-" is stored as -1 and compared like any other number: it disagrees with a count of 0, but
  // agrees with an exit row of -1, which means the map has no exit.
  for (const Column& c : columns)
    if (c.table != c.map)
      problems->push_back(where + c.name + " says " + (c.table == ZONE_DESIGN_NONE ? std::string("-") : std::to_string(c.table)) +
                          ", the map has " + std::to_string(c.map));
  if (row.xp != ZoneTable_Get(row.zone, FIELD_XP))
    problems->push_back(where + "xp says " + std::to_string(row.xp) + ", the zone table asks " +
                        std::to_string(ZoneTable_Get(row.zone, FIELD_XP)));
  const i32 limit = ZoneTable_Get(row.zone, FIELD_TIME_LIMIT);
  // Both ends are allowed. With a boosted run of 61.5 s and a limit of 90 s, plans of 62 to 90
  // pass and 61 fails. A plan is required, so "-" is a problem too.
  if (row.planSeconds == ZONE_DESIGN_NONE || row.planSeconds > limit || (float)row.planSeconds < facts.boostSeconds)
    problems->push_back(where + "the planned time " + std::to_string(row.planSeconds) + " s is not between the boosted run (" +
                        std::to_string((i32)facts.boostSeconds) + " s) and the limit (" + std::to_string(limit) + " s)");
  // Unlike the plan, the bot's time may stay "-".
  if (row.botSeconds != ZONE_DESIGN_NONE && row.botSeconds > limit)
    problems->push_back(where + "the bot's time " + std::to_string(row.botSeconds) + " s is over the limit");
  if (row.mechanic.empty() || row.mechanic == "-") problems->push_back(where + "no mechanic named");
}

// Cells must come out in the order ZoneDesign_Parse reads them. Counts and score are taken from
// the map and XP from the zone table, so the row's own values for these are ignored.
std::string ZoneDesign_RowOf(const ZoneDesignRow& row, const ZoneFacts& facts) {
  auto n = [](i32 v) { return v == ZONE_DESIGN_NONE ? std::string("-") : std::to_string(v); };
  const char* status = row.status == ZONE_DESIGN_READY ? "ready" : row.status == ZONE_DESIGN_DRAFT ? "draft" : "-";
  std::string s = "| " + std::to_string(row.zone) + " | " + status + " | " + row.owner;
  for (i32 v : {facts.survivors, facts.turrets, facts.enemies, facts.waves, facts.switches, facts.fields, facts.secrets,
                facts.exitRow})
    s += " | " + std::to_string(v);
  // Only the two times can be not given here, so only they go through n. An empty mechanic becomes
  // "-", which ZoneDesign_Compare still reports as missing.
  s += " | " + n(row.planSeconds) + " | " + n(row.botSeconds) + " | " + std::to_string(facts.bestScore) + " | " +
       std::to_string(ZoneTable_Get(row.zone, FIELD_XP)) + " | " + (row.mechanic.empty() ? "-" : row.mechanic) + " |";
  return s;
}
