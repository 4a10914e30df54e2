// The two outline views over one cell-drawing walk.
#include "game/foundation/mapoutline.h"

#include "game/foundation/prim.h"
#include "game/zone/collision.h"
#include "game/zone/zonemap.h"

namespace {

enum {
  OUTLINE_LEFT = 110,
  OUTLINE_CELL = 4,
  OUTLINE_TABLE_SHAPES = 16,
  MINI_ROWS = 80,
  MINI_COLUMNS = 64,
  NO_TILE = -1,
};

constexpr u32 k_HighlightColour = 0xFFFFFFAAu;
constexpr u32 k_ZoneDiagonalColour = 0xCCFFFFAAu;
constexpr u32 k_PreviewDiagonalColour = 0xFFFFFFAAu;

// Whether a neighbour of each shape leaves the side of a solid cell open.
constexpr u8 k_OpenAbove[OUTLINE_TABLE_SHAPES] = {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0};
constexpr u8 k_OpenLeft[OUTLINE_TABLE_SHAPES] = {0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0};
constexpr u8 k_OpenRight[OUTLINE_TABLE_SHAPES] = {0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0};
constexpr u8 k_OpenBelow[OUTLINE_TABLE_SHAPES] = {0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0};
// Shapes 16..23 look like these of the first sixteen.
constexpr i32 k_LookAlike[(i32)TILE_SHAPES - (i32)OUTLINE_TABLE_SHAPES] = {15, 1, 4, 5, 3, 6, 2, 0};

struct OutlineView {
  const i16* map;    // the zone view's map, or null
  const u8* mini;    // the preview's miniature (little-endian words), or null
  i32 rows;          // rows of the source
  i32 outlined;      // the flag carried from cell to cell
  bool ended;        // the preview's end mark was met
};

// A cell's raw value; cells off the map read as empty.
i32 View_Raw(const OutlineView& v, i32 row, i32 column) {
  if (row < 0 || row >= v.rows || column < 0 || column >= MINI_COLUMNS) return NO_TILE;
  if (v.map) return v.map[ZoneMap_Index(row, ZONE_MAP_LAYER_TILE, column)];
  const u8* cell = v.mini + 2 * (row * MINI_COLUMNS + column);
  return cell[0] | cell[1] << 8;
}

bool IsTile(i32 raw) { return raw >= 0 && raw < ZONE_TILE_IDS; }

// The side-table row of a tile's shape; -1 for no tile or no shape.
i32 TableShape(i32 raw) {
  if (!IsTile(raw)) return -1;
  const i32 shape = g_TileShapes[raw];
  if (shape < 0 || shape >= TILE_SHAPES) return -1;
  return shape < OUTLINE_TABLE_SHAPES ? shape : k_LookAlike[shape - (i32)OUTLINE_TABLE_SHAPES];
}

bool SideOpen(i32 raw, const u8* table) {
  const i32 shape = TableShape(raw);
  return shape < 0 || table[shape];
}

void View_Cell(OutlineView& v, i32 i, i32 row, i32 c, i32 yT) {
  const i32 raw = View_Raw(v, row, c);
  if (!IsTile(raw)) return;
  const i32 shape = g_TileShapes[raw];
  if (shape < 0) return;
  const i16 x0 = (i16)(OUTLINE_LEFT + OUTLINE_CELL * c), x1 = (i16)(x0 + OUTLINE_CELL);
  const i16 yt = (i16)yT, yb = (i16)(yT + OUTLINE_CELL);
  if (shape == 0) {
    const i32 above = View_Raw(v, v.map ? row + 1 : row - 1, c);
    const i32 below = View_Raw(v, v.map ? row - 1 : row + 1, c);
    const i32 left = View_Raw(v, row, c - 1);
    const i32 right = c < ZONE_MAP_COLUMNS - 1 ? View_Raw(v, row, c + 1) : NO_TILE;
    if (!v.map && below == OUTLINE_END_MARK) {
      v.ended = true;
      return;
    }
    if (v.map && (above > 999 || left > 999 || right > 999 || below > 999)) {
      v.outlined = 0;
      return;
    }
    bool any = false;
    if (SideOpen(above, k_OpenAbove)) any = true, Prim_QueueSegmentPale(x0, yt, x1, yt);
    if (c == 1 || SideOpen(left, k_OpenLeft)) any = true, Prim_QueueSegmentPale(x0, yt, x0, yb);
    if (c == ZONE_MAP_COLUMNS - 1 || SideOpen(right, k_OpenRight)) any = true, Prim_QueueSegmentPale(x1, yt, x1, yb);
    if (SideOpen(below, k_OpenBelow)) any = true, Prim_QueueSegmentPale(x0, yb, x1, yb);
    if (any || v.outlined) {
      const i32 ramp = g_Prim.outlineRamp;
      if (ramp == c % OUTLINE_ZONE_ROWS) Prim_QueueFilledRect(x0, yt, x1, yb, k_HighlightColour);
      if (ramp == i) Prim_QueueFilledRect(x0, yt, x1, yb, k_HighlightColour);
    }
    v.outlined = 0;
    return;
  }
  switch (shape) {
    case 1:
      Prim_QueueSegment(x0, yt, x1, yb, v.map ? k_ZoneDiagonalColour : k_PreviewDiagonalColour);
      v.outlined = 1;
      break;
    case 4:
      Prim_QueueSegment(x0, yb, x1, yt, v.map ? k_ZoneDiagonalColour : k_PreviewDiagonalColour);
      v.outlined = 1;
      break;
    case 7:
    case 10:
    case 11:
    case 14:
      Prim_QueueSegmentPale(x0, yt, x1, yb);
      v.outlined = 1;
      break;
    case 8:
    case 9:
    case 12:
    case 13:
      Prim_QueueSegmentPale(x1, yt, x0, yb);
      v.outlined = 1;
      break;
    default:
      break;
  }
}

// One row in serpentine order: even rows left to right, odd rows back.
void View_Row(OutlineView& v, i32 i, i32 row, i32 yT) {
  if (row < 0 || row >= v.rows) return;  // rows off the map are not drawn
  for (i32 n = 1; n < ZONE_MAP_COLUMNS && !v.ended; ++n) {
    const i32 c = i % 2 == 0 ? n : ZONE_MAP_COLUMNS - n;
    View_Cell(v, i, row, c, yT);
  }
}

}  // namespace

void Prim_DrawZoneMapOutline(const i16* map, i32 startRow) {
  OutlineView v = {map, nullptr, ZONE_MAP_ROWS, 0, false};
  for (i32 i = 0; i < OUTLINE_ZONE_ROWS; ++i) {
    const i32 row = startRow + i;
    if (row >= ZONE_MAP_ROWS) break;
    View_Row(v, i, row, 268 - OUTLINE_CELL * i);
  }
}

void Prim_DrawPreviewMapOutline(const u8* mini, i32 yOffset) {
  if (yOffset < -300 || yOffset > 400) return;
  OutlineView v = {nullptr, mini, MINI_ROWS, 0, false};
  const i32 n = yOffset / 4 + 69;
  for (i32 i = 0; i < n && !v.ended; ++i) View_Row(v, i, MINI_ROWS - 1 - i, 268 - OUTLINE_CELL * i + yOffset);
}
