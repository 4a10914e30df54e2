// The modal in-game message box: while it is up the tick ends right after
// the input polls, so no screen runs under it.
#pragma once
#include "source/os/common/types.h"

enum { MSGBOX_TEXT_SIZE = 264 };

extern i32 g_MsgBoxShown;
extern char g_MsgBoxText[MSGBOX_TEXT_SIZE];

void MsgBox_Show(const char* text);
// 1 while the box is shown (the tick then ends), 0 otherwise.
i32 MsgBox_Update(void);
