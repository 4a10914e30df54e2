// The security system's switches: shot or bombed in order per colour, the
// marker over the next one, the numbered and the final messages, the
// reactivation of a colour when one goes out of order, and the whammy chain
// of quick in-order kills.
#include <cstdio>

#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/profile.h"
#include "game/foundation/sprite.h"
#include "game/foundation/trophies.h"
#include "game/zone/objects.h"
#include "game/zone/trail.h"
#include "game/zone/zonemsg.h"

// Enforces the order in which each colour's switches go down. Progress holds the sequence number
// of the last one disabled in order. A destroyed switch is flagged with remove, and its think
// function turns that into either a disable or a reset of the whole colour, clearing the flag so
// the record survives. Quick in-order kills also feed a chain that Security_StepWhammy pays out
// when its timer runs dry.
i32 g_SecuritySwitchTotals[SECURITY_COLOURS];
i32 g_SecurityProgress[SECURITY_COLOURS];
SecurityMarker g_SecurityMarkers[SECURITY_COLOURS] = {
    {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}, {-64.0f, -64.0f, -1}};
const u32 g_SecurityColours[SECURITY_COLOURS] = {0x33FFCB26u, 0x3300FF00u, 0x330000FFu, 0x3300FFFFu};
i32 g_WhammyCount = 0, g_WhammyTimer = 0;

namespace {

enum {
  WHAMMY_WINDOW = 100,
  WHAMMY_MAX = 4,
  MARKER_DEF = 307,
  TEXT_OF = 23,
  TEXT_DISABLED = 24,
  TEXT_REACTIVATED = 7,  // + colour
  TEXT_WHAMMY = 44,      // + chain count
};
const i32 kWhammyTrophies[4] = {0, 7, 12, 15};

u32 SwitchColour(i32 colour) { return g_SecurityColours[colour] | 0xFF000000u; }

// The look of a switch for its colour and facing.
void RestoreLook(ZoneObject* o) {
  // Colour 2 with facing 3 gives 2 + 133 + 12 = 147. A switch without a sprite just has the
  // definition and layer stored.
  const i32 def = o->colourIndex + 133 + 4 * o->parameter;
  if (o->sprite >= 0) {
    Obj_SetSprite(o, def, 5, 1);
  } else {
    o->spriteDef = def;
    o->layer = 5;
  }
}

void PlaceMarker(const ZoneObject* o) {
  SecurityMarker& m = g_SecurityMarkers[o->colourIndex];
  m.x = Obj_ScreenX(o);
  m.y = o->y;
  const i32 facing = o->parameter >= 0 && o->parameter <= 3 ? o->parameter : 0;
  const i32 def = MARKER_DEF + facing;
  // Called each frame for the next switch, so the sprite is rebuilt only when the facing changes
  // its definition.
  if (m.sprite < 0 || Sprite_GetDef(m.sprite) != def) {
    if (m.sprite >= 0) Sprite_Destroy(m.sprite);
    m.sprite = Sprite_CreateByDef(def, (i32)m.x, (i32)m.y, 8.0f);
    Sprite_SetRotation(m.sprite, (float)facing * 1.5707964f);
  }
  Sprite_SetColour(m.sprite, SwitchColour(o->colourIndex));  // the marker's arrow is white
}

void DisableInOrder(ZoneObject* o) {
  const i32 c = o->colourIndex;
  const u32 colour = SwitchColour(c);
  if (o->sequence == g_SecuritySwitchTotals[c]) {
    ZoneMsg_ShowById(c, 100.0f, 230.0f, 95, 0.75f, colour);
  } else {
    char text[ZONE_MESSAGE_TEXT];
    std::snprintf(text, sizeof text, "%d %s %d %s %s", o->sequence, Loc_Get(LOC_ZONE_MESSAGES, TEXT_OF),
                  g_SecuritySwitchTotals[c], Loc_Get(LOC_COLOURS, c), Loc_Get(LOC_ZONE_MESSAGES, TEXT_DISABLED));
    ZoneMsg_Add(-1, text, 100.0f, 50.0f, 95, 0.65f, colour, 0);
  }
  // The first kill finds no timer running, leaves the count at 0 and opens a window of 100. The
  // second and third kills inside it raise the count to 1 and 2 and add 100 each; later ones add
  // no time.
  if (g_WhammyTimer > 0) ++g_WhammyCount;
  if (g_WhammyCount < WHAMMY_MAX) {
    if (g_WhammyCount == 0) g_WhammyTimer = WHAMMY_WINDOW;
    if (g_WhammyCount == 1 || g_WhammyCount == 2) g_WhammyTimer += WHAMMY_WINDOW;
  }
  const float sx = Obj_ScreenX(o);
  Object_Spawn(OBJ_LARGE_EFFECT, sx + 48.0f, o->y + 48.0f, 0.0f, 0.0f);
  g_SecurityProgress[c] = o->sequence;
  Obj_SetSprite(o, o->parameter + 268, 7, 1);
  g_SecurityMarkers[c].x = g_SecurityMarkers[c].y = -64.0f;
  // The record stays in the table, because Reactivate has to find it if a later switch goes out of
  // order.
  o->disabled = 1;
  o->remove = 0;
}

void Reactivate(ZoneObject* o) {
  const i32 c = o->colourIndex;
  g_SecurityProgress[c] = 0;
  for (ZoneObject& s : g_ZoneObjects) {
    if (!s.alive || s.type != OBJ_SWITCH || s.colourIndex != c) continue;
    // Covers the switch that was just hit too, along with those already disabled. All get their
    // look and 5 hit points back.
    s.disabled = 0;
    RestoreLook(&s);
    s.timer = 5;
  }
  g_ShipLayerHold = 50;
  Obj_AddProfileValue(PROFILE_VALUE_MISTAKES, 1);
  ZoneMsg_ShowObjective(TEXT_REACTIVATED + c, 100.0f, 111.0f, 95, 0.5f, SwitchColour(c), c);
  Sfx_PlaySound(11, 0);
  Sfx_PlaySound(31, 120);
  o->remove = 0;
}

}  // namespace

i32 Security_IsNext(const ZoneObject* t) {
  const i32 c = t->colourIndex;
  // Sequences count from 1. With progress 2 the next is 3, and after a reset to 0 it is 1 again.
  // The colour range is checked before it indexes the table.
  return c >= 0 && c < SECURITY_COLOURS && t->sequence == g_SecurityProgress[c] + 1;
}

void Security_StepWhammy(void) {
  if (g_WhammyTimer >= 1) {
    --g_WhammyTimer;
    return;
  }
  // Counts 1, 2 and 3 show rows 45, 46 and 47 and unlock trophies 7, 12 and 15. A count of 4 or
  // more is cleared without a message.
  if (g_WhammyCount >= 1 && g_WhammyCount <= 3) {
    ZoneMsg_ShowById(TEXT_WHAMMY + g_WhammyCount, 100.0f, 230.0f, 95, 0.75f, 0xFF00FFFFu);
    Trophy_Unlock(kWhammyTrophies[g_WhammyCount]);
  }
  g_WhammyCount = 0;
}

void ObjSecurity_SwitchThink(ZoneObject* o, i32) {
  const i32 c = o->colourIndex;
  if (c < 0 || c >= SECURITY_COLOURS) return;
  if (Security_IsNext(o)) PlaceMarker(o);
  if (o->sprite >= 0) o->armed = 1;
  // Further hits on a disabled switch must not count as a new kill, which would reset the colour.
  if (o->disabled) o->remove = 0;
  if (!o->remove) return;
  // Emitters sharing the colour and sequence are triggered before the order is judged, so an
  // out-of-order kill sets them off as well.
  for (ZoneObject& e : g_ZoneObjects) {
    if (e.alive && Obj_IsEmitter(e.type) && e.colourIndex == c && e.sequence == o->sequence) e.triggered = 1;
  }
  if (g_SecurityProgress[c] == o->sequence - 1) {
    DisableInOrder(o);
  } else {
    Reactivate(o);
  }
}
