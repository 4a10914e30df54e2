// Hidden button sequences typed on the front-end screens: a 20-press menu
// sequence on the title, main menu and options, and a 34-press sequence
// during the credits. One shared position counter.
#pragma once
#include "source/os/common/types.h"

enum { CHEAT_MENU_LENGTH = 20, CHEAT_CREDITS_LENGTH = 34 };

extern const i32 g_CheatMenuSequence[CHEAT_MENU_LENGTH];
extern const i32 g_CheatCreditsSequence[CHEAT_CREDITS_LENGTH];
extern i32 g_CheatPosition;

// The frame's press code: 6 boost, 5 map, 4 down, 3 right, 2 up, 1 left
// (first match wins), 0 for no new press.
i32 Cheat_PressCode(void);
void Cheat_CheckSequences(void);
void Cheat_ResetCounter(void);
