// The front-end dispatcher (back presses, then every screen in a fixed
// order) and the enter-state set-up that every state change calls.
#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/effects.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/flightcomputer/minigame.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/prim.h"
#include "game/foundation/random.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/cheat.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/render.h"
#include "game/frontend/savedata.h"
#include "game/frontend/zoneselect.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

// Runs the front end for one frame and builds each new screen. Frontend_Update handles a pending
// save, the title and the back press first, then calls the screens in a fixed order and ends early
// when one of them reports a change. Its return value is 0 or a code that Game_MapResult turns
// into a start of zone play. A state change sets g_GameState first and then calls
// Frontend_EnterState, which clears shared input, text, buttons and sprites and sets up the screen
// that g_GameState names.
static i32 Fresh(i32 now, i32 before) { return now && !before; }

// Set to the last value of the loop, so that the next count in Frontend_Update goes past it and
// wraps to 0.
void Frontend_RestartBackdrop(void) { g_BackdropTime = BACKDROP_LOOP; }
i32 Frontend_IsMinigamePaused(void) { return g_MinigamePauseActive; }
i32 Frontend_GetPhase(void) { return g_ScreenPhase; }
i32 Frontend_GetRoundState(void) { return g_RoundState; }

void Frontend_AddBackButtonAt(i32 x, i32 y) { Button_AddDir(24, 23, x, y, 0, 0, 1, 5); }
void Frontend_AddBackButton(void) { Frontend_AddBackButtonAt(34, 257); }

// The hint is aligned to the right and ends 4 units before g_SelectHintX: with a width of 40 and
// an x of 100 it starts at 56.
void Frontend_DrawSelectHint(void) {
  const char* hint = "< SELECT";
  const float width = Text_Width(2, hint, 0.0f, 0.0f, g_SelectHintScale);
  Text_DrawWhite(2, hint, g_SelectHintX - 4.0f - width, g_SelectHintY, g_SelectHintScale, 4);
}

// The rectangle is given by its left and bottom edges, and the edges themselves do not count: x 10
// with width 20 accepts 11 to 29. The sums are made in 64 bits so that they cannot overflow. A
// divisor of 0 never hits.
i32 Frontend_PointerInRect(i32 x, i32 bottom, i32 width, i32 height, i32 divisor) {
  if (divisor == 0) return 0;
  // Taken as unsigned, a negative position lies beyond every rectangle.
  const u32 px = static_cast<u32>(static_cast<i32>(g_Touch.x)) / static_cast<u32>(divisor);
  const u32 py = static_cast<u32>(static_cast<i32>(g_Touch.y)) / static_cast<u32>(divisor);
  const i64 ux = px, uy = py;
  return ux > x && ux < static_cast<i64>(x) + width && uy > static_cast<i64>(bottom) - height && uy < bottom ? 1 : 0;
}

// The back press for the current state: 1 when the dispatcher ends the
// frame, 0 when the screens still run.
static i32 Frontend_Back(void) {
  switch (g_GameState) {
    case GAME_CREDITS:
      g_Score = 0;
      g_GameState = GAME_MENU;
      Frontend_EnterState();
      return 1;
    case GAME_MENU:
      Sfx_PlaySound(0, UI_SOUND_VOLUME);
      g_GameState = GAME_STARTUP;
      g_BgFade = BG_FADE_MAX;
      g_BgFadeMode = BG_FADE_SET;
      // Must be set before Frontend_EnterState, which then takes its title branch and builds no
      // menu.
      g_TitleActive = 1;
      Frontend_EnterState();
      return 1;
    case GAME_OS:
      // Phase 0 leaves for the main menu. From other phases the press goes back within this state,
      // so the function returns 0 and the screens still run this frame.
      if (g_ScreenPhase == 0) {
        Sfx_PlaySound(0, UI_SOUND_VOLUME);
        g_GameState = GAME_MENU;
        Frontend_EnterState();
        return 1;
      }
      if (g_ScreenPhase != 17 && g_ScreenPhase != 59) Sfx_PlaySound(0, UI_SOUND_VOLUME);
      if (g_ScreenPhase == 40) {
        g_ScreenPhase = 39;
        g_RenderKeepFrame = 0;
      } else if (g_ScreenPhase == 59 && g_RoundState == 1) {
      } else if (g_ScreenPhase == 60 && g_RoundState > 0) {
        // The first press just ends the round; with the round at 0, the next one falls to the
        // branch below and returns to phase 0.
        g_RoundState = 0;
      } else {
        Button_RestoreSelection();
        g_ScreenPhase = 0;
        g_CalcFireLatch = 0;
      }
      return 0;
    case GAME_MISSIONS:
    case GAME_CHEATS:
      g_GameState = GAME_OS;
      Sfx_PlaySound(0, UI_SOUND_VOLUME);
      Frontend_EnterState();
      return 1;
    case GAME_TRON: MinigameExit(1); return 1;
    case GAME_COCONUTS:
    case GAME_THRUST:
      // In phase 1 the press does not leave the game; the screens run as usual and can still see
      // it in g_Input.
      if (g_ScreenPhase == 1) return 0;
      MinigameExit(1);
      return 1;
    case GAME_PELMANISM:
    case GAME_BOMBS:
    case GAME_INVADERS:
      if (g_RoundState == 1) return 0;
      MinigameExit(1);
      return 1;
    case GAME_OPTIONS:
      g_GameState = GAME_MENU;
      Frontend_EnterState();
      return 1;
    default:
      Sfx_PlaySound(0, UI_SOUND_VOLUME);
      // Bonus zones are reached from the missions list, so back returns there; for other zones it
      // leads to the main menu.
      g_GameState = g_CurrentZone < BONUS_ZONE_FIRST ? GAME_MENU : GAME_MISSIONS;
      Frontend_EnterState();
      return 1;
  }
}

// The order matters: a save request uses up the whole frame, and while the title is active no
// screen runs. A result other than 0 goes back to Game_TickSteps for mapping.
i32 Frontend_Update(i32) {
  if (g_GameState != GAME_WIN) {
    g_BackdropTime += 1;
    if (g_BackdropTime > BACKDROP_LOOP) g_BackdropTime = 0;
  }
  // The screens are skipped for this frame. A request made by a screen, such as the credits bonus,
  // is therefore picked up on the next call.
  if (g_SaveRequest) {
    g_SaveDirty = 1;
    g_SaveRequest = 0;
    return 0;
  }
  Cheat_CheckSequences();
  Prim_ClearBatches();

  if (g_TitleActive) {
    const i32 pressed = Fresh(g_Input.fire, g_InputPrev.fire) || Fresh(g_Input.start, g_InputPrev.start) ||
                        g_Touch.down;
    // g_TitleFirstFrame stays 1 until Game_TitleFrame has run once, so presses during boot are
    // ignored.
    if (!pressed || g_TitleFirstFrame == 1) return 0;
    g_GameState = GAME_MENU;
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    // Cleared before Frontend_EnterState, which would otherwise put the state back to
    // GAME_STARTUP.
    g_TitleActive = 0;
    Button_Reset(1);
    Frontend_EnterState();
    return 0;
  }

  // The ending takes no back press; it is left through its own button.
  if (Fresh(g_Input.bomb, g_InputPrev.bomb) && g_GameState != GAME_WIN && Frontend_Back()) return 0;

  g_FrontendFrames += 1;
  if (MainMenu_Update() > 0) return 0;
  const i32 mission = MissionSelect_Update(0);
  if (mission > 0) return mission;
  CheatsPage_Update();
  Credits_Update();
  Options_Update();
  if (FlightComputer_Update() != 0) return 0;
  Snake_Update();
  ZoneSelect_Update();
  Coconuts_Update();
  Thrust_Update();
  MemoryTest_Update();
  BombChallenge_Update();
  Invaders_Update();
  const i32 over = GameOver_Update();
  // GameOver_Update reports its codes one higher, so that 0 can mean it has nothing to report: 1
  // becomes 0, and 2 becomes 1.
  if (over > 0) return over - 1;
  if (Ending_Update() > 0) return 0;

  const i32 cursor = g_ZoneSelectCursor;
  // The range is tested first because the cursor is used as an index into the profile's slots.
  const i32 unlocked = cursor >= 0 && cursor < PROFILE_ZONE_SLOTS &&
                       g_Profile->slots[cursor].words[ZONE_WORD_STATE] > 0;
  if ((Fresh(g_Input.fire, g_InputPrev.fire) || g_ZoneSelectConfirm) && g_GameState == GAME_CHOOSE_LEVEL &&
      (g_CheatDesignerAccess || unlocked)) {
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    g_BriefingBackdropRunning = 1;
    g_SelectedZone = g_ZoneSelectCursor;
    return ZONE_RESULT_START_ZONE;
  }
  g_ZoneSelectConfirm = 0;
  // Frontend_EnterState sets this lock; it is released by the first frame that runs through to
  // this point, not by one that returned early.
  g_ThrustInputLock = 0;
  return 0;
}

// Gives the credits and the ending their starting stars. Planet and mode must go back to 0, or
// planets and parked stars from an earlier screen would carry over.
static void Frontend_SeedStars(void) {
  for (StarRecord& s : g_StarRecords) {
    s.speed = Random_Next() % 7 + 1;
    s.x = static_cast<float>(Random_Next() % 480);
    s.y = static_cast<float>(Random_Next() % 272);
    s.kind = Random_Next() % 7;
    s.brightness = static_cast<float>(Random_Next() % 50) * 0.01f + 0.25f;
    s.dx = 0.0f;
    s.dy = 2.0f;
    s.frame = 0.0f;
    s.mode = 0;
    s.life = 200;
    s.planet = 0;
  }
}

static void Frontend_ClearWidgets(void) {
  g_ScreenPhase = 0;
  g_FrontendFrames = 0;
  g_StatsScroll = 0;
  g_FcWidgetCount = 0;
  for (FcWidget& w : g_FcWidgets) w = {};
}

static void Frontend_Picture(i32 picture, float layer) {
  Screen_Load(picture);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, layer);
}

static void Frontend_EnterZoneSelect(void) {
  Progress_UpdateTotalXp();
  g_ZoneSelectHoldLeft = 0;
  g_ZoneSelectHoldRight = 0;
  // The cursor is chosen in steps, later ones overriding earlier ones: the current zone if below
  // 50, then the zone last played, with a bonus zone replaced by 1. A last zone of -1 leaves the
  // choice alone.
  if (g_CurrentZone < 50) g_ZoneSelectCursor = g_CurrentZone;
  if (g_LastPlayedZone >= BONUS_ZONE_FIRST) {
    g_LastPlayedZone = 1;
    g_ZoneSelectCursor = 1;
  } else if (g_LastPlayedZone >= 0) {
    g_ZoneSelectCursor = g_LastPlayedZone;
  }
  // Zone 0 can be selected only with designer access. The clamp comes before the mini map is read,
  // so that the map belongs to the final cursor.
  if (!g_CheatDesignerAccess && g_ZoneSelectCursor < 1) g_ZoneSelectCursor = 1;
  ZoneSelect_ReadMiniMap(g_ZoneSelectCursor);
  ZoneSelect_Update();
}

// Callers set g_GameState beforehand, because it selects the set-up below. The clearing above the
// switch applies to all states, the title included.
void Frontend_EnterState(void) {
  g_ThrustInputLock = 1;
  g_FcHoldCounter = 0;
  g_FcHoldCounter2 = 0;
  Cheat_ResetCounter();
  g_Weapon = 0;
  g_FrontendFrames = 0;
  g_OptionsRow = 0;
  g_ZoneSelectConfirm = 0;

  Text_Clear();
  Profile_SetSlotValue(PROFILE_VALUE_TRANSITIONS, Profile_GetSlotValue(PROFILE_VALUE_TRANSITIONS) + 1);
  Button_Reset(1);
  Sprite_ClearFrom(0);
  // A spark left running would add its remaining points to the score of the next credits visit.
  for (CreditsSpark& spark : g_CreditsSparks) spark.timer = 0;
  Frontend_SeedStars();

  if (g_TitleActive) {
    if (Profile_GetOption(1) >= 1) Music_SetHiddenTrack();
    else Music_ClearHiddenTrack();
    g_BgFadeMode = BG_FADE_SET;
    g_GameState = GAME_STARTUP;
    g_BgFade = BG_FADE_MAX;
    return;
  }

  // GAME_HOLD comes from Game_MapZoneResult after a lost zone and becomes the game-over screen
  // here.
  if (g_GameState == GAME_HOLD) g_GameState = GAME_OVER;
  switch (g_GameState) {
    case GAME_OVER: GameOver_Build(); break;
    case GAME_MENU:
      Music_Request(-1);
      Button_Reset(1);
      Sprite_ClearFrom(0);
      Text_Clear();
      Frontend_Picture(51, 0.0f);
      MainMenu_Layout();
      Button_SetSelection(g_MainMenuSelection);
      Button_DrawAll();
      break;
    case GAME_OPTIONS:
      Text_Clear();
      Sprite_ClearFrom(0);
      Prim_ClearBatches();
      Frontend_Picture(52, 1.0f);
      Sprite_SetPosF(Sprite_CreateByDef(7, 0, 0, 9.0f), 0.0f, 220.5f);
      Button_FreeAll();
      // The save and back buttons are added on entry only when there are changed settings to keep.
      if (g_SettingsDirty) {
        Button_AddText(27, 26, 240, 257, 0, 0, 17, 0, "SAVE PROGRESS", 1.0f, 0xFF000000u, 0, 9);
        Button_AddDir(24, 23, 35, 257, 0, 0, 1, 5);
        Button_DrawAll();
      }
      g_FrontendFrames = 0;
      break;
    case GAME_OS:
      Frontend_ClearWidgets();
      Button_FreeAll();
      Button_RestoreSelection();
      FcDesktop_Update(1);
      // Wallpapers follow picture 16: 0 or less gives 16 itself, and 3 gives 19.
      Frontend_Picture(g_FcDesktopWallpaper < 1 ? 16 : 16 + g_FcDesktopWallpaper, 0.0f);
      break;
    case GAME_WIN:
      Frontend_ClearWidgets();
      Button_FreeAll();
      // Puts the ending back on its first page; the step still holds 10 after an earlier run.
      g_EndingStep = 0;
      break;
    case GAME_COCONUTS:
    case GAME_THRUST: {
      g_ScratchX = 232.0f;
      g_ScratchY = 499.0f;
      g_ScreenPhase = 0;
      g_MinigameScore = 0;
      g_MinigameLevel = 1;
      g_MinigameFileLoaded = 0;
      g_MinigameCounter = 0;
      if (g_GameState == GAME_COCONUTS) {
        Text_Clear();
        char caption[32];
        snprintf(caption, sizeof caption, "%s %d", "LEVEL", g_MinigameLevel);
        Text_DrawCentred(0, caption, 0.0f, 120.0f, 1.0f, 0, 0xFFFFFFFFu);
      }
      break;
    }
    case GAME_TRON:
      Snake_Start();
      g_FrontendFrames = 0;
      break;
    case GAME_MISSIONS: MissionSelect_Update(1); break;
    case GAME_CHOOSE_LEVEL: Frontend_EnterZoneSelect(); break;
    case GAME_CREDITS:
      Text_Clear();
      Sprite_ClearFrom(0);
      // Shots are emptied on entry, while the scroll and the ship were reset by Credits_Update
      // during other states.
      for (CreditsShot& shot : g_CreditsShots) shot = {};
      break;
    default: break;
  }
}
