// The world tiles of each stretch of the campaign: every stretch has its own
// wall block, slopes, pipework and girders, painted in its own look, so a
// zone built from its stretch's family never shows another stretch's pieces.
#pragma once
#include "source/os/common/types.h"

enum {
  TILE_FAMILY_SLOPES = 4,  // shapes 11, 12, 13, 14
  TILE_FAMILY_GIRDERS = 2, // shapes 15, 16
};

struct TileFamily {
  const char* name;
  i32 firstZone, lastZone;
  i32 block;                        // the plain wall (shape 0)
  i32 slopes[TILE_FAMILY_SLOPES];   // the wall's ends, shapes 11 to 14 in order
  i32 pipeAcross, pipeColumn;       // pipework behind the walls (no collision)
  i32 girders[TILE_FAMILY_GIRDERS]; // lone diagonals, shapes 15 and 16
};

// One family a stretch, in campaign order; the family's index is its look.
extern const TileFamily g_TileFamilies[];
extern const i32 g_TileFamilyCount;

// The family whose piece tile t is, or -1.
i32 TileFamily_OfTile(i32 tile);
// The family of zone z's stretch (zones 0 to 50), or -1.
i32 TileFamily_OfZone(i32 zone);
