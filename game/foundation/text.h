// Text renderer and fonts. Only the calls other modules make so far.
// Fonts 0, 1, 2 or 5; x, y logical units (y is the baseline); colours
// 0xAABBGGRR.
#pragma once
#include "source/os/common/types.h"

void Text_Init(void);
void Text_Render(void);         // draws the queued glyphs (not the overlay layer)
void Text_RenderOverlay(void);  // draws the glyphs of layer 4
void Text_Clear(void);
void Text_SetDepth(float depth);
float Text_Draw(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
float Text_DrawWhite(i32 font, const char* text, float x, float y, float scale, i32 layer);
float Text_DrawCentred(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
i32 Text_DrawParagraph(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour,
                       i32 firstLine);
float Text_DrawRight(i32 font, const char* text, float x, float y, float scale, i32 layer, u32 colour);
// m:ss with two digits each; "--/--" for 10000 or a negative value.
void Text_DrawTime(i32 font, i32 seconds, float x, float y, float scale, i32 layer, u32 colour);
float Text_Width(i32 font, const char* text, float startX, float unused, float scale);
