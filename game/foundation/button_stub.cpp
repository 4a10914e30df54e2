// Stand-in for the menu buttons until they land: nothing is ever activated.
#include "game/foundation/button.h"

// Answers the menu button calls while storing nothing but the selection. Button_Update and
// Button_AddDir return -1, and the draw and text calls do nothing.
i32 g_SelectedButton = 0;
static i32 s_SavedSelection = 0;

void Button_InitAll(void) { g_SelectedButton = 0; }
i32 Button_Update(void) { return -1; }
void Button_DrawAll(void) {}
void Button_Reset(i32) { g_SelectedButton = 0; }
void Button_FreeAll(void) {}
i32 Button_AddDir(i32, i32, i32, i32, i32, i32, i32, i32) { return -1; }
void Button_AddText(i32, i32, i32, i32, i32, i32, i32, i32, const char*, float, u32, i32, i32) {}
void Button_AddTextButton(i32, i32, i32, i32, i32, i32, i32, i32, const char*, float, u32) {}
void Button_SetSelection(i32 index) { g_SelectedButton = index; }
i32 Button_SaveSelection(void) {
  // There is one saved value, so a second save replaces the first.
  s_SavedSelection = g_SelectedButton;
  return g_SelectedButton;
}
void Button_RestoreSelection(void) { g_SelectedButton = s_SavedSelection; }
