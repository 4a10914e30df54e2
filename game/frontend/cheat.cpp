// The cheat-sequence detector, run once per front-end frame before the
// screens.
#include "game/frontend/cheat.h"

#include "game/flightcomputer/cheats.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/frontend/game.h"

// Matches new button presses against a hidden sequence and applies its effect.
// Cheat_CheckSequences gets the press from Cheat_PressCode, picks the sequence by game state and
// lets Cheat_Advance move g_CheatPosition. Frames without a new press keep the position, so there
// is no time limit.
const i32 g_CheatMenuSequence[CHEAT_MENU_LENGTH] = {2, 4, 1, 3, 6, 2, 5, 1, 4, 6, 3, 2, 6, 1, 5, 3, 2, 4, 6, 1};
const i32 g_CheatCreditsSequence[CHEAT_CREDITS_LENGTH] = {2, 1, 1, 4, 4, 3, 1, 1, 2, 4, 3, 2, 1, 3, 3, 4, 2,
                                                         1, 1, 4, 1, 4, 3, 2, 4, 2, 1, 3, 4, 3, 1, 2, 4, 3};
i32 g_CheatPosition = 0;

enum { CHEAT_SOUND = 10, CHEAT_SOUND_VOLUME = 127 };

void Cheat_ResetCounter(void) { g_CheatPosition = 0; }

i32 Cheat_PressCode(void) {
  const InputState& a = g_Input;
  const InputState& b = g_InputPrev;
  // Of two buttons pressed in one frame only the first tested is reported.
  if (a.boost && !b.boost) return 6;
  if (a.map && !b.map) return 5;
  if (a.down && !b.down) return 4;
  if (a.right && !b.right) return 3;
  if (a.up && !b.up) return 2;
  if (a.left && !b.left) return 1;
  return 0;
}

// Advances the counter on a match; 1 when the sequence is complete.
static i32 Cheat_Advance(const i32* sequence, i32 length, i32 code) {
  // The wrong press is not retried as a first one: 2, 2, 4 fails at the second 2, and the 4 then
  // fails against the opening 2. The range test covers a position such as 25, left by the longer
  // credits sequence.
  if (g_CheatPosition < 0 || g_CheatPosition >= length || sequence[g_CheatPosition] != code) {
    g_CheatPosition = 0;
    return 0;
  }
  g_CheatPosition += 1;
  if (g_CheatPosition < length) return 0;
  g_CheatPosition = 0;
  return 1;
}

void Cheat_CheckSequences(void) {
  const i32 code = Cheat_PressCode();
  if (code == 0) return;
  const i32 state = g_GameState;
  if (state == GAME_CREDITS) {
    if (!Cheat_Advance(g_CheatCreditsSequence, CHEAT_CREDITS_LENGTH, code)) return;
    g_CheatsPageShaderMode = g_CheatsPageShaderMode == 0 ? 1 : 0;
    Sfx_PlaySound(CHEAT_SOUND, CHEAT_SOUND_VOLUME);
    return;
  }
  if (state != GAME_STARTUP && state != GAME_MENU && state != GAME_OPTIONS) return;
  if (!Cheat_Advance(g_CheatMenuSequence, CHEAT_MENU_LENGTH, code)) return;
  if (state == GAME_OPTIONS) {
    // Entering the sequence again on the options screen switches the hidden track back off.
    if (Profile_GetOption(1) < 1) {
      Profile_SetOption(1, 1);
      Music_SetHiddenTrack();
    } else {
      Profile_SetOption(1, 0);
      Music_ClearHiddenTrack();
    }
    Music_Reset();
    Music_Request(-1);
    g_BackdropTime = BACKDROP_RESTART;
  } else {
    // On the title and main menu the same sequence unlocks two medals instead.
    Medal_Unlock(133);
    Medal_Unlock(113);
  }
  Sfx_PlaySound(CHEAT_SOUND, CHEAT_SOUND_VOLUME);
}
