/*
 * Checks the in-zone messages from their creation to their expiry. The tests add messages through
 * the ZoneMsg functions, step them with ZoneMsg_UpdateDraw, and then look at the records in
 * g_ZoneMessages and at the shared band and typewriter colours. A record is live while its timer
 * is at least 1, and its style decides how it moves and fades. Pointers to records are kept across
 * frames, so a test can still read a message after it has run out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/foundation/loc.h"
#include "game/foundation/profile.h"
#include "game/foundation/shapes.h"
#include "game/zone/zone.h"
#include "game/zone/zonemsg.h"
#include "tests/support/zone_fixture.h"

namespace {

class MessageTest : public ::testing::Test {
 protected:
  // Applies the zone first and then empties the message list, so no message from the zone's own
  // start is counted by a test.
  void SetUp() override {
    ZoneFixture_Apply();
    ZoneMsg_ClearAll();
    ZoneMsg_Reset();
  }
  // The count nth goes down only on a live record of the right style, because the tests before it
  // stop the condition early. The result points into the global array and is null when nothing
  // matches.
  static ZoneMessage* Find(i32 style, i32 nth = 0) {
    for (ZoneMessage& m : g_ZoneMessages)
      if (m.timer >= 1 && m.style == style && nth-- == 0) return &m;
    return nullptr;
  }
  static void Frames(i32 n) {
    for (i32 i = 0; i < n; ++i) ZoneMsg_UpdateDraw();
  }
};

// Two typewriter lines: the older slides up 18 in 9 frames, dims by 8, and
// drops back to where it started when the newer one expires first.
TEST_F(MessageTest, TypewriterLinesSlideAndDropBack) {
  // A typewriter line gets its own place and look: the position 0, 0 becomes y 262, the scale 1.0
  // becomes 0.5 and the record turns white, while the colour passed in goes to g_TypewriterColour.
  // The timer is the 300 asked for plus a linger of 50.
  ZoneMsg_Add(3, "OLDER LINE", 0, 0, 300, 1.0f, 0xFF00FF00u, MSG_TYPEWRITER);
  ZoneMessage* older = Find(MSG_TYPEWRITER);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->timer, 350);
  EXPECT_EQ(older->linger, 50);
  EXPECT_EQ(older->cursor, 1);
  EXPECT_FLOAT_EQ(older->y, 262.0f);
  EXPECT_FLOAT_EQ(older->scale, 0.5f);
  EXPECT_EQ(older->colour, 0xFFFFFFFFu);
  EXPECT_EQ(g_TypewriterColour, 0xFF00FF00u);
  // Taken after the first line was added, so the check below counts the second one alone.
  const i32 messages = Profile_GetSlotValue(PROFILE_VALUE_MESSAGES);

  ZoneMsg_Add(4, "NEWER", 0, 0, 5, 1.0f, 0xFF0000FFu, MSG_TYPEWRITER);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_MESSAGES), messages + 1);
  // The second message is expected in the next slot of the array; the style check that follows
  // confirms it.
  ZoneMessage* newer = older + 1;
  ASSERT_EQ(newer->style, MSG_TYPEWRITER);
  EXPECT_EQ(older->push, 17);
  EXPECT_EQ(newer->push, 0);

  // Each frame moves the line up 2 and takes 2 off push: 17 becomes 15 at y 260, and after nine
  // frames push is -1 at y 244. The alpha drops once, from 0xFF to 0xF7, when the slide ends, and
  // frame 10 shows that nothing moves further.
  struct Step {
    i32 frame;
    float y;
    i32 push;
    u32 alpha;
  } script[] = {
      {1, 260, 15, 0xFF}, {8, 246, 1, 0xFF}, {9, 244, -1, 0xF7}, {10, 244, -1, 0xF7},
  };
  i32 done = 0;
  for (const Step& s : script) {
    // The script holds absolute frame numbers, so only the difference from the last entry is run:
    // 1, 7, 1 and 1 frames.
    Frames(s.frame - done);
    done = s.frame;
    EXPECT_FLOAT_EQ(older->y, s.y) << "frame " << s.frame;
    EXPECT_EQ(older->push, s.push) << "frame " << s.frame;
    EXPECT_EQ(older->colour >> 24, s.alpha) << "frame " << s.frame;
  }
  // The newer line (timer 55) runs out first: the older one drops back.
  Frames(55 - done);
  EXPECT_LT(newer->timer, 1);
  EXPECT_FLOAT_EQ(older->y, 262.0f);
  EXPECT_EQ(older->push, 0);
  EXPECT_EQ(older->cursor, older->length);
}

TEST_F(MessageTest, ShowByIdRefreshesWithinTheCooldown) {
  ZoneMsg_ShowById(17, 0, 0, 100, 0.5f, 0xFF0000FFu);
  ZoneMessage* first = Find(MSG_TYPEWRITER);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->text, Loc_Get(LOC_ZONE_MESSAGES, 17));
  // The cooldown has a tick of its own, separate from drawing. After 30 ticks it is still running,
  // so the repeat renews the first record, with the timer back at 100 + 50, and adds no second
  // one.
  for (i32 i = 0; i < 30; ++i) {
    ZoneMsg_UpdateDraw();
    ZoneMsg_TickCooldown();
  }
  ZoneMsg_ShowById(17, 0, 0, 100, 0.5f, 0xFF00FF00u);
  EXPECT_EQ(ZoneMsg_CountLive(), 1);
  EXPECT_EQ(first->timer, 150);
  EXPECT_EQ(first->linger, 50);
  EXPECT_EQ(g_TypewriterColour, 0xFF00FF00u);
  // With 60 ticks since the first show, the cooldown is over and the same row gets a new record.
  for (i32 i = 0; i < 30; ++i) ZoneMsg_TickCooldown();
  ZoneMsg_ShowById(17, 0, 0, 100, 0.5f, 0xFF00FF00u);
  EXPECT_EQ(ZoneMsg_CountLive(), 2);

  // Row 37 is followed by the x argument; a row outside the table is ignored.
  ZoneMsg_ShowById(37, 12, 0, 100, 0.5f, 0xFFFFFFFFu);
  const ZoneMessage* plain = nullptr;
  // Searched by text number because Find would return the messages of row 17, which have the same
  // style.
  for (const ZoneMessage& m : g_ZoneMessages)
    if (m.timer >= 1 && m.textId == 37) plain = &m;
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::string(plain->text), std::string(Loc_Get(LOC_ZONE_MESSAGES, 37)) + " 12");
  // The row count is the first number past the table, and -1 lies just before it; neither may add
  // a message.
  ZoneMsg_ShowById(k_LocLayout[LOC_ZONE_MESSAGES].rowCount, 0, 0, 100, 0.5f, 0xFFFFFFFFu);
  ZoneMsg_ShowById(-1, 0, 0, 100, 0.5f, 0xFFFFFFFFu);
  EXPECT_EQ(ZoneMsg_CountLive(), 3);
}

TEST_F(MessageTest, BuiltObjectiveTexts) {
  struct Case {
    i32 limit;
    const char* text;
  } cases[] = {{500, "YOUR TIME LIMIT IS 08:20"}, {45, "YOUR TIME LIMIT IS 00:45"}, {600, "YOUR TIME LIMIT IS 10:00"},
               {671, "YOUR TIME LIMIT IS 11:11"}};
  i32 fields[FIXTURE_FIELDS];
  memcpy(fields, k_FixtureZone1, sizeof fields);
  char text[ZONE_MESSAGE_TEXT];
  for (const Case& c : cases) {
    // Field 2 is the time limit in seconds, shown as minutes and seconds with two digits each: 500
    // is 8 * 60 + 20, so 08:20.
    fields[2] = c.limit;
    ZoneFixture_SetZone(1, fields);
    ZoneMsg_BuildObjectiveText(ZONE_MESSAGE_TIME_LIMIT_ID, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  ZoneMsg_BuildObjectiveText(ZONE_MESSAGE_RESCUE_ID, text, sizeof text);
  EXPECT_STREQ(text, "RESCUE 5 SURVIVORS");
  ZoneMsg_BuildObjectiveText(ZONE_MESSAGE_SCORE_ID, text, sizeof text);
  EXPECT_STREQ(text, "GET 1000 POINTS");
}

// Two long rows around a number are cut to the record's text.
TEST_F(MessageTest, LongBuiltTextIsCutToTheRecord) {
  // Writes straight into the string table. Rows 113 and 114 are the texts before and after the
  // number, and the extra byte copied is the terminator.
  char* slot = g_StringTables[LOC_BUTTONS].slots + 113 * g_StringTables[LOC_BUTTONS].slotSize;
  const std::string longRow(169, 'R');
  memcpy(slot, longRow.c_str(), longRow.size() + 1);
  slot = g_StringTables[LOC_BUTTONS].slots + 114 * g_StringTables[LOC_BUTTONS].slotSize;
  memcpy(slot, longRow.c_str(), longRow.size() + 1);
  ZoneMsg_ShowObjective(ZONE_MESSAGE_RESCUE_ID, 100, 111, 190, 0.5f, 0xFFFFFFFFu, 0);
  const ZoneMessage* m = Find(MSG_BANNER);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->length, ZONE_MESSAGE_TEXT - 1);
  EXPECT_EQ(strlen(m->text), (size_t)ZONE_MESSAGE_TEXT - 1);
  // The first 172 characters are the 169 of the first row and the three of the number with its
  // spaces. The cut therefore falls in the second row.
  EXPECT_EQ(std::string(m->text, 172), longRow + " 5 ");
  Frames(3);
  // The edited rows sit in global tables that outlive this test, so they are reset here.
  Loc_Reset();
}

TEST_F(MessageTest, WrongOrderBannerRules) {
  ZoneMsg_ShowObjective(ZONE_MESSAGE_WRONG_ORDER_ID, 100, 111, 190, 0.5f, 0xFF3333FFu, 2);
  ZoneMessage* banner = Find(MSG_BANNER);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(g_MessageBandColour, 2);
  // The band's style, alpha and edges are read only after a draw, while its colour is already set
  // when the banner is shown.
  ZoneMsg_UpdateDraw();
  EXPECT_EQ(g_MessageBandStyle, 3);
  EXPECT_EQ(g_MessageBandAlpha, 0xFF000000u);
  EXPECT_EQ(g_MessageBandTop, 88);
  EXPECT_EQ(g_MessageBandBottom, 127);

  // A security banner after a wrong-order banner shows both lines.
  ZoneMsg_ShowObjective(7, 100, 111, 95, 0.5f, 0xFFFF0000u, 0);
  ZoneMessage* both = Find(MSG_WRONG_ORDER);
  ASSERT_NE(both, nullptr);
  // The plain banner must be gone: the combined style takes its place instead of standing beside
  // it. The band's lower edge moves from 127 to 147 to hold the second line.
  EXPECT_EQ(Find(MSG_BANNER), nullptr);
  ZoneMsg_UpdateDraw();
  EXPECT_EQ(g_MessageBandBottom, 147);
  // Another WRONG ORDER while it is bright is ignored, once faded it replaces it.
  ZoneMsg_ShowObjective(ZONE_MESSAGE_WRONG_ORDER_ID, 100, 111, 190, 0.5f, 0xFF3333FFu, 2);
  EXPECT_EQ(Find(MSG_WRONG_ORDER), both);
  EXPECT_EQ(Find(MSG_BANNER), nullptr);
  // Sets a low alpha by hand, which stands for a faded banner without running the frames.
  both->colour = 0x40FFFFFFu;
  ZoneMsg_ShowObjective(ZONE_MESSAGE_WRONG_ORDER_ID, 100, 111, 190, 0.5f, 0xFF3333FFu, 2);
  EXPECT_EQ(Find(MSG_WRONG_ORDER), nullptr);
  ASSERT_NE(Find(MSG_BANNER), nullptr);
  // Without a wrong-order banner a security banner is a plain one.
  ZoneMsg_ClearAll();
  ZoneMsg_ShowObjective(8, 100, 111, 95, 0.5f, 0xFF00FF00u, 1);
  EXPECT_NE(Find(MSG_BANNER), nullptr);
}

TEST_F(MessageTest, NumbersRiseAndObjectivesHoldPlay) {
  // The linger of 50 is added to -20, giving a life of 30 frames. In that time the number rises 1
  // a frame, from 100 to 70, and loses 8 of alpha a frame, from 255 to 15.
  ZoneMsg_ShowNumber(250, 40, 100, -20, 0.5f, 0xFFFFFFFFu);
  ZoneMessage* n = Find(MSG_NUMBER);
  ASSERT_NE(n, nullptr);
  EXPECT_STREQ(n->text, "250");
  EXPECT_EQ(n->textId, -1);
  Frames(30);
  EXPECT_LT(n->timer, 1);
  EXPECT_FLOAT_EQ(n->y, 70.0f);
  EXPECT_EQ(n->colour, 0x0FFFFFFFu);  // 240 of alpha gone

  ZoneMsg_ShowObjectiveById(ZONE_MESSAGE_SCORE_ID, 20, 21, 15, 0, 200, 0.5f, 0xFF00FFFFu);
  EXPECT_EQ(g_ObjectiveHold, 20);
  ASSERT_NE(Find(MSG_OBJECTIVE), nullptr);
  EXPECT_STREQ(Find(MSG_OBJECTIVE)->text, "GET 1000 POINTS");
  EXPECT_FLOAT_EQ(Find(MSG_OBJECTIVE_DETAIL)->y, 90.0f);
  const ZoneMessage* line = Find(MSG_OBJECTIVE_LINE);
  ASSERT_NE(line, nullptr);
  EXPECT_FLOAT_EQ(line->y, 262.0f);
  EXPECT_EQ(line->cursor, 1);
  EXPECT_EQ(g_TypewriterColour, 0xFF00FFFFu);
  // One objective makes three records: the heading, the detail and the typewriter line. The number
  // shown earlier has expired and no longer counts.
  EXPECT_EQ(ZoneMsg_CountLive(), 3);

  // Paused: timers and typewriters stand still.
  g_Paused = 1;
  const i32 timer = line->timer;
  Frames(5);
  EXPECT_EQ(line->timer, timer);
  EXPECT_EQ(line->cursor, 1);
}

}  // namespace
