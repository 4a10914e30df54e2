// The GL side of the sprite renderer (spriterender_gl.cpp). Every call does
// nothing until Sprite_InitRenderer has made the GL objects, so the pass can
// also run, and be inspected, without a context.
#pragma once
#include "source/os/common/types.h"

void SpriteGl_Init(void);
void SpriteGl_BeginPass(i32 clear);  // blend state, optional clear
void SpriteGl_UseProgram(i32 program);
void SpriteGl_SendSheet(i32 sheet);
void SpriteGl_SendLights(i32 mode);
void SpriteGl_DrawSprite(i32 id);
void SpriteGl_DrawTileRun(i32 firstId);
void SpriteGl_DisableAttributes(void);
void SpriteGl_Finish(void);
void SpriteGl_LoadSheet(i32 sheet, const char* path, i32 linear);
void SpriteGl_ReleaseSheet(i32 sheet);
void SpriteGl_DrawImmediate(i32 definition, i32 x, i32 y, i32 w, i32 h);
