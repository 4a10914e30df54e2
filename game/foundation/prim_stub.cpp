// Stand-in for the vector drawing layer until it lands: draws nothing.
#include "game/foundation/prim.h"

void Prim_FlushQuads(void) {}
void Prim_FlushStrips(void) {}
void Prim_FlushSegments(void) {}
