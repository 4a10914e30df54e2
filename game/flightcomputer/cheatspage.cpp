// The cheats page (state 49) and the progress reset it shares with the
// calculator.
#include "game/flightcomputer/cheatspage.h"

#include <cstdio>

#include "game/flightcomputer/cheats.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"
#include "game/frontend/savedata.h"
#include "source/os/linux/trace.h"

// Indexed by row number, so the order has to match the CHEAT_ROW_ values and k_RowFlags. A label
// can hold 49 characters at most, because its terminator must fit in the 50 bytes too.
const char g_CheatLabels[CHEAT_ROWS][CHEAT_LABEL_SIZE] = {
    "ALL XP",           "ALL AWARDS",           "ALL LIVES",            "RISING POINTS",
    "KESTO SFX",        "DRONES",               "COLOUR",               "CONCEPT ART",
    "MISSIONS",         "BBC MICRO PALETTE",    "TRAILS",               "MAP PREVIEW",
    "BENDY MAP",        "HOMING BULLETS",       "DUAL SHOT",            "EXPERIMENTAL GUN",
    "SILLY RABBIT MODE", "HEALTH BAR",          "OS ICONS",             "RETRO WORLD",
    "CORNER FLASHES",   "LECCY GRIDS",          "TV LINES",             "DESIGNER ACCESS",
    "COLLISION BOXES",  "MENU POLYS",           "ALTERNATIVE MUSIC",    "OLD BOMB RINGS",
    "ALT EXPLOSIONS",   "CLEAR SETTINGS",       "EXPERIMENTAL SHADER1", "EXPERIMENTAL SHADER2",
    "EXPERIMENTAL SHADER3", "EXPERIMENTAL SHADER4", "EXPERIMENTAL SHADER5", "PRE FLIGHT COMMS",
    "EXPERIMENTAL SHADER7", "EXPERIMENTAL SHADER8", "EXPERIMENTAL SHADER9", "APEX CHALLENGER",
};

// Red is the lowest byte: the first entry has red 0x26, green 0xCB and blue 0xFF, and the second
// swaps its red and blue.
const u32 g_UiColourSchemes[UI_COLOUR_SCHEMES] = {0xFFFFCB26u, 0xFF26CBFFu, 0xFF0000FFu,
                                                  0xFF00FFFFu, 0xFFFF00FFu, 0xFF22FF22u};

enum {
  TOGGLE_IMAGE_ON = 227,   // pressed look 227, normal 225, selected 228
  TOGGLE_IMAGE_OFF = 225,  // pressed look 225, normal 227, selected 226
  ALL_XP = 10000,
  BASE_XP_BONUS = 15,
  BASE_XP_ZONE1 = 150,
  // A flat word index: one whole slot of words skips slot 0, and the XP offset then lands inside
  // slot 1.
  ZONE1_XP_WORD = 1 * PROFILE_SLOT_WORDS + ZONE_WORD_XP,
  OPTION_HIDDEN_TRACK = 1,
  OPTION_DRONES = 2,
  MEDAL_CONCEPT_ART = 6,
  // Both ends belong to the range, so it covers 20 medals.
  MISSION_MEDAL_FIRST = 95,
  MISSION_MEDAL_LAST = 114,
  STATUS_Y = 55,
};

// The flags of the toggle rows, by row; null for the other rows.
static i32* const k_RowFlags[CHEAT_ROWS] = {
    nullptr, nullptr, &g_CheatAllLives, &g_CheatRisingPoints, nullptr, nullptr, nullptr, nullptr,
    nullptr, &g_CheatBbcMicroPalette, nullptr, &g_CheatMapPreview, &g_CheatBendyMap, &g_CheatHomingBullets,
    &g_CheatDualShot, &g_CheatExperimentalGun, &g_CheatSillyRabbitMode, &g_CheatHealthBar, &g_CheatOsIcons,
    &g_CheatRetroWorld, &g_CheatCornerFlashes, &g_CheatLeccyGrids, &g_CheatTvLines, &g_CheatDesignerAccess,
    &g_CheatCollisionBoxes, &g_CheatMenuPolys, nullptr, &g_CheatOldBombRings, &g_CheatAltExplosions, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, &g_CheatPreFlightComms, nullptr, nullptr, nullptr,
    &g_CheatApexChallenger,
};

// Every flag of cheats.h in its order (the trace's bit mask).
static const i32* const k_FlagsInOrder[] = {
    &g_CheatAllLives,      &g_CheatRisingPoints,   &g_CheatBbcMicroPalette, &g_CheatMapPreview,
    &g_CheatBendyMap,      &g_CheatHomingBullets,  &g_CheatDualShot,        &g_CheatExperimentalGun,
    &g_CheatSillyRabbitMode, &g_CheatHealthBar,    &g_CheatOsIcons,         &g_CheatRetroWorld,
    &g_CheatCornerFlashes, &g_CheatLeccyGrids,     &g_CheatTvLines,         &g_CheatDesignerAccess,
    &g_CheatCollisionBoxes, &g_CheatMenuPolys,     &g_CheatOldBombRings,    &g_CheatAltExplosions,
    &g_CheatPreFlightComms, &g_CheatApexChallenger,
};

// Stops at the first locked medal. Both ends are tested, and an empty range (first above last)
// counts as all unlocked.
static i32 Medals_AllUnlocked(i32 first, i32 last) {
  for (i32 m = first; m <= last; ++m)
    if (!Medal_IsUnlocked(m)) return 0;
  return 1;
}

static void Medals_Set(i32 first, i32 last, i32 on) {
  for (i32 m = first; m <= last; ++m) {
    if (on) Medal_Unlock(m);
    else Medal_Clear(m);
  }
}

// Works the answer out from the live flag, option or medal on each call, so a change made outside
// this page shows too. The flag table is tried first, which leaves the switch only the rows with a
// null entry.
i32 CheatsPage_RowOn(i32 row) {
  if (row < 0 || row >= CHEAT_ROWS) return 0;
  if (k_RowFlags[row]) return *k_RowFlags[row] != 0;
  switch (row) {
    // An exact match on the bonus word alone: 9999 and 10001 both read OFF, and the next press
    // then writes 10000.
    case CHEAT_ROW_ALL_XP: return Profile_GetWord(PROFILE_WORD_BONUS_XP) == ALL_XP;
    case CHEAT_ROW_ALL_AWARDS: return Medal_IsUnlocked(MEDAL_ALL_AWARDS);
    case CHEAT_ROW_KESTO_SFX: return Profile_GetOption(SFX_ALTERNATIVE_OPTION) == 1;
    case CHEAT_ROW_DRONES: return Profile_GetOption(OPTION_DRONES) == 1;
    case CHEAT_ROW_CONCEPT_ART: return Medal_IsUnlocked(MEDAL_CONCEPT_ART);
    // One locked medal is enough to read OFF, so with 19 of the 20 unlocked the next press
    // completes the set instead of clearing it.
    case CHEAT_ROW_MISSIONS: return Medals_AllUnlocked(MISSION_MEDAL_FIRST, MISSION_MEDAL_LAST);
    case CHEAT_ROW_TRAILS: return Medal_IsUnlocked(MEDAL_SHIP_TRAILS);
    case CHEAT_ROW_ALTERNATIVE_MUSIC: return Profile_GetOption(OPTION_HIDDEN_TRACK) == 1;
    default:
      // Row 32 is ON for mode 3 (32 - 30 + 1). Modes 7 to 9 match none of these rows, so all five
      // then read OFF.
      if (row >= CHEAT_ROW_SHADER_FIRST && row <= CHEAT_ROW_SHADER_LAST)
        return g_CheatsPageShaderMode == row - CHEAT_ROW_SHADER_FIRST + 1;
      return 0;  // COLOUR, CLEAR SETTINGS and the hidden rows never show ON
  }
}

// Both the drawing and the pressing go through this test, so a row without a button can't be
// triggered by a direct call either.
i32 CheatsPage_RowShown(i32 row) {
  if (row < 0 || row >= CHEAT_ROWS) return 0;
  if (row >= CHEAT_ROW_HIDDEN_FIRST && row <= CHEAT_ROW_HIDDEN_LAST) return 0;
  if (row == CHEAT_ROW_PRE_FLIGHT_COMMS) return Loc_GetLanguage() == LOC_LANG_ENGLISH;
  return 1;
}

// A scheme out of range leaves both colours as they were. Scheme 0 gives text 0xFFFFCB26 and
// accent 0x00FFCB26. Nothing is written to the profile here.
void CheatsPage_SetUiScheme(i32 scheme) {
  if (scheme < 0 || scheme >= UI_COLOUR_SCHEMES) return;
  g_UiTextColour = g_UiColourSchemes[scheme];
  g_UiAccentColour = g_UiTextColour & 0x00FFFFFFu;
}

void CheatsPage_ResetProgress(i32 slotsEnd) {
  // Both options are read before the wipe, so that the end of the function can tell whether it
  // changed them and reload only what is affected.
  const i32 hiddenTrack = Profile_GetOption(OPTION_HIDDEN_TRACK);
  const i32 soundSet = Profile_GetOption(SFX_ALTERNATIVE_OPTION);
  for (i32 slot = 0; slot < PROFILE_ZONE_SLOTS; ++slot) {
    for (i32 w = 0; w < PROFILE_SLOT_WORDS; ++w) {
      const i32 word = slot * PROFILE_SLOT_WORDS + w;
      // Compared as a flat index because the volume sits in just one slot; the same offset in the
      // other slots is still cleared.
      if (word == PROFILE_WORD_MUSIC_VOLUME) continue;
      Profile_SetWord(word, w == ZONE_WORD_BEST_TIME ? PROFILE_NO_TIME : 0);
    }
  }
  // A slotsEnd past the table is cut to its size, and one at or below PROFILE_ZONE_SLOTS leaves
  // the later slots untouched.
  const i32 end = slotsEnd < PROFILE_SLOT_COUNT ? slotsEnd : PROFILE_SLOT_COUNT;
  for (i32 slot = PROFILE_ZONE_SLOTS; slot < end; ++slot)
    for (i32 w = 0; w < PROFILE_SLOT_WORDS; ++w) Profile_SetSlotWord(slot, w, 0);
  // These four writes have to follow the loops, which would otherwise zero them again.
  Profile_SetSlotWord(0, ZONE_WORD_STATE, 1);
  Profile_SetSlotWord(1, ZONE_WORD_STATE, 1);
  Profile_SetWord(PROFILE_WORD_CLEAR_MARK, 1);
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 1);
  // The cleared options take effect as their own toggles would make them.
  if (Profile_GetOption(SFX_ALTERNATIVE_OPTION) != soundSet) Sfx_ReloadSet();
  // The same three music calls, in the same order, as switching ALTERNATIVE MUSIC off.
  if (Profile_GetOption(OPTION_HIDDEN_TRACK) != hiddenTrack) {
    Music_ClearHiddenTrack();
    Music_Reset();
    Music_Request(-1);
  }
}

// Any value other than 1 counts as off, as in CheatsPage_RowOn: 1 becomes 0, while 0 or 2 becomes
// 1.
static void CheatsPage_ToggleOption(i32 option) {
  Profile_SetOption(option, Profile_GetOption(option) == 1 ? 0 : 1);
}

static void CheatsPage_ToggleMedal(i32 medal) {
  if (Medal_IsUnlocked(medal)) Medal_Clear(medal);
  else Medal_Unlock(medal);
}

// The rows that write the profile; 1 when the row was one of them.
static i32 CheatsPage_PressProfileRow(i32 row, i32 on) {
  // The on argument is the state before the press, so each case writes the opposite.
  switch (row) {
    case CHEAT_ROW_ALL_XP:
      // Switching off writes the fixed amounts 15 and 150. The XP held before switching on is not
      // kept, so it does not come back.
      Profile_SetWord(PROFILE_WORD_BONUS_XP, on ? BASE_XP_BONUS : ALL_XP);
      Profile_SetWord(ZONE1_XP_WORD, on ? BASE_XP_ZONE1 : ALL_XP);
      return 1;
    // Works on the whole medal range, so switching off also clears medals earned in play, and rows
    // that test a medal in that range change with it.
    case CHEAT_ROW_ALL_AWARDS: Medals_Set(0, MEDAL_WORD_COUNT - 1, !on); return 1;
    case CHEAT_ROW_KESTO_SFX:
      // The option is stored before the reload, which takes no argument and so can't be told the
      // choice directly.
      CheatsPage_ToggleOption(SFX_ALTERNATIVE_OPTION);
      Sfx_ReloadSet();
      return 1;
    case CHEAT_ROW_DRONES: CheatsPage_ToggleOption(OPTION_DRONES); return 1;
    case CHEAT_ROW_CONCEPT_ART: CheatsPage_ToggleMedal(MEDAL_CONCEPT_ART); return 1;
    case CHEAT_ROW_MISSIONS: Medals_Set(MISSION_MEDAL_FIRST, MISSION_MEDAL_LAST, !on); return 1;
    case CHEAT_ROW_TRAILS: CheatsPage_ToggleMedal(MEDAL_SHIP_TRAILS); return 1;
    case CHEAT_ROW_ALTERNATIVE_MUSIC:
      // The two directions need different music calls, which is why this row doesn't use
      // CheatsPage_ToggleOption.
      if (Profile_GetOption(OPTION_HIDDEN_TRACK) < 1) {
        Profile_SetOption(OPTION_HIDDEN_TRACK, 1);
        Music_SetHiddenTrack();
      } else {
        Profile_SetOption(OPTION_HIDDEN_TRACK, 0);
        Music_ClearHiddenTrack();
      }
      Music_Reset();
      Music_Request(-1);
      return 1;
    default: return 0;
  }
}

// Tries the kinds of row in turn: profile rows, plain flags, then the colour, reset and shader
// rows. The ON state is taken before anything is written, since the profile rows act on the old
// state.
void CheatsPage_Press(i32 row) {
  if (!CheatsPage_RowShown(row)) return;
  const i32 on = CheatsPage_RowOn(row);
  if (CheatsPage_PressProfileRow(row, on)) {
    // A later save would keep it anyway; asking now keeps it past an early exit.
    g_SaveRequest = 1;
    return;
  }
  // The flip leaves exactly 0 or 1 and asks for no save. Code that reads the flag sees the new
  // value at once, so only the two sheet rows below need a further step.
  if (k_RowFlags[row]) {
    *k_RowFlags[row] = !*k_RowFlags[row];
    // The sheet calls take the flag's new value, so they must stay after the flip.
    if (row == CHEAT_ROW_SILLY_RABBIT) SpriteSheet_LoadWorld(g_CheatSillyRabbitMode);
    if (row == CHEAT_ROW_ALT_EXPLOSIONS) SpriteSheet_LoadExplosion(g_CheatAltExplosions);
    return;
  }
  if (row == CHEAT_ROW_COLOUR) {
    // The remainder picks one of six: 13 gives scheme 1. The current colour can come up again, so
    // a press may change nothing.
    CheatsPage_SetUiScheme(Random_Next() % UI_COLOUR_SCHEMES);
  } else if (row == CHEAT_ROW_CLEAR_SETTINGS) {
    // Not while a save is still pending: the reset goes out with the next one.
    if (g_SaveDirty) return;
    // Passing the full slot count clears the later slots as well as the zones. The reset marks
    // nothing for saving, so the next line does; while that mark stands, another press of this row
    // is ignored.
    CheatsPage_ResetProgress(PROFILE_SLOT_COUNT);
    g_SaveDirty = 1;
  } else if (row >= CHEAT_ROW_SHADER_FIRST && row <= CHEAT_ROW_SHADER_LAST) {
    // Any active mode is switched off first, whichever shader row is pressed. With mode 2 on, row
    // 33 gives 0, and a second press gives 4.
    g_CheatsPageShaderMode = g_CheatsPageShaderMode <= 0 ? row - CHEAT_ROW_SHADER_FIRST + 1 : 0;
  }
}

// Draws the name and state of the selected row. It needs this frame's buttons in place, because it
// finds the row through the button table.
static void CheatsPage_DrawStatus(void) {
  const i32 slot = g_LastSelectedButton;
  if (slot < 0 || slot >= BUTTON_SLOTS || !g_Buttons[slot].used) return;
  // The button's id names the row, not its slot: hidden rows add no button, so slots and rows need
  // not line up.
  const i32 row = g_Buttons[slot].id - CHEAT_ID_FIRST;
  if (row < 0 || row >= CHEAT_ROWS) return;
  const i32 on = CheatsPage_RowOn(row);
  // The longest label with its terminator takes 50 bytes and " : OFF" adds six, so the line fits.
  char text[CHEAT_LABEL_SIZE + 16];
  // The labels exist in English only; other languages get the row number and a digit, so row 12
  // switched on reads "12 : 1".
  if (Loc_GetLanguage() == LOC_LANG_ENGLISH) snprintf(text, sizeof text, on ? "%s : ON" : "%s : OFF", g_CheatLabels[row]);
  else snprintf(text, sizeof text, on ? "%d : 1" : "%d : 0", row);
  Text_DrawCentred(0, text, 0.0f, STATUS_Y, 1.0f, 0, g_UiTextColour);
}

// Rebuilds the whole page on each call: background, row buttons, status line, then input. A press
// is handled after the drawing, so its new state appears on the next call.
void CheatsPage_Update(void) {
  if (g_GameState != CHEAT_STATE) return;
  Sprite_ClearFrom(0);
  Text_Clear();
  Sprite_SetPosF(Sprite_CreateByDef(8, 0, 0, 8.0f), 0.0f, -10.0f);

  Button_FreeAll();
  for (i32 row = 0; row < CHEAT_ROWS; ++row) {
    if (!CheatsPage_RowShown(row)) continue;
    const i32 on = CheatsPage_RowOn(row);
    Button_AddDir(on ? TOGGLE_IMAGE_ON : TOGGLE_IMAGE_OFF, on ? TOGGLE_IMAGE_OFF : TOGGLE_IMAGE_ON,
                  CHEAT_FIRST_X + CHEAT_PITCH * (row % CHEAT_COLUMNS), CHEAT_FIRST_Y + CHEAT_PITCH * (row / CHEAT_COLUMNS),
                  0, 0, CHEAT_ID_FIRST + row, BUTTON_SELECTABLE);
  }
  CheatsPage_DrawStatus();
  Frontend_AddBackButton();
  Frontend_DrawSelectHint();

  const i32 id = Button_Update();
  g_PressedButtonId = id;
  if (id == FC_ID_BACK) {
    Text_Clear();
    Sfx_PlaySound(0, UI_SOUND_VOLUME);
    // The phase and state are set before Frontend_EnterState, which takes no arguments and has to
    // find them in place.
    g_ScreenPhase = FC_PAGE_DESKTOP;
    g_GameState = GAME_OS;
    Frontend_EnterState();
    return;
  }
  // Ids 100 to 139 become rows 0 to 39; other ids do nothing here.
  if (id >= CHEAT_ID_FIRST && id < CHEAT_ID_FIRST + CHEAT_ROWS) CheatsPage_Press(id - CHEAT_ID_FIRST);
}

// Any non-zero flag sets its bit: all lives and map preview alone give bits 0 and 3, so 9.
// Inserting a flag in the middle of the table would shift the meaning of every later bit.
i64 CheatsPage_FlagBits(void) {
  i64 bits = 0;
  i32 n = 0;
  for (const i32* flag : k_FlagsInOrder) {
    // Widened before the shift, so the mask isn't limited to the width of an int.
    if (*flag) bits |= static_cast<i64>(1) << n;
    ++n;
  }
  return bits;
}

void CheatsPage_Trace(void) {
  Trace_SetField("cheats", CheatsPage_FlagBits());
  // A field of its own, because the mode is a number and one bit can't hold it.
  Trace_SetField("shadermode", g_CheatsPageShaderMode);
}
