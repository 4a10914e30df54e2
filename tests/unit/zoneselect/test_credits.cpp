// The credits game run frame by frame with the text renderer's hit test,
// the shipped credits text, an aiming player, the bonus and the ending.
#include <cmath>
#include <cstring>
#include <string>

#include "../spine/spine_fixture.h"
#include "game/foundation/buttons.h"
#include "game/foundation/loc.h"
#include "game/foundation/medals.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "game/foundation/trophies.h"
#include "game/frontend/credits.h"
#include "tests/unit/steam/steam_fixture.h"

namespace {

class CreditsTest : public SteamFixture {
 protected:
  void SetUp() override {
    SteamFixture::SetUp();
    Restart();
  }
  // A fresh visit to the credits.
  static void Restart(void) {
    // The game state is set before Frontend_EnterState, which acts on it, and the credits
    // variables come after, so the values below hold whatever entering the screen did to them.
    Spine_ResetGlobals();
    Loc_Reset();
    g_GameState = GAME_CREDITS;
    Frontend_EnterState();
    g_Score = 0;
    g_CreditsShipX = 235.0f;
    g_CreditsSpeedLeft = g_CreditsSpeedRight = 0.0f;
    g_CreditsFireDelay = 0;
    g_CreditsScroll = 150.0f;
    Text_ClearGlyphHits();
    // The bonus test leaves this text shortened, so it is put back for the next visit.
    snprintf(g_CreditsGreatScoreText, sizeof g_CreditsGreatScoreText, "%s", "GREAT SCORE! XP ADDED");
  }
  // One frame: the screen, then the text pass that tests shots against letters.
  static void Frame(const InputState& in) {
    // The old input is kept before it is replaced; a press can only be told from a held button by
    // comparing the two.
    g_InputPrev = g_Input;
    g_Input = in;
    Credits_Update();
    Text_Render();
  }
  // The scroll at which the verdict row comes into view.
  static float VerdictScroll(void) { return 219.0f - static_cast<float>(Credits_RowOffset(CREDITS_ROWS - 1)); }
  // Collects the characters in queue order. Blanks do not show up in the result, so expected
  // strings are written without spaces.
  static std::string Queued(void) {
    std::string s;
    for (i32 i = 0; i < g_Text.cursor; ++i)
      if (g_Text.glyphs[i].used) s += static_cast<char>(g_Text.glyphs[i].character);
    return s;
  }
  // The unhit letter nearest the ship that a shot can still reach.
  static i32 NearestLetter(void) {
    i32 best = -1;
    float bestDistance = 1e9f;
    for (i32 i = 0; i < g_Text.cursor; ++i) {
      const GlyphQuad& q = g_Text.glyphs[i];
      // Skips free slots, font 2, letters already hit and those whose height lies outside 110 to
      // 225. If nothing is left the result is -1.
      if (!q.used || q.font == 2 || g_Text.hitCounter[i] || g_Text.hitY[i] < 110 || g_Text.hitY[i] > 225) continue;
      // The 3 added to the letter's position is added again by PlayToVerdict when it steers, so
      // the choice and the aim use the same point.
      const float d = std::fabs(static_cast<float>(g_Text.hitX[i]) + 3.0f - g_CreditsShipX);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    return best;
  }
  // Plays until the verdict row comes into view; returns the score then.
  static i32 PlayToVerdict(bool aim) {
    InputState in{};
    in.fire = 1;
    // Ends because every frame lowers the scroll. Without boost that is 0.5 a frame, so a run
    // takes more than ten thousand frames.
    while (g_CreditsScroll > VerdictScroll()) {
      in.left = in.right = 0;
      // Without aim there is never a target, so the ship stays where Restart put it and only
      // fires.
      const i32 target = aim ? NearestLetter() : -1;
      if (target >= 0) {
        const float x = static_cast<float>(g_Text.hitX[target]) + 3.0f;
        // A dead band of 2 on either side keeps the ship from swinging around its target: aiming
        // at 240, it moves right below 238, left above 242 and rests in between.
        in.right = x > g_CreditsShipX + 2.0f;
        in.left = x < g_CreditsShipX - 2.0f;
      }
      Frame(in);
    }
    return g_Score;
  }
};

TEST_F(CreditsTest, ShippedTextKeepsItsLayout) {
  i32 names = 0, headings = 0, small = 0, letters = 0;
  for (i32 row = 0; row < CREDITS_ROWS; ++row) {
    const char* text = Loc_Get(LOC_CREDITS, row);
    ASSERT_LE(strlen(text), static_cast<size_t>(CREDITS_ROW_MAX)) << "row " << row;
    names += text[0] == '&';
    headings += text[0] == '*';
    small += text[0] == '^';
    for (const char* c = text; *c; ++c) {
      ASSERT_TRUE(*c >= 32 && *c < 127) << "row " << row;
      // Counts only rows without a leading mark, such as "DEVELOPED BY" with its 11 letters.
      // text[0] cannot be the terminator here, which strchr would also find, since the loop runs
      // only for rows that are not empty.
      if (*c != ' ' && !strchr("&*^!", text[0])) ++letters;
    }
  }
  EXPECT_STREQ(Loc_Get(LOC_CREDITS, 0), "DEVELOPED BY");
  EXPECT_STREQ(Loc_Get(LOC_CREDITS, CREDITS_ROWS - 1), "!");
  EXPECT_EQ(names, 29);
  EXPECT_EQ(headings, 29);
  EXPECT_EQ(small, 1);
  EXPECT_GE(letters, 2500);
  EXPECT_LE(letters, 3500);
  // The verdict row crosses the screen before the scroll wraps at -5400.
  const i32 verdict = Credits_RowOffset(CREDITS_ROWS - 1);
  // An offset of 5170 brings the row into view at scroll 219 - 5170 = -4951, and 5448 at -5229, so
  // at least 171 units of scroll remain before the wrap.
  EXPECT_GE(verdict, 5170);
  EXPECT_LE(verdict, 5448);
}

TEST_F(CreditsTest, ALetterIsWorthAHundredOverTwentyFrames) {
  Frame(InputState{});
  g_CreditsScroll = 20.0f;  // names in the middle of the screen
  Frame(InputState{});
  g_CreditsShipX = 240.0f;
  InputState fire{};
  fire.fire = 1;
  // Fire is down for one frame only, so that a single shot is in flight and the score can be
  // traced to it.
  Frame(fire);
  i32 frames = 0;
  // The cap of 100 frames turns a miss into the failed assertion below and not an endless loop.
  while (g_CreditsSparks[0].timer == 0 && frames < 100) {
    Frame(InputState{});
    ++frames;
  }
  ASSERT_EQ(g_CreditsSparks[0].timer, CREDITS_SPARK_FRAMES) << "the shot hit nothing";
  EXPECT_EQ(g_CreditsShots[0].active, 0);
  const i32 before = g_Score;
  for (i32 f = 1; f <= CREDITS_SPARK_FRAMES; ++f) {
    Frame(InputState{});
    EXPECT_EQ(g_Score, before + CREDITS_SPARK_POINTS * f);
  }
  // More frames after the spark has run out must add nothing: the frames times the points of each
  // come to exactly 100.
  for (i32 f = 0; f < 10; ++f) Frame(InputState{});
  EXPECT_EQ(g_Score, before + 100);
}

TEST_F(CreditsTest, BoostScrollsAndMovesTheStarsFourTimesAsFast) {
  for (const bool boost : {false, true}) {
    Frame(InputState{});
    InputState in{};
    in.boost = boost;
    // Both passes compare against values taken just before the frame, so the second needs no
    // restart.
    const float scroll = g_CreditsScroll;
    // A star well inside the screen, so that it does not respawn.
    StarRecord& star = g_StarRecords[0];
    star.y = 200.0f;
    star.planet = 0;
    Frame(in);
    const float expected = boost ? 2.0f : 0.5f;
    EXPECT_FLOAT_EQ(scroll - g_CreditsScroll, expected);
    // A star moves by its speed times half the scroll step: a quarter of its speed normally, all
    // of it with boost.
    EXPECT_FLOAT_EQ(200.0f - star.y, static_cast<float>(star.speed) * expected * 0.5f);
  }
}

TEST_F(CreditsTest, TheBonusComesOnceAndTheNextVisitSaysSo) {
  ASSERT_EQ(Start(), 0);
  Frame(InputState{});
  g_CreditsScroll = VerdictScroll() - 1.0f;
  // Exactly the target must not win; the bonus needs at least one point more.
  g_Score = CREDITS_TARGET;
  Frame(InputState{});
  EXPECT_NE(Queued().find("TRYFORABETTERSCORE..."), std::string::npos) << Queued();
  EXPECT_NE(Profile_GetWord(PROFILE_WORD_BONUS_XP), CREDITS_BONUS_XP) << "140,000 is not enough";

  g_Score = CREDITS_TARGET + 1;
  Frame(InputState{});
  EXPECT_NE(Queued().find("GREATSCORE!XPADDED"), std::string::npos) << Queued();
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_BONUS_XP), CREDITS_BONUS_XP);
  EXPECT_TRUE(Medal_IsUnlocked(3));
  EXPECT_EQ(IsTrophyUnlocked(13), 1);
  EXPECT_EQ(g_SaveRequest, 1) << "the bonus is kept at once";
  // The flag is cleared by hand so that a second request would show in the next frame.
  g_SaveRequest = 0;
  Frame(InputState{});
  EXPECT_EQ(g_SaveRequest, 0) << "only once";

  // Past the wrap the score starts again and the verdict no longer adds XP.
  g_CreditsScroll = -5399.9f;
  // One frame takes the scroll from -5399.9 past -5400, which sends it to 250 and not to the 150
  // of a fresh visit.
  Frame(InputState{});
  EXPECT_EQ(g_CreditsScroll, 250.0f);
  EXPECT_EQ(g_Score, 0);
  EXPECT_STREQ(g_CreditsGreatScoreText, "GREAT SCORE!");
}

TEST_F(CreditsTest, AimedFireBeatsTheTargetAndFireHeldInOnePlaceDoesNot) {
  EXPECT_GT(PlayToVerdict(true), CREDITS_TARGET);
  // The first run leaves its score and scroll behind, so the second has to start from a new visit.
  Restart();
  EXPECT_LT(PlayToVerdict(false), CREDITS_TARGET);
}

TEST_F(CreditsTest, BackLeavesForTheMenuWithTheScoreCleared) {
  g_Score = 500;
  Frame(InputState{});
  g_ButtonLock = 0;
  g_ButtonTouchBlocked = 0;
  g_Touch = {};
  g_Touch.x = 34 * 4;
  g_Touch.y = 257 * 4;
  // Only the previous state is down, so the frame sees a touch that has just been lifted, at the
  // button's position.
  g_Touch.prevDown = 1;
  Frame(InputState{});
  EXPECT_EQ(g_GameState, GAME_MENU);
  EXPECT_EQ(g_Score, 0);
  Credits_Update();
  EXPECT_EQ(g_CreditsScroll, 150.0f) << "outside the credits the scroll waits at its start";
}

class EndingTest : public SteamFixture {
 protected:
  void SetUp() override {
    SteamFixture::SetUp();
    Spine_ResetGlobals();
    g_GameState = GAME_WIN;
    Frontend_EnterState();
  }
  static i32 ButtonsUsed(void) {
    i32 n = 0;
    for (const ButtonRecord& b : g_Buttons) n += b.used;
    return n;
  }
  // A frame with a fresh fire press on the page's button.
  static i32 Press(void) {
    // The lock is lifted and the previous input cleared, so fire counts as newly pressed in this
    // frame. Afterwards it moves to the previous input, and the next update sees it released.
    g_ButtonLock = 0;
    g_InputPrev = {};
    g_Input = {};
    g_Input.fire = 1;
    const i32 r = Ending_Update();
    g_InputPrev = g_Input;
    g_Input = {};
    return r;
  }
};

TEST_F(EndingTest, PagesFlightAndBurstLeadIntoTheCredits) {
  // Each page gets a plain update first, to show its one button and prove that the page stays, and
  // then a press that turns it.
  for (i32 step = 0; step < 7; ++step) {
    EXPECT_EQ(g_EndingStep, step);
    Ending_Update();
    EXPECT_EQ(ButtonsUsed(), 1) << "step " << step;
    EXPECT_EQ(Press(), 0);
  }
  ASSERT_EQ(g_EndingStep, 7);
  for (i32 f = 0; f < ENDING_FLIGHT_FRAMES; ++f) {
    ASSERT_EQ(g_EndingStep, 7) << "frame " << f;
    // Presses go on through the whole flight to show that they cannot shorten it.
    Press();
    ASSERT_EQ(ButtonsUsed(), 0) << "no button during the flight, frame " << f;
  }
  EXPECT_EQ(g_EndingStep, 8);
  for (const StarRecord& s : g_StarRecords) {
    ASSERT_EQ(s.x, 236.0f);
    ASSERT_EQ(s.y, 136.0f);
  }
  EXPECT_EQ(Press(), 0);
  EXPECT_EQ(g_EndingStep, 9);
  // The stars burst outward and are gone once off screen.
  for (i32 f = 0; f < 400; ++f) Ending_Update();
  i32 onScreen = 0;
  // The margin of 8 keeps stars that are still partly visible in the count.
  for (const StarRecord& s : g_StarRecords) onScreen += s.x >= -8.0f && s.x <= 480.0f && s.y >= -8.0f && s.y <= 272.0f;
  EXPECT_LT(onScreen, 30);
  i32 drawn = 0;
  // Counts active sprites with definitions 96 to 101 and holds them against the stars counted
  // above.
  for (const SpriteRecord& r : g_SpritePool) drawn += r.active && r.definition >= 96 && r.definition <= 101;
  EXPECT_EQ(drawn, onScreen) << "a star that left is not drawn again";
  // A score that is not zero, so that the check at the end proves it was cleared on the way into
  // the credits.
  g_Score = 1234;
  EXPECT_EQ(Press(), 1);
  EXPECT_EQ(g_GameState, GAME_CREDITS);
  EXPECT_EQ(g_BackdropTime, BACKDROP_RESTART);
  EXPECT_EQ(g_Score, 0);
}

}  // namespace
