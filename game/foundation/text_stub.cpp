// Stand-in for the text renderer until it lands: draws nothing.
#include "game/foundation/text.h"

void Text_Render(void) {}
