// The frame every minigame runs in: the scratch globals, the pause overlay,
// leaving a game, the screen pieces they share and their trace fields.
#include "game/flightcomputer/minigame.h"

#include <cstdio>
#include <cstdlib>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spritedefs.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/savedata.h"
#include "source/os/linux/backend.h"
#include "source/os/linux/trace.h"

// Holds what the minigames have in common: shared counters, a pause overlay, drawing helpers and
// the way out to the front end. MinigamePause_Update keeps its state in g_MinigamePauseActive
// between frames and tells its caller by a non-zero result to skip the rest of the frame. Quitting
// goes through MinigameExit, which picks the next game state, clears the phase and then calls
// Frontend_EnterState.
float g_ScratchX = 232.0f;
float g_ScratchY = 499.0f;
i32 g_MinigameScore = 0;
i32 g_MinigameLevel = 1;
i32 g_MinigameFileLoaded = 0;
i32 g_MinigameCounter = 0;
i32 g_MinigameTimer = 0;
i32 g_MinigameDir = 0;
i32 g_MinigamePlayFrames = 0;

static i32 s_OverlaySprite = -1;

enum {
  MINIGAME_ID_RESUME = 29,
  MINIGAME_ID_QUIT = 90,
  MINIGAME_ID_SELECT = 8,
  LOC_ROW_SELECT = 18,
  LOC_ROW_PAUSED = 77,
  LOC_ROW_RESUME = 105,
  LOC_ROW_QUIT = 106,
};

// The launched flag is used up here, so a later exit goes to the missions unless the flag is set
// again. State and phase are set before the call that enters the new screen.
void MinigameExit(i32 sound) {
  g_GameState = GAME_MISSIONS;
  if (g_FlightComputerLaunched) {
    g_FlightComputerLaunched = 0;
    g_GameState = GAME_OS;
  }
  g_MinigamePauseActive = 0;
  if (sound) Sfx_PlaySound(19, UI_SOUND_VOLUME);
  g_ScreenPhase = 0;
  Frontend_EnterState();
}

// The games that free the overlay's buttons when it closes.
static i32 Minigame_FreesPauseButtons(void) {
  return g_GameState == GAME_THRUST || g_GameState == GAME_BOMBS || g_GameState == GAME_INVADERS;
}

static void MinigamePause_Close(void) {
  Sprite_Destroy(s_OverlaySprite);
  s_OverlaySprite = -1;
  g_MinigamePauseActive = 0;
  if (Minigame_FreesPauseButtons()) Button_FreeAll();
}

// A fresh start press opens the overlay and falls through to draw it on the same frame; a second
// press closes it and returns 0, so the game runs on at once. While it is open, text and buttons
// are rebuilt every frame, but the overlay sprite is made once, on opening.
i32 MinigamePause_Update(void) {
  const i32 press = g_Input.start && !g_InputPrev.start;
  if (!press && !g_MinigamePauseActive) return 0;
  if (press && g_MinigamePauseActive) {
    MinigamePause_Close();
    return 0;
  }
  if (press) {
    Button_Reset(0);
    s_OverlaySprite = Sprite_CreateByDef(MINIGAME_OVERLAY_DEF, 0, 37, 8.0f);
    g_MinigamePauseActive = 1;
  }
  Text_Clear();
  Button_FreeAll();
  Text_DrawCentred(0, Loc_Get(LOC_BUTTONS, LOC_ROW_PAUSED), 0.0f, 100.0f, 1.0f, 0, 0xFFFFFFFFu);
  Minigame_AddButton(MINIGAME_ID_RESUME, 240, 150, Loc_Get(LOC_BUTTONS, LOC_ROW_RESUME));
  Minigame_AddButton(MINIGAME_ID_QUIT, 240, 190, Loc_Get(LOC_BUTTONS, LOC_ROW_QUIT));
  const i32 id = Button_Update();
  if (id == MINIGAME_ID_RESUME) {
    MinigamePause_Close();
    // The memory test skips the frame it resumes on.
    return g_GameState == GAME_PELMANISM ? 1 : 0;
  }
  if (id == MINIGAME_ID_QUIT) {
    MinigameExit(1);
    // The new screen is built: nothing of the game may run on this frame.
    return 1;
  }
  return g_MinigamePauseActive;
}

void Minigame_ClearScreen(void) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Button_FreeAll();
}

void Minigame_DrawLevelCaption(float y, u32 colour) {
  char caption[48];
  snprintf(caption, sizeof caption, "%s %d", "LEVEL", g_MinigameLevel);
  Text_DrawCentred(0, caption, 0.0f, y, 1.0f, 0, colour);
}

// Wraps by subtracting: with 4 frames, 9.5 becomes 5.5 and then 1.5. A picture listing no frames
// counts as one, or the loop could not end. Negative frames become 0.
void Minigame_SetFrame(i32 sprite, float frame) {
  const i32 def = Sprite_GetDef(sprite);
  if (def < 0 || def >= SPRITE_DEFS) return;
  // The games count frames past a picture's last one; the picture repeats.
  const float count = static_cast<float>(g_SpriteDefs[def].frames > 0 ? g_SpriteDefs[def].frames : 1);
  while (frame >= count) frame -= count;
  Sprite_SetFrame(sprite, frame < 0.0f ? 0.0f : frame);
}

// The full drawn height is half the picture's: with h = 200 it is 100, and a gap of 50 gives scale
// 0.5. A quarter of w is taken from the centre because that is half the drawn width.
void Minigame_DrawMedal(float top, float bottom) {
  i32 w = 0, h = 0;
  Sprite_GetDefSize(57, &w, &h);
  if (w <= 0 || h <= 0) return;
  // Centred on the screen, shrunk to stay clear of the text below it.
  const float size = static_cast<float>(h) * 0.5f;
  const float scale = bottom - top < size ? (bottom - top) / size : 1.0f;
  const float x = 240.0f - static_cast<float>(w) * 0.25f * scale;
  Sprite_Create(scale, static_cast<i32>(x), static_cast<i32>(top), 57, g_SpriteDefs[57].defaultMode, 0, 0xFFFFFFFFu,
                9.0f);
}

void Minigame_AddButton(i32 id, i32 x, i32 y, const char* label) {
  Button_AddText(39, 38, x, y, 0, 0, id, 0, label, 1.0f, 0xFF000000u, BUTTON_SELECTABLE, 7);
}

void Minigame_AddSelectButton(void) {
  Minigame_AddButton(MINIGAME_ID_SELECT, 408, 257, Loc_Get(LOC_BUTTONS, LOC_ROW_SELECT));
}

void Minigame_Trace(void) {
  Trace_SetField("phase", g_ScreenPhase);
  Trace_SetField("round", g_RoundState);
  Trace_SetField("level", g_MinigameLevel);
  Trace_SetField("mgscore", g_MinigameScore);
  Trace_SetField("paused", g_MinigamePauseActive);
  Trace_SetField("playframes", g_MinigamePlayFrames);
}

// Acts once, on the first menu frame with the save data ready; later visits to the menu return at
// once. For 45d, atoi stops at 45 and entry[2] is the d. The range test comes first, so shorter
// input than two digits is gone before entry[2] is read.
void Minigame_TestEntry(void) {
  static i32 s_Done = 0;
  if (s_Done || g_GameState != GAME_MENU || g_SaveState != SAVE_STATE_READY) return;
  s_Done = 1;
  const char* entry = Backend_IsHeadless() ? getenv("QUELT_MINIGAME") : nullptr;
  if (!entry || !entry[0]) return;
  const i32 state = atoi(entry);
  if (state < GAME_TRON || state > GAME_INVADERS) return;
  g_FlightComputerLaunched = entry[2] == 'd' ? 1 : 0;
  g_GameState = state;
  g_MinigameLevel = 1;
  g_MinigameScore = 0;
  g_RoundState = 0;
  Frontend_EnterState();
}
