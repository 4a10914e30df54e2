// A zone started from scratch over a fresh profile, with frames driven by
// plain input states.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/actions.h"
#include "game/foundation/batch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonetable.h"

// Zone table words that read the same in every word order.
enum { FIELD_CATEGORY = 1, FIELD_TIME_LIMIT = 2, FIELD_TELEPODS = 10 };

// The cheats are globals and outlive a test. SetUp clears them before the first zone start, and
// TearDown clears them again for whatever runs next.
inline void ZonePlay_ClearCheats(void) {
  g_CheatAllLives = g_CheatDualShot = g_CheatHomingBullets = g_CheatExperimentalGun = 0;
  g_CheatRetroWorld = g_CheatDesignerAccess = g_CheatHealthBar = g_CheatTvLines = g_CheatCornerFlashes = 0;
}

inline i32 ZonePlay_CountShots(i32 type) {
  i32 n = 0;
  for (const ZoneObject& o : g_ZoneObjects) n += o.alive > 0 && o.type == type;
  return n;
}

// An open map: no tiles, the ship start in row `startRow`, column 8.
inline void ZonePlay_WriteMap(const std::string& folder, i32 zone, i32 startRow) {
  // Rows are stored from the top down, so zone row 0 is the last block of the file. With 600 rows
  // of 6 layers by 64 columns, row 0 starts at cell 599 * 384 = 230016. Its ship start, code 8 in
  // layer 1, column 8, is cell 230016 + 64 + 8 = 230088.
  std::vector<i16> cells(ZONE_MAP_CELLS, 0);
  for (i32 row = 0; row < ZONE_MAP_ROWS; ++row)
    for (i32 col = 0; col < ZONE_MAP_COLUMNS; ++col)
      cells[(ZONE_MAP_ROWS - 1 - row) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + col] = -1;
  cells[(ZONE_MAP_ROWS - 1 - startRow) * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + ZONE_MAP_COLUMNS + 8] = 8;
  const std::string path = folder + "/data/zonemap" + std::to_string(zone) + ".dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(cells.data(), 2, cells.size(), f);
  std::fclose(f);
}

// Tests run in a temporary folder with their own maps and an edited zone table. SetUp builds that
// and starts zone 1; TearDown undoes it.
class ZonePlay : public ::testing::Test {
 protected:
  i32 result = 0;
  std::string folder_;
  std::string home_;
  ZoneTableEntry table_[ZONE_TABLE_COUNT];

  void TearDown() override {
    ZonePlay_ClearCheats();
    for (i32 i = 0; i < ZONE_TABLE_COUNT; ++i) g_ZoneTable[i] = table_[i];
    // Leaves the folder before deleting it. TearDown also runs when an ASSERT stopped SetUp early,
    // hence the checks for empty paths.
    if (!home_.empty() && chdir(home_.c_str()) != 0) ADD_FAILURE() << "chdir back";
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  void SetUp() override {
    // Saved before the first ASSERT, so TearDown never writes an unfilled copy back into the
    // global table.
    for (i32 i = 0; i < ZONE_TABLE_COUNT; ++i) table_[i] = g_ZoneTable[i];
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    home_ = cwd;
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/zoneplay_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    ASSERT_EQ(std::system(("mkdir -p '" + folder_ + "/data'").c_str()), 0);
    // Zone 9 is left out, and the map load tests rely on its file being missing.
    for (i32 zone : {0, 1, 16, 51, 57, 70}) ZonePlay_WriteMap(folder_, zone, 0);
    ZonePlay_WriteMap(folder_, 2, 20);  // a ship start further up: a start-scroll telepod
    // The game opens its maps by the relative path data/zonemap<N>.dat.
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    Profile_Init();
    Profile_ResetDefaults(MUSIC_DEFAULT_VOLUME);
    Profile_SetSlotValue(PROFILE_VALUE_ANALOGUE_PAD, 1);
    Sprite_InitPool();
    Text_Clear();
    Button_InitAll();
    Prim_Init();
    Batch_ResetAll();
    g_Input = {};
    g_InputPrev = {};
    g_Touch = {};
    g_PadWasUsed = 1;
    g_GameState = GAME_PLAY;
    g_BriefingCountdown = 0;
    g_PauseInputLatch = 0;
    g_ZoneSelectRequested = 0;
    ZonePlay_ClearCheats();
    for (i32 zone : {0, 1, 2, 16, 51, 57, 70}) {
      // Fixed words keep the tests independent of the real table. Here zones 51 and 57 get
      // category 3 and the others 0.
      SetField(zone, FIELD_CATEGORY, zone > 50 && zone < 70 ? 3 : 0);
      SetField(zone, FIELD_TIME_LIMIT, 500);
      SetField(zone, FIELD_TELEPODS, zone == 1 ? 1 : 6);
    }
    Start(1);
  }
  static void SetField(i32 zone, i32 field, i32 value) { g_ZoneTable[zone].words[field] = value; }

  // Starts the zone and puts the ship at a known place.
  void Start(i32 zone) {
    // A button left down by earlier frames would otherwise hide the next press.
    g_Input = {};
    g_InputPrev = {};
    g_SelectedZone = zone;
    Zone_Start();
    g_ShipX = 236.0f;
    g_ShipY = 200.0f;
    g_CameraX = 0.0f;
  }

  // One frame with this input held.
  i32 Frame(const InputState& in = {}) {
    // The order matters: the old input must be kept before it is replaced, since a new press is
    // one that was up in g_InputPrev.
    g_InputPrev = g_Input;
    g_Input = in;
    result = Zone_Step(0);
    return result;
  }
  void Frames(i32 n, const InputState& in = {}) {
    // With a button in `in`, the first frame can be a new press; the rest are a hold.
    for (i32 i = 0; i < n; ++i) Frame(in);
  }
};

inline InputState Held(i32 InputState::*flag) {
  InputState in{};
  in.*flag = 1;
  return in;
}
