// A zone with an empty map, the ship at its start and a fresh object table,
// over a default profile; helpers to place objects and write map cells.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/foundation/actions.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spritedefs.h"
#include "game/foundation/trophies.h"
#include "game/zone/collision.h"
#include "game/zone/linelist.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonemsg.h"
#include "tests/unit/profile/profile_fixture.h"

class ObjectsTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    Sprite_InitPool();
    std::memset(g_ZoneMap, 0, sizeof g_ZoneMap);
    // An empty map, as the zone builder writes one: no tiles for shots to hit.
    for (i32 i = 0; i < ZONE_MAP_CELLS; ++i)
      if (i % (ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS) < ZONE_MAP_COLUMNS) g_ZoneMap[i] = -1;
    g_CameraX = 0.0f;
    g_ScrollY = 0.0f;
    g_ScrollSpeed = 0.0f;  // objects stand still unless a test lets them drift
    g_ShipX = 236.0f;
    g_ShipY = 200.0f;
    g_ShipEnergy = 100;
    g_DeathTimer = 0;
    g_TravelMode = g_TravellingBack = g_TeleportState = 0;
    g_GhostMode = g_HitCooldown = g_RespawnInvulnerable = 0;
    g_Score = g_Survivors = g_Engineers = 0;
    g_ZoneTimer = g_ZoneFrameCounter = 0;
    g_ZoneCompleteCountdown = 0;
    g_CurrentZone = 1;
    g_Weapon = 0;
    g_Input = {};
    ZoneMsg_ClearAll();
    Object_ClearAll();
  }

  static ZoneObject& Obj(i32 slot) { return g_ZoneObjects[slot]; }

  static i32 Place(i32 type, float x, float y, float speedX = 0.0f, float speedY = 0.0f) {
    return Object_Spawn(type, x, y, speedX, speedY);
  }

  // A switch as the map makes it, with its sprite.
  static i32 PlaceSwitch(i32 colour, i32 sequence, i32 facing, float x, float y) {
    const i32 s = Place(OBJ_SWITCH, x, y);
    ZoneObject& o = Obj(s);
    o.colourIndex = colour;
    o.sequence = sequence;
    o.parameter = facing;
    Obj_SetSprite(&o, colour + 133 + 4 * facing, 5, 1);
    return s;
  }

  // A shot whose point lies on the target's centre.
  static i32 ShootAt(i32 target) {
    const ZoneObject& t = Obj(target);
    return Place(OBJ_SHOT, Obj_ScreenX(&t) + t.size - 7.0f, t.y + t.size - 7.0f);
  }

  static i32 Frames(i32 n) {
    i32 r = 0;
    for (i32 i = 0; i < n; ++i) r = Object_UpdateAll();
    return r;
  }

  static i32 CountLive(i32 type) {
    i32 n = 0;
    for (const ZoneObject& o : g_ZoneObjects) n += o.alive && o.type == type ? 1 : 0;
    return n;
  }

  static i32 FirstLive(i32 type) {
    for (i32 i = 0; i < ZONE_OBJECTS; ++i)
      if (Obj(i).alive && Obj(i).type == type) return i;
    return -1;
  }

  // A live message of a text row, or of a built text.
  static bool Shown(i32 textId) {
    for (const ZoneMessage& m : g_ZoneMessages)
      if (m.timer > 0 && m.textId == textId) return true;
    return false;
  }
  static bool ShownText(const std::string& text) {
    for (const ZoneMessage& m : g_ZoneMessages)
      if (m.timer > 0 && text == m.text) return true;
    return false;
  }

  // Map cells: the object code and its parameters (layers 2 to 5).
  static void SetCode(i32 row, i32 column, i32 code, i32 p2 = 0, i32 p3 = 0, i32 p4 = 0, i32 p5 = 0) {
    const i32 v[6] = {0, code, p2, p3, p4, p5};
    for (i32 layer = 1; layer < 6; ++layer) MapCell(row, layer, column) = (i16)v[layer];
  }
  static i16& MapCell(i32 row, i32 layer, i32 column) {
    return g_ZoneMap[(ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + layer * ZONE_MAP_COLUMNS + column];
  }

  // The map's objects of a type, in slot order.
  static std::vector<i32> AllLive(i32 type) {
    std::vector<i32> slots;
    for (i32 i = 0; i < ZONE_OBJECTS; ++i)
      if (Obj(i).alive && Obj(i).type == type) slots.push_back(i);
    return slots;
  }
};
