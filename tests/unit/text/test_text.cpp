/*
 * Checks the text queue, its layout rules and the glyph tables by calling the drawing functions
 * and reading back what they left in g_Text. The TextTest cases run on a few made-up glyphs, so
 * positions can be worked out by hand. They share global glyph tables, queue, fade, ship position
 * and game state, which are reset before each case. A case queues strings, then checks slots and
 * returned pens or heights, or passes a slot on to the alpha, vertex and hit functions. The
 * FontTables cases use the compiled tables instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "game/foundation/batch.h"
#include "game/foundation/font.h"
#include "game/foundation/text.h"
#include "game/frontend/credits.h"
#include "game/frontend/game.h"
#include "game/zone/ship.h"

namespace {

// A small font set: 'A' and 'W' and '?' in every font, '@' in font 2, and the
// four pad icons in font 2. Everything else is missing except the spaces.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A negative u marks a glyph as missing. Codes 0 to 32 get an all-zero entry, whose u of 0
    // counts as present.
    for (FontGlyphTable& t : g_FontGlyphs)
      for (i32 c = 0; c < FONT_GLYPHS; ++c) t.glyphs[c] = c <= 32 ? FontGlyph{} : FontGlyph{-1, 0, 0, 0, 0, 0, 0};
    // The fields are u, v, width, height, x offset, y offset and advance. Each font gets the same
    // numbers, so differences between fonts in a test come from the layout rules.
    for (i32 f = 0; f < FONT_COUNT; ++f) {
      g_FontGlyphs[f].glyphs['A'] = {10, 20, 8, 16, 1, 15, 10};
      g_FontGlyphs[f].glyphs['W'] = {30, 20, 10, 16, 0, 15, 10};
      g_FontGlyphs[f].glyphs['?'] = {50, 20, 6, 16, 2, 15, 9};
    }
    g_FontGlyphs[2].glyphs['@'] = {70, 20, 12, 12, 0, 12, 12};
    const char icons[] = "#&$<";
    // The icons lie 64 units apart in the order of the string, so '$' is third and starts at u
    // 128.
    for (i32 k = 0; k < 4; ++k) g_FontGlyphs[2].glyphs[(u8)icons[k]] = {64.0f * k, 192, 64, 64, 0, 42, 58};
    Text_Clear();
    Text_ClearGlyphHits();
    Text_StopFade();
    g_GameState = 0;
    g_ShipX = g_ShipY = 0.0f;
  }
  void TearDown() override { g_GameState = 0; }
  const GlyphQuad& Slot(i32 i) { return g_Text.glyphs[i]; }
};

// With s = scale / 2, a glyph goes to trunc(pen + offset * s) and the pen moves to that x plus
// advance * s. Font 0 at scale 1 from 100: trunc(100.5) = 100, pen 105, trunc(105.5) = 105, end
// 110.
TEST_F(TextTest, PenAdvancesByTruncatedOffsetsAndAdvances) {
  struct Case {
    i32 font;
    float scale;
    float x0, x1, end;  // first glyph, second glyph, final pen
  } cases[] = {
      {0, 2.0f, 101, 112, 122},  // s = 1
      {0, 1.0f, 100, 105, 110},  // s = 0.5: trunc(100.5), trunc(105 + 0.5)
      {1, 2.0f, 101, 116, 130},  // font 1 reads advance + 4
      {2, 3.0f, 101, 117, 132},  // s = 1.5
  };
  for (const Case& c : cases) {
    Text_Clear();
    float end = Text_Draw(c.font, "AA", 100, 50, c.scale, 0, 0x80FF0000u);
    EXPECT_EQ(g_Text.cursor, 2);
    EXPECT_FLOAT_EQ(Slot(0).x, c.x0) << c.font << " " << c.scale;
    EXPECT_FLOAT_EQ(Slot(1).x, c.x1) << c.font << " " << c.scale;
    EXPECT_FLOAT_EQ(end, c.end) << c.font << " " << c.scale;
    // The y passed in is the baseline; the slot holds the glyph's top edge, which is 35 at scale
    // 2.
    EXPECT_FLOAT_EQ(Slot(0).y, 50 - 15 * c.scale / 2);
    EXPECT_FLOAT_EQ(Slot(0).glyphScale, c.scale / 2);
    EXPECT_FLOAT_EQ(Slot(0).blue, 1.0f);  // 0xAABBGGRR
    EXPECT_FLOAT_EQ(Slot(0).red, 0.0f);
    EXPECT_NEAR(Slot(0).alpha, 128 / 255.0f, 1e-6);
  }
}

// Drawing uses the metrics of '?', but measuring looks up the missing character itself, so the
// drawn end and the width can differ for such text.
TEST_F(TextTest, MissingCharactersDrawAsQuestionMarksButMeasureAsThemselves) {
  float end = Text_Draw(1, "B", 0, 50, 2.0f, 0, ~0u);
  EXPECT_EQ(Slot(0).character, '?');
  EXPECT_FLOAT_EQ(Slot(0).u, 50);
  EXPECT_FLOAT_EQ(end, 2 + 9 + 4);
  EXPECT_FLOAT_EQ(Text_Width(1, "B", 0, 0, 2.0f), 4);  // absent metrics: only font 1's extra 4
  EXPECT_FLOAT_EQ(Text_Width(0, "B", 0, 0, 2.0f), 0);
}

// A space takes a queue slot although it is not drawn, so slot numbers still match string
// positions.
TEST_F(TextTest, SpacesTakeRoomWithoutBeingDrawn) {
  float end = Text_Draw(0, "A A", 0, 50, 2.0f, 0, ~0u);
  EXPECT_EQ(g_Text.cursor, 3);
  EXPECT_EQ(Slot(1).used, 0);
  EXPECT_FLOAT_EQ(Slot(1).x, 11 + 36);  // space width 36 as the offset
  EXPECT_FLOAT_EQ(Slot(2).x, 47 + 1);
  EXPECT_FLOAT_EQ(end, 58);
  EXPECT_FLOAT_EQ(Text_Width(0, "A A", 0, 0, 2.0f), 58);
}

// A glyph sits 22 units into its cell, and its advance of 10 fills the cell to 32. The space lands
// at 64 + 36 = 100 and leaves the pen at 110, so the last cell ends at 142.
TEST_F(TextTest, FixedCellFontPlacesEveryGlyphInA32UnitCell) {
  float end = Text_Draw(FONT_FIXED_CELLS, "AW A", 0, 100, 2.0f, 0, ~0u);
  EXPECT_FLOAT_EQ(Slot(0).x, 22);
  EXPECT_FLOAT_EQ(Slot(1).x, 54);
  EXPECT_FLOAT_EQ(Slot(2).x, 32 + 32 + 36);  // a space: font 0's space width
  EXPECT_FLOAT_EQ(Slot(3).x, 110 + 22);
  EXPECT_FLOAT_EQ(end, 142);
  // The slot names a real font, never 5.
  for (i32 i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).font, 0);
}

TEST_F(TextTest, PadIconsInFontsOneAndTwo) {
  // Font 1: from font 2's sheet at scale 0.375, white keeping the alpha.
  float end = Text_Draw(1, "#", 100, 100, 2.0f, 0, 0x7F0000FFu);
  EXPECT_EQ(Slot(0).font, 2);
  EXPECT_FLOAT_EQ(Slot(0).x, 98);
  EXPECT_FLOAT_EQ(Slot(0).y, 100 - 41 * 0.375f);
  EXPECT_FLOAT_EQ(Slot(0).glyphScale, 0.375f);
  EXPECT_FLOAT_EQ(Slot(0).u, 0);
  EXPECT_EQ(Slot(0).colour, 0x7FFFFFFFu);
  EXPECT_FLOAT_EQ(end, 98 + 84);
  // Text_Width returns the end pen, not a bare width: started at 100 it gives 182. Only a start of
  // 0 makes the result a width.
  EXPECT_FLOAT_EQ(Text_Width(1, "#", 100, 0, 2.0f), 98 + 84);

  Text_Clear();
  end = Text_Draw(2, "$", 100, 100, 1.0f, 0, ~0u);
  EXPECT_FLOAT_EQ(Slot(0).y, 100 - 42 * 0.5f);
  EXPECT_FLOAT_EQ(Slot(0).u, 128);
  // In font 2 an icon follows the text scale: its advance is 58 * 0.5 = 29.
  EXPECT_FLOAT_EQ(end, 98 + 29);
  EXPECT_FLOAT_EQ(Text_Width(2, "$", 100, 0, 1.0f), 98 + 29);

  // Font 0: no icon and no "?": its own empty entry.
  Text_Clear();
  end = Text_Draw(0, "#", 100, 100, 2.0f, 0, ~0u);
  EXPECT_EQ(Slot(0).character, '#');
  EXPECT_LT(Slot(0).u, 0);
  EXPECT_FLOAT_EQ(Slot(0).width, 0);
  EXPECT_FLOAT_EQ(end, 100);
}

TEST_F(TextTest, CentredAndRightAlignedUseTheWidthFromZero) {
  // The text is centred in 480 units: (480 - 100) / 2 = 190. The 5 passed as x does not shift it.
  Text_DrawCentred(0, "WWWWWWWWWW", 5, 50, 2.0f, 0, ~0u);  // 100 units wide
  EXPECT_FLOAT_EQ(Slot(0).x, 190);
  Text_Clear();
  // Here x is the right edge, so the text starts at 300 - 100.
  Text_DrawRight(0, "WWWWWWWWWW", 300, 50, 2.0f, 0, ~0u);
  EXPECT_FLOAT_EQ(Slot(0).x, 200);
}

// The cursor stops at the last slot instead of running past the array. The final W replaces the A
// written there before it, and earlier slots keep their glyphs.
TEST_F(TextTest, FullQueueKeepsOverwritingTheLastSlot) {
  std::string text(1000, 'A');
  text[999] = 'W';
  Text_Draw(0, text.c_str(), 0, 50, 0.01f, 0, ~0u);
  EXPECT_EQ(g_Text.cursor, TEXT_QUEUE_SIZE - 1);
  EXPECT_EQ(Slot(TEXT_QUEUE_SIZE - 1).character, 'W');
  EXPECT_EQ(Slot(TEXT_QUEUE_SIZE - 2).character, 'A');
}

// When the pen passes the right limit, the glyphs since the last space are queued again from the
// left edge of the next line. They reuse their slots, so five characters still end at cursor 5.
TEST_F(TextTest, WrapMovesDownAndRequeuesThePartialWord) {
  // Font 2 at scale 2 (s = 1): a wrap moves y by 20 + 15.
  float y = Text_DrawWrapped(2, "A AAA", 0, 100, 0, 40, 2.0f, 0, ~0u);
  EXPECT_FLOAT_EQ(y, 135);
  ASSERT_EQ(g_Text.cursor, 5);
  EXPECT_EQ(Slot(0).character, 'A');
  EXPECT_EQ(Slot(1).character, ' ');  // the space stays where it was
  const float xs[3] = {1, 12, 23};
  for (i32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Slot(2 + i).character, 'A');
    EXPECT_FLOAT_EQ(Slot(2 + i).x, xs[i]);
    EXPECT_FLOAT_EQ(Slot(2 + i).y, 135 - 15);
  }

  // Each string wraps once, so the result is 100 plus one line step. The base step is 20, font 2
  // adds 15 and layer 6 adds 40, which makes 75 for both together.
  struct Case {
    i32 font, layer;
    float step;
  } steps[] = {{0, 0, 20}, {2, 0, 35}, {2, 6, 75}, {1, 6, 60}};
  for (const Case& c : steps) {
    Text_Clear();
    EXPECT_FLOAT_EQ(Text_DrawWrapped(c.font, "AA AA", 0, 100, 0, 30, 2.0f, c.layer, ~0u), 100 + c.step)
        << c.font << " " << c.layer;
  }
}

// With no space to go back to, the glyph that crosses the limit stays. Glyph 1 at x 12 leaves the
// pen at 22, past 15, so glyph 2 starts again at x 1. The last glyph wraps too, hence three steps.
TEST_F(TextTest, WrapWithoutAnySpaceBreaksAfterTheGlyph) {
  float y = Text_DrawWrapped(0, "AAAAAA", 0, 100, 0, 15, 2.0f, 0, ~0u);
  EXPECT_EQ(g_Text.cursor, 6);
  EXPECT_FLOAT_EQ(y, 100 + 20 * 3);  // after glyphs 1, 3 and 5
  for (i32 i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(Slot(i).x, i % 2 ? 12 : 1) << i;
}

// Unlike Text_Draw in font 1, wrapping gives an icon the string's colour and an advance of 24
// instead of 84.
TEST_F(TextTest, WrapDrawsPadIconsAtAFixedScaleInTheStringColour) {
  Text_DrawWrapped(1, "A#A", 0, 100, 0, 400, 2.0f, 0, 0xFF00FF00u);
  EXPECT_EQ(Slot(1).font, 2);
  EXPECT_FLOAT_EQ(Slot(1).glyphScale, 0.375f);
  EXPECT_EQ(Slot(1).colour, 0xFF00FF00u);
  EXPECT_FLOAT_EQ(Slot(1).x, 15 - 2);
  EXPECT_FLOAT_EQ(Slot(2).x, 13 + 24 + 1);
  // No "?" for a missing character while wrapping.
  Text_Clear();
  Text_DrawWrapped(0, "B", 0, 100, 0, 400, 2.0f, 0, ~0u);
  EXPECT_EQ(Slot(0).character, 'B');
}

TEST_F(TextTest, ParagraphBreaksAtAtSignsAndWraps) {
  // Words are drawn with a trailing space in font 2 at half the scale.
  i32 height = Text_DrawParagraph(0, "A @A", 0, 100, 2.0f, 0, ~0u, 0);
  // The height is the distance from the given y to the last line, so one break gives 18 and a
  // single line gives 0. Text_CountLines likewise counts breaks, not lines.
  EXPECT_EQ(height, 18);
  ASSERT_EQ(g_Text.cursor, 4);
  EXPECT_FLOAT_EQ(Slot(0).y, 100 - 15 * 0.5f);
  EXPECT_FLOAT_EQ(Slot(2).y, 118 - 15 * 0.5f);
  EXPECT_FLOAT_EQ(Slot(2).x, 32);
  EXPECT_EQ(Text_CountLines(2, "A @A"), 1);

  // An at sign inside a word is a glyph.
  Text_Clear();
  EXPECT_EQ(Text_DrawParagraph(0, "A@ A", 0, 100, 2.0f, 0, ~0u, 0), 0);
  EXPECT_EQ(Slot(1).character, '@');
  EXPECT_EQ(Text_CountLines(2, "A@ A"), 0);

  // "#" separates words like a space; a word passing x 448 starts a new line.
  std::string many;
  for (i32 i = 0; i < 60; ++i) many += i % 2 ? "W#" : "W ";
  EXPECT_EQ(Text_CountLines(2, many.c_str()), 1);
  Text_Clear();
  EXPECT_EQ(Text_DrawParagraph(0, many.c_str(), 0, 100, 2.0f, 0, ~0u, 0), 18);
}

TEST_F(TextTest, ParagraphFirstLineShiftsAndHidesLinesOutsideTheScreen) {
  // Line 0 lands at y 2, outside 9..271: laid out but not queued.
  EXPECT_EQ(Text_DrawParagraph(0, "A @W", 0, 20, 2.0f, 0, ~0u, 1), 0);
  ASSERT_EQ(g_Text.cursor, 2);
  EXPECT_EQ(Slot(0).character, 'W');
  EXPECT_FLOAT_EQ(Slot(0).y, 20 - 7.5f);
}

TEST_F(TextTest, ParagraphWordsLongerThanTheWordBufferAreSplit) {
  std::string word(300, 'A');
  // At this scale truncation drops each glyph's advance, so the word cannot reach the right limit
  // and the height stays 0.
  i32 height = Text_DrawParagraph(0, word.c_str(), 0, 100, 0.02f, 0, ~0u, 0);
  EXPECT_EQ(height, 0);
  i32 drawn = 0;
  // Only the A glyphs count, since separators may be queued too. No character may be lost or
  // doubled where the word is split.
  for (i32 i = 0; i < g_Text.cursor; ++i) drawn += Slot(i).character == 'A';
  EXPECT_EQ(drawn, 300);
}

// Minutes grow to three digits when needed, as in 100:00. Negative times and 10000 seconds give
// dashes.
TEST_F(TextTest, TimesHaveTwoDigitMinutesAndSeconds) {
  struct Case {
    i32 seconds;
    const char* text;
  } cases[] = {{59, "00:59"}, {600, "10:00"}, {61, "01:01"}, {3599, "59:59"}, {6000, "100:00"},
               {10000, "--/--"}, {-1, "--/--"}, {0, "00:00"}};
  for (const Case& c : cases) {
    char out[16];
    Text_FormatTime(c.seconds, out, sizeof(out));
    EXPECT_STREQ(out, c.text) << c.seconds;
  }
  Text_DrawTime(0, 59, 0, 50, 2.0f, 0, ~0u);
  EXPECT_EQ(g_Text.cursor, 5);
  EXPECT_EQ(Slot(2).character, '?');  // ':' is not in the fixture font
}

// The distance is taken from the glyph's own place, not from the string's x and y: 199 + 1 and 115
// - 15 put the first glyph exactly on the ship.
TEST_F(TextTest, GlyphsNearTheShipFadeOnLayerSeven) {
  g_ShipX = 200;
  g_ShipY = 100;
  Text_Draw(0, "A", 199, 115, 2.0f, TEXT_LAYER_SHIP_FADE, 0xFFFFFFFFu);  // glyph at (200, 100)
  Text_Draw(0, "A", 249, 115, 2.0f, TEXT_LAYER_SHIP_FADE, 0xFFFFFFFFu);  // 50 units right
  Text_Draw(0, "A", 199, 115, 2.0f, 0, 0xFFFFFFFFu);                     // other layers never fade
  EXPECT_FLOAT_EQ(Text_GlyphAlpha(0), 0.0f);
  EXPECT_LE(Text_GlyphAlpha(1), 0.625f);
  EXPECT_FLOAT_EQ(Text_GlyphAlpha(2), 1.0f);
  Text_FadeOut();
  Text_StepFade();
  EXPECT_FLOAT_EQ(Text_GlyphAlpha(2), 31.0f / 32.0f);
}

// The flag stays set through step 31 and clears on the step that reaches 1.
TEST_F(TextTest, FadeStepsInThirtySecondths) {
  Text_FadeIn();
  for (i32 i = 0; i < 31; ++i) Text_StepFade();
  EXPECT_FLOAT_EQ(g_Text.fadeAlpha, 31.0f / 32.0f);
  EXPECT_EQ(g_Text.fadingIn, 1);
  Text_StepFade();
  EXPECT_FLOAT_EQ(g_Text.fadeAlpha, 1.0f);
  EXPECT_EQ(g_Text.fadingIn, 0);
  Text_FadeOut();
  for (i32 i = 0; i < 32; ++i) Text_StepFade();
  EXPECT_FLOAT_EQ(g_Text.fadeAlpha, 0.0f);
}

TEST_F(TextTest, VerticesAreDoubledAndKnockedOffGlyphsRiseInW) {
  Text_Draw(0, "A", 99, 115, 2.0f, 0, 0xFF0000FFu);  // x 100, y 100, 8 x 16 at s 1
  TexturedVertex v[4];
  // The counter goes up before each corner is written, so the four w values use 2, 3, 4 and 5. The
  // corners run top left, bottom left, top right, bottom right.
  g_Text.hitCounter[0] = 1;
  Text_BuildVertices(0, 0, v);
  const float expect[4][4] = {{200, 200, 10, 20}, {200, 232, 10, 36}, {216, 200, 18, 20}, {216, 232, 18, 36}};
  for (i32 k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(v[k].x, expect[k][0]);
    EXPECT_FLOAT_EQ(v[k].y, expect[k][1]);
    EXPECT_FLOAT_EQ(v[k].u, expect[k][2]);
    EXPECT_FLOAT_EQ(v[k].v, expect[k][3]);
    EXPECT_FLOAT_EQ(v[k].w, (2 + k) / 300.0f);
    EXPECT_FLOAT_EQ(v[k].a, 1.0f / 3.0f);
  }
  EXPECT_EQ(g_Text.hitCounter[0], 5);
  Text_BuildVertices(0, 1, v);  // the overlay pass: no hits, w 0
  EXPECT_FLOAT_EQ(v[0].w, 0.0f);
  EXPECT_EQ(g_Text.hitCounter[0], 5);
}

// A hit uses up the shot and starts the spark with the same index. On layer 0 it also raises the
// glyph's counter; layer 1 absorbs the shot and its counter stays 0.
TEST_F(TextTest, CreditsShotsKnockOffGlyphsButLayerOneStopsThem) {
  g_GameState = TEXT_CREDITS_STATE;
  memset(g_CreditsShots, 0, sizeof(g_CreditsShots));
  memset(g_CreditsSparks, 0, sizeof(g_CreditsSparks));
  Text_Draw(0, "A", 99, 115, 2.0f, 0, ~0u);  // hit point (100, 100)
  Text_Draw(0, "A", 99, 115, 2.0f, 1, ~0u);
  Text_Draw(2, "A", 99, 115, 2.0f, 0, ~0u);  // font 2 is never hit
  g_CreditsShots[3] = {1, 105, 95};
  Text_HitTestCredits(0);
  EXPECT_EQ(g_Text.hitCounter[0], 1);
  EXPECT_EQ(g_CreditsShots[3].active, 0);
  EXPECT_EQ(g_CreditsSparks[3].timer, 20);
  EXPECT_FLOAT_EQ(g_CreditsSparks[3].x, 92);

  g_CreditsShots[4] = {1, 115, 100};  // within layer 1's radius of 20
  Text_HitTestCredits(1);
  EXPECT_EQ(g_Text.hitCounter[1], 0);
  EXPECT_EQ(g_CreditsShots[4].active, 0);

  // This shot lies exactly on the font 2 glyph and still stays active, so the font decides here,
  // not the distance.
  g_CreditsShots[5] = {1, 100, 100};
  Text_HitTestCredits(2);
  EXPECT_EQ(g_CreditsShots[5].active, 1);
  g_CreditsShots[5] = {1, 100, 235};  // below y 230 shots pass
  Text_HitTestCredits(0);
  EXPECT_EQ(g_CreditsShots[5].active, 1);

  // A pending shift moves the hit counters down.
  g_Text.hitCounter[4] = 7;
  // Counter 4 moves to index 4 - 3 = 1. The place it left and the shift itself are cleared, so the
  // move is not applied twice.
  g_Text.hitShift = 3;
  Text_ApplyHitShift();
  EXPECT_EQ(g_Text.hitCounter[1], 7);
  EXPECT_EQ(g_Text.hitCounter[4], 0);
  EXPECT_EQ(g_Text.hitShift, 0);
}

TEST_F(TextTest, OverlayPassForgetsTheBoundFont) {
  g_FontCurrent = 2;
  Text_RenderOverlay();
  EXPECT_EQ(g_FontCurrent, -1);
}

TEST_F(TextTest, ButtonAndExtendedCharacters) {
  for (i32 c = 0; c < 256; ++c) {
    // strchr finds the terminating zero when c is 0, so the extra test keeps code 0 out of the
    // set.
    bool button = strchr("<&#$[]{}", c) && c;
    EXPECT_EQ(Text_IsButtonGlyph((u8)c) != 0, button) << c;
    bool extended = c == 128 || c == 130 || c == 163 || c == 166 || c == 172;
    EXPECT_EQ(Text_IsExtendedChar((u8)c) != 0, extended) << c;
  }
}

// The compiled tables: fixed rows, halving, and glyphs that lie on their sheet
// without overlapping.
TEST(FontTables, StartUpHalvesFontsZeroAndTwo) {
  // The fixture leaves its own glyphs in g_FontGlyphs, so the compiled tables must be set up
  // before they are compared.
  Font_InitTables();
  struct Row {
    i32 font;
    u8 c;
    FontGlyph g;
  } rows[] = {
      {0, 'A', {160, 107.5f, 22, 48, 2, 47, 23.5f}},
      {1, 'A', {0, 348, 29, 25, 3, 24, 31}},
      {2, 'A', {154.5f, 57, 12.5f, 25.5f, 1, 24.5f, 12}},
      {2, '<', {192, 192, 64, 64, 0, 42, 58}},
      {2, '#', {0, 192, 64, 64, 0, 42, 58}},
      {2, '$', {128, 192, 64, 64, 0, 42, 58}},
      {2, '&', {64, 192, 64, 64, 0, 42, 58}},
  };
  for (const Row& r : rows) {
    const FontGlyph& g = g_FontGlyphs[r.font].glyphs[r.c];
    // Halves such as 107.5 are exact in a float, so whole entries can be compared byte by byte.
    EXPECT_EQ(memcmp(&g, &r.g, sizeof(FontGlyph)), 0) << r.font << " " << r.c;
  }
  EXPECT_FLOAT_EQ(Font_Advance(1, 'A'), 35);
  EXPECT_LT(g_FontGlyphs[0].glyphs[200].u, 0);
  EXPECT_FLOAT_EQ(g_FontGlyphs[0].glyphs[200].width, 0);
}

TEST(FontTables, EveryGlyphLiesOnItsSheetApartFromTheOthers) {
  for (i32 f = 0; f < FONT_COUNT; ++f) {
    const FontGlyphTable& t = k_FontGlyphsStored[f];
    // Stored glyphs may be in doubled units, so the sheet limits are doubled to match.
    float scale = k_FontInfo[f].storedDoubled ? 2.0f : 1.0f;
    for (i32 c = 33; c < 127; ++c) {
      const FontGlyph& g = t.glyphs[c];
      if (Text_IsButtonGlyph((u8)c) && f != 2) {
        EXPECT_LT(g.u, 0) << f << " " << c;
        continue;
      }
      if (Text_IsButtonGlyph((u8)c) && g.u < 0) continue;  // "[", "]", "{", "}"
      ASSERT_GE(g.u, 0) << "font " << f << " lacks " << (char)c;
      EXPECT_LE(g.u + g.width, k_FontInfo[f].texWidth * scale) << f << " " << c;
      EXPECT_LE(g.v + g.height, k_FontInfo[f].texHeight * scale) << f << " " << c;
      // Looking only at lower codes tests each pair once. Two glyphs are apart if one ends before
      // or exactly where the other begins on either axis, so edges may touch.
      for (i32 d = 33; d < c; ++d) {
        const FontGlyph& h = t.glyphs[d];
        if (h.u < 0 || (h.u == g.u && h.v == g.v)) continue;  // capitals shared by lower case
        bool apart = g.u + g.width <= h.u || h.u + h.width <= g.u || g.v + g.height <= h.v || h.v + h.height <= g.v;
        EXPECT_TRUE(apart) << "font " << f << ": " << (char)c << " overlaps " << (char)d;
      }
    }
  }
}

}  // namespace
