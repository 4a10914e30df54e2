/*
 * Feeds raw pad, keyboard and mouse state to the Linux input layer and checks the buttons and axes
 * its devices report. The fixture holds a pointer to the headless backend's raw input block; a
 * test writes that block or the window, overlay, wheel and warp globals, calls Input_UpdateDevice,
 * then reads elements back by index. Nothing written is visible on a device before that update, so
 * the order write, update, read matters. The globals are shared by the whole process, which is why
 * the fixture sets them again around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "source/os/linux/backend.h"
#include "source/os/linux/input.h"
#include "source/os/linux/platform.h"

namespace {

// The origin is not zero, so mixing up screen and client coordinates gives a wrong fraction:
// client (640, 360) is screen (740, 410) and has to read as 0.5, 0.5.
const ScreenRect kClient = {100, 50, 1380, 770};  // 1280 x 720 at (100, 50)

class InputDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The block belongs to the backend and outlives a test, so it is cleared here and again in
    // TearDown to keep keys or pads from leaking into the next test.
    raw_ = Backend_HeadlessInput();
    memset(raw_, 0, sizeof *raw_);
    // Clearing the block also cleared this flag; left at 0, mouse updates would keep their old
    // fractions instead of reading the cursor.
    raw_->cursorValid = 1;
    g_WindowActive = 1;
    g_OverlayActive = 0;
    g_ScreenClientRect = kClient;
    g_WheelCounter = 0;
    g_WarpPending = 0;
    Input_Init();
    // Devices are looked up after Input_Init, since the table is empty once the layer has been
    // shut down. The three null checks below end the test before its body could use a missing
    // device.
    pad_ = Input_GetDevice(INPUT_DEVICE_GAMEPAD, 0);
    keyboard_ = Input_GetDevice(INPUT_DEVICE_KEYBOARD, 0);
    mouse_ = Input_GetDevice(INPUT_DEVICE_MOUSE, 0);
    ASSERT_NE(pad_, nullptr);
    ASSERT_NE(keyboard_, nullptr);
    ASSERT_NE(mouse_, nullptr);
  }
  void TearDown() override {
    // TableHoldsSixDevicesInOrder shuts the layer down itself, so this can be a second shutdown in
    // a row.
    Input_Shutdown();
    memset(raw_, 0, sizeof *raw_);
    g_WindowActive = 1;
    g_OverlayActive = 0;
  }

  // Fills port 0 only and marks it connected; the device shows the new state after the next
  // Input_UpdateDevice.
  void SetPad(u16 buttons, u8 lt, u8 rt, i16 lx, i16 ly, i16 rx, i16 ry) {
    raw_->padConnected[0] = 1;
    raw_->pads[0] = {buttons, lt, rt, lx, ly, rx, ry};
  }
  // Converts client to screen coordinates with the constant kClient, not g_ScreenClientRect, so a
  // test that changes the global still places the cursor relative to (100, 50). Negative values
  // land left of or above the client area.
  void PlaceCursor(i32 clientX, i32 clientY) {
    raw_->cursorX = kClient.left + clientX;
    raw_->cursorY = kClient.top + clientY;
  }
  // Returns the whole set of pressed rows, so a comparison also fails when a key sets a row too
  // many.
  std::set<u32> KeysDown() const {
    std::set<u32> rows;
    for (u32 i = 0; i < INPUT_KEYBOARD_ELEMENTS; ++i)
      if (Input_IsButtonDown(keyboard_, i)) rows.insert(i);
    return rows;
  }
  // Covers sticks and triggers as well as buttons: a left stick pushed fully right appears here as
  // element 16.
  std::set<u32> PadDown() const {
    std::set<u32> e;
    for (u32 i = 0; i < INPUT_GAMEPAD_ELEMENTS; ++i)
      if (Input_IsButtonDown(pad_, i)) e.insert(i);
    return e;
  }

  BackendRawInput* raw_ = nullptr;
  InputDevice* pad_ = nullptr;
  InputDevice* keyboard_ = nullptr;
  InputDevice* mouse_ = nullptr;
};

TEST_F(InputDevices, TableHoldsSixDevicesInOrder) {
  EXPECT_EQ(g_InputDeviceCount, 6u);
  for (u32 port = 0; port < 4; ++port) {
    InputDevice* d = Input_GetDevice(INPUT_DEVICE_GAMEPAD, port);
    ASSERT_EQ(d, g_InputDevices[port]);
    EXPECT_EQ(d->port, port);
    EXPECT_EQ(d->connected, 0u);
  }
  EXPECT_EQ(keyboard_, g_InputDevices[4]);
  EXPECT_EQ(mouse_, g_InputDevices[5]);
  EXPECT_EQ(Input_CountDevices(INPUT_DEVICE_GAMEPAD), 4u);
  EXPECT_EQ(Input_CountDevices(INPUT_DEVICE_KEYBOARD), 1u);
  EXPECT_EQ(Input_CountDevices(INPUT_DEVICE_MOUSE), 1u);
  EXPECT_EQ(Input_GetDevice(INPUT_DEVICE_GAMEPAD, 4), nullptr);
  EXPECT_EQ(Input_GetDevice(INPUT_DEVICE_MOUSE, 1), nullptr);
  EXPECT_EQ(Input_GetDevice(7, 0), nullptr);
  // Null devices and elements past the end read as nothing.
  EXPECT_EQ(Input_UpdateDevice(nullptr), 0u);
  EXPECT_EQ(Input_IsButtonDown(nullptr, 0), 0u);
  EXPECT_EQ(Input_GetAxis(nullptr, 0), 0.0f);
  EXPECT_EQ(Input_IsConnected(nullptr), 0u);
  // The element count itself is the first index out of range.
  EXPECT_EQ(Input_IsButtonDown(mouse_, INPUT_MOUSE_ELEMENTS), 0u);
  EXPECT_EQ(Input_GetAxis(pad_, INPUT_GAMEPAD_ELEMENTS), 0.0f);
  // Shutdown empties the table, so the device pointers held by the fixture are not used after this
  // line.
  EXPECT_EQ(Input_Shutdown(), 1u);
  EXPECT_EQ(g_InputDeviceCount, 0u);
  EXPECT_EQ(Input_GetDevice(INPUT_DEVICE_KEYBOARD, 0), nullptr);
  EXPECT_EQ(Input_CountDevices(INPUT_DEVICE_GAMEPAD), 0u);
}

TEST_F(InputDevices, SticksUseTheRadialDeadZoneAndScale) {
  // Expected values follow component * (length - zone) / (32767 - zone) / 32768, with the length
  // capped at 32767 and a zone of 7849 on the left, 8689 on the right. For lx = 8000 that is 8000
  // * 151 / 24918 / 32768, about 0.00148. For the full diagonal the length 46340 is capped, the
  // factor becomes 1 and both components survive whole.
  struct Case { i16 lx, ly, rx, ry; float ex, ey, erx, ery; } cases[] = {
      {7849, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},           // on the left dead zone
      {10000, 0, 0, 0, 0.026342f, 0.0f, 0.0f, 0.0f},
      {32767, 0, 0, 0, 0.99998f, 0.0f, 0.0f, 0.0f},
      {-32768, 0, 0, 0, -1.0f, 0.0f, 0.0f, 0.0f},        // length limited, component clamped
      {32767, 32767, 0, 0, 0.99998f, 0.99998f, 0.0f, 0.0f},  // a full diagonal is not 0.707
      {0, 32767, 0, 0, 0.0f, 0.99998f, 0.0f, 0.0f},      // y up stays up
      {0, -20000, 0, 0, 0.0f, -0.29764f, 0.0f, 0.0f},
      {0, 0, 8689, 0, 0.0f, 0.0f, 0.0f, 0.0f},           // the right stick's wider zone
      {0, 0, 8000, 0, 0.0f, 0.0f, 0.0f, 0.0f},
      {8000, 0, 0, 0, 0.0014795f, 0.0f, 0.0f, 0.0f},       // inside the right zone, outside the left
      {0, 0, 0, -32768, 0.0f, 0.0f, 0.0f, -1.0f},
      {5000, 5000, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},        // each axis small, length 7071
      {6000, 6000, 0, 0, 0.0046757f, 0.0046757f, 0.0f, 0.0f},  // length 8485 is outside
  };
  for (const Case& c : cases) {
    SetPad(0, 0, 0, c.lx, c.ly, c.rx, c.ry);
    Input_UpdateDevice(pad_);
    // Elements 16 and 17 are the left stick's x and y, 18 and 19 the right stick's.
    EXPECT_NEAR(Input_GetAxis(pad_, 16), c.ex, 1e-4) << c.lx << "," << c.ly;
    EXPECT_NEAR(Input_GetAxis(pad_, 17), c.ey, 1e-4) << c.lx << "," << c.ly;
    EXPECT_NEAR(Input_GetAxis(pad_, 18), c.erx, 1e-4) << c.rx << "," << c.ry;
    EXPECT_NEAR(Input_GetAxis(pad_, 19), c.ery, 1e-4) << c.rx << "," << c.ry;
    // The tolerance above would accept -32768 / 32767, about -1.00003; this check does not.
    EXPECT_GE(Input_GetAxis(pad_, 16), -1.0f);
  }
  double x, y;
  // The helper works in raw stick units and leaves the scaling to -1..1 to its caller, hence
  // 32767.0 and not 1.0.
  Gamepad_ApplyDeadZone(32767, 32767, 7849, &x, &y);
  EXPECT_DOUBLE_EQ(x, 32767.0) << "at the rim the raw components are kept";
  EXPECT_DOUBLE_EQ(y, 32767.0);
}

TEST_F(InputDevices, ButtonBitsLandOnTheirElements) {
  // Elements do not follow bit order: 0x0010 and 0x0020 come last, as 12 and 13.
  struct Case { u16 bit; u32 element; } cases[] = {
      {0x0001, 0}, {0x0002, 1}, {0x0004, 2}, {0x0008, 3}, {0x0040, 4}, {0x0080, 5}, {0x0100, 6},
      {0x0200, 7}, {0x1000, 8}, {0x2000, 9}, {0x4000, 10}, {0x8000, 11}, {0x0010, 12}, {0x0020, 13},
  };
  for (const Case& c : cases) {
    SetPad(c.bit, 0, 0, 0, 0, 0, 0);
    Input_UpdateDevice(pad_);
    EXPECT_EQ(PadDown(), std::set<u32>{c.element}) << std::hex << c.bit;
    EXPECT_EQ(Input_GetAxis(pad_, c.element), 1.0f);
  }
  // 0xF3FF is the union of the fourteen bits in the table; 0x0400 and 0x0800 have no element
  // there.
  SetPad(0xF3FF, 0, 0, 0, 0, 0, 0);
  Input_UpdateDevice(pad_);
  EXPECT_EQ(PadDown().size(), 14u);
}

TEST_F(InputDevices, TriggersScaleTheirByte) {
  // The axis is the byte over 255, and the trigger counts as pressed from 128 up: 127 gives 0.498
  // and is up, 128 gives 0.502 and is down.
  struct Case { u8 value; float axis; u32 down; } cases[] = {
      {0, 0.0f, 0}, {127, 0.498f, 0}, {128, 0.502f, 1}, {255, 1.0f, 1},
  };
  for (const Case& c : cases) {
    SetPad(0, c.value, c.value, 0, 0, 0, 0);
    Input_UpdateDevice(pad_);
    for (u32 e : {14u, 15u}) {
      EXPECT_NEAR(Input_GetAxis(pad_, e), c.axis, 1e-3) << int(c.value);
      EXPECT_EQ(Input_IsButtonDown(pad_, e), c.down) << int(c.value);
    }
  }
}

TEST_F(InputDevices, PadConnectionFollowsThePollsAndSurvivesSuspension) {
  Input_UpdateDevice(pad_);
  EXPECT_EQ(Input_IsConnected(pad_), 0u);
  // Button bit 0x1000 is element 8, the full left trigger 14 and the left stick's x axis 16, which
  // makes the set expected below.
  SetPad(0x1000, 255, 0, 32767, 0, 0, 0);
  Input_UpdateDevice(pad_);
  EXPECT_EQ(Input_IsConnected(pad_), 1u);
  EXPECT_EQ(PadDown(), (std::set<u32>{8, 14, 16}));
  // Either condition suspends input on its own: the window inactive (0) or the overlay active (1).
  // The flag is set back at the end of each pass so the two are tested apart.
  for (u32* flag : {&g_WindowActive, &g_OverlayActive}) {
    *flag = flag == &g_WindowActive ? 0 : 1;
    raw_->padConnected[0] = 0;  // unplugged meanwhile: not seen while suspended
    Input_UpdateDevice(pad_);
    EXPECT_EQ(PadDown(), std::set<u32>{});
    EXPECT_EQ(Input_GetAxis(pad_, 16), 0.0f);
    EXPECT_EQ(Input_IsConnected(pad_), 1u) << "the connected flag is left alone";
    raw_->padConnected[0] = 1;
    *flag = flag == &g_WindowActive ? 1 : 0;
  }
  // Now the window is active and the overlay is off, so the poll sees the missing pad and clears
  // both the connected flag and the elements.
  raw_->padConnected[0] = 0;
  Input_UpdateDevice(pad_);
  EXPECT_EQ(Input_IsConnected(pad_), 0u);
  EXPECT_EQ(PadDown(), std::set<u32>{});
  // Other ports are their own.
  raw_->padConnected[2] = 1;
  raw_->pads[2].buttons = 0x2000;
  InputDevice* third = Input_GetDevice(INPUT_DEVICE_GAMEPAD, 2);
  Input_UpdateDevice(third);
  EXPECT_EQ(Input_IsConnected(third), 1u);
  EXPECT_EQ(Input_IsButtonDown(third, 9), 1u);
}

TEST_F(InputDevices, DefaultBindingKeysLandOnTheirRows) {
  // A row is an element index of the keyboard device, not a key code. One code may set several
  // rows: 0xBA sets 116 and 134, 0x15 sets 5, 6 and 7.
  struct Case { const char* name; u8 vk; std::set<u32> rows; } cases[] = {
      {"Left Ctrl", 0xA2, {112}}, {"E", 'E', {47}},     {"Space", 0x20, {17}}, {"Return", 0x0D, {3}},
      {"Escape", 0x1B, {12}},     {"Left", 0x25, {22}}, {"Up", 0x26, {23}},    {"Right", 0x27, {24}},
      {"Down", 0x28, {25}},       {"W", 'W', {65}},     {"A", 'A', {43}},      {"S", 'S', {61}},
      {"D", 'D', {46}},           {"0", '0', {33}},     {"F1", 0x70, {86}},    {"Alt", 0x12, {133}},
      {"OEM 1", 0xBA, {116, 134}}, {"OEM 8", 0xDF, {121, 141}}, {"Kana", 0x15, {5, 6, 7}},
      {"OEM clear", 0xFE, {147}},
  };
  for (const Case& c : cases) {
    // Without this the rows of earlier cases would stay pressed and join the set.
    memset(raw_->keys, 0, sizeof raw_->keys);
    raw_->keys[c.vk] = 1;
    Input_UpdateDevice(keyboard_);
    EXPECT_EQ(KeysDown(), c.rows) << c.name;
  }
  memset(raw_->keys, 0, sizeof raw_->keys);
  Input_UpdateDevice(keyboard_);
  EXPECT_EQ(KeysDown(), std::set<u32>{});
}

TEST_F(InputDevices, AltGrNeverReadsAsLeftCtrl) {
  // Code 0xA2 alone sets row 112, but together with 0xA5 it is dropped and row 115 alone is
  // reported.
  struct Case { bool leftCtrl, rightAlt; std::set<u32> rows; } cases[] = {
      {true, true, {115}},
      {false, true, {115}},
      {true, false, {112}},
  };
  for (const Case& c : cases) {
    memset(raw_->keys, 0, sizeof raw_->keys);
    raw_->keys[0xA2] = c.leftCtrl;
    raw_->keys[0xA5] = c.rightAlt;
    Input_UpdateDevice(keyboard_);
    EXPECT_EQ(KeysDown(), c.rows) << c.leftCtrl << c.rightAlt;
  }
}

TEST_F(InputDevices, SuspendedKeyboardReadsReleased) {
  raw_->keys[0x20] = 1;
  raw_->keys[0x41] = 1;
  for (u32* flag : {&g_WindowActive, &g_OverlayActive}) {
    // The raw keys stay set throughout, so this poll in the second pass also shows that held keys
    // come back once a suspension ends.
    Input_UpdateDevice(keyboard_);
    EXPECT_EQ(KeysDown(), (std::set<u32>{17, 43}));
    *flag = flag == &g_WindowActive ? 0 : 1;
    Input_UpdateDevice(keyboard_);
    EXPECT_EQ(KeysDown(), std::set<u32>{});
    *flag = flag == &g_WindowActive ? 1 : 0;
  }
}

TEST_F(InputDevices, MousePositionIsAFractionOfTheClientArea) {
  // Fractions are x / 1280 and y / 720, clamped to 0..1. The buttons need the cursor inside: (640,
  // 721) is one pixel too low, so y clamps to 1.0 and the buttons read as up.
  struct Case { i32 x, y; float fx, fy; bool inside; } cases[] = {
      {640, 360, 0.5f, 0.5f, true},
      {0, 0, 0.0f, 0.0f, true},         // bounds included
      {1280, 720, 1.0f, 1.0f, true},
      {-10, 360, 0.0f, 0.5f, false},    // 10 pixels left of the client area
      {640, 721, 0.5f, 1.0f, false},
      {2000, -300, 1.0f, 0.0f, false},
  };
  // All three button bits are held for the whole loop, so any change in the buttons comes from the
  // position.
  raw_->mouseButtons = 7;
  for (const Case& c : cases) {
    PlaceCursor(c.x, c.y);
    Input_UpdateDevice(mouse_);
    EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 0), c.fx) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 1), c.fy) << c.x << "," << c.y;
    for (u32 b = 2; b <= 4; ++b) EXPECT_EQ(Input_IsButtonDown(mouse_, b), c.inside ? 1u : 0u) << c.x << "," << c.y;
  }
  // Bits 1, 2 and 4 map to elements 2, 3 and 4, after the two position axes.
  struct Bits { u32 buttons; std::set<u32> down; } bits[] = {{1, {2}}, {2, {3}}, {4, {4}}, {0, {}}};
  PlaceCursor(10, 10);
  for (const Bits& b : bits) {
    raw_->mouseButtons = b.buttons;
    Input_UpdateDevice(mouse_);
    std::set<u32> down;
    for (u32 e = 2; e <= 4; ++e)
      if (Input_IsButtonDown(mouse_, e)) down.insert(e);
    EXPECT_EQ(down, b.down) << b.buttons;
  }
}

TEST_F(InputDevices, WheelKeepsTheLastInsideValueOutside) {
  PlaceCursor(100, 100);
  g_WheelCounter = 3;
  Input_UpdateDevice(mouse_);
  // Element 5 is the counter's value as it stands, neither scaled nor clamped to 1.
  EXPECT_EQ(Input_GetAxis(mouse_, 5), 3.0f);
  g_WheelCounter = -2;
  PlaceCursor(-50, 100);
  Input_UpdateDevice(mouse_);
  EXPECT_EQ(Input_GetAxis(mouse_, 5), 3.0f) << "outside: the last inside value";
  PlaceCursor(50, 100);
  Input_UpdateDevice(mouse_);
  EXPECT_EQ(Input_GetAxis(mouse_, 5), -2.0f);
}

TEST_F(InputDevices, SuspendedMouseKeepsPositionAndWheelAndReleasesButtons) {
  raw_->mouseButtons = 1;
  g_WheelCounter = 5;
  PlaceCursor(320, 180);
  Input_UpdateDevice(mouse_);
  ASSERT_EQ(Input_IsButtonDown(mouse_, 2), 1u);
  for (u32* flag : {&g_WindowActive, &g_OverlayActive}) {
    *flag = flag == &g_WindowActive ? 0 : 1;
    // If a suspended poll read these, the axes would become 0.78125 and 0.8333 and the wheel 9,
    // instead of the 0.25, 0.25 and 5 kept from the last active poll.
    PlaceCursor(1000, 600);
    g_WheelCounter = 9;
    Input_UpdateDevice(mouse_);
    EXPECT_EQ(Input_IsButtonDown(mouse_, 2), 0u);
    EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 0), 0.25f);
    EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 1), 0.25f);
    EXPECT_EQ(Input_GetAxis(mouse_, 5), 5.0f);
    *flag = flag == &g_WindowActive ? 1 : 0;
    PlaceCursor(320, 180);
    g_WheelCounter = 5;
  }
}

TEST_F(InputDevices, FailedCursorQueryKeepsFractionsAndReadsButtons) {
  PlaceCursor(320, 540);
  Input_UpdateDevice(mouse_);
  raw_->cursorValid = 0;
  // Used by mistake, this position would clamp x to 0 and, being outside, release the button.
  raw_->cursorX = -5000;
  raw_->mouseButtons = 4;
  g_WheelCounter = 1;
  Input_UpdateDevice(mouse_);
  EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 0), 0.25f);
  EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 1), 0.75f);
  EXPECT_EQ(Input_IsButtonDown(mouse_, 4), 1u);
  EXPECT_EQ(Input_GetAxis(mouse_, 5), 1.0f);
  // A client area of no size cannot place the cursor either.
  raw_->cursorValid = 1;
  PlaceCursor(0, 0);
  // Width and height are both 0, so a fraction would need a division by zero; the old fractions
  // have to stay.
  g_ScreenClientRect = {100, 50, 100, 50};
  Input_UpdateDevice(mouse_);
  EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 0), 0.25f);
  EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 1), 0.75f);
}

TEST_F(InputDevices, PendingWarpIsAppliedBeforeThePositionIsRead) {
  PlaceCursor(0, 0);
  g_WarpPending = 1;
  // The warp target is in screen coordinates: client (960, 180) gives 960 / 1280 = 0.75 and 180 /
  // 720 = 0.25 within the same update.
  g_WarpX = kClient.left + 960;
  g_WarpY = kClient.top + 180;
  Input_UpdateDevice(mouse_);
  EXPECT_EQ(g_WarpPending, 0u);
  EXPECT_EQ(raw_->cursorX, kClient.left + 960);
  EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 0), 0.75f);
  EXPECT_FLOAT_EQ(Input_GetAxis(mouse_, 1), 0.25f);
  // Applied even while suspended.
  g_WindowActive = 0;
  g_WarpPending = 1;
  g_WarpX = 7;
  Input_UpdateDevice(mouse_);
  EXPECT_EQ(g_WarpPending, 0u);
  EXPECT_EQ(raw_->cursorX, 7);
}

}  // namespace
