// Stand-in for the map outline views until they land: draws nothing.
#include "game/foundation/mapoutline.h"

void Prim_DrawZoneMapOutline(const i16*, i32) {}
void Prim_DrawPreviewMapOutline(const u8*, i32) {}
