// Input actions: the pad, keyboard and mouse turned into one InputState per
// frame, with the keyboard and mouse bindings of config_game.ini.
#pragma once
#include "source/os/common/types.h"

enum {
  ACTION_COUNT = 16,
  ACTION_NAME_SIZE = 32,
  ACTION_UNBOUND = -1,
  ACTION_KEY_RETURN = 3,
  ACTION_KEY_ESCAPE = 12,
};

// Action indices, in the order of the names table.
enum ActionIndex {
  ACTION_FIRE, ACTION_BOOST, ACTION_TELEPORT, ACTION_BOMB, ACTION_MAP, ACTION_DROP_TELEPORT,
  ACTION_L_UP, ACTION_L_DOWN, ACTION_L_LEFT, ACTION_L_RIGHT,
  ACTION_R_UP, ACTION_R_DOWN, ACTION_R_LEFT, ACTION_R_RIGHT,
  ACTION_BACK, ACTION_START,
};

// Stick axes run -12.8 .. 12.8 (x positive right, y positive up); the
// flags are 0 or 1.
struct InputState {
  float lx, ly, rx, ry;
  i32 left, right, up, down;
  i32 map, boost, back, start;
  i32 drop_teleport, teleport, fire, bomb;
};

// One binding table: a device code per action name, negative when unbound.
struct ActionBindings {
  i32 codes[ACTION_COUNT];
};

extern const char g_ActionNames[ACTION_COUNT][ACTION_NAME_SIZE];
extern ActionBindings g_KeyboardBindings;
extern ActionBindings g_MouseBindings;
extern InputState g_Input;
extern InputState g_InputPrev;
extern i32 g_PadWasUsed;
extern i32 g_XpadderMode;

struct InputDevice;

void Action_Init(void);
void Action_Poll(void);
i32 Action_IsBindingDown(const InputDevice* keyboard, const InputDevice* mouse, const char* name);
i32 Action_StateChanged(const InputState* a, const InputState* b);
i32 Action_PadWasUsed(void);
i32 Action_IsXpadderMode(void);
