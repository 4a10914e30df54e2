// Teleport, telepods and the zone map view: the short jump to a cursor, the
// telepods released on the way, the travel back to one of them (or to the
// checkpoint after a lost life) and the map view that picks it.
#pragma once
#include "source/os/common/types.h"

enum {
  TELEPODS = 23,  // 0 .. 21 telepods, 22 the checkpoint
  TELEPOD_CHECKPOINT = 22,
  TELEPORT_RANGE = 450,
  TELEPORT_CURSOR_DEF = 172,
  MAP_MARKERS = 650,
  MAP_LASER_FIELDS = 20,
  MAP_BUTTON_GUARD = 10,
  MAP_HEALTH_BAR_HOLD = 333,
};

enum TeleportStateCode { TELEPORT_NONE = 0, TELEPORT_LANDED = 2, TELEPORT_JUMPING = 3, TELEPORT_AIMING = 4 };
enum TravelModeCode { TRAVEL_IDLE = 0, TRAVEL_ARRIVED = 1, TRAVEL_WINDING = 2, TRAVEL_REQUESTED = 3 };

struct TelepodRecord {
  i32 active;
  float shipX;  // ship x - 7 at the release (+8 with the camera locked)
  float scroll;
  float cameraX;
  float shipY;
  i32 object;     // the telepod's zone object
  i32 mapSprite;  // its marker while the map view is open, -1 none
  float mapX;     // its x on the map view
  i32 spare;
  i32 cameraLocked;
  i32 lastWord;  // the checkpoint record keeps the slot of the checkpoint object that wrote it
};

struct MapMarker {
  i32 used;
  i32 sprite;
  i32 nextInOrder;
  float x, y;
};

struct MapLaserField {
  i32 active;
  float x[4];  // zone px
  float y[4];  // map-view px
  i32 colourIndex;
};

extern TelepodRecord g_Telepods[TELEPODS];
extern i32 g_TelepodCount;  // the last released telepod, -1 none
extern i32 g_TeleportTarget;  // the record the travel goes to

extern i32 g_TeleportState;
extern i32 g_TeleportThisFrame;  // a teleport happened this frame; the tick clears it
extern float g_TeleportCursorX, g_TeleportCursorY;
extern i32 g_TeleportCursorSprite;
extern i32 g_TeleportCursorBody;  // -1 none
extern float g_CursorStep;
extern i32 g_AimFrames;
extern i32 g_Aiming;
extern i32 g_TeleportRearm;  // the aim waits for the teleport button's release
extern float g_JumpOffsetX, g_JumpOffsetY;
extern float g_JumpTargetX, g_JumpTargetY;
extern float g_JumpX;
extern i32 g_JumpEdge;
extern float g_JumpShiftX;
extern i32 g_PointerFollowsShip;
extern float g_StarShift;  // the stars' vertical shift this frame

extern i32 g_TravellingBack;
extern i32 g_TravelMode;
extern float g_TravelSpeed;

extern i32 g_MapViewOpen;
extern float g_MapScroll;  // rows
extern float g_MapScrollPending;  // px
extern i32 g_MapScrollMode;
extern i32 g_MapFollowShip;
extern i32 g_MapSelectFromShip;
extern i32 g_MapDragging;
extern i32 g_MapButtonGuard;
extern i32 g_HealthBarHoldCount;
extern i32 g_MapShipMarker;
extern i32 g_MapSelectSprite;
extern MapMarker g_MapMarkers[MAP_MARKERS];
extern MapLaserField g_MapLaserFields[MAP_LASER_FIELDS];

// Mode 0 drops a telepod at the ship, 2 the same without the message (zone
// start), 1 saves the checkpoint record.
void Telepod_Drop(i32 mode);
// Aiming, the release and the jump; every steering frame.
void Teleport_Update(void);
// which 1: the travel back, 1 while travelling; which 2: the telepod and map buttons, 0.
i32 Teleport_UpdateTravel(i32 which);
// A lost life: the aim is cancelled, its cursor body removed, and a new aim
// waits for the teleport button's release.
void Teleport_CancelAim(void);
// Zone start's share: teleport, travel, telepods and map view back to their start.
void Teleport_ResetForZone(void);

void MapView_Toggle(i32 open);
// 1 while the map view is open (the frame then runs only the HUD), else 0.
i32 MapView_Update(void);
void MapView_CreateTelepodButtons(i32 first);
void MapView_ChooseTelepod(void);
void MapView_DrawLaserFields(void);
