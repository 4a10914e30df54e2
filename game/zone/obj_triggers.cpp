// Zone devices the ship sets off by passing: checkpoints, message triggers,
// camera locks, the scroll stop, and the prop that shows its layout choice.
#include <cmath>

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/overlay.h"
#include "game/foundation/sprite.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"

namespace {

enum {
  CHECKPOINT_TOUCH = 1,
  TEXT_CHECKPOINT = 14,
  ALARM_OBJECTIVE_ROW = 21,
  MODE_TEXT = 1,
  MODE_BANNER = 2,
  MODE_OBJECTIVE = 3,
};
constexpr float kCameraStep = 4.0f;
constexpr float kScreenBottom = 272.0f;  // the bottom edge of the 480 x 272 screen

// The ship's map centre is horizontally within the band around the object.
i32 InBand(const ZoneObject* o, float halfWidth) {
  return std::fabs(Obj_ShipCentreX() - ((float)o->origin + o->x + 16.0f)) < halfWidth;
}

void ShowText(const ZoneObject* o) {
  ZoneMsg_ShowById(o->sequence, 100.0f, 230.0f, 190, 0.75f, g_UiTextColour);
}

void ShowBanner(const ZoneObject* o) {
  ZoneMsg_Reset();
  g_ShipLayerHold = 120;
  ZoneMsg_ShowObjective(o->sequence, 100.0f, 111.0f, 190, 0.5f, g_UiTextColour, 0);
}

// The distance from the ship to the object, both in map units.
float CameraDistance(const ZoneObject* o) {
  const float dx = g_ShipX + g_CameraX - ((float)o->origin + o->x);
  const float dy = g_ShipY - o->y;
  return std::sqrt(dx * dx + dy * dy);
}

void PurgePathEnemies(void) {
  for (i32 i = 0; i < ZONE_OBJECTS; ++i) {
    const ZoneObject& e = g_ZoneObjects[i];
    if (!e.alive || e.type != OBJ_PATH_ENEMY || e.y <= g_ShipY + 272.0f) continue;
    Obj_Free(i);
    g_ObjectSlotHint = i;
  }
}

}  // namespace

void ObjTrigger_CheckpointThink(ZoneObject* o, i32 slot) {
  TelepodRecord& cp = g_Telepods[TELEPOD_CHECKPOINT];
  if (o->variant == CHECKPOINT_TOUCH) {
    if (!Obj_ShipIsFree()) return;
    const float dx = Obj_ShipCentreX() - ((float)o->origin + o->x + 16.0f);
    const float dy = Obj_ShipCentreY() - (o->y + 16.0f);
    if (!(std::fabs(dx) < 16.0f && std::fabs(dy) < 16.0f) || cp.lastWord == slot) return;
    cp = g_Telepods[0];
    cp.active = 0;
    cp.shipX = g_ShipX;
    cp.scroll = g_ScrollY;
    cp.cameraX = g_CameraX;
    cp.shipY = g_ShipY;
    cp.cameraLocked = g_CameraLocked;
    cp.lastWord = slot;
    ZoneMsg_ShowById(TEXT_CHECKPOINT, 100.0f, 230.0f, 95, 0.75f, g_UiTextColour);
    return;
  }
  if (!(g_ShipY < o->y)) return;
  o->remove = 1;
  Telepod_Drop(1);
  cp.cameraLocked = g_CameraLocked;
  if (g_CheckpointPurge) {
    PurgePathEnemies();
  } else {
    ZoneMsg_ShowById(TEXT_CHECKPOINT, 100.0f, 230.0f, 95, 0.75f, g_UiTextColour);
  }
}

void ObjTrigger_MessageThink(ZoneObject* o, i32) {
  if (!(o->y > 5.0f) || !InBand(o, o->size * 32.0f)) return;
  o->remove = 1;
  switch (o->type) {
    case OBJ_TRIGGER_TEXT:
      ShowText(o);
      break;
    case OBJ_TRIGGER_OBJECTIVE:
      ZoneMsg_ShowObjectiveById(o->sequence, o->variant, o->colourIndex, 100.0f, 262.0f, 190, 0.5f, g_UiTextColour);
      break;
    case OBJ_TRIGGER_BANNER:
      ShowBanner(o);
      break;
    case OBJ_TRIGGER_ALARM:
      Sfx_PlaySound(18, 55);
      g_FlashAlarm = 200;
      if (o->colourIndex == MODE_TEXT) ShowText(o);
      if (o->colourIndex == MODE_BANNER) ShowBanner(o);
      if (o->colourIndex == MODE_OBJECTIVE) {
        ZoneMsg_ShowObjectiveById(o->sequence, o->variant, ALARM_OBJECTIVE_ROW, 100.0f, 262.0f, 190, 0.5f,
                                  g_UiTextColour);
      }
      break;
    default:
      break;
  }
}

void ObjTrigger_CameraLockThink(ZoneObject* o, i32) {
  if (!(CameraDistance(o) < (float)o->timer * 64.0f)) return;
  g_CameraLocked = 1;
  if (g_TravellingBack) return;
  const float target = (float)o->origin + o->x - 236.0f;
  if (g_CameraX < target) g_CameraX = g_CameraX + kCameraStep > target ? target : g_CameraX + kCameraStep;
  if (g_CameraX > target) g_CameraX = g_CameraX - kCameraStep < target ? target : g_CameraX - kCameraStep;
}

void ObjTrigger_CameraUnlockThink(ZoneObject* o, i32) {
  if (!(CameraDistance(o) < (float)o->timer * 64.0f)) return;
  g_CameraLocked = 0;
  g_CameraLockFromStart = 0;
}

// The scroll stands while the ship is in its band; the first frame it is
// not, after having held, the stop lets go for good. A stop the ship passed
// outside its band never holds once it has gone below the screen: it is
// dropped there, so it cannot stop the scroll on an arena long gone.
void ObjTrigger_ScrollStopThink(ZoneObject* o, i32) {
  if (!o->armed && o->y >= kScreenBottom) {
    o->remove = 1;
  } else if (o->y > 5.0f && InBand(o, 256.0f)) {
    --g_ZoneTimer;
    g_ScrollStopped = 1;
    g_ScrollSpeed = 0.0f;
    o->armed = 1;
  } else if (o->armed) {
    o->remove = 1;
  }
}

void ObjTrigger_PropThink(ZoneObject* o, i32) {
  if (o->sprite >= 0) Sprite_SetFrame(o->sprite, (float)o->variant);
}
