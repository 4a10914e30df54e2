// Text renderer and fonts. Only the calls other modules make so far.
#pragma once
#include "source/os/common/types.h"

float Text_Draw(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
float Text_DrawCentred(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
float Text_Width(i32 font, const char* text, float startX, float unused, float scale);
void Text_Clear(void);

void Text_Render(void);  // draws the queued glyphs (not the overlay layer)
