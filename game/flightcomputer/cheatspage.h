// The cheats page (game state 49): forty ON/OFF toggles in a grid of ten by
// four, reached from the flight computer's desktop once profile value 153 is
// set. Most rows flip one of the cheat flags; the others write the profile
// (XP, medals, options), reload a sheet, the sound set or the music, pick an
// interface colour scheme, or reset the progress. CheatsPage_Update itself
// is declared with the flight computer's screens.
#pragma once
#include "game/flightcomputer/flightcomputer.h"
#include "source/os/common/types.h"

enum {
  CHEAT_ROWS = 40,
  CHEAT_LABEL_SIZE = 50,
  CHEAT_ID_FIRST = 100,  // row r is button id 100 + r
  CHEAT_COLUMNS = 10,
  CHEAT_PITCH = 40,
  CHEAT_FIRST_X = 60,
  CHEAT_FIRST_Y = 100,
  CHEAT_STATE = 49,
  UI_COLOUR_SCHEMES = 6,
};

// The rows by what they do.
enum {
  CHEAT_ROW_ALL_XP = 0,
  CHEAT_ROW_ALL_AWARDS = 1,
  CHEAT_ROW_ALL_LIVES = 2,
  CHEAT_ROW_RISING_POINTS = 3,
  CHEAT_ROW_KESTO_SFX = 4,
  CHEAT_ROW_DRONES = 5,
  CHEAT_ROW_COLOUR = 6,
  CHEAT_ROW_CONCEPT_ART = 7,
  CHEAT_ROW_MISSIONS = 8,
  CHEAT_ROW_BBC_MICRO_PALETTE = 9,
  CHEAT_ROW_TRAILS = 10,
  CHEAT_ROW_SILLY_RABBIT = 16,
  CHEAT_ROW_ALTERNATIVE_MUSIC = 26,
  CHEAT_ROW_ALT_EXPLOSIONS = 28,
  CHEAT_ROW_CLEAR_SETTINGS = 29,
  CHEAT_ROW_SHADER_FIRST = 30,  // 30..34: shader modes 1..5
  CHEAT_ROW_SHADER_LAST = 34,
  CHEAT_ROW_PRE_FLIGHT_COMMS = 35,
  CHEAT_ROW_HIDDEN_FIRST = 36,  // 36..38: never shown
  CHEAT_ROW_HIDDEN_LAST = 38,
  CHEAT_ROW_APEX_CHALLENGER = 39,
};

extern const char g_CheatLabels[CHEAT_ROWS][CHEAT_LABEL_SIZE];
// Interface text colours (0xAABBGGRR) of the six schemes; the accent colour
// is the same with a zero alpha byte.
extern const u32 g_UiColourSchemes[UI_COLOUR_SCHEMES];

// 1 when row r shows ON.
i32 CheatsPage_RowOn(i32 row);
// 1 when row r has a button in the current language.
i32 CheatsPage_RowShown(i32 row);
// What pressing row r does.
void CheatsPage_Press(i32 row);
// Sets the interface colour pair to scheme 0..5.
void CheatsPage_SetUiScheme(i32 scheme);
// The progress reset: zone records back to a fresh start (best times 10000,
// the music volume kept), slots 100 up to slotsEnd cleared, zones 0 and 1
// open, the clear mark and the thrust level set. When the reset changed the
// sound-set or hidden-track option, the sounds or the music follow it. Asks
// for no save itself.
void CheatsPage_ResetProgress(i32 slotsEnd);
// The trace fields of the cheat flags, once per frame.
void CheatsPage_Trace(void);
// Bit n = flag n of cheats.h, in its order.
i64 CheatsPage_FlagBits(void);
