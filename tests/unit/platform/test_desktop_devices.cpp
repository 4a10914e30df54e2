/*
 * Checks how desktop input is translated into the Windows-style values the game reads. Key tests
 * build an SDL key state by hand and ask for one virtual key at a time, including keys that have
 * no counterpart. The pad test feeds raw controller axes through DesktopPads_Convert and compares
 * every field of the result. No window or device is needed.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "source/os/linux/desktop_devices.h"

// USB HID usage ids, the numbering of SDL's key state.
enum : u32 {
  HID_A = 4, HID_Q = 20, HID_1 = 30, HID_0 = 39, HID_RETURN = 40, HID_ESCAPE = 41, HID_MINUS = 45,
  HID_EQUALS = 46, HID_LEFTBRACKET = 47, HID_BACKSLASH = 49, HID_SEMICOLON = 51, HID_APOSTROPHE = 52,
  HID_GRAVE = 53, HID_COMMA = 54, HID_PERIOD = 55, HID_SLASH = 56, HID_F1 = 58, HID_F12 = 69, HID_KP_ENTER = 88,
  HID_KP_0 = 98, HID_NONUSBACKSLASH = 100, HID_F13 = 104, HID_F24 = 115, HID_LCTRL = 224, HID_LSHIFT = 225,
  HID_LALT = 226, HID_RALT = 230, HID_MODE = 257,
};

// Builds a state in which only the listed keys are down. It has 512 entries because HID_MODE is
// 257 and would not fit in 256.
static u32 Down(std::initializer_list<u32> pressed, u32 vk) {
  u8 state[512] = {};
  for (u32 code : pressed) state[code] = 1;
  return DesktopKeys_IsVirtualKeyDown(state, 512, vk);
}

TEST(DesktopKeymap, KeysReadAsTheirVirtualKeys) {
  struct Case {
    std::initializer_list<u32> pressed;
    u32 vk;
    u32 down;
  } cases[] = {
      {{HID_RETURN}, 0x0D, 1},      {{HID_KP_ENTER}, 0x0D, 1},   {{HID_ESCAPE}, 0x1B, 1},
      {{HID_A}, 'A', 1},            {{HID_Q}, 'Q', 1},           {{HID_1}, '1', 1},
      {{HID_0}, '0', 1},            {{HID_F1}, 0x70, 1},         {{HID_F12}, 0x7B, 1},
      {{HID_F13}, 0x7C, 1},         {{HID_F24}, 0x87, 1},        {{HID_KP_0}, 0x60, 1},
      {{HID_LALT}, 0x12, 1},        {{HID_LALT}, 0xA4, 1},       {{HID_LALT}, 0xA5, 0},
      {{HID_RALT}, 0x12, 1},        {{HID_RALT}, 0xA5, 1},       {{HID_RALT}, 0xA4, 0},
      {{HID_MODE}, 0xA5, 1},        {{HID_RALT}, 0xA2, 0},       {{HID_LCTRL}, 0xA2, 1},
      {{HID_LSHIFT}, 0x10, 1},      {{HID_SEMICOLON}, 0xBA, 1},  {{HID_EQUALS}, 0xBB, 1},
      {{HID_COMMA}, 0xBC, 1},       {{HID_MINUS}, 0xBD, 1},      {{HID_PERIOD}, 0xBE, 1},
      {{HID_SLASH}, 0xBF, 1},       {{HID_GRAVE}, 0xC0, 1},      {{HID_LEFTBRACKET}, 0xDB, 1},
      {{HID_BACKSLASH}, 0xDC, 1},   {{HID_APOSTROPHE}, 0xDE, 1}, {{HID_NONUSBACKSLASH}, 0xE2, 1},
      {{HID_A}, 'B', 0},            {{}, 0x0D, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Down(c.pressed, c.vk), c.down) << "vk 0x" << std::hex << c.vk;
}

TEST(DesktopKeymap, KeysWithoutALinuxKeyReadReleased) {
  u8 state[512];
  // With every key down, a zero can only mean that the virtual key has no match.
  for (u8& s : state) s = 1;
  for (u32 vk : {0x17u, 0x18u, 0x1Eu, 0x1Fu, 0x2Au, 0xDFu, 0xFEu, 0x00u, 0xFFu})
    EXPECT_EQ(DesktopKeys_IsVirtualKeyDown(state, 512, vk), 0u) << std::hex << vk;
  EXPECT_EQ(DesktopKeys_IsVirtualKeyDown(nullptr, 0, 0x0D), 0u);
}

#include "source/os/linux/backend.h"

TEST(DesktopPads, ControllerAxesBecomeXInputSticksAndTriggers) {
  // Triggers go from 0..32767 to 0..255, rounded down: 16384 * 255 / 32767 is 127.5 and gives 127,
  // and negative values give 0. The y axes change sign, and -32768 becomes 32767 because +32768
  // does not fit in 16 bits.
  struct Case {
    i16 axes[DESKTOP_PAD_AXES];  // lx, ly (down), rx, ry (down), lt, rt
    BackendPadState expect;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {0x1000, 0, 0, 0, 0, 0, 0}},
      {{32767, -32768, -32768, 32767, 32767, 16384}, {0x1000, 255, 127, 32767, 32767, -32768, -32767}},
      {{-100, 100, 5, -5, -1, 128}, {0x1000, 0, 0, -100, -100, 5, 5}},
  };
  for (const Case& c : cases) {
    BackendPadState out = {};
    DesktopPads_Convert(0x1000, c.axes, &out);
    EXPECT_EQ(out.buttons, c.expect.buttons);
    EXPECT_EQ(out.leftX, c.expect.leftX);
    EXPECT_EQ(out.leftY, c.expect.leftY) << "y grows upwards";
    EXPECT_EQ(out.rightX, c.expect.rightX);
    EXPECT_EQ(out.rightY, c.expect.rightY);
    EXPECT_EQ(out.leftTrigger, c.expect.leftTrigger);
    EXPECT_EQ(out.rightTrigger, c.expect.rightTrigger);
  }
}
