// Teleport and telepods: releasing telepods, aiming the cursor, the short
// jump to it, and the travel back to a telepod or the checkpoint.
#include "game/zone/teleport.h"

#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/touch.h"
#include "game/zone/collision.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/tiles.h"
#include "game/zone/trail.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/platform.h"

// Runs the short teleport jump as a state machine, and the longer travel back to a stored place.
// Teleport_Update aims while the button is held, checks the cursor's place on release, then moves
// ship and camera half the remaining way per frame until it lands and goes idle. Telepod_Drop
// fills the records in g_Telepods, and Teleport_UpdateTravel winds scroll, camera and ship back to
// the one g_TeleportTarget names. The jump and the travel leave g_JumpShiftX and g_StarShift for
// the star background to read.
TelepodRecord g_Telepods[TELEPODS];
i32 g_TelepodCount = -1;
i32 g_TeleportTarget = 0;

i32 g_TeleportState = TELEPORT_NONE;
i32 g_TeleportThisFrame = 0;
float g_TeleportCursorX = 234.0f, g_TeleportCursorY = 100.0f;
i32 g_TeleportCursorSprite = -1;
i32 g_TeleportCursorBody = -1;
float g_CursorStep = 0.01f;
i32 g_AimFrames = 0;
i32 g_Aiming = 0;
i32 g_TeleportRearm = 0;
float g_JumpOffsetX = 0.0f, g_JumpOffsetY = 0.0f;
float g_JumpTargetX = 0.0f, g_JumpTargetY = 0.0f;
float g_JumpX = 0.0f;
i32 g_JumpEdge = 0;
float g_JumpShiftX = 0.0f;
i32 g_PointerFollowsShip = 1;
float g_StarShift = 0.0f;

i32 g_TravellingBack = 0;
i32 g_TravelMode = TRAVEL_IDLE;
float g_TravelSpeed = 0.0f;

namespace {

enum {
  ZONE_FIELD_TELEPOD_QUOTA = 10,
  TEXT_TELEPOD_RELEASED = 22,
  TEXT_QUOTA_DEPLETED = 28,
  SOUND_TELEPOD = 19,
  SOUND_TELEPORT = 6,
  CURSOR_MAX_X = 464,
  CURSOR_MAX_Y = 250,
  POINTER_MAX_X = 460,
};

constexpr u32 k_CursorBlocked = 0xFF3333FFu;
constexpr u32 k_CursorFade = 0x2AAAAAAAu;
constexpr float k_StepGrow = 3.0f, k_StepMax = 9.0f, k_StepFirst = 0.01f;
constexpr float k_StickFrom = 5.0f, k_StickReach = 12.6f, k_StickGain = 0.00008f * 9.0f;
constexpr float k_JumpArrive = 3.0f;
constexpr float k_TravelNear = 6.0f;

i32 Fresh(i32 now, i32 before) { return now && !before; }
float Abs(float v) { return v < 0.0f ? -v : v; }

void Teleport_RemoveCursorBody(void) {
  Body_Remove(g_TeleportCursorBody);
  g_TeleportCursorBody = -1;
}

void Teleport_EnsureCursorBody(void) {
  // An id of -1 means no body, so repeated calls during an aim keep the one body.
  if (g_TeleportCursorBody < 0)
    g_TeleportCursorBody =
        Body_Create((i32)(g_TeleportCursorX - 8.0f), (i32)(g_TeleportCursorY - 8.0f), 0.0f, BODY_TYPE_CURSOR);
}

void Teleport_PlaceCursor(void) {
  Sprite_SetPosF(g_TeleportCursorSprite, g_TeleportCursorX, g_TeleportCursorY);
  Body_SetPosition(g_TeleportCursorBody, g_TeleportCursorX + 8.0f, g_TeleportCursorY + 8.0f);
}

// The cursor point lies in a solid tile, against a wall or inside a laser field.
i32 Teleport_CursorBlocked(void) {
  const float px = g_TeleportCursorX + 8.0f, py = g_TeleportCursorY + 8.0f;
  if (Tile_Hit(px, py, 0, 0, 0.0f, 0, 1)) return 1;
  if (g_TeleportCursorBody >= 0 && Body_TakeContact(g_TeleportCursorBody) > 1.0f) return 1;
  for (const LaserField& f : g_LaserFields) {
    if (!f.active) continue;
    // Field corners hold x in zone px, so the camera is taken off before they are compared with
    // the on-screen cursor point; y is used as it is.
    const float c = g_CameraX;
    if (Physics_PointInQuad(px, py, f.x[0] - c, f.y[0], f.x[1] - c, f.y[1], f.x[2] - c, f.y[2], f.x[3] - c, f.y[3]))
      return 1;
  }
  return 0;
}

void Teleport_ColourCursor(i32 blocked) {
  Sprite_SetColour(g_TeleportCursorSprite, blocked ? k_CursorBlocked : 0xFFFFFFFFu);
}

// Pointer coordinates run at four times the game's, the reverse of the division by 4 where the
// cursor is read from g_Touch.
void Teleport_PointerToShip(void) { Touch_WarpCursor((i32)(g_ShipX * 4.0f), (i32)(g_ShipY * 4.0f)); }

// The stick's cursor curve beyond +-5.
float Teleport_StickX(float lx) {
  const float a = Abs(lx) < k_StickReach ? Abs(lx) : k_StickReach;
  // A reading of -8 gives 512 * -3 * 0.00072, about -1.1 px, and the cap at 12.6 gives about
  // -10.9. The factor (5 - a) is negative here, which makes the step point left.
  if (lx < -k_StickFrom) return a * a * a * (k_StickFrom - a) * k_StickGain;
  if (lx > k_StickFrom) return a * a * a * (a - k_StickFrom) * k_StickGain;
  return 0.0f;
}
float Teleport_StickY(float ly) {
  const float b = Abs(ly);
  if (ly < -k_StickFrom) return b * b * b * -(ly + k_StickFrom) * k_StickGain;
  // Stick up is positive but screen y grows downwards, hence the minus: a reading of 8 moves the
  // cursor up by about 1.1 px.
  if (ly > k_StickFrom) return -b * b * b * (ly - k_StickFrom) * k_StickGain;
  return 0.0f;
}

void Teleport_SteerCursor(void) {
  const InputState& in = g_Input;
  g_ShipSpeedLeft = g_ShipSpeedRight = 0.0f;
  float dx = 0.0f, dy = 0.0f;
  // This frame uses the step stored by the last one, and growth depends on the last frame's
  // buttons. Holding a direction moves the cursor 0.01, 0.01, 3.01, 6.01 and then 9 px per frame,
  // so a tap hardly moves it.
  const float step = g_CursorStep;
  if (in.left) dx = -step;
  if (in.right) dx = step;
  if (in.up) dy = -step;
  if (in.down) dy = step;
  const InputState& before = g_InputPrev;
  if (before.left || before.right || before.up || before.down) {
    g_CursorStep += k_StepGrow;
    if (g_CursorStep > k_StepMax) g_CursorStep = k_StepMax;
  } else {
    g_CursorStep = k_StepFirst;
  }
  const float sx = Teleport_StickX(in.lx), sy = Teleport_StickY(in.ly);
  if (sx != 0.0f) dx = sx;
  if (sy != 0.0f) dy = sy;
  if (dx != 0.0f && dy != 0.0f) {
    // Keeps a diagonal as fast as the larger axis alone: 9 and 9 become about 6.4 and 6.4, a
    // length of 9.
    const float m = Abs(dx) > Abs(dy) ? Abs(dx) : Abs(dy);
    const float a = Platform_Atan2f(dy, dx);
    dx = Platform_Cosf(a) * m;
    dy = Platform_Sinf(a) * m;
  }
  const float d = Physics_Distance(g_ShipX, g_ShipY, g_TeleportCursorX + dx - 16.0f, g_TeleportCursorY + dy, 1);
  if (d > (float)TELEPORT_RANGE) {
    // Shrinks the line from the ship to the wanted cursor place, then turns the result back into a
    // step from the present cursor. The screen limits come afterwards and have the last word.
    const float k = (float)TELEPORT_RANGE / d;
    dy = (dy + g_TeleportCursorY - g_ShipY) * k + g_ShipY - g_TeleportCursorY;
    dx = g_ShipX + (dx + g_TeleportCursorX - g_ShipX) * k - g_TeleportCursorX;
  }
  float x = g_TeleportCursorX + dx, y = g_TeleportCursorY + dy;
  if (x < 0.0f) x = 0.0f;
  if (x > (float)CURSOR_MAX_X) x = (float)CURSOR_MAX_X;
  if (y < 0.0f) y = 0.0f;
  if (y > (float)CURSOR_MAX_Y) y = (float)CURSOR_MAX_Y;
  g_TeleportCursorX = x;
  g_TeleportCursorY = y;
}

void Teleport_Aim(i32 pointerAim) {
  ++g_AimFrames;
  const i32 wasAiming = g_Aiming;
  g_Aiming = 1;
  // A pointer aim starts over from the ship each frame because its position is absolute; a stick
  // or button aim does so on its first frame and then adds up steps.
  const i32 first = !wasAiming || pointerAim;
  g_TeleportState = TELEPORT_AIMING;
  if (first) {
    g_TeleportCursorX = g_ShipX;
    g_TeleportCursorY = g_ShipY;
    g_CursorStep = k_StepFirst;
    Teleport_EnsureCursorBody();
  }
  if (pointerAim) {
    g_TeleportCursorX = (float)g_Touch.x / 4.0f;
    g_TeleportCursorY = (float)g_Touch.y / 4.0f;
    if (g_TeleportCursorX > (float)POINTER_MAX_X) g_TeleportCursorX = (float)POINTER_MAX_X;
  } else {
    Teleport_SteerCursor();
  }
  Teleport_PlaceCursor();
  const i32 blocked = Teleport_CursorBlocked();
  Teleport_ColourCursor(blocked);
  if (pointerAim && !blocked)
    Profile_SetSlotValue(PROFILE_VALUE_TELEPORTS, Profile_GetSlotValue(PROFILE_VALUE_TELEPORTS) + 1);
}

void Teleport_Release(void) {
  Body_SetPosition(g_TeleportCursorBody, g_TeleportCursorX + 8.0f, g_TeleportCursorY + 8.0f);
  // The blocked test reads the body's contact, so a physics step runs first with the body at the
  // cursor's final place.
  Physics_Step(0);
  if (!Teleport_CursorBlocked()) {
    Stat_AddShortTeleports(1);
    g_JumpOffsetX = g_TeleportCursorX - g_ShipX;
    g_JumpOffsetY = g_TeleportCursorY - g_ShipY;
    // Staying in AIMING makes Teleport_Update start the jump later in the same call; a blocked
    // cursor sets NONE instead and the ship stays put.
    g_TeleportState = TELEPORT_AIMING;
  } else {
    g_JumpOffsetX = g_JumpOffsetY = 0.0f;
    g_TeleportCursorX = g_ShipX;
    g_TeleportCursorY = g_ShipY;
    g_TeleportState = TELEPORT_NONE;
  }
  g_Aiming = 0;
  Teleport_RemoveCursorBody();
  g_AimFrames = 0;
}

void Teleport_StartJump(void) {
  // Progress is kept as a virtual camera position: g_JumpX starts at the camera and has to cover
  // the cursor's offset, whether ship or camera really moves.
  g_JumpTargetX = g_JumpOffsetX + g_CameraX;
  g_JumpX = g_CameraX;
  const float window = (float)SHIP_WINDOW_X, cameraMax = (float)SHIP_CAMERA_MAX;
  // 1 means the camera rests at its left limit with the ship left of the window point, 2 the same
  // on the right; in both cases the ship moves first. 0 lets the camera move.
  g_JumpEdge = g_CameraX <= 0.0f && g_ShipX < window ? 1 : g_CameraX >= cameraMax && g_ShipX > window ? 2 : 0;
  g_JumpTargetY = g_JumpOffsetY + g_ShipY;
  g_TeleportState = TELEPORT_JUMPING;
  g_TeleportThisFrame = 1;
  Sfx_PlaySound(SOUND_TELEPORT, 95);
  Object_Spawn(OBJ_TELEPORT_FLASH, g_ShipX + 1.0f, g_ShipY, 0.0f, 0.0f);
  Sprite_SetPos(g_TeleportCursorSprite, -64, -64);
}

// Half the way each frame; the camera takes the horizontal part while it can.
void Teleport_StepJump(void) {
  const float window = (float)SHIP_WINDOW_X, cameraMax = (float)SHIP_CAMERA_MAX;
  g_ShipY += (g_JumpTargetY - g_ShipY) * 0.5f;
  // A level 100 px jump leaves 50, 25, 12.5, 6.25, 3.1 and 1.6 px, so the sixth step gets under 3
  // and lands; the last 1.6 px are not travelled.
  const float step = (g_JumpTargetX - g_JumpX) * 0.5f;
  g_JumpShiftX = 0.0f;
  if (g_CameraLocked) {
    g_ShipX += step;
  } else if (g_JumpEdge == 0) {
    g_CameraX += step;
    if (g_CameraX > cameraMax) {
      g_ShipX += g_CameraX - cameraMax;
      g_CameraX = cameraMax;
      g_JumpEdge = 2;
    } else if (g_CameraX < 0.0f) {
      g_CameraX = 0.0f;
      // With the camera at 10 and a step of -40, the camera stops at 0 and the ship ends 30 px
      // left of the window point.
      g_ShipX = g_JumpX + step + window;
      g_JumpEdge = 1;
    } else {
      g_JumpShiftX = step;
    }
  } else if (g_JumpEdge == 1) {
    if (g_ShipX + step <= window) {
      g_ShipX += step;
    } else {
      // The ship first closes the gap to the window point and the camera takes the rest: 20 px
      // short with a step of 50 scrolls the camera by 30.
      g_CameraX += g_ShipX + step - window;
      g_ShipX = window;
      g_JumpShiftX = step;
      g_JumpEdge = 0;
    }
  } else {
    if (g_ShipX + step >= window) {
      g_ShipX += step;
    } else {
      g_CameraX += g_ShipX + step - window;
      g_ShipX = window;
      g_JumpShiftX = -step;
      g_JumpEdge = 0;
    }
  }
  // Counts the whole step however it was split, so the arrival test does not depend on which of
  // the two moved.
  g_JumpX += step;
  if (Physics_Distance(g_JumpX, g_ShipY, g_JumpTargetX, g_JumpTargetY, 1) < k_JumpArrive)
    g_TeleportState = TELEPORT_LANDED;
}

// Moves every live object that drifts with the scroll by a travel step; the
// object update adds their own speed back.
void Teleport_DriftObjects(float step) {
  for (ZoneObject& o : g_ZoneObjects) {
    if (o.alive <= 0 || !o.drift) continue;
    o.y += step - o.speedY;
    o.anchorY += step - o.speedY;
  }
}

}  // namespace

void Telepod_Drop(i32 mode) {
  if (mode == 1) {
    TelepodRecord& cp = g_Telepods[TELEPOD_CHECKPOINT];
    // The copy supplies ship x, map x and the camera lock from record 0; scroll, camera and ship y
    // are then replaced with the present ones.
    cp = g_Telepods[0];
    cp.scroll = g_ScrollY;
    cp.cameraX = g_CameraX;
    cp.shipY = g_ShipY;
    cp.active = 0;
    return;
  }
  const i32 i = g_TelepodCount + 1;
  // i is an index, so a quota of 3 admits 0, 1 and 2; a telepod dropped at zone start uses up one
  // of them.
  if (i >= ZoneTable_Get(g_CurrentZone, ZONE_FIELD_TELEPOD_QUOTA)) {
    ZoneMsg_ShowById(TEXT_QUOTA_DEPLETED, 0.0f, 256.0f, 95, 1.0f, g_UiTextColour);
    return;
  }
  // Only records 0..21 are telepods, and a record in use is never overwritten
  // nor given a second telepod object.
  if (i < 0 || i >= TELEPOD_CHECKPOINT || g_Telepods[i].active) return;
  const i32 slot = Object_Spawn(OBJ_TELEPOD, g_ShipX - 7.0f, g_ShipY, 0.0f, 0.0f);
  // The count moves on after a successful spawn, so a failed one leaves the records and the count
  // as they were.
  if (slot < 0) return;
  g_TelepodCount = i;
  TelepodRecord& r = g_Telepods[i];
  r.object = slot;
  g_TravelMode = TRAVEL_IDLE;
  g_TravellingBack = 0;
  r.active = 1;
  Sfx_PlaySound(SOUND_TELEPOD, 80);
  if (mode == 0) ZoneMsg_ShowById(TEXT_TELEPOD_RELEASED, 100.0f, 250.0f, 95, 0.5f, g_UiTextColour);
  r.shipX = g_ShipX - 7.0f;
  r.scroll = g_ScrollY;
  r.cameraX = g_CameraX;
  r.shipY = g_ShipY;
  const ZoneObject& o = g_ZoneObjects[slot];
  // The map view works at an eighth of zone size: origin 0 and x 200 give (0 + 200 + 32) / 8 = 29.
  r.mapX = ((float)o.origin + o.x + 32.0f) / 8.0f;
  r.cameraLocked = g_CameraLocked;
  if (g_CameraLocked) r.shipX += 8.0f;
}

void Teleport_CancelAim(void) {
  g_Aiming = 0;
  g_AimFrames = 0;
  g_TeleportRearm = 1;
  Teleport_RemoveCursorBody();
  Sprite_SetPos(g_TeleportCursorSprite, -64, -64);
}

void Teleport_Update(void) {
  const InputState& in = g_Input;
  if (!in.teleport) g_TeleportRearm = 0;
  const i32 pointerAim = in.teleport && g_Touch.down && !Action_PadWasUsed();
  if (g_TeleportState == TELEPORT_NONE)
    Sprite_SetRotation(g_TeleportCursorSprite, 0.0f);
  else
    Sprite_Rotate(g_TeleportCursorSprite, 0.1f);

  const i32 idle = g_TeleportState == TELEPORT_NONE || g_TeleportState == TELEPORT_AIMING;
  if ((in.teleport || pointerAim) && idle && !g_TeleportRearm) {
    Teleport_Aim(pointerAim);
  } else {
    if (g_PointerFollowsShip) Teleport_PointerToShip();
    if (g_AimFrames > 0) Teleport_Release();
    if (g_TeleportState == TELEPORT_NONE) Sprite_SetPos(g_TeleportCursorSprite, -64, -64);
    Sprite_SetColour(g_TeleportCursorSprite, (u32)g_TeleportState * k_CursorFade);
    // Separate tests in this order let one call release the aim, start the jump, take its first
    // step and, for a very short jump, land and return to NONE.
    if (g_TeleportState == TELEPORT_AIMING) Teleport_StartJump();
    if (g_TeleportState == TELEPORT_JUMPING) Teleport_StepJump();
    if (g_TeleportState >= TELEPORT_LANDED) Teleport_PointerToShip();
    if (g_TeleportState == TELEPORT_LANDED) g_TeleportState = TELEPORT_NONE;
  }

  // With no pad in use the pointer decides the place, overriding the steps Teleport_Aim has just
  // added. g_Aiming is already 0 after a release, so a chosen target is not moved.
  if ((!g_PointerFollowsShip || in.teleport) && !Action_IsXpadderMode() && !Action_PadWasUsed() && g_Aiming) {
    g_TeleportCursorX = (float)g_Touch.x / 4.0f;
    g_TeleportCursorY = (float)g_Touch.y / 4.0f;
    if (g_TeleportCursorX > (float)CURSOR_MAX_X) g_TeleportCursorX = (float)CURSOR_MAX_X;
    if (g_TeleportCursorY > (float)CURSOR_MAX_Y) g_TeleportCursorY = (float)CURSOR_MAX_Y;
    Teleport_EnsureCursorBody();
    Teleport_PlaceCursor();
    Teleport_ColourCursor(Teleport_CursorBlocked());
  }
}

i32 Teleport_UpdateTravel(i32 which) {
  if (which == 2) {
    const i32 zone = g_CurrentZone;
    if (Fresh(g_Input.drop_teleport, g_InputPrev.drop_teleport) && g_TeleportState == TELEPORT_NONE &&
        !g_MapViewOpen && (zone <= 50 || zone == 70))
      Telepod_Drop(0);
    // Counted down before the test, so a press is accepted again on the tenth call after the guard
    // was set. Zones 1 to 15 allow a telepod drop but not the map.
    if (g_MapButtonGuard > 0) --g_MapButtonGuard;
    if (Fresh(g_Input.map, g_InputPrev.map) && !g_MapViewOpen && g_MapButtonGuard == 0 &&
        (zone == 0 || (zone >= 16 && zone <= 50) || zone == 70)) {
      g_MapButtonGuard = MAP_BUTTON_GUARD;
      MapView_Toggle(1);
      g_MapViewOpen = 1;
      Profile_SetSlotValue(PROFILE_VALUE_CHECKED_MAP, Profile_GetSlotValue(PROFILE_VALUE_CHECKED_MAP) + 1);
    }
    return 0;
  }

  if (!g_TravellingBack) {
    g_StarShift = -g_ScrollSpeed;
    return 0;
  }
  g_ShipColour = 0x22FFFFFFu;
  const i32 target = g_TeleportTarget >= 0 && g_TeleportTarget < TELEPODS ? g_TeleportTarget : 0;
  const TelepodRecord& r = g_Telepods[target];
  // The two offsets even out: released at ship 200 and camera 100, an unlocked return gives 193 +
  // 108 and a locked one 201 + 100, both 301.
  const float cameraTarget = r.cameraX + (r.cameraLocked ? 0.0f : 8.0f);
  if (Abs(g_ScrollY - r.scroll) > k_TravelNear) {
    // Covers a quarter of the remaining way per frame, so a distance of 400 falls below 6 after 15
    // frames; the arrival block closes what is left.
    const float step = (r.scroll - g_ScrollY) * 0.25f;
    g_CameraX += (cameraTarget - g_CameraX) * 0.25f;
    g_ScrollY += step;
    g_StarShift = -step;
    g_TravelMode = TRAVEL_WINDING;
    Teleport_DriftObjects(step);
  } else {
    // Once the scroll is near, the ship is put on the spot, so the glides below change nothing and
    // the arrival block runs in this same call.
    g_ShipX = r.shipX;
    g_ShipY = r.shipY;
    g_TravelMode = TRAVEL_ARRIVED;
  }

  auto glide = [](float& v, float to) {
    if (v < to) v += g_TravelSpeed;
    else if (v > to) v -= g_TravelSpeed;
  };
  glide(g_ShipX, r.shipX);
  glide(g_ShipY, r.shipY);
  // Gains 10% per frame until it reaches 8 or a little more; a speed of 0 would stay 0.
  if (g_TravelSpeed < 8.0f) g_TravelSpeed *= 1.1f;
  const float near = Physics_Distance(g_ShipX, g_ShipY, r.shipX, r.shipY, 1);
  if (near < 10.0f) g_TravelSpeed = 0.1f;
  Sprite_SetPos(g_ShipSprite, (i32)g_ShipX, (i32)g_ShipY);

  if (g_TravelMode == TRAVEL_ARRIVED && Physics_Distance(g_ShipX, g_ShipY, r.shipX, r.shipY, 1) < 1.0f) {
    g_ShipColour = 0x33FFFFFFu;
    g_CameraX = cameraTarget;
    const float rest = r.scroll - g_ScrollY;
    g_ScrollY += rest;
    // Drifting objects get the same last correction as the scroll, which keeps them lined up with
    // the tiles.
    Teleport_DriftObjects(rest);
    g_TravelMode = TRAVEL_IDLE;
    Trail_Reset();
    g_TravellingBack = 0;
    g_CameraLocked = r.cameraLocked || (g_CameraLockFromStart && target == 0);
    g_TrailResetDelay = 0;
    g_ScrollSpeed = 0.0f;
    g_ScrollStopped = 0;
    g_StarShift = 0.0f;
    if (g_TeleportTarget == TELEPOD_CHECKPOINT) g_TeleportTarget = 0;
  }
  return 1;
}

void Teleport_ResetForZone(void) {
  g_TeleportState = TELEPORT_NONE;
  g_TeleportCursorX = 234.0f;
  g_TeleportCursorY = 100.0f;
  g_TeleportCursorBody = -1;
  g_CursorStep = k_StepFirst;
  g_AimFrames = 0;
  g_Aiming = 0;
  g_TeleportRearm = 0;
  g_JumpOffsetX = g_JumpOffsetY = g_JumpTargetX = g_JumpTargetY = g_JumpX = g_JumpShiftX = 0.0f;
  g_JumpEdge = 0;
  g_StarShift = 0.0f;
  g_TravellingBack = 0;
  g_TravelMode = TRAVEL_IDLE;
  g_TravelSpeed = 0.0f;
  g_MapViewOpen = 0;
  g_MapScroll = 0.0f;
  g_MapScrollPending = 0.0f;
  g_MapScrollMode = 0;
  g_MapFollowShip = 0;
  g_MapSelectFromShip = 0;
  g_MapDragging = 0;
  g_MapButtonGuard = 0;
  g_HealthBarHoldCount = 0;
  g_MapShipMarker = g_MapSelectSprite = -1;
  for (MapMarker& m : g_MapMarkers) m = MapMarker{0, -1, 0, 0.0f, 0.0f};
  for (MapLaserField& f : g_MapLaserFields) f = MapLaserField{};
  // Object and marker start at -1 because 0 is a valid slot; the count of -1 below makes the first
  // drop use record 0.
  for (TelepodRecord& r : g_Telepods) r = TelepodRecord{0, 0.0f, 0.0f, 0.0f, 0.0f, -1, -1, 0.0f, 0, 0, 0};
  g_TelepodCount = -1;
  g_TeleportTarget = 0;
}
