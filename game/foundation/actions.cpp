// Action_Init reads the bindings; Action_Poll builds g_Input each frame from
// the first connected pad and the bindings, under one of three rule sets:
// free flight (zone play and the credits), menus, and the minigames.
#include "game/foundation/actions.h"

#include <cstring>

#include "game/foundation/touch.h"
#include "game/frontend/game.h"
#include "game/zone/zone.h"
#include "source/os/linux/file.h"
#include "source/os/linux/input.h"
#include "source/os/linux/trace.h"

// Builds one InputState a frame from the first connected pad and the bound keys and mouse buttons.
// Action_Init has to run first, because it fills the binding tables and starts the input devices.
// Action_Poll then moves last frame's g_Input to g_InputPrev, reads the pad into a cleared g_Input
// and merges keyboard and mouse on top, so callers find a new press by comparing the two.
// g_PadWasUsed changes along the way to tell whether the pad or another device acted last. This
// table gives both the ini keys and the lookup names, so its order must match ActionIndex.
const char g_ActionNames[ACTION_COUNT][ACTION_NAME_SIZE] = {
    "fire", "boost", "teleport", "bomb", "map", "drop_teleport", "l_up", "l_down",
    "l_left", "l_right", "r_up", "r_down", "r_left", "r_right", "back", "start",
};

// Starts unbound rather than zero because 0 is a valid device code.
ActionBindings g_KeyboardBindings = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
ActionBindings g_MouseBindings = {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
InputState g_Input;
InputState g_InputPrev;
// Set to 1 by pad input, and back to 0 by a binding in free flight or by touch movement.
i32 g_PadWasUsed = 1;
// Nonzero keeps the pad out of g_Input, although Action_PollDevices still updates the device.
i32 g_XpadderMode = 0;

// Bindings when there is no config_game.ini.
static const i32 k_DefaultKeys[ACTION_COUNT] = {112, 110, 17, 111, 47, 59, 65, 61, 43, 46, 51, 52, 53, 54, 31, 12};
// In ActionIndex order: only fire (2) and bomb (4) have a mouse button by default.
static const i32 k_DefaultMouse[ACTION_COUNT] = {2, -1, -1, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

enum { ACTION_MISSING = 2147483647 };

// The four stick axes are consecutive from PAD_LEFT_X, so Action_ReadPad reads elements 16 to 19.
enum PadElement {
  PAD_UP = 0, PAD_DOWN = 1, PAD_LEFT = 2, PAD_RIGHT = 3, PAD_LEFT_SHOULDER = 6, PAD_RIGHT_SHOULDER = 7,
  PAD_A = 8, PAD_B = 9, PAD_X = 10, PAD_Y = 11, PAD_START = 12, PAD_BACK = 13,
  PAD_LEFT_TRIGGER = 14, PAD_RIGHT_TRIGGER = 15, PAD_LEFT_X = 16,
};

static const float k_StickFull = 12.8f;

// A section's codes; a missing key or empty value, or a code the device does
// not have, leaves the action unbound.
static void Action_ReadSection(const char* path, const char* section, i32 elementCount, ActionBindings* out) {
  for (i32 i = 0; i < ACTION_COUNT; ++i) {
    u32 value = ACTION_MISSING;
    Ini_ReadInt(path, section, g_ActionNames[i], &value);
    i32 code = (i32)value;
    // A code above the signed range turns negative in the cast and so ends up unbound too.
    out->codes[i] = code == ACTION_MISSING || code < 0 || code >= elementCount ? ACTION_UNBOUND : code;
  }
}

void Action_Init(void) {
  char path[FILE_PATH_MAX];
  // The defaults apply only when there is no file at all. An existing file that lacks a key leaves
  // that action unbound.
  bool haveFile = UserPath_Build("config_game.ini", path, sizeof path) == USERPATH_OK && File_Exists(path);
  for (i32 i = 0; i < ACTION_COUNT; ++i) g_KeyboardBindings.codes[i] = g_MouseBindings.codes[i] = ACTION_UNBOUND;
  if (haveFile) {
    Action_ReadSection(path, "mouse", INPUT_MOUSE_ELEMENTS, &g_MouseBindings);
    Action_ReadSection(path, "keyboard", INPUT_KEYBOARD_ELEMENTS, &g_KeyboardBindings);
    u32 xpadder = (u32)g_XpadderMode;
    Ini_ReadInt(path, "input", "xpadder", &xpadder);
    g_XpadderMode = (i32)xpadder;
  } else {
    memcpy(g_KeyboardBindings.codes, k_DefaultKeys, sizeof k_DefaultKeys);
    memcpy(g_MouseBindings.codes, k_DefaultMouse, sizeof k_DefaultMouse);
    g_XpadderMode = 0;
  }
  // Both frames start empty, so the first poll compares against no stale press.
  g_Input = {};
  g_InputPrev = {};
  Input_Init();
}

static i32 Action_IndexOf(const char* name) {
  for (i32 i = 0; i < ACTION_COUNT; ++i)
    if (strcmp(g_ActionNames[i], name) == 0) return i;
  return -1;
}

// An unknown or null name counts as not held. Unbound codes must be skipped, since -1 cast to u32
// would become a huge button index. The result is exactly 0 or 1 because the poll multiplies it by
// the stick range.
i32 Action_IsBindingDown(const InputDevice* keyboard, const InputDevice* mouse, const char* name) {
  i32 i = name ? Action_IndexOf(name) : -1;
  if (i < 0) return 0;
  u32 down = 0;
  if (g_KeyboardBindings.codes[i] >= 0) down = Input_IsButtonDown(keyboard, (u32)g_KeyboardBindings.codes[i]);
  if (g_MouseBindings.codes[i] >= 0) down |= Input_IsButtonDown(mouse, (u32)g_MouseBindings.codes[i]);
  return down ? 1 : 0;
}

// Compares exactly, without a dead zone, so even a tiny axis value differs from the cleared state.
i32 Action_StateChanged(const InputState* a, const InputState* b) {
  // Axes compare as floats, so a NaN always counts as a change.
  bool axes = a->lx != b->lx || a->ly != b->ly || a->rx != b->rx || a->ry != b->ry;
  bool flags = a->left != b->left || a->right != b->right || a->up != b->up || a->down != b->down ||
               a->map != b->map || a->boost != b->boost || a->back != b->back || a->start != b->start ||
               a->drop_teleport != b->drop_teleport || a->teleport != b->teleport || a->fire != b->fire ||
               a->bomb != b->bomb;
  return axes || flags ? 1 : 0;
}

i32 Action_PadWasUsed(void) { return g_PadWasUsed; }
i32 Action_IsXpadderMode(void) { return g_XpadderMode; }

// Clamps at 0.6 so that full output comes at 60% of the axis range: 0.3 gives 6.4, and 0.6 or more
// gives about 12.8.
static float Action_PadAxis(const InputDevice* pad, u32 element) {
  float v = Input_GetAxis(pad, element);
  if (v > 0.6f) v = 0.6f;
  if (v < -0.6f) v = -0.6f;
  return v * 1.6666666f * k_StickFull;
}

static void Action_ReadPad(const InputDevice* pad) {
  InputState& in = g_Input;
  in.lx = Action_PadAxis(pad, PAD_LEFT_X);
  in.ly = Action_PadAxis(pad, PAD_LEFT_X + 1);
  in.rx = Action_PadAxis(pad, PAD_LEFT_X + 2);
  in.ry = Action_PadAxis(pad, PAD_LEFT_X + 3);
  auto down = [pad](u32 e) { return (i32)Input_IsButtonDown(pad, e); };
  in.fire = down(PAD_A);
  in.bomb = down(PAD_B);
  in.teleport = down(PAD_X);
  in.drop_teleport = down(PAD_Y);
  in.left = down(PAD_LEFT);
  in.right = down(PAD_RIGHT);
  in.up = down(PAD_UP);
  in.down = down(PAD_DOWN);
  in.map = down(PAD_LEFT_SHOULDER) | down(PAD_LEFT_TRIGGER);
  in.boost = down(PAD_RIGHT_SHOULDER) | down(PAD_RIGHT_TRIGGER);
  in.back = down(PAD_BACK);
  in.start = down(PAD_START);
}

// Zone play that is paused or has either countdown running falls under the menu rules instead.
static bool Action_InFreeFlight(void) {
  if (g_GameState == 14) return true;
  return g_GameState == 1 && g_BriefingCountdown == 0 && g_ZoneCompleteCountdown == 0 && g_Paused == 0;
}

// A minigame is in play in its play phase or round state.
static bool Action_MinigameInPlay(void) {
  // The default case serves states 45 to 47, as the caller asks only for 42 to 47. State 42 is in
  // play at round state 0, the others there at 1.
  switch (g_GameState) {
    case 42: return Frontend_GetRoundState() == 0;
    case 43:
    case 44: return Frontend_GetPhase() == 1;
    default: return Frontend_GetRoundState() == 1;
  }
}

static void Action_PollDevices(void) {
  InputDevice* keyboard = Input_CountDevices(INPUT_DEVICE_KEYBOARD) ? Input_GetDevice(INPUT_DEVICE_KEYBOARD, 0) : nullptr;
  InputDevice* mouse = Input_CountDevices(INPUT_DEVICE_MOUSE) ? Input_GetDevice(INPUT_DEVICE_MOUSE, 0) : nullptr;
  if (keyboard) Input_UpdateDevice(keyboard);
  if (mouse) Input_UpdateDevice(mouse);
  InputDevice* pad = nullptr;
  u32 padCount = Input_CountDevices(INPUT_DEVICE_GAMEPAD);
  // Each pad is updated before its connection is tested, and the search stops at the first
  // connected one.
  for (u32 i = 0; i < padCount && !pad; ++i) {
    InputDevice* d = Input_GetDevice(INPUT_DEVICE_GAMEPAD, i);
    Input_UpdateDevice(d);
    if (Input_IsConnected(d)) pad = d;
  }

  // The copy must come before the clear, or every held button would look newly pressed.
  g_InputPrev = g_Input;
  g_Input = {};
  const InputState cleared = g_Input;

  if (pad && g_XpadderMode == 0) {
    Action_ReadPad(pad);
    // Compared with the empty state, not the last frame, so a button that stays held also counts
    // as pad use.
    if (g_PadWasUsed == 0 && Action_StateChanged(&g_Input, &cleared)) g_PadWasUsed = 1;
  }

  if (!keyboard) {
    if (!mouse && !pad) {
      g_InputPrev = g_Input;
      g_Input = {};
    }
    return;
  }
  if (!mouse) return;

  InputState& in = g_Input;
  auto B = [keyboard, mouse](i32 action) { return Action_IsBindingDown(keyboard, mouse, g_ActionNames[action]); };
  auto K = [keyboard](u32 code) { return (i32)Input_IsButtonDown(keyboard, code); };

  // Kept so that the free flight branch can tell whether keys or mouse added anything to the pad's
  // state.
  const InputState padOnly = in;
  // Opposite keys held together cancel out. The l_ actions below set only the direction flags and
  // leave lx and ly to the pad.
  in.rx -= k_StickFull * (float)B(ACTION_R_LEFT);
  in.rx += k_StickFull * (float)B(ACTION_R_RIGHT);
  in.ry -= k_StickFull * (float)B(ACTION_R_DOWN);
  in.ry += k_StickFull * (float)B(ACTION_R_UP);
  in.left |= B(ACTION_L_LEFT);
  in.right |= B(ACTION_L_RIGHT);
  in.up |= B(ACTION_L_UP);
  in.down |= B(ACTION_L_DOWN);
  in.teleport |= B(ACTION_TELEPORT);
  in.drop_teleport |= B(ACTION_DROP_TELEPORT);
  in.map |= B(ACTION_MAP);
  in.boost |= B(ACTION_BOOST);

  if (Action_InFreeFlight()) {
    in.back |= B(ACTION_BACK);
    in.start |= B(ACTION_START);
    in.fire |= B(ACTION_FIRE);
    in.bomb |= B(ACTION_BOMB);
    if (g_GameState == 14) in.bomb |= K(ACTION_KEY_ESCAPE);  // Escape leaves the credits
    // Runs after the pad check above, so when both act in one frame the keys win.
    if (g_PadWasUsed && Action_StateChanged(&in, &padOnly)) g_PadWasUsed = 0;
  } else {
    // Menus: Return selects and Escape cancels whatever the bindings.
    if (g_GameState < 42 || g_GameState > 47) {
      in.fire |= K(ACTION_KEY_RETURN);
      in.bomb |= K(ACTION_KEY_ESCAPE);
    } else {
      // In live play the bound fire key works beside Return; otherwise only Return gives fire.
      bool live = Action_MinigameInPlay() && Frontend_IsMinigamePaused() == 0;
      in.start |= K(ACTION_KEY_ESCAPE);
      in.bomb |= B(ACTION_BOMB);
      if (live) {
        in.fire |= B(ACTION_FIRE);
        in.fire |= K(ACTION_KEY_RETURN);
      } else {
        in.fire |= K(ACTION_KEY_RETURN);
        // Escape has already set start. In a paused state 42 round it must not also give bomb, or
        // one key press would send both.
        bool snakePaused = g_GameState == 42 && in.start && Frontend_GetRoundState() == 0;
        if (!snakePaused) in.bomb |= K(ACTION_KEY_ESCAPE);
      }
    }
  }
  if (Touch_Moved()) g_PadWasUsed = 0;
}

// The flags in field order as bits 0..11, for the trace.
static i64 Action_FlagBits(const InputState& s) {
  // The array order fixes the bit numbers: left is bit 0 and fire is bit 10, so both held give 1 +
  // 1024 = 1025.
  const i32 flags[12] = {s.left, s.right, s.up, s.down, s.map, s.boost,
                         s.back, s.start, s.drop_teleport, s.teleport, s.fire, s.bomb};
  i64 bits = 0;
  for (i32 i = 0; i < 12; ++i)
    if (flags[i]) bits |= (i64)1 << i;
  return bits;
}

// Traces after the poll, so the recorded fields describe the state this frame's callers will read.
void Action_Poll(void) {
  Action_PollDevices();
  Trace_SetField("actions", Action_FlagBits(g_Input));
  Trace_SetField("padused", g_PadWasUsed);
}
