// Parsing and checking of the zone and path sources.
#include "tools/datatool/zonebuild.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "game/foundation/spritedefs.h"
#include "game/zone/collision.h"
#include "game/zone/tiles.h"
#include "game/zone/zonetable.h"
#include "tools/datatool/zone_codes.h"
#include "tools/datatool/zone_objects.h"

namespace {

enum {
  ZONE_FIELD_CATEGORY = 1,
  ZONE_FIELD_TIME_LIMIT = 2,
  ZONE_FIELD_SURVIVORS = 3,
  ZONE_CATEGORY_MAIN = 0,
  ZONE_CATEGORY_BONUS = 14,
  ZONE_CATEGORY_BONUS_SURVIVORS = 15,
  ZONE_MAIN_STYLE = 70,        // played like a main zone whatever its category
  START_ROWS_NEGATIVE = 7,     // a start in rows 1..7 would scroll below row 0
  BOOST_PX_PER_FRAME = 4,      // the scroll boosted all the way
  SHIP_SCREEN_Y = 200,
  FRAMES_PER_SECOND = 60,
  MINI_CAPSULE_KINDS = 4,
};

// Returns false every time, so a bool parser can report and leave in one statement. Refuse does
// the same with -1 for the functions that return a number.
bool Fail(std::string* error, const std::string& file, i32 line, const std::string& reason) {
  *error = file + ":" + std::to_string(line) + ": " + reason;
  return false;
}

i32 Refuse(std::string* error, const std::string& file, i32 line, const std::string& reason) {
  Fail(error, file, line, reason);
  return -1;
}

// Blank lines are kept as empty entries, so an entry's index plus one is its line number in the
// source. The parsers depend on that for their messages.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    // getline removes only the line feed, so the carriage return of a CRLF source is taken off
    // here. Otherwise it would count as a 64th character of a map row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> words;
  std::istringstream in(s);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool IsBlankOrComment(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  // The semicolon may be indented here. Between map rows ZoneBuild_ParseZone accepts it in the
  // first column only.
  return i == std::string::npos || line[i] == ';';
}

// A whole decimal integer within lo..hi.
bool ParseInt(const std::string& s, i32 lo, i32 hi, i32* out) {
  // strtol reads an empty string as 0 with nothing left over, so the test below would let it
  // through as a number.
  if (s.empty()) return false;
  char* end = nullptr;
  long v = strtol(s.c_str(), &end, 10);
  // Text left after the digits refuses words such as "12x". *out is written only on success.
  if (*end || v < lo || v > hi) return false;
  *out = (i32)v;
  return true;
}

// One legend entry: what a character puts in its cell.
struct LegendCell {
  // Marks a character as taken. It catches both a second definition in the legend and a map
  // character that has none.
  bool defined = false;
  i32 line = 0;
  // A parameter the entry leaves out keeps its 0 here, and an entry without tile= keeps the empty
  // tile.
  i16 layers[ZONE_MAP_LAYERS] = {ZONE_TILE_EMPTY, 0, 0, 0, 0, 0};
};

// The words are read in a first pass that settles the tile and the object, and the parameters are
// matched to that object in a second. They may therefore stand before or after the object's name.
bool ParseLegendLine(const std::string& line, i32 lineNo, const std::string& file, const bool* pathAvailable,
                     LegendCell* legend, std::string* error) {
  // The caller has skipped blank lines, so there is a first character. Unsigned keeps bytes above
  // 127 from becoming negative indexes before the range test refuses them.
  const unsigned char ch = (unsigned char)line[0];
  if (ch <= ' ' || ch == ';' || ch >= 127) return Fail(error, file, lineNo, "a legend character must be printable");
  // A line of one character passes this test and is refused further down for having no words.
  if (line.size() > 1 && line[1] != ' ' && line[1] != '\t')
    return Fail(error, file, lineNo, "a legend character is one character followed by a space");
  LegendCell& cell = legend[ch];
  if (cell.defined)
    return Fail(error, file, lineNo,
                std::string("legend character '") + (char)ch + "' is already defined at line " +
                    std::to_string(cell.line));
  cell = LegendCell{};
  cell.defined = true;
  cell.line = lineNo;
  std::vector<std::string> words = SplitWords(line.substr(1));
  if (words.empty()) return Fail(error, file, lineNo, "legend entry says nothing (write 'empty')");
  // An entry that names no object keeps this rule. It is used without a null test, so the code
  // table must hold an entry for ZONE_CODE_NONE.
  const ZoneCodeRule* rule = ZoneCode_FindByCode(ZONE_CODE_NONE);
  std::vector<std::pair<std::string, std::string>> params;
  for (const std::string& w : words) {
    size_t eq = w.find('=');
    // The word changes nothing. It lets an entry for a plain empty cell have at least one word,
    // which the test above demands.
    if (w == "empty") continue;
    if (eq == std::string::npos) {
      const ZoneCodeRule* named = ZoneCode_FindByName(w.c_str());
      if (!named || named->code == ZONE_CODE_NONE) return Fail(error, file, lineNo, "unknown object '" + w + "'");
      // A later name or code= replaces an earlier one, and the parameters are checked against
      // whichever came last.
      rule = named;
      continue;
    }
    std::string key = w.substr(0, eq), value = w.substr(eq + 1);
    if (key == "tile") {
      i32 tile;
      // The limits are far wider than the tile ids so that 1200 is reported as out of range and
      // "12x" as not a number.
      if (!ParseInt(value, -1000000, 1000000, &tile)) return Fail(error, file, lineNo, "tile '" + value + "' is not a number");
      if (tile < 0 || tile >= ZONE_TILE_IDS)
        return Fail(error, file, lineNo, "tile id " + value + " outside 0..999");
      // A zero in the world tile table refuses the tile. Tile 32 is the one id accepted in spite
      // of a zero.
      if (g_WorldTileTable[tile] == 0 && tile != 32)
        return Fail(error, file, lineNo, "tile " + value + " has no picture on the world sheet");
      cell.layers[ZONE_MAP_LAYER_TILE] = (i16)tile;
    } else if (key == "code") {
      i32 code;
      // A value that does not parse and a code missing from the table both end as null and share
      // one message. Code 0 is below the range, so an entry cannot ask for "no object" by number.
      const ZoneCodeRule* numbered = ParseInt(value, 1, 32767, &code) ? ZoneCode_FindByCode(code) : nullptr;
      if (!numbered) return Fail(error, file, lineNo, "unknown object code " + value);
      rule = numbered;
    } else {
      // Held back until the object is known, because the allowed names, ranges and layers come
      // from its rule.
      params.push_back({key, value});
    }
  }
  cell.layers[ZONE_MAP_LAYER_CODE] = (i16)rule->code;
  for (const auto& [key, value] : params) {
    const ZoneCodeParam* p = ZoneCode_FindParam(*rule, key.c_str());
    if (!p) return Fail(error, file, lineNo, std::string("'").append(rule->name).append("' takes no parameter '").append(key).append("'"));
    i32 v;
    // The range comes from the parameter's rule. The value is then narrowed to 16 bits, so a
    // rule's limits must fit in them.
    if (!ParseInt(value, p->min, p->max, &v))
      return Fail(error, file, lineNo,
                  key + "=" + value + " outside " + std::to_string(p->min) + ".." + std::to_string(p->max));
    cell.layers[p->layer] = (i16)v;
  }
  // Path ids, given or not, need their source.
  for (const ZoneCodeParam& p : rule->params) {
    // A slot without a name is unused. Among the others, only path parameters are checked here.
    if (!p.name || !(p.flags & ZONE_PARAM_PATH)) continue;
    // A path left out reads as 0, so such an entry needs a source for path 0. The id indexes
    // pathAvailable directly, so that array must cover the parameter's whole range.
    const i32 id = cell.layers[p.layer];
    if (!pathAvailable[id]) return Fail(error, file, lineNo, "path " + std::to_string(id) + " has no source");
  }
  if (rule->code == ZONE_CODE_NONE && cell.layers[5] > 0 && cell.layers[ZONE_MAP_LAYER_TILE] <= TILE_FIRST_GLASS)
    return Fail(error, file, lineNo, "only glass tiles (936 and up) hide pickups");
  return true;
}

// Survivors and engineers a pickup cell holds.
i32 SurvivorsOf(const i16* layers) {
  const i32 code = layers[ZONE_MAP_LAYER_CODE];
  if (code == ZONE_CODE_CAPSULE) {
    i32 kind = layers[5];
    // Kinds above 4 count as the kind four lower: 5 becomes 1 and 8 becomes 4, which hold
    // survivors, while 6 becomes 2 and holds none. Kind 4 itself is not shifted.
    if (kind > MINI_CAPSULE_KINDS) kind -= MINI_CAPSULE_KINDS;
    return kind == 0 || kind == 1 || kind == 4 ? layers[4] : 0;
  }
  if (code == ZONE_CODE_NONE && layers[ZONE_MAP_LAYER_TILE] > TILE_FIRST_GLASS && layers[5] == 1) return 1;
  return 0;
}

}  // namespace

bool ZoneBuild_Passable(const i16* map, i32 row, i32 column) {
  // Cells outside the playfield, column 0 included, count as walls. Callers rely on this to pass
  // neighbouring cells without checking them first.
  if (row < 0 || row >= ZONE_MAP_PLAY_ROWS || column < 1 || column >= ZONE_MAP_COLUMNS) return false;
  const i32 tile = ZoneMap_Tile(map, row, column);
  // The negative tile is tested first, so an empty cell never indexes the shape table.
  return tile < 0 || g_TileShapes[tile] == TILE_SHAPE_NONE || Tile_Kind(tile) > 0;
}

// First marks every block whose cells are all open, then spreads breadth first from the blocks
// that hold the ship's cell. A gap one cell wide contains no open block, so the spread cannot pass
// through it.
void ZoneBuild_Flood(const i16* map, const u8* closed, i32 shipRow, i32 shipColumn, std::vector<u8>* reached) {
  // The two limits are used differently: rows is one past the last block row, while columns is the
  // last block column itself. With 64 columns and blocks two wide it is 62, and that block covers
  // columns 62 and 63.
  const i32 rows = (i32)ZONE_MAP_PLAY_ROWS - (i32)ZONE_PASSAGE + 1, columns = (i32)ZONE_MAP_COLUMNS - (i32)ZONE_PASSAGE;
  std::vector<u8> open((size_t)ZONE_MAP_PLAY_ROWS * ZONE_MAP_COLUMNS, 0);
  reached->assign(open.size(), 0);
  std::vector<u8>& seen = *reached;
  for (i32 r = 0; r < rows; ++r)
    for (i32 c = 1; c <= columns; ++c) {
      // Passability is tested before closed is read, and it fails outside the map, so the index
      // into closed stays in range.
      bool all = true;
      for (i32 dr = 0; dr < ZONE_PASSAGE; ++dr)
        for (i32 dc = 0; dc < ZONE_PASSAGE; ++dc)
          all = all && ZoneBuild_Passable(map, r + dr, c + dc) &&
                !(closed && closed[(size_t)(r + dr) * ZONE_MAP_COLUMNS + c + dc]);
      open[(size_t)r * ZONE_MAP_COLUMNS + c] = all;
    }
  std::vector<i32> queue;
  // The ship's cell can be any of the four cells of a block, so up to four blocks are seeds. For a
  // ship at row 1, column 10 they start at rows 1 and 0, columns 10 and 9.
  for (i32 dr = 0; dr < ZONE_PASSAGE; ++dr)
    for (i32 dc = 0; dc < ZONE_PASSAGE; ++dc) {
      const i32 r = shipRow - dr, c = shipColumn - dc;
      if (r < 0 || r >= rows || c < 1 || c > columns) continue;
      const size_t i = (size_t)r * ZONE_MAP_COLUMNS + c;
      // When no block round the ship is open, the queue stays empty and *reached comes back all
      // zero.
      if (open[i] && !seen[i]) {
        seen[i] = 1;
        queue.push_back((i32)i);
      }
    }
  // The queue grows while it is read, so it is walked by index: push_back may move its storage.
  for (size_t q = 0; q < queue.size(); ++q) {
    const i32 r = queue[q] / ZONE_MAP_COLUMNS, c = queue[q] % ZONE_MAP_COLUMNS;
    // One cell at a time: neighbouring blocks overlap, so the passage stays two cells wide along
    // the whole route.
    const i32 steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const i32 nr = r + s[0], nc = c + s[1];
      if (nr < 0 || nr >= rows || nc < 1 || nc > columns) continue;
      const size_t i = (size_t)nr * ZONE_MAP_COLUMNS + nc;
      if (open[i] && !seen[i]) {
        // Marked when queued, not when taken out, so a block with several reached neighbours
        // enters the queue once.
        seen[i] = 1;
        queue.push_back((i32)i);
      }
    }
  }
}

bool ZoneBuild_PassageToExit(const i16* map, const u8* closed, i32 shipRow, i32 shipColumn, i32 exitRow) {
  std::vector<u8> reached;
  ZoneBuild_Flood(map, closed, shipRow, shipColumn, &reached);
  // A block is named by its lowest row, so one starting a row below the exit already covers it:
  // for exit row 100 the search begins at 99. Any column and any higher row will do.
  for (i32 r = std::max(0, exitRow - ZONE_PASSAGE + 1); r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c)
      if (reached[(size_t)r * ZONE_MAP_COLUMNS + c]) return true;
  return false;
}

i32 ZoneBuild_ParsePath(const std::string& text, const std::string& file, PathRecord* records, std::string* error) {
  // Records behind the last one written stay zero, so no leftover of an earlier path remains in
  // the buffer.
  memset(records, 0, sizeof(PathRecord) * PATH_RECORDS);
  std::vector<std::string> lines = SplitLines(text);
  bool haveSpeed = false, haveWaypoint = false;
  i32 count = 0, lastLine = 0, lastCommand = -1;
  for (size_t n = 0; n < lines.size(); ++n) {
    const i32 lineNo = (i32)n + 1;
    if (IsBlankOrComment(lines[n])) continue;
    lastLine = lineNo;
    std::vector<std::string> w = SplitWords(lines[n]);
    // The first line that is not blank or a comment must be the speed. After it has been read, a
    // second speed line fails as an unknown command.
    if (!haveSpeed) {
      double speed = 0;
      char* end = nullptr;
      // end stays null unless the line has the right shape, and the test below then refuses it.
      // For a word that is no number strtod leaves end at its start, so *end is not zero.
      if (w.size() == 2 && w[0] == "speed") speed = strtod(w[1].c_str(), &end);
      if (w.size() != 2 || w[0] != "speed" || !end || *end)
        return Refuse(error, file, lineNo, "a path starts with 'speed S'");
      const long hundredths = lround(speed * 100.0);
      // Comparing speed with itself refuses NaN. The range applies after rounding: 0.004 becomes 0
      // hundredths and is refused, while 1.5 is stored as 150.
      if (!(speed == speed) || hundredths < PATH_SPEED_MIN || hundredths > PATH_SPEED_MAX)
        return Refuse(error, file, lineNo, "speed " + w[1] + " outside 0.01..128");
      // The speed shares the record array and sits at PATH_SPEED_RECORD. Waypoints and commands
      // must stop short of that index or they would overwrite it.
      records[PATH_SPEED_RECORD].x = (i16)hundredths;
      haveSpeed = true;
      continue;
    }
    if (count >= PATH_SPEED_RECORD)
      return Refuse(error, file, lineNo, "more than 1,999 records");
    PathRecord r = {0, 0, 0};
    i32 x, y, event;
    if (w.size() == 2 && ParseInt(w[0], -32768, 32767, &x) && ParseInt(w[1], -32768, 32767, &y)) {
      // A waypoint carries command 0, so a path whose last line is a waypoint fails the closing
      // test after the loop.
      r = {(i16)x, (i16)y, 0};
      haveWaypoint = true;
    } else if (w.size() == 1 && w[0] == "move") {
      r.command = PATH_COMMAND_MOVE;
    } else if (w.size() == 1 && w[0] == "jump") {
      r.command = PATH_COMMAND_JUMP;
    } else if (w.size() == 1 && w[0] == "end") {
      r.command = PATH_COMMAND_END;
    } else if (w.size() == 1 && w[0] == "loop") {
      if (!haveWaypoint) return Refuse(error, file, lineNo, "a loop with no waypoint before it never gets anywhere");
      r.command = PATH_COMMAND_LOOP;
    } else if (w.size() == 2 && w[0] == "event") {
      // Loop and end may not be given by number. That keeps a loop from slipping past the test for
      // an earlier waypoint.
      if (!ParseInt(w[1], 3, 32767, &event) || event == PATH_COMMAND_LOOP || event == PATH_COMMAND_END)
        return Refuse(error, file, lineNo, "event " + w[1] + " is not an event number (3..32767 but 17 and 20)");
      r.command = (i16)event;
    } else {
      return Refuse(error, file, lineNo, "not a waypoint 'x y' or a command (move, jump, loop, end, event N)");
    }
    records[count++] = r;
    lastCommand = r.command;
  }
  if (!haveSpeed) return Refuse(error, file, lastLine ? lastLine : 1, "a path starts with 'speed S'");
  // Only the last record is tested. A path holding nothing but its speed still has -1 here and is
  // refused too.
  if (lastCommand != PATH_COMMAND_END && lastCommand != PATH_COMMAND_LOOP)
    return Refuse(error, file, lastLine, "the path must finish with 'end' or 'loop'");
  return 0;
}

// Reads legend and rows, places the cells, then checks the finished map: objects, start, passage,
// time and survivors. It stops at the first fault, and the map and summary are then only partly
// filled.
i32 ZoneBuild_ParseZone(const std::string& text, const std::string& file, i32 zone, const bool* pathAvailable,
                        i16* map, ZoneBuildSummary* summary, std::string* error) {
  // The placing loop writes neither column 0 nor the rows above the source's top row, so those
  // keep the values set here.
  for (i32 i = 0; i < ZONE_MAP_CELLS; ++i) map[i] = 0;
  for (i32 r = 0; r < ZONE_MAP_ROWS; ++r)
    for (i32 c = 0; c < ZONE_MAP_COLUMNS; ++c) map[ZoneMap_Index(r, ZONE_MAP_LAYER_TILE, c)] = ZONE_TILE_EMPTY;
  *summary = {-1, -1, -1, 0};

  // Blank and comment lines at the end of the source are dropped below, since within the map
  // section a blank line counts as a row of the wrong length.
  std::vector<std::string> lines = SplitLines(text);
  while (!lines.empty() && IsBlankOrComment(lines.back())) lines.pop_back();
  // One entry for every possible byte, so a map character can index it without a range test.
  LegendCell legend[256];
  enum { BEFORE, LEGEND, ROWS } section = BEFORE;
  std::vector<std::pair<std::string, i32>> rows;  // text and line number, top row first
  i32 mapLine = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const i32 lineNo = (i32)n + 1;
    // The section only moves forward. The bare words "legend" and "map" cannot clash with an
    // entry, whose second character must be a space or tab.
    const std::string& line = lines[n];
    if (section != ROWS && IsBlankOrComment(line)) continue;
    if (section != ROWS && line == "legend") {
      section = LEGEND;
      continue;
    }
    if (section == LEGEND && line == "map") {
      section = ROWS;
      mapLine = lineNo;
      continue;
    }
    if (section == BEFORE) return Refuse(error, file, lineNo, "expected 'legend'");
    if (section == LEGEND) {
      if (!ParseLegendLine(line, lineNo, file, pathAvailable, legend, error)) return -1;
      continue;
    }
    // Between rows a ';' line names the stretch that follows (no legend
    // character is ';', so no row starts with one).
    if (!line.empty() && line[0] == ';') continue;
    // The length is in bytes, so a character encoded in several bytes makes the row too long.
    if (line.size() != ZONE_SOURCE_COLUMNS)
      return Refuse(error, file, lineNo, "a row has " + std::to_string(ZONE_SOURCE_COLUMNS) + " characters, this one " +
                                           std::to_string(line.size()));
    rows.push_back({line, lineNo});
  }
  if (section != ROWS) return Refuse(error, file, (i32)lines.size() + 1, "no 'map' section");
  if (rows.empty()) return Refuse(error, file, mapLine, "the map has no rows");
  // Names the row that first exceeds the limit counting from the bottom. With 601 rows and a limit
  // of 599 that is index 1, the second line of the map.
  if ((i32)rows.size() > ZONE_MAP_PLAY_ROWS)
    return Refuse(error, file, rows[rows.size() - ZONE_MAP_PLAY_ROWS - 1].second, "more than 599 rows");

  const i32 rowCount = (i32)rows.size();
  i32 startLine = 0, exitLine = 0;
  for (i32 k = 0; k < rowCount; ++k) {
    // The source has its top row first and the map its bottom row first: of 100 lines, the first
    // becomes row 99 and the last row 0.
    const i32 row = rowCount - 1 - k;
    const auto& [text, lineNo] = rows[k];
    for (i32 j = 0; j < ZONE_SOURCE_COLUMNS; ++j) {
      const unsigned char ch = (unsigned char)text[j];
      const LegendCell& cell = legend[ch];
      if (!cell.defined)
        return Refuse(error, file, lineNo,
                    std::string("character '") + (char)ch + "' in column " + std::to_string(j + 1) +
                        " is not in the legend");
      // Shifts the 63 characters to columns 1..63.
      const i32 column = j + 1;
      for (i32 l = 0; l < ZONE_MAP_LAYERS; ++l) map[ZoneMap_Index(row, l, column)] = cell.layers[l];
      const i32 code = cell.layers[ZONE_MAP_LAYER_CODE];
      if (code == ZONE_CODE_START) {
        if (summary->startRow >= 0)
          return Refuse(error, file, lineNo, "a second ship start (the first is at line " + std::to_string(startLine) + ")");
        summary->startRow = row;
        summary->startColumn = column;
        startLine = lineNo;
      }
      // Rows are placed from the top down, so the first exit met is the highest, and exitLine
      // stays with it when others follow lower down.
      if (code == ZONE_CODE_EXIT && row > summary->exitRow) {
        summary->exitRow = row;
        exitLine = lineNo;
      }
      summary->survivorsOffered += SurvivorsOf(cell.layers);
    }
  }
  if (summary->startRow < 0) return Refuse(error, file, mapLine, "no ship start");
  std::vector<i32> rowLines(rowCount);
  // The list of rows is top first, while the object check looks lines up by zone row, so the order
  // is reversed.
  for (i32 k = 0; k < rowCount; ++k) rowLines[rowCount - 1 - k] = rows[k].second;
  // The callee has already written the reason with its line, so it is passed on as it is.
  if (ZoneObjects_Check(map, file, rowLines, error) != 0) return -1;
  const i32 startRow = summary->startRow, startColumn = summary->startColumn;
  // The opening scroll is 32 * row - 240 pixels: row 7 gives -16, below the map, and row 8 gives
  // 16. Row 0 is exempt because its scroll is set to 0.
  if (startRow >= 1 && startRow <= START_ROWS_NEGATIVE)
    return Refuse(error, file, startLine, "a ship start in rows 1..7 would scroll below the map (use row 0 or 8 up)");
  // The ship appears six rows below a raised start, or in row 1 for a start in row 0.
  const i32 shipRow = startRow == 0 ? 1 : startRow - 6;
  // Both cells must be free: the one the source marks and the one the ship appears in. For a start
  // in row 8 the second is row 2.
  if (!ZoneBuild_Passable(map, startRow, startColumn) || !ZoneBuild_Passable(map, shipRow, startColumn))
    return Refuse(error, file, startLine, "the ship starts in a wall");

  const i32 category = ZoneTable_Get(zone, ZONE_FIELD_CATEGORY);
  const bool mainStyle = category == ZONE_CATEGORY_MAIN || zone == ZONE_MAIN_STYLE;
  // Decides whether the survivor target applies. Other categories may offer fewer than the table
  // asks.
  const bool rescue = mainStyle || category == ZONE_CATEGORY_BONUS || category == ZONE_CATEGORY_BONUS_SURVIVORS;
  if (mainStyle && summary->exitRow < 0) return Refuse(error, file, mapLine, "a main zone needs an exit");
  if (summary->exitRow >= 0) {
    // No closed cells are passed, so laser fields do not block this search. It proves only that
    // the walls leave a way through.
    if (!ZoneBuild_PassageToExit(map, nullptr, shipRow, startColumn, summary->exitRow))
      return Refuse(error, file, startLine, "no passage two cells wide leads from the ship start to the exit");
    const i32 startScroll = startRow == 0 ? 0 : 32 * startRow - 240;
    // The ship sits 40 pixels above the bottom of the 240 pixel view. For a start in row 0 and an
    // exit in row 500 that leaves 16000 - 40 = 15960 pixels, or 3990 frames at 4 pixels each.
    const i32 frames = (32 * summary->exitRow - (240 - SHIP_SCREEN_Y) - startScroll) / BOOST_PX_PER_FRAME;
    const i32 limit = ZoneTable_Get(zone, ZONE_FIELD_TIME_LIMIT) * FRAMES_PER_SECOND;
    // Compared in frames, while the message rounds down to seconds: 3990 frames fail a limit of 66
    // s, or 3960 frames, although both print as 66.
    if (frames > limit)
      return Refuse(error, file, exitLine,
                  "the exit takes " + std::to_string(frames / FRAMES_PER_SECOND) +
                      " s boosted all the way, over the zone's " + std::to_string(limit / FRAMES_PER_SECOND) + " s");
  }
  const i32 target = ZoneTable_Get(zone, ZONE_FIELD_SURVIVORS);
  if (rescue && summary->survivorsOffered < target)
    return Refuse(error, file, mapLine,
                "the zone offers " + std::to_string(summary->survivorsOffered) + " survivors, the target is " +
                    std::to_string(target));
  return 0;
}

void ZoneBuild_MiniMap(const i16* map, u16* mini) {
  for (i32 i = 0; i < MINI_MAP_ROWS; ++i)
    for (i32 c = 0; c < MINI_MAP_COLUMNS; ++c) {
      // Index 0 takes zone row 79 and index 79 takes row 0. A source shorter than 80 rows leaves
      // empty cells at the top.
      const i32 tile = ZoneMap_Tile(map, MINI_MAP_ROWS - 1 - i, c);
      mini[i * MINI_MAP_COLUMNS + c] = tile < 0 ? (u16)MINI_MAP_EMPTY : (u16)tile;
    }
}

bool ZoneBuild_ListPaths(const std::string& folder, std::vector<std::string>* byId, std::string* error) {
  // An empty string stands for an id without a source, and the test for a second definition relies
  // on it.
  byId->assign(ENEMY_PATHS, std::string());
  std::error_code ec;
  // The error_code form returns false for a missing folder instead of throwing.
  if (!std::filesystem::is_directory(folder, ec)) return true;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  // A directory is listed in no fixed order. Sorting makes the same file win and the same one be
  // reported on each run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    const std::string stem = name.substr(0, name.size() - 4);
    size_t end = 4;
    while (end < stem.size() && isdigit((unsigned char)stem[end])) ++end;
    const bool named = end == stem.size() || (stem[end] == '_' && end + 1 < stem.size());
    i32 id = -1;
    // Demands one or two digits after "path", which also keeps stoi from overflowing:
    // "path3_swoop_left" gives 3, and "path100" keeps -1 and is refused.
    if (stem.compare(0, 4, "path") == 0 && end > 4 && end <= 6 && named) id = std::stoi(stem.substr(4, end - 4));
    if (id < 0 || id >= ENEMY_PATHS) {
      *error = path.string() + ": not a path source name (pathN.txt or pathN_motion.txt, N 0..99)";
      return false;
    }
    // "path3" and "path03" are different files with the same id, so the number is compared and not
    // the name.
    if (!(*byId)[id].empty()) {
      *error = path.string() + ": path " + std::to_string(id) + " is defined twice (also by " + (*byId)[id] + ")";
      return false;
    }
    (*byId)[id] = path.string();
  }
  return true;
}
