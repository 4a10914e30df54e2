// Stand-in for the vector shapes until they land: the shape-effect pass draws
// nothing.
#include "game/foundation/shapes.h"

void Prim_DrawShapeEffects(void) {}
