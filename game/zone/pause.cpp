// The in-zone pause menu and its "SURE?" confirmations.
#include "game/zone/pause.h"

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"

// Draws the pause menu and handles its input, one call to Pause_Update per frame. g_PauseConfirm
// picks the screen: 0 shows the main list, another value the matching confirmation. The buttons
// are rebuilt for that screen before input is read, so a change of screen shows on the next call.
// The result tells the caller whether to stay, resume or leave the zone.
i32 g_PauseConfirm = 0;
i32 g_PauseSprites[PAUSE_SPRITES] = {-1, -1, -1};

namespace {

struct PauseButton {
  i32 row;  // label row of the zone interface texts
  i32 x, y, id;
};

// Buttons by state: the main list, then the three confirmations.
const PauseButton k_MainList[4] = {
    {8, 240, 115, PAUSE_ID_RESUME}, {9, 240, 152, PAUSE_ID_RESTART},
    {10, 240, 189, PAUSE_ID_ZONE_SELECT}, {11, 240, 226, PAUSE_ID_MAIN_MENU},
};
struct Confirmation {
  i32 state, yes, cancel;
};
// Ties each confirmation state to its own pair of ids, so the id alone tells Pause_Update what was
// confirmed.
const Confirmation k_Confirmations[3] = {
    {PAUSE_CONFIRM_RESTART, PAUSE_ID_RESTART_YES, PAUSE_ID_RESTART_CANCEL},
    {PAUSE_CONFIRM_ZONE_SELECT, PAUSE_ID_ZONE_SELECT_YES, PAUSE_ID_ZONE_SELECT_CANCEL},
    {PAUSE_CONFIRM_MAIN_MENU, PAUSE_ID_MAIN_MENU_YES, PAUSE_ID_MAIN_MENU_CANCEL},
};

void AddButton(i32 row, i32 x, i32 y, i32 id) {
  Button_AddTextButton(39, 38, x, y, 0, 0, id, 0, Loc_Get(LOC_ZONE_INTERFACE, row), 1.0f, 0xFF000000u);
}

// Frees the old buttons first, since it runs every frame and they would otherwise pile up. A state
// that matches no confirmation leaves the screen without buttons.
void BuildButtons(void) {
  Button_FreeAll();
  if (g_PauseConfirm == 0) {
    for (const PauseButton& b : k_MainList) AddButton(b.row, b.x, b.y, b.id);
    return;
  }
  for (const Confirmation& c : k_Confirmations) {
    if (c.state != g_PauseConfirm) continue;
    AddButton(13, 408, 257, c.yes);
    AddButton(14, 68, 257, c.cancel);
  }
}

void DestroySprites(void) {
  for (i32& s : g_PauseSprites) {
    Sprite_Destroy(s);
    // Forgets the handle so that a later call cannot destroy a sprite made since under the same
    // number.
    s = -1;
  }
}

// Takes down all the menu put up and restarts the music. Both the resume button and the cancel
// press end here.
i32 Resume(void) {
  DestroySprites();
  Button_FreeAll();
  Sprite_PopLayers();
  g_Paused = 0;
  Music_Resume();
  return PAUSE_RESUMED;
}

}  // namespace

i32 Pause_Update(void) {
  Prim_ClearBatches();
  Prim_QueueFilledRect(0, 0, 480, 272, 0xD5000000u);
  // Set again on every frame of the menu, so the full delay is still ahead when play resumes.
  g_BombInputDelay = 10;
  Text_Clear();
  if (g_PauseConfirm == 0) {
    Text_DrawCentred(0, Loc_Get(LOC_ZONE_INTERFACE, 7), 0, 75, 1.0f, 0, 0xFFFFFFFFu);
    Sprite_SetPos(g_PauseSprites[2], 0, 12);
  } else {
    Sprite_SetPos(g_PauseSprites[2], 0, 86);
    Text_DrawCentred(0, Loc_Get(LOC_ZONE_INTERFACE, 12), 0, 149, 1.0f, 0, g_UiTextColour);
  }
  BuildButtons();
  const i32 id = Button_Update();
  switch (id) {
    case PAUSE_ID_RESUME: return Resume();
    // The three yes answers return at once without Resume, so the menu's sprites and the paused
    // flag are still set when the caller acts.
    case PAUSE_ID_RESTART_YES: return PAUSE_RESTART;
    case PAUSE_ID_ZONE_SELECT_YES: return PAUSE_ZONE_SELECT;
    case PAUSE_ID_MAIN_MENU_YES: return PAUSE_MAIN_MENU;
    case PAUSE_ID_RESTART_CANCEL:
    case PAUSE_ID_ZONE_SELECT_CANCEL:
    case PAUSE_ID_MAIN_MENU_CANCEL:
      Button_Reset(1);
      g_PauseConfirm = 0;
      return PAUSE_STAY;
    case PAUSE_ID_RESTART:
    case PAUSE_ID_ZONE_SELECT:
    case PAUSE_ID_MAIN_MENU:
      // Choosing an exit only opens its confirmation; nothing is left until the yes button there
      // is pressed.
      Sfx_PlaySound(0, 115);
      g_PauseConfirm = id == PAUSE_ID_RESTART       ? PAUSE_CONFIRM_RESTART
                       : id == PAUSE_ID_ZONE_SELECT ? PAUSE_CONFIRM_ZONE_SELECT
                                                    : PAUSE_CONFIRM_MAIN_MENU;
      Button_Reset(1);
      break;
    default: break;
  }
  // A cancel press closes the menu from any of its screens.
  if (g_Input.bomb && !g_InputPrev.bomb && !g_PauseInputLatch) {
    g_PauseInputLatch = 1;
    Resume();
    Button_Reset(1);
    return PAUSE_RESUMED;
  }
  return PAUSE_STAY;
}
