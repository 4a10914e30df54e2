// The message box: rebuilt every frame over a cleared screen; cancel or the
// back button closes it in the frame it is pressed.
#include "game/frontend/msgbox.h"

#include <cstdio>

#include "game/foundation/actions.h"
#include "game/foundation/frametimer.h"
#include "game/foundation/touch.h"
#include "game/foundation/buttons.h"
#include "game/foundation/prim.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/frontend/game.h"

i32 g_MsgBoxShown = 0;
char g_MsgBoxText[MSGBOX_TEXT_SIZE] = {};

void MsgBox_Show(const char* text) {
  snprintf(g_MsgBoxText, sizeof g_MsgBoxText, "%s", text ? text : "");
  g_MsgBoxShown = 1;
  Frontend_EnterState();
}

i32 MsgBox_Update(void) {
  if (!g_MsgBoxShown) return 0;
  Sprite_ClearFrom(0);
  Text_Clear();
  Prim_ClearSegments();
  Button_FreeAll();
  Sprite_CreateByDef(8, 0, 16, 8.0f);
  Text_DrawParagraph(0, g_MsgBoxText, 0.0f, 64.0f, 2.0f, 0, 0xFFFFFFFFu, 0);
  Frontend_AddBackButton();
  i32 pressed = Button_Update();
  if ((g_Input.bomb && !g_InputPrev.bomb) || pressed == 1) {
    g_MsgBoxShown = 0;
    Frontend_EnterState();
  }
  return 1;
}
