// SDL keyboard state to Windows-style virtual keys. Letters and digits
// follow the layout (the key that types 'a' is VK 'A'); punctuation keys sit
// where a US keyboard has them; keys a Linux keyboard does not have read 0.
#include "source/os/linux/desktop.h"

// The two range tests come before the array read, so SDL_SCANCODE_UNKNOWN and codes at or past
// count read as up instead of indexing outside state.
static u32 Keys_Down(const u8* state, int count, SDL_Scancode code) {
  return code > SDL_SCANCODE_UNKNOWN && code < count && state[code] ? 1u : 0u;
}

// The key that types `key` in the current layout, or the key at the US
// position when no key of the layout types it.
static u32 Keys_KeycodeDown(const u8* state, int count, SDL_Keycode key, SDL_Scancode usPosition) {
  // On a French layout, for example, SDLK_a resolves to the key at the US Q position, so that is
  // the entry of state that gets read.
  SDL_Scancode code = SDL_GetScancodeFromKey(key);
  return Keys_Down(state, count, code != SDL_SCANCODE_UNKNOWN ? code : usPosition);
}

// One virtual key and up to three physical keys that can hold it down. Slots left out of an
// initializer are zero, which is SDL_SCANCODE_UNKNOWN, and Keys_Down reads that as up.
struct VirtualKeyScancodes {
  u8 virtualKey;
  SDL_Scancode codes[3];
};

// Each virtual key has a single row, because the lookup stops at the first match. A physical key
// may serve several rows: left Shift answers both 0x10, which takes either side, and 0xA0, which
// takes the left one alone.
static const VirtualKeyScancodes s_Fixed[] = {
    {0x08, {SDL_SCANCODE_BACKSPACE}},
    {0x09, {SDL_SCANCODE_TAB}},
    {0x0C, {SDL_SCANCODE_CLEAR}},
    {0x0D, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RETURN2}},
    {0x10, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
    {0x11, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}},
    {0x12, {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, SDL_SCANCODE_MODE}},
    {0x13, {SDL_SCANCODE_PAUSE}},
    {0x14, {SDL_SCANCODE_CAPSLOCK}},
    {0x15, {SDL_SCANCODE_LANG1}},
    {0x19, {SDL_SCANCODE_LANG2}},
    {0x1B, {SDL_SCANCODE_ESCAPE}},
    {0x1C, {SDL_SCANCODE_INTERNATIONAL4}},
    {0x1D, {SDL_SCANCODE_INTERNATIONAL5}},
    {0x20, {SDL_SCANCODE_SPACE}},
    {0x21, {SDL_SCANCODE_PAGEUP}},
    {0x22, {SDL_SCANCODE_PAGEDOWN}},
    {0x23, {SDL_SCANCODE_END}},
    {0x24, {SDL_SCANCODE_HOME}},
    {0x25, {SDL_SCANCODE_LEFT}},
    {0x26, {SDL_SCANCODE_UP}},
    {0x27, {SDL_SCANCODE_RIGHT}},
    {0x28, {SDL_SCANCODE_DOWN}},
    {0x29, {SDL_SCANCODE_SELECT}},
    {0x2B, {SDL_SCANCODE_EXECUTE}},
    {0x2C, {SDL_SCANCODE_PRINTSCREEN}},
    {0x2D, {SDL_SCANCODE_INSERT}},
    {0x2E, {SDL_SCANCODE_DELETE}},
    {0x2F, {SDL_SCANCODE_HELP}},
    {0x5B, {SDL_SCANCODE_LGUI}},
    {0x5C, {SDL_SCANCODE_RGUI}},
    {0x5D, {SDL_SCANCODE_APPLICATION}},
    {0x5F, {SDL_SCANCODE_SLEEP}},
    {0x60, {SDL_SCANCODE_KP_0}},
    {0x61, {SDL_SCANCODE_KP_1}},
    {0x62, {SDL_SCANCODE_KP_2}},
    {0x63, {SDL_SCANCODE_KP_3}},
    {0x64, {SDL_SCANCODE_KP_4}},
    {0x65, {SDL_SCANCODE_KP_5}},
    {0x66, {SDL_SCANCODE_KP_6}},
    {0x67, {SDL_SCANCODE_KP_7}},
    {0x68, {SDL_SCANCODE_KP_8}},
    {0x69, {SDL_SCANCODE_KP_9}},
    {0x6A, {SDL_SCANCODE_KP_MULTIPLY}},
    {0x6B, {SDL_SCANCODE_KP_PLUS}},
    {0x6C, {SDL_SCANCODE_KP_COMMA}},
    {0x6D, {SDL_SCANCODE_KP_MINUS}},
    {0x6E, {SDL_SCANCODE_KP_PERIOD}},
    {0x6F, {SDL_SCANCODE_KP_DIVIDE}},
    {0x90, {SDL_SCANCODE_NUMLOCKCLEAR}},
    {0x91, {SDL_SCANCODE_SCROLLLOCK}},
    {0xA0, {SDL_SCANCODE_LSHIFT}},
    {0xA1, {SDL_SCANCODE_RSHIFT}},
    {0xA2, {SDL_SCANCODE_LCTRL}},
    {0xA3, {SDL_SCANCODE_RCTRL}},
    {0xA4, {SDL_SCANCODE_LALT}},
    {0xA5, {SDL_SCANCODE_RALT, SDL_SCANCODE_MODE}},  // AltGr
    {0xBA, {SDL_SCANCODE_SEMICOLON}},
    {0xBB, {SDL_SCANCODE_EQUALS}},
    {0xBC, {SDL_SCANCODE_COMMA}},
    {0xBD, {SDL_SCANCODE_MINUS}},
    {0xBE, {SDL_SCANCODE_PERIOD}},
    {0xBF, {SDL_SCANCODE_SLASH}},
    {0xC0, {SDL_SCANCODE_GRAVE}},
    {0xDB, {SDL_SCANCODE_LEFTBRACKET}},
    {0xDC, {SDL_SCANCODE_BACKSLASH}},
    {0xDD, {SDL_SCANCODE_RIGHTBRACKET}},
    {0xDE, {SDL_SCANCODE_APOSTROPHE}},
    {0xE2, {SDL_SCANCODE_NONUSBACKSLASH}},
};

// Letters, digits and function keys are computed from their ranges; other values are searched for
// in s_Fixed. The ranges and the table do not overlap, so the order of the tests does not affect
// the result.
u32 DesktopKeys_IsVirtualKeyDown(const u8* state, int count, u32 vk) {
  if (!state) return 0;
  // Virtual keys use capital letters while SDL keycodes use small ones, so the offset carries
  // over: 'C' is 2 past 'A' and gives SDLK_c, with SDL_SCANCODE_C as the fallback.
  if (vk >= 'A' && vk <= 'Z')
    return Keys_KeycodeDown(state, count, static_cast<SDL_Keycode>(SDLK_a + (vk - 'A')),
                            static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - 'A')));
  // Keycodes run from 0 to 9, but SDL scancodes run from 1 to 9 with 0 after them. So '7' becomes
  // SDL_SCANCODE_1 + 6, and '0' needs its own case.
  if (vk >= '0' && vk <= '9')
    return Keys_KeycodeDown(state, count, static_cast<SDL_Keycode>(SDLK_0 + (vk - '0')),
                            vk == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (vk - '1')));
  if (vk >= 0x70 && vk <= 0x7B) return Keys_Down(state, count, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - 0x70)));
  // SDL numbers F13 to F24 in a separate run from F1 to F12, so this range needs its own base:
  // 0x7C gives F13 and 0x87 gives F24.
  if (vk >= 0x7C && vk <= 0x87)
    return Keys_Down(state, count, static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + (vk - 0x7C)));
  for (const VirtualKeyScancodes& row : s_Fixed) {
    if (row.virtualKey != vk) continue;
    // One held key is enough, so either Shift satisfies 0x10.
    for (SDL_Scancode code : row.codes)
      if (Keys_Down(state, count, code)) return 1;
    return 0;
  }
  return 0;
}
