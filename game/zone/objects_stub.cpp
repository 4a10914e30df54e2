// Stand-in for the zone objects until they land: a plain slot table that
// counts shots and bombs, and a map walk that finds only the ship start and
// the exit row.
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"

namespace {
// Keeps a plain array of objects that never move or act: spawning fills the first free slot, and
// the update does nothing. Zone_SpawnMapObjects scans the map for two codes and sets the ship's
// start, the scroll and the exit row from them. Object_ClearAll has to run before that scan,
// because the scan only ever sets the camera lock and clearing would undo it.
enum { CODE_SHIP_START = 8, CODE_EXIT = 4 };
}  // namespace

ZoneObject g_ZoneObjects[ZONE_OBJECTS];
LaserField g_LaserFields[LASER_FIELDS];
const u32 g_SecurityColours[SECURITY_COLOURS] = {0x33FF6600u, 0x3300FF00u, 0x330000FFu, 0x3300FFFFu};
i32 g_SecurityProgress[SECURITY_COLOURS];
i32 g_SideGunSide = 0;
i32 g_CheckpointPurge = 0;
i32 g_ZoneStartScroll = 0;
i32 g_CameraLockFromStart = 0;
SecurityMarker g_SecurityMarkers[SECURITY_COLOURS] = {
    {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}};
i32 g_ExitRow = 0;

i32 Object_Spawn(i32 type, float x, float y, float speedX, float speedY) {
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
    ZoneObject& o = g_ZoneObjects[i];
    if (o.alive > 0) continue;
    o = ZoneObject{};
    o.type = type;
    o.alive = 1;
    o.origin = (i32)g_CameraX;
    // Keeps the camera's fraction: with the camera at 100.75 and x 40, origin is 100 and x 40.75,
    // so the object shows at exactly 40.
    o.x = x + g_CameraX - (float)o.origin;
    o.y = y;
    o.speedX = speedX;
    o.speedY = speedY;
    o.sprite = -1;
    o.spawnX = x;
    o.spawnY = y;
    if (type == OBJ_SHOT) ++g_ZoneShotsFired;
    if (type == OBJ_BOMB) ++g_ZoneBombsThrown;
    return i;
  }
  return -1;
}

void Zone_SpawnMapObjects(void) {
  g_CameraX = 0.0f;
  g_ZoneStartScroll = 0;
  for (i32 row = 0; row < ZONE_MAP_ROWS; ++row) {
    for (i32 col = 0; col < ZONE_MAP_COLUMNS; ++col) {
      // Row 0 is the bottom of the map, stored last. Within a row the layers follow one another,
      // so layer n starts at n times the column count.
      const i16* cell = &g_ZoneMap[(ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS];
      const i16 code = cell[ZONE_MAP_COLUMNS + col];
      if (code == CODE_SHIP_START) {
        g_ShipX = (float)(32 * col - 22);
        // Row 10 gives 80 and row 5 gives -80; only row 0 is fixed at 0.
        g_ZoneStartScroll = row > 0 ? 32 * row - 240 : 0;
        g_CheckpointPurge = cell[2 * ZONE_MAP_COLUMNS + col] == 1;
        if (cell[5 * ZONE_MAP_COLUMNS + col] == 1) g_CameraLocked = g_CameraLockFromStart = 1;
      }
      if (code == CODE_EXIT) g_ExitRow = row;
    }
  }
}

i32 Object_UpdateAll(void) { return 0; }
void Object_ClearAll(void) {
  for (ZoneObject& o : g_ZoneObjects) o = ZoneObject{};
  for (LaserField& f : g_LaserFields) f = LaserField{};
  for (i32& p : g_SecurityProgress) p = 0;
  g_CameraLocked = g_CameraLockFromStart = 0;
  g_ScrollStopped = 0;
}
void Beam_UpdateLaserFields(void) {}
