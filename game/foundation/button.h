// Menu buttons. Only the calls the game spine makes so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_SelectedButton;  // slot of the selected button

void Button_InitAll(void);
i32 Button_Update(void);
void Button_DrawAll(void);
void Button_Reset(i32 freeSprites);
void Button_FreeAll(void);
i32 Button_AddDir(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode);
void Button_AddText(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused, const char* text,
                    float labelScale, u32 labelColour, i32 dirMode, i32 layer);
void Button_AddTextButton(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused,
                          const char* text, float labelScale, u32 labelColour);
void Button_SetSelection(i32 index);
i32 Button_SaveSelection(void);
void Button_RestoreSelection(void);
