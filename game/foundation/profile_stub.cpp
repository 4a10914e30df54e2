// Stand-in profile options until the profile record lands: four words, 0 at start.
#include "game/foundation/profile.h"

static i32 s_ProfileOptions[4] = {};

i32 Profile_GetOption(i32 option) { return option >= 0 && option < 4 ? s_ProfileOptions[option] : 0; }
void Profile_SetOption(i32 option, i32 value) {
  if (option >= 0 && option < 4) s_ProfileOptions[option] = value;
}
