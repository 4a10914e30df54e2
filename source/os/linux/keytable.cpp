// The 148-row key table. The row number is the engine key code that
// config_game.ini binds; each row reads one Windows-style virtual key, and a
// few keys appear in more than one row.
#include "source/os/linux/input.h"

#define KEY_ROW(vk, row) {vk, (row) + 1}

const KeyTableRow g_KeyTable[INPUT_KEYBOARD_ELEMENTS] = {
    KEY_ROW(0x08, 0),   // Backspace
    KEY_ROW(0x09, 1),   // Tab
    KEY_ROW(0x0C, 2),   // Clear
    KEY_ROW(0x0D, 3),   // Return
    KEY_ROW(0x13, 4),   // Pause
    KEY_ROW(0x15, 5),   // Kana / Hangul
    KEY_ROW(0x15, 6),
    KEY_ROW(0x15, 7),
    KEY_ROW(0x17, 8),   // Junja
    KEY_ROW(0x18, 9),   // Final
    KEY_ROW(0x19, 10),  // Hanja / Kanji
    KEY_ROW(0x19, 11),
    KEY_ROW(0x1B, 12),  // Escape
    KEY_ROW(0x1C, 13),  // Convert
    KEY_ROW(0x1D, 14),  // Nonconvert
    KEY_ROW(0x1E, 15),  // Accept
    KEY_ROW(0x1F, 16),  // Mode change
    KEY_ROW(0x20, 17),  // Space
    KEY_ROW(0x21, 18),  // Page Up
    KEY_ROW(0x22, 19),  // Page Down
    KEY_ROW(0x23, 20),  // End
    KEY_ROW(0x24, 21),  // Home
    KEY_ROW(0x25, 22),  // Left
    KEY_ROW(0x26, 23),  // Up
    KEY_ROW(0x27, 24),  // Right
    KEY_ROW(0x28, 25),  // Down
    KEY_ROW(0x29, 26),  // Select
    KEY_ROW(0x2A, 27),  // Print
    KEY_ROW(0x2B, 28),  // Execute
    KEY_ROW(0x2C, 29),  // Print Screen
    KEY_ROW(0x2D, 30),  // Insert
    KEY_ROW(0x2E, 31),  // Delete
    KEY_ROW(0x2F, 32),  // Help
    KEY_ROW(0x30, 33), KEY_ROW(0x31, 34), KEY_ROW(0x32, 35), KEY_ROW(0x33, 36), KEY_ROW(0x34, 37),
    KEY_ROW(0x35, 38), KEY_ROW(0x36, 39), KEY_ROW(0x37, 40), KEY_ROW(0x38, 41), KEY_ROW(0x39, 42),
    KEY_ROW(0x41, 43), KEY_ROW(0x42, 44), KEY_ROW(0x43, 45), KEY_ROW(0x44, 46), KEY_ROW(0x45, 47),
    KEY_ROW(0x46, 48), KEY_ROW(0x47, 49), KEY_ROW(0x48, 50), KEY_ROW(0x49, 51), KEY_ROW(0x4A, 52),
    KEY_ROW(0x4B, 53), KEY_ROW(0x4C, 54), KEY_ROW(0x4D, 55), KEY_ROW(0x4E, 56), KEY_ROW(0x4F, 57),
    KEY_ROW(0x50, 58), KEY_ROW(0x51, 59), KEY_ROW(0x52, 60), KEY_ROW(0x53, 61), KEY_ROW(0x54, 62),
    KEY_ROW(0x55, 63), KEY_ROW(0x56, 64), KEY_ROW(0x57, 65), KEY_ROW(0x58, 66), KEY_ROW(0x59, 67),
    KEY_ROW(0x5A, 68),
    KEY_ROW(0x5F, 69),  // Sleep
    KEY_ROW(0x60, 70), KEY_ROW(0x61, 71), KEY_ROW(0x62, 72), KEY_ROW(0x63, 73), KEY_ROW(0x64, 74),
    KEY_ROW(0x65, 75), KEY_ROW(0x66, 76), KEY_ROW(0x67, 77), KEY_ROW(0x68, 78), KEY_ROW(0x69, 79),
    KEY_ROW(0x6A, 80),  // numeric pad multiply
    KEY_ROW(0x6B, 81),  // add
    KEY_ROW(0x6C, 82),  // separator
    KEY_ROW(0x6D, 83),  // subtract
    KEY_ROW(0x6E, 84),  // decimal point
    KEY_ROW(0x6F, 85),  // divide
    KEY_ROW(0x70, 86), KEY_ROW(0x71, 87), KEY_ROW(0x72, 88), KEY_ROW(0x73, 89), KEY_ROW(0x74, 90),
    KEY_ROW(0x75, 91), KEY_ROW(0x76, 92), KEY_ROW(0x77, 93), KEY_ROW(0x78, 94), KEY_ROW(0x79, 95),
    KEY_ROW(0x7A, 96), KEY_ROW(0x7B, 97), KEY_ROW(0x7C, 98), KEY_ROW(0x7D, 99), KEY_ROW(0x7E, 100),
    KEY_ROW(0x7F, 101), KEY_ROW(0x80, 102), KEY_ROW(0x81, 103), KEY_ROW(0x82, 104), KEY_ROW(0x83, 105),
    KEY_ROW(0x84, 106), KEY_ROW(0x85, 107), KEY_ROW(0x86, 108), KEY_ROW(0x87, 109),  // F1..F24
    KEY_ROW(0xA0, 110),  // Left Shift
    KEY_ROW(0xA1, 111),  // Right Shift
    KEY_ROW(0xA2, 112),  // Left Ctrl
    KEY_ROW(0xA3, 113),  // Right Ctrl
    KEY_ROW(0xA4, 114),  // Left Alt
    KEY_ROW(0xA5, 115),  // Right Alt
    KEY_ROW(0xBA, 116),  // OEM 1
    KEY_ROW(0xBB, 117),  // OEM plus
    KEY_ROW(0xBE, 118),  // OEM period
    KEY_ROW(0xBC, 119),  // OEM comma
    KEY_ROW(0xBD, 120),  // OEM minus
    KEY_ROW(0xDF, 121),  // OEM 8
    KEY_ROW(0xC0, 122),  // OEM 3
    KEY_ROW(0xBF, 123),  // OEM 2
    KEY_ROW(0xDC, 124),  // OEM 5
    KEY_ROW(0xDB, 125),  // OEM 4
    KEY_ROW(0xDD, 126),  // OEM 6
    KEY_ROW(0xDE, 127),  // OEM 7
    KEY_ROW(0x14, 128),  // Caps Lock
    KEY_ROW(0x90, 129),  // Num Lock
    KEY_ROW(0x91, 130),  // Scroll Lock
    KEY_ROW(0x5B, 131),  // Left Windows
    KEY_ROW(0x5C, 132),  // Right Windows
    KEY_ROW(0x12, 133),  // Alt
    KEY_ROW(0xBA, 134), KEY_ROW(0xBF, 135), KEY_ROW(0xC0, 136), KEY_ROW(0xDB, 137), KEY_ROW(0xDC, 138),
    KEY_ROW(0xDD, 139), KEY_ROW(0xDE, 140), KEY_ROW(0xDF, 141),
    KEY_ROW(0xE2, 142),  // OEM 102
    KEY_ROW(0xBB, 143), KEY_ROW(0xBC, 144), KEY_ROW(0xBD, 145), KEY_ROW(0xBE, 146),
    KEY_ROW(0xFE, 147),  // OEM clear
};

static_assert(sizeof(g_KeyTable) / sizeof(g_KeyTable[0]) == 148, "key table has 148 rows");
