// Adding, building and showing the in-zone messages.
#include "game/zone/zonemsg.h"

#include <cstdio>
#include <cstring>

#include "game/foundation/gameaudio.h"
#include "game/foundation/loc.h"
#include "game/foundation/profile.h"
#include "game/zone/zone.h"
#include "game/zone/zonetable.h"

// Turns message ids, texts and numbers into records of a fixed pool that the per-frame drawing
// code ages and shows. A show call looks up or builds its text, takes a record whose timer is
// below 1, fills it, counts it in the profile and, depending on the style, plays a sound. When the
// pool is full the message is dropped with no count or sound. Typewriter lines share one colour
// global and push earlier lines up, while a new banner replaces the old one. The repeat cooldown
// runs down only through ZoneMsg_TickCooldown.
ZoneMessage g_ZoneMessages[ZONE_MESSAGES];
u32 g_TypewriterColour = 0;
u32 g_MessageFlashColour = 0;
i32 g_MessageCooldown = 0;
i32 g_LastMessageId = -1;
i32 g_MessageBandColour = 0;
// Set while a tutorial page fades out, so that the pager takes one press per page.
i32 g_PageTurn = 0;

namespace {

constexpr u32 k_White = 0xFFFFFFFFu;
constexpr i32 k_SoundType = 12, k_SoundBanner = 21;

// The record is not reserved: until Fill sets its timer, a second call returns the same index.
i32 FreeRecord(void) {
  for (i32 i = 0; i < ZONE_MESSAGES; ++i)
    if (g_ZoneMessages[i].timer < 1) return i;
  return -1;
}

bool RowExists(i32 table, i32 row) { return row >= 0 && row < k_LocLayout[table].rowCount; }

void CountMessage(void) {
  Profile_SetSlotValue(PROFILE_VALUE_MESSAGES, Profile_GetSlotValue(PROFILE_VALUE_MESSAGES) + 1);
}

// Fills a record with a text shown whole (cursor = length).
ZoneMessage* Fill(i32 slot, i32 textId, const char* text, float x, float y, i32 time, float scale, u32 colour,
                  i32 style) {
  ZoneMessage& m = g_ZoneMessages[slot];
  // Text beyond 251 characters is cut. The length is measured on the stored copy, so it matches
  // what can be drawn.
  snprintf(m.text, sizeof m.text, "%s", text);
  m.timer = time + ZONE_MESSAGE_EXTRA_TIME;
  m.x = x;
  m.y = y;
  m.length = m.cursor = (i32)strlen(m.text);
  m.linger = ZONE_MESSAGE_LINGER;
  m.textId = textId;
  m.scale = scale;
  m.colour = colour;
  m.push = 0;
  m.style = style;
  return &m;
}

// Must run after Fill, since it replaces the height, scale and colour stored there. The text
// itself is white and the requested colour goes to the shared global; cursor 1 starts the reveal
// at the first character.
void MakeTypewriter(ZoneMessage& m, u32 colour) {
  Sfx_PlaySound(k_SoundType, 0);
  m.y = (float)ZONE_MESSAGE_TYPEWRITER_Y;
  m.scale = 0.5f;
  m.colour = k_White;
  g_TypewriterColour = colour;
  m.cursor = 1;
}

void ClearBanners(void) {
  for (ZoneMessage& m : g_ZoneMessages)
    if (m.style == MSG_BANNER || m.style == MSG_WRONG_ORDER) m.timer = 0;
}

}  // namespace

void ZoneMsg_Add(i32 textId, const char* text, float x, float y, i32 time, float scale, u32 colour, i32 style) {
  i32 slot = FreeRecord();
  if (slot < 0) return;
  ZoneMessage& m = *Fill(slot, textId, text, x, y, time, scale, colour, style);
  CountMessage();
  switch (style) {
    case MSG_TYPEWRITER:
    case MSG_OBJECTIVE_LINE: MakeTypewriter(m, colour); break;
    case MSG_BANNER:
    case MSG_WRONG_ORDER:
      Sfx_PlaySound(k_SoundBanner, 20);
      g_TypewriterColour = 0;
      break;
    case MSG_OBJECTIVE: Sfx_PlaySound(k_SoundBanner, 20); break;
    case MSG_NOTICE: Sfx_PlaySound(k_SoundType, 0); break;
    default: break;
  }
  if (style != MSG_TYPEWRITER) return;
  // Steps add up: two new lines in the same frame leave an older one with twice ZONE_MESSAGE_PUSH
  // to slide. The new line is skipped and keeps the base height.
  for (i32 i = 0; i < ZONE_MESSAGES; ++i) {
    ZoneMessage& o = g_ZoneMessages[i];
    if (i != slot && o.timer >= 1 && o.style == MSG_TYPEWRITER) o.push += ZONE_MESSAGE_PUSH;
  }
}

void ZoneMsg_ShowById(i32 row, float x, float y, i32 time, float scale, u32 colour) {
  (void)y;
  if (!RowExists(LOC_ZONE_MESSAGES, row)) return;
  // A repeat within the cooldown adds no record and makes no sound; it only renews the line
  // already showing, and does not restart the cooldown.
  if (g_MessageCooldown > 0 && row == g_LastMessageId) {
    for (ZoneMessage& m : g_ZoneMessages) {
      // A line that has begun to slide up no longer matches and is left to run out. The exact
      // float test works because MakeTypewriter stores this same constant.
      if (m.timer < 1 || m.style != MSG_TYPEWRITER || m.textId != row || m.y != (float)ZONE_MESSAGE_TYPEWRITER_Y)
        continue;
      m.timer = time + ZONE_MESSAGE_EXTRA_TIME;
      m.linger = ZONE_MESSAGE_LINGER;
      g_TypewriterColour = colour;
    }
    return;
  }
  g_MessageCooldown = ZONE_MESSAGE_COOLDOWN;
  g_LastMessageId = row;
  char text[ZONE_MESSAGE_TEXT];
  // For this row x is also the number shown: 12.7 prints as 12 after the text.
  if (row == ZONE_MESSAGE_PLAIN_ROW)
    snprintf(text, sizeof text, "%s %d", Loc_Get(LOC_ZONE_MESSAGES, row), (i32)x);
  else
    snprintf(text, sizeof text, "%s", Loc_Get(LOC_ZONE_MESSAGES, row));
  ZoneMsg_Add(row, text, x, (float)ZONE_MESSAGE_TYPEWRITER_Y, time, scale, colour, MSG_TYPEWRITER);
}

// Returns 1 with the text in out, or 0 with out emptied when the id is neither a built text nor a
// row of the table.
i32 ZoneMsg_BuildObjectiveText(i32 textId, char* out, u32 size) {
  const i32 zone = g_CurrentZone;
  switch (textId) {
    case ZONE_MESSAGE_RESCUE_ID:
      snprintf(out, size, "%s %d %s", Loc_Get(LOC_BUTTONS, 113), ZoneTable_Get(zone, 3), Loc_Get(LOC_BUTTONS, 114));
      return 1;
    case ZONE_MESSAGE_TIME_LIMIT_ID: {
      // A limit of 125 seconds gives m 2 and s 5, shown as 02:05.
      const i32 limit = ZoneTable_Get(zone, 2), m = limit / 60, s = limit % 60;
      snprintf(out, size, "%s %s%d:%s%d", Loc_Get(LOC_BUTTONS, 115), m < 10 ? "0" : "", m, s < 10 ? "0" : "", s);
      return 1;
    }
    case ZONE_MESSAGE_SCORE_ID:
      snprintf(out, size, "%s %d %s", Loc_Get(LOC_BUTTONS, 116), ZoneTable_Get(zone, 11), Loc_Get(LOC_BUTTONS, 117));
      return 1;
    default:
      if (!RowExists(LOC_ZONE_MESSAGES, textId)) {
        if (size) out[0] = 0;
        return 0;
      }
      snprintf(out, size, "%s", Loc_Get(LOC_ZONE_MESSAGES, textId));
      return 1;
  }
}

void ZoneMsg_ShowObjective(i32 textId, float x, float y, i32 time, float scale, u32 colour, i32 extra) {
  char text[ZONE_MESSAGE_TEXT];
  if (!ZoneMsg_BuildObjectiveText(textId, text, sizeof text)) return;
  i32 style = MSG_BANNER;
  for (const ZoneMessage& m : g_ZoneMessages) {
    if (m.timer < 1 || (m.style != MSG_BANNER && m.style != MSG_WRONG_ORDER)) continue;
    // Alpha is the top byte, so this compares mostly opacity: a repeated wrong-order message is
    // ignored until the one showing has faded to about 0x44.
    if (textId == ZONE_MESSAGE_WRONG_ORDER_ID && m.style == MSG_WRONG_ORDER && m.colour > 0x44000000u) return;
    // An objective with id 7 to 10 that arrives while the wrong-order text is up takes the
    // two-line wrong-order style instead of a plain banner.
    if (textId >= 7 && textId <= 10 && m.textId == ZONE_MESSAGE_WRONG_ORDER_ID) style = MSG_WRONG_ORDER;
  }
  // Clearing must follow the loop, which reads the live banners, and precede the search for a
  // record, so that a replaced banner's slot can be reused.
  ClearBanners();
  g_MessageBandColour = extra;
  if (style == MSG_BANNER) {
    ZoneMsg_Add(textId, text, x, y, time, scale, colour, MSG_BANNER);
    return;
  }
  i32 slot = FreeRecord();
  if (slot < 0) return;
  Fill(slot, textId, text, x, y, time, scale, colour, MSG_WRONG_ORDER);
  CountMessage();
  Sfx_PlaySound(k_SoundBanner, 20);
  g_TypewriterColour = 0;
}

void ZoneMsg_ShowReplacing(i32 row, float x, float y, i32 time, float scale) {
  (void)y;
  if (!RowExists(LOC_ZONE_MESSAGES, row)) return;
  ClearBanners();
  i32 slot = FreeRecord();
  if (slot < 0) return;
  Fill(slot, row, Loc_Get(LOC_ZONE_MESSAGES, row), x, 111.0f, time, scale, 0xFFFFCB26u, MSG_NOTICE);
  CountMessage();
  Sfx_PlaySound(k_SoundType, 0);
}

void ZoneMsg_ShowObjectiveById(i32 textId, i32 secondRow, i32 thirdRow, float x, float y, i32 time, float scale,
                               u32 colour) {
  (void)y;
  // Empties the pool first, so each of the up to three records below finds a slot.
  ZoneMsg_Reset();
  char text[ZONE_MESSAGE_TEXT];
  if (ZoneMsg_BuildObjectiveText(textId, text, sizeof text))
    ZoneMsg_Add(textId, text, x, 110.0f, time, scale, k_White, MSG_OBJECTIVE);
  i32 slot = RowExists(LOC_ZONE_MESSAGES, secondRow) ? FreeRecord() : -1;
  if (slot >= 0) {
    Fill(slot, -1, Loc_Get(LOC_ZONE_MESSAGES, secondRow), x, 90.0f, time, scale, colour, MSG_OBJECTIVE_DETAIL);
    CountMessage();
  }
  slot = RowExists(LOC_ZONE_MESSAGES, thirdRow) ? FreeRecord() : -1;
  if (slot >= 0) {
    // The height 0 does not last: MakeTypewriter sets the height, scale and colour.
    ZoneMessage& m =
        *Fill(slot, -1, Loc_Get(LOC_ZONE_MESSAGES, thirdRow), x, 0.0f, time, scale, colour, MSG_OBJECTIVE_LINE);
    CountMessage();
    MakeTypewriter(m, colour);
  }
  g_ObjectiveHold = 20;
}

void ZoneMsg_ShowNumber(i32 value, float x, float y, i32 time, float scale, u32 colour) {
  i32 slot = FreeRecord();
  if (slot < 0) return;
  char text[16];
  // The longest value, -2147483648, needs 11 characters and the terminator.
  snprintf(text, sizeof text, "%d", value);
  Fill(slot, -1, text, x, y, time, scale, colour, MSG_NUMBER);
  CountMessage();
}

// Unlike ZoneMsg_Reset, this keeps the cooldown, the last id and the colours.
void ZoneMsg_ClearAll(void) {
  for (ZoneMessage& m : g_ZoneMessages) m.timer = m.push = 0;
}

void ZoneMsg_TickCooldown(void) {
  if (g_MessageCooldown > 0) --g_MessageCooldown;
}

void ZoneMsg_Reset(void) {
  // A leftover push does no harm, as Fill zeroes it on reuse.
  for (ZoneMessage& m : g_ZoneMessages) m.timer = 0;
  g_TypewriterColour = 0;
  g_MessageFlashColour = 0;
  // No valid row is -1, so the next message cannot count as a repeat.
  g_LastMessageId = -1;
  g_MessageCooldown = 0;
}

i32 ZoneMsg_CountLive(void) {
  i32 n = 0;
  for (const ZoneMessage& m : g_ZoneMessages) n += m.timer >= 1;
  return n;
}
