// Short-lived effects: explosions, flashes, debris, rising fragments and the
// released telepod.
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/spriterender.h"
#include "game/zone/objects.h"
#include "game/zone/teleport.h"

namespace {

void SetColour(ZoneObject* o, u32 colour) {
  o->colour = colour;
  if (o->sprite >= 0) Sprite_SetColour(o->sprite, colour);
}

// Debris: a random speed on both axes and a random animation speed.
void Scatter(ZoneObject* o, i32 range, float offset) {
  // The range is twice the offset in hundredths, which centres the spread: 800 and 4.0 give -4.00
  // to 3.99.
  o->speedX = (float)(Random_Next() % range) * 0.01f - offset;
  o->speedY = (float)(Random_Next() % range) * 0.01f - offset;
}

}  // namespace

void ObjEffect_ExplosionInit(ZoneObject* o, i32) {
  o->scale = 1.0f + (float)(Random_Next() % 100) * 0.0033333334f;
  // Shifts the corner so that a 32-unit sprite grows about its centre: a scale of 1.33 gives 16 -
  // 21.28, cut to -5. This must precede the sprite's creation, which reads x and y.
  const float s = (float)(i32)(16.0f - 16.0f * o->scale);
  o->x += s;
  o->y += s;
  o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)o->y, (float)o->layer);
  Sprite_SetRotation(o->sprite, (float)(Random_Next() % 6282) * 0.001f);
  o->colour = 0xEEFFFFFFu;
}

void ObjEffect_LargeInit(ZoneObject* o, i32) {
  o->x -= 48.0f;
  o->y -= 48.0f;
}

void ObjEffect_TelepodInit(ZoneObject* o, i32) {
  o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)(o->y + 10.0f), (float)o->layer);
}

void ObjEffect_DebrisInit(ZoneObject* o, i32) {
  o->spriteDef = Random_Next() % 100 < 20 ? 327 : 359;
  o->timer = 24 + Random_Next() % 32;
  Scatter(o, 800, 4.0f);
  o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)o->y, (float)o->layer);
  Sprite_SetAnimSpeed(o->sprite, (float)(Random_Next() % 80) * 0.01f + 0.2f);
}

void ObjEffect_SpinDebrisInit(ZoneObject* o, i32) {
  o->spriteDef = 329 + Random_Next() % 3;
  o->timer = 24 + Random_Next() % 32;
  // Holds the spin direction here; ObjEffect_SpinDebrisThink multiplies it by 0.1 for each step's
  // turn.
  o->enemyKind = Random_Next() % 2 == 0 ? 1 : -1;
  o->sprite = Sprite_CreateByDef(o->spriteDef, (i32)o->x, (i32)o->y, (float)o->layer);
  Sprite_SetRotation(o->sprite, (float)(Random_Next() % 300) * 0.01f);
  Scatter(o, 400, 2.0f);
  Sprite_SetAnimSpeed(o->sprite, (float)(Random_Next() % 80) * 0.01f + 0.2f);
}

void ObjEffect_TimedThink(ZoneObject* o, i32) {
  if (--o->timer < 1) o->remove = 1;
}

void ObjEffect_ExplosionThink(ZoneObject* o, i32) {
  Ripple_Add(Obj_ScreenX(o) + 16.0f, o->y + 16.0f, o->timer);
  if (--o->timer < 1) o->remove = 1;
}

void ObjEffect_TelepodThink(ZoneObject* o, i32) {
  // At 0 the telepod is left alone, so the sprite change runs once, on the step from 1 to 0.
  if (o->timer <= 0) return;
  if (--o->timer < 1) Obj_SetSprite(o, 326, 8, 1);
}

void ObjEffect_FragmentThink(ZoneObject* o, i32) {
  --o->timer;
  o->y -= 2.0f;
  // The timer becomes the alpha in the top byte: 15 gives 0xF0, 1 gives 0x10. At 16 the product
  // would overflow 32 bits, so the fade waits until the timer is below that.
  if (o->timer > 0 && o->timer < 16) SetColour(o, (u32)o->timer * 0x10000000u + 0xFFFFFFu);
  if (o->timer <= 0) o->remove = 1;
}

void ObjEffect_FlashThink(ZoneObject* o, i32) {
  o->timer -= 2;
  // While travelling back the flash is held at 3 and not removed; once the flag drops it runs 3,
  // 1, -1 and ends.
  if (g_TravellingBack && o->timer < 4) o->timer = 3;
  SetColour(o, (u32)(o->timer > 0 ? o->timer : 0) * 0x8000000u + 0xFFFFFFu);
  if (o->timer < 1) o->remove = 1;
}

void ObjEffect_DebrisThink(ZoneObject* o, i32) {
  if (--o->timer < 0) o->remove = 1;
  // The clamp matters on the last step, where a timer of -1 would otherwise wrap to an alpha of
  // 0xF0 and show almost opaque.
  if (o->timer < 16) SetColour(o, (u32)(o->timer > 0 ? o->timer : 0) * 0x10000000u + 0xFFFFFFu);
}

void ObjEffect_SpinDebrisThink(ZoneObject* o, i32) {
  if (--o->timer < 0) o->remove = 1;
  const u32 fade = (u32)(o->timer > 0 ? o->timer : 0) * 0x8000000u + 0xFFFFFFu;
  // The fade begins at 0x78 for a timer of 15, just below the constant 0x88, so the change is
  // small.
  SetColour(o, o->timer < 16 ? fade : 0x88FFFFFFu);
  if (o->sprite >= 0) Sprite_Rotate(o->sprite, (float)o->enemyKind * 0.1f);
}
