// The sprite pool: 770 fixed slots that every on-screen picture other than
// text, batches and the background lives in. Ids are 0..769, -1 is none.
// Positions are logical 480 x 272 units; sizes are pixels of the 960 x 544
// drawing space.
#pragma once
#include "source/os/common/types.h"

enum { SPRITE_POOL_SIZE = 770, SPRITE_LAYERS = 10 };

enum SpriteAnimMode {
  SPRITE_ANIM_NONE = 0,
  SPRITE_ANIM_LOOP = 1,
  SPRITE_ANIM_REVERSE_LOOP = 2,
  SPRITE_ANIM_ONCE_FREE = 4,
  SPRITE_ANIM_REVERSE_ONCE_FREE = 5,
  SPRITE_ANIM_ONCE_STOP = 6,
  SPRITE_ANIM_REVERSE_ONCE_STOP = 7,
  SPRITE_ANIM_FREE = 8,
  SPRITE_ANIM_ONCE_HOLD = 9,
};

struct SpriteRecord {
  float x, y;
  float rotation;
  float red, green, blue, alpha;
  i32 definition;
  float width, height;
  float scaleX, scaleY;
  i32 active;
  float frame;
  i32 animMode;
  float animSpeed;
  float lastFrame;
  i32 flashCounter;
  i32 flashOn;
  i32 layer;
  i32 attachFlag, attachValue;
  i32 shaderMode;
};

struct SpritePoolState {
  i32 cursor;  // 0..769
  i32 hint;    // last freed slot
  i32 savedLayers[SPRITE_POOL_SIZE];
};

extern SpriteRecord g_SpritePool[SPRITE_POOL_SIZE];
extern SpritePoolState g_SpritePoolState;

void Sprite_InitPool(void);  // every slot free, cursor and hint 0
i32 Sprite_Create(float scale, i32 x, i32 y, i32 definition, i32 animMode, i32 startFrame, u32 colourRGBA,
                  float layer);
i32 Sprite_CreateByDef(i32 definition, i32 x, i32 y, float layer);
void Sprite_Destroy(i32 id);
void Sprite_ClearFrom(i32 firstId);
void Sprite_SetPos(i32 id, i32 x, i32 y);
void Sprite_SetPosF(i32 id, float x, float y);
void Sprite_Move(i32 id, i32 dx, float dy);
void Sprite_GetPos(i32 id, float* x, float* y);
void Sprite_SetRotation(i32 id, float angle);
void Sprite_Rotate(i32 id, float delta);
void Sprite_SetColour(i32 id, u32 colourABGR);
void Sprite_SetAlpha(i32 id, float alpha);
void Sprite_SetDef(i32 id, i32 definition);
i32 Sprite_GetDef(i32 id);
void Sprite_GetDefSize(i32 definition, i32* width, i32* height);
void Sprite_SetScale(i32 id, float scaleX, float scaleY);
void Sprite_SetLayer(i32 id, float layer);
void Sprite_PushLayers(void);
void Sprite_PopLayers(void);
void Sprite_SetFrame(i32 id, float frame);
float Sprite_GetFrame(i32 id);
void Sprite_SetAnimMode(i32 id, i32 mode);
void Sprite_SetAnimSpeed(i32 id, float speed);
void Sprite_SetShader(i32 id, i32 mode);
void Sprite_Flash(i32 id);
void Sprite_SetAttach(i32 id, i32 value);
void Sprite_ClearAttach(i32 id);
// One animation step, run by the renderer right after drawing the sprite.
void Sprite_Animate(i32 id);
