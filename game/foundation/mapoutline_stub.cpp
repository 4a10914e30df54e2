// Stand-in for the map outline views until they land: draws nothing.
#include "game/foundation/mapoutline.h"

void Prim_DrawZoneMapOutline(const i16*, i32) {}
