// The painter of the sprite sheets and full-screen pictures.
#pragma once
#include "tools/datatool/canvas.h"

// Paints one definition's picture (frame k of n) into the texel box.
void SpriteArt_PaintDef(Canvas* c, i32 def, float x, float y, float w, float h, i32 k, i32 n);
// The minigames' aliens (definitions 191..194): 1 when `def` is one of them.
i32 SpriteArt_PaintMinigame(Canvas* c, i32 def, float x, float y, float w, float h, i32 k, i32 n);
// The world tile t (a tile id) into its 64 x 64 cell; palette 0..2 picks the
// look of world, world2 and world3.
void SpriteArt_PaintTile(Canvas* c, i32 tile, float x, float y, i32 palette);
// Cell k (0..31) of an explosion strip; alternative picks the other palette.
void SpriteArt_PaintExplosion(Canvas* c, float x, float y, float size, i32 k, i32 alternative);
// The ship trail picture number n into its sheet (128 texels wide at 64).
void SpriteArt_PaintTrail(Canvas* c, i32 n);
// Full-screen picture by index in the 960 x 544 texel space.
void SpriteArt_PaintPicture(Canvas* c, i32 index);
