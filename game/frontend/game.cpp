// Game start-up, the per-frame tick and the mapping of results onto the next
// game state.
#include "game/flightcomputer/minigame.h"
#include "game/frontend/game.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/cheatspage.h"
#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/batch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/highscores.h"
#include "game/frontend/msgbox.h"
#include "game/frontend/online.h"
#include "game/frontend/render.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/hud.h"
#include "game/zone/zone.h"
#include "game/zone/collision.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/backend.h"
#include "source/os/linux/file.h"
#include "source/os/linux/platform.h"
#include "source/os/linux/trace.h"
#include "steam/steam.h"

// Starts the game, advances it by one tick at a time and decides which state follows a result.
// Game_Tick runs either the zone or the front end, depending on g_GameState, and hands the code
// they return to Game_MapResult. In zone play the code selects the next screen; in a few front-end
// states it starts zone play. The globals here are shared with the screens, and a new state has to
// be stored before Frontend_EnterState builds it. Boot loads the sprite sheets over several ticks
// before the title appears.
i32 g_GameState = GAME_BOOT;
i32 g_PrevGameState = GAME_BOOT;
i32 g_ZoneResult = 0;
i32 g_LastZoneResult = 0;
i32 g_MissionFailed = 0;
i32 g_SelectedZone = 0;
i32 g_LastPlayedZone = -1;
i32 g_TitleActive = 1;
i32 g_TitleFirstFrame = 1;
float g_TitlePulse = 0.0f;
i32 g_BootSheetIndex = -1;
i32 g_BackdropTime = 0;
i32 g_SaveRequest = 0;
i32 g_FrontendFrames = 0;
i32 g_SkipRenderOnce = 0;
i32 g_ScreenPhase = 0;
i32 g_RoundState = 0;
i32 g_MinigamePauseActive = 0;
i32 g_Widescreen = 1;
i32 g_TrailChoice = 0;
StarRecord g_StarRecords[STAR_RECORDS] = {};

enum { ZONE_FIELD_MUSIC = 8, TITLE_PICTURE = 2 };

static i32 s_OnlineInitDone = 0;

// Widescreen is the default and also stands when the path cannot be built. The result is reduced
// to 0 or 1.
i32 Game_ReadWidescreen(void) {
  char path[FILE_PATH_MAX];
  u32 widescreen = 1;
  if (UserPath_Build("config_game.ini", path, sizeof path) == 0)
    Ini_ReadBool(path, "displaysettings", "widescreen", &widescreen);
  return widescreen ? 1 : 0;
}

i32 Game_Init(void) {
  g_Widescreen = Game_ReadWidescreen();

  Platform_SetCursorVisible(0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  Game_InitRenderBuffer();
  Loc_SelectLanguage();
  Online_Start();

  for (i32 i = 0; i < BRIEFING_TUTORIAL_ZONES; ++i) g_TutorialShown[i] = 0;
  g_FcCommsShown = 0;

  Sprite_InitRenderer();

  Profile_Init();
  SaveData_ResetProfile();
  g_SaveState = SAVE_STATE_READ;

  Button_InitAll();
  Text_Init();
  Batch_Init();
  Sfx_Init();
  Music_SetLooping();
  Action_Init();

  // Needs the profile, buttons, text and sprites, so it follows their set-up. With the title
  // active it changes the state to GAME_STARTUP and the fade to its maximum; both are set again
  // below.
  Frontend_EnterState();

  EnemyPath_ClearLoaded();
  Physics_Reset();

  // The thrust level is clamped again when a save is accepted: the value
  // that matters is the loaded one.
  i32& thrust = g_Profile->slots[PROFILE_WORD_THRUST_LEVEL / 8].words[PROFILE_WORD_THRUST_LEVEL % 8];
  // A profile word number splits into a slot and one of its eight words: 797, for example, is slot
  // 99, word 5. The reference writes the clamp straight into the profile.
  if (thrust > 10) thrust = 10;

  g_BackdropTime = 0;
  g_BgFade = BG_FADE_MIN;
  g_MsgBoxShown = 0;
  // Set last, because Frontend_EnterState has moved the state on and the sprite sheets are still
  // to be loaded.
  g_GameState = GAME_BOOT;
  return 0;
}

void Game_Shutdown(void) { Sfx_ShutdownManager(); }

// Turns the sine into an alpha between 50 and 250. Squaring keeps the text dim for longer than it
// is bright: pulse 0 gives a = 0.5 and alpha 100, not the midpoint 150.
u32 Game_TitleTextColour(float pulse) {
  const float a = (Platform_Sinf(pulse) + 1.0f) * 0.5f;
  const u32 alpha = static_cast<u32>(std::lround(a * a * 200.0f + 50.0f));
  return alpha << 24 | 0xFFFFFFu;
}

void Game_TitleFrame(void) {
  Sprite_ClearFrom(0);
  // Done once, on the first title frame and not in Game_Init.
  if (!s_OnlineInitDone) {
    s_OnlineInitDone = 1;
    Online_Init();
  }
  g_TrailChoice = Profile_GetSlotValue(PROFILE_VALUE_TRAIL);
  SpriteSheet_LoadTrail(g_TrailChoice);
  g_TitlePulse += 0.1f;
  // Keeps the value small enough for a float to take steps of 0.1 accurately.
  if (g_TitlePulse > 20000.0f) g_TitlePulse = 0.0f;
  Screen_Load(TITLE_PICTURE);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 5.0f);
  Music_Request(-1);
  Music_ApplyVolume();
  Text_Clear();
  Text_SetDepth(0.0f);
  Text_DrawCentred(2, "TOUCH TO START", 0.0f, 250.0f, 1.0f, 0, Game_TitleTextColour(g_TitlePulse));
  g_TitleActive = 1;
  if (g_TitleFirstFrame == 1) {
    // From here on Frontend_Update accepts a press on the title. Designer access is read from the
    // profile on this one frame.
    g_TitleFirstFrame = 0;
    if (Profile_GetSlotValue(PROFILE_VALUE_DESIGNER_ACCESS) == 1) g_CheatDesignerAccess = 1;
  }
}

static void Game_ClearAndEnter(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Frontend_EnterState();
}

// A zone-play result: the next state.
static void Game_MapZoneResult(i32 result) {
  g_LastZoneResult = result;
  g_ZoneSelectRequested = 0;
  Frontend_RestartBackdrop();
  i32 toSelect = 0;
  switch (result) {
    case ZONE_RESULT_MENU:
      Music_Request(-1);
      g_GameState = GAME_MENU;
      g_MissionJustCleared = 0;
      g_BackdropTime = BACKDROP_RESTART;
      Game_ClearAndEnter();
      g_SelectedZone = 0;
      // Frontend_EnterState has already run, so this value waits for the next visit to zone
      // select.
      g_LastPlayedZone = g_CurrentZone;
      break;
    case ZONE_RESULT_QUIT_BONUS:
      Music_Request(-1);
      g_GameState = GAME_MISSIONS;
      g_LastPlayedZone = g_SelectedZone;
      g_BackdropTime = BACKDROP_RESTART;
      toSelect = 1;
      break;
    case ZONE_RESULT_ZONE_SELECT:
      Music_Request(-1);
      g_GameState = g_SelectedZone >= BONUS_ZONE_FIRST ? GAME_MISSIONS : GAME_CHOOSE_LEVEL;
      g_LastPlayedZone = g_SelectedZone;
      g_BackdropTime = BACKDROP_RESTART;
      toSelect = 1;
      break;
    case ZONE_RESULT_BRIEFING_SELECT:
      Music_Request(-1);
      // Carries on from the saved backdrop time, so the picture does not start over after a
      // briefing.
      g_BackdropTime = g_BackdropTimeSaved + 1;
      g_GameState = GAME_CHOOSE_LEVEL;
      g_LastPlayedZone = g_SelectedZone;
      toSelect = 1;
      break;
    case ZONE_RESULT_BONUS_MET:
      Music_Request(-1);
      g_GameState = GAME_MISSIONS;
      g_SaveRequest = 1;
      Music_Stop();
      g_BackdropTime = BACKDROP_RESTART;
      Sprite_ClearFrom(0);
      Text_Clear();
      g_CurrentZone = 1;
      Frontend_EnterState();
      g_SelectedZone = 0;
      g_SaveRequest = 1;
      break;
    case ZONE_RESULT_REPLAY:
      g_GameState = GAME_PLAY;
      // A replay goes straight into the zone with the countdown at 0, while the next zone sets it
      // to 1 and begins with a briefing.
      g_BriefingCountdown = 0;
      Zone_Start();
      break;
    case ZONE_RESULT_NEXT_ZONE:
      g_GameState = GAME_PLAY;
      Sprite_ClearFrom(0);
      Text_Clear();
      g_BriefingCountdown = 1;
      Music_Request(ZoneTable_Get(g_SelectedZone, ZONE_FIELD_MUSIC));
      break;
    case ZONE_RESULT_LAST_ZONE_DONE:
      g_GameState = GAME_WIN;
      Game_ClearAndEnter();
      break;
    case ZONE_RESULT_OUT_OF_TIME:
    case ZONE_RESULT_TOO_FEW_RESCUED:
    case ZONE_RESULT_SCORE_MISSED:
      // These three also count as a failed mission, then share the way to the game-over screen
      // with the remaining results.
      g_MissionFailed = 1;
      [[fallthrough]];
    default:
      // Frontend_EnterState turns this into GAME_OVER at once and builds that screen.
      g_GameState = GAME_HOLD;
      Game_ClearAndEnter();
      Music_Request(-1);
      g_BackdropTime = BACKDROP_RESTART;
      break;
  }
  if (toSelect) {
    // The zone was copied to g_LastPlayedZone in the switch, so it can be cleared here;
    // Frontend_EnterZoneSelect places the cursor from that copy.
    g_SelectedZone = 0;
    g_MissionJustCleared = 0;
    g_Music.volume = g_Music.volumeSetting;
    Game_ClearAndEnter();
  }
}

// A front-end start code: zone play begins with the selected zone's briefing.
static void Game_StartZonePlay(void) {
  if (g_GameState == GAME_CHOOSE_LEVEL) g_SkipRenderOnce = 1;
  g_GameState = GAME_PLAY;
  g_WeaponGauge = 0;
  Text_Clear();
  g_BriefingCountdown = 1;
  g_ZoneResult = 0;
  g_LastPlayedZone = -1;
  g_KeepMusic = 0;
  Music_Request(ZoneTable_Get(g_SelectedZone, ZONE_FIELD_MUSIC));
}

// In zone play the code picks the next state. In the four front-end states its value is not looked
// at, since any code other than 0 starts the selected zone. Elsewhere it is dropped.
void Game_MapResult(void) {
  if (g_ZoneResult == 0) return;
  if (g_GameState == GAME_PLAY) {
    Game_MapZoneResult(g_ZoneResult);
  } else if (g_GameState == GAME_MENU || g_GameState == GAME_OVER || g_GameState == GAME_CHOOSE_LEVEL ||
             g_GameState == GAME_MISSIONS) {
    Game_StartZonePlay();
  }
  g_ZoneResult = 0;
}

static i32 s_FrameResult = 0;

// Headless runs may name a zone (QUELT_ZONE=N, 0..70): the first main-menu
// frame starts it as PLAY would.
static void Game_StartNamedZone(void) {
  static i32 s_Checked = 0;
  if (s_Checked || g_GameState != GAME_MENU) return;
  // Set before the variable is read, so the choice is made once and a later return to the menu
  // does not start the zone again.
  s_Checked = 1;
  const char* value = Backend_IsHeadless() ? getenv("QUELT_ZONE") : nullptr;
  if (!value || !value[0]) return;
  char* end = nullptr;
  const long zone = strtol(value, &end, 10);
  // The whole text has to be a number: 12 is taken and 12x refused. A number too large for a long
  // comes back as its limit and fails the range test.
  if (*end != '\0' || zone < 0 || zone > 70) return;
  g_SelectedZone = (i32)zone;
  Game_StartZonePlay();
}

// One tick in a fixed order: input is polled before anything reads it, and a message box or an
// autosave can end the tick early. On such ticks the play-time counters stand still and neither
// the zone nor the front end runs.
static void Game_TickSteps(void) {
  g_PrevGameState = g_GameState;
  FrameTimer_Update();
  Steam_Update();
  AgeCheck_Update();
  Action_Poll();
  Touch_Poll();
  if (MsgBox_Update()) return;

  if (g_GameState == GAME_BOOT) {
    // The index starts at -1, so the first boot tick loads nothing. Later ticks load one sheet
    // each, and boot lasts BOOT_SHEETS + 1 ticks.
    if (g_BootSheetIndex >= 0) SpriteSheet_Load(g_BootSheetIndex);
    g_BootSheetIndex += 1;
    if (g_BootSheetIndex == BOOT_SHEETS) {
      g_GameState = GAME_STARTUP;
      if (g_SaveIcon >= 0) Sprite_Destroy(g_SaveIcon);
      g_SaveIcon = -1;
      Platform_SetCursorClip(1);
    }
  }

  SaveData_Update();
  if (Autosave_Update()) return;

  // Both counters count ticks, not seconds; flight time leaves out the pause and the map view.
  Profile_SetSlotValue(PROFILE_VALUE_TIME_PLAYED, Profile_GetSlotValue(PROFILE_VALUE_TIME_PLAYED) + 1);
  if (g_GameState == GAME_PLAY && !g_Paused && !g_MapViewOpen)
    Profile_SetSlotValue(PROFILE_VALUE_FLIGHT_TIME, Profile_GetSlotValue(PROFILE_VALUE_FLIGHT_TIME) + 1);

  Online_Update(g_OnlineAllowed);
  HighScores_Frame(g_OnlineAllowed);
  Sfx_TickCooldowns();

  g_ZoneResult = 0;
  g_Prim.stripCursor = 0;
  g_TeleportThisFrame = 0;

  Online_UpdateLoggedOn();
  Music_Update();

  // Comes before the state test, so a zone named for a headless run takes its first step in this
  // same tick.
  Game_StartNamedZone();
  if (g_GameState == GAME_PLAY) {
    g_ZoneResult = Zone_Step(g_OnlineAllowed);
  } else {
    Minigame_TestEntry();
    g_ZoneResult = Frontend_Update(g_OnlineAllowed);
    // Tested after the front end has run, so a press that has just opened the menu is not drawn
    // over by the title.
    if (g_GameState == GAME_STARTUP) Game_TitleFrame();
  }
  // Kept for the trace, because Game_MapResult sets g_ZoneResult back to 0.
  s_FrameResult = g_ZoneResult;
  Game_MapResult();
  Online_Draw();
}

void Game_Tick(float) {
  // Cleared first, so that a tick which ends early traces 0 and not the result of the tick before.
  // The trace fields are written on those ticks too.
  s_FrameResult = 0;
  Game_TickSteps();
  Trace_SetField("result", s_FrameResult);
  Trace_SetField("save", g_SaveState);
  Trace_SetField("msgbox", g_MsgBoxShown);
  Trace_SetField("musicvolume", g_Music.volumeSetting);
  Trace_SetField("zone", g_SelectedZone);
  FlightComputer_Trace();
  CheatsPage_Trace();
  Effects_Trace();
  Hud_TraceFields();
}
