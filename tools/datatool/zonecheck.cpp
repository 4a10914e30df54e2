// The zone validator's rules. Distances are the ship's: it sits 200 px down
// the screen and the exit is passed when the ship is above it; the scroll
// runs at 0.5 px a frame (30 px/s) at rest and 4 px a frame (240 px/s)
// boosted.
#include "tools/datatool/zonecheck.h"

#include <algorithm>
#include <cmath>

#include "game/zone/zonetable.h"
#include "tools/datatool/zone_objects.h"
#include "tools/datatool/zonebuild.h"

namespace {

enum {
  CODE_TURRET = 1,
  CODE_SWITCH = 2,
  CODE_CAPSULE = 3,
  CODE_EXIT = 4,
  CODE_BEAM = 5,
  CODE_BEAM_CLOSE = 7,
  CODE_START = 8,
  CODE_LASER = 11,
  CODE_LASER_CLOSE = 12,
  CODE_PATH_ENEMY = 13,
  CODE_QUEUE = 16,
  CODE_WAVE = 24,
  CODE_WAVE_MIRRORED = 26,
  CODE_SECRET = 31,
  CODE_POD = 32,
  FIELD_CATEGORY = 1,
  FIELD_TIME_LIMIT = 2,
  FIELD_SURVIVORS_1 = 3,
  FIELD_TIME_2 = 4,
  FIELD_SURVIVORS_3 = 7,
  FIELD_SCORE_3 = 13,
  FIELD_ICON = 17,
  COLOURS = 4,
  FIRST_GLASS = 936,
  SHIP_SCREEN_Y = 200,
  REACH = 8,           // cells a shot or a flung bomb is trusted to carry
  BOMB_ROOM = 2,       // open cells a bombed switch needs on its open side
  SECRET_DETOUR = 6,   // block steps a secret lies off the shortest route
  WAVE_PERFECT_MIN = 3,
  SECRET_AREAS_FIRST = 7,
  SECRET_AREAS_LAST = 16,
  MISSION_KEYS_FIRST = 95,
  MISSION_KEYS_LAST = 114,
  POD_ZONE = 18,
  CHALLENGE_ZONE = 70,
  CHALLENGE_SURVIVORS = 139,
};

constexpr float k_RestPxPerSecond = 30.0f, k_BoostPxPerSecond = 240.0f;
constexpr float k_RestShare = 0.8f;           // a normal zone's exit within 80 % of its limit at rest
// A clock zone's second time target asks about 2.5 px a frame on average:
// five times the resting scroll, so it needs boost; boost tops out at 4, and
// the boosted run with the hardest survivor target must still make it.
constexpr float k_UrgentMinPxPerFrame = 1.8f;
constexpr float k_CapsuleSeconds = 0.25f;      // a boosted pass loses this much per capsule taken
constexpr float k_ScoreMargin = 1.25f;

const char* const k_Colours[COLOURS] = {"blue", "green", "red", "yellow"};

i16 At(const i16* map, i32 row, i32 layer, i32 column) { return map[ZoneMap_Index(row, layer, column)]; }
i32 Code(const i16* map, i32 row, i32 column) { return At(map, row, ZONE_MAP_LAYER_CODE, column); }

std::string Where(i32 zone, i32 row, i32 column) {
  return "zone " + std::to_string(zone) + " row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
}
std::string Where(i32 zone) { return "zone " + std::to_string(zone) + ": "; }

// Matches the row * 64 + column index of the vectors ZoneBuild_Flood fills. It is not an index
// into the map, which also has layers.
size_t Cell(i32 row, i32 column) { return (size_t)row * ZONE_MAP_COLUMNS + column; }

// Survivors and engineers of a capsule or a pane; plain counts survivors only.
i32 SurvivorsAt(const i16* map, i32 row, i32 column, bool plain) {
  const i32 code = Code(map, row, column);
  if (code == CODE_CAPSULE) {
    i32 kind = At(map, row, 5, column);
    if (kind > 4) kind -= 4;
    // Kind 1 is the one that differs: it counts in the full total and not in the plain one.
    // ZoneCheck_Zone subtracts the two to get the number of engineers.
    const bool counts = plain ? (kind == 0 || kind == 4) : (kind == 0 || kind == 1 || kind == 4);
    return counts ? At(map, row, 4, column) : 0;
  }
  if (code == 0 && At(map, row, ZONE_MAP_LAYER_TILE, column) >= FIRST_GLASS && At(map, row, 5, column) == 1) return 1;
  return 0;
}

bool HiddenPickup(const i16* map, i32 row, i32 column) {
  return Code(map, row, column) == 0 && At(map, row, ZONE_MAP_LAYER_TILE, column) >= FIRST_GLASS &&
         At(map, row, 5, column) > 0;
}

// A laser field: the box of its four corner cells and what switches it off.
struct Field {
  i32 colour, sequence;  // off once switch `sequence` of the colour is down; 0 never
  i32 row0, row1, column0, column1;
};

struct Emitter {
  bool present = false;
  i32 row = 0, column = 0, sequence = 0;
};

// Sorts the emitters by colour and variant, then turns each group of four variants into one box. A
// group that lacks a corner gives no field and no message.
std::vector<Field> FieldsOf(const i16* map) {
  // The array outlives the call, so it is cleared first. Corners left from the map checked before
  // could otherwise complete a field in this one.
  static Emitter corners[COLOURS][16];
  for (auto& colour : corners)
    for (Emitter& e : colour) e = Emitter{};
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      const i32 code = Code(map, r, c);
      if (code != CODE_LASER && code != CODE_LASER_CLOSE) continue;
      const i32 colour = At(map, r, 3, c), variant = At(map, r, 5, c);
      if (colour < 0 || colour >= COLOURS || variant < 0 || variant >= 16) continue;
      // If a corner occurs twice, the one in the higher row, or further right in the same row,
      // replaces the other.
      corners[colour][variant] = {true, r, c, At(map, r, 4, c)};
    }
  std::vector<Field> fields;
  for (i32 colour = 0; colour < COLOURS; ++colour)
    for (i32 first = 0; first < 16; first += 4) {
      bool all = true;
      for (i32 k = 0; k < 4; ++k) all = all && corners[colour][first + k].present;
      if (!all) continue;
      // The bounds start inside out so that the first corner sets all four. Corners at rows 10 and
      // 18, columns 5 and 20, end as rows 10..18, columns 5..20. The sequence is taken from the
      // group's first corner alone.
      Field f{colour, corners[colour][first].sequence, ZONE_MAP_ROWS, -1, ZONE_MAP_COLUMNS, -1};
      for (i32 k = 0; k < 4; ++k) {
        const Emitter& e = corners[colour][first + k];
        f.row0 = std::min(f.row0, e.row);
        f.row1 = std::max(f.row1, e.row);
        f.column0 = std::min(f.column0, e.column);
        f.column1 = std::max(f.column1, e.column);
      }
      fields.push_back(f);
    }
  return fields;
}

// The first terminal command of a path (loop or end), 0 when it has none;
// *fires tells whether an event before it shoots or lays mines.
i32 PathEnding(const PathRecord* records, bool* fires) {
  *fires = false;
  // The search ends before the record that holds the speed, which is not a command.
  for (i32 i = 0; i < PATH_SPEED_RECORD; ++i) {
    const i32 command = records[i].command;
    if (command == PATH_COMMAND_LOOP || command == PATH_COMMAND_END) return command;
    if (command == 4 || command == 7 || command == 8 || command == 9 || command == 10 || command == 15 ||
        command == 19)
      *fires = true;
  }
  return 0;
}

// A start in row 10 puts the ship in row 4. Starts in rows 1..5 give a negative row, and the flood
// then finds no block to begin from.
i32 ShipRow(i32 startRow) { return startRow == 0 ? 1 : startRow - 6; }

// Cells covered by the reached blocks.
std::vector<u8> Covered(const std::vector<u8>& blocks) {
  std::vector<u8> covered(blocks.size(), 0);
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      if (!blocks[Cell(r, c)]) continue;
      for (i32 dr = 0; dr < ZONE_PASSAGE; ++dr)
        for (i32 dc = 0; dc < ZONE_PASSAGE; ++dc)
          if (r + dr < ZONE_MAP_PLAY_ROWS && c + dc < ZONE_MAP_COLUMNS) covered[Cell(r + dr, c + dc)] = 1;
    }
  return covered;
}

// Looks at the square round the cell, 3 by 3 for a radius of 1, cut off at the edges of the
// playfield.
bool CoveredNear(const std::vector<u8>& covered, i32 row, i32 column, i32 radius) {
  for (i32 r = row - radius; r <= row + radius; ++r)
    for (i32 c = column - radius; c <= column + radius; ++c)
      if (r >= 0 && r < ZONE_MAP_PLAY_ROWS && c >= 1 && c < ZONE_MAP_COLUMNS && covered[Cell(r, c)]) return true;
  return false;
}

bool Open(const i16* map, const std::vector<u8>& closed, i32 row, i32 column) {
  // Passability comes first because it fails outside the map, which keeps the index into closed in
  // range.
  return ZoneBuild_Passable(map, row, column) && !closed[Cell(row, column)];
}

// Whether the ship can hit the switch: a shot from below for facing 0; for
// facings 1..3 a bomb flung right, down or left, which needs open cells on
// the side it comes from.
bool SwitchInReach(const i16* map, const std::vector<u8>& closed, const std::vector<u8>& covered, i32 row,
                   i32 column, i32 facing) {
  static const i32 k_From[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};  // the cell the hit comes from, per facing
  // The mask keeps a facing outside 0..3 from indexing past the table.
  const i32 dr = k_From[facing & 3][0], dc = k_From[facing & 3][1];
  // Walks three parallel lanes away from the switch. For facing 0 at row 20, column 30 they are
  // columns 29 to 31, each followed from row 19 down to row 12.
  for (i32 side = -1; side <= 1; ++side) {
    // A lane beside the straight one: one row or column over.
    const i32 r0 = row + (dr == 0 ? side : 0), c0 = column + (dc == 0 ? side : 0);
    for (i32 k = 1; k <= REACH; ++k) {
      const i32 r = r0 + dr * k, c = c0 + dc * k;
      // The first wall or active laser field ends the lane, since a hit cannot come from behind
      // it.
      if (!Open(map, closed, r, c)) break;
      // A bomb needs a run-up: the nearest cell must be open, but a ship there is too close to
      // count. A shot at a facing of 0 may come from it.
      if (facing != 0 && k < BOMB_ROOM) continue;
      if (covered[Cell(r, c)]) return true;
    }
  }
  return false;
}

// Block steps from a set of seed blocks over the reached blocks.
std::vector<i32> Steps(const std::vector<u8>& blocks, const std::vector<i32>& seeds) {
  std::vector<i32> steps(blocks.size(), -1);
  std::vector<i32> queue;
  for (i32 s : seeds)
    if (steps[s] < 0) {
      steps[s] = 0;
      queue.push_back(s);
    }
  for (size_t q = 0; q < queue.size(); ++q) {
    const i32 r = queue[q] / ZONE_MAP_COLUMNS, c = queue[q] % ZONE_MAP_COLUMNS;
    const i32 around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& a : around) {
      const i32 nr = r + a[0], nc = c + a[1];
      if (nr < 0 || nr >= ZONE_MAP_PLAY_ROWS || nc < 1 || nc >= ZONE_MAP_COLUMNS) continue;
      const size_t i = Cell(nr, nc);
      // A step is taken only into blocks the flood reached, so distances follow the same two-cell
      // passage.
      if (!blocks[i] || steps[i] >= 0) continue;
      steps[i] = steps[queue[q]] + 1;
      queue.push_back((i32)i);
    }
  }
  return steps;
}

}  // namespace

// Joins runs of neighbours: 1, 2, 3, 7 becomes " 1-3 7", with a space before each part. The list
// must be in ascending order for runs to be found. An empty list gives an empty string.
std::string ZoneCheck_Ranges(const std::vector<i32>& zones) {
  std::string s;
  for (size_t i = 0; i < zones.size();) {
    size_t j = i;
    while (j + 1 < zones.size() && zones[j + 1] == zones[j] + 1) ++j;
    s.append(" ").append(std::to_string(zones[i]));
    if (j > i) s.append("-").append(std::to_string(zones[j]));
    i = j + 1;
  }
  return s;
}

bool ZoneCheck_PlaysAMap(i32 zone) {
  const i32 category = ZoneTable_Get(zone, FIELD_CATEGORY);
  // The challenge zone counts whatever its category. ZoneCheck_Campaign uses this answer to choose
  // the maps it gathers medals from.
  return zone >= 0 && zone <= ZONE_CHECK_LAST && (category == 0 || category == 14 || category == 15 || zone == CHALLENGE_ZONE);
}

// The answer selects the pace rule in ZoneCheck_Zone: an urgent main zone is measured against its
// second time target, the others against a share of the limit at rest.
bool ZoneCheck_IsUrgent(i32 zone) {
  const i32 icon = ZoneTable_Get(zone, FIELD_ICON);
  return icon == 3 || icon == 4 || icon == 6 || icon == 7 || (icon >= 9 && icon <= 15);
}

void ZoneCheck_Facts(const i16* map, i32 zone, ZoneFacts* facts) {
  *facts = ZoneFacts{};
  // Row 0 is a valid place for the start, so "none" has to be -1.
  facts->exitRow = facts->startRow = facts->startColumn = -1;
  std::vector<i32> capsules;  // survivors per capsule, for the boosted pass
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      const i32 code = Code(map, r, c);
      const i32 held = SurvivorsAt(map, r, c, false);
      facts->survivors += held;
      facts->plainSurvivors += SurvivorsAt(map, r, c, true);
      if (held > 0) capsules.push_back(held);
      if (code == CODE_CAPSULE || HiddenPickup(map, r, c)) facts->bestScore += 150;
      // A pane whose layer 5 is 3 or more counts as a weapon pod, together with the placed pods
      // below.
      if (HiddenPickup(map, r, c) && At(map, r, 5, c) >= 3) ++facts->pods;
      switch (code) {
        case CODE_TURRET:
          ++facts->turrets;
          facts->bestScore += 500;
          break;
        case CODE_SWITCH:
          ++facts->switches;
          if (At(map, r, 5, c) > 0) facts->bestScore += 100;  // bombed: the blast scores
          break;
        case CODE_EXIT:
          // With several exits the highest row is kept, and the distance is measured to that one.
          facts->exitRow = std::max(facts->exitRow, r);
          break;
        case CODE_START:
          // The map is read from row 0 up, so this keeps the lowest start. ZoneCheck_Zone compares
          // against it to report the others.
          if (facts->startRow < 0) facts->startRow = r, facts->startColumn = c;
          break;
        case CODE_BEAM:  // emitters score as their switch turns them off
        case CODE_BEAM_CLOSE:
        case CODE_LASER:
        case CODE_LASER_CLOSE:
          facts->bestScore += 350;
          break;
        case CODE_PATH_ENEMY:
          ++facts->enemies;
          facts->bestScore += 250;
          break;
        case CODE_QUEUE:
          // One cell stands for the whole queue, so a queue of 6 adds 6 enemies and 1,500 points.
          facts->enemies += At(map, r, 2, c);
          facts->bestScore += 250 * At(map, r, 2, c);
          break;
        case CODE_WAVE:
        case CODE_WAVE + 1:
        case CODE_WAVE_MIRRORED: {
          // A wave of 2 is worth 500. A wave of 4 is worth 1,000 for its enemies and 3,500 more
          // for the bonus and the refill, 4,500 in all. Its enemies are not added to the enemy
          // count.
          const i32 size = At(map, r, 2, c);
          ++facts->waves;
          // Each enemy, and for a wave of three or more the bonus, the
          // refill it leaves (500) and taking it (2000).
          facts->bestScore += 250 * size + (size >= WAVE_PERFECT_MIN ? 1000 + 500 + 2000 : 0);
          break;
        }
        case CODE_SECRET:
          ++facts->secrets;
          break;
        case CODE_POD:
          ++facts->pods;
          break;
        default:
          break;
      }
    }
  facts->fields = (i32)FieldsOf(map).size();
  facts->objects = ZoneObjects_Count(map);
  // Without both ends there is no distance, and the two times keep their initial values.
  if (facts->exitRow >= 0 && facts->startRow >= 0) {
    const i32 startScroll = facts->startRow == 0 ? 0 : 32 * facts->startRow - 240;
    // An exit in row 300 with a start in row 0 is 9600 - 40 = 9560 pixels away: about 319 s at
    // rest and 40 s boosted. An exit below the start counts as no distance.
    const float distance = (float)std::max(0, 32 * facts->exitRow - (240 - SHIP_SCREEN_Y) - startScroll);
    facts->restSeconds = distance / k_RestPxPerSecond;
    // The fewest capsules that make the hardest target, biggest first.
    std::sort(capsules.rbegin(), capsules.rend());
    const i32 target = ZoneTable_Get(zone, FIELD_SURVIVORS_3);
    i32 taken = 0, rescued = 0;
    // Taking the biggest first gives the smallest number of capsules. With 8, 5, 5 and 3 and a
    // target of 12 it stops after 8 and 5, which adds 0.5 s. If all of them fall short, all are
    // counted.
    for (i32 n : capsules) {
      if (rescued >= target) break;
      rescued += n;
      ++taken;
    }
    facts->boostSeconds = distance / k_BoostPxPerSecond + k_CapsuleSeconds * (float)taken;
  }
}

// Fills the facts, then adds every problem it finds to the list and goes on, so one run can report
// many. A missing ship start is the one that ends it early.
void ZoneCheck_Zone(const i16* map, i32 zone, const ZonePathLibrary& paths, ZoneFacts* facts,
                    std::vector<std::string>* problems) {
  ZoneCheck_Facts(map, zone, facts);
  const i32 category = ZoneTable_Get(zone, FIELD_CATEGORY);
  const bool main = category == 0 || zone == CHALLENGE_ZONE;
  const bool bonus = category == 14 || category == 15;
  auto problem = [&](const std::string& text) { problems->push_back(text); };

  // One exit, one start in row 0 with room round it.
  i32 exits = 0;
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      // Counting inside the condition reports the second exit once and stays silent about a third.
      if (Code(map, r, c) == CODE_EXIT && ++exits == 2)
        problem(Where(zone, r, c) + "a second exit (one exit row, passed anywhere across)");
      if (Code(map, r, c) == CODE_START && !(r == facts->startRow && c == facts->startColumn))
        problem(Where(zone, r, c) + "a second ship start");
    }
  if ((main || bonus) && exits == 0) problem(Where(zone) + "no exit");
  // The remaining checks work from the ship's cell. The facts are complete by now.
  if (facts->startRow < 0) {
    problem(Where(zone) + "no ship start");
    return;
  }
  const i32 startRow = facts->startRow, startColumn = facts->startColumn;
  if (startRow != 0) problem(Where(zone, startRow, startColumn) + "the ship start is not in row 0");
  // Three columns and three rows from the start up must be passable. Column 0 counts as a wall, so
  // a start in column 1 is reported.
  for (i32 r = startRow; r <= startRow + 2; ++r)
    for (i32 c = startColumn - 1; c <= startColumn + 1; ++c)
      if (!ZoneBuild_Passable(map, r, c)) {
        problem(Where(zone, r, c) + "a wall beside the ship start");
        // The break leaves only the inner loop. Moving r past its limit ends the outer one too, so
        // one wall is reported and not every one.
        r = startRow + 3;
        break;
      }

  // Targets the map can meet.
  if (main && facts->survivors < ZoneTable_Get(zone, FIELD_SURVIVORS_3))
    problem(Where(zone) + "offers " + std::to_string(facts->survivors) + " survivors, the hardest target is " +
            std::to_string(ZoneTable_Get(zone, FIELD_SURVIVORS_3)));
  // Bonus zones are held to the first survivor target, main zones to the third and hardest.
  if (bonus && facts->survivors < ZoneTable_Get(zone, FIELD_SURVIVORS_1))
    problem(Where(zone) + "offers " + std::to_string(facts->survivors) + " survivors, the target is " +
            std::to_string(ZoneTable_Get(zone, FIELD_SURVIVORS_1)));
  // Both totals must be exactly 139, which also means no engineers, since they would raise the
  // second total above the first.
  if (zone == CHALLENGE_ZONE && (facts->plainSurvivors != CHALLENGE_SURVIVORS || facts->survivors != CHALLENGE_SURVIVORS))
    problem(Where(zone) + "holds " + std::to_string(facts->plainSurvivors) + " plain survivors and " +
            std::to_string(facts->survivors - facts->plainSurvivors) + " engineers; the challenge needs exactly 139 survivors");
  if (category == 0) {
    // Rounded up, so a target of 10,001 needs 12,502 and not 12,501. The challenge zone is exempt
    // when its category is not 0.
    const i32 needed = (i32)std::ceil(k_ScoreMargin * (float)ZoneTable_Get(zone, FIELD_SCORE_3));
    if (facts->bestScore < needed)
      problem(Where(zone) + "the best possible score is " + std::to_string(facts->bestScore) + ", under " +
              std::to_string(needed) + " (1.25 x the hardest score target)");
  }
  if (facts->objects > ZONE_CHECK_OBJECTS_MAX)
    problem(Where(zone) + std::to_string(facts->objects) + " objects at zone start, more than " +
            std::to_string(ZONE_CHECK_OBJECTS_MAX));

  // Pace.
  const float limit = (float)ZoneTable_Get(zone, FIELD_TIME_LIMIT), second = (float)ZoneTable_Get(zone, FIELD_TIME_2);
  char pace[200];
  // Without an exit the times mean nothing, and its absence has been reported above.
  if (facts->exitRow >= 0 && (main || bonus)) {
    if (bonus) {
      if (facts->boostSeconds > limit) {
        snprintf(pace, sizeof pace, "boosted all the way the exit takes %.0f s, over the %.0f s limit", facts->boostSeconds, limit);
        problem(Where(zone, facts->exitRow, 0) + pace);
      }
    } else if (ZoneCheck_IsUrgent(zone)) {
      // Seconds at rest times 30 gives the distance back in pixels. Over 9560 pixels a second
      // target of 60 s asks 2.66 pixels a frame and passes, while 90 s asks 1.77 and is reported.
      const float asked = facts->restSeconds * k_RestPxPerSecond / (second * 60.0f);
      if (asked < k_UrgentMinPxPerFrame) {
        snprintf(pace, sizeof pace,
                 "the second time target asks %.2f px a frame on average, under %.1f: a clock zone needs boost (about 2.5)",
                 asked, k_UrgentMinPxPerFrame);
        problem(Where(zone, facts->exitRow, 0) + pace);
      }
    } else if (facts->restSeconds > k_RestShare * limit) {
      snprintf(pace, sizeof pace, "the exit takes %.0f s at rest, not well inside the %.0f s limit", facts->restSeconds, limit);
      problem(Where(zone, facts->exitRow, 0) + pace);
    }
    // Applies to urgent and ordinary main zones alike: whatever the pace rule above says, the
    // second target has to be possible.
    if (main && facts->boostSeconds > second) {
      snprintf(pace, sizeof pace, "a boosted run with the hardest survivor target takes %.0f s, over the second time target %.0f s",
               facts->boostSeconds, second);
      problem(Where(zone, facts->exitRow, 0) + pace);
    }
  }

  // Paths: present, ending or looping; placed enemies loop and hold their fire.
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      const i32 code = Code(map, r, c);
      const bool placed = code == CODE_PATH_ENEMY || code == CODE_QUEUE;
      const bool wave = code >= CODE_WAVE && code <= CODE_WAVE_MIRRORED;
      if (!placed && !wave) continue;
      // Placed enemies keep their path in layer 5, because their layer 3 is the start delay. Waves
      // keep it in layer 3.
      const i32 id = At(map, r, placed ? 5 : 3, c);
      // The range is tested before the id indexes the library, and a bad id skips the rest because
      // there are no records to read.
      if (id < 0 || id >= ENEMY_PATHS || !paths.present[id]) {
        problem(Where(zone, r, c) + "path " + std::to_string(id) + " is not in the path library");
        continue;
      }
      bool fires = false;
      const i32 ending = PathEnding(paths.records[id], &fires);
      if (ending == 0) {
        problem(Where(zone, r, c) + "path " + std::to_string(id) + " neither ends nor loops within 2,000 records");
        continue;
      }
      // Waves may end and may fire at once, so the rules below are for placed enemies only.
      if (!placed) continue;
      if (ending == PATH_COMMAND_END) {
        problem(Where(zone, r, c) + "a placed enemy on path " + std::to_string(id) +
                ", which ends: placed enemies run from the first frame and must loop");
        continue;
      }
      // The soonest a boosted ship brings the cell into view.
      const i32 arrival = std::max(0, 32 * r - 320) / 4;
      const i32 delay = At(map, r, 3, c);
      if (fires && delay < arrival)
        problem(Where(zone, r, c) + "an enemy on firing path " + std::to_string(id) + " starts after " +
                std::to_string(delay) + " frames, before a boosted ship can see it (" + std::to_string(arrival) +
                "): give it a delay or make it a wave");
    }

  // Fields, switches in order, exit and pickups within reach.
  const std::vector<Field> fields = FieldsOf(map);
  if ((i32)fields.size() > ZONE_CHECK_FIELDS_MAX)
    problem(Where(zone) + std::to_string(fields.size()) + " laser fields, more than 20");
  struct Switch {
    i32 row, column, colour, order, facing;
  };
  std::vector<Switch> switches;
  i32 totals[COLOURS] = {};
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c)
      if (Code(map, r, c) == CODE_SWITCH) {
        const Switch s{r, c, At(map, r, 3, c), At(map, r, 4, c), At(map, r, 5, c)};
        // The colour indexes the arrays below, so a cell with a bad one is left out.
        if (s.colour < 0 || s.colour >= COLOURS) continue;
        switches.push_back(s);
        // The highest order of the colour, used only in the message about switches that cannot be
        // reached.
        totals[s.colour] = std::max(totals[s.colour], s.order);
        // Tests the walls alone. Laser fields are left to the search below, as they open while
        // switches go down.
        if (s.facing > 0) {
          static const i32 k_From[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
          bool room = true;
          for (i32 k = 1; k <= BOMB_ROOM; ++k)
            room = room && ZoneBuild_Passable(map, r + k_From[s.facing & 3][0] * k, c + k_From[s.facing & 3][1] * k);
          if (!room)
            problem(Where(zone, r, c) + k_Colours[s.colour] + " switch " + std::to_string(s.order) + " of facing " +
                    std::to_string(s.facing) + " has no room for a bomb flung at it");
        }
      }
  // The highest order already down for each colour. A switch counts only when it is the next one.
  i32 progress[COLOURS] = {};
  // One entry for each playfield cell, the layout the flood expects.
  std::vector<u8> closed(Cell(ZONE_MAP_PLAY_ROWS, 0), 0), blocks, covered;
  const i32 shipRow = ShipRow(startRow);
  // Plays the switches through: shut the fields still on, flood, press the switches that are next
  // and in reach, and repeat until a pass presses none. Progress only grows, so it ends. That last
  // pass leaves blocks, covered and closed matching the final state, and the checks below use
  // them.
  for (bool moved = true; moved;) {
    // Cleared on each pass, or a field switched off since the last one would stay shut.
    std::fill(closed.begin(), closed.end(), 0);
    // A field of sequence 2 stays shut while its colour's progress is 0 or 1 and opens at 2.
    // Sequence 0 keeps it shut throughout.
    for (const Field& f : fields)
      if (f.sequence == 0 || progress[f.colour] < f.sequence)
        for (i32 r = f.row0; r <= f.row1; ++r)
          for (i32 c = f.column0; c <= f.column1; ++c) closed[Cell(r, c)] = 1;
    ZoneBuild_Flood(map, closed.data(), shipRow, startColumn, &blocks);
    covered = Covered(blocks);
    moved = false;
    // One pass can press several: once switch 1 is down, a switch 2 later in the list may follow
    // at once if it is in reach of the same flood.
    for (const Switch& s : switches)
      if (s.order == progress[s.colour] + 1 && SwitchInReach(map, closed, covered, s.row, s.column, s.facing)) {
        ++progress[s.colour];
        moved = true;
      }
  }
  // A switch that cannot be reached also holds back the later ones of its colour, so the list
  // stops at the first one found in map order.
  for (const Switch& s : switches)
    if (s.order > progress[s.colour]) {
      problem(Where(zone, s.row, s.column) + k_Colours[s.colour] + " switch " + std::to_string(s.order) +
              " cannot be reached in order (" + std::to_string(progress[s.colour]) + " of " +
              std::to_string(totals[s.colour]) + " can)");
      break;
    }
  // The reached blocks that touch the exit row or lie above it. They also serve as seeds for the
  // distances used for the secrets.
  std::vector<i32> exitBlocks;
  if (facts->exitRow >= 0) {
    for (i32 r = std::max(0, facts->exitRow - ZONE_PASSAGE + 1); r < ZONE_MAP_PLAY_ROWS; ++r)
      for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c)
        if (blocks[Cell(r, c)]) exitBlocks.push_back((i32)Cell(r, c));
    if (exitBlocks.empty()) problem(Where(zone, facts->exitRow, 0) + "the exit cannot be reached with every switch down");
  }
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      const i32 code = Code(map, r, c);
      const bool pickup = code == CODE_CAPSULE || code == CODE_POD || code == CODE_SECRET || HiddenPickup(map, r, c);
      // The ship need not cover the cell itself: a neighbouring cell, diagonals included, is
      // enough.
      if (pickup && !CoveredNear(covered, r, c, 1))
        problem(Where(zone, r, c) + (code == CODE_CAPSULE ? "a capsule" : code == CODE_SECRET ? "a secret" : "a pickup") +
                " the ship cannot reach");
    }

  // Secrets: their medals, and off the shortest route.
  std::vector<i32> startBlocks;
  for (i32 dr = 0; dr < ZONE_PASSAGE; ++dr)
    for (i32 dc = 0; dc < ZONE_PASSAGE; ++dc) {
      const i32 r = shipRow - dr, c = startColumn - dc;
      if (r >= 0 && c >= 1 && blocks[Cell(r, c)]) startBlocks.push_back((i32)Cell(r, c));
    }
  // The sum of the two distances at a block is the length of the shortest route from start to exit
  // that goes through it.
  const std::vector<i32> fromStart = Steps(blocks, startBlocks), fromExit = Steps(blocks, exitBlocks);
  // Stays -1 when no exit block is reached, and the detour test is then skipped.
  i32 shortest = -1;
  for (i32 b : exitBlocks)
    if (fromStart[b] >= 0 && (shortest < 0 || fromStart[b] < shortest)) shortest = fromStart[b];
  for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
    for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
      if (Code(map, r, c) != CODE_SECRET) continue;
      const i32 sequence = At(map, r, 4, c), medal = At(map, r, 5, c);
      const bool area = medal >= SECRET_AREAS_FIRST && medal <= SECRET_AREAS_LAST;
      const bool key = medal >= MISSION_KEYS_FIRST && medal <= MISSION_KEYS_LAST;
      // Sequence 0 calls for a secret-area medal and any other sequence for a mission key.
      if (!(sequence == 0 ? area : key))
        problem(Where(zone, r, c) + "secret of sequence " + std::to_string(sequence) + " gives medal " +
                std::to_string(medal) + " (secret areas: sequence 0, medals 7-16; mission keys: 95-114)");
      if (shortest < 0) continue;
      i32 best = -1;  // the least detour over the blocks covering the cell
      for (i32 dr = 0; dr < ZONE_PASSAGE; ++dr)
        for (i32 dc = 0; dc < ZONE_PASSAGE; ++dc) {
          const i32 br = r - dr, bc = c - dc;
          if (br < 0 || bc < 1) continue;
          const size_t i = Cell(br, bc);
          if (!blocks[i] || fromStart[i] < 0 || fromExit[i] < 0) continue;
          // With 40 steps from the start, 70 to the exit and a shortest route of 100, the detour
          // is 10 and passes. A block on the shortest route itself gives 0.
          const i32 detour = fromStart[i] + fromExit[i] - shortest;
          if (best < 0 || detour < best) best = detour;
        }
      // best stays -1 if no usable block covers the cell, as when the ship only gets beside it. No
      // detour is judged then.
      if (best >= 0 && best < SECRET_DETOUR)
        problem(Where(zone, r, c) + "the secret lies on the main route (a detour of " + std::to_string(best) +
                " steps; hide it " + std::to_string(SECRET_DETOUR) + " or more off it)");
    }
}

// Gathers the medals of every zone that plays a map, reporting repeats as it goes, and looks for
// missing ones after the last zone.
void ZoneCheck_Campaign(const i16* const* maps, std::vector<std::string>* problems) {
  struct Place {
    // A zone of -1 means the medal has not been given yet. Zone 0 is left out, but -1 keeps the
    // mark apart from any real zone number.
    i32 zone = -1, row = 0, column = 0;
  };
  Place medals[140];
  bool all = true;
  // Zone 0, the designers' sampler, stands outside the campaign: its secret
  // is only a sample.
  for (i32 zone = 1; zone <= ZONE_CHECK_LAST; ++zone) {
    if (!ZoneCheck_PlaysAMap(zone)) continue;
    const i16* map = maps[zone];
    // A null map is allowed and means the campaign is incomplete. Repeats among the other maps are
    // still reported.
    if (!map) {
      all = false;
      continue;
    }
    for (i32 r = 0; r < ZONE_MAP_PLAY_ROWS; ++r)
      for (i32 c = 1; c < ZONE_MAP_COLUMNS; ++c) {
        if (Code(map, r, c) != CODE_SECRET) continue;
        const i32 medal = At(map, r, 5, c);
        // Keeps the medal inside the table. A number outside it is dropped here without a message.
        if (medal < 0 || medal >= 140) continue;
        // The first place found is kept, and each later one is reported against it, even within
        // the same zone.
        if (medals[medal].zone >= 0)
          problems->push_back(Where(zone, r, c) + "medal " + std::to_string(medal) + " is also given in zone " +
                              std::to_string(medals[medal].zone) + " row " + std::to_string(medals[medal].row) +
                              " column " + std::to_string(medals[medal].column));
        else
          medals[medal] = {zone, r, c};
      }
  }
  // An absent map could hold the medals that seem to be missing. Leaving here also keeps the pod
  // check from reading a null map, as long as the pod zone is one that plays a map.
  if (!all) return;
  std::string missing;
  for (i32 m = SECRET_AREAS_FIRST; m <= MISSION_KEYS_LAST; ++m) {
    // The wanted medals form two ranges, 7..16 and 95..114, and this skips the numbers between
    // them.
    if (m > SECRET_AREAS_LAST && m < MISSION_KEYS_FIRST) continue;
    if (medals[m].zone < 0) missing += " " + std::to_string(m);
  }
  if (!missing.empty()) problems->push_back("campaign: no secret gives medals" + missing);
  ZoneFacts facts;
  // The facts are worked out again for this one zone. The count covers placed pods and those
  // hidden in glass.
  ZoneCheck_Facts(maps[POD_ZONE], POD_ZONE, &facts);
  if (facts.pods == 0) problems->push_back(Where(POD_ZONE) + "no weapon pod (medal 44 is for finishing without one)");
}
