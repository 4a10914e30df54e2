// Menu buttons: one 200-slot table that every screen builds its buttons in,
// with pad and keyboard selection, touch presses, direction buttons that
// repeat, labels, and an input lock after activations and screen changes.
#pragma once
#include "source/os/common/types.h"

enum {
  BUTTON_SLOTS = 200,
  BUTTON_NAV_SLOTS = 40,  // navigation only moves between slots 0..39
  BUTTON_LABEL_SIZE = 200,
  BUTTON_NONE = -1,
  BUTTON_LOCK_FRAMES = 5,
  BUTTON_FIRST_REPEAT_DELAY = 30,
  BUTTON_REPEAT_DELAY = 2,
  BUTTON_LAYER = 9,
  BUTTON_LABEL_FONT = 2,
  BUTTON_LABEL_TEXT_LAYER = 4,
};

// Direction modes.
enum {
  BUTTON_SELECTABLE = 0,  // a member of the selection
  BUTTON_DIR_LEFT = 1,
  BUTTON_DIR_RIGHT = 2,
  BUTTON_DIR_UP = 3,
  BUTTON_DIR_DOWN = 4,
  BUTTON_TOUCH_ONLY = 5,  // and above
};

#define BUTTON_COLOUR_LIT 0xFFFFFFFFu
#define BUTTON_COLOUR_NORMAL 0xFF000000u

// Positions and sizes in 960 x 544 units unless noted.
struct ButtonRecord {
  i32 used;
  i32 x, y;  // centre
  i32 h, w;  // hit rectangle
  i32 imageA;  // pressed look; imageA + 1 the selected look; -1 no sprite
  i32 imageB;  // normal look; -1 none
  i32 id;
  i32 sprite;
  char label[BUTTON_LABEL_SIZE];
  i32 labelFont;
  float labelScale;
  i32 hasLabel;
  i32 labelX, labelY;  // logical 480 x 272 units
  i32 dirMode;
  i32 repeatDelay;
  i32 holdDelay;
  i32 holdCounter;
  i32 repeatFired;
  u32 labelColour;  // 0xAABBGGRR
};

extern ButtonRecord g_Buttons[BUTTON_SLOTS];
extern i32 g_SelectedButton;
extern i32 g_LastSelectedButton;
extern i32 g_SavedButtonSelection;
extern i32 g_ButtonLock;
extern i32 g_ButtonTouchBlocked;
extern i32 g_ButtonResetWhileTouched;

// x, y: centre in logical units; w, h: hit size in 960 x 544 units (0, 0:
// the size of definition imageA); layer: sprite layer.
i32 Button_AddImage(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode, i32 layer,
                    i32 repeatDelay);
i32 Button_Add(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id);
i32 Button_AddDir(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode);
i32 Button_AddDirLayer(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode, i32 layer);
// The label is always font 2 at scale 1; the scale and colour given are not used.
void Button_AddText(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused, const char* text,
                    float unusedScale, u32 unusedColour, i32 dirMode, i32 layer);
void Button_AddTextButton(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused,
                          const char* text, float unusedScale, u32 unusedColour);
void Button_AddTextDir(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused, const char* text,
                       float unusedScale, u32 unusedColour, i32 dirMode);

// The id of the button activated this frame, or BUTTON_NONE.
i32 Button_Update(void);
i32 Button_Navigate(i32 direction);
i32 Button_HitTest(void);
void Button_DrawAll(void);
void Button_Reset(i32 freeSprites);
void Button_FreeAll(void);
void Button_InitAll(void);
void Button_SetSelection(i32 index);
i32 Button_SaveSelection(void);
void Button_RestoreSelection(void);

// Frees every sprite and text, loads the picture with its background sprite
// and frees every button slot.
void Screen_Begin(i32 picture);
