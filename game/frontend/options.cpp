// The options screen: music volume, analogue pad, ship trail (once its medal
// is held) and the save button while there are unsaved changes.
#include <cmath>
#include <cstdio>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/medals.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"
#include "game/frontend/menus.h"

// Rebuilds the settings screen from nothing on each call while the game is in the options state,
// then applies input to the selected row. g_OptionsRow ties the parts together: it picks the lit
// label, the slider that is drawn and the input that is read. Settings live in the profile and are
// copied from there to the music and trail globals, while g_SettingsDirty records that a value
// changed and makes the save button appear. Row changes come last, from buttons and then from up
// and down, so they show on the next call.
i32 g_OptionsRow = 0;
enum : u32 { ROW_COLOUR_DIM = 0x66FFFFFFu, ROW_COLOUR_STEP = 0x08000000u, ROW_COLOUR_LIT = 0xFFFFFFFFu };

// Rows not selected yet show dimmed.
u32 g_OptionRowColours[OPTIONS_ROWS] = {ROW_COLOUR_DIM, ROW_COLOUR_DIM, ROW_COLOUR_DIM, ROW_COLOUR_DIM,
                                        ROW_COLOUR_DIM};

// Splits a flat word index into a slot of eight words and a word within it. It returns a
// reference, so assigning to the result writes the profile directly.
static i32& VolumeWord(void) {
  return g_Profile->slots[PROFILE_WORD_MUSIC_VOLUME / 8].words[PROFILE_WORD_MUSIC_VOLUME % 8];
}

// The top byte is alpha, so each call takes 8 off it until the dim colour is reached. A row left
// at full white needs 20 calls: 19 steps bring alpha from 0xFF to 0x67, and the last is less than
// a whole step away, so it snaps to 0x66 instead of passing it. The selected row is then set back
// to full.
void Options_FadeRowColours(void) {
  for (u32& c : g_OptionRowColours) {
    if (c > ROW_COLOUR_DIM) c = c - ROW_COLOUR_DIM < ROW_COLOUR_STEP ? ROW_COLOUR_DIM : c - ROW_COLOUR_STEP;
  }
  if (g_OptionsRow >= 0 && g_OptionsRow < OPTIONS_ROWS) g_OptionRowColours[g_OptionsRow] = ROW_COLOUR_LIT;
}

// Moves one row and skips what is not on offer. Row 2 is a gap that is never returned as a
// destination, the trail row needs its medal and, going down, the save row needs unsaved changes.
// With trails locked and nothing to save, a step down from the pad row gives the pad row again, so
// the selection stays put.
i32 Options_NextRow(i32 row, i32 direction, i32 trailsUnlocked, i32 dirty) {
  if (direction < 0) {
    if (row <= 0) return row;
    i32 next = row - 1;
    if (next == OPTIONS_ROW_TRAIL && !trailsUnlocked) next = OPTIONS_ROW_PAD;
    if (next == 2) next = OPTIONS_ROW_PAD;
    return next;
  }
  if (row >= OPTIONS_ROW_SAVE) return row;
  i32 next = row + 1;
  if (next == 2) next = trailsUnlocked ? OPTIONS_ROW_TRAIL : OPTIONS_ROW_SAVE;
  if (next == OPTIONS_ROW_TRAIL && !trailsUnlocked) next = OPTIONS_ROW_SAVE;
  if (next == OPTIONS_ROW_SAVE && !dirty) return trailsUnlocked ? OPTIONS_ROW_TRAIL : OPTIONS_ROW_PAD;
  return next;
}

// True for as long as the direction is held, so callers act on every frame. The trail row uses
// edge tests instead.
static i32 StickLeft(void) { return g_Input.left || g_Input.lx < -10.0f; }
static i32 StickRight(void) { return g_Input.right || g_Input.lx > 10.0f; }
static i32 Fresh(i32 now, i32 before) { return now && !before; }

// Turns the stored value into a knob offset p in screen units, with the track starting at x 60.
// The pad is a switch, so its values 0 and 1 land on the two ends, 0 and 364. A trail choice of 10
// gives 182, half way. On rows without a slider it returns before drawing.
static void Options_Slider(i32 trails) {
  const i32 row = g_OptionsRow;
  float p;
  if (row == OPTIONS_ROW_VOLUME) p = static_cast<float>(VolumeWord() / 90);
  else if (row == OPTIONS_ROW_PAD) p = static_cast<float>(Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD) * 364);
  else if (row == OPTIONS_ROW_TRAIL && trails)
    p = std::trunc(static_cast<float>(Profile_GetSlotValue(PROFILE_VALUE_TRAIL)) * 18.2f);
  else return;
  // The trail is drawn in the place the skipped row 2 would have: 2 * 50 - 25 is 75.
  const float base = row == OPTIONS_ROW_TRAIL ? 75.0f : static_cast<float>(row * 50 - 25);
  static const float k_Heights[4] = {63.0f, 68.0f, 90.0f, 95.0f};
  // Subtracted from the accent colour, these change only its alpha and leave the colour bytes
  // alone. The accent's alpha must be at least 0x56, or the subtraction wraps.
  static const u32 k_FilledLess[4] = {0x56000000u, 0x34000000u, 0x34000000u, 0x56000000u};
  static const u32 k_EmptyAlpha[4] = {0x66000000u, 0x88000000u, 0x88000000u, 0x66000000u};
  for (i32 i = 0; i < 4; ++i) {
    const float y = base + k_Heights[i];
    Prim_QueueZigzagStrip(60.0f, y, p + 60.0f, y, 2.0f, g_UiAccentColour - k_FilledLess[i]);
    Prim_QueueZigzagStrip(422.0f, y, p + 60.0f, y, 2.0f, k_EmptyAlpha[i] | 0xFFFFFFu);
  }
  Prim_QueueZigzagStrip(p + 45.0f, base + 100.0f, p + 75.0f, base + 100.0f, 2.0f, 0x44FFFFFFu);
  Prim_QueueZigzagStrip(p + 45.0f, base + 58.0f, p + 75.0f, base + 58.0f, 2.0f, 0x44FFFFFFu);
}

// Clamps before storing, then keeps both music fields and the profile word equal. The profile word
// has to be written too, because Options_Update copies it over the music fields on each call.
static void Options_SetVolume(i32 volume) {
  if (volume < 0) volume = 0;
  if (volume > MUSIC_VOLUME_MAX) volume = MUSIC_VOLUME_MAX;
  g_Music.volumeSetting = volume;
  g_Music.volume = volume;
  VolumeWord() = volume;
}

static void Options_VolumeInput(void) {
  const i32 start = VolumeWord();
  i32 volume = start;
  // A touch sets the volume outright, while the stick below nudges it. Touch x 1024 gives (512 -
  // 104) * 45 = 18360, which the slider draws at offset 204. The left edge of the track still
  // gives 270, so silence comes from the strip beside it, and the strip on the right gives the
  // maximum.
  if (g_Touch.down) {
    const i32 lx = g_Touch.x / 4;
    const i32 ly = g_Touch.y / 4;
    const i32 base = OPTIONS_ROW_VOLUME * 50 - 25;
    if (lx >= 55 && lx <= 411 && ly >= 16 && ly <= 84) volume = (g_Touch.x / 2 - 104) * 45;
    else if (lx < 55 && ly < 85 && ly > base + 15) volume = 0;
    else if (lx >= 412 && ly < 85 && ly > base + 15) volume = MUSIC_VOLUME_MAX;
  }
  if (StickLeft()) volume -= MUSIC_VOLUME_STEP;
  if (StickRight()) volume += MUSIC_VOLUME_STEP;
  Options_SetVolume(volume);
  Music_ApplyVolume();
  // Compared after clamping, so pushing against either end of the range does not mark the settings
  // as changed.
  if (VolumeWord() != start) g_SettingsDirty = 1;
}

// start is the choice held when the frame began. The trail sheet is loaded only when the clamped
// choice differs from it, so holding a finger still does not reload the sheet each frame.
static void Options_SetTrail(i32 choice, i32 start) {
  if (choice < 0) choice = 0;
  if (choice > TRAIL_CHOICE_MAX) choice = TRAIL_CHOICE_MAX;
  g_TrailChoice = choice;
  Profile_SetSlotValue(PROFILE_VALUE_TRAIL, choice);
  if (choice != start) {
    SpriteSheet_LoadTrail(choice);
    g_SettingsDirty = 1;
  }
}

void Options_Update(void) {
  if (g_GameState != GAME_OPTIONS) return;
  const i32 trails = Medal_IsUnlocked(MEDAL_SHIP_TRAILS);

  // Sprites, text, buttons and line batches are all emptied first, since everything below is added
  // again on each call and would otherwise pile up.
  Sprite_ClearFrom(0);
  Text_Clear();
  Button_FreeAll();
  Prim_ClearBatches();
  Screen_Load(52);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 1.0f);
  Sprite_SetPosF(Sprite_CreateByDef(7, 0, 0, 7.0f), 0.0f, 220.5f);
  if (g_SettingsDirty)
    Button_AddText(27, 26, 240, 257, 0, 0, MENU_ID_SAVE, 0, "SAVE PROGRESS", 1.0f, 0xFF000000u,
                   g_OptionsRow == OPTIONS_ROW_SAVE ? 0 : 5, 9);
  Frontend_AddBackButton();

  // Must run before the labels are drawn, as they read these colours.
  Options_FadeRowColours();

  Text_DrawCentred(2, "GAME MUSIC VOLUME", 0.0f, 60.0f, 1.0f, 0, g_OptionRowColours[OPTIONS_ROW_VOLUME]);
  Text_DrawCentred(2, Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD) ? "ANALOGUE PAD ON" : "ANALOGUE PAD OFF", 0.0f,
                   110.0f, 1.0f, 0, g_OptionRowColours[OPTIONS_ROW_PAD]);
  if (trails) {
    char line[48];
    snprintf(line, sizeof line, "%s %d", "SHIP TRAIL", Profile_GetSlotValue(PROFILE_VALUE_TRAIL));
    Text_DrawCentred(2, line, 0.0f, 160.0f, 1.0f, 0, g_OptionRowColours[OPTIONS_ROW_TRAIL]);
  }

  // The profile is the source of truth, so a volume changed elsewhere in the profile is picked up
  // here.
  g_Music.volumeSetting = VolumeWord();
  g_Music.volume = VolumeWord();

  Options_Slider(trails);

  if (g_OptionsRow == OPTIONS_ROW_VOLUME) Options_VolumeInput();
  if (g_OptionsRow == OPTIONS_ROW_PAD) {
    const i32 start = Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD);
    if (StickLeft()) Profile_SetSlotValue(PROFILE_VALUE_ANALOGUE_PAD, 0);
    if (StickRight()) Profile_SetSlotValue(PROFILE_VALUE_ANALOGUE_PAD, 1);
    if (Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD) != start) g_SettingsDirty = 1;
  }

  // Holding these three together unlocks the trails. The flag was read at the top, so the trail
  // row joins the screen on the next call.
  if (g_Input.boost && g_Input.map && g_Input.drop_teleport) Medal_Unlock(MEDAL_SHIP_TRAILS);

  const i32 trailStart = Profile_GetSlotValue(PROFILE_VALUE_TRAIL);
  if (trails && g_OptionsRow == OPTIONS_ROW_TRAIL) {
    i32 choice = g_TrailChoice;
    // One step per press: the stick counts only when it crosses 10, so -12 after -5 moves the
    // choice and -12 after -11 does not.
    if (Fresh(g_Input.left, g_InputPrev.left) || (g_Input.lx < -10.0f && g_InputPrev.lx >= -10.0f)) choice -= 1;
    if (Fresh(g_Input.right, g_InputPrev.right) || (g_Input.lx > 10.0f && g_InputPrev.lx <= 10.0f)) choice += 1;
    Options_SetTrail(choice, trailStart);
  }

  // The row buttons must be registered before Button_Update, which reports the one that was
  // chosen.
  Button_AddDir(-1, -1, 240, 55, 700, 94, OPTIONS_ID_VOLUME_ROW, 5);
  Button_AddDir(-1, -1, 240, 105, 700, 94, OPTIONS_ID_PAD_ROW, 5);
  if (trails) Button_AddDir(-1, -1, 240, 155, 700, 94, OPTIONS_ID_TRAIL_ROW, 5);
  const i32 id = Button_Update();
  switch (id) {
    case OPTIONS_ID_VOLUME_ROW:
      g_OptionsRow = OPTIONS_ROW_VOLUME;
      Sfx_PlaySound(0, UI_SOUND_VOLUME);
      break;
    case OPTIONS_ID_PAD_ROW:
      // The first press only selects the pad row; a press while it is already selected flips the
      // setting.
      if (g_OptionsRow == OPTIONS_ROW_PAD) {
        Profile_SetSlotValue(PROFILE_VALUE_ANALOGUE_PAD, Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD) ? 0 : 1);
        g_SettingsDirty = 1;
      }
      g_OptionsRow = OPTIONS_ROW_PAD;
      break;
    case OPTIONS_ID_TRAIL_ROW: g_OptionsRow = OPTIONS_ROW_TRAIL; break;
    case MENU_ID_BACK:
      g_GameState = GAME_MENU;
      Sfx_PlaySound(0, UI_SOUND_VOLUME);
      Frontend_EnterState();
      return;
    case MENU_ID_SAVE:
      // Clearing the flag removes the save button from the next call on, so the selection is moved
      // off that row too. The save itself is only requested here.
      g_SettingsDirty = 0;
      g_OptionsRow = OPTIONS_ROW_VOLUME;
      g_SaveRequest = 1;
      return;
    default: break;
  }
  if (trails && g_OptionsRow == OPTIONS_ROW_TRAIL && g_Touch.down) {
    const i32 lx = g_Touch.x / 4;
    const i32 ly = g_Touch.y / 4;
    // The track is cut into steps of 18 units: x 234 gives 180 / 18 = choice 10. This runs after
    // the switch, so a touch that has just selected the row can also set the choice.
    if (lx >= 55 && lx <= 411 && ly < 220) Options_SetTrail((lx - 54) / 18, trailStart);
  }

  // Stick up is positive. If up and down are both pressed in one frame, up wins.
  const i32 upPress = Fresh(g_Input.up, g_InputPrev.up) || (g_Input.ly > 10.0f && g_InputPrev.ly <= 10.0f);
  const i32 downPress = Fresh(g_Input.down, g_InputPrev.down) || (g_Input.ly < -10.0f && g_InputPrev.ly >= -10.0f);
  if (upPress) g_OptionsRow = Options_NextRow(g_OptionsRow, -1, trails, g_SettingsDirty);
  else if (downPress) g_OptionsRow = Options_NextRow(g_OptionsRow, 1, trails, g_SettingsDirty);
}
