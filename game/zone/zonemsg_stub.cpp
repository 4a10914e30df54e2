// Stand-in for the in-zone messages until they land: every call fills the
// first free record with its text id and text, so that callers can be seen.
#include <cstdio>
#include <cstring>

#include "game/foundation/loc.h"
#include "game/zone/zonemsg.h"

// Keeps messages in the shared pool without sounds, profile counts, repeat checks or sliding. The
// show calls look up or format a text and pass it to Record, which takes the first record with a
// timer below 1. Some callers' heights and colours are replaced by fixed ones.
ZoneMessage g_ZoneMessages[ZONE_MESSAGES];
u32 g_TypewriterColour = 0;

namespace {
// With no free record the message is dropped silently. A null text is stored as an empty string.
void Record(i32 textId, const char* text, float x, float y, i32 time, float scale, u32 colour, i32 style) {
  for (ZoneMessage& m : g_ZoneMessages) {
    if (m.timer >= 1) continue;
    // Wipes what the last message left, push included, before the new values go in.
    m = ZoneMessage{};
    m.timer = time + 50;
    m.x = x;
    m.y = y;
    m.colour = colour;
    std::snprintf(m.text, sizeof m.text, "%s", text ? text : "");
    m.textId = textId;
    m.scale = scale;
    // A cursor equal to the length marks the text as fully shown.
    m.length = m.cursor = (i32)std::strlen(m.text);
    m.linger = 50;
    m.style = style;
    return;
  }
}
const char* Row(i32 row) { return Loc_Get(LOC_ZONE_MESSAGES, row); }
}  // namespace

void ZoneMsg_ClearAll(void) {
  for (ZoneMessage& m : g_ZoneMessages) m.timer = m.push = 0;
}
void ZoneMsg_Reset(void) {
  for (ZoneMessage& m : g_ZoneMessages) m.timer = 0;
  g_TypewriterColour = 0;
}
void ZoneMsg_TickCooldown(void) {}
void ZoneMsg_Add(i32 textId, const char* text, float x, float y, i32 time, float scale, u32 colour, i32 style) {
  Record(textId, text, x, y, time, scale, colour, style);
}
// The caller's height is ignored in favour of 262.
void ZoneMsg_ShowById(i32 row, float x, float, i32 time, float scale, u32 colour) {
  Record(row, Row(row), x, 262.0f, time, scale, colour, 0);
}
void ZoneMsg_ShowObjective(i32 textId, float x, float y, i32 time, float scale, u32 colour, i32) {
  Record(textId, Row(textId), x, y, time, scale, colour, 1);
}
void ZoneMsg_ShowReplacing(i32 row, float x, float y, i32 time, float scale) {
  Record(row, Row(row), x, y, time, scale, 0xFFFFFFFFu, 3);
}
// Only the first text is recorded; the second and third rows are ignored.
void ZoneMsg_ShowObjectiveById(i32 textId, i32, i32, float x, float y, i32 time, float scale, u32 colour) {
  Record(textId, Row(textId), x, y, time, scale, colour, 2);
}
void ZoneMsg_ShowNumber(i32 value, float x, float y, i32 time, float scale, u32 colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  Record(-1, text, x, y, time, scale, colour, 4);
}
