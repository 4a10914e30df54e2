// The button table, its per-frame update and the screen start.
#include "game/foundation/buttons.h"

#include <cmath>
#include <cstring>

#include "game/foundation/actions.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "source/os/linux/trace.h"

// Keeps the menu buttons in a fixed table and turns input into the id of the activated one. The
// add calls take the lowest free slot, and Button_Update then runs once a frame, after the input
// and touch polls, since it compares g_Input with g_InputPrev. It first moves the selection, then
// handles touch and fire for each slot, and queues the labels. Button_Reset sets a lock and a
// touch block so that the press that led to a new screen does not act on it.
ButtonRecord g_Buttons[BUTTON_SLOTS];
i32 g_SelectedButton = 0;
i32 g_LastSelectedButton = 0;
i32 g_SavedButtonSelection = 0;
// While above 0, Button_Update returns BUTTON_NONE and only redraws.
i32 g_ButtonLock = 0;
// Set by Button_Reset; touches are ignored until the pointer has been up for two polls in a row.
i32 g_ButtonTouchBlocked = 0;
i32 g_ButtonResetWhileTouched = 0;

enum { SHADER_BUTTON = 1, SOUND_SELECT = 0, VOLUME_ACTIVATE = 100, VOLUME_MOVE = 90 };
// Out of a stick range of 12.8; given the scaling in Action_PadAxis, a pad axis passes it at about
// 0.47.
static const float k_StickEdge = 10.0f;
// Upper bound for the weighted distance in Button_Navigate; a button at or beyond it cannot be
// reached.
static const float k_NavigateLimit = 150000.0f;

// What every add call does first: the size, a free slot, the sprite, and
// the fields that image and text buttons share.
static i32 Button_TakeSlot(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode, i32 layer) {
  // A width of 0 asks for the size of the image's definition.
  if (w == 0 && imageA != -1) Sprite_GetDefSize(imageA, &w, &h);
  i32 slot = -1;
  for (i32 i = 0; i < BUTTON_SLOTS && slot < 0; ++i)
    if (!g_Buttons[i].used) slot = i;
  if (slot < 0) return -1;
  ButtonRecord& b = g_Buttons[slot];
  b.used = 1;
  // Positions come in at half the scale of sizes, so a quarter of the width is half the button.
  // With x = 100 and w = 80 the sprite starts at 80, while the record's centre is 200 and its left
  // edge 200 - 40 = 160, twice that.
  b.sprite = imageA != -1 ? Sprite_CreateByDef(imageB, x - w / 4, y - h / 4, (float)layer) : -1;
  b.dirMode = dirMode;
  b.imageA = imageA;
  b.imageB = imageB;
  b.x = x * 2;
  b.y = y * 2;
  b.w = w;
  b.h = h;
  b.id = id;
  return slot;
}

// Returns the slot, or -1 when the table is full, in which case no sprite was made.
i32 Button_AddImage(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode, i32 layer,
                    i32 repeatDelay) {
  i32 slot = Button_TakeSlot(imageA, imageB, x, y, w, h, id, dirMode, layer);
  if (slot < 0) return -1;
  ButtonRecord& b = g_Buttons[slot];
  b.labelColour = BUTTON_COLOUR_LIT;
  b.hasLabel = 0;
  b.repeatDelay = repeatDelay;
  return slot;
}

i32 Button_Add(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id) {
  return Button_AddImage(imageA, imageB, x, y, w, h, id, BUTTON_SELECTABLE, BUTTON_LAYER, BUTTON_REPEAT_DELAY);
}

i32 Button_AddDir(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode) {
  return Button_AddImage(imageA, imageB, x, y, w, h, id, dirMode, BUTTON_LAYER, BUTTON_REPEAT_DELAY);
}

i32 Button_AddDirLayer(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 dirMode, i32 layer) {
  return Button_AddImage(imageA, imageB, x, y, w, h, id, dirMode, layer, BUTTON_REPEAT_DELAY);
}

void Button_AddText(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32, const char* text, float, u32,
                    i32 dirMode, i32 layer) {
  i32 slot = Button_TakeSlot(imageA, imageB, x, y, w, h, id, dirMode, layer);
  if (slot < 0) return;
  ButtonRecord& b = g_Buttons[slot];
  // A longer text is cut to what the record holds.
  snprintf(b.label, sizeof b.label, "%s", text ? text : "");
  b.labelFont = BUTTON_LABEL_FONT;
  b.labelScale = 1.0f;
  b.hasLabel = 1;
  // Centres the label on x. The width is measured on the stored text, after any cut, so a
  // shortened label is still centred.
  b.labelX = x - (i32)Text_Width(BUTTON_LABEL_FONT, b.label, 0.0f, 0.0f, 1.0f) / 2;
  b.labelY = y + 2;
  b.repeatDelay = BUTTON_REPEAT_DELAY;
  b.holdDelay = BUTTON_FIRST_REPEAT_DELAY;
}

void Button_AddTextButton(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused, const char* text,
                          float unusedScale, u32 unusedColour) {
  Button_AddText(imageA, imageB, x, y, w, h, id, unused, text, unusedScale, unusedColour, BUTTON_SELECTABLE,
                 BUTTON_LAYER);
}

void Button_AddTextDir(i32 imageA, i32 imageB, i32 x, i32 y, i32 w, i32 h, i32 id, i32 unused, const char* text,
                       float unusedScale, u32 unusedColour, i32 dirMode) {
  Button_AddText(imageA, imageB, x, y, w, h, id, unused, text, unusedScale, unusedColour, dirMode, BUTTON_LAYER);
}

static bool Button_IsSlot(i32 slot) { return slot >= 0 && slot < BUTTON_SLOTS; }

// Picks the nearest selectable button on the asked side: 0 left, 1 right, 2 up, 3 down. Distance
// across the direction costs five times as much, so going right a button at dx 100, dy 0 (100)
// beats one at dx 40, dy 20 (140). On a tie the lower slot wins.
i32 Button_Navigate(i32 direction) {
  if (!Button_IsSlot(g_SelectedButton)) return g_SelectedButton;
  const ButtonRecord& from = g_Buttons[g_SelectedButton];
  i32 best = -1;
  float bestDistance = k_NavigateLimit;
  for (i32 i = 0; i < BUTTON_NAV_SLOTS; ++i) {
    const ButtonRecord& b = g_Buttons[i];
    // Direction buttons and those without an image cannot be selected this way.
    if (!b.used || b.imageA == -1 || b.dirMode != BUTTON_SELECTABLE) continue;
    float dx = (float)(b.x - from.x);
    float dy = (float)(b.y - from.y);
    // y grows downwards, so up means a negative dy. The comparison is strict, which also rules out
    // the current button itself.
    bool side = direction == 0 ? dx < 0 : direction == 1 ? dx > 0 : direction == 2 ? dy < 0 : dy > 0;
    if (!side) continue;
    float distance = direction < 2 ? std::fabs(dx) + 5.0f * std::fabs(dy) : std::fabs(dy) + 5.0f * std::fabs(dx);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  // With nothing on that side the selection stays and no sound plays.
  if (best < 0) return g_SelectedButton;
  if (best != g_SelectedButton) Sfx_PlaySound(SOUND_SELECT, VOLUME_MOVE);
  return best;
}

// True only in the frame where the flag goes from up to down.
static i32 NewPress(i32 now, i32 before) { return now && !before; }

// A direction button's direction held on the pad or keyboard.
static bool Button_DirectionHeld(i32 dirMode) {
  switch (dirMode) {
    case BUTTON_DIR_LEFT: return g_Input.left || g_Input.lx < -k_StickEdge;
    case BUTTON_DIR_RIGHT: return g_Input.right || g_Input.lx > k_StickEdge;
    case BUTTON_DIR_UP: return g_Input.up || g_Input.ly > k_StickEdge;
    case BUTTON_DIR_DOWN: return g_Input.down || g_Input.ly < -k_StickEdge;
    default: return false;
  }
}

static void Button_CountPress(void) {
  Profile_SetSlotValue(PROFILE_VALUE_BUTTONS_PRESSED, Profile_GetSlotValue(PROFILE_VALUE_BUTTONS_PRESSED) + 1);
}

// Halves the touch position to the 960 x 544 units of the record. The edges are outside: a centre
// of 200 and width of 80 accept 161 to 239.
static bool Button_UnderTouch(const ButtonRecord& b) {
  i32 tx = g_Touch.x / 2, ty = g_Touch.y / 2;
  return b.x - b.w / 2 < tx && tx < b.x + b.w / 2 && b.y - b.h / 2 < ty && ty < b.y + b.h / 2;
}

static void Button_QueueLabel(const ButtonRecord& b, i32 textLayer, u32 colour) {
  if (b.hasLabel) Text_Draw(b.labelFont, b.label, (float)b.labelX, (float)b.labelY, b.labelScale, textLayer, colour);
}

static i32 Button_UpdateTable(void) {
  i32 result = BUTTON_NONE;
  // The count falls only while both buttons are up. Holding fire or bomb cancels the decrement,
  // and holding both raises the lock by one a frame, so a held press cannot leak through when the
  // lock ends.
  if (g_ButtonLock > 0) {
    g_ButtonLock -= 1;
    if (g_Input.fire) g_ButtonLock += 1;
    if (g_Input.bomb) g_ButtonLock += 1;
    Button_DrawAll();
    return BUTTON_NONE;
  }

  const InputState& in = g_Input;
  const InputState& prev = g_InputPrev;
  // A move needs a fresh press or the stick crossing its threshold, so holding a direction moves
  // once.
  if (NewPress(in.left, prev.left) || (in.lx < -k_StickEdge && prev.lx >= -k_StickEdge))
    g_SelectedButton = Button_Navigate(0);
  if (NewPress(in.right, prev.right) || (in.lx > k_StickEdge && prev.lx <= k_StickEdge))
    g_SelectedButton = Button_Navigate(1);
  if (NewPress(in.up, prev.up) || (in.ly > k_StickEdge && prev.ly < k_StickEdge)) g_SelectedButton = Button_Navigate(2);
  if (NewPress(in.down, prev.down) || (in.ly < -k_StickEdge && prev.ly >= -k_StickEdge))
    g_SelectedButton = Button_Navigate(3);

  bool began = Touch_Began(), ended = Touch_Ended(), held = Touch_Held();
  bool upBoth = !g_Touch.down && !g_Touch.prevDown;
  // The pointer counts as released only when this poll and the previous one both found it up.
  if (upBoth) g_TouchSwiped = 0;
  bool firePress = NewPress(in.fire, prev.fire);

  for (i32 slot = 0; slot < BUTTON_SLOTS; ++slot) {
    ButtonRecord& b = g_Buttons[slot];
    if (!b.used) continue;
    if (b.imageA != -1) Sprite_SetShader(b.sprite, SHADER_BUTTON);
    bool pressed = false;
    if (!g_ButtonTouchBlocked && Button_UnderTouch(b)) {
      if (b.imageA != -1 && (began || held)) {
        Sprite_SetDef(b.sprite, b.imageA);
        Sprite_SetShader(b.sprite, SHADER_BUTTON);
        b.labelColour = BUTTON_COLOUR_LIT;
        // Keeps the code below from replacing the pressed picture with the normal or selected one.
        pressed = true;
      }
      if (ended) {
        g_ButtonLock = BUTTON_LOCK_FRAMES;
        // If holding the button already gave its id, the release must not give it once more.
        if (!b.repeatFired) {
          result = b.id;
          Button_CountPress();
        }
        if (b.dirMode == BUTTON_SELECTABLE) g_SelectedButton = slot;
        b.repeatFired = 0;
      }
      if (g_Touch.down) {
        result = BUTTON_NONE;  // a press in progress drops what earlier slots gave
        if (began) b.holdCounter = 0;
      } else {
        // With the pointer up, the next hold has to wait the longer first delay again.
        b.holdDelay = BUTTON_FIRST_REPEAT_DELAY;
      }
      if (held) b.holdCounter += 1;
      // Only direction buttons repeat. The counter must exceed the delay, so a delay of 10 fires
      // at 11; after that the button's own repeatDelay applies. This comes after the reset of
      // result above, so the repeat's id is kept for this slot.
      if (b.dirMode >= BUTTON_DIR_LEFT && b.dirMode <= BUTTON_DIR_DOWN && held && b.holdCounter > b.holdDelay) {
        b.holdCounter = 0;
        result = b.id;
        b.repeatFired = 1;
        b.holdDelay = b.repeatDelay;
      }
    }
    // Reached by every slot without a touch on its image, which is where pad and keyboard take
    // effect.
    if (!pressed) {
      bool dirHeld = Button_DirectionHeld(b.dirMode);
      bool lit = (b.dirMode == BUTTON_SELECTABLE && slot == g_SelectedButton) || dirHeld;
      if (lit) {
        // The picture after imageA is the selected one, so the two definitions must be neighbours:
        // imageA 20 needs its highlight at 21. A held direction button shows imageA itself.
        if (b.imageA != -1) Sprite_SetDef(b.sprite, dirHeld ? b.imageA : b.imageA + 1);
        b.labelColour = BUTTON_COLOUR_LIT;
        // Fire activates every lit button. If a direction is held too, both its button and the
        // selected one are lit, and the later slot's id is returned.
        if (firePress) {
          result = b.id;
          Button_CountPress();
          g_ButtonLock = BUTTON_LOCK_FRAMES;
          Sfx_Play(SOUND_SELECT, VOLUME_ACTIVATE);
        }
      } else if (b.imageB != -1) {
        Sprite_SetDef(b.sprite, b.imageB);
        Sprite_SetShader(b.sprite, SHADER_BUTTON);
        b.labelColour = BUTTON_COLOUR_NORMAL;
      }
    }
    // Queued every frame for every used slot, whether it was touched, lit or neither.
    Button_QueueLabel(b, BUTTON_LABEL_TEXT_LAYER, b.labelColour);
  }

  // Lifted after the loop, so touches count from the next update on.
  if (upBoth) g_ButtonTouchBlocked = 0;
  g_LastSelectedButton = g_SelectedButton;
  // A touch that was down when the screen changed activates nothing here.
  if (g_ButtonResetWhileTouched) {
    g_ButtonResetWhileTouched = 0;
    return BUTTON_NONE;
  }
  return result;
}

// Wraps the table update so that the trace gets the final selection and id whichever path
// returned.
i32 Button_Update(void) {
  i32 id = Button_UpdateTable();
  Trace_SetField("button", g_SelectedButton);
  Trace_SetField("pressed", id);
  return id;
}

// Looks only at a touch that has just ended and changes no state; it checks neither the lock nor
// the touch block. Where buttons overlap, the last slot wins.
i32 Button_HitTest(void) {
  if (!Touch_Ended()) return BUTTON_NONE;
  i32 id = BUTTON_NONE;
  for (const ButtonRecord& b : g_Buttons)
    if (b.used && Button_UnderTouch(b)) id = b.id;
  return id;
}

// Sets pictures and labels from the selection alone, without reading input, which is why the
// locked update can use it.
void Button_DrawAll(void) {
  for (i32 slot = 0; slot < BUTTON_SLOTS; ++slot) {
    ButtonRecord& b = g_Buttons[slot];
    if (!b.used) continue;
    if (b.imageA != -1) Sprite_SetShader(b.sprite, SHADER_BUTTON);
    bool selected = slot == g_SelectedButton && b.dirMode == BUTTON_SELECTABLE;
    if (selected) {
      if (b.imageA != -1) Sprite_SetDef(b.sprite, b.imageA + 1);
      b.labelColour = BUTTON_COLOUR_LIT;
    } else if (b.imageB != -1) {
      Sprite_SetDef(b.sprite, b.imageB);
      Sprite_SetShader(b.sprite, SHADER_BUTTON);
    }
    Button_QueueLabel(b, 0, selected ? BUTTON_COLOUR_LIT : BUTTON_COLOUR_NORMAL);
  }
}

// Puts the selection on slot 0 and clears the hold state, but leaves the used flags set. With
// freeSprites 0 the handles are dropped without destroying the sprites, so those must be released
// elsewhere.
void Button_Reset(i32 freeSprites) {
  g_TouchSwiped = 0;
  g_SelectedButton = 0;
  g_ButtonTouchBlocked = 1;
  g_ButtonLock = BUTTON_LOCK_FRAMES;
  for (ButtonRecord& b : g_Buttons) {
    b.labelColour = BUTTON_COLOUR_NORMAL;
    b.holdCounter = 0;
    b.repeatFired = 0;
    b.holdDelay = BUTTON_FIRST_REPEAT_DELAY;
    if (freeSprites) Sprite_Destroy(b.sprite);
    b.sprite = -1;
  }
  g_Buttons[0].labelColour = BUTTON_COLOUR_LIT;
  // The touch that is still down belongs to the previous screen; Button_UpdateTable discards its
  // next result for it.
  if (g_Touch.down) g_ButtonResetWhileTouched = 1;
}

// Destroys the sprites of used slots and opens those slots for new buttons.
void Button_FreeAll(void) {
  for (ButtonRecord& b : g_Buttons) {
    if (!b.used) continue;
    Sprite_Destroy(b.sprite);
    b.sprite = -1;
    b.used = 0;
  }
}

void Button_InitAll(void) {
  g_SelectedButton = 0;
  // Every slot starts without a sprite, so that a later reset that frees
  // sprites never frees one a slot never made.
  for (ButtonRecord& b : g_Buttons) {
    b.labelColour = BUTTON_COLOUR_NORMAL;
    // Only the handle is forgotten here; no sprite is destroyed.
    b.sprite = -1;
    if (!b.used) continue;
    b.used = 0;
    b.holdCounter = 0;
  }
}

void Button_SetSelection(i32 index) { g_SelectedButton = index; }

// Holds a single value, so nested saves overwrite each other.
i32 Button_SaveSelection(void) {
  g_SavedButtonSelection = g_SelectedButton;
  return g_SavedButtonSelection;
}

void Button_RestoreSelection(void) { g_SelectedButton = g_SavedButtonSelection; }

// Sprites and texts are cleared before the picture loads, and the buttons come last. Their slots
// just drop their handles, since those refer to sprites already cleared. The selection, lock and
// touch block are not changed here; Button_Reset does that.
void Screen_Begin(i32 picture) {
  Sprite_ClearFrom(0);
  Text_Clear();
  Screen_Load(picture);
  Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0.0f);
  for (ButtonRecord& b : g_Buttons) {
    b.used = 0;
    b.sprite = -1;
  }
}
