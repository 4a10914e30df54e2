// Checks of a zone's objects as a whole, made once its cells are placed:
// the security switches of each colour numbered 1..n, every laser-field
// chain complete, and no more objects than the zone's table can hold.
#include "tools/datatool/zone_objects.h"

#include "tools/datatool/zone_codes.h"

namespace {

// A colour has 16 corner variants, four to a field, so variants 0..3, 4..7, 8..11 and 12..15 are
// its four possible fields. ORDERS is 21 so that orders 1..20 index the switch table directly and
// slot 0 stays unused.
enum {
  CODE_SWITCH = 2,
  CODE_TURRET = 1,
  CODE_SHIP_START = 8,
  CODE_LASER = 11,
  CODE_LASER_CLOSE = 12,
  CODE_QUEUE = 16,
  CODE_WAVE_BAND = 28,
  COLOURS = 4,
  ORDERS = 21,
  FIELD_VARIANTS = 16,
  FIELD_CORNERS = 4,
  FIRST_GLASS = 936,
};

const char* const kColourNames[COLOURS] = {"blue", "green", "red", "yellow"};

// A negative row means no cell has been recorded. The checks below test for that, so the default
// must stay negative.
struct CellRef {
  i32 row = -1, column = -1;
};

std::string Where(const std::string& file, const std::vector<i32>& rowLines, const CellRef& c) {
  const i32 line = c.row >= 0 && c.row < (i32)rowLines.size() ? rowLines[c.row] : 0;
  return file + ":" + std::to_string(line) + ": zone row " + std::to_string(c.row) + " column " +
         std::to_string(c.column) + ": ";
}

i16 At(const i16* map, i32 row, i32 layer, i32 column) { return map[ZoneMap_Index(row, layer, column)]; }

// Records a cell made at zone start: a switch brings its number, a turret
// its barrel and shield, a queue all its enemies.
i32 ObjectsOf(const i16* map, i32 row, i32 column) {
  const i32 code = At(map, row, ZONE_MAP_LAYER_CODE, column);
  switch (code) {
    case 0:
      // A cell without an object code still makes a record when it is glass with a positive layer
      // 5, a pickup hidden in the pane.
      return At(map, row, ZONE_MAP_LAYER_TILE, column) >= FIRST_GLASS && At(map, row, 5, column) > 0 ? 1 : 0;
    case CODE_SHIP_START:
    case CODE_WAVE_BAND:
      return 0;
    case CODE_SWITCH:
      return 2;
    case CODE_TURRET:
      return 3;
    case CODE_QUEUE:
      // The queue's layer 2 is its number of enemies: a queue of 6 adds 6, and a queue of 0 is
      // passed over by the check as making nothing.
      return At(map, row, 2, column);
    default:
      return ZoneCode_FindByCode(code) ? 1 : 0;
  }
}

}  // namespace

i32 ZoneObjects_Count(const i16* map) {
  i32 objects = 0;
  for (i32 row = 0; row < ZONE_MAP_PLAY_ROWS; ++row)
    for (i32 column = 1; column < ZONE_MAP_COLUMNS; ++column) objects += ObjectsOf(map, row, column);
  return objects;
}

i32 ZoneObjects_Check(const i16* map, const std::string& file, const std::vector<i32>& rowLines,
                      std::string* error) {
  CellRef switches[COLOURS][ORDERS];
  CellRef corners[COLOURS][FIELD_VARIANTS];
  i32 objects = 0;
  CellRef last;
  for (i32 row = 0; row < ZONE_MAP_PLAY_ROWS; ++row) {
    for (i32 column = 1; column < ZONE_MAP_COLUMNS; ++column) {
      const i32 made = ObjectsOf(map, row, column);
      // The object total and the corner and switch tables are filled in one pass, so a cell that
      // makes no record also takes no part in the checks below.
      if (made == 0) continue;
      objects += made;
      last = {row, column};
      const i32 code = At(map, row, ZONE_MAP_LAYER_CODE, column);
      const i32 colour = At(map, row, 3, column);
      const CellRef here{row, column};
      if (code == CODE_SWITCH) {
        const i32 order = At(map, row, 4, column);
        // Both values index the table, so they must be in range here. The cell's records have
        // already been counted.
        if (colour < 0 || colour >= COLOURS || order < 1 || order >= ORDERS) continue;  // the code table refuses these
        if (switches[colour][order].row >= 0) {
          *error = Where(file, rowLines, here) + kColourNames[colour] + " switch " + std::to_string(order) +
                   " twice (also at zone row " + std::to_string(switches[colour][order].row) + ")";
          return -1;
        }
        switches[colour][order] = here;
      }
      if (code == CODE_LASER || code == CODE_LASER_CLOSE) {
        const i32 variant = At(map, row, 5, column);
        if (colour < 0 || colour >= COLOURS || variant < 0 || variant >= FIELD_VARIANTS) continue;
        // The last variant of each group of four closes the field: 7 % 4 is 3, so corner 7 closes,
        // while corner 6 gives 2 and does not.
        const bool closing = variant % FIELD_CORNERS == FIELD_CORNERS - 1;
        if (closing != (code == CODE_LASER_CLOSE)) {
          *error = Where(file, rowLines, here) + "laser corner " + std::to_string(variant) +
                   (closing ? " closes its field: it is a 'laserclose'" : " is not a field's last corner: it is a 'laser'");
          return -1;
        }
        // An earlier cell already holds this corner. Keeping both would let one overwrite the
        // other and hide the repeat.
        if (corners[colour][variant].row >= 0) {
          *error = Where(file, rowLines, here) + kColourNames[colour] + " laser corner " + std::to_string(variant) +
                   " twice";
          return -1;
        }
        corners[colour][variant] = here;
      }
    }
  }
  // Gaps show only once the whole map has been read, because a switch may lie above or below the
  // one it follows.
  for (i32 colour = 0; colour < COLOURS; ++colour) {
    // Order 1 needs nothing before it. Comparing every later order with its neighbour proves the
    // run 1..n: with switches 1, 2 and 4, switch 4 finds slot 3 empty.
    for (i32 order = 2; order < ORDERS; ++order) {
      if (switches[colour][order].row >= 0 && switches[colour][order - 1].row < 0) {
        *error = Where(file, rowLines, switches[colour][order]) + kColourNames[colour] + " switch " +
                 std::to_string(order) + " has no switch " + std::to_string(order - 1) + " before it";
        return -1;
      }
    }
    for (i32 first = 0; first < FIELD_VARIANTS; first += FIELD_CORNERS) {
      // Keeps a corner that is present, so the message about an incomplete field can name a real
      // cell.
      CellRef some;
      i32 present = 0;
      for (i32 k = 0; k < FIELD_CORNERS; ++k) {
        if (corners[colour][first + k].row < 0) continue;
        ++present;
        some = corners[colour][first + k];
      }
      // No corners means the field is not used, and four means it is complete. One to three are
      // refused.
      if (present == 0 || present == FIELD_CORNERS) continue;
      *error = Where(file, rowLines, some) + kColourNames[colour] + " laser field of corners " + std::to_string(first) +
               ".." + std::to_string(first + FIELD_CORNERS - 1) + " has " + std::to_string(present) +
               " of its 4 corners";
      return -1;
    }
  }
  // The message points at the last object found, in the highest occupied row, not at the one that
  // crossed the limit.
  if (objects > ZONE_OBJECTS_MAX) {
    *error = Where(file, rowLines, last) + std::to_string(objects) + " objects at zone start, more than " +
             std::to_string(ZONE_OBJECTS_MAX);
    return -1;
  }
  return 0;
}
