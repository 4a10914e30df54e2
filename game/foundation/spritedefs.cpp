// Cell lookup for the sprite definitions.
#include "game/foundation/spritedefs.h"

// Works out which part of a sheet a definition shows for a given frame. SpriteDef_TexelOrigin asks
// SpriteDef_Cell for a grid cell and turns it into texels, or uses the definition's own corner
// when the answer is -1. Cells count left to right, then down. Both grid helpers return at least
// 1, so dividing by the columns and clamping to the last cell work even for a definition larger
// than its sheet.
static i32 SpriteDef_Columns(const SpriteDef& def) {
  const SpriteSheetDesc& sheet = g_SpriteSheets[def.sheet];
  i32 columns = def.width > 0 ? sheet.width / def.width : 0;
  return columns > 0 ? columns : 1;
}

static i32 SpriteDef_CellCount(const SpriteDef& def) {
  const SpriteSheetDesc& sheet = g_SpriteSheets[def.sheet];
  i32 rows = def.height > 0 ? sheet.height / def.height : 0;
  if (rows < 1) rows = 1;
  return SpriteDef_Columns(def) * rows;
}

i32 SpriteDef_Cell(i32 definition, float frame) {
  if (definition < 0 || definition >= SPRITE_DEFS) return -1;
  const SpriteDef& def = g_SpriteDefs[definition];
  if (!def.animated) return -1;
  // Frames are folded only once by Sprite_SetFrame and advance freely under
  // some animation modes, so keep every index inside its table and sheet.
  i32 index = (frame > -2147483520.0f && frame < 2147483520.0f) ? (i32)frame : 0;
  i32 cell;
  if (definition == SPRITE_DEF_WORLD_TILE || definition == SPRITE_DEF_WORLD_TILE_SINGLE) {
    if (index < 0) index = 0;
    if (index >= WORLD_TILE_ENTRIES) index = WORLD_TILE_ENTRIES - 1;
    cell = g_WorldTileTable[index];
  } else {
    cell = index + def.firstCell;
  }
  i32 count = SpriteDef_CellCount(def);
  if (cell < 0) cell = 0;
  if (cell >= count) cell = count - 1;
  return cell;
}

void SpriteDef_TexelOrigin(i32 definition, float frame, i32* tu, i32* tv) {
  *tu = 0;
  *tv = 0;
  if (definition < 0 || definition >= SPRITE_DEFS) return;
  const SpriteDef& def = g_SpriteDefs[definition];
  i32 cell = SpriteDef_Cell(definition, frame);
  if (cell < 0) {
    *tu = def.sourceX;
    *tv = def.sourceY;
    return;
  }
  // With 15 columns of 64-texel cells, cell 17 is column 2 of row 1, so tu is 128 and tv is one
  // cell height.
  i32 columns = SpriteDef_Columns(def);
  *tu = def.width * (cell % columns);
  *tv = def.height * (cell / columns);
}
