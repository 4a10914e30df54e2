// Coconut maps: the level source's parser and the checks of a level (the
// object count on screen, the marker, the ship's way through).
#include "tools/datatool/cocomap.h"

#include <bitset>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "tools/datatool/datatool.h"

namespace {

enum {
  kEmpty = 0,
  kHazard = 1,
  kMarker = 4,
  kShipStart = 232,
  kShipMax = 464,  // the ship moves right only below this
  kOffset = 16,    // positions -16 .. 495 in the search's bit set
  kSpan = 512,
  kEndFrames = 120,
  kRowFrames = 6,
  kFirstDanger = 58,  // frames from a row's read to its hazards reaching the ship's line
  kLastDanger = 63,
};

typedef std::bitset<kSpan> Positions;

i32 CellValue(char c) {
  switch (c) {
    case '.': return 0;
    case 'X': return 1;
    case 'o': return 2;
    case 'O': return 3;
    case '=': return 4;
    default: return -1;
  }
}

// The game's ship step for one frame of held inputs.
i32 MoveShip(i32 x, bool left, bool right, bool boost) {
  const i32 speed = boost ? 12 : 6;
  const i32 leftSpeed = left && x > 0 ? speed : 0;
  i32 rightSpeed = right && x < kShipMax ? speed : 0;
  if (right && x < 0) {
    x = 0;
    rightSpeed = 0;
  }
  if (x <= kShipMax) x += rightSpeed;
  if (x >= 0) x -= leftSpeed;
  return x;
}

// Ship positions a hazard in column c hits on the frames it crosses the line.
void AddDanger(Positions* danger, i32 column) {
  const i32 hazardX = -4 + 24 * column;
  // The ship's point p = x + 4 inside (X - 4, X + 36).
  for (i32 x = hazardX - 7; x < hazardX + 32; ++x)
    if (x + kOffset >= 0 && x + kOffset < kSpan) danger->set(static_cast<size_t>(x + kOffset));
}

}  // namespace

i32 CocoMap_Parse(const char* name, const std::string& text, CocoMapSource* out, std::string* error) {
  memset(out, 0, sizeof *out);
  std::istringstream in(text);
  std::string line;
  i32 lineNo = 0, rows = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    i32 count = 1;
    if (line[0] == '~') {
      char* end = nullptr;
      const long n = strtol(line.c_str() + 1, &end, 10);
      if (line.size() < 2 || *end != 0 || n < 1)
        return DataTool_Fail(error, name, lineNo, "\"" + line + "\": a repeat of empty rows is ~N with N at least 1");
      count = static_cast<i32>(n > static_cast<long>(COCOMAP_ROWS) ? static_cast<long>(COCOMAP_ROWS) : n);
    } else {
      if (line.size() != COCOMAP_COLUMNS) {
        char reason[96];
        snprintf(reason, sizeof reason, "a row has %zu characters, not %d", line.size(), COCOMAP_COLUMNS);
        return DataTool_Fail(error, name, lineNo, reason);
      }
      for (char c : line)
        if (CellValue(c) < 0)
          return DataTool_Fail(error, name, lineNo, std::string("'") + c + "' is not one of . X o O =");
    }
    if (rows + count > COCOMAP_FIRST_ROW + 1)
      return DataTool_Fail(error, name, lineNo, "more than 499 rows (rows 498 down to 0)");
    for (i32 i = 0; i < count; ++i) {
      const i32 row = COCOMAP_FIRST_ROW - rows - i;
      out->rowLine[row] = lineNo;
      if (line[0] != '~')
        for (i32 c = 0; c < COCOMAP_COLUMNS; ++c)
          out->cells[row * COCOMAP_COLUMNS + c] = static_cast<u8>(CellValue(line[static_cast<size_t>(c)]));
    }
    rows += count;
  }
  out->lastLine = lineNo;
  return 0;
}

i32 CocoMap_Survive(const u8* cells, i32 firstRead, i32* row) {
  // Hazard rows by the frame they were read on.
  std::vector<i32> readRow;  // readRow[k]: the row read on read k
  Positions reachable;
  reachable.set(kShipStart + kOffset);
  i32 endFrame = -1, rowNow = COCOMAP_FIRST_ROW + 1;
  std::vector<i32> readFrame;
  for (i32 frame = 1;; ++frame) {
    if (frame >= firstRead && (frame - firstRead) % kRowFrames == 0) {
      if (rowNow > 0) rowNow -= 1;
      readRow.push_back(rowNow);
      readFrame.push_back(frame);
      for (i32 c = 0; c < COCOMAP_COLUMNS; ++c)
        if (cells[rowNow * COCOMAP_COLUMNS + c] == kMarker) endFrame = frame + kEndFrames - 1;
    }
    // Hazards on the ship's line this frame, from the rows read 58..63 frames ago.
    Positions danger;
    i32 latest = -1;
    for (size_t k = readFrame.size(); k-- > 0;) {
      const i32 age = frame - readFrame[k];
      if (age > kLastDanger) break;
      if (age < kFirstDanger) continue;
      for (i32 c = 0; c < COCOMAP_COLUMNS; ++c) {
        if (cells[readRow[k] * COCOMAP_COLUMNS + c] != kHazard) continue;
        AddDanger(&danger, c);
        if (latest < 0) latest = readRow[k];
      }
    }
    reachable &= ~danger;
    if (reachable.none()) {
      if (row) *row = latest;
      return frame;
    }
    if (frame == endFrame) return 0;
    // Without a marker the level never ends: stop once row 0 has passed.
    if (endFrame < 0 && rowNow == 0 && frame > readFrame.back() + kLastDanger) return 0;
    Positions next;
    for (i32 p = 0; p < kSpan; ++p) {
      if (!reachable.test(static_cast<size_t>(p))) continue;
      for (i32 input = 0; input < 8; ++input) {
        const i32 x = MoveShip(p - kOffset, input & 1, input & 2, input & 4) + kOffset;
        if (x >= 0 && x < kSpan) next.set(static_cast<size_t>(x));
      }
    }
    reachable = next;
  }
}

i32 CocoMap_Validate(const char* name, const CocoMapSource& map, std::string* error) {
  const auto lineOf = [&](i32 row) {
    for (i32 r = row; r <= COCOMAP_FIRST_ROW; ++r)
      if (map.rowLine[r]) return map.rowLine[r];
    return map.lastLine;
  };
  i32 markerRow = -1;
  for (i32 row = COCOMAP_FIRST_ROW; row >= 0; --row) {
    bool marker = false;
    for (i32 c = 0; c < COCOMAP_COLUMNS; ++c) marker = marker || map.cells[row * COCOMAP_COLUMNS + c] == kMarker;
    if (!marker) continue;
    if (markerRow >= 0) return DataTool_Fail(error, name, lineOf(row), "a second marker row; a level has one");
    markerRow = row;
  }
  if (markerRow < 0) return DataTool_Fail(error, name, map.lastLine, "no marker row ('='): the level would never end");
  if (markerRow < COCOMAP_LOWEST_MARKER) {
    char reason[160];
    snprintf(reason, sizeof reason, "the marker is row %d; it must be row %d or above so the level ends before row 0 repeats",
             markerRow, COCOMAP_LOWEST_MARKER);
    return DataTool_Fail(error, name, lineOf(markerRow), reason);
  }
  for (i32 top = COCOMAP_FIRST_ROW; top - COCOMAP_WINDOW_ROWS + 1 >= 0; --top) {
    i32 objects = 0;
    for (i32 row = top; row > top - COCOMAP_WINDOW_ROWS; --row)
      for (i32 c = 0; c < COCOMAP_COLUMNS; ++c) {
        const u8 v = map.cells[row * COCOMAP_COLUMNS + c];
        objects += v != kEmpty && v != kMarker ? 1 : 0;
      }
    if (objects > COCOMAP_WINDOW_OBJECTS) {
      char reason[160];
      snprintf(reason, sizeof reason, "%d objects in the %d rows ending here, more than %d: falling ones would be replaced",
               objects, COCOMAP_WINDOW_ROWS, COCOMAP_WINDOW_OBJECTS);
      return DataTool_Fail(error, name, lineOf(top - COCOMAP_WINDOW_ROWS + 1), reason);
    }
  }
  // The row timer carries over from the last level: every start phase must do.
  for (i32 firstRead = 1; firstRead <= kRowFrames; ++firstRead) {
    i32 row = -1;
    const i32 frame = CocoMap_Survive(map.cells, firstRead, &row);
    if (frame == 0) continue;
    char reason[160];
    snprintf(reason, sizeof reason, "the ship cannot get past this row (row %d, frame %d of play)", row, frame);
    return DataTool_Fail(error, name, lineOf(row), reason);
  }
  return 0;
}

