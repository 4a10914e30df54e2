// Stand-in for the HUD until it lands: draws nothing.
#include "game/zone/hud.h"

void Hud_Update(i32) {}
void Hud_UpdateCornerFlashes(void) {}
