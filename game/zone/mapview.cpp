// The zone map view: the whole zone's outline under a dark veil, the ship,
// the telepods, the security switches and the laser fields as markers; a
// telepod picked by direction or touch is where the travel back goes.
#include "game/flightcomputer/cheats.h"
#include "game/flightcomputer/flightcomputer.h"
#include "game/foundation/actions.h"
#include "game/foundation/buttons.h"
#include "game/foundation/gameaudio.h"
#include "game/foundation/mapoutline.h"
#include "game/foundation/overlay.h"
#include "game/foundation/prim.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/touch.h"
#include "game/zone/objects.h"
#include "game/zone/ship.h"
#include "game/zone/teleport.h"
#include "game/zone/zone.h"
#include "game/zone/zonemap.h"
#include "game/zone/zonemsg.h"
#include "game/zone/zonetable.h"
#include "source/os/linux/platform.h"

// Shows the zone as a scrolling map on which a telepod can be picked for the travel back.
// MapView_Toggle(1) builds the sprites and markers, MapView_Update runs each frame, and
// MapView_Close tears everything down. MapView_Toggle does not set g_MapViewOpen, and
// MapView_Update returns 0 until it is set. Sprites, markers and g_MapScroll have to move
// together, which MapView_CreateTelepodButtons sees to.
i32 g_MapViewOpen = 0;
// Counts in steps of four map pixels: sprites that move by 8 change it by 2, and
// MapView_DrawLaserFields multiplies it by 4 again.
float g_MapScroll = 0.0f;
float g_MapScrollPending = 0.0f;
// 0 snaps the ship to the reference height, 1 eases towards the picked telepod, and 2 eases with
// the player's own scrolling added.
i32 g_MapScrollMode = 0;
i32 g_MapFollowShip = 0;
i32 g_MapSelectFromShip = 0;
i32 g_MapDragging = 0;
// Set on closing and counted down in MapView_Update; the map button can't close the view until it
// is 0.
i32 g_MapButtonGuard = 0;
i32 g_HealthBarHoldCount = 0;
i32 g_MapShipMarker = -1;
i32 g_MapSelectSprite = -1;
MapMarker g_MapMarkers[MAP_MARKERS];
MapLaserField g_MapLaserFields[MAP_LASER_FIELDS];

namespace {

enum {
  ZONE_FIELD_CATEGORY = 1,
  MAP_SELECT_DEF = 163,
  MAP_TELEPOD_DEF = 357,
  MAP_SWITCH_DEF = 348,
  MAP_SWITCH_OFF_DEF = 352,
  MAP_LAYER = 9,
  MAP_CLOCK_WRAP = 628,
  MAP_REFERENCE_Y = 136,
  MAP_BUTTON_SIZE = 64,
  MAP_SCROLL_TOP = -40,
  SOUND_MAP_OPEN = 33,
  SOUND_TOGGLE = 1,
  SOUND_TELEPORT = 6,
  TEXT_NO_TURNING_BACK = 4,
  NO_CHOICE_SCORE = 15000,
};

constexpr u32 k_Veil = 0xCC110000u;
constexpr float k_StickEdge = 10.0f;

// True only on the frame an input goes down.
i32 Fresh(i32 now, i32 before) { return now && !before; }
float Abs(float v) { return v < 0.0f ? -v : v; }

// Both parts are cut to whole numbers before subtracting: shipY 160 and scroll 800 give 5 - (100 -
// 256) = 161.
i32 MapView_Row(float shipY, float scroll) { return (i32)(shipY * 0.03125f) - (i32)(scroll * 0.125f - 256.0f); }

void MapView_SpriteY(i32 sprite, float* x, float* y) {
  *x = 0.0f;
  *y = 0.0f;
  Sprite_GetPos(sprite, x, y);
}

// The id goes back to -1 so that tests such as mapSprite < 0 skip a sprite that is gone.
void MapView_Destroy(i32* sprite) {
  Sprite_Destroy(*sprite);
  *sprite = -1;
}

void MapView_BuildMarkers(void) {
  // Marker i belongs to zone object i, so the object array needs at least MAP_MARKERS entries.
  for (i32 i = 0; i < MAP_MARKERS; ++i) {
    MapMarker& m = g_MapMarkers[i];
    m = MapMarker{0, -1, 0, 0.0f, 0.0f};
    const ZoneObject& o = g_ZoneObjects[i];
    if (o.alive <= 0 || o.type != OBJ_SWITCH || !o.armed) continue;
    const i32 colour = o.colourIndex >= 0 && o.colourIndex < SECURITY_COLOURS ? o.colourIndex : 0;
    m.used = 1;
    // A 32-unit tile is 4 pixels wide on the map: origin plus x of 160 gives 6 * 4 + 108 = 132.
    m.x = (float)((i32)(((float)o.origin + o.x + 32.0f) * 0.03125f) * 4 + 108);
    m.y = (float)(230 - (i32)(o.spawnY * -0.125f));
    i32 def = MAP_SWITCH_OFF_DEF + colour;
    if (!o.disabled) {
      def = MAP_SWITCH_DEF + colour;
      // The switch one past the colour's progress is the next to press, and MapView_Update makes
      // it bob.
      if (o.sequence == g_SecurityProgress[colour] + 1) m.nextInOrder = 1;
    }
    m.sprite = Sprite_CreateByDef(def, (i32)m.x, (i32)m.y, (float)MAP_LAYER);
    Sprite_SetFrame(m.sprite, (float)(o.sequence - 1));
  }
}

void MapView_CopyLaserFields(void) {
  for (i32 i = 0; i < MAP_LASER_FIELDS; ++i) {
    MapLaserField& c = g_MapLaserFields[i];
    c = MapLaserField{};
    const LaserField& f = g_LaserFields[i];
    if (!f.active) continue;
    for (i32 k = 0; k < 4; ++k) {
      // x stays in zone units until drawing, while y becomes map pixels here: -800 gives 240 - 100
      // = 140.
      c.x[k] = f.placedX[k];
      c.y[k] = (float)(240 - (i32)(f.placedY[k] * -0.125f));
    }
    c.colourIndex = f.colourIndex;
    c.active = 1;
  }
}

void MapView_Close(void) {
  g_MapButtonGuard = MAP_BUTTON_GUARD;
  MapView_Toggle(0);
  g_MapViewOpen = 0;
  Prim_ResetFrameFlag();
  Prim_ClearSegmentWobble();
}

// Closing by fire or a touched telepod starts the travel back in a main zone
// or zone 70, unless the zone has purged its checkpoints.
void MapView_StartTravel(i32 touched) {
  const i32 mainZone = ZoneTable_Get(g_CurrentZone, ZONE_FIELD_CATEGORY) == 0;
  // Closing by the map button or bomb ends here without travel. Fire is read from the previous
  // frame because it closes the view on release, when the current value is already 0.
  if (!g_InputPrev.fire && touched < 0) return;
  if ((mainZone || g_CurrentZone == 70) && g_DeathTimer == 0 && !g_CheckpointPurge) {
    // A touch replaces the target, while fire travels to the one already chosen.
    if (touched >= 0 && touched < TELEPOD_CHECKPOINT) g_TeleportTarget = touched;
    g_TravellingBack = 1;
    Stat_AddLongTeleports(1);
    Sfx_PlaySound(SOUND_TELEPORT, 95);
    Object_Spawn(OBJ_TELEPORT_FLASH, g_ShipX + 1.0f, g_ShipY, 0.0f, 0.0f);
    g_TravelMode = TRAVEL_REQUESTED;
    g_TravelSpeed = 1.0f;
  } else if (g_InputPrev.fire && mainZone && g_DeathTimer == 0 && g_CheckpointPurge) {
    ZoneMsg_ShowById(TEXT_NO_TURNING_BACK, 100.0f, 230.0f, 95, 1.0f, g_UiTextColour);
  }
}

void MapView_Scroll(void) {
  const float ly = g_Input.ly;
  // More pending scroll moves the map's contents up and lowers g_MapScroll, which is why this
  // direction stops at the top limit.
  if (ly < -k_StickEdge && g_MapScroll > (float)MAP_SCROLL_TOP) {
    g_MapScrollPending += 8.0f;
    g_MapScrollMode = 2;
  }
  if (ly > k_StickEdge && g_MapScroll < (float)(g_ExitRow - 20)) {
    g_MapScrollPending -= 8.0f;
    g_MapScrollMode = 2;
  }
  i32 direction = SWIPE_NONE;
  float speed = 0.0f;
  if (Touch_Swipe(0, 0, 960, 544, &direction, &speed, SWIPE_VERTICAL)) {
    // While this is set, MapView_Update skips its closing test, so a swipe across a telepod does
    // not pick it.
    g_MapDragging = 1;
    if (speed > 2.0f) speed = 2.0f;
    if (direction == SWIPE_UP && g_MapScroll > 0.0f) {
      g_MapScrollPending += 16.0f * speed;
      g_MapScrollMode = 2;
    } else if (direction == SWIPE_DOWN && g_MapScroll < (float)(g_ExitRow - 60)) {
      g_MapScrollPending -= 16.0f * speed;
      g_MapScrollMode = 2;
    }
  } else if (!g_InputPrev.fire) {
    // Cleared only when there is no swipe and fire was up on the previous frame.
    g_MapDragging = 0;
  }
}

}  // namespace

void MapView_Toggle(i32 open) {
  if (!open) {
    Button_FreeAll();
    g_MapSelectFromShip = 0;
    MapView_Destroy(&g_MapShipMarker);
    MapView_Destroy(&g_MapSelectSprite);
    for (TelepodRecord& r : g_Telepods) MapView_Destroy(&r.mapSprite);
    for (MapMarker& m : g_MapMarkers)
      if (m.used) MapView_Destroy(&m.sprite);
    // Undoes the Sprite_PushLayers made on opening, so the two calls must stay paired.
    Sprite_PopLayers();
    g_MapScrollPending = 0.0f;
    Sprite_SetLayer(g_ShipSprite, 9.0f);
    return;
  }
  g_MapScroll = 0.0f;
  g_HealthBarHoldCount = 0;
  Button_Reset(1);
  g_MapScrollMode = 0;
  Prim_SetMapOutlineSlide(1.0f, 1.0f);
  Sprite_PushLayers();
  g_MapFollowShip = 1;
  for (i32 sprite : g_ZoneHudSprites) Sprite_SetLayer(sprite, 9.0f);
  Sprite_SetLayer(g_ShipSprite, 0.0f);
  Text_Clear();

  g_MapSelectSprite = Sprite_CreateByDef(MAP_SELECT_DEF, 240, 120, (float)MAP_LAYER);
  Sprite_SetColour(g_MapSelectSprite, g_UiTextColour);
  // The two terms are cut separately: ship x 160 and camera x 75 give 10 + 10 + 114 = 134.
  const i32 shipMarkerX = (i32)(g_ShipX * 0.06666667f) - (i32)(g_CameraX * -0.14285715f) + 114;
  const i32 shipMarkerY = (i32)(g_ShipY * 0.03125f) - (i32)(g_ScrollY * 0.125f - 256.0f) - 14;
  g_MapShipMarker = Sprite_CreateByDef(SHIP_SPRITE_DEF_LEVEL, shipMarkerX, shipMarkerY, (float)MAP_LAYER);
  Sprite_SetScale(g_MapShipMarker, 0.75f, 0.75f);
  MapView_BuildMarkers();
  MapView_CopyLaserFields();
  for (TelepodRecord& r : g_Telepods) {
    if (!r.active) continue;
    r.mapSprite = Sprite_CreateByDef(MAP_TELEPOD_DEF, (i32)r.mapX + 104, MapView_Row(r.shipY, r.scroll) - 10,
                                     (float)MAP_LAYER);
  }
  g_MapSelectFromShip = 1;
  // The selection mark waits off the screen until MapView_ChooseTelepod places it on a telepod.
  Sprite_SetPos(g_MapSelectSprite, -40, -40);
  // Passing 1 moves the whole map at once so that the ship marker lands at height 136.
  MapView_CreateTelepodButtons(1);
  Sfx_PlaySound(SOUND_MAP_OPEN, 120);
}

i32 MapView_Update(void) {
  if (!g_MapViewOpen) return 0;
  // 628 steps of 0.1 are very nearly ten full sine waves, so the bobbing shows no jump when the
  // counter wraps.
  if (++g_ZoneFrameCounter > MAP_CLOCK_WRAP) g_ZoneFrameCounter = 0;
  for (const MapMarker& m : g_MapMarkers) {
    if (!m.used || !m.nextInOrder) continue;
    // The offset is added to m.y without being stored, so the marker swings 4 pixels around a
    // fixed base.
    Sprite_SetPos(m.sprite, (i32)m.x, (i32)(m.y + Platform_Sinf((float)g_ZoneFrameCounter * 0.1f) * 4.0f));
  }
  if (g_Input.drop_teleport && g_Input.teleport) {
    if (++g_HealthBarHoldCount > MAP_HEALTH_BAR_HOLD) {
      g_CheatHealthBar = !g_CheatHealthBar;
      g_HealthBarHoldCount = 0;
      Sfx_PlaySound(SOUND_TOGGLE, 127);
      g_HealthBarValue = -1;
    }
  }
  MapView_ChooseTelepod();
  Sprite_SetLayer(g_ShipSprite, 0.0f);
  Prim_ClearBatches();
  Prim_QueueFilledRect(0.0f, 0.0f, 480.0f, 272.0f, k_Veil);
  Prim_DrawZoneMapOutline(g_ZoneMap, (i32)g_MapScroll);
  MapView_DrawLaserFields();
  MapView_Scroll();

  if (g_MapButtonGuard > 0) --g_MapButtonGuard;
  if (!g_MapDragging) {
    const i32 touched = Button_HitTest();
    // Map acts on the press, but fire and bomb act on release.
    const i32 mapPressed = Fresh(g_Input.map, g_InputPrev.map) && g_MapButtonGuard == 0;
    const i32 fireReleased = g_InputPrev.fire && !g_Input.fire;
    const i32 bombReleased = g_InputPrev.bomb && !g_Input.bomb;
    if (mapPressed || fireReleased || touched >= 0 || bombReleased) {
      MapView_Close();
      MapView_StartTravel(touched);
      // Both frames' values are cleared so that the release is not seen again after closing. This
      // must follow MapView_StartTravel, which reads g_InputPrev.fire.
      g_Input.fire = g_InputPrev.fire = 0;
      g_Input.bomb = g_InputPrev.bomb = 0;
      g_MapDragging = 0;
      return 0;
    }
  }
  MapView_CreateTelepodButtons(0);
  return 1;
}

void MapView_CreateTelepodButtons(i32 first) {
  Button_FreeAll();
  // In mode 1 the ship stays the reference until it is centred; clearing g_MapFollowShip below
  // then hands over to the chosen telepod.
  const i32 fromShip = first || g_MapScrollMode == 0 || g_MapFollowShip;
  i32 reference = g_MapShipMarker;
  if (!fromShip && g_TeleportTarget >= 0 && g_TeleportTarget < TELEPODS) reference = g_Telepods[g_TeleportTarget].mapSprite;
  float rx = 0.0f, y = 0.0f;
  MapView_SpriteY(reference, &rx, &y);
  if (g_MapScrollMode == 2)
    y += g_MapScrollPending;
  else
    g_MapScrollPending = 0.0f;
  // A reference at y 200 moves by -64 when snapping and by -16 when easing.
  float shift = (first || g_MapScrollMode == 0) ? (float)MAP_REFERENCE_Y - y : ((float)MAP_REFERENCE_Y - y) * 0.25f;
  // Small moves are dropped, so easing stops once the reference is less than 8 pixels from its
  // goal.
  if (Abs(shift) < 2.0f) {
    shift = 0.0f;
    if (g_MapScrollMode == 1) g_MapFollowShip = 0;
  }
  for (i32 i = 0; i < TELEPODS; ++i) {
    const i32 sprite = g_Telepods[i].mapSprite;
    if (sprite < 0) continue;
    Sprite_Move(sprite, 0, shift);
    float x = 0.0f, my = 0.0f;
    MapView_SpriteY(sprite, &x, &my);
    // Only telepods in view get a button. Its id is the telepod's index, which comes back from
    // Button_HitTest as the touched telepod.
    if (my > -32.0f && my < 272.0f)
      Button_Add(-1, -1, (i32)x + 8, (i32)my + 8, MAP_BUTTON_SIZE, MAP_BUTTON_SIZE, i);
  }
  for (MapMarker& m : g_MapMarkers) {
    if (!m.used) continue;
    // The base height moves along with the sprite, or the bobbing in MapView_Update would put the
    // marker back at its old place.
    m.y += shift;
    Sprite_Move(m.sprite, 0, shift);
  }
  Sprite_Move(g_MapShipMarker, 0, shift);
  Sprite_Move(g_MapSelectSprite, 0, shift);
  g_MapScroll += shift * 0.25f;
}

void MapView_ChooseTelepod(void) {
  i32 reference = g_MapShipMarker;
  if (!g_MapSelectFromShip && g_TeleportTarget >= 0 && g_TeleportTarget < TELEPODS)
    reference = g_Telepods[g_TeleportTarget].mapSprite;
  float rx = 0.0f, ry = 0.0f;
  MapView_SpriteY(reference, &rx, &ry);
  const InputState& in = g_Input;
  const InputState& before = g_InputPrev;
  i32 horizontal = 0, vertical = 0;
  if ((in.lx < -k_StickEdge && before.lx >= -k_StickEdge) || Fresh(in.left, before.left))
    horizontal = -1;
  else if ((in.lx > k_StickEdge && before.lx <= k_StickEdge) || Fresh(in.right, before.right))
    horizontal = 1;
  if ((in.ly > k_StickEdge && before.ly <= k_StickEdge) || Fresh(in.up, before.up))
    vertical = -1;
  else if ((in.ly < -k_StickEdge && before.ly >= -k_StickEdge) || Fresh(in.down, before.down))
    vertical = 1;

  float best = (float)NO_CHOICE_SCORE;
  i32 choice = g_TeleportTarget;
  auto score = [&](i32 side, i32 alongX) {
    for (i32 i = 0; i < TELEPOD_CHECKPOINT; ++i) {
      const TelepodRecord& r = g_Telepods[i];
      if (!r.active || r.mapSprite < 0) continue;
      float mx = 0.0f, my = 0.0f;
      MapView_SpriteY(r.mapSprite, &mx, &my);
      const float along = alongX ? mx - rx : my - ry, across = alongX ? my - ry : mx - rx;
      // Telepods level with or behind the reference are left out, which also excludes the
      // reference itself.
      if (!(side < 0 ? along < 0.0f : along > 0.0f)) continue;
      // Sideways distance weighs five times: 40 ahead and 10 aside scores 90 and beats 100
      // straight ahead, while 20 aside scores 140 and loses.
      const float s = Abs(along) + 5.0f * Abs(across);
      if (s < best) {
        best = s;
        choice = i;
      }
    }
  };
  if (horizontal) score(horizontal, 1);
  if (vertical) score(vertical, 0);
  // The first press from the ship counts even if the choice stays the same, so the current target
  // still gets its mark.
  if (choice != g_TeleportTarget || ((horizontal || vertical) && g_MapSelectFromShip)) {
    g_MapSelectFromShip = 0;
    g_TeleportTarget = choice;
    float mx = 0.0f, my = 0.0f;
    if (choice >= 0 && choice < TELEPODS) MapView_SpriteY(g_Telepods[choice].mapSprite, &mx, &my);
    Sprite_SetPosF(g_MapSelectSprite, mx - 8.0f, my - 8.0f);
    Sprite_SetFrame(g_MapSelectSprite, 15.0f);
    g_MapScrollMode = 1;
  }
}

void MapView_DrawLaserFields(void) {
  // Swaps the first two stored corners so that the four are passed to Prim_QueueQuad in its order.
  static constexpr i32 k_Order[4] = {1, 0, 2, 3};
  for (const MapLaserField& f : g_MapLaserFields) {
    if (!f.active) continue;
    float px[4], py[4];
    for (i32 k = 0; k < 4; ++k) {
      const i32 c = k_Order[k];
      px[k] = 114.0f + 4.0f * (float)(i32)((f.x[c] + 32.0f) / 32.0f);
      py[k] = f.y[c] + 4.0f * g_MapScroll - 4.0f;
    }
    const i32 colour = f.colourIndex >= 0 && f.colourIndex < SECURITY_COLOURS ? f.colourIndex : 0;
    // Keeps the security colour and replaces its alpha with 0x99, which leaves the map visible
    // through the field.
    const u32 tint = (g_SecurityColours[colour] & 0x00FFFFFFu) | 0x99000000u;
    Prim_QueueQuad(px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], tint);
  }
}
