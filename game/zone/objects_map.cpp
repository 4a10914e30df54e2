// The map's objects at zone start: one spawn function per object code, then
// the passes that pick the prop layouts, link emitter chains, count the
// switches, close the chains, span the laser fields and place the camera.
#include "game/foundation/medals.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zonemap.h"
#include "source/os/common/assert.h"

// Turns the zone map's cells into live objects when a zone starts. Zone_SpawnMapObjects copies a
// cell's layers into a MapCell, and the code in layer 1 picks a function from kCodes, which gives
// the other layers their own meaning. Unusable parameters go through Reject and the cell is
// skipped. Beam and field emitters start with partner -1 and are joined later, so the order of
// passes matters: ApplyLayouts frees emitters first, LinkChains pairs the ones left by slot
// number, and SpanFields follows those pairs to set up laser fields.
i32 g_WaveCounters[ZONE_OBJECTS];
i32 g_WeaponPodsTaken = 0;
i32 g_CheckpointPurge = 0;
i32 g_CameraLockFromStart = 0;
i32 g_ZoneStartScroll = 0;
i32 g_ExitRow = 0;
// Holds 0 for a colour without a prop, otherwise 1 or 2 as rolled by SpawnProp. ApplyLayouts
// leaves the emitters of a colour at 0 alone.
i32 g_LayoutChoice[SECURITY_COLOURS];

namespace {

enum {
  PLAY_ROWS = 599,  // rows 0 to 598; the file's first row is never used
  CODE_PATH_ENEMY = 13,
  CODE_WAVE_SIZE = 28,
  CODE_COUNT = 38,
  HIDDEN_TILE_FIRST = 936,  // tiles above 935 may hide a pickup
  TEXT_ROWS = 130,
  SECRET_MEDALS = 140,
  SHIP_HOME_X = 236,
};

// One map cell being instantiated.
struct MapCell {
  i32 row, column;
  i32 code;
  i32 p[6];  // layers 0 to 5
  float x, y;  // the cell's reference point
};

// Set by the first bad cell, so later bad cells are skipped without a message until
// Zone_SpawnMapObjects clears it.
i32 s_Reported = 0;

// A cell whose parameters the game cannot use: skipped, reported once a zone.
void Reject(const MapCell& c, const char* what) {
  if (s_Reported) return;
  s_Reported = 1;
  ENGINE_ASSERT(0, "zone map row %d column %d, code %d: %s", c.row, c.column, c.code, what);
}

i32 ValidColour(const MapCell& c, i32 v) {
  if (v >= 0 && v < SECURITY_COLOURS) return 1;
  Reject(c, "colour outside 0 to 3");
  return 0;
}

// Kind later indexes g_EnemyKinds, so this check has to pass before SpawnPathEnemy is called.
i32 ValidKindAndPath(const MapCell& c, i32 kind, i32 path) {
  if (kind < 0 || kind >= ENEMY_KINDS) {
    Reject(c, "enemy kind outside 0 to 13");
    return 0;
  }
  if (path < 0 || path >= PATH_SLOTS) {
    Reject(c, "path id outside 0 to 99");
    return 0;
  }
  return 1;
}

i32 ValidRow(const MapCell& c, i32 row) {
  if (row >= 0 && row < TEXT_ROWS) return 1;
  Reject(c, "text row outside 0 to 129");
  return 0;
}

// A negative slot from Object_Spawn becomes nullptr, so callers must test the result before they
// fill in fields.
ZoneObject* Spawn(i32 type, float x, float y) {
  const i32 slot = Object_Spawn(type, x, y, 0.0f, 0.0f);
  return slot < 0 ? nullptr : &g_ZoneObjects[slot];
}

// Holds only for a pointer into g_ZoneObjects, since the slot is the distance from the array's
// start.
i32 SlotOf(const ZoneObject* o) { return (i32)(o - g_ZoneObjects); }

i32 PodLook(i32 weapon) {
  // The tests run from the highest range down: 15 and up give 165, 12 to 14 give 166, 9 to 11 give
  // 167, and the rest fall through to 164.
  if (weapon > 14) return 165;
  if (weapon >= 12) return 166;
  if (weapon >= 9) return 167;
  return 164;
}

void SpawnPod(const MapCell& c, i32 layer) {
  // Matters for code 32 alone, because SpawnHidden passes on only values of 3 and up.
  if (c.p[5] < 0) return Reject(c, "negative pod weapon");
  if (ZoneObject* o = Spawn(OBJ_WEAPON_POD, c.x, c.y)) {
    o->variant = c.p[5];
    Obj_SetSprite(o, PodLook(o->variant), layer, c.code == 0);
  }
}

// Code 0 over a breakable tile: a pickup hidden under the glass.
void SpawnHidden(const MapCell& c) {
  if (c.p[0] < HIDDEN_TILE_FIRST || c.p[5] < 1) return;
  // Layer 5 picks the content: 1 is the survivor, 2 the other pickup, and 3 or more is taken as a
  // pod's weapon number.
  if (c.p[5] >= 3) return SpawnPod(c, 4);
  const i32 survivor = c.p[5] == 1;
  ZoneObject* o = Spawn(OBJ_HIDDEN_PICKUP, c.x, survivor ? c.y + 8.0f : c.y);
  if (!o) return;
  // Stored as the row in map order, counted from the other end than c.row. With the column in mark
  // it finds this cell in g_ZoneMap again.
  o->counter = ZONE_MAP_ROWS - 1 - c.row;
  o->mark = c.column;
  o->variant = survivor ? 0 : 3;
  Obj_SetSprite(o, survivor ? 343 : 336, 4, 1);
}

void SpawnTurret(const MapCell& c) {
  if (!ValidColour(c, c.p[3])) return;
  if (c.p[5] < 0 || c.p[5] > 8) return Reject(c, "turret direction outside 0 to 8");
  ZoneObject* o = Spawn(OBJ_TURRET, c.x, c.y);
  if (!o) return;
  o->colourIndex = c.p[3];
  o->variant = c.p[2];
  o->sequence = c.p[4];
  o->parameter = c.p[5];
  // In a turret, partner at -1 means unshielded; ApplyHit reads 0 or more as shielded.
  o->partner = -1;
  // Definitions come in groups of four colours per direction: colour 2 with direction 3 gives 2 +
  // 213 + 12 = 227.
  Obj_SetSprite(o, o->colourIndex + 213 + 4 * o->parameter, 6, 0);
}

void SpawnSwitch(const MapCell& c) {
  if (!ValidColour(c, c.p[3])) return;
  if (c.p[5] < 0 || c.p[5] > 3) return Reject(c, "switch facing outside 0 to 3");
  // The order number is added to 249 to choose the marker's sprite, so 136 gives 385, the last one
  // accepted, and 137 is refused.
  if (c.p[4] < 1 || 249 + c.p[4] >= 386) return Reject(c, "switch sequence outside 1 to 136");
  ZoneObject* o = Spawn(OBJ_SWITCH, c.x, c.y);
  if (!o) return;
  o->colourIndex = c.p[3];
  o->sequence = c.p[4];
  o->parameter = c.p[5];
  Obj_SetSprite(o, o->colourIndex + 133 + 4 * o->parameter, 5, 1);
  // The marker is a second object that refers to its switch by slot. If no slot is left for it,
  // the switch still stands without a number.
  ZoneObject* m = Spawn(OBJ_MARKER, c.x, c.y);
  if (!m) return;
  m->partner = SlotOf(o);
  m->spriteDef = 249 + c.p[4];
  m->layer = 6;
  // The order number wears its switch's colour.
  m->colour = g_SecurityColours[o->colourIndex] | 0xFF000000u;
  m->sprite = Sprite_CreateByDef(m->spriteDef, 0, 0, 6.0f);
  Sprite_SetColour(m->sprite, m->colour);
}

void SpawnCapsule(const MapCell& c) {
  const i32 kind = c.p[5];
  if (kind < 0 || kind > 8) return Reject(c, "capsule kind outside 0 to 8");
  // Kinds use 205 to 213 unless one of the next lines replaces the definition. Kinds 0 and 4 also
  // sit 8 units further down, so y must be settled before the spawn.
  i32 def = kind + 205;
  float y = c.y;
  if (kind == 0) def = 343, y += 8.0f;
  if (kind == 4) def = 341, y += 8.0f;
  if (kind == 3 || kind == 7) def = 336;
  ZoneObject* o = Spawn(OBJ_CAPSULE, c.x, y);
  if (!o) return;
  o->parameter = c.p[4];
  o->variant = kind;
  Obj_SetSprite(o, def, 4, 0);
}

void SpawnExit(const MapCell& c) {
  if (Spawn(OBJ_EXIT, c.x, c.y)) g_ExitRow = c.row;
}

// Shared by beam emitters, bases and field emitters. Callers pass the reference point, and the
// object goes 8 units less on both axes. A nullptr means a bad colour or no slot.
ZoneObject* SpawnEmitter(const MapCell& c, i32 type, float x, float y) {
  if (!ValidColour(c, c.p[3])) return nullptr;
  ZoneObject* o = Spawn(type, x - 8.0f, y - 8.0f);
  if (!o) return nullptr;
  o->colourIndex = c.p[3];
  Obj_SetSprite(o, o->colourIndex + 293, 7, 0);
  return o;
}

void SpawnBeamEmitter(const MapCell& c) {
  ZoneObject* o = SpawnEmitter(c, c.code == 5 ? OBJ_BEAM_EMITTER : OBJ_BEAM_EMITTER_CLOSING, c.x, c.y);
  if (!o) return;
  // LinkChains joins beam emitters by these values: variant is the place in the chain, linkId
  // keeps chains of one colour apart.
  o->sequence = c.p[4];
  o->variant = c.p[5];
  o->linkId = c.p[2];
  o->partner = -1;
}

void SpawnEmitterBase(const MapCell& c) { SpawnEmitter(c, OBJ_EMITTER_BASE, c.x, c.y); }

void SpawnShipStart(const MapCell& c) {
  g_ShipX = (float)(32 * c.column - 22);
  // Row 0 starts without scroll; otherwise the scroll is the row's height less 240, so row 20
  // gives 640 - 240 = 400.
  g_ZoneStartScroll = c.row == 0 ? 0 : 32 * c.row - 240;
  if (c.p[5] == 1) g_CameraLocked = g_CameraLockFromStart = 1;
  g_CheckpointPurge = c.p[2] == 1 ? 1 : 0;
}

void SpawnCameraLock(const MapCell& c) {
  // Uses the same x formula as the ship start, 10 units to the right of c.x.
  if (ZoneObject* o = Spawn(OBJ_CAMERA_LOCK, (float)(32 * c.column - 22), c.y)) o->timer = c.p[2];
}

void SpawnCameraUnlock(const MapCell& c) {
  if (ZoneObject* o = Spawn(OBJ_CAMERA_UNLOCK, c.x, c.y)) o->timer = c.p[2];
}

void SpawnFieldEmitter(const MapCell& c) {
  // Index 0 means no shift; 1 to 8 move the emitter half a cell towards one of the eight
  // neighbours.
  static const float kOffsets[9][2] = {{0, 0},  {16, -16}, {16, 0},   {16, 16}, {0, 16},
                                       {-16, 16}, {-16, 0}, {-16, -16}, {0, -16}};
  // A direction outside 1 to 8 is not rejected but counts as 0, no shift.
  const i32 d = c.p[2] >= 1 && c.p[2] <= 8 ? c.p[2] : 0;
  const i32 type = c.code == 11 ? OBJ_FIELD_EMITTER : OBJ_FIELD_EMITTER_CLOSING;
  ZoneObject* o = SpawnEmitter(c, type, c.x + kOffsets[d][0], c.y + kOffsets[d][1]);
  if (!o) return;
  o->sequence = c.p[4];
  o->variant = c.p[5];
  o->partner = -1;
}

// Expects a kind and path already passed by ValidKindAndPath. The callers still have to set delay
// and timer.
ZoneObject* SpawnPathEnemy(const MapCell& c, i32 kind, i32 path) {
  ZoneObject* o = Spawn(OBJ_PATH_ENEMY, c.x, c.y);
  if (!o) return nullptr;
  o->enemyKind = (i16)kind;
  o->pathId = path;
  o->partner = -1;
  o->size = (float)g_EnemyKinds[kind].size;
  Obj_SetSprite(o, kind + 182, 7, 0);
  return o;
}

void SpawnSingleEnemy(const MapCell& c) {
  if (!ValidKindAndPath(c, c.p[4], c.p[5])) return;
  if (ZoneObject* o = SpawnPathEnemy(c, c.p[4], c.p[5])) {
    o->delay = c.p[3];
    // The timer serves as hit points, which ApplyHit takes down. A single enemy gets them from the
    // map, a queued one from its kind.
    o->timer = c.p[2];
    o->contactRadius = o->size;
  }
}

void SpawnEnemyQueue(const MapCell& c) {
  if (!ValidKindAndPath(c, c.p[4], c.p[5])) return;
  // All members start on the same spot and differ in delay: a count of 3 with spacing 20 gives 20,
  // 40 and 60. A count below 1 makes nothing.
  for (i32 k = 1; k <= c.p[2]; ++k) {
    ZoneObject* o = SpawnPathEnemy(c, c.p[4], c.p[5]);
    if (!o) continue;
    o->delay = k * c.p[3];
    o->timer = g_EnemyKinds[c.p[4]].hitPoints;
  }
}

void SpawnTrigger(const MapCell& c) {
  const i32 type = c.code == 14 ? OBJ_TRIGGER_BANNER : (c.code == 27 ? OBJ_TRIGGER_OBJECTIVE : OBJ_TRIGGER_ALARM);
  if (!ValidRow(c, c.p[4])) return;
  // Layer 5 is checked as a text row for objective triggers and for alarms whose layer 3 is 3;
  // other triggers take it unchecked.
  const i32 objective = type == OBJ_TRIGGER_OBJECTIVE || (type == OBJ_TRIGGER_ALARM && c.p[3] == 3);
  if (objective && !ValidRow(c, c.p[5])) return;
  if (type == OBJ_TRIGGER_OBJECTIVE && !ValidRow(c, c.p[3])) return;
  ZoneObject* o = Spawn(type, c.x, c.y);
  if (!o) return;
  // In triggers this field is no security colour: an objective trigger keeps a text row of 0 to
  // 129 here. Check the type before using it as a colour index.
  o->colourIndex = c.p[3];
  o->sequence = c.p[4];
  o->variant = c.p[5];
  o->size = (float)c.p[2];
}

void SpawnCheckpoint(const MapCell& c) {
  if (ZoneObject* o = Spawn(OBJ_CHECKPOINT, c.x, c.y)) o->variant = c.p[5];
}

void SpawnTextTrigger(const MapCell& c) {
  if (!ValidRow(c, c.p[4])) return;
  if (ZoneObject* o = Spawn(OBJ_TRIGGER_TEXT, c.x, c.y)) {
    o->sequence = c.p[4];
    o->size = (float)c.p[2];
  }
}

void SpawnSized(const MapCell& c, i32 type, float size) {
  if (ZoneObject* o = Spawn(type, c.x, c.y)) o->size = size;
}
void SpawnHazard(const MapCell& c) { SpawnSized(c, OBJ_HAZARD, 32.0f); }
void SpawnSmallHazard(const MapCell& c) { SpawnSized(c, OBJ_HAZARD_SMALL, 5.0f); }
void SpawnStatic(const MapCell& c) { SpawnSized(c, OBJ_STATIC, 15.0f); }

void SpawnWave(const MapCell& c) {
  if (!ValidKindAndPath(c, c.p[4], c.p[3])) return;
  const i32 type = c.code == 24 ? OBJ_WAVE : (c.code == 25 ? OBJ_WAVE_LATE : OBJ_WAVE_MIRRORED);
  ZoneObject* o = Spawn(type, c.x, c.y);
  if (!o) return;
  o->count = c.p[2];
  // Kept beside the object under the same slot number. Waves of fewer than three get -1 in place
  // of a count, so 2 gives -1 and 5 gives 5.
  g_WaveCounters[SlotOf(o)] = c.p[2] < 3 ? -1 : c.p[2];
  o->pathId = c.p[3];
  o->enemyKind = (i16)c.p[4];
  o->delay = c.p[5];
  o->armed = 0;
  // Stays at -1 unless the cell to the right supplies a size.
  o->size = -1.0f;
  // In the last column, column + 1 would run on into the next layer's cells.
  if (c.column + 1 < ZONE_MAP_COLUMNS) {
    const i32 base = (ZONE_MAP_ROWS - 1 - c.row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + c.column + 1;
    // Looks at the right neighbour's layer 1 for code 28 and takes the size from its layer 2. This
    // relies on columns being read left to right, because the neighbour's code is wiped once its
    // own turn comes.
    if (g_ZoneMap[base + ZONE_MAP_COLUMNS] == CODE_WAVE_SIZE) o->size = (float)g_ZoneMap[base + 2 * ZONE_MAP_COLUMNS];
  }
}

void SpawnProximityMine(const MapCell& c) {
  if (!ValidColour(c, c.p[3])) return;
  if (ZoneObject* o = Spawn(OBJ_MINE_PROXIMITY, c.x, c.y)) {
    o->colourIndex = c.p[3];
    o->variant = c.p[5];
    Obj_SetSprite(o, o->colourIndex + 149, 7, 0);
  }
}

void SpawnSecret(const MapCell& c) {
  if (c.p[5] < 0 || c.p[5] >= SECRET_MEDALS) return Reject(c, "medal outside 0 to 139");
  // A medal the player already has leaves no object behind.
  if (Medal_IsUnlocked(c.p[5])) return;
  if (ZoneObject* o = Spawn(OBJ_SECRET, c.x, c.y)) {
    o->variant = c.p[5];
    o->sequence = c.p[4];
  }
}

void SpawnMapPod(const MapCell& c) { SpawnPod(c, 6); }

void SpawnProp(const MapCell& c) {
  if (!ValidColour(c, c.p[3])) return;
  ZoneObject* o = Spawn(OBJ_PROP, c.x, c.y);
  if (!o) return;
  o->colourIndex = c.p[3];
  o->variant = Random_Next() % 64 < 32 ? 1 : 0;
  if (o->sprite >= 0) Sprite_SetFrame(o->sprite, (float)o->variant);
  // Shifted by one so that 0 can stand for no prop. If a colour has several props, the last one
  // read decides.
  g_LayoutChoice[o->colourIndex] = o->variant + 1;
}

void SpawnScrollStop(const MapCell& c) { Spawn(OBJ_SCROLL_STOP, c.x, c.y); }
void SpawnMapObject(const MapCell& c) { Spawn(OBJ_MAP_OBJECT, c.x, c.y); }
void SpawnBackdrop(const MapCell& c) { Spawn(OBJ_BACKDROP, c.x, c.y); }

typedef void (*MapSpawnFn)(const MapCell& c);

// Object code -> its spawn function; codes without one make nothing (28 is
// the size cell of a wave generator to its left).
constexpr MapSpawnFn kCodes[CODE_COUNT] = {
    SpawnHidden,        // 0
    SpawnTurret,        // 1
    SpawnSwitch,        // 2
    SpawnCapsule,       // 3
    SpawnExit,          // 4
    SpawnBeamEmitter,   // 5
    SpawnEmitterBase,   // 6
    SpawnBeamEmitter,   // 7
    SpawnShipStart,     // 8
    SpawnCameraLock,    // 9
    SpawnCameraUnlock,  // 10
    SpawnFieldEmitter,  // 11
    SpawnFieldEmitter,  // 12
    SpawnSingleEnemy,   // 13
    SpawnTrigger,       // 14
    nullptr,            // 15
    SpawnEnemyQueue,    // 16
    SpawnCheckpoint,    // 17
    SpawnTextTrigger,   // 18
    SpawnHazard,        // 19
    SpawnSmallHazard,   // 20
    nullptr,            // 21
    nullptr,            // 22
    SpawnStatic,        // 23
    SpawnWave,          // 24
    SpawnWave,          // 25
    SpawnWave,          // 26
    SpawnTrigger,       // 27
    nullptr,            // 28
    SpawnTrigger,       // 29
    SpawnProximityMine, // 30
    SpawnSecret,        // 31
    SpawnMapPod,        // 32
    SpawnProp,          // 33
    SpawnScrollStop,    // 34
    SpawnMapObject,     // 35
    nullptr,            // 36
    SpawnBackdrop,      // 37
};

void ApplyLayouts(void) {
  for (i32 colour = 0; colour < SECURITY_COLOURS; ++colour) {
    if (!g_LayoutChoice[colour]) continue;
    for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
      const ZoneObject& o = g_ZoneObjects[i];
      if (!o.alive || (o.type != OBJ_FIELD_EMITTER && o.type != OBJ_FIELD_EMITTER_CLOSING)) continue;
      if (o.colourIndex != colour || o.variant < 0 || o.variant > 15) continue;
      // Bit 4 of the variant tells the two sets apart, so 4 to 7 and 12 to 15 form the second.
      const i32 firstSet = (o.variant & 4) == 0;  // 0-3 and 8-11
      // Choice 1 frees the first set and choice 2 the second. With choice 1, variant 2 goes and
      // variant 6 stays.
      if (firstSet == (g_LayoutChoice[colour] == 1)) Obj_Free(i);
    }
  }
}

i32 IsBeamType(i32 type) { return type == OBJ_BEAM_EMITTER || type == OBJ_BEAM_EMITTER_CLOSING; }
i32 IsFieldType(i32 type) { return type == OBJ_FIELD_EMITTER || type == OBJ_FIELD_EMITTER_CLOSING; }

// The highest live slot other than self that matches.
template <typename Match>
i32 HighestMatch(i32 self, Match match) {
  for (i32 j = ZONE_OBJECTS - 1; j >= 0; --j) {
    if (j != self && g_ZoneObjects[j].alive && match(g_ZoneObjects[j])) return j;
  }
  return -1;
}

// The first pass points emitters at the next variant and counts switches; the second turns closing
// emitters back to the start of their chain.
void LinkChains(void) {
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
    ZoneObject& o = g_ZoneObjects[i];
    if (!o.alive) continue;
    if (IsBeamType(o.type)) {
      o.partner = HighestMatch(i, [&](const ZoneObject& t) {
        return IsBeamType(t.type) && t.variant == o.variant + 1 && t.linkId == o.linkId &&
               t.colourIndex == o.colourIndex;
      });
    } else if (o.type == OBJ_FIELD_EMITTER) {
      // Field chains have no linkId, so colour and variant alone must tell them apart.
      o.partner = HighestMatch(i, [&](const ZoneObject& t) {
        return IsFieldType(t.type) && t.variant == o.variant + 1 && t.colourIndex == o.colourIndex;
      });
    } else if (o.type == OBJ_SWITCH && o.colourIndex >= 0 && o.colourIndex < SECURITY_COLOURS) {
      ++g_SecuritySwitchTotals[o.colourIndex];
    }
  }
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
    ZoneObject& o = g_ZoneObjects[i];
    if (!o.alive) continue;
    if (o.type == OBJ_BEAM_EMITTER_CLOSING) {
      // Overwrites what the first pass stored for this emitter, so it has to come second.
      o.partner = HighestMatch(i, [&](const ZoneObject& t) {
        return IsBeamType(t.type) && t.colourIndex == o.colourIndex && t.linkId == o.linkId && t.variant == 0;
      });
    } else if (o.type == OBJ_FIELD_EMITTER_CLOSING) {
      o.partner = HighestMatch(i, [&](const ZoneObject& t) {
        // Four emitters make a field, so the closing one points three variants back: 7 returns to
        // 4, giving 4, 5, 6, 7, 4.
        return t.type == OBJ_FIELD_EMITTER && t.colourIndex == o.colourIndex && t.variant == o.variant - 3;
      });
    }
  }
}

// Takes any slot number, including a partner of -1, so SpanFields can follow a chain without
// checks of its own.
const ZoneObject* LiveOfType(i32 slot, i32 type) {
  if (slot < 0 || slot >= ZONE_OBJECTS) return nullptr;
  const ZoneObject* o = &g_ZoneObjects[slot];
  return o->alive && o->type == type ? o : nullptr;
}

void SpanFields(void) {
  // Done for all slots before any field is built, since building one also marks emitters in other
  // slots.
  for (ZoneObject& o : g_ZoneObjects) o.fieldLink = -1;
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
    ZoneObject& o = g_ZoneObjects[i];
    // A field starts at variant 0, 4, 8 or 12, the first of its group of four.
    if (!o.alive || o.type != OBJ_FIELD_EMITTER || (o.variant & 3) != 0 || o.variant < 0 || o.variant > 12) continue;
    const ZoneObject* a = LiveOfType(o.partner, OBJ_FIELD_EMITTER);
    const ZoneObject* b = a ? LiveOfType(a->partner, OBJ_FIELD_EMITTER) : nullptr;
    const ZoneObject* c = b ? LiveOfType(b->partner, OBJ_FIELD_EMITTER_CLOSING) : nullptr;
    // A chain with a gap, or one whose fourth emitter is not the closing type, gets no field.
    if (!c) continue;
    i32 f = 0;
    while (f < LASER_FIELDS && g_LaserFields[f].active) ++f;
    // With no free field left, the emitters remain but nothing spans them.
    if (f == LASER_FIELDS) continue;
    LaserField& field = g_LaserFields[f];
    field = LaserField{};
    field.active = 1;
    field.owner = i;
    field.colourIndex = o.colourIndex;
    const ZoneObject* corners[4] = {&o, a, b, c};
    for (i32 k = 0; k < 4; ++k) {
      field.x[k] = field.placedX[k] = (float)corners[k]->origin + corners[k]->x + 23.0f;
      field.y[k] = field.placedY[k] = corners[k]->y + 32.0f;
    }
    // The first emitter holds the field's index; the other three get a marker value that says they
    // belong to one.
    o.fieldLink = f;
    g_ZoneObjects[o.partner].fieldLink = FIELD_MEMBER_LINK;
    g_ZoneObjects[a->partner].fieldLink = FIELD_MEMBER_LINK;
    g_ZoneObjects[b->partner].fieldLink = FIELD_MEMBER_LINK;
  }
}

i16 Cell(i32 row, i32 layer, i32 column) {
  // Rows are stored in reverse, so row 0 is the last one in g_ZoneMap. Within a row the layers
  // follow one another, each a full run of columns.
  return g_ZoneMap[(ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + layer * ZONE_MAP_COLUMNS + column];
}

}  // namespace

void Zone_SpawnMapObjects(void) {
  g_CameraX = 0.0f;
  g_ZoneStartScroll = 0;
  for (i32& choice : g_LayoutChoice) choice = 0;
  s_Reported = 0;
  for (i32 row = 0; row < PLAY_ROWS; ++row) {
    for (i32 column = 1; column < ZONE_MAP_COLUMNS; ++column) {
      const i32 codeCell = (ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + ZONE_MAP_COLUMNS + column;
      MapCell c;
      c.row = row;
      c.column = column;
      c.code = g_ZoneMap[codeCell];
      // Wiped for codes without a spawn function too; code 13 alone stays in the map. The copy in
      // c.code is what the rest of the loop uses.
      if (c.code != CODE_PATH_ENEMY) g_ZoneMap[codeCell] = 0;
      if (c.code < 0 || c.code >= CODE_COUNT || !kCodes[c.code]) continue;
      for (i32 layer = 0; layer < ZONE_MAP_LAYERS; ++layer) c.p[layer] = Cell(row, layer, column);
      // Layer 1 may just have been wiped, so the value read back is replaced by the saved code.
      c.p[1] = c.code;
      c.x = (float)(32 * column - 32);
      // Higher rows get smaller y values: row 0 lies at 240, row 10 at -80.
      c.y = (float)(240 - 32 * row);
      kCodes[c.code](c);
    }
  }
  ApplyLayouts();
  LinkChains();
  SpanFields();
  // A start far to the right moves the camera instead of the ship: column 10 gives x 298, so the
  // camera takes 62 and the ship stays at 236.
  if (g_ShipX > (float)SHIP_HOME_X) {
    g_CameraX = g_ShipX - (float)SHIP_HOME_X;
    g_ShipX = (float)SHIP_HOME_X;
  }
}
