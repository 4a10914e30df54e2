// Stand-in for the zone objects until they land: a plain slot table that
// counts shots and bombs, and a map walk that finds only the ship start and
// the exit row.
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"

namespace {
enum { STAND_IN_SLOTS = 650, TYPE_SHOT = 0, TYPE_BOMB = 16, CODE_SHIP_START = 8, CODE_EXIT = 4 };
struct StandInObject {
  i32 type;
  float x, y, speedX, speedY;
};
StandInObject s_Objects[STAND_IN_SLOTS];
i32 s_Used[STAND_IN_SLOTS];
}  // namespace

SecurityMarker g_SecurityMarkers[SECURITY_COLOURS] = {
    {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}};
i32 g_ExitRow = 0;

i32 Object_Spawn(i32 type, float x, float y, float speedX, float speedY) {
  for (i32 i = 0; i < STAND_IN_SLOTS; ++i) {
    if (s_Used[i]) continue;
    s_Used[i] = 1;
    s_Objects[i] = {type, x, y, speedX, speedY};
    if (type == TYPE_SHOT) ++g_ZoneShotsFired;
    if (type == TYPE_BOMB) ++g_ZoneBombsThrown;
    return i;
  }
  return -1;
}

void Zone_SpawnMapObjects(void) {
  for (i32 row = 0; row < ZONE_MAP_ROWS; ++row) {
    for (i32 col = 0; col < ZONE_MAP_COLUMNS; ++col) {
      const i16 code = g_ZoneMap[(ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + ZONE_MAP_COLUMNS + col];
      if (code == CODE_SHIP_START) g_ShipX = (float)(32 * col - 22);
      if (code == CODE_EXIT) g_ExitRow = row;
    }
  }
}

i32 Object_UpdateAll(void) { return 0; }
void Object_ClearAll(void) {
  for (i32& u : s_Used) u = 0;
}
void Beam_UpdateLaserFields(void) {}
