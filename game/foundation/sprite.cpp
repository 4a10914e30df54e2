// The sprite pool: allocation, setters and getters, layers and animation.
#include "game/foundation/sprite.h"

#include "game/foundation/spritedefs.h"
#include "game/frontend/game.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"

// Keeps sprites in a fixed array where the id is the index and active marks a slot as taken.
// Sprite_Create claims a slot and fills it from a definition, the setters change single fields,
// and Sprite_Animate advances the frame and may give the slot back. The setters check only that an
// id is in range, not that its slot is active, so a caller must forget an id once the slot is
// freed, or it will write to the next owner. The cursor and hint in g_SpritePoolState just shorten
// the search for a free slot.
SpriteRecord g_SpritePool[SPRITE_POOL_SIZE];
SpritePoolState g_SpritePoolState;

static bool Sprite_Valid(i32 id) { return id >= 0 && id < SPRITE_POOL_SIZE; }

static i32 Sprite_TruncateLayer(float layer) {
  // Written as a negated range test so that NaN is rejected too. The -1 hides the sprite, since
  // Sprite_FillBuckets skips negative layers.
  if (!(layer > -2147483520.0f && layer < 2147483520.0f)) return -1;
  return (i32)layer;
}

void Sprite_InitPool(void) {
  for (i32 i = 0; i < SPRITE_POOL_SIZE; ++i) g_SpritePool[i].active = 0;
  g_SpritePoolState.cursor = 0;
  g_SpritePoolState.hint = 0;
}

// Tries the cursor's slot, then the last freed one, then scans from 0. A hit on the hint still
// moves the cursor on from its old place: with cursor 5 busy and hint 2 free, slot 2 is returned
// and the cursor becomes 6. A full pool gives -1. The slot is not marked here; Sprite_Create does
// that.
static i32 Sprite_TakeSlot(void) {
  SpritePoolState& s = g_SpritePoolState;
  i32 slot = -1;
  i32 from = s.cursor;
  if (!g_SpritePool[s.cursor].active) {
    slot = s.cursor;
  } else if (Sprite_Valid(s.hint) && !g_SpritePool[s.hint].active) {
    slot = s.hint;
  } else {
    for (i32 i = 0; i < SPRITE_POOL_SIZE; ++i) {
      if (!g_SpritePool[i].active) {
        slot = i;
        from = i;
        break;
      }
    }
  }
  s.cursor = (from + 1) % SPRITE_POOL_SIZE;
  return slot;
}

i32 Sprite_Create(float scale, i32 x, i32 y, i32 definition, i32 animMode, i32 startFrame, u32 colourRGBA,
                  float layer) {
  // An unknown definition is replaced by definition 1 rather than refused, so -1 from this
  // function means only that the pool is full.
  if (definition < 0 || definition >= SPRITE_DEFS) definition = 1;
  i32 id = Sprite_TakeSlot();
  if (id < 0) return -1;
  const SpriteDef& def = g_SpriteDefs[definition];
  SpriteRecord& r = g_SpritePool[id];
  r.active = 1;
  r.x = (float)x;
  r.y = (float)y;
  r.rotation = 0.0f;
  // The byte order here is red first and alpha last, the reverse of Sprite_SetColour. Opaque blue
  // is 0x0000FFFF here and 0xFFFF0000 there.
  r.red = (float)((colourRGBA >> 24) & 0xFF) / 255.0f;
  r.green = (float)((colourRGBA >> 16) & 0xFF) / 255.0f;
  r.blue = (float)((colourRGBA >> 8) & 0xFF) / 255.0f;
  r.alpha = (float)(colourRGBA & 0xFF) / 255.0f;
  r.definition = definition;
  r.width = (float)def.width;
  r.height = (float)def.height;
  r.animSpeed = def.animSpeed;
  // An index, not a count: eight frames give 7.
  r.lastFrame = (float)(def.frames - 1);
  r.shaderMode = def.shaderMode;
  r.scaleX = scale;
  r.scaleY = scale;
  r.animMode = animMode;
  r.flashCounter = 0;
  r.flashOn = 0;
  r.layer = Sprite_TruncateLayer(layer);
  // The snake and coconut games reuse the frame a slot last held.
  if (g_GameState != 42 && g_GameState != 43) r.frame = 0.0f;
  // Only the reverse modes read startFrame; the other modes ignore it.
  if (animMode == SPRITE_ANIM_REVERSE_LOOP || animMode == SPRITE_ANIM_REVERSE_ONCE_FREE ||
      animMode == SPRITE_ANIM_REVERSE_ONCE_STOP)
    r.frame = (float)startFrame;
  return id;
}

i32 Sprite_CreateByDef(i32 definition, i32 x, i32 y, float layer) {
  // The fallback also turns animation off, instead of using definition 1's default mode.
  if (definition < 0 || definition >= SPRITE_DEFS) return Sprite_Create(1.0f, x, y, 1, 0, 0, 0xFFFFFFFFu, layer);
  return Sprite_Create(1.0f, x, y, definition, g_SpriteDefs[definition].defaultMode, 0, 0xFFFFFFFFu, layer);
}

void Sprite_Destroy(i32 id) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].active = 0;
  // Lets Sprite_TakeSlot reuse this slot without a scan when the cursor's slot is busy.
  g_SpritePoolState.hint = id;
}

void Sprite_ClearFrom(i32 firstId) {
  if (firstId < 0) firstId = 0;
  if (firstId >= SPRITE_POOL_SIZE) return;
  for (i32 i = firstId; i < SPRITE_POOL_SIZE; ++i) g_SpritePool[i].active = 0;
  g_SpritePoolState.hint = 0;
  // The next Sprite_Create takes firstId itself, so a screen that clears its range gets
  // predictable ids again.
  g_SpritePoolState.cursor = firstId;
}

void Sprite_SetPos(i32 id, i32 x, i32 y) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].x = (float)x;
  g_SpritePool[id].y = (float)y;
}

void Sprite_SetPosF(i32 id, float x, float y) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].x = x;
  g_SpritePool[id].y = y;
}

void Sprite_Move(i32 id, i32 dx, float dy) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].x += (float)dx;
  g_SpritePool[id].y += dy;
}

void Sprite_GetPos(i32 id, float* x, float* y) {
  // The outputs stay untouched for a bad id, so callers must initialise them.
  if (!Sprite_Valid(id)) return;
  *x = g_SpritePool[id].x;
  *y = g_SpritePool[id].y;
}

void Sprite_SetRotation(i32 id, float angle) {
  if (Sprite_Valid(id)) g_SpritePool[id].rotation = angle;
}

void Sprite_Rotate(i32 id, float delta) {
  if (Sprite_Valid(id)) g_SpritePool[id].rotation += delta;
}

void Sprite_SetColour(i32 id, u32 colourABGR) {
  if (!Sprite_Valid(id)) return;
  SpriteRecord& r = g_SpritePool[id];
  r.alpha = (float)((colourABGR >> 24) & 0xFF) / 255.0f;
  r.blue = (float)((colourABGR >> 16) & 0xFF) / 255.0f;
  r.green = (float)((colourABGR >> 8) & 0xFF) / 255.0f;
  r.red = (float)(colourABGR & 0xFF) / 255.0f;
}

void Sprite_SetAlpha(i32 id, float alpha) {
  if (Sprite_Valid(id)) g_SpritePool[id].alpha = alpha;
}

void Sprite_SetDef(i32 id, i32 definition) {
  if (!Sprite_Valid(id) || definition < 0 || definition >= SPRITE_DEFS) return;
  SpriteRecord& r = g_SpritePool[id];
  // Only the picture and its size change. Speed, last frame, shader and animation mode stay as the
  // earlier definition or setters left them.
  r.definition = definition;
  r.width = (float)g_SpriteDefs[definition].width;
  r.height = (float)g_SpriteDefs[definition].height;
}

i32 Sprite_GetDef(i32 id) {
  if (!Sprite_Valid(id)) return -1;
  return g_SpritePool[id].definition;
}

void Sprite_GetDefSize(i32 definition, i32* width, i32* height) {
  if (definition < 0 || definition >= SPRITE_DEFS) {
    *width = 0;
    *height = 0;
    return;
  }
  *width = g_SpriteDefs[definition].width;
  *height = g_SpriteDefs[definition].height;
}

void Sprite_SetScale(i32 id, float scaleX, float scaleY) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].scaleX = scaleX;
  g_SpritePool[id].scaleY = scaleY;
}

void Sprite_SetLayer(i32 id, float layer) {
  if (Sprite_Valid(id)) g_SpritePool[id].layer = Sprite_TruncateLayer(layer);
}

// Halving folds layers 0 to 9 into 0 to 4, which leaves the upper layers for sprites placed
// afterwards. There is a single saved copy, so a second push before the pop would overwrite the
// original layers.
void Sprite_PushLayers(void) {
  for (i32 i = 0; i < SPRITE_POOL_SIZE; ++i) {
    g_SpritePoolState.savedLayers[i] = g_SpritePool[i].layer;
    g_SpritePool[i].layer /= 2;
  }
}

void Sprite_PopLayers(void) {
  // Every slot is restored, so a layer set between push and pop is lost, even on a sprite created
  // in between.
  for (i32 i = 0; i < SPRITE_POOL_SIZE; ++i) g_SpritePool[i].layer = g_SpritePoolState.savedLayers[i];
}

void Sprite_SetFrame(i32 id, float frame) {
  if (!Sprite_Valid(id)) return;
  SpriteRecord& r = g_SpritePool[id];
  float count = r.lastFrame + 1.0f;
  // Wraps by one cycle at most. With lastFrame 7, 9 becomes 1 and -2 becomes 6, but 20 only comes
  // down to 12.
  if (frame > r.lastFrame) frame -= count;
  if (frame < 0.0f) frame += count;
  r.frame = frame;
}

float Sprite_GetFrame(i32 id) {
  if (!Sprite_Valid(id)) return -1.0f;
  return g_SpritePool[id].frame;
}

void Sprite_SetAnimMode(i32 id, i32 mode) {
  if (Sprite_Valid(id)) g_SpritePool[id].animMode = mode;
}

void Sprite_SetAnimSpeed(i32 id, float speed) {
  if (Sprite_Valid(id)) g_SpritePool[id].animSpeed = speed;
}

void Sprite_SetShader(i32 id, i32 mode) {
  if (Sprite_Valid(id)) g_SpritePool[id].shaderMode = mode;
}

void Sprite_Flash(i32 id) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].flashOn = 1;
  // Sprite_DrawOne counts this down once per draw and clears flashOn when it reaches 0.
  g_SpritePool[id].flashCounter = 4;
}

void Sprite_SetAttach(i32 id, i32 value) {
  if (!Sprite_Valid(id)) return;
  g_SpritePool[id].attachFlag = 1;
  g_SpritePool[id].attachValue = value;
}

void Sprite_ClearAttach(i32 id) {
  if (Sprite_Valid(id)) g_SpritePool[id].attachFlag = 0;
}

// The map view freezes looping animations, except the few that belong to
// the map view itself.
static bool Sprite_LoopsInMapView(i32 definition) {
  return definition == 163 || definition == 302 || definition == 357;
}

static void Sprite_Free(i32 id) {
  g_SpritePool[id].active = 0;
  g_SpritePoolState.hint = id;
}

void Sprite_Animate(i32 id) {
  if (!Sprite_Valid(id)) return;
  SpriteRecord& r = g_SpritePool[id];
  if (r.animMode < 1 || g_Paused || g_ObjectiveHold != 0) return;
  switch (r.animMode) {
    case SPRITE_ANIM_LOOP:
    case SPRITE_ANIM_ONCE_HOLD:
      r.frame += r.animSpeed;
      // Taking the step back keeps the frame where it was. Only these two modes freeze in the map
      // view; the others keep running.
      if (g_MapViewOpen && !Sprite_LoopsInMapView(r.definition)) r.frame -= r.animSpeed;
      if (r.frame > r.lastFrame) {
        if (r.animMode == SPRITE_ANIM_LOOP) {
          r.frame = 0.0f;
        } else {
          // Comes to rest two frames before the last, so with lastFrame 7 it stays on 5.
          r.frame = r.lastFrame - 2.0f;
          r.animMode = SPRITE_ANIM_NONE;
        }
      }
      break;
    case SPRITE_ANIM_REVERSE_LOOP:
      r.frame -= r.animSpeed;
      if (r.frame < 0.0f) r.frame = r.lastFrame;
      break;
    case SPRITE_ANIM_ONCE_FREE:
      r.frame += r.animSpeed;
      if (r.frame > r.lastFrame) {
        // The frame is parked inside its range before release, because game states 42 and 43 let
        // the slot's next sprite inherit it.
        r.frame = r.lastFrame;
        Sprite_Free(id);
      }
      break;
    case SPRITE_ANIM_REVERSE_ONCE_FREE:
      r.frame -= r.animSpeed;
      if (r.frame < 0.0f) {
        r.frame = 0.0f;
        Sprite_Free(id);
      }
      break;
    case SPRITE_ANIM_ONCE_STOP:
      r.frame += r.animSpeed;
      if (r.frame > r.lastFrame) {
        // The speed is cleared as well, so restarting needs Sprite_SetAnimSpeed in addition to a
        // new mode.
        r.animSpeed = 0.0f;
        r.frame = r.lastFrame;
        r.animMode = SPRITE_ANIM_NONE;
      }
      break;
    case SPRITE_ANIM_REVERSE_ONCE_STOP:
      r.frame -= r.animSpeed;
      if (r.frame < 0.0f) {
        r.animSpeed = 0.0f;
        r.frame = 0.0f;
        r.animMode = SPRITE_ANIM_NONE;
      }
      break;
    case SPRITE_ANIM_FREE:
      // The renderer animates after drawing, so a sprite in this mode is drawn once and then
      // freed, or held while the game is paused.
      Sprite_Free(id);
      break;
    default:
      break;
  }
}
