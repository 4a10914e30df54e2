// Action bindings from config_game.ini and the three rule sets of the poll.
#include <cmath>

#include "ui_fixture.h"

namespace {

class Actions : public UiFixture {};

// Null means that there is no file, which gives the built-in bindings. That differs from a file
// that lacks a key, where the action is left unbound.
const char* const k_NoFile = nullptr;
const char k_DisplayOnly[] = "[displaysettings]\r\nwidescreen=1\r\n";
const char k_FireNoDigits[] = "[keyboard]\nfire=abc\n";
const char k_FireEmpty[] = "[keyboard]\nfire=\n";
const char k_Xpadder[] = "[input]\nxpadder=1\n";
// Each value but the last is out of range: keyboard codes end at 147 and mouse codes at 5. The
// valid bomb=4 shows that one bad entry does not spoil its section.
const char k_OutOfRange[] = "[keyboard]\nfire=148\nbomb=-2\n[mouse]\nfire=6\nbomb=4\n";

// The numbers are copied into g_GameState, g_Paused, g_ScreenPhase, g_RoundState and
// g_MinigamePauseActive before the poll.
struct GameSetup {
  const char* name;
  i32 state, paused, phase, round, minigamePaused;
};
const GameSetup k_Flight = {"zone flight", 1, 0, 0, 0, 0};
const GameSetup k_Paused = {"zone paused", 1, 1, 0, 0, 0};
const GameSetup k_Menu = {"main menu", 0, 0, 0, 0, 0};
const GameSetup k_Credits = {"credits", 14, 0, 0, 0, 0};
// For coconuts, phase 1 means in play. The live and paused setups differ only in the pause flag,
// which decides whether Left Ctrl still fires.
const GameSetup k_CoconutsLive = {"coconuts live", 43, 0, 1, 0, 0};
const GameSetup k_CoconutsPaused = {"coconuts paused", 43, 0, 1, 0, 1};
const GameSetup k_CoconutsIdle = {"coconuts not in play", 43, 0, 0, 0, 0};
// For snake, round state 0 means in play. Escape then gives only start even while paused, whereas
// paused coconuts add bomb.
const GameSetup k_SnakePaused = {"snake paused", 42, 0, 0, 0, 1};
const GameSetup k_SnakeIdle = {"snake not in play", 42, 0, 0, 1, 0};
const GameSetup k_InvadersPaused = {"invaders paused", 47, 0, 0, 1, 1};

// One held input. A row of ~0u means no key, and 0 in mouse or pad means no button there.
struct Press {
  const char* name;
  u32 row;  // keyboard row, or ~0u
  u32 mouse;
  u16 pad;
};
const Press k_LCtrl = {"Left Ctrl", ROW_LCTRL, 0, 0};
const Press k_Return = {"Return", ROW_RETURN, 0, 0};
const Press k_Escape = {"Escape", ROW_ESCAPE, 0, 0};
const Press k_Delete = {"Delete", ROW_DELETE, 0, 0};
const Press k_Backspace = {"Backspace", ROW_BACKSPACE, 0, 0};
const Press k_W = {"W", ROW_W, 0, 0};
const Press k_RShift = {"Right Shift", ROW_RSHIFT, 0, 0};
const Press k_MouseLeft = {"left button", ~0u, MOUSE_LEFT_BIT, 0};
const Press k_MouseRight = {"right button", ~0u, MOUSE_RIGHT_BIT, 0};
const Press k_PadA = {"pad A", ~0u, 0, XPAD_A};
const Press k_PadB = {"pad B", ~0u, 0, XPAD_B};
const Press k_PadStart = {"pad Start", ~0u, 0, XPAD_START};

struct RuleCase {
  const char* config;
  GameSetup game;
  Press press;
  // Names are separated by spaces, in the fixed order that Flags uses. The whole string is
  // compared, so an extra flag fails a case as surely as a missing one.
  const char* flags;  // expected set flags
};

// In zone flight only the bindings count. In menus and paused flight Return and Escape are fixed
// as fire and bomb, while directions still come from the bindings: W gives up by default and
// nothing when unbound. Credits add Escape as bomb to the bindings, so Escape gives both start and
// bomb until start is unbound.
TEST_F(Actions, ConfigStateAndDeviceGiveTheActionFlags) {
  // The order of the rows matters. A file without an xpadder key keeps the earlier mode, so the
  // pad is still off in the rows after k_Xpadder. Pad rows for another file must come before them,
  // or after a row with no file, which resets the mode.
  const RuleCase cases[] = {
      // No file: the built-in bindings.
      {k_NoFile, k_Flight, k_LCtrl, "fire"},
      {k_NoFile, k_Flight, k_MouseLeft, "fire"},
      {k_NoFile, k_Flight, k_PadA, "fire"},
      {k_NoFile, k_Flight, k_Return, ""},
      {k_NoFile, k_Flight, k_Escape, "start"},
      {k_NoFile, k_Flight, k_Delete, "back"},
      {k_NoFile, k_Flight, k_W, "up"},
      {k_NoFile, k_Flight, k_MouseRight, "bomb"},
      {k_NoFile, k_Menu, k_Return, "fire"},
      {k_NoFile, k_Menu, k_Escape, "bomb"},
      {k_NoFile, k_Menu, k_LCtrl, ""},
      {k_NoFile, k_Menu, k_MouseLeft, ""},
      {k_NoFile, k_Menu, k_Delete, ""},
      {k_NoFile, k_Menu, k_W, "up"},
      {k_NoFile, k_Menu, k_PadA, "fire"},
      {k_NoFile, k_Menu, k_PadB, "bomb"},
      {k_NoFile, k_Menu, k_PadStart, "start"},
      {k_NoFile, k_Paused, k_Return, "fire"},
      {k_NoFile, k_Paused, k_LCtrl, ""},
      {k_NoFile, k_Credits, k_Escape, "start bomb"},
      {k_NoFile, k_Credits, k_Return, ""},
      {k_NoFile, k_Credits, k_LCtrl, "fire"},
      {k_NoFile, k_CoconutsLive, k_LCtrl, "fire"},
      {k_NoFile, k_CoconutsLive, k_Return, "fire"},
      {k_NoFile, k_CoconutsLive, k_Escape, "start"},
      {k_NoFile, k_CoconutsLive, k_RShift, "bomb"},
      {k_NoFile, k_CoconutsPaused, k_LCtrl, ""},
      {k_NoFile, k_CoconutsPaused, k_Return, "fire"},
      {k_NoFile, k_CoconutsPaused, k_Escape, "start bomb"},
      {k_NoFile, k_CoconutsIdle, k_Escape, "start bomb"},
      {k_NoFile, k_SnakePaused, k_Escape, "start"},
      {k_NoFile, k_SnakeIdle, k_Escape, "start bomb"},
      {k_NoFile, k_InvadersPaused, k_Escape, "start bomb"},
      // A file without input sections: every binding is unbound.
      {k_DisplayOnly, k_Flight, k_LCtrl, ""},
      {k_DisplayOnly, k_Flight, k_MouseLeft, ""},
      {k_DisplayOnly, k_Flight, k_Escape, ""},
      {k_DisplayOnly, k_Flight, k_PadA, "fire"},
      {k_DisplayOnly, k_Menu, k_W, ""},
      {k_DisplayOnly, k_Menu, k_Return, "fire"},
      {k_DisplayOnly, k_Menu, k_Escape, "bomb"},
      {k_DisplayOnly, k_Credits, k_Escape, "bomb"},
      {k_DisplayOnly, k_CoconutsLive, k_Return, "fire"},
      {k_DisplayOnly, k_CoconutsLive, k_Escape, "start"},
      // "fire=abc" binds code 0 (Backspace); "fire=" leaves it unbound.
      {k_FireNoDigits, k_Flight, k_Backspace, "fire"},
      {k_FireNoDigits, k_Flight, k_LCtrl, ""},
      {k_FireEmpty, k_Flight, k_Backspace, ""},
      {k_FireEmpty, k_Flight, k_LCtrl, ""},
      // xpadder turns the pad off; the fixed keys still work.
      {k_Xpadder, k_Flight, k_PadA, ""},
      {k_Xpadder, k_Menu, k_PadA, ""},
      {k_Xpadder, k_Menu, k_Return, "fire"},
      // Codes the device does not have are unbound.
      {k_OutOfRange, k_Flight, k_LCtrl, ""},
      {k_OutOfRange, k_Flight, k_MouseLeft, ""},
      {k_OutOfRange, k_Flight, k_MouseRight, "bomb"},
  };
  for (const RuleCase& c : cases) {
    InitWith(c.config);
    g_GameState = c.game.state;
    g_Paused = c.game.paused;
    g_ScreenPhase = c.game.phase;
    g_RoundState = c.game.round;
    g_MinigamePauseActive = c.game.minigamePaused;
    // The raw input outlives a case, so the press of the previous row must be released first.
    ReleaseAll();
    if (c.press.row != ~0u) PressRow(c.press.row);
    raw_->mouseButtons = c.press.mouse;
    if (c.press.pad) Pad().buttons = c.press.pad;
    Action_Poll();
    const char* config = c.config ? c.config : "(no file)";
    EXPECT_EQ(Flags(g_Input), c.flags) << config << " / " << c.game.name << " / " << c.press.name;
  }
}

// Covers three sources in turn: no file, a file with odd values, and a file with values at the
// edge of the range. Unbound is stored as -1.
TEST_F(Actions, BindingTablesFromTheFile) {
  InitWith(nullptr);
  // Listed in the order of the action indices, so a new or moved action changes this array too.
  const i32 keys[ACTION_COUNT] = {112, 110, 17, 111, 47, 59, 65, 61, 43, 46, 51, 52, 53, 54, 31, 12};
  for (i32 i = 0; i < ACTION_COUNT; ++i) EXPECT_EQ(g_KeyboardBindings.codes[i], keys[i]) << g_ActionNames[i];
  EXPECT_EQ(g_MouseBindings.codes[ACTION_FIRE], 2);
  EXPECT_EQ(g_MouseBindings.codes[ACTION_BOMB], 4);
  EXPECT_EQ(g_MouseBindings.codes[ACTION_BOOST], -1);

  // Spaces around the equals sign are accepted. A negative code becomes -1, text without digits
  // reads as 0, an empty value is unbound, and " 3x" reads as 3 because parsing stops at the first
  // non-digit.
  InitWith("[keyboard]\nfire = 7\nl_up=-4\nr_down=abc\nr_left=\n[mouse]\nfire=5\nbomb=0\n[input]\nxpadder= 3x\n");
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_FIRE], 7);
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_L_UP], -1);
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_R_DOWN], 0);
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_R_LEFT], -1);
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_START], -1) << "missing keys are unbound, not defaulted";
  EXPECT_EQ(g_MouseBindings.codes[ACTION_FIRE], 5);
  EXPECT_EQ(g_MouseBindings.codes[ACTION_BOMB], 0);
  EXPECT_EQ(g_MouseBindings.codes[ACTION_BOOST], -1);
  EXPECT_EQ(g_XpadderMode, 3);

  // 147 is the last valid keyboard code, so 148 is the nearest one to be refused.
  InitWith("[keyboard]\nfire=147\nbomb=148\nmap=100000\n[mouse]\nfire=6\n");
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_FIRE], 147);
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_BOMB], -1);
  EXPECT_EQ(g_KeyboardBindings.codes[ACTION_MAP], -1);
  EXPECT_EQ(g_MouseBindings.codes[ACTION_FIRE], -1);
  EXPECT_EQ(g_XpadderMode, 3) << "a file without the key keeps the mode";
  InitWith(nullptr);
  EXPECT_EQ(g_XpadderMode, 0);
}

// InitWith has already built the devices once, so a count of 6 after the second start shows that
// the list is rebuilt, not extended.
TEST_F(Actions, InitClearsBothFramesAndRebuildsTheDevices) {
  InitWith(nullptr);
  g_Input.fire = 1;
  g_InputPrev.lx = 3.0f;
  InputDevice* first = Input_GetDevice(INPUT_DEVICE_MOUSE, 0);
  ASSERT_NE(first, nullptr);
  Action_Init();
  EXPECT_EQ(Flags(g_Input), "");
  EXPECT_EQ(g_InputPrev.lx, 0.0f);
  EXPECT_EQ(g_InputDeviceCount, 6u);
}

TEST_F(Actions, PadAxesScaleToTheStickRange) {
  InitWith(nullptr);
  g_GameState = 0;
  // The raw stick value whose device reading is closest to the wanted one.
  auto rawFor = [&](float want) {
    InputDevice* pad = Input_GetDevice(INPUT_DEVICE_GAMEPAD, 0);
    i16 best = 0;
    float bestErr = 1.0f;
    for (i32 v = 0; v <= 32767; v += 1) {
      Pad().leftX = (i16)v;
      Input_UpdateDevice(pad);
      float err = std::fabs(Input_GetAxis(pad, 16) - want);
      if (err < bestErr) bestErr = err, best = (i16)v;
    }
    return best;
  };
  struct AxisCase {
    float device;
    float expect;
  };
  // A reading of 0.6 already gives the full 12.8 and larger ones are capped. Below that the scale
  // is linear: 0.3 / 0.6 * 12.8 = 6.4.
  const AxisCase cases[] = {{0.7f, 12.8f}, {0.3f, 6.4f}, {1.0f, 12.8f}, {0.6f, 12.8f}};
  for (const AxisCase& c : cases) {
    i16 raw = rawFor(c.device);
    // Clears the stick position left behind by the search.
    ReleaseAll();
    Pad().leftX = raw;
    Pad().rightY = (i16)-raw;
    Action_Poll();
    EXPECT_NEAR(g_Input.lx, c.expect, 0.002f) << c.device;
    EXPECT_LE(std::fabs(g_Input.lx), 12.8f + 1e-4f);
    EXPECT_NEAR(g_Input.ly, 0.0f, 1e-6f);
  }
  // The right-stick keys add to the pad: J (r_down) on a full stick down.
  ReleaseAll();
  Pad().rightY = -32767;
  PressRow(ROW_J);
  Action_Poll();
  // The stick and the key each add -12.8, and the sum is not capped.
  EXPECT_NEAR(g_Input.ry, -25.6f, 0.002f);
}

// A trigger is an analogue value from 0 to 255 that counts as pressed above one half. The shoulder
// button on the same side gives the same action.
TEST_F(Actions, TriggersAndShouldersPastHalf) {
  InitWith(nullptr);
  struct TriggerCase {
    u8 left, right;
    u16 buttons;
    const char* flags;
  };
  const TriggerCase cases[] = {
      {128, 0, 0, "map"},  // 0.502
      {127, 0, 0, ""},     // 0.498
      {0, 128, 0, "boost"},
      {0, 0, XPAD_LB, "map"},
      {0, 0, XPAD_RB, "boost"},
      {0, 0, XPAD_X | XPAD_Y, "drop_teleport teleport"},
      {0, 0, XPAD_BACK | XPAD_LEFT | XPAD_DOWN, "left down back"},
  };
  for (const TriggerCase& c : cases) {
    ReleaseAll();
    Pad().leftTrigger = c.left;
    Pad().rightTrigger = c.right;
    Pad().buttons = c.buttons;
    Action_Poll();
    EXPECT_EQ(Flags(g_Input), c.flags) << (int)c.left << " " << (int)c.right << " " << c.buttons;
  }
}

TEST_F(Actions, PadWasUsedFollowsTheLastDevice) {
  InitWith(nullptr);
  SetClient(1920, 1088);
  EXPECT_EQ(Action_PadWasUsed(), 1) << "set before any input";
  // Cleared by hand, so that the next frame shows whether a resting pad sets it again.
  g_PadWasUsed = 0;
  Frame();
  EXPECT_EQ(Action_PadWasUsed(), 0) << "a connected pad at rest is no use";
  Pad().leftX = 20000;
  Frame();
  EXPECT_EQ(Action_PadWasUsed(), 1);

  // Moving the pointer clears it on the next poll, which reads the motion.
  ReleaseAll();
  PlaceCursor(500, 500);
  Frame();
  EXPECT_EQ(Action_PadWasUsed(), 1) << "the motion is measured after the action poll";
  Frame();
  EXPECT_EQ(Action_PadWasUsed(), 0);

  // A bound key clears it at once in zone flight, not in a menu.
  g_PadWasUsed = 1;
  g_GameState = 0;
  PressRow(ROW_W);
  Frame();
  EXPECT_EQ(Action_PadWasUsed(), 1) << "menu";
  g_GameState = 1;
  Frame();
  EXPECT_EQ(Action_PadWasUsed(), 0) << "zone flight";
  EXPECT_EQ(g_Input.up, 1);
}

// Each poll moves the current state into g_InputPrev before reading the devices. Comparing the two
// frames gives a press on the first poll, a hold on the second and a release on the third.
TEST_F(Actions, EdgesComeFromThePreviousFrame) {
  InitWith(nullptr);
  PressRow(ROW_RETURN);
  Action_Poll();
  EXPECT_TRUE(g_Input.fire && !g_InputPrev.fire);
  Action_Poll();
  EXPECT_TRUE(g_Input.fire && g_InputPrev.fire);
  ReleaseAll();
  Action_Poll();
  EXPECT_TRUE(!g_Input.fire && g_InputPrev.fire);
}

// The fields are compared as numbers, not as bytes. A byte comparison would report -0 against 0 as
// a change and two identical NaNs as equal, the opposite of both results here.
TEST_F(Actions, StateChangedSeesAxesFlagsAndNaN) {
  InputState a{}, b{};
  EXPECT_EQ(Action_StateChanged(&a, &b), 0);
  b.bomb = 1;
  EXPECT_EQ(Action_StateChanged(&a, &b), 1);
  b = {};
  b.ry = -0.0f;
  EXPECT_EQ(Action_StateChanged(&a, &b), 0) << "-0 equals 0";
  b.ry = NAN;
  a.ry = NAN;
  EXPECT_EQ(Action_StateChanged(&a, &b), 1);
}

TEST_F(Actions, WithoutAKeyboardOnlyThePadCounts) {
  InitWith(nullptr);
  g_GameState = 1;
  Input_Shutdown();  // no devices at all
  // With devices present, this flag would move to the previous frame and look like a release.
  // Without them both frames are cleared, so no edge appears.
  g_Input.fire = 1;
  Action_Poll();
  EXPECT_EQ(Flags(g_Input), "");
  EXPECT_EQ(Flags(g_InputPrev), "") << "both frames read released";
  // Null devices read as not pressed, for a known action name and an unknown one alike.
  EXPECT_EQ(Action_IsBindingDown(nullptr, nullptr, "fire"), 0);
  EXPECT_EQ(Action_IsBindingDown(nullptr, nullptr, "no such action"), 0);
}

}  // namespace
