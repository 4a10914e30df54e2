// Vector drawing layer. Only the flushes the sprite pass calls so far.
#pragma once

void Prim_FlushQuads(void);
void Prim_FlushStrips(void);
void Prim_FlushSegments(void);
