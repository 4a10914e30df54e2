// Tooltip boxes of the help pages: framed lines of the button text table.
#pragma once
#include "source/os/common/types.h"

enum {
  TOOLTIP_LEFT = 0,    // box at the left screen edge
  TOOLTIP_RIGHT = 1,   // box at the right screen edge
  TOOLTIP_CENTRED = 2,
  TOOLTIP_PIECE_LAYER = 6,
  TOOLTIP_PIECE_MIDDLE = 262,
  TOOLTIP_PIECE_LEFT_END = 263,
  TOOLTIP_PIECE_LEFT_EDGE = 264,
  TOOLTIP_PIECE_RIGHT_END = 265,
  TOOLTIP_PIECE_RIGHT_EDGE = 266,
};

struct TooltipEntry {
  i32 page;  // -1 ends the table
  i32 row;   // row of the button text table
  i32 style;
  i32 y;     // text line y, logical units
};

extern const TooltipEntry g_Tooltips[];

void Tooltip_DrawForState(i32 page);
