// Stand-in for the text renderer until it lands: queues nothing and measures
// every character 8 units wide at scale 1.
#include "game/foundation/text.h"

#include <cstring>

float Text_Width(i32, const char* text, float startX, float, float scale) {
  return startX + (text ? (float)strlen(text) * 8.0f * scale : 0.0f);
}
float Text_Draw(i32 font, const char* text, float x, float, float scale, i32, u32) {
  return Text_Width(font, text, x, 0.0f, scale);
}
float Text_DrawCentred(i32 font, const char* text, float, float y, float scale, i32 layer, u32 colour) {
  float x = (float)((480 - (i32)Text_Width(font, text, 0.0f, 0.0f, scale)) / 2);
  return Text_Draw(font, text, x, y, scale, layer, colour);
}
void Text_Clear(void) {}
void Text_Render(void) {}
