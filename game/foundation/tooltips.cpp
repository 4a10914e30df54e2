// Tooltip_DrawForState: each line of a help page drawn in black over a box of
// 16-unit sprite pieces.
#include "game/foundation/tooltips.h"

#include "game/foundation/loc.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"

// Draws the tooltips of one help page. Tooltip_DrawForState scans this table up to the entry with
// page -1 and, for each match, fetches the string, measures it, queues the text and has
// Tooltip_DrawBox lay out the pieces. A page may own several entries, so the scan goes on after a
// match. The box geometry depends on the style, and only centred boxes take the language nudge.
const TooltipEntry g_Tooltips[] = {
    {0, 162, 0, 20},  {0, 163, 0, 191}, {0, 164, 1, 220},  {1, 165, 0, 20},  {1, 166, 1, 45},   {1, 167, 0, 211},
    {2, 168, 1, 211}, {3, 169, 0, 20},  {3, 170, 1, 211},  {4, 171, 0, 20},  {4, 172, 1, 211},  {5, 173, 0, 20},
    {5, 174, 2, 211}, {6, 175, 0, 20},  {7, 176, 0, 20},   {7, 177, 1, 100}, {7, 178, 1, 210},  {8, 179, 0, 20},
    {8, 180, 1, 200}, {8, 181, 1, 230}, {9, 182, 0, 220},  {10, 183, 0, 20}, {10, 184, 2, 210}, {11, 185, 0, 20},
    {12, 186, 0, 20}, {12, 187, 2, 210}, {13, 188, 0, 210}, {14, 189, 0, 20}, {14, 190, 1, 210}, {15, 191, 0, 210},
    {16, 192, 0, 20}, {16, 193, 1, 210}, {17, 194, 0, 20}, {17, 195, 1, 210}, {18, 196, 2, 30}, {18, 197, 1, 210},
    {19, 198, 0, 20}, {19, 199, 0, 210}, {20, 200, 0, 20}, {20, 201, 2, 50}, {20, 202, 1, 210}, {21, 203, 2, 130},
    {22, 203, 2, 130}, {23, 203, 2, 130}, {-1, 0, 0, 0},
};

enum { TOOLTIP_FONT = 2, PIECE_WIDTH = 16, TEXT_LEFT = 12 };
#define TOOLTIP_TEXT_COLOUR 0xFF000000u

// The centred boxes of a few translations sit a little off the text.
static i32 Tooltip_LanguageNudge(i32 page) {
  struct Nudge {
    i32 language, page, shift;
  };
  // Shifts are in logical units, negative to the left: German on page 21 moves the box 8 left
  // while the text stays put. Pairs not listed get 0.
  static constexpr Nudge k_Nudges[] = {
      {LOC_LANG_GERMAN, 21, -8}, {LOC_LANG_SPANISH, 18, -6}, {LOC_LANG_FRENCH, 21, 6},  {LOC_LANG_FRENCH, 12, -4},
      {LOC_LANG_FRENCH, 10, 2},  {LOC_LANG_ITALIAN, 12, -4}, {LOC_LANG_ITALIAN, 10, 3}, {LOC_LANG_ITALIAN, 20, -4},
      {LOC_LANG_ITALIAN, 21, 3},
  };
  i32 language = Loc_GetLanguage();
  for (const Nudge& n : k_Nudges)
    if (n.language == language && n.page == page) return n.shift;
  return 0;
}

// n pieces from x0 + 16 i, the pieces from the third on moved by r - 16 so
// that the box ends with the text; piece 2 is always a middle piece.
static void Tooltip_DrawBox(i32 n, i32 x0, i32 shift, i32 r, i32 y, i32 firstDef, i32 lastDef) {
  for (i32 i = 0; i < n; ++i) {
    // With n = 8 and r = 14 the pieces sit at 0, 16, then 30, 46 and so on to 110: the third
    // overlaps the second by 2 to absorb the remainder.
    if (i == 2) shift += r - PIECE_WIDTH;
    i32 def = TOOLTIP_PIECE_MIDDLE;
    if (i == 0) def = firstDef;
    else if (i == n - 1 && i != 2) def = lastDef;
    Sprite_CreateByDef(def, x0 + PIECE_WIDTH * i + shift, y - 20, (float)TOOLTIP_PIECE_LAYER);
  }
}

void Tooltip_DrawForState(i32 page) {
  for (const TooltipEntry* e = g_Tooltips; e->page != -1; ++e) {
    if (e->page != page) continue;
    const char* t = Loc_Get(LOC_BUTTONS, e->row);
    // Measured from x 12, so this is where the text ends, not its width.
    i32 end = (i32)Text_Width(TOOLTIP_FONT, t, (float)TEXT_LEFT, 0.0f, 1.0f);
    if (e->style == TOOLTIP_LEFT) {
      i32 w = end - 2;
      Text_Draw(TOOLTIP_FONT, t, (float)TEXT_LEFT, (float)e->y, 1.0f, 0, TOOLTIP_TEXT_COLOUR);
      Tooltip_DrawBox(w / 16 + 2, 0, 0, w % 16, e->y, TOOLTIP_PIECE_LEFT_EDGE, TOOLTIP_PIECE_RIGHT_END);
    } else if (e->style == TOOLTIP_RIGHT) {
      i32 w = end - 2;
      // For end = 112, w is 110 and the text starts at 370; the box starts at 358, keeping the
      // 12-unit lead of the left style.
      Text_Draw(TOOLTIP_FONT, t, (float)(480 - w), (float)e->y, 1.0f, 0, TOOLTIP_TEXT_COLOUR);
      Tooltip_DrawBox(w / 16 + 3, 468 - w, 0, w % 16, e->y, TOOLTIP_PIECE_LEFT_END, TOOLTIP_PIECE_RIGHT_EDGE);
    } else {
      i32 w = end + 2;
      i32 n = w / 16 + 2;
      Text_DrawCentred(TOOLTIP_FONT, t, 0.0f, (float)e->y, 1.0f, 0, TOOLTIP_TEXT_COLOUR);
      // Column 15 is x 240, the middle of the 480-unit screen. For end = 112, w is 114, n is 9 and
      // the box starts at (15 - 4) * 16 = 176.
      Tooltip_DrawBox(n, (15 - n / 2) * PIECE_WIDTH, Tooltip_LanguageNudge(page), w % 16, e->y,
                      TOOLTIP_PIECE_LEFT_END, TOOLTIP_PIECE_RIGHT_END);
    }
  }
}
