// The tile window (plain and outlined), tile damage with the linked breaking
// of glass panes, and the star field behind the zone.
#include "game/zone/tiles.h"

#include <cmath>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/trophies.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/trace.h"

// Turns the stored zone map into what is seen and touched around the camera, and writes damage
// back into that map. Window_Walk visits the cells in view, rebuilds the physics walls near the
// ship and the cursor, and passes tiles to a callback that draws sprites or outline quads.
// Tile_Hit finds the cell under a screen point, lowers its health and may clear it and break its
// neighbours; both work on g_ZoneMap, so the next walk shows the result. Tile_CreateSprites has to
// run before the first walk, and Zone_CreateBackground before the first star update.
BackgroundStar g_BackgroundStars[BACKGROUND_STARS];
i32 g_TileSprites[TILE_SPRITES];

namespace {

enum {
  TILE_OFF_MAP = -104,    // the window cell lies outside the map
  TILE_NOT_SHOWN = -164,  // an empty cell or map column 0
  TILE_OUTLINED = -162,   // drawn as quads instead
  TILE_CRACKED = 294,
  TILE_CRACK_BELOW = 96,
  TILE_CRACK_CHANCE = 9000,
  ZONE_NO_CRACKING = 50,
  TILE_FIRST_CRACKABLE_GLASS = 937,
  TILE_LAST_CRACKABLE_GLASS = 961,
  TILE_CRACKED_LOOK = 25,
  TILE_HEALTH_MAX = 100,
  OBJECT_EXPLOSION = 5,
  OBJECT_TILE_CRACK = 73,
  OBJECT_DEBRIS = 91,
  OBJECT_GLASS_DEBRIS = 93,
  SOUND_GLASS_CRACK = 36,
  TROPHY_GLASS = 9,
  MEDAL_FOR_GLASS_TROPHY = 2,
  ZONE_FIELD_CATEGORY = 1,
  ZONE_CATEGORY_BONUS_SURVIVORS = 15,
  ZONE_LAST_MAIN = 50,
  STAR_DEF = 96,
  STAR_DEFS = 5,
  PLANET_DEF = 277,
  PLANET_DEFS = 4,
  PLANET_COLOURS = 7,
  STAR_LAYER_START = 1,
  STAR_LAYER = 0,
};

constexpr float k_TileNear = 45.0f;  // walls for tiles this close to the ship or the cursor
constexpr u32 k_OutlineBaseBonus = 0xFFCB2Au;
constexpr u32 k_OutlineBaseRescue = 0x3333FFu;
constexpr u32 k_PlanetColours[PLANET_COLOURS] = {0xFFF6FF32u, 0xFFFF248Eu, 0xFF66CC33u, 0xFF9933FFu,
                                                 0xFF3366FFu, 0xFFFF6600u, 0xFFFFAC2Fu};

// Rounds down rather than towards zero: -5 by 32 gives -1, so Tile_Hit gets pixel row -5 + 32 = 27
// and not a negative one.
i32 FloorDiv(i32 a, i32 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The tile of a map cell as the window reads it: -1 for an empty cell or a
// value that is no tile id.
i32 Window_Tile(i16 value) { return value >= 0 && value < ZONE_TILE_IDS ? (i32)value : (i32)ZONE_TILE_EMPTY; }

// Walks the 12 x 17 window: parks what lies off the map, clears the object
// codes of visible cells, adds the walls near the ship and the cursor, and
// hands each shown tile with its screen corner to show().
template <typename Show>
i32 Window_Walk(Show show) {
  // Walls last for one walk: they are dropped here and added again for tiles near the ship or the
  // cursor.
  Physics_ClearWalls();
  const i32 scroll = (i32)g_ScrollY, camera = (i32)g_CameraX;
  const i32 r0 = scroll / 32, c0 = camera / 32;
  i32 sprite = 0, shown = 0;
  for (i32 k = 0; k < TILE_WINDOW_ROWS; ++k) {
    const i32 row = r0 + k;
    // Rows count upwards while y grows downwards. Scroll 100 puts row 3 at 4 + 240 = 244, row 4 at
    // 212, and so on up.
    const i32 y = scroll % 32 + 240 - 32 * k;
    // sprite advances in the loop header, so a cell left by continue still uses up its own sprite
    // and the pairing of cells and sprites stays fixed.
    for (i32 j = 0; j < TILE_WINDOW_COLUMNS; ++j, ++sprite) {
      const i32 id = g_TileSprites[sprite];
      const i32 column = c0 + j;
      if (row < 0 || row >= ZONE_MAP_PLAY_ROWS || column < 0 || column >= ZONE_MAP_COLUMNS) {
        Sprite_SetPos(id, TILE_OFF_MAP, TILE_OFF_MAP);
        continue;
      }
      g_ZoneMap[ZoneMap_Index(row, ZONE_MAP_LAYER_CODE, column)] = 0;
      i16& cell = g_ZoneMap[ZoneMap_Index(row, ZONE_MAP_LAYER_TILE, column)];
      const i32 tile = Window_Tile(cell);
      if (tile == ZONE_TILE_EMPTY || column == 0) {
        Sprite_SetPos(id, TILE_NOT_SHOWN, TILE_NOT_SHOWN);
        continue;
      }
      // Column c lands at 32c - camera - 32, an offset Tile_Hit undoes; with the camera at 40,
      // column 1 starts at -40.
      const i32 x = 32 * j - camera % 32 - 32;
      if (fabsf((float)x - g_ShipX) < k_TileNear && fabsf((float)y - g_ShipY) < k_TileNear) Tile_AddCollision(tile, x, y);
      if (g_TeleportState > 0 && fabsf((float)x - g_TeleportCursorX) < k_TileNear &&
          fabsf((float)y - g_TeleportCursorY) < k_TileNear)
        Tile_AddCollision(tile, x, y);
      // The cell goes by reference, so the callback can change the map while tile still holds the
      // value read before.
      show(id, tile, x, y, cell);
      ++shown;
    }
  }
  return shown;
}

// The window's trace fields: what the frame built.
void Window_Trace(i32 shown) {
  i32 walls = 0;
  for (const WallRecord& w : g_Walls) walls += w.segments[0].payload.used != 0;
  Trace_SetField("walls", walls);
  Trace_SetField("tiles", shown);
}

// Quads of the outlined look, as corner offsets inside the 31 x 31 square.
struct OutlineQuads {
  i32 count;
  // Points zigzag like a triangle strip instead of going round the edge: the full square runs top
  // left, bottom left, top right, bottom right.
  i8 corners[2][8];  // x0, y0, x1, y1, x2, y2, x3, y3
};
constexpr OutlineQuads k_FullQuad = {1, {{0, 0, 0, 31, 31, 0, 31, 31}}};
constexpr OutlineQuads k_OutlineQuads[TILE_SHAPES] = {
    k_FullQuad,                                                       // 0
    {2, {{0, 0, 0, 21, 21, 0, 31, 9}, {0, 21, 9, 31, 31, 9, 31, 31}}},  // 1
    {1, {{21, 0, 26, 5, 31, 0, 31, 9}}},                               // 2
    {1, {{0, 21, 0, 31, 5, 26, 9, 31}}},                               // 3
    {2, {{9, 0, 0, 9, 31, 0, 31, 21}, {0, 9, 0, 31, 31, 21, 21, 31}}},  // 4
    {1, {{21, 31, 26, 26, 31, 31, 31, 21}}},                           // 5
    {1, {{0, 9, 0, 0, 5, 5, 9, 0}}},                                   // 6
    k_FullQuad,                                                       // 7
    k_FullQuad,                                                       // 8
    k_FullQuad,                                                       // 9
    k_FullQuad,                                                       // 10
    {1, {{0, 0, 0, 31, 15, 15, 31, 31}}},                              // 11
    {1, {{0, 31, 15, 15, 31, 31, 31, 0}}},                             // 12
    {1, {{0, 31, 0, 0, 15, 15, 31, 0}}},                               // 13
    {1, {{0, 0, 31, 0, 15, 15, 31, 31}}},                              // 14
    {1, {{1, 0, 0, 1, 31, 30, 30, 31}}},                               // 15
    {1, {{0, 30, 1, 31, 30, 0, 31, 1}}},                               // 16
    {2, {{0, 0, 0, 21, 21, 0, 31, 9}, {0, 21, 9, 31, 31, 9, 31, 31}}},  // 17 as 1
    {2, {{9, 0, 0, 9, 31, 0, 31, 21}, {0, 9, 0, 31, 31, 21, 21, 31}}},  // 18 as 4
    {1, {{9, 31, 20, 20, 31, 31, 31, 9}}},                             // 19
    {1, {{0, 9, 0, 31, 11, 20, 21, 31}}},                              // 20
    {1, {{0, 21, 0, 0, 11, 11, 21, 0}}},                               // 21
    {1, {{9, 0, 20, 11, 31, 0, 31, 21}}},                              // 22
    {0, {}},                                                          // 23
};

// Linked breaking: what a destroyed pane does to a neighbour of each kind.
struct LinkRule {
  i8 kind;     // the neighbour's kind, 0 ends the list
  i16 becomes; // a new tile id, or -1: destroyed with `debris` glass debris and an explosion
  i8 debris;
};
struct LinkSide {
  // dr 1 is the cell above, as rows grow upwards. A list that fills all four sides has no end mark
  // and stops at the array's length.
  i8 dr, dc;  // 0, 0 ends the list
  LinkRule rules[3];
};
struct LinkSet {
  LinkSide sides[4];
};
constexpr i8 A = 1, B = -1, R = 1, L = -1;
// Indexed by the broken pane's kind. Breaking kind 3 turns a kind 12 pane on its right into tile
// 958 and a kind 4 pane into 955, and destroys kind 14 with three pieces of debris.
const LinkSet k_Links[18] = {
    {}, {}, {},
    {{{0, R, {{12, 958, 0}, {4, 955, 0}, {14, -1, 3}}}}},                                  // 3
    {{{0, L, {{12, 959, 0}, {4, 954, 0}, {15, -1, 3}}}}},                                  // 4
    {{{B, 0, {{11, 960, 0}, {6, 957, 0}, {17, -1, 3}}}}},                                  // 5
    {{{A, 0, {{11, 961, 0}, {5, 956, 0}, {16, -1, 3}}}}},                                  // 6
    {}, {}, {}, {},                                                                        // 7..10 below
    {{{A, 0, {{11, 961, 0}, {5, -1, 1}, {16, -1, 3}}}, {B, 0, {{11, 960, 0}, {6, -1, 1}, {17, -1, 3}}}}},  // 11
    {{{0, R, {{12, 958, 0}, {14, -1, 3}, {4, -1, 3}}}, {0, L, {{12, 959, 0}, {15, -1, 4}, {3, -1, 4}}}}},  // 12
    {{{0, R, {{12, 958, 0}, {14, -1, 4}, {4, -1, 4}}},
      {0, L, {{12, 959, 0}, {15, -1, 4}, {3, -1, 4}}},
      {A, 0, {{11, 961, 0}, {16, -1, 4}, {5, -1, 4}}},
      {B, 0, {{11, 960, 0}, {6, -1, 1}, {17, -1, 4}}}}},                                    // 13
    {{{0, L, {{12, 959, 0}, {15, -1, 4}, {3, -1, 4}}}}},                                   // 14
    {{{0, R, {{12, 958, 0}, {14, -1, 4}, {4, -1, 4}}}}},                                   // 15
    {{{B, 0, {{11, 960, 0}, {6, -1, 1}, {17, -1, 4}}}}},                                   // 16
    {{{A, 0, {{11, 961, 0}, {5, -1, 1}, {16, -1, 4}}}}},                                   // 17
};

// The corner panes (kinds 7 to 9) clear three neighbours whatever they hold.
struct CornerSet {
  i8 cells[3][3];  // dr, dc, debris
};
const CornerSet k_Corners[3] = {
    {{{0, R, 4}, {A, 0, 5}, {A, R, 5}}},  // 7
    {{{A, 0, 4}, {A, L, 5}, {0, L, 5}}},  // 8
    {{{B, 0, 4}, {B, R, 5}, {0, R, 5}}},  // 9
};

void Spawn_Many(i32 type, i32 count, float x, float y) {
  for (i32 i = 0; i < count; ++i) Object_Spawn(type, x, y, 0.0f, 0.0f);
}

// The neighbour's tile cell, or null beyond the grid.
i16* Neighbour(i32 row, i32 column, i32 dr, i32 dc) {
  return ZoneMap_Cell(g_ZoneMap, row + dr, ZONE_MAP_LAYER_TILE, column + dc);
}

// Breakage reaches one cell far: neighbours are changed directly in the map without a further call
// for them, so no chain runs through the zone. Places beyond the grid are skipped.
void Tile_BreakLinked(i32 kind, i32 row, i32 column, float px, float py) {
  if (kind >= 7 && kind <= 9) {
    for (const auto& c : k_Corners[kind - 7].cells) {
      i16* cell = Neighbour(row, column, c[0], c[1]);
      if (!cell) continue;
      *cell = ZONE_TILE_EMPTY;
      // Debris appears here even if the cell was already empty, since its old content is not
      // looked at.
      Spawn_Many(OBJECT_GLASS_DEBRIS, c[2], px + 32.0f * c[1], py - 32.0f * c[0]);
    }
    return;
  }
  if (kind < 3 || kind > 17) return;
  for (const LinkSide& side : k_Links[kind].sides) {
    if (!side.dr && !side.dc) break;
    i16* cell = Neighbour(row, column, side.dr, side.dc);
    if (!cell) continue;
    const i32 neighbourKind = Tile_Kind(*cell);
    for (const LinkRule& rule : side.rules) {
      // An unused rule is all zero, so without the first test a neighbour of kind 0 would match it
      // and become tile 0.
      if (!rule.kind || rule.kind != neighbourKind) continue;
      if (rule.becomes >= 0) {
        *cell = rule.becomes;
      } else {
        const float nx = px + 32.0f * side.dc, ny = py - 32.0f * side.dr;
        *cell = ZONE_TILE_EMPTY;
        Spawn_Many(OBJECT_GLASS_DEBRIS, rule.debris, nx, ny);
        Object_Spawn(OBJECT_EXPLOSION, nx, ny, 0.0f, 0.0f);
      }
      break;
    }
  }
}

u32 Outline_BaseColour(void) {
  if (ZoneTable_Get(g_CurrentZone, ZONE_FIELD_CATEGORY) == ZONE_CATEGORY_BONUS_SURVIVORS) return k_OutlineBaseRescue;
  return g_CurrentZone <= ZONE_LAST_MAIN ? g_UiAccentColour : k_OutlineBaseBonus;
}

u32 Star_Grey(i32 n, bool blue) {
  // The level fills the two low bytes and b the third: n = 3 gives 150, so 0xFF969696, or
  // 0xFFFF9696 when blue.
  const u32 g = (u32)(n * 50.0f);
  const u32 b = blue ? 255u : g;
  return 0xFF000000u + b * 0x10000u + g * 0x101u;
}

}  // namespace

void Tile_CreateSprites(void) {
  for (i32& id : g_TileSprites) id = Sprite_CreateByDef(TILE_SPRITE_DEF, TILE_NOT_SHOWN, TILE_NOT_SHOWN, TILE_SPRITE_LAYER);
}

void Zone_CreateBackground(void) {
  for (BackgroundStar& s : g_BackgroundStars) {
    const i32 x = Random_Next() % 480, y = Random_Next() % 272;
    // One number from 1 to 5 sets both brightness and depth, so brighter stars move faster, with
    // depths from 0.5 to 2.5.
    const i32 n = Random_Next() % 5 + 1;
    s.sprite = Sprite_CreateByDef(STAR_DEF + Random_Next() % STAR_DEFS, x, y, STAR_LAYER_START);
    s.x = (float)x;
    s.y = (float)y;
    s.colour = Star_Grey(n, false);
    Sprite_SetColour(s.sprite, s.colour);
    s.depth = n * 0.5f;
    s.planet = 0;
  }
}

i32 Tile_UpdateWindow(void) {
  const bool cracking = g_CurrentZone != ZONE_NO_CRACKING;
  const i32 shown = Window_Walk([&](i32 id, i32 tile, i32 x, i32 y, i16& cell) {
    Sprite_SetPos(id, x, y);
    Sprite_SetFrame(id, (float)tile);
    // One chance in 9000 per tile and frame: with 100 such tiles in view, about one crack every 90
    // frames. The sprite keeps the old look for this frame, as its frame was set before the map
    // changed.
    if (cracking && tile < TILE_CRACK_BELOW && Random_Next() % TILE_CRACK_CHANCE < 1) {
      cell = TILE_CRACKED;
      Object_Spawn(OBJECT_TILE_CRACK, (float)(x - 16), (float)(y - 16), 0.0f, -4.0f);
    }
  });
  Window_Trace(shown);
  return 1;
}

i32 Tile_UpdateWindowOutlined(void) {
  const u32 base = Outline_BaseColour();
  const i32 shown = Window_Walk([&](i32 id, i32 tile, i32 x, i32 y, i16&) {
    Sprite_SetPos(id, TILE_OUTLINED, TILE_OUTLINED);
    const i32 shape = g_TileShapes[tile];
    // The unsigned cast turns a negative shape into a huge one, so one test covers both ends of
    // the table.
    if ((u32)shape >= (u32)TILE_SHAPES) return;
    // Opacity is added, not merged, so the base colour has to leave its top byte zero. Glass gets
    // 0x77 and shows fainter than the rest.
    const u32 colour = base + ((tile > TILE_FIRST_GLASS ? 0x77u : 0xFFu) << 24);
    const OutlineQuads& q = k_OutlineQuads[shape];
    for (i32 i = 0; i < q.count; ++i) {
      const i8* c = q.corners[i];
      Prim_QueueQuad((float)(x + c[0]), (float)(y + c[1]), (float)(x + c[2]), (float)(y + c[3]), (float)(x + c[4]),
                     (float)(y + c[5]), (float)(x + c[6]), (float)(y + c[7]), colour);
    }
  });
  Window_Trace(shown);
  return 1;
}

i32 Tile_Hit(float x, float y, i32, i32, float, i32 damage, i32 probe) {
  // Written as negated ranges so that a NaN fails them too, and huge values are stopped before the
  // conversions to integers.
  if (!(x >= 0.0f && x <= 479.0f) || !(y > -1.0e6f && y < 1.0e6f)) return 0;
  const float mx = x + 32.0f + g_CameraX;
  const i32 s = (i32)g_ScrollY % 32;
  const float v = y + 48.0f - (float)s;
  if (!(mx > -1.0e6f && mx < 1.0e6f)) return 0;
  const i32 column = (i32)floorf(mx * 0.03125f);
  // Whole cells upward from the row the point lies in; a point above a row's
  // top edge belongs to the next row up, never to the same one.
  const i32 row = (i32)(g_ScrollY * 0.03125f) - (i32)floorf(v * 0.03125f) + 9;
  i16* cell = ZoneMap_Cell(g_ZoneMap, row, ZONE_MAP_LAYER_TILE, column);
  if (!cell || row >= ZONE_MAP_PLAY_ROWS) return 0;
  // Point 100, 250 with camera 40 and scroll 100 gives mx 172 and v 294: column 5, row 3 and pixel
  // 12, 6 inside that tile, whose corner the window draws at 88, 244.
  const i32 px = (i32)floorf(mx) - 32 * column, py = (i32)floorf(v) - 32 * FloorDiv((i32)floorf(v), 32);
  const i32 tile = Window_Tile(*cell);
  const i32 kind = Tile_Kind(tile);
  if (damage > 0 && kind > 0) {
    i16& health = g_ZoneMap[ZoneMap_Index(row, ZONE_MAP_LAYER_HEALTH, column)];
    // Worked out in 64 bits because a very large damage would overflow 32. The stored value may
    // wrap, so the tests below use left.
    const i64 left = (i64)health - damage;
    health = (i16)left;
    const float ex = x - 16.0f, ey = y - 16.0f;
    // A tile survives with 1 to 100 left: 30 less 10 stays, 10 less 10 breaks, and 150 less 10
    // breaks as well, being above the range.
    if (left >= 1 && left <= TILE_HEALTH_MAX) {
      if (tile < TILE_FIRST_GLASS + 1) {
        Object_Spawn(OBJECT_DEBRIS, ex, ey, 0.0f, 0.0f);
      } else {
        Object_Spawn(OBJECT_GLASS_DEBRIS, ex, ey, 0.0f, 0.0f);
        // Tiles 937 to 961 become 962 to 986, outside this range, so a pane takes the cracked look
        // and plays the sound once.
        if (tile >= TILE_FIRST_CRACKABLE_GLASS && tile <= TILE_LAST_CRACKABLE_GLASS) {
          *cell = (i16)(tile + TILE_CRACKED_LOOK);
          Sfx_PlaySound(SOUND_GLASS_CRACK, 30);
        }
      }
    } else {
      *cell = ZONE_TILE_EMPTY;
      Object_Spawn(OBJECT_EXPLOSION, ex, ey, 0.0f, 0.0f);
      if (tile < TILE_FIRST_GLASS) {
        Spawn_Many(OBJECT_DEBRIS, 5, ex, ey);
      } else {
        Stat_AddGlassSmashed();
        if (Medal_IsUnlocked(MEDAL_FOR_GLASS_TROPHY)) Trophy_Unlock(TROPHY_GLASS);
        Spawn_Many(OBJECT_GLASS_DEBRIS, 5, ex, ey);
      }
      // Needs the kind read before the cell was emptied, since the map no longer tells what stood
      // here.
      Tile_BreakLinked(kind, row, column, ex, ey);
    }
  }
  // Reads the cell again, so the answer is about what stands there after the damage.
  return Tile_PointInShape(Window_Tile(*cell), px, py, probe) ? 1 : 0;
}

i32 Tile_HitArea(float cx, float cy, float radius, i32 step, i32 damage, i32 a) {
  if (step < 1) step = 1;  // a step of 0 would never leave the loop
  if (!(fabsf(cx) < 1.0e6f && fabsf(cy) < 1.0e6f && radius >= 0.0f && radius < 1.0e4f)) return 0;
  i32 any = 0;
  // Samples a square, not a disc: centre 100, radius 16 and step 8 test 84 to 116 on both axes, 25
  // points in all. A point deals the full damage by itself, so one tile can be hit several times
  // per call.
  for (i32 x = (i32)(cx - radius); (float)x < cx + radius + 1.0f; x += step)
    for (i32 y = (i32)(cy - radius); (float)y < cy + radius + 1.0f; y += step)
      any |= Tile_Hit((float)x, (float)y, a, 0, 0.0f, damage, 0);
  return any;
}

void Zone_UpdateBackground(void) {
  // g_StarShift also carries the scroll of a travel; at zero the plain scroll speed is used.
  // Either is halved here and scaled by depth below.
  const float d = g_StarShift == 0.0f ? g_ScrollSpeed * 0.5f : -g_StarShift * 0.5f;
  for (BackgroundStar& s : g_BackgroundStars) {
    if (g_TeleportState == TELEPORT_JUMPING) {
      s.x -= g_JumpShiftX * 0.1f;
    } else if (g_CameraX > 0.0f && g_CameraX < 1500.0f && !g_CameraLocked) {
      s.x += s.depth * 0.25f * g_ShipSpeedLeft - s.depth * 0.25f * g_ShipSpeedRight;
    }
    if (s.planet) {
      // The shift is the screen width plus a margin, 480 + 256 here and 480 + 16 for stars, so a
      // planet leaving at 481 comes back at -255.
      if (s.x > 480.0f) s.x -= 736.0f;
      else if (s.x <= -256.0f) s.x += 736.0f;
    } else {
      if (s.x > 480.0f) s.x -= 496.0f;
      else if (s.x <= -16.0f) s.x += 496.0f;
    }
    // About one frame in 50 a star gets colour 0, and a later update gives its own colour back,
    // which makes it twinkle; planets keep theirs.
    if (Random_Next() % 50 < 1 && !s.planet) Sprite_SetColour(s.sprite, 0);
    else Sprite_SetColour(s.sprite, s.colour);
    s.y += d * s.depth;
    if (g_ScrollStopped) s.y += s.depth;
    if (s.y > 304.0f || s.y < -300.0f) {
      // Noted before y is overwritten, because both branches below need it to choose the opposite
      // edge.
      const bool leftAtBottom = s.y > 304.0f;
      const i32 n = Random_Next() % 5 + 1;
      Sprite_Destroy(s.sprite);
      // One in 5 times 8 in 128 makes 1 in 80, and since n is 1 here a planet gets the slowest
      // depth, 0.5.
      if (n == 1 && Random_Next() % 128 <= 7) {
        s.planet = 1;
        s.y = leftAtBottom ? -256.0f : 304.0f;
        s.x = (float)(Random_Next() % 480 - 128);
        s.sprite = Sprite_CreateByDef(PLANET_DEF + Random_Next() % PLANET_DEFS, (i32)s.x, (i32)s.y, STAR_LAYER);
        Sprite_SetScale(s.sprite, 1.0f, 1.0f);
        s.colour = k_PlanetColours[Random_Next() % PLANET_COLOURS];
      } else {
        s.planet = 0;
        s.y = (float)(leftAtBottom ? Random_Next() % 32 - 256 : Random_Next() % 32 + 304);
        s.x = (float)(Random_Next() % 480);
        s.sprite = Sprite_CreateByDef(STAR_DEF + Random_Next() % STAR_DEFS, (i32)s.x, (i32)s.y, STAR_LAYER);
        s.colour = Star_Grey(n, Random_Next() % 100 < 5);
      }
      s.depth = n * 0.5f;
    }
    Sprite_SetPos(s.sprite, (i32)s.x, (i32)s.y);
  }
}
