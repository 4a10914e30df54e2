// Stand-in for the text renderer until it lands: draws nothing.
#include "game/foundation/text.h"

// Empty bodies for the text calls: nothing is queued or drawn. Calls that return a position hand
// back the x they were given, as if the string had no width, and the paragraph call returns 0.
void Text_Init(void) {}
void Text_Render(void) {}
void Text_RenderOverlay(void) {}
void Text_Clear(void) {}
void Text_SetDepth(float) {}
float Text_Draw(i32, const char*, float x, float, float, i32, u32) { return x; }
float Text_DrawWhite(i32, const char*, float x, float, float, i32) { return x; }
float Text_DrawCentred(i32, const char*, float x, float, float, i32, u32) { return x; }
i32 Text_DrawParagraph(i32, const char*, float, float, float, i32, u32, i32) { return 0; }
float Text_DrawRight(i32, const char*, float x, float, float, i32, u32) { return x; }
void Text_DrawTime(i32, i32, float, float, float, i32, u32) {}
float Text_Width(i32, const char*, float startX, float, float) { return startX; }
