// Pickups: survivor capsules and their kinds, pickups hidden under glass,
// the weapon-gauge refill, secret medals and weapon pods.
#include <cmath>

#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/overlay.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/trophies.h"
#include "game/zone/hud.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonemsg.h"

namespace {

// Tests the ship's centre against a box around each pickup and, on contact, applies the effect,
// posts a message and flags the object for removal. Nothing can be taken unless Obj_ShipIsFree
// allows it. Capsules and hidden pickups share CapsuleStep and Take, differing in the amount given
// and in the map cell that must be empty first. A weapon pod is the exception to instant removal:
// it stays for a few frames to show its new look.
enum {
  KIND_SURVIVORS = 0,
  KIND_ENGINEERS = 1,
  KIND_TIME = 2,
  KIND_HEALTH = 3,
  KIND_SURVIVORS_TALL = 4,
  WEAPON_LAST = 15,
  POD_TAKEN = 2,
};
constexpr float kGauge = 21.0f;

void Flash(const ZoneObject* o, i32 definition, i32 timer) {
  const i32 f = Object_Spawn(OBJ_PICKUP_FLASH, Obj_ScreenX(o), o->y, 0.0f, 0.0f);
  // A full object table gives -1. The flash is then dropped, and the pickup's effect stands
  // without it.
  if (f < 0) return;
  Obj_SetSprite(&g_ZoneObjects[f], definition, 9, 1);
  g_ZoneObjects[f].timer = timer;
}

// Within a half-extent of a point on both axes.
i32 Near(float cx, float cy, float w, float h) {
  // Both tests are strict, so a ship exactly on the edge is outside. The x passed in must be a map
  // x, not a screen x.
  return std::fabs(Obj_ShipCentreX() - cx) < w && std::fabs(Obj_ShipCentreY() - cy) < h;
}

void Announce(i32 row, u32 colour) { ZoneMsg_ShowById(row, 100.0f, 150.0f, 95, 1.0f, colour); }

// A capsule (or a hidden pickup) taken: its effect by kind.
void Take(ZoneObject* o, i32 hidden) {
  i32 kind = o->variant;
  // Variants 5 to 8 fold onto kinds 1 to 4, so 6 acts as KIND_TIME. A 9 becomes 5, matches no case
  // and is removed without effect.
  if (kind > 4) kind -= 4;
  o->remove = 1;
  // A hidden pickup counts as one, whatever its parameter holds. The profile's rescue value also
  // rises by one per capsule, even when n survivors are added.
  const i32 n = hidden ? 1 : o->parameter;
  switch (kind) {
    case KIND_SURVIVORS:
    case KIND_SURVIVORS_TALL:
      if (kind == KIND_SURVIVORS && g_CheatRisingPoints)
        ZoneMsg_ShowNumber(150, Obj_ScreenX(o), o->y, 40, 0.5f, g_UiTextColour);
      Sfx_PlaySound(22, 95);
      Obj_AddProfileValue(PROFILE_VALUE_RESCUED, 1);
      g_Survivors += n;
      if (!hidden && Medal_IsUnlocked(MEDAL_ALL_CIVILIANS)) Trophy_Unlock(28);
      g_CornerFlashRescue = 255;
      Announce(17, g_UiAccentColour);
      Flash(o, kind == KIND_SURVIVORS ? 342 : 340, 14);
      break;
    case KIND_ENGINEERS:
      Sfx_PlaySound(22, 95);
      g_Engineers += n;
      Announce(18, g_UiAccentColour);
      break;
    case KIND_TIME:
      Sfx_PlaySound(22, 95);
      // Each unit takes 60 off the zone timer, so n = 3 takes 180. The clamp keeps an early pickup
      // from leaving a negative time.
      g_ZoneTimer -= 60 * n;
      if (g_ZoneTimer < 0) g_ZoneTimer = 0;
      Announce(19, g_UiAccentColour);
      break;
    case KIND_HEALTH:
      // Energy is set to 100, not added to, so the pickup is worth most to a badly damaged ship.
      // The damage flash is cleared so that the heal flash shows alone.
      g_ShipEnergy = 100;
      g_FlashHeal = 200;
      g_FlashDamage = 0;
      if (hidden) g_FlashAlarm = 0;
      Sfx_PlaySound(22, 120);
      Obj_AddProfileValue(PROFILE_VALUE_PICKUPS, 1);
      Announce(20, 0xFF00FF00u);
      Flash(o, 335, 8);
      break;
    default:
      break;
  }
}

void CapsuleStep(ZoneObject* o, i32 hidden) {
  if (!Obj_ShipIsFree()) return;
  // The call also moves the capsule when it answers 1, so it must run once per frame and not be
  // used as a plain query.
  const i32 reach = ObjPickup_CapsuleReach(o, Obj_ShipCentreX(), Obj_ShipCentreY());
  if (reach == 2) Take(o, hidden);
}

// The pod's look and the HUD's weapon icon by weapon group.
void ShowWeapon(ZoneObject* o, i32 weapon) {
  // The starting values serve weapons 0 to 2. Weapons 3 to 8 change just the HUD icon and keep pod
  // 168, while weapon 10, for example, gets icon 275 and pod 171.
  i32 icon = 272, pod = 168;
  if (weapon >= 3 && weapon <= 8) icon = 273;
  if (weapon >= 9 && weapon <= 11) icon = 275, pod = 171;
  if (weapon >= 12 && weapon <= 14) icon = 276, pod = 170;
  if (weapon >= 15) icon = 274, pod = 169;
  if (g_HudWeaponSprite >= 0) Sprite_SetDef(g_HudWeaponSprite, icon);
  Obj_SetSprite(o, pod, 9, 0);
  ZoneMsg_Add(-1, Loc_Get(LOC_WEAPON_LEVELS, weapon), 100.0f, 262.0f, 95, 0.65f, g_UiTextColour, 0);
}

}  // namespace

i32 ObjPickup_CapsuleReach(ZoneObject* o, float sx, float sy) {
  // Half-extents of the box, wide by default. Variants above KIND_HEALTH swap them for a tall box
  // and shift its centre left by 8, so the raw variant matters here, before Take folds it.
  float w = 20.0f, h = 14.0f;
  float cx = (float)o->origin + o->x + 16.0f;
  float cy = o->y + 8.0f;
  if (o->variant == KIND_HEALTH) {
    w = h = 8.0f;
    cy += 8.0f;
  } else if (o->variant > KIND_HEALTH) {
    w = 14.0f;
    h = 20.0f;
    cx -= 8.0f;
  }
  const float dx = sx - cx, dy = sy - cy;
  if (std::fabs(dx) < w && std::fabs(dy) < h) return 2;
  // The pull zone is 1.7 times the box, cut to whole units: 20 by 14 gives 34 by 23. Inside it the
  // capsule moves 2 units towards the ship on each axis that is off centre. The distances were
  // measured before the move, so it can be taken on the next call at the earliest.
  if (std::fabs(dx) < (float)(i32)(1.7f * w) && std::fabs(dy) < (float)(i32)(1.7f * h)) {
    if (dx != 0.0f) o->x += dx > 0.0f ? 2.0f : -2.0f;
    if (dy != 0.0f) o->y += dy > 0.0f ? 2.0f : -2.0f;
    return 1;
  }
  return 0;
}

void ObjPickup_CapsuleThink(ZoneObject* o, i32) { CapsuleStep(o, 0); }

void ObjPickup_HiddenThink(ZoneObject* o, i32) {
  // For this type counter holds the map row and mark the column. Both are checked before they
  // index the map.
  if (o->counter < 0 || o->counter >= ZONE_MAP_ROWS || o->mark < 0 || o->mark >= ZONE_MAP_COLUMNS) return;
  if (g_ZoneMap[o->counter * ZONE_MAP_LAYERS * ZONE_MAP_COLUMNS + o->mark] != -1) return;  // glass still there
  CapsuleStep(o, 1);
}

void ObjPickup_RefillThink(ZoneObject* o, i32) {
  if (!Obj_ShipIsFree()) return;
  // The centre is cut to whole units before the test, unlike the other pickups here.
  const float cx = (float)(i32)((float)o->origin + o->x + 16.0f);
  const float cy = (float)(i32)(o->y + 16.0f);
  if (!Near(cx, cy, 13.0f, 10.0f)) return;
  o->remove = 1;
  g_WeaponGauge = kGauge;
  g_CornerFlashWeapon = 255;
  Sfx_PlaySound(22, 120);
  Obj_AddProfileValue(PROFILE_VALUE_PICKUPS, 1);
  ZoneMsg_ShowById(42, 100.0f, 230.0f, 190, 0.75f, g_UiTextColour);
  if (g_CheatRisingPoints) ZoneMsg_ShowNumber(2000, Obj_ScreenX(o), o->y, 40, 0.5f, g_UiTextColour);
  g_Score += 2000;
  Flash(o, 160, 13);
}

void ObjPickup_SecretThink(ZoneObject* o, i32) {
  if (!Obj_ShipIsFree() || !Near((float)o->origin + o->x + 16.0f, o->y + 16.0f, 16.0f, 16.0f)) return;
  // Unlocked before the loop below, so that the tenth secret medal counts towards the full set on
  // the same pickup.
  Medal_Unlock(o->variant);
  Sfx_PlaySound(22, 120);
  Obj_AddProfileValue(PROFILE_VALUE_PICKUPS, 1);
  o->remove = 1;
  g_NewMedal = 1;
  // Sequence 0 marks one of the secret medals that count towards the set. Other values announce a
  // bonus medal and leave the trophies alone.
  if (o->sequence == 0) {
    ZoneMsg_ShowReplacing(29, 100.0f, 111.0f, 95, 0.5f);
    Trophy_Unlock(5);
    i32 all = 1;
    for (i32 m = MEDAL_SECRET_FIRST; m < MEDAL_SECRET_FIRST + 10; ++m) all &= Medal_IsUnlocked(m) ? 1 : 0;
    if (all) Trophy_Unlock(6);
  } else {
    g_NewBonusMedal = 1;
    ZoneMsg_ShowReplacing(31, 100.0f, 111.0f, 95, 0.5f);
  }
  Flash(o, 298, 12);
}

void ObjPickup_PodThink(ZoneObject* o, i32) {
  if (o->mark == POD_TAKEN) {
    // The counter starts at 0 when the pod is taken, so removal comes on the tenth call after
    // that.
    if (++o->counter > 9) o->remove = 1;
    return;
  }
  if (!Obj_ShipIsFree() || !Near((float)o->origin + o->x + 16.0f, o->y + 16.0f, 16.0f, 16.0f)) return;
  ++g_WeaponPodsTaken;
  Sfx_PlaySound(22, 120);
  Obj_AddProfileValue(PROFILE_VALUE_PICKUPS, 1);
  o->mark = POD_TAKEN;
  o->counter = 0;
  ZoneMsg_ShowById(30, 100.0f, 50.0f, 95, 0.75f, 0xFF0000FFu);
  // Clamped to 0 to 15, so a bad variant in the map still gives a usable weapon.
  g_Weapon = o->variant < 0 ? 0 : (o->variant > WEAPON_LAST ? WEAPON_LAST : o->variant);
  g_WeaponGauge = kGauge;
  g_CornerFlashWeapon = 255;
  ShowWeapon(o, g_Weapon);
}
