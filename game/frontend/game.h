// The game's spine above the engine: start-up, the per-frame tick with the
// game-state machine, the front-end dispatcher that runs every screen, and
// the enter-state set-up that every state change calls.
#pragma once
#include "source/os/common/types.h"

enum GameState : i32 {
  GAME_MENU = 0,
  GAME_PLAY = 1,
  GAME_OPTIONS = 2,
  GAME_OVER = 7,
  GAME_CHOOSE_LEVEL = 8,
  GAME_STARTUP = 12,
  GAME_CREDITS = 14,
  GAME_WIN = 17,
  GAME_HOLD = 21,
  GAME_MISSIONS = 37,
  GAME_OS = 39,
  GAME_TRON = 42,
  GAME_COCONUTS = 43,
  GAME_THRUST = 44,
  GAME_PELMANISM = 45,
  GAME_BOMBS = 46,
  GAME_INVADERS = 47,
  GAME_CHEATS = 49,
  GAME_BOOT = 52,
};

// Results of a zone-play frame (and the front end's start code 15).
enum ZoneResultCode : i32 {
  ZONE_RESULT_NONE = 0,
  ZONE_RESULT_GAME_OVER = 14,
  ZONE_RESULT_START_ZONE = 15,
  ZONE_RESULT_MENU = 17,
  ZONE_RESULT_OUT_OF_TIME = 19,
  ZONE_RESULT_TOO_FEW_RESCUED = 20,
  ZONE_RESULT_NEXT_ZONE = 21,
  ZONE_RESULT_SCORE_MISSED = 22,
  ZONE_RESULT_BONUS_MET = 23,
  ZONE_RESULT_ZONE_SELECT = 24,
  ZONE_RESULT_BRIEFING_SELECT = 25,
  ZONE_RESULT_LAST_ZONE_DONE = 26,
  ZONE_RESULT_QUIT_BONUS = 27,
  ZONE_RESULT_REPLAY = 29,
};

enum {
  UI_SOUND_VOLUME = 70,
  BOOT_SHEETS = 24,
  BACKDROP_LOOP = 2213,     // the backdrop animation's last frame
  BACKDROP_RESTART = 10000,  // written to restart the backdrop on the next front-end frame
  STAR_RECORDS = 300,
  BONUS_ZONE_FIRST = 51,
};

// One star of the front-end star field (drawn by the credits and ending).
struct StarRecord {
  i32 speed;
  float x, y;
  i32 kind;
  float dx, dy;
  float frame;
  float brightness;
  i32 mode;
  i32 life;
  i32 planet;
  u32 colour;  // a planet's colour (credits)
};

extern i32 g_GameState;
extern i32 g_PrevGameState;   // the state at the start of this tick
extern i32 g_ZoneResult;
extern i32 g_LastZoneResult;  // the last non-zero result of zone play
extern i32 g_MissionFailed;
extern i32 g_SelectedZone;
extern i32 g_LastPlayedZone;  // -1 none
extern i32 g_TitleActive;
extern i32 g_TitleFirstFrame;
extern float g_TitlePulse;
extern i32 g_BootSheetIndex;
extern i32 g_BackdropTime;
extern i32 g_SaveRequest;
extern i32 g_FrontendFrames;
extern i32 g_SkipRenderOnce;
extern i32 g_ScreenPhase;  // the current screen's phase or flight-computer page
extern i32 g_RoundState;
extern i32 g_MinigamePauseActive;
extern i32 g_Widescreen;
extern i32 g_TrailChoice;
extern StarRecord g_StarRecords[STAR_RECORDS];

i32 Game_Init(void);
void Game_Tick(float seconds);
void Game_RenderFrame(void);
void Game_Shutdown(void);

// config_game.ini [displaysettings] "widescreen"; 1 when the file or key is missing.
i32 Game_ReadWidescreen(void);
// The title frame and the mapping of a zone-play or front-end result onto
// the next state (parts of the tick).
void Game_TitleFrame(void);
void Game_MapResult(void);
// The title text's colour for a pulse phase: alpha pulses, white.
u32 Game_TitleTextColour(float pulse);

i32 Frontend_Update(i32 onlineAllowed);
void Frontend_EnterState(void);
void Frontend_AddBackButton(void);
void Frontend_AddBackButtonAt(i32 x, i32 y);
void Frontend_DrawSelectHint(void);
void Frontend_RestartBackdrop(void);
i32 Frontend_IsMinigamePaused(void);
i32 Frontend_GetPhase(void);
i32 Frontend_GetRoundState(void);
i32 Frontend_PointerInRect(i32 x, i32 bottom, i32 width, i32 height, i32 divisor);
