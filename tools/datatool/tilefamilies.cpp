/*
 * Holds one table that ties zone ranges to tile sets, and searches it in both directions: from a
 * tile to its family and from a zone to its family. Both return the index into the table.
 */
#include "tools/datatool/tilefamilies.h"

const TileFamily g_TileFamilies[] = {
    {"station hull", 0, 4, 244, {252, 249, 245, 240}, 226, 228, {224, 229}},
    {"refinery", 5, 8, 316, {310, 309, 308, 307}, 231, 232, {306, 304}},
    {"caverns", 9, 12, 350, {347, 336, 340, 343}, 237, 238, {227, 230}},
    {"ice moon", 13, 20, 384, {411, 430, 385, 395}, 242, 247, {311, 312}},
    {"sandstone fortress", 21, 25, 288, {331, 320, 324, 327}, 257, 258, {303, 305}},
    {"core circuitry", 26, 31, 816, {822, 823, 824, 825}, 263, 267, {256, 261}},
    {"basalt", 32, 40, 338, {352, 366, 382, 459}, 225, 264, {259, 262}},
    {"deep ice", 41, 50, 386, {416, 433, 388, 400}, 269, 270, {268, 265}},
};
const i32 g_TileFamilyCount = (i32)(sizeof g_TileFamilies / sizeof g_TileFamilies[0]);

i32 TileFamily_OfTile(i32 tile) {
  for (i32 f = 0; f < g_TileFamilyCount; ++f) {
    const TileFamily& t = g_TileFamilies[f];
    if (tile == t.block || tile == t.pipeAcross || tile == t.pipeColumn) return f;
    for (i32 s : t.slopes)
      if (tile == s) return f;
    for (i32 g : t.girders)
      if (tile == g) return f;
  }
  return -1;
}

// Both ends of a range belong to it. Zone 15 lies in 13 to 20 and gives index 3, while zone 51
// lies in no range and gives -1.
i32 TileFamily_OfZone(i32 zone) {
  for (i32 f = 0; f < g_TileFamilyCount; ++f)
    if (zone >= g_TileFamilies[f].firstZone && zone <= g_TileFamilies[f].lastZone) return f;
  return -1;
}
