// The button table: navigation, fire and the lock, touch presses, releases
// and repeats, resets, labels and the tooltip boxes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/foundation/text.h"
#include "game/foundation/tooltips.h"
#include "game/foundation/touch.h"

namespace {

// Definitions of a text-button frame: normal, pressed, selected.
enum { NORMAL = 38, PRESSED = 39, SELECTED = 40 };
// These values index the flags array in NavigationByWeightedDistance, so the two orders must
// match.
enum { LEFT, RIGHT, UP, DOWN };

// Each test works on the game's global tables rather than on an object. Touch writes the touch
// block, Frame shifts the input and runs one Button_Update, and the results are read back from
// g_Buttons, g_SpritePool and the lock counters.
class Buttons : public ::testing::Test {
 protected:
  // The globals outlive a test, so whatever a test can leave behind is cleared here. The sprite
  // pool is set up before the button table, and clearing the cooldown keeps an earlier test's
  // sound out of the first SoundPlayed.
  void SetUp() override {
    Sprite_InitPool();
    memset(g_Buttons, 0, sizeof g_Buttons);
    Button_InitAll();
    Profile_Init();
    Profile_ResetDefaults(0);
    g_Input = {};
    g_InputPrev = {};
    g_Touch = {};
    g_TouchPrev = {};
    g_ButtonLock = 0;
    g_ButtonTouchBlocked = 0;
    g_ButtonResetWhileTouched = 0;
    g_TouchSwiped = 0;
    g_SfxSlots[0].cooldown = 0;
  }

  // One frame of input: the state given becomes g_Input, the last one g_InputPrev.
  static void Input(const InputState& now) {
    // The old state is saved before it is overwritten. A flag is a new press only when it differs
    // between the two, so passing the same state twice means a held key.
    g_InputPrev = g_Input;
    g_Input = now;
  }
  static InputState With(i32 InputState::*flag) {
    InputState s{};
    s.*flag = 1;
    return s;
  }
  // The touch at a logical point (480 x 272 units), down or up.
  static void Touch(i32 x, i32 y, i32 down) {
    // prevDown takes the old down value first, so 1 after 0 is a press, 1 after 1 a hold and 0
    // after 1 a release. Coordinates are scaled by 4: the screen centre (240, 136) becomes (960,
    // 544).
    g_Touch.prevDown = g_Touch.down;
    g_Touch.down = down;
    g_Touch.x = (i16)(x * 4);
    g_Touch.y = (i16)(y * 4);
  }
  // The touch block is not advanced here. A test that wants a new touch phase calls Touch before
  // each Frame; otherwise the same phase is seen again.
  static i32 Frame(const InputState& now) {
    Input(now);
    return Button_Update();
  }
  // 1 when interface sound 0 played since the last call.
  static bool SoundPlayed() {
    // Reading clears the cooldown, so a call whose result is dropped serves to forget earlier
    // sounds.
    bool played = g_SfxSlots[0].cooldown > 0;
    g_SfxSlots[0].cooldown = 0;
    return played;
  }
  // The slot must own a sprite, since a sprite of -1 would index before the pool.
  static i32 Shown(i32 slot) { return g_SpritePool[g_Buttons[slot].sprite].definition; }
};

TEST_F(Buttons, NavigationByWeightedDistance) {
  // Slot: (x, y) logical, dirMode, imageA.
  struct Placed {
    i32 x, y, dirMode, imageA;
  };
  // Slots follow the order of this list, from 0 to 7. Slots 5, 6 and 7 are decoys: slot 5 lies
  // nearer to slot 0 on the right than slot 2, and slot 6 nearer below it than slot 1, yet their
  // dirMode or missing imageA keeps them from being chosen.
  const Placed layout[] = {
      {240, 100, 0, PRESSED}, {240, 160, 0, PRESSED}, {300, 100, 0, PRESSED}, {180, 130, 0, PRESSED},
      {180, 70, 0, PRESSED},  {270, 100, 5, PRESSED}, {240, 130, 0, -1},      {240, 250, 1, PRESSED},
  };
  for (const Placed& p : layout) Button_AddDir(p.imageA, NORMAL, p.x, p.y, 60, 30, 100, p.dirMode);
  // Fills the table up to slot 39 with touch-only buttons, which cannot become targets themselves,
  // so that the next button lands in slot 40.
  while (Button_AddDir(PRESSED, NORMAL, 20, 260, 10, 10, 200, 5) < 39) {
  }
  // It sits right below slot 1 at (240, 160), which would make it the natural target of the last
  // case.
  ASSERT_EQ(Button_Add(PRESSED, NORMAL, 240, 200, 60, 30, 40), 40);

  struct NavCase {
    const char* what;
    i32 from, direction, to;
  };
  // Distances are in doubled units, and the offset across the direction counts five times. From
  // slot 2 at (300, 100) going down, slot 1 at (240, 160) costs 120 + 5 x 120 = 720, while slot 3
  // at (180, 130) is closer in y but costs 60 + 5 x 240 = 1260. Going left from slot 0, slots 3
  // and 4 both cost 120 + 5 x 60 = 420, so the tie goes to slot 3.
  const NavCase cases[] = {
      {"down to the next in line", 0, DOWN, 1},
      {"right past a touch-only button", 0, RIGHT, 2},
      {"down from the side: 120 + 5 x 120", 2, DOWN, 1},
      {"up", 1, UP, 0},
      {"equal distances take the lower slot", 0, LEFT, 3},
      {"up and to the side", 0, UP, 4},
      {"no wrap to the right", 2, RIGHT, 2},
      {"no wrap to the left", 3, LEFT, 3},
      {"slot 40 is never reached", 1, DOWN, 1},
  };
  i32 InputState::*flags[] = {&InputState::left, &InputState::right, &InputState::up, &InputState::down};
  for (const NavCase& c : cases) {
    // The selection is placed directly and the input emptied, so the direction counts as a new
    // press although the case before may have held the same one.
    g_SelectedButton = c.from;
    g_Input = {};
    SoundPlayed();
    EXPECT_EQ(Frame(With(flags[c.direction])), BUTTON_NONE) << c.what;
    EXPECT_EQ(g_SelectedButton, c.to) << c.what;
    EXPECT_EQ(g_LastSelectedButton, c.to) << c.what;
    EXPECT_EQ(SoundPlayed(), c.to != c.from) << c.what << ": a sound only with a change";
  }
  // Once selected some other way, slot 40 still fires.
  Button_SetSelection(40);
  Frame({});
  EXPECT_EQ(Frame(With(&InputState::fire)), 40);
}

TEST_F(Buttons, StickEdgesMoveOnceAndDoNotRepeat) {
  Button_Add(PRESSED, NORMAL, 100, 100, 60, 30, 1);
  Button_Add(PRESSED, NORMAL, 200, 100, 60, 30, 2);
  Button_Add(PRESSED, NORMAL, 200, 50, 60, 30, 3);
  InputState s{};
  // Pushing the stick right moves from slot 0 to slot 1. The second frame with the same value has
  // no edge, so nothing repeats.
  s.lx = 12.0f;
  Frame(s);
  EXPECT_EQ(g_SelectedButton, 1);
  Frame(s);
  EXPECT_EQ(g_SelectedButton, 1);
  s.lx = 0.0f;
  s.ly = 11.0f;  // up
  Frame(s);
  EXPECT_EQ(g_SelectedButton, 2);
  // 10 is the boundary itself: with a previous y of exactly 10, the following 11 is not an edge.
  s.ly = 10.0f;
  Frame(s);
  s.ly = 11.0f;
  // Back to slot 1, which has slot 2 above it, so a wrongly accepted up would show as a changed
  // selection.
  g_SelectedButton = 1;
  Frame(s);
  EXPECT_EQ(g_SelectedButton, 1) << "up needs the previous y below 10";
  s = {};
  s.lx = -12.0f;
  Frame(s);
  EXPECT_EQ(g_SelectedButton, 0);
}

TEST_F(Buttons, FireActivatesOnceAndTheLockRunsFiveFramesAfterRelease) {
  Button_Add(PRESSED, NORMAL, 240, 100, 0, 0, 7);
  Button_Add(PRESSED, NORMAL, 240, 160, 0, 0, 8);
  InputState fire = With(&InputState::fire);
  EXPECT_EQ(Frame(fire), 7);
  EXPECT_TRUE(SoundPlayed());
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_BUTTONS_PRESSED), 1);
  // The press has started the lock, and while fire stays down the count does not fall, however
  // long it is held.
  for (i32 i = 0; i < 20; ++i) EXPECT_EQ(Frame(fire), BUTTON_NONE) << "held frame " << i;
  EXPECT_EQ(g_ButtonLock, 5) << "held fire keeps the lock";
  for (i32 i = 0; i < 4; ++i) EXPECT_EQ(Frame({}), BUTTON_NONE);
  // The press falls on a frame that is still locked and is swallowed. On the next frame fire is
  // already in g_InputPrev, so it cannot count as new there either.
  EXPECT_EQ(Frame(fire), BUTTON_NONE) << "the fifth frame after the release is still locked";
  EXPECT_EQ(Frame(fire), BUTTON_NONE) << "a held press is not a new one";
  // Fire has to be seen up before it can be pressed again, and the released frames let the rest of
  // the lock run out.
  Frame({});
  for (i32 i = 0; i < 4; ++i) Frame({});
  EXPECT_EQ(g_ButtonLock, 0);
  EXPECT_EQ(Frame(fire), 7) << "a new press on the sixth frame";
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_BUTTONS_PRESSED), 2);

  // Fire and bomb held together make the lock grow.
  InputState both = fire;
  // The press above left the lock at 5. Each frame with both keys held adds one more than it takes
  // away, so two frames give 5, 6, 7.
  both.bomb = 1;
  Frame(both);
  Frame(both);
  EXPECT_EQ(g_ButtonLock, 7);
  // Locked frames still draw: the selection shows its selected look.
  EXPECT_EQ(Shown(0), SELECTED);
  EXPECT_EQ(Shown(1), NORMAL);
}

TEST_F(Buttons, TouchPressReleaseAndSelection) {
  // Ids run from 11 in slot order, which lets the loop below turn an id back into its slot. The
  // second button has dirMode 5: touch can activate it, but it never becomes the selection.
  Button_Add(PRESSED, NORMAL, 100, 100, 80, 40, 11);
  Button_AddDir(PRESSED, NORMAL, 300, 100, 80, 40, 12, 5);
  Button_AddText(PRESSED, NORMAL, 200, 200, 80, 40, 13, 0, "OK", 3.0f, 0x12345678u, 0, 9);
  Frame({});
  EXPECT_EQ(Shown(0), SELECTED);
  EXPECT_EQ(Shown(2), NORMAL);

  struct TouchCase {
    const char* what;
    i32 x, y;
    i32 id, selected;
  };
  // Positions are in 480 x 272 units but sizes in 960 x 544 ones, so a width of 80 reaches 20 to
  // either side. The first button covers x from 80 to 120, and 120 itself no longer hits.
  const TouchCase cases[] = {
      {"selectable button", 200, 200, 13, 2},
      {"back button keeps the selection", 300, 100, 12, 2},
      {"first button", 100, 100, 11, 0},
      {"on the edge is outside", 120, 100, BUTTON_NONE, 0},
      {"between buttons", 200, 100, BUTTON_NONE, 0},
  };
  i32 presses = 0;
  for (const TouchCase& c : cases) {
    // A lock still running from the activation before would swallow this touch.
    g_ButtonLock = 0;
    Touch(c.x, c.y, 1);
    EXPECT_EQ(Frame({}), BUTTON_NONE) << c.what << ": nothing while down";
    if (c.id != BUTTON_NONE) {
      i32 slot = c.id - 11;
      // The pressed look and the lit label appear as soon as the touch is down, while the id and
      // the new selection come only with the release.
      EXPECT_EQ(Shown(slot), PRESSED) << c.what;
      EXPECT_EQ(g_Buttons[slot].labelColour, BUTTON_COLOUR_LIT) << c.what;
    }
    // A second frame down makes this a hold, far too short to repeat, so there is still no id.
    Touch(c.x, c.y, 1);
    EXPECT_EQ(Frame({}), BUTTON_NONE) << c.what;
    SoundPlayed();
    Touch(c.x, c.y, 0);
    EXPECT_EQ(Frame({}), c.id) << c.what;
    EXPECT_FALSE(SoundPlayed()) << c.what << ": releases are silent";
    EXPECT_EQ(g_SelectedButton, c.selected) << c.what;
    if (c.id != BUTTON_NONE) ++presses;
    EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_BUTTONS_PRESSED), presses) << c.what;
    Touch(c.x, c.y, 0);
  }
  EXPECT_EQ(g_Buttons[2].labelColour, BUTTON_COLOUR_NORMAL) << "not lit any more";
}

TEST_F(Buttons, HeldTouchRepeatsOnARebuiltScreen) {
  std::vector<i32> activations;
  // Button_Reset leaves the lock running and touch blocked. Both are cleared by hand so that frame
  // 0 counts as a real press.
  Button_Reset(0);  // as every screen change does
  g_ButtonLock = 0;
  g_ButtonTouchBlocked = 0;
  // Freeing and adding both buttons on each frame imitates a screen that rebuilds itself, so the
  // hold count has to survive the loss of the button records.
  auto frame = [&](i32 n, i32 down) {
    Button_FreeAll();
    Button_Add(PRESSED, NORMAL, 100, 100, 60, 30, 1);
    Button_AddDir(PRESSED, NORMAL, 400, 136, 40, 40, 9, BUTTON_DIR_RIGHT);
    Touch(400, 136, down);
    if (Frame({}) == 9) activations.push_back(n);
  };
  for (i32 n = 0; n <= 40; ++n) frame(n, 1);  // frame 0 is the press
  // The release after a hold that has already repeated gives no further activation, which is why
  // 41 is missing from the expected list.
  frame(41, 0);
  EXPECT_EQ(activations, (std::vector<i32>{31, 34, 37, 40})) << "the 31st held frame, then every third";
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_BUTTONS_PRESSED), 0) << "repeats are not counted as presses";
  EXPECT_EQ(g_SelectedButton, 0) << "a direction button never takes the selection";

  // A short touch: the release activates it once.
  activations.clear();
  // The last repeat may have left a lock, and one frame with the touch up separates the two
  // touches.
  g_ButtonLock = 0;
  frame(0, 0);
  frame(1, 1);
  frame(2, 1);
  g_ButtonLock = 0;
  frame(3, 0);
  EXPECT_EQ(activations, (std::vector<i32>{3}));
}

TEST_F(Buttons, DirectionButtonsLightWhileTheirDirectionIsHeld) {
  Button_Add(PRESSED, NORMAL, 100, 100, 60, 30, 1);
  Button_AddDir(PRESSED, NORMAL, 400, 136, 40, 40, 9, BUTTON_DIR_RIGHT);
  Button_AddDir(PRESSED, NORMAL, 50, 136, 40, 40, 8, BUTTON_DIR_LEFT);
  InputState right{};
  // No touch is involved: the stick alone gives the arrow in slot 1 its pressed look, and the
  // opposite arrow stays normal.
  right.lx = 11.0f;
  Frame(right);
  EXPECT_EQ(Shown(1), PRESSED);
  EXPECT_EQ(Shown(2), NORMAL);
  right.fire = 1;
  // Both the selection and the lit arrow see the new fire press; the later slot's id stands.
  EXPECT_EQ(Frame(right), 9);
}

TEST_F(Buttons, ResetWhileTouchedActivatesNothing) {
  Button_Add(PRESSED, NORMAL, 100, 100, 60, 30, 0);  // a button whose id is 0
  // The first call is the press and the second makes it a hold. No update runs in between, so
  // Button_Reset finds the touch already down.
  Touch(100, 100, 1);
  Touch(100, 100, 1);
  Button_Reset(0);
  EXPECT_EQ(g_ButtonResetWhileTouched, 1);
  EXPECT_EQ(g_ButtonLock, 5);
  for (i32 i = 0; i < 5; ++i) {
    // The touch is down for two locked frames and goes up on the third, so its release passes
    // while the lock is still running.
    Touch(100, 100, i < 2);
    EXPECT_EQ(Frame({}), BUTTON_NONE) << "locked frame " << i;
  }
  Touch(100, 100, 0);
  EXPECT_EQ(Frame({}), BUTTON_NONE) << "the first unlocked update activates nothing";
  EXPECT_EQ(g_ButtonResetWhileTouched, 0);
  EXPECT_EQ(Frame({}), BUTTON_NONE);
  EXPECT_EQ(Frame(With(&InputState::fire)), 0) << "the button itself works afterwards";

  // Held through the lock and released later: the touch stays ignored until
  // it has been up for a frame.
  Touch(100, 100, 1);
  Button_Reset(0);
  // Eight frames outlast the lock of five, so the last three are unlocked updates that must still
  // ignore the held touch.
  for (i32 i = 0; i < 8; ++i) {
    Touch(100, 100, 1);
    EXPECT_EQ(Frame({}), BUTTON_NONE);
  }
  Touch(100, 100, 0);
  EXPECT_EQ(Frame({}), BUTTON_NONE) << "a release of a touch begun on the old screen";
  EXPECT_EQ(g_ButtonTouchBlocked, 1);
  // The release frame still has prevDown set and keeps the block. This second call makes both down
  // and prevDown 0, and that lifts it.
  Touch(100, 100, 0);
  Frame({});
  EXPECT_EQ(g_ButtonTouchBlocked, 0);
  Touch(100, 100, 1);
  Frame({});
  Touch(100, 100, 0);
  EXPECT_EQ(Frame({}), 0) << "a touch begun on this screen";
}

TEST_F(Buttons, ResetFreeAllAndScreenSlots) {
  i32 first = Button_Add(PRESSED, NORMAL, 100, 100, 0, 0, 1);
  Button_Add(PRESSED, NORMAL, 200, 100, 0, 0, 2);
  i32 sprite = g_Buttons[first].sprite;
  ASSERT_GE(sprite, 0);
  EXPECT_EQ(g_SpritePool[sprite].definition, NORMAL);
  // The given x is the centre, while the sprite is placed by its left edge. The record's w is in
  // doubled units, so half the width in logical units is w / 4.
  EXPECT_EQ(g_SpritePool[sprite].x, 100.0f - (float)(g_Buttons[first].w / 4));
  i32 w = 0, h = 0;
  Sprite_GetDefSize(PRESSED, &w, &h);
  EXPECT_EQ(g_Buttons[first].w, w) << "size 0 takes the pressed look's size";
  // The record keeps positions in doubled units: 100 becomes 200.
  EXPECT_EQ(g_Buttons[first].x, 200);

  // A sprite that belongs to no button, to show that the reset frees only what the buttons own.
  i32 background = Sprite_Create(1.0f, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0.0f);
  g_SelectedButton = 1;
  // The selection ends at 0 although 1 is passed, so the argument is not the slot to select.
  Button_Reset(1);
  EXPECT_EQ(g_SpritePool[sprite].active, 0);
  EXPECT_EQ(g_SpritePool[background].active, 1) << "slots that never made a sprite free none";
  EXPECT_EQ(g_Buttons[0].used, 1) << "the used flags stay";
  EXPECT_EQ(g_Buttons[0].sprite, -1);
  EXPECT_EQ(g_SelectedButton, 0);
  EXPECT_EQ(g_Buttons[0].labelColour, BUTTON_COLOUR_LIT);
  EXPECT_EQ(g_Buttons[1].labelColour, BUTTON_COLOUR_NORMAL);
  EXPECT_EQ(g_ButtonTouchBlocked, 1);
  // Button_Reset only drops the sprites, while this call gives the slots back for new buttons.
  Button_FreeAll();
  EXPECT_EQ(g_Buttons[0].used, 0);
  EXPECT_EQ(g_Buttons[1].used, 0);
}

TEST_F(Buttons, FullTableLabelsHitTestAndSavedSelection) {
  // Each add must return the next index, which proves that the table filled without gaps.
  for (i32 i = 0; i < BUTTON_SLOTS; ++i) ASSERT_EQ(Button_AddImage(-1, -1, 10, 10, 4, 4, i, 5, 9, 2), i);
  EXPECT_EQ(Button_Add(PRESSED, NORMAL, 10, 10, 4, 4, 999), -1);
  // This call's result is not looked at, so the table is searched for id 999 to show that no
  // record was overwritten.
  Button_AddTextButton(PRESSED, NORMAL, 10, 10, 4, 4, 999, 0, "FULL", 1.0f, 0);
  for (const ButtonRecord& b : g_Buttons) EXPECT_NE(b.id, 999);

  Button_FreeAll();
  std::string longText(250, 'W');
  // The record ends up with font 2 at scale 1 although a scale of 2 is passed. The label is
  // centred by taking half its measured width from x, and its y is 2 below the given one.
  Button_AddTextDir(26, 27, 240, 136, 100, 30, 5, 0, longText.c_str(), 2.0f, 0x11223344u, 0);
  const ButtonRecord& b = g_Buttons[0];
  EXPECT_EQ(strlen(b.label), 199u) << "cut to what the record holds";
  EXPECT_EQ(b.hasLabel, 1);
  EXPECT_EQ(b.labelFont, 2);
  EXPECT_EQ(b.labelScale, 1.0f);
  EXPECT_EQ(b.labelX, 240 - (i32)Text_Width(2, b.label, 0.0f, 0.0f, 1.0f) / 2);
  EXPECT_EQ(b.labelY, 138);
  EXPECT_EQ(b.holdDelay, 30);
  EXPECT_EQ(b.repeatDelay, 2);

  // Overlapping buttons: the last one in table order wins the release.
  Button_FreeAll();
  // The two cover x from 80 to 120 and from 90 to 130, so a touch at 105 lies in both.
  Button_Add(PRESSED, NORMAL, 100, 100, 80, 80, 21);
  Button_Add(PRESSED, NORMAL, 110, 100, 80, 80, 22);
  Touch(105, 100, 1);
  EXPECT_EQ(Button_HitTest(), BUTTON_NONE);
  Touch(105, 100, 0);
  EXPECT_EQ(Button_HitTest(), 22);
  // The touch is now up on two calls in a row, so the release is over and hits nothing.
  Touch(105, 100, 0);
  EXPECT_EQ(Button_HitTest(), BUTTON_NONE);

  Button_SetSelection(1);
  EXPECT_EQ(Button_SaveSelection(), 1);
  Button_SetSelection(0);
  Button_RestoreSelection();
  EXPECT_EQ(g_SelectedButton, 1);
  g_SelectedButton = 500;  // a selection no slot has does not move
  Frame(With(&InputState::left));
  EXPECT_EQ(g_SelectedButton, 500);
}

TEST_F(Buttons, LabelsQueueInFontTwoWhiteWhenLitBlackOtherwise) {
  // The two labels share no letter, so a queued glyph's character tells which button it belongs
  // to.
  Button_AddTextButton(27, 26, 240, 100, 100, 30, 1, 0, "AA", 3.0f, 0x12345678u);
  Button_AddTextButton(27, 26, 240, 160, 100, 30, 2, 0, "WW", 3.0f, 0x12345678u);
  struct LabelCase {
    const char* what;
    i32 lock;
    InputState input;
    i32 layer;
    u32 colourA, colourW;
  };
  // The order matters, because the selection carries over: the first two cases need slot 0
  // selected and the third moves it to slot 1. A locked frame queues its labels on layer 0 instead
  // of 4.
  const LabelCase cases[] = {
      {"update", 0, {}, 4, BUTTON_COLOUR_LIT, BUTTON_COLOUR_NORMAL},
      {"locked draw", 3, {}, 0, BUTTON_COLOUR_LIT, BUTTON_COLOUR_NORMAL},
      {"after moving down", 0, With(&InputState::down), 4, BUTTON_COLOUR_NORMAL, BUTTON_COLOUR_LIT},
  };
  for (const LabelCase& c : cases) {
    // Empties the queue so that the cursor counts this frame's glyphs alone: two labels of two
    // letters make 4.
    Text_Clear();
    g_ButtonLock = c.lock;
    Frame(c.input);
    i32 queued = 0;
    for (i32 i = 0; i < g_Text.cursor; ++i) {
      const GlyphQuad& g = g_Text.glyphs[i];
      ++queued;
      EXPECT_EQ(g.font, 2) << c.what;
      EXPECT_EQ(g.layer, c.layer) << c.what;
      EXPECT_EQ(g.colour, g.character == 'A' ? c.colourA : c.colourW) << c.what << " " << g.character;
    }
    EXPECT_EQ(queued, 4) << c.what;
    g_Input = {};
  }
}

TEST_F(Buttons, ScreenBeginLeavesOnlyTheBackground) {
  // Leaves something of each kind behind, namely buttons with and without a label, a loose sprite
  // and queued text, so that anything Screen_Begin fails to clear shows up below.
  Button_Add(PRESSED, NORMAL, 100, 100, 0, 0, 1);
  Button_AddText(PRESSED, NORMAL, 100, 200, 0, 0, 2, 0, "AB", 1.0f, 0, 0, 9);
  Sprite_CreateByDef(23, 5, 5, 3.0f);
  Text_Draw(2, "AB", 0, 0, 1.0f, 0, 0xFFFFFFFFu);
  Screen_Begin(2);
  i32 active = 0, background = -1;
  for (i32 i = 0; i < SPRITE_POOL_SIZE; ++i)
    if (g_SpritePool[i].active) ++active, background = i;
  ASSERT_EQ(active, 1);
  const SpriteRecord& r = g_SpritePool[background];
  EXPECT_EQ(r.definition, 0);
  EXPECT_EQ(r.x, 0.0f);
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_EQ(r.layer, 0);
  // The sum is 4 when all four channels are at 1, an untinted and opaque picture.
  EXPECT_EQ(r.red + r.green + r.blue + r.alpha, 4.0f);
  EXPECT_EQ(g_Text.cursor, 0);
  EXPECT_EQ(g_SpriteRenderer.currentPicture, 2);
  for (const ButtonRecord& b : g_Buttons) {
    EXPECT_EQ(b.used, 0);
    EXPECT_EQ(b.sprite, -1);
  }
  // SetUp does not touch the renderer, so the picture number is put back here for later tests.
  g_SpriteRenderer.currentPicture = -1;
}

class Tooltips : public Buttons {
 protected:
  // The language is not among the globals SetUp resets, so a test that changes it would affect the
  // next one.
  void TearDown() override { g_Language = 0; }
  struct Piece {
    i32 def, x, y;
  };
  // Pieces come out in pool order. On a freshly cleared pool the tests take this as the order of
  // drawing, and they find each box by its offset in the list.
  static std::vector<Piece> Pieces() {
    std::vector<Piece> out;
    for (const SpriteRecord& r : g_SpritePool)
      if (r.active) out.push_back({r.definition, (i32)r.x, (i32)r.y});
    return out;
  }
  // Expected widths come from the game's own text measure, so they follow the font and the strings
  // instead of fixed numbers.
  static i32 End(i32 row) { return (i32)Text_Width(2, Loc_Get(LOC_BUTTONS, row), 12.0f, 0.0f, 1.0f); }
};

TEST_F(Tooltips, BoxesFrameEachLineOfThePage) {
  Tooltip_DrawForState(0);
  std::vector<Piece> pieces = Pieces();
  // Page 0: rows 162 (left edge, y 20), 163 (left edge, y 191), 164 (right edge, y 220).
  const i32 w162 = End(162) - 2, w163 = End(163) - 2, w164 = End(164) - 2;
  // A box has one piece for each full 16 units plus its ends. A width of 100 gives 100 / 16 = 6,
  // so 8 pieces at the left edge and 9 at the right.
  const size_t n162 = w162 / 16 + 2, n163 = w163 / 16 + 2, n164 = w164 / 16 + 3;
  ASSERT_EQ(pieces.size(), n162 + n163 + n164);
  // Pieces 0 and 1 are laid from the left end, and the rest stand 16 apart up to lastX. With x0 =
  // 0, lastX = 100 and 8 pieces, they lie at 0 and 16, then at 20, 36, 52, 68, 84 and 100. The
  // uneven step falls between pieces 1 and 2, so it is not checked. The third piece is a middle
  // one even when it is the last.
  auto check = [&](size_t first, size_t n, i32 y, i32 x0, i32 lastX, i32 leftDef, i32 rightDef) {
    for (size_t i = 0; i < n; ++i) {
      const Piece& p = pieces[first + i];
      EXPECT_EQ(p.y, y - 20);
      i32 def = i == 0 ? leftDef : (i == n - 1 && i != 2) ? rightDef : 262;
      EXPECT_EQ(p.def, def) << "piece " << i << " of " << n;
      if (i < 2) {
        EXPECT_EQ(p.x, x0 + 16 * (i32)i);
      }
    }
    EXPECT_EQ(pieces[first + n - 1].x, lastX) << "the box closes where the text ends";
    for (size_t i = 3; i < n; ++i) EXPECT_EQ(pieces[first + i].x - pieces[first + i - 1].x, 16);
  };
  check(0, n162, 20, 0, w162, 264, 265);
  check(n162, n163, 191, 0, w163, 264, 265);
  // A box at the right edge closes at a fixed 484, and its start moves left as the text grows.
  check(n162 + n163, n164, 220, 468 - w164, 484, 263, 266);
  Tooltip_DrawForState(99);
  EXPECT_EQ(Pieces().size(), pieces.size()) << "a page without rows draws nothing";
}

TEST_F(Tooltips, CentredBoxesMoveWithTheLanguage) {
  struct NudgeCase {
    i32 language, page, shift;
  };
  const NudgeCase cases[] = {
      {LOC_LANG_FRENCH, 21, 6},  {LOC_LANG_GERMAN, 21, -8}, {LOC_LANG_SPANISH, 18, -6},
      {LOC_LANG_ITALIAN, 10, 3}, {LOC_LANG_FRENCH, 10, 2},  {LOC_LANG_GERMAN, 10, 0},
  };
  for (const NudgeCase& c : cases) {
    // Draws the page alone on an empty pool and returns the x of its first piece 263, the left end
    // of a centred box. English drawn the same way is the baseline, which leaves the language's
    // shift as the difference.
    auto firstCentredX = [&](i32 language) {
      Sprite_InitPool();
      g_Language = language;
      Tooltip_DrawForState(c.page);
      for (const SpriteRecord& r : g_SpritePool)
        if (r.active && r.definition == 263) return (i32)r.x;
      return -9999;
    };
    i32 english = firstCentredX(0);
    EXPECT_EQ(firstCentredX(c.language) - english, c.shift) << "language " << c.language << " page " << c.page;
  }
  // Page 21: one centred line of row 203, framed around the screen centre.
  Sprite_InitPool();
  g_Language = 0;
  Tooltip_DrawForState(21);
  i32 w = End(203) + 2, n = w / 16 + 2;
  std::vector<Piece> pieces = Pieces();
  ASSERT_EQ((i32)pieces.size(), n);
  // The screen is 30 columns of 16 units, so column 15 is its centre at 240. A width of 100 gives
  // 8 pieces starting at (15 - 4) x 16 = 176 and ending at 304, equally far from 240 on both
  // sides.
  EXPECT_EQ(pieces[0].x, (15 - n / 2) * 16);
  EXPECT_EQ(pieces[0].y, 110);
}

}  // namespace
