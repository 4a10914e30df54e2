// The thrust game (state 44): phases in g_ScreenPhase, 0 intro, 1 play,
// 2 lost, 3 won. Walls come from the level's tiles near the ship through
// the collision world; the ship's centre is a small probe body.
#include "game/flightcomputer/thrust.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/foundation/trophies.h"
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "game/zone/collision.h"
#include "game/zone/linelist.h"
#include "game/zone/zone.h"
#include "source/os/common/assert.h"
#include "source/os/linux/file.h"
#include "source/os/linux/trace.h"

// Runs the thrust game, one phase a frame, from Thrust_Update. The intro picks level and mode, and
// Thrust_Start loads the map, creates the sprites and fills the object pool. Each played frame
// rebuilds the walls around the ship, probes them at its centre, tests the top exit, runs the
// objects and only then moves the ship, so a move is checked on the next frame. A crash or an
// early exit leads to the lost phase, and clearing the last level to the won phase; both return to
// the intro. g_ScratchX and g_ScratchY hold the ship's top-left corner throughout.
i32 g_ThrustInputLock = 0;

// Rows 1 to 10 are the levels; 0 and 11 are never played.
const ThrustLevel g_ThrustLevels[THRUST_LEVEL_ROWS] = {
    {},
    {4, {70, 136, 300, 393}, {190, 227, 227, 227}, 2, {192, 100}, {182, 180}, 3000, 0xFF0000FFu, 60},
    {3, {40, 40, 406}, {98, 194, 224}, 2, {200, 383}, {169, 64}, 2500, 0xFFFF00FFu, 60},
    {3, {116, 279, 405}, {208, 174, 177}, 2, {73, 421}, {110, 136}, 1500, 0xFF00FF00u, 60},
    {5, {164, 283, 378, 454, 375}, {218, 198, 180, 191, 47}, 1, {443}, {38}, 2400, 0xFFFFFF00u, 55},
    {2, {278, 154}, {150, 156}, 3, {438, 33, 35}, {167, 193, 56}, 2200, 0xFF00FFFFu, 60},
    {5, {33, 392, 135, 216, 392}, {22, 98, 224, 162, 223}, 4, {66, 383, 64, 385}, {50, 55, 179, 189}, 1600,
     0xFF0066FFu, 50},
    {4, {241, 199, 341, 130}, {37, 115, 48, 61}, 2, {135, 329}, {124, 125}, 1400, 0xFFFF00FFu, 45},
    {3, {100, 200, 300}, {150, 150, 150}, 7, {394, 392, 70, 76, 216, 104, 373}, {28, 224, 220, 32, 138, 147, 138},
     3200, 0xFFFF0000u, 40},
    {3, {118, 391, 260}, {47, 216, 161}, 4, {132, 322, 393, 65}, {126, 98, 158, 26}, 2500, 0xFFFF44BBu, 40},
    {1, {249}, {226}, 6, {151, 63, 241, 312, 436, 378}, {229, 150, 26, 25, 162, 232}, 3000, 0xFFFFFFFFu, 40},
    {},
};

u8 g_ThrustMapBuffer[THRUST_MAP_BYTES];
// One pool whose index decides the role: 1 to 40 exhaust, 41 to 50 pick-ups, 51 to 60 turrets, 61
// to 80 shots. Thrust_Objects branches on these ranges, so they must not overlap.
ThrustObject g_ThrustObjects[THRUST_OBJECTS] = {};
i32 g_ThrustEightBit = 0;
i32 g_ThrustFuel = 0;
i32 g_ThrustTargetsTaken = 0;
float g_ThrustSpeedX = 0.0f, g_ThrustSpeedY = 0.0f;
// 54 units of 5 degrees make 270 degrees. As y grows downwards, cosine 0 and sine -1 point up the
// screen, which matches the starting direction below.
float g_ThrustAngle = static_cast<float>(THRUST_HEADING_UP);
float g_ThrustDirX = 0.0f, g_ThrustDirY = -1.0f;
i32 g_ThrustPower = 0;
float g_ThrustAccel = 0.0f;
i32 g_ThrustShieldUp = 0;
i32 g_ThrustNextShot = THRUST_FIRST_SHOT;
i32 g_ThrustNextExhaust = THRUST_FIRST_EXHAUST;
i32 g_ThrustShipSprite = -1, g_ThrustShieldSprite = -1;
i32 g_ThrustTileSprites[THRUST_MAP_CELLS];

// Before any file the map is empty everywhere.
static const bool s_MapCleared = [] {
  // Two 0xFF bytes read as 65535, THRUST_EMPTY. Zero bytes would instead fill the board with tile
  // 0.
  memset(g_ThrustMapBuffer, 0xFF, sizeof g_ThrustMapBuffer);
  return true;
}();

enum {
  THRUST_ID_BACK = 1,
  THRUST_ID_LEFT = 2,
  THRUST_ID_RIGHT = 3,
  THRUST_ID_SELECT = 8,
  THRUST_DEF_TILES = 370,
  THRUST_DEF_EXHAUST = 346,
  THRUST_DEF_PICKUP = 341,
  THRUST_DEF_TURRET = 272,
  THRUST_DEF_PLAYER_SHOT = 154,
  THRUST_DEF_TURRET_SHOT = 156,
  THRUST_DEF_SHIP = 302,
  THRUST_DEF_SHIELD = 163,
  THRUST_DEF_BANG = 122,
  THRUST_MEDAL_BEATEN = 120,  // bonus mission 6 beaten
  THRUST_MEDAL_WON = 40,
  THRUST_MEDAL_EIGHT_BIT = 41,
  THRUST_TROPHY = 25,
};

static const float k_StickEdge = 10.0f;
static const float k_Pi = 3.14159265358979f;
static const float k_Off = -32.0f;
static const float k_WallReach = THRUST_WALL_REACH;
static const float k_TurretReach = THRUST_TURRET_REACH;

// True only on the frame a button goes down, so holding it does not repeat the action.
static i32 Fresh(i32 now, i32 before) { return now && !before; }

// Each cell takes two bytes, low byte first: 0x2A then 0x01 gives 42 + 256 = 298. An index outside
// the map reads as empty.
i32 Thrust_Cell(i32 index) {
  if (index < 0 || index >= THRUST_MAP_CELLS) return THRUST_EMPTY;
  return g_ThrustMapBuffer[2 * index] | (g_ThrustMapBuffer[2 * index + 1] << 8);
}

i32 Thrust_TileAt(i32 index) {
  const i32 code = Thrust_Cell(index);
  // Ids past the last picture have no frame and no shape: empty.
  return code <= THRUST_LAST_TILE ? code : -1;
}

// Row 0 is the bottom row and the rows climb the screen; column 0 lies just left of it. Cell 20 is
// column 3, row 1, so its corner is x = 3 x 32 - 32 = 64 and y = 272 - 32 = 240.
void Thrust_CellCorner(i32 index, i32* x, i32* y) {
  *x = 32 * (index % THRUST_COLUMNS) - 32;
  *y = 272 - 32 * (index / THRUST_COLUMNS);
}

i32 Thrust_SetMap(const u8* data, u32 size) {
  if (!data || size < THRUST_MAP_BYTES) return -1;
  memcpy(g_ThrustMapBuffer, data, THRUST_MAP_BYTES);
  return 0;
}

i32 Thrust_LoadMap(i32 level) {
  static u8 s_File[THRUST_MAP_BYTES];
  static i32 s_Reported[THRUST_LEVELS + 1] = {};
  char path[64];
  snprintf(path, sizeof path, "%s%d%s", "data\\thrust", level, ".dat");
  if (!File_Exists(path)) return -1;  // missing: the previous map plays again
  u32 size = 0;
  const u32 got = File_ReadAll(path, s_File, sizeof s_File, &size, 0);
  // The smaller count is passed on, so neither a partial read nor a short file can be taken for a
  // full map.
  if (Thrust_SetMap(s_File, got < size ? got : size) == 0) return 0;
  // A short file would leave the previous level's tail in the buffer.
  const i32 slot = level >= 1 && level <= THRUST_LEVELS ? level : 0;
  if (!s_Reported[slot]) ENGINE_ASSERT(0, "%s holds %u bytes, not %d", path, size, THRUST_MAP_BYTES);
  s_Reported[slot] = 1;
  return -1;
}

// Any level outside 1 to 10 gets row 1. Callers thus never see the empty rows, whose zero fuel
// would be the divisor in Thrust_FuelBar.
static const ThrustLevel& Thrust_Level(void) {
  const i32 level = g_MinigameLevel >= 1 && g_MinigameLevel <= THRUST_LEVELS ? g_MinigameLevel : 1;
  return g_ThrustLevels[level];
}

// Gives a pool slot the sprite its index range calls for, parked off screen; a slot outside the
// ranges keeps -1. These sprites last for the whole level and are moved about rather than created
// for each shot or puff.
static void Thrust_ObjectSprite(i32 index) {
  ThrustObject& o = g_ThrustObjects[index];
  o.sprite = -1;
  if (index >= THRUST_FIRST_EXHAUST && index <= THRUST_LAST_EXHAUST) {
    o.sprite = Sprite_CreateByDef(THRUST_DEF_EXHAUST, -32, -32, 9.0f);
    // A random starting frame from 0 to 29 keeps the puffs from all showing the same picture.
    Sprite_SetFrame(o.sprite, static_cast<float>(Random_Next() % 30));
  } else if (index >= THRUST_FIRST_PICKUP && index < THRUST_FIRST_TURRET) {
    o.sprite = Sprite_Create(0.5f, -32, -32, THRUST_DEF_PICKUP, 1, 0, 0xFFFFFFFFu, 9.0f);
  } else if (index >= THRUST_FIRST_TURRET && index < THRUST_FIRST_SHOT) {
    o.sprite = Sprite_CreateByDef(THRUST_DEF_TURRET, -32, -32, 9.0f);
  } else if (index >= THRUST_FIRST_SHOT && index <= THRUST_LAST_SHOT) {
    // Either side may use a shot slot, so this look is provisional: Thrust_NewShot sets the
    // definition that fits the shooter.
    o.sprite = Sprite_CreateByDef(THRUST_DEF_PLAYER_SHOT, -32, -32, 9.0f);
  }
}

void Thrust_Start(void) {
  Physics_Reset();
  g_MinigameFileLoaded = 1;
  // The result is not needed here: on failure the buffer is unchanged and the map already in it is
  // played.
  Thrust_LoadMap(g_MinigameLevel);
  Sfx_PlaySound(9, UI_SOUND_VOLUME);
  const ThrustLevel& level = Thrust_Level();
  // The 8-bit mode adds to the level's own amount, so level 1 starts with 3000 + 200 = 3200.
  g_ThrustFuel = level.fuel + (g_ThrustEightBit ? THRUST_EIGHT_BIT_FUEL : 0);
  g_ScratchX = 202.0f;
  g_ScratchY = 19.0f;
  g_ThrustTargetsTaken = 0;
  g_ThrustNextShot = THRUST_FIRST_SHOT;
  g_ThrustNextExhaust = THRUST_FIRST_EXHAUST;
  g_ThrustPower = 0;
  g_ThrustSpeedX = g_ThrustSpeedY = 0.0f;
  g_ThrustShieldUp = 0;
  // Old sprites must go before the loops below create the new ones and store their ids.
  Sprite_ClearFrom(0);
  Text_Clear();
  g_MinigameTimer = 0;
  for (i32 i = 0; i < THRUST_OBJECTS; ++i) {
    ThrustObject& o = g_ThrustObjects[i];
    // The reset also wipes the sprite id, so Thrust_ObjectSprite has to come after it.
    o = {};
    // Exhaust slots count as used from the start. They sit off screen with no speed until
    // Thrust_Fly gives them a puff.
    o.used = i <= THRUST_LAST_EXHAUST ? 1 : 0;
    o.x = o.y = k_Off;
    Thrust_ObjectSprite(i);
  }
  Sprite_CreateByDef(7, 0, 224, 8.0f);
  g_ScreenPhase = 1;
  for (i32 i = 0; i < THRUST_MAP_CELLS; ++i) g_ThrustTileSprites[i] = Sprite_CreateByDef(THRUST_DEF_TILES, -32, -32, 6.0f);
  g_ThrustShipSprite = Sprite_CreateByDef(THRUST_DEF_SHIP, static_cast<i32>(g_ScratchX), static_cast<i32>(g_ScratchY), 9.0f);
  g_ThrustShieldSprite = Sprite_CreateByDef(THRUST_DEF_SHIELD, -64, -64, 9.0f);
  g_ThrustAngle = static_cast<float>(THRUST_HEADING_UP);
  // The second limit keeps a level's pick-ups within their ten slots and out of the turrets'
  // range.
  for (i32 i = 0; i < level.pickups && i < THRUST_MAX_PICKUPS; ++i) {
    ThrustObject& o = g_ThrustObjects[THRUST_FIRST_PICKUP + i];
    o.used = 1;
    o.x = static_cast<float>(level.pickupX[i]);
    o.y = static_cast<float>(level.pickupY[i]);
  }
  for (i32 i = 0; i < level.turrets && i < THRUST_MAX_TURRETS; ++i) {
    ThrustObject& o = g_ThrustObjects[THRUST_FIRST_TURRET + i];
    o.used = 1;
    o.x = static_cast<float>(level.turretX[i]);
    o.y = static_cast<float>(level.turretY[i]);
  }
}

static void Thrust_Leave(void) {
  // Only mission select starts the thrust game, so it always returns there.
  g_FlightComputerLaunched = 0;
  MinigameExit(1);
}

// Clears and rebuilds the whole screen each frame, then acts on the input. The saved best level is
// the upper limit for choosing a level, both for the arrows and for the pad.
static void Thrust_Intro(void) {
  Minigame_ClearScreen();
  Minigame_AddButton(THRUST_ID_SELECT, 408, 257, "SELECT");
  Frontend_AddBackButton();
  const i32 best = Profile_GetWord(PROFILE_WORD_THRUST_LEVEL);
  if (g_MinigameLevel < best) Button_AddDirLayer(75, 74, 360, 115, 0, 0, THRUST_ID_RIGHT, BUTTON_DIR_RIGHT, 7);
  if (g_MinigameLevel > 1) Button_AddDirLayer(81, 80, 120, 115, 0, 0, THRUST_ID_LEFT, BUTTON_DIR_LEFT, 7);
  const i32 id = Button_Update();
  Sprite_CreateByDef(114, 202, 190, 0.0f);
  Sprite_CreateByDef(13, 202, 210, 0.0f);
  Sprite_CreateByDef(11, 202, 230, 0.0f);
  Text_Draw(2, "SHIELDS", 240.0f, 213.0f, 1.0f, 0, 0xFFFFCB26u);
  Text_Draw(2, "THRUST", 240.0f, 233.0f, 1.0f, 0, 0xFFFFCB26u);
  Text_Draw(2, "FIRE", 240.0f, 253.0f, 1.0f, 0, 0xFFFFCB26u);
  Minigame_DrawLevelCaption(100.0f, 0xFFFFCB26u);
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -14, 8.0f);
  Text_DrawCentred(0, "GET READY", 0.0f, 50.0f, 1.0f, 0, 0xFFFFFFFFu);
  Text_DrawCentred(2, "CASUAL GAMER", 0.0f, 150.0f, 1.0f, 0, g_ThrustEightBit ? 0x99FFCB26u : 0xFFFFFFFFu);
  Text_DrawCentred(2, "8-BIT GAMER", 0.0f, 170.0f, 1.0f, 0, g_ThrustEightBit ? 0xFFFFFFFFu : 0x99FFCB26u);
  const InputState& in = g_Input;
  const InputState& prev = g_InputPrev;
  const i32 touchBegan = g_Touch.down && !g_Touch.prevDown;
  if ((touchBegan && Frontend_PointerInRect(200, 150, 90, 15, 4)) || in.up || in.ly > k_StickEdge) g_ThrustEightBit = 0;
  // Tested after the casual choice, so down wins when both directions are held.
  if ((touchBegan && Frontend_PointerInRect(200, 170, 90, 15, 4)) || in.down || in.ly < -k_StickEdge) g_ThrustEightBit = 1;
  // The stick counts only on the frame it crosses the edge, so one push moves one level however
  // long it is held.
  if (id == THRUST_ID_LEFT || Fresh(in.left, prev.left) || (in.lx < -k_StickEdge && prev.lx >= -k_StickEdge)) {
    if (g_MinigameLevel > 1) g_MinigameLevel -= 1;
  }
  if (id == THRUST_ID_RIGHT || Fresh(in.right, prev.right) || (in.lx > k_StickEdge && prev.lx <= k_StickEdge)) {
    if (g_MinigameLevel < best) g_MinigameLevel += 1;
  }
  if (id == THRUST_ID_BACK) {
    Thrust_Leave();
    return;
  }
  // The lock holds back only the fire button; the SELECT button starts the game regardless.
  if (id == THRUST_ID_SELECT || (Fresh(in.fire, prev.fire) && !g_ThrustInputLock)) Thrust_Start();
}

static void Thrust_Bang(float x, float y) {
  const i32 id = Sprite_Create(1.0f, static_cast<i32>(x), static_cast<i32>(y), THRUST_DEF_BANG, SPRITE_ANIM_ONCE_FREE,
                               14, 0xFFFFFFFFu, 9.0f);
  (void)id;
}

static void Thrust_Crash(float x, float y) {
  g_ScreenPhase = 2;
  g_MinigameFileLoaded = 0;
  // Thrust_Lost waits out this timer before it clears the sprites, which leaves the bang on screen
  // for 27 frames.
  g_MinigameTimer = THRUST_CRASH_FRAMES;
  Sprite_SetPos(g_ThrustShipSprite, -64, -64);
  Sprite_SetPos(g_ThrustShieldSprite, -64, -64);
  Thrust_Bang(x, y);
  Sfx_PlaySound(29, UI_SOUND_VOLUME);
}

// Takes the next of the 20 shot slots in a ring shared by the ship and the turrets. The 21st shot
// reuses the first one's slot, even if that shot is still flying.
static void Thrust_NewShot(i32 kind, float x, float y, float vx, float vy) {
  ThrustObject& o = g_ThrustObjects[g_ThrustNextShot];
  o.used = 1;
  o.kind = kind;
  o.x = x;
  o.y = y;
  o.vx = vx;
  o.vy = vy;
  Sprite_SetDef(o.sprite, kind == THRUST_SHOT_TURRET ? THRUST_DEF_TURRET_SHOT : THRUST_DEF_PLAYER_SHOT);
  g_ThrustNextShot = g_ThrustNextShot >= THRUST_LAST_SHOT ? THRUST_FIRST_SHOT : g_ThrustNextShot + 1;
}

// Places every tile, adds walls for those close to the ship and removes shots that have hit a
// solid part. It must run after Physics_ClearWalls and before the step in Thrust_Play, or the
// probe would meet no walls.
static void Thrust_Tiles(void) {
  const float sx = g_ScratchX, sy = g_ScratchY;
  for (i32 i = 0; i < THRUST_MAP_CELLS; ++i) {
    const i32 tile = Thrust_TileAt(i);
    if (tile < 0) {
      Sprite_SetPos(g_ThrustTileSprites[i], -32, -32);
      continue;
    }
    i32 x = 0, y = 0;
    Thrust_CellCorner(i, &x, &y);
    Sprite_SetPos(g_ThrustTileSprites[i], x, y);
    Sprite_SetFrame(g_ThrustTileSprites[i], static_cast<float>(tile));
    const float dx = static_cast<float>(x) - sx, dy = static_cast<float>(y) - sy;
    // Compares top-left corners on each axis. With the ship at x = 202, tiles at 160, 192 and 224
    // are within 45 units, while 128 and 256 are not.
    if (dx > -k_WallReach && dx < k_WallReach && dy > -k_WallReach && dy < k_WallReach)
      Tile_AddCollision(tile, x, y);
    for (i32 s = THRUST_FIRST_SHOT; s <= THRUST_LAST_SHOT; ++s) {
      ThrustObject& shot = g_ThrustObjects[s];
      if (!shot.used) continue;
      const i32 cx = static_cast<i32>(shot.x + 8.0f) - x, cy = static_cast<i32>(shot.y + 8.0f) - y;
      // The shot's centre must lie strictly inside the cell and also in the tile's shape, so shots
      // pass through the open part of a partly filled tile.
      if (cx > 0 && cx < 32 && cy > 0 && cy < 32 && Tile_PointInShape(tile, cx, cy, 0)) shot.used = 0;
    }
  }
}

// The pick-up pull, the turrets' fire and the shots' hits; false after a crash.
static bool Thrust_Objects(void) {
  const ThrustLevel& level = Thrust_Level();
  const float sx = g_ScratchX + 8.0f, sy = g_ScratchY + 8.0f;
  for (i32 i = 0; i < THRUST_OBJECTS; ++i) {
    ThrustObject& o = g_ThrustObjects[i];
    if (!o.used) {
      Sprite_SetPos(o.sprite, -32, -32);
      continue;
    }
    const float ox = o.x + 8.0f, oy = o.y + 8.0f;
    if (i >= THRUST_FIRST_PICKUP && i < THRUST_FIRST_TURRET) {
      // Within 10 by 8 units of the ship's centre a pick-up is taken; in the wider 15 by 12 zone
      // it only drifts towards the ship, one unit a frame on each axis.
      if (fabsf(sx - ox) < 10.0f && fabsf(sy - oy) < 8.0f) {
        Sfx_PlaySound(22, UI_SOUND_VOLUME);
        g_ThrustTargetsTaken += 1;
        o.used = 0;
        Sprite_SetPos(o.sprite, -32, -32);
        continue;
      }
      if (fabsf(sx - ox) < 15.0f && fabsf(sy - oy) < 12.0f) {
        if (ox < sx) o.x += 1.0f;
        if (ox > sx) o.x -= 1.0f;
        if (oy < sy) o.y += 1.0f;
        if (oy > sy) o.y -= 1.0f;
      }
    } else if (i >= THRUST_FIRST_TURRET && i < THRUST_FIRST_SHOT) {
      Sprite_SetColour(o.sprite, level.turretColour);
      o.timer += 1;
      // The timer keeps running while the ship is out of reach, so a turret that has waited long
      // enough fires as soon as the ship comes near. With an interval of 60 it fires when the
      // timer reaches 61.
      if (o.timer > level.fireInterval && fabsf(sx - ox) < k_TurretReach && fabsf(sy - oy) < k_TurretReach) {
        o.timer = 0;
        Sfx_PlaySound(10, UI_SOUND_VOLUME);
        float angle = Physics_AngleDegrees(ox, oy, sx, sy) - 90.0f;
        const i32 r1 = Random_Next(), r2 = Random_Next();
        // Two shots in three are thrown off by a whole number of degrees from -10 to 10; the third
        // goes straight at the ship.
        if (r2 % 3 < 2) angle += static_cast<float>(10 - r1 % 21);
        const float a = angle * k_Pi / 180.0f;
        // Cosine and sine give a speed of one unit a frame, half that of the ship's own shots.
        Thrust_NewShot(THRUST_SHOT_TURRET, o.x, o.y, cosf(a), sinf(a));
      }
    } else if (i >= THRUST_FIRST_SHOT && i <= THRUST_LAST_SHOT) {
      if (o.x < -16.0f || o.x > 480.0f || o.y < -16.0f || o.y > 272.0f) {
        o.used = 0;
        continue;
      }
      if (o.kind == THRUST_SHOT_TURRET && fabsf(ox - sx) < 3.0f && fabsf(oy - sy) < 3.0f) {
        o.used = 0;
        o.x = o.y = k_Off;
        Sprite_SetPos(o.sprite, -32, -32);
        // The shot is spent either way. The shield flag dates from the previous frame, since
        // Thrust_Fly sets it after the objects have run.
        if (!g_ThrustShieldUp) {
          Thrust_Crash(g_ScratchX, g_ScratchY);
          return false;
        }
        continue;
      }
      if (o.kind == THRUST_SHOT_PLAYER) {
        for (i32 t = THRUST_FIRST_TURRET; t < THRUST_FIRST_SHOT; ++t) {
          ThrustObject& turret = g_ThrustObjects[t];
          if (!turret.used || fabsf(turret.x + 8.0f - ox) >= 6.0f || fabsf(turret.y + 8.0f - oy) >= 6.0f) continue;
          // The turret's turn in this pass is already over, so its sprite is parked on the next
          // frame by the unused branch above.
          turret.used = 0;
          o.used = 0;
          Sfx_PlaySound(26, UI_SOUND_VOLUME);
          Thrust_Bang(turret.x + 8.0f - 16.0f, turret.y + 8.0f - 16.0f);
          break;
        }
        if (!o.used) continue;
      }
    }
    // Shots are drawn centred on the point they hit with.
    const float draw = i >= THRUST_FIRST_SHOT && i <= THRUST_LAST_SHOT ? 4.0f : 0.0f;
    Sprite_SetPosF(o.sprite, o.x + draw, o.y + draw);
    o.x += o.vx;
    o.y += o.vy;
  }
  return true;
}

static void Thrust_FuelBar(void) {
  if (g_ThrustFuel < 1) return;
  char text[32];
  snprintf(text, sizeof text, "%s %3d", "FUEL", g_ThrustFuel / 60);
  Text_Draw(2, text, 8.0f, 265.0f, 1.0f, 0, 0xFFFFFFFFu);
  Prim_ClearBatches();
  const float full = static_cast<float>(Thrust_Level().fuel);
  // The bar ends at 90 plus 360 times the share of fuel left: on level 1, 3000 gives 450 and 1500
  // gives 270. The level's own amount counts as full, so the 8-bit extra pushes the end further,
  // to 474 at 3200.
  const float end = (1.0f - (full - static_cast<float>(g_ThrustFuel)) / full) * 360.0f + 90.0f;
  LineList_DrawLine(69.0f, 262.0f, end, 262.0f, 2.0f, 0xFFFFCB26u);
}

static void Thrust_Fly(void) {
  const InputState& in = g_Input;
  if (in.left || in.lx < -k_StickEdge) {
    // Half a unit is 2.5 degrees a frame. The values 0 to 71.5 make 144 steps, a full turn, and
    // wrap at both ends.
    g_ThrustAngle -= 0.5f;
    if (g_ThrustAngle < 0.0f) g_ThrustAngle = 71.5f;
  }
  if (in.right || in.lx > k_StickEdge) {
    g_ThrustAngle += 0.5f;
    if (g_ThrustAngle > 71.5f) g_ThrustAngle = 0.0f;
  }
  // The picture points up when unrotated, so the heading is shifted by 18 units, or 90 degrees:
  // heading 54 becomes 72, which wraps to 0.
  float drawn = g_ThrustAngle + 18.0f;
  if (drawn > 71.5f) drawn -= 72.0f;
  Sprite_SetRotation(g_ThrustShipSprite, drawn * 5.0f * k_Pi / 180.0f);
  if (in.fire && g_ThrustFuel >= 1) {
    if (g_ThrustPower == 0) Sfx_PlaySound(13, UI_SOUND_VOLUME);
    // Power climbs by one a frame up to 30 and drops to 0 on release, so short taps push less than
    // a long burn.
    if (g_ThrustPower < 30) g_ThrustPower += 1;
    g_ThrustFuel -= 1;
  } else {
    g_ThrustPower = 0;
  }
  // Full power gives 30 x 0.0005 = 0.015 a frame against a gravity of 0.001, or 0.02 against 0.004
  // in 8-bit mode. Pointing straight up, the ship balances gravity at power 2, or at power 6 in
  // 8-bit mode.
  g_ThrustAccel = static_cast<float>(g_ThrustPower) * (g_ThrustEightBit ? 0.00066666666f : 0.0005f);
  const float a = g_ThrustAngle * 5.0f * k_Pi / 180.0f;
  g_ThrustDirX = cosf(a);
  g_ThrustDirY = sinf(a);
  g_ThrustSpeedY += g_ThrustEightBit ? 0.004f : 0.001f;
  // Speed is only ever added to, with no drag, so the ship keeps drifting until it thrusts the
  // other way.
  g_ThrustSpeedX += g_ThrustDirX * g_ThrustAccel;
  g_ThrustSpeedY += g_ThrustDirY * g_ThrustAccel;
  g_ScratchX += g_ThrustSpeedX;
  g_ScratchY += g_ThrustSpeedY;
  // One puff every second frame, from a ring of 40 slots, so a slot is reused after 80 frames of
  // steady thrust.
  if (g_ThrustPower > 0 && g_BackdropTime % 2 == 0) {
    ThrustObject& puff = g_ThrustObjects[g_ThrustNextExhaust];
    puff.used = 1;
    puff.x = g_ScratchX - 4.0f * g_ThrustDirX;
    puff.y = g_ScratchY - 4.0f * g_ThrustDirY;
    puff.vx = -2.0f * g_ThrustDirX;
    puff.vy = -2.0f * g_ThrustDirY;
    g_ThrustNextExhaust = g_ThrustNextExhaust >= THRUST_LAST_EXHAUST ? THRUST_FIRST_EXHAUST : g_ThrustNextExhaust + 1;
  }
  if (g_MinigameTimer > 0) Sprite_SetPos(g_ThrustShipSprite, -64, -64);
  else Sprite_SetPosF(g_ThrustShipSprite, g_ScratchX, g_ScratchY);
  if (Fresh(in.teleport, g_InputPrev.teleport)) {
    Sfx_PlaySound(2, UI_SOUND_VOLUME);
    Thrust_NewShot(THRUST_SHOT_PLAYER, g_ScratchX - 4.0f * g_ThrustDirX, g_ScratchY - 4.0f * g_ThrustDirY,
                   2.0f * g_ThrustDirX, 2.0f * g_ThrustDirY);
  }
  if (in.bomb || in.boost) {
    if (!g_InputPrev.bomb && !g_InputPrev.boost) Sfx_PlaySound(18, UI_SOUND_VOLUME);
    Sprite_SetPosF(g_ThrustShieldSprite, g_ScratchX - 8.0f, g_ScratchY - 8.0f);
    g_ThrustFuel -= 2;
    // Thrust and shield together use three units a frame, so the last unit or two could otherwise
    // take the fuel below zero.
    if (g_ThrustFuel < 0) g_ThrustFuel = 0;
    g_ThrustShieldUp = 1;
  } else {
    Sprite_SetPos(g_ThrustShieldSprite, -64, -64);
    g_ThrustShieldUp = 0;
  }
}

// The top exit; true when the level is over.
static bool Thrust_TopExit(void) {
  if (g_ScratchY >= 0.0f) return false;
  g_MinigameFileLoaded = 0;
  // Checked before the level number goes up, because Thrust_Level reads the current one.
  if (g_ThrustTargetsTaken < Thrust_Level().pickups) {
    g_ScreenPhase = 2;
    // With no timer, Thrust_Lost shows its screen on the next frame; there is no bang to wait for.
    g_MinigameTimer = 0;
    Sfx_PlaySound(23, UI_SOUND_VOLUME);
    return true;
  }
  g_MinigameLevel += 1;
  g_ScreenPhase = 0;
  // Clearing level 3 records 4 as reached. Clearing level 10 makes the number 11, which is capped
  // at 10 here and treated as the win below.
  const i32 reached = g_MinigameLevel < THRUST_LEVELS ? g_MinigameLevel : THRUST_LEVELS;
  if (Profile_GetWord(PROFILE_WORD_THRUST_LEVEL) < reached) {
    Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, reached);
    g_SaveDirty = 1;
  }
  Sfx_PlaySound(1, UI_SOUND_VOLUME);
  if (g_MinigameLevel > THRUST_LEVELS) {
    Medal_Unlock(THRUST_MEDAL_BEATEN);
    g_ScreenPhase = 3;
    Medal_Unlock(THRUST_MEDAL_WON);
    if (g_ThrustEightBit) Medal_Unlock(THRUST_MEDAL_EIGHT_BIT);
    Trophy_Unlock(THRUST_TROPHY);
    g_SaveDirty = 1;
    g_MinigameLevel = 1;
  }
  return true;
}

static void Thrust_Play(void) {
  Text_Clear();
  Physics_ClearWalls();
  Physics_ClearBodies();
  Thrust_Tiles();
  if (MinigamePause_Update()) return;
  g_MinigamePlayFrames += 1;
  // Physics_ClearBodies has just removed last frame's probe, so a new one is made at the ship's
  // centre before each step.
  const i32 body = Body_Create(static_cast<i32>(g_ScratchX + 8.0f), static_cast<i32>(g_ScratchY + 8.0f), 0.0f,
                               BODY_TYPE_PROBE);
  Physics_Step(0);
  if (Body_TakeContact(body) != 0.0f) {
    Thrust_Crash(g_ScratchX - 8.0f, g_ScratchY - 8.0f);
    return;
  }
  if (Thrust_TopExit()) return;
  if (!Thrust_Objects()) return;
  if (g_CheatAllLives && g_Input.back) {
    g_ThrustFuel += 2;
    g_ThrustSpeedX = g_ThrustSpeedY = 0.0f;
    g_ScreenPhase = 1;
    // Ten is the most pick-ups a level row can hold, so the top exit will accept any level.
    g_ThrustTargetsTaken = 10;
  }
  Thrust_FuelBar();
  Thrust_Fly();
}

// Until the timer runs out it touches nothing on screen, so the crash stays visible. After that it
// redraws the message each frame until SELECT returns to the intro with the same level.
static void Thrust_Lost(void) {
  if (g_MinigameTimer > 0) {
    g_MinigameTimer -= 1;
    return;
  }
  Sprite_ClearFrom(0);
  Text_Clear();
  Text_DrawCentred(0, "TRY TO GET FURTHER", 0.0f, 120.0f, 1.0f, 0, 0xFFFFFFFFu);
  char text[48];
  snprintf(text, sizeof text, "%s %d", "REACHED LEVEL", g_MinigameLevel);
  Text_DrawCentred(2, text, 0.0f, 180.0f, 1.0f, 0, 0xFFFFCB26u);
  Button_FreeAll();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 56, 8.0f);
  Minigame_AddButton(THRUST_ID_SELECT, 240, 257, "SELECT");
  if (Button_Update() == THRUST_ID_SELECT) g_ScreenPhase = 0;
}

static void Thrust_Won(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Minigame_DrawMedal(70.0f, 134.0f);
  Medal_Unlock(THRUST_MEDAL_BEATEN);
  Text_DrawCentred(0, "CONGRATULATIONS!", 0.0f, 40.0f, 1.0f, 0, 0xFFFFFFFFu);
  Text_DrawCentred(0, "MISSION CLEARED", 0.0f, 160.0f, 1.0f, 0, 0xFFFFFFFFu);
  Button_FreeAll();
  Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, -24, 8.0f);
  Minigame_AddButton(THRUST_ID_SELECT, 240, 257, "SELECT");
  if (Button_Update() == THRUST_ID_SELECT) {
    g_ScreenPhase = 0;
    g_MinigameLevel = 1;
  }
}

// The objects of the trace: "P:x:y" pick-ups, "T:x:y" turrets, "S:x:y:vx:vy"
// turret shots and "s:x:y" the ship's (positions in hundredths for shots).
static void Thrust_TraceObjects(void) {
  static char s_Text[4000];
  u32 n = 0;
  // Stops once 64 bytes or fewer remain, which leaves room for a whole record in each pass.
  for (i32 i = THRUST_FIRST_PICKUP; i <= THRUST_LAST_SHOT && n + 64 < sizeof s_Text; ++i) {
    const ThrustObject& o = g_ThrustObjects[i];
    if (!o.used) continue;
    const char* sep = n ? "," : "";
    if (i < THRUST_FIRST_TURRET)
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%sP:%d:%d", sep, static_cast<i32>(o.x),
                                     static_cast<i32>(o.y)));
    else if (i < THRUST_FIRST_SHOT)
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%sT:%d:%d", sep, static_cast<i32>(o.x),
                                     static_cast<i32>(o.y)));
    else
      n += static_cast<u32>(snprintf(s_Text + n, sizeof s_Text - n, "%s%c:%.2f:%.2f:%.4f:%.4f", sep,
                                     o.kind == THRUST_SHOT_TURRET ? 'S' : 's', o.x, o.y, o.vx, o.vy));
  }
  // snprintf returns the length it wanted to write, which can exceed the space left, so the end
  // mark is kept inside the buffer.
  s_Text[n < sizeof s_Text ? n : sizeof s_Text - 1] = 0;
  Trace_SetText("objects", n ? s_Text : "-");
}

void Thrust_Update(void) {
  if (g_GameState != GAME_THRUST) return;
  g_Paused = 0;
  g_ObjectiveHold = 0;
  switch (g_ScreenPhase) {
    case 0: Thrust_Intro(); break;
    case 1: Thrust_Play(); break;
    case 2: Thrust_Lost(); break;
    case 3: Thrust_Won(); break;
    default: break;
  }
  // A phase can leave the game, as the intro does through Thrust_Leave, and then nothing more is
  // traced.
  if (g_GameState != GAME_THRUST) return;
  Minigame_Trace();
  // The trace takes whole numbers, so fractions are scaled up: positions by 100, speeds by 1000
  // and the heading by 10. A ship at x = 202 is written as 20200, and heading 54 as 540.
  Trace_SetField("shipx", static_cast<i64>(lroundf(g_ScratchX * 100.0f)));
  Trace_SetField("shipy", static_cast<i64>(lroundf(g_ScratchY * 100.0f)));
  Trace_SetField("vx", static_cast<i64>(lroundf(g_ThrustSpeedX * 1000.0f)));
  Trace_SetField("vy", static_cast<i64>(lroundf(g_ThrustSpeedY * 1000.0f)));
  Trace_SetField("heading", static_cast<i64>(lroundf(g_ThrustAngle * 10.0f)));
  Trace_SetField("power", g_ThrustPower);
  Trace_SetField("fuel", g_ThrustFuel);
  Trace_SetField("taken", g_ThrustTargetsTaken);
  Trace_SetField("shield", g_ThrustShieldUp);
  Trace_SetField("mode", g_ThrustEightBit);
  Trace_SetField("maxlevel", Profile_GetWord(PROFILE_WORD_THRUST_LEVEL));
  if (Trace_WantsObjects()) Thrust_TraceObjects();
}
