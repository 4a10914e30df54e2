// Ageing and drawing the in-zone messages once a frame, and the tutorial-page
// pager.
#include <cstring>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/loc.h"
#include "game/foundation/shapes.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/tooltips.h"
#include "game/frontend/render.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"

namespace {

// Walks the message pool once a frame, ages each live record, draws it by style and fades it once
// its text is complete. Some styles also request a backing band through shared globals, which take
// their alpha from the message so that both fade together. Pausing stops the timers, the
// typewriter reveal and the linger fade, but live messages are still drawn. The pager is separate:
// it redraws a continue button on each call and moves through the pages with a background fade.
constexpr float k_Width = 480.0f;
constexpr i32 k_Font = ZONE_MESSAGE_FONT;

// Lowers the alpha byte; a drop larger than the alpha leaves colour 0.
void DropAlpha(u32& colour, u32 amount) {
  // Without this test alpha 3 less 4 would wrap round to 255 and the message would reappear.
  if ((colour >> 24) < amount) colour = 0;
  else colour -= amount << 24;
}

// There is one set of band globals, so the last request in a frame wins.
void RequestBand(i32 style, u32 colour, i32 top, i32 bottom) {
  g_MessageBandStyle = style;
  g_MessageBandAlpha = colour & 0xFF000000u;
  g_MessageBandTop = top;
  g_MessageBandBottom = bottom;
}

void DrawCentredPart(const ZoneMessage& m, i32 characters, i32 layer) {
  char shown[ZONE_MESSAGE_TEXT];
  // Centring uses only the characters shown, so a line spreads from the middle as it grows. The
  // left edge is cut to a whole unit: width 101 gives 189.5, drawn at 189.
  i32 n = characters < 0 ? 0 : characters > m.length ? m.length : characters;
  if (n > ZONE_MESSAGE_TEXT - 1) n = ZONE_MESSAGE_TEXT - 1;
  memcpy(shown, m.text, (size_t)n);
  shown[n] = 0;
  const float width = Text_Width(k_Font, shown, 0.0f, 0.0f, m.scale);
  Text_Draw(k_Font, shown, (float)(i32)((k_Width - width) / 2.0f), m.y, m.scale, layer, m.colour);
}

void Draw(ZoneMessage& m, bool paused) {
  switch (m.style) {
    case MSG_TYPEWRITER:
      DrawCentredPart(m, m.cursor, 7);
      if (m.push > 0 && !paused) {
        m.push -= 2;
        m.y -= 2.0f;
        if (m.push < 1) DropAlpha(m.colour, 8);
      }
      if (m.cursor < m.length && !paused) ++m.cursor;
      break;
    case MSG_BANNER:
      Text_DrawCentred(k_Font, m.text, 0.0f, m.y, m.scale, 0, m.colour);
      RequestBand(g_MessageBandColour + 1, m.colour, 88, 127);
      break;
    case MSG_OBJECTIVE: {
      const float end = Text_DrawWrapped(k_Font, m.text, 15.0f, m.y, 15.0f, 455.0f, m.scale, 6, m.colour);
      RequestBand(1, m.colour, 68, (i32)end + 14);
      break;
    }
    case MSG_NOTICE:
      Text_DrawCentred(k_Font, m.text, 0.0f, m.y, 0.5f, 0, m.colour);
      RequestBand(4, m.colour, 88, 127);
      break;
    case MSG_NUMBER:
      m.y -= 1.0f;
      // Counting this drop alone, alpha 255 reaches 7 after 31 frames and 0 on the next.
      DropAlpha(m.colour, 8);
      Text_Draw(k_Font, m.text, m.x, m.y, m.scale, 0, m.colour);
      break;
    case MSG_OBJECTIVE_LINE:
      // The whole text is drawn at once; the cursor still advances because the fade waits for it
      // to reach the length.
      DrawCentredPart(m, m.length, 0);
      if (m.cursor < m.length && !paused) ++m.cursor;
      break;
    case MSG_OBJECTIVE_DETAIL:
      Text_Draw(k_Font, m.text, 15.0f, m.y, m.scale, 0, (g_UiAccentColour & 0x00FFFFFFu) | (m.colour & 0xFF000000u));
      break;
    case MSG_WRONG_ORDER:
      Text_DrawCentred(k_Font, Loc_Get(LOC_BUTTONS, 112), 0.0f, m.y, m.scale, 0,
                       (m.colour & 0xFF000000u) | 0x0000FFu);
      Text_DrawCentred(k_Font, m.text, 0.0f, m.y + 20.0f, m.scale, 0, m.colour);
      RequestBand(g_MessageBandColour + 1, m.colour, 88, 147);
      break;
    default: break;
  }
}

}  // namespace

void ZoneMsg_UpdateDraw(void) {
  const bool paused = g_Paused != 0;
  for (i32 i = 0; i < ZONE_MESSAGES; ++i) {
    ZoneMessage& m = g_ZoneMessages[i];
    if (m.timer < 1) continue;
    // Counted down before drawing, so a record that reaches 0 here is still drawn one last time.
    if (!paused) --m.timer;
    if (m.style == MSG_TYPEWRITER && m.timer < 1) {
      // The line below is gone: the older lines above it drop back.
      for (i32 k = 0; k < ZONE_MESSAGES; ++k) {
        ZoneMessage& o = g_ZoneMessages[k];
        if (k == i || o.timer < 1 || o.style != MSG_TYPEWRITER || !(o.y < m.y)) continue;
        // Subtracting the unfinished push gives the height the line was heading for; adding one
        // step then lowers it into the gap.
        o.y = o.y - (float)o.push + (float)ZONE_MESSAGE_PUSH;
        o.push = 0;
      }
    }
    Draw(m, paused);
    // The fade waits for the full text and then for linger. Losing 4 a frame, alpha 255 is gone
    // after 64 frames.
    if (m.cursor < m.length || paused) continue;
    if (m.linger > 0) --m.linger;
    else DropAlpha(m.colour, 4);
  }
}

// Returns 1 while pages remain, then 0 with *page set to -1. With first 5 and count 3 the pages
// are 5 to 7.
i32 ZoneMsg_ContinuePager(i32 first, i32 count, i32* page) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Sprite_StopFade();
  Button_FreeAll();
  Button_AddTextDir(39, 38, 408, 257, 0, 0, ZONE_MESSAGE_CONTINUE_BUTTON, 0, Loc_Get(LOC_ZONE_INTERFACE, 36), 1.0f,
                    0xFFFFFFFFu, BUTTON_SELECTABLE);
  const i32 pressed = Button_Update();
  Tooltip_DrawForState(*page);
  // Only a new press counts, so holding fire does not run through the pages.
  const bool firePress = g_Input.fire && !g_InputPrev.fire;
  if (!g_PageTurn && (firePress || pressed == ZONE_MESSAGE_CONTINUE_BUTTON)) {
    g_PageTurn = 1;
    g_BgFadeMode = BG_FADE_OUT;
    if (*page == first + count - 1) Sprite_StartFadeOut();
  }
  // The page number changes only when the background is fully faded, which hides the swap.
  if (g_PageTurn && g_BgFade < BG_FADE_MIN + 1) {
    ++*page;
    g_PageTurn = 0;
  }
  if (*page < first + count) return 1;
  *page = -1;
  return 0;
}
