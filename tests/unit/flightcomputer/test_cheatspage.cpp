// The cheats page: what each row does to the flags and the profile, when it
// shows ON, the grid with its gaps, the status line and the way back.
#include <functional>
#include <string>

#include "game/flightcomputer/cheatspage.h"
#include "game/foundation/loc.h"
#include "game/foundation/random.h"
#include "game/foundation/sprite.h"
#include "game/foundation/text.h"
#include "tests/unit/flightcomputer/fc_fixture.h"

namespace {

// Exercises the cheats page in two ways: most tests call CheatsPage_Press with a row number and
// read the flags, the profile and CheatsPage_RowOn, the others run whole frames through
// CheatsPage_Update and look at the buttons and the queued text. A frame has to run before a
// button can be looked up, since the page places its buttons during the update. Flags, music,
// language and the save marks are shared globals, so the tables reset them between rows where a
// leftover would matter.
class CheatsPageTest : public FcTest {
 protected:
  void SetUp() override {
    FcTest::SetUp();
    g_GameState = CHEAT_STATE;
    g_CheatDesignerAccess = 0;
    // These flags are not in the list FcTest::SetUp clears, so they are put back here.
    g_CheatHealthBar = g_CheatOldBombRings = g_CheatAltExplosions = g_CheatApexChallenger = 0;
    g_CheatsPageShaderMode = 0;
    g_Language = LOC_LANG_ENGLISH;
    g_Music.hiddenTrack = 0;
    g_Music.currentTrack = MUSIC_NO_TRACK;
  }
  // The language is a global that outlives the test, so a test that ends in German or French must
  // not leave it behind.
  void TearDown() override { g_Language = LOC_LANG_ENGLISH; }

  // The text queued this frame, glyph by glyph (spaces are not queued).
  static std::string Queued(void) {
    std::string s;
    // Reads the glyphs in queue order up to the cursor. As spaces are missing, "ALL AWARDS: ON"
    // has to be looked for as "ALLAWARDS:ON".
    for (i32 i = 0; i < g_Text.cursor; ++i)
      if (g_Text.glyphs[i].used) s += static_cast<char>(g_Text.glyphs[i].character);
    return s;
  }
  // Returns the first used slot with this id, or -1 when the page has not placed such a button.
  // Callers must check for -1 before they index g_Buttons.
  static i32 SlotOfId(i32 id) {
    for (i32 slot = 0; slot < BUTTON_SLOTS; ++slot)
      if (g_Buttons[slot].used && g_Buttons[slot].id == id) return slot;
    return -1;
  }
  // One page frame with the button of `row` selected and fire pressed.
  static void PressOnPage(i32 row) {
    // The first update places the buttons so that the slot can be found; the second one sees fire
    // down with no fire the frame before, which makes it a new press.
    CheatsPage_Update();
    g_SelectedButton = SlotOfId(CHEAT_ID_FIRST + row);
    ASSERT_GE(g_SelectedButton, 0) << row;
    g_ButtonLock = 0;
    Input(With(&InputState::fire));
    CheatsPage_Update();
    // Releases fire so that a later update does not meet it still held.
    Input({});
  }
};

TEST_F(CheatsPageTest, EveryToggleRowFlipsItsFlagAndShowsIt) {
  const struct {
    i32 row;
    i32* flag;
  } cases[] = {
      {2, &g_CheatAllLives},       {3, &g_CheatRisingPoints},     {9, &g_CheatBbcMicroPalette},
      {11, &g_CheatMapPreview},    {12, &g_CheatBendyMap},        {13, &g_CheatHomingBullets},
      {14, &g_CheatDualShot},      {15, &g_CheatExperimentalGun}, {16, &g_CheatSillyRabbitMode},
      {17, &g_CheatHealthBar},     {18, &g_CheatOsIcons},         {19, &g_CheatRetroWorld},
      {20, &g_CheatCornerFlashes}, {21, &g_CheatLeccyGrids},      {22, &g_CheatTvLines},
      {23, &g_CheatDesignerAccess}, {24, &g_CheatCollisionBoxes}, {25, &g_CheatMenuPolys},
      {27, &g_CheatOldBombRings},  {28, &g_CheatAltExplosions},   {35, &g_CheatPreFlightComms},
      {39, &g_CheatApexChallenger},
  };
  for (const auto& c : cases) {
    SetUp();
    *c.flag = 0;
    // Taken before the press, so that the XOR below leaves just the bits the press changed.
    const i64 before = CheatsPage_FlagBits();
    CheatsPage_Press(c.row);
    EXPECT_EQ(*c.flag, 1) << g_CheatLabels[c.row];
    EXPECT_EQ(CheatsPage_RowOn(c.row), 1) << g_CheatLabels[c.row];
    // Exactly one changed bit shows that the row flips its own flag and no other one that the bits
    // cover. Checking *c.flag alone would miss a row that moves two.
    EXPECT_EQ(__builtin_popcountll(static_cast<u64>(CheatsPage_FlagBits() ^ before)), 1) << g_CheatLabels[c.row];
    CheatsPage_Press(c.row);
    EXPECT_EQ(*c.flag, 0) << g_CheatLabels[c.row];
    EXPECT_EQ(CheatsPage_RowOn(c.row), 0) << g_CheatLabels[c.row];
    EXPECT_EQ(g_SaveRequest, 0) << g_CheatLabels[c.row];  // flags are never saved
  }
  // Designer access is not written back to the profile by the page.
  CheatsPage_Press(23);
  // The designer combination on the medal detail page does write this value, so the two ways of
  // setting the flag differ here.
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_DESIGNER_ACCESS), 0);
}

TEST_F(CheatsPageTest, ProfileRowsWriteTheirWordsAndAskForASave) {
  // Flat word indexes: slot number times words per slot, plus the word within the slot. ZONE1_XP
  // is thus the XP word of slot 1.
  enum { W797 = PROFILE_WORD_BONUS_XP, ZONE1_XP = 1 * PROFILE_SLOT_WORDS + ZONE_WORD_XP };
  // One press of a profile row: `before` prepares the profile, `on` is what the row must show
  // after the press, and `check` returns nonzero when the words are right. `before` is a plain
  // function pointer, so its lambdas cannot capture anything.
  struct Case {
    const char* what;
    void (*before)(void);
    i32 row;
    i32 on;
    std::function<i32()> check;
  };
  const Case cases[] = {
      {"ALL XP on", [] {}, 0, 1, [] { return Profile_GetWord(W797) == 10000 && Profile_GetWord(ZONE1_XP) == 10000; }},
      {"ALL XP off", [] { Profile_SetWord(W797, 10000); }, 0, 0,
       [] { return Profile_GetWord(W797) == 15 && Profile_GetWord(ZONE1_XP) == 150; }},
      {"ALL AWARDS on", [] {}, 1, 1,
       [] {
         // Stops at the first medal still locked, so 1 means that the whole range is unlocked.
         for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m)
           if (!Medal_IsUnlocked(m)) return 0;
         return 1;
       }},
      // With 135 held every medal word is cleared, though most were locked.
      {"ALL AWARDS off", [] { Medal_Unlock(MEDAL_ALL_AWARDS); Medal_Unlock(7); }, 1, 0,
       [] {
         for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m)
           if (Medal_IsUnlocked(m)) return 0;
         return 1;
       }},
      // Without 135 the row is OFF whatever else is held: it unlocks.
      {"ALL AWARDS with 134 only", [] { Medal_Unlock(134); }, 1, 1, [] { return Medal_IsUnlocked(0); }},
      {"KESTO SFX on", [] {}, 4, 1, [] { return Profile_GetOption(3) == 1; }},
      {"KESTO SFX off", [] { Profile_SetOption(3, 1); }, 4, 0, [] { return Profile_GetOption(3) == 0; }},
      {"DRONES on", [] {}, 5, 1, [] { return Profile_GetOption(2) == 1; }},
      {"DRONES off", [] { Profile_SetOption(2, 1); }, 5, 0, [] { return Profile_GetOption(2) == 0; }},
      {"CONCEPT ART on", [] {}, 7, 1, [] { return Medal_IsUnlocked(6); }},
      {"CONCEPT ART off", [] { Medal_Unlock(6); }, 7, 0, [] { return !Medal_IsUnlocked(6); }},
      {"MISSIONS 19 of 20", [] { for (i32 m = 95; m <= 113; ++m) Medal_Unlock(m); }, 8, 1,
       [] { return Medal_IsUnlocked(114); }},
      {"MISSIONS all", [] { for (i32 m = 95; m <= 114; ++m) Medal_Unlock(m); }, 8, 0,
       [] {
         // The row covers medals 95 to 114, twenty in all. With 19 held it counts as OFF and the
         // press unlocks the last; with all 20 held the press locks them all.
         for (i32 m = 95; m <= 114; ++m)
           if (Medal_IsUnlocked(m)) return 0;
         return 1;
       }},
      {"TRAILS on", [] {}, 10, 1, [] { return Medal_IsUnlocked(136); }},
      {"TRAILS off", [] { Medal_Unlock(136); }, 10, 0, [] { return !Medal_IsUnlocked(136); }},
      {"ALTERNATIVE MUSIC on", [] { g_Music.currentTrack = 4; }, 26, 1,
       [] { return Profile_GetOption(1) == 1 && g_Music.hiddenTrack == 1 && g_Music.currentTrack == -1; }},
      {"ALTERNATIVE MUSIC off",
       [] {
         Profile_SetOption(1, 1);
         g_Music.hiddenTrack = 1;
       },
       26, 0, [] { return Profile_GetOption(1) == 0 && g_Music.hiddenTrack == 0 && g_Music.currentTrack == -1; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.before();
    // The row must show the opposite state first. This proves that `before` really set up the case
    // and that the press made the change.
    EXPECT_EQ(CheatsPage_RowOn(c.row), !c.on) << c.what;
    CheatsPage_Press(c.row);
    EXPECT_TRUE(c.check()) << c.what;
    EXPECT_EQ(CheatsPage_RowOn(c.row), c.on) << c.what;
    // SetUp starts each case afresh, so the request comes from this one press.
    EXPECT_EQ(g_SaveRequest, 1) << c.what;
  }
}

// Rows 30 to 34 stand for modes 1 to 5, the row number less 29. A press sets the row's mode only
// when the current mode is 0 or less; from a higher mode it goes to 0, whichever row was pressed.
TEST_F(CheatsPageTest, ShaderRowsSwitchAModeOnOnlyFromNone) {
  const struct {
    i32 mode, row, after;
  } cases[] = {
      {0, 30, 1}, {0, 32, 3}, {0, 34, 5}, {-2, 31, 2},  // on from none (or less)
      {1, 32, 0},  // SHADER3 over SHADER1 switches off, not to 3
      {3, 32, 0}, {9, 30, 0},
  };
  for (const auto& c : cases) {
    // The mode is written directly, so the rows of the table need no SetUp between them.
    g_CheatsPageShaderMode = c.mode;
    CheatsPage_Press(c.row);
    EXPECT_EQ(g_CheatsPageShaderMode, c.after) << c.mode << " " << c.row;
    // At most one row may be ON, the one whose number less 29 is the mode. In mode 0 none is,
    // since the smallest row stands for 1.
    for (i32 r = 30; r <= 34; ++r) EXPECT_EQ(CheatsPage_RowOn(r), c.after == r - 29) << r;
  }
}

TEST_F(CheatsPageTest, ColourPicksOneOfSixSchemesAndNeverShowsOn) {
  u32 seen = 0;
  for (i32 press = 0; press < 60; ++press) {
    // Counted around the press to show that a pick takes exactly one random draw, so that anything
    // else using the same sequence shifts by one per press.
    const u32 draws = Random_DrawCount();
    CheatsPage_Press(CHEAT_ROW_COLOUR);
    EXPECT_EQ(Random_DrawCount(), draws + 1);
    i32 scheme = -1;
    // Finds the scheme by its colour, as the page gives no index back. The -1 survives when the
    // colour is not in the table, and the ASSERT then stops before the shift below uses it.
    for (i32 s = 0; s < UI_COLOUR_SCHEMES; ++s)
      if (g_UiColourSchemes[s] == g_UiTextColour) scheme = s;
    ASSERT_GE(scheme, 0) << std::hex << g_UiTextColour;
    EXPECT_EQ(g_UiAccentColour, g_UiTextColour & 0x00FFFFFFu);
    EXPECT_EQ(CheatsPage_RowOn(CHEAT_ROW_COLOUR), 0);
    seen |= 1u << scheme;
  }
  // One bit per scheme, so six schemes give 0x3F. With even draws a given scheme would be missed
  // in sixty presses about once in 56,000 runs.
  EXPECT_EQ(seen, 0x3Fu);  // sixty draws reach every scheme
  EXPECT_EQ(g_SaveRequest, 0);
}

TEST_F(CheatsPageTest, ClearSettingsWaitsForAPendingSaveThenResetsAndReloads) {
  // Writes 7 into every word so that a word the reset forgets stands out. The options come after
  // the loop because it would overwrite any option kept in those words.
  auto dirty = [] {
    for (i32 w = 0; w < PROFILE_WORD_COUNT; ++w) Profile_SetWord(w, 7);
    Profile_SetOption(1, 1);
    Profile_SetOption(3, 1);
    g_Music.hiddenTrack = 1;
    g_Music.currentTrack = 4;
  };
  dirty();
  g_SaveDirty = 1;
  CheatsPage_Press(CHEAT_ROW_CLEAR_SETTINGS);
  EXPECT_EQ(Profile_GetWord(0), 7);  // refused while a save is pending
  EXPECT_EQ(g_Music.hiddenTrack, 1);

  g_SaveDirty = 0;
  CheatsPage_Press(CHEAT_ROW_CLEAR_SETTINGS);
  // The reset marks a save as pending itself, so another press would be refused until g_SaveDirty
  // is cleared, as is done further down.
  EXPECT_EQ(g_SaveDirty, 1);
  EXPECT_EQ(CheatsPage_RowOn(CHEAT_ROW_CLEAR_SETTINGS), 0);
  for (i32 w = 0; w < PROFILE_WORD_COUNT; ++w) {
    const i32 slot = w / PROFILE_SLOT_WORDS, sw = w % PROFILE_SLOT_WORDS;
    // Builds the expected word from 0 and lets the exceptions override it: no best time for the
    // zone slots, state 1 for slots 0 and 1, the music volume kept at its 7, and 1 for the clear
    // mark and the thrust level.
    i32 want = 0;
    if (slot < PROFILE_ZONE_SLOTS && sw == ZONE_WORD_BEST_TIME) want = PROFILE_NO_TIME;
    if ((slot == 0 || slot == 1) && sw == ZONE_WORD_STATE) want = 1;
    if (w == PROFILE_WORD_MUSIC_VOLUME) want = 7;
    if (w == PROFILE_WORD_CLEAR_MARK || w == PROFILE_WORD_THRUST_LEVEL) want = 1;
    ASSERT_EQ(Profile_GetWord(w), want) << "word " << w;
  }
  // The cleared hidden-track option takes the hidden track away at once.
  EXPECT_EQ(g_Music.hiddenTrack, 0);
  EXPECT_EQ(g_Music.currentTrack, -1);

  // Without the options set the music is left alone.
  dirty();
  // Option 3 is still set by dirty(), so it is option 1 alone that decides whether the reset
  // touches the music.
  Profile_SetOption(1, 0);
  g_SaveDirty = 0;
  CheatsPage_Press(CHEAT_ROW_CLEAR_SETTINGS);
  EXPECT_EQ(g_Music.hiddenTrack, 1);
  EXPECT_EQ(g_Music.currentTrack, 4);
}

TEST_F(CheatsPageTest, TheGridHasTenColumnsAndItsGaps) {
  const i32 languages[] = {LOC_LANG_ENGLISH, LOC_LANG_GERMAN};
  for (i32 language : languages) {
    g_Language = language;
    g_CheatDualShot = 1;
    CheatsPage_Update();
    i32 toggles = 0;
    for (i32 row = 0; row < CHEAT_ROWS; ++row) {
      const i32 slot = SlotOfId(CHEAT_ID_FIRST + row);
      // Rows 36 to 38 have no button in either language, and row 35 has one in English only.
      const i32 shown = !(row >= 36 && row <= 38) && !(row == 35 && language != LOC_LANG_ENGLISH);
      ASSERT_EQ(slot >= 0, shown) << language << " row " << row;
      if (!shown) continue;
      ++toggles;
      const ButtonRecord& b = g_Buttons[slot];
      // Positions are doubled from a 40-unit grid. Row 14 is column 4 of the second line: x is 2 *
      // (60 + 160) = 440 and y is 2 * (100 + 40) = 280.
      EXPECT_EQ(b.x, 2 * (60 + 40 * (row % 10))) << row;  // kept in 960 x 544 units
      EXPECT_EQ(b.y, 2 * (100 + 40 * (row / 10))) << row;
      EXPECT_EQ(b.dirMode, BUTTON_SELECTABLE) << row;
      // Row 14 is the dual shot row, the one flag set above. Its two images are swapped against
      // those of the OFF rows.
      const i32 on = row == 14;
      EXPECT_EQ(b.imageA, on ? 227 : 225) << row;
      EXPECT_EQ(b.imageB, on ? 225 : 227) << row;
    }
    // The three gaps leave 37 of 40 rows, and German loses row 35 as well.
    EXPECT_EQ(toggles, language == LOC_LANG_ENGLISH ? 37 : 36);
    EXPECT_GE(SlotOfId(FC_ID_BACK), 0);
  }
}

// English shows the row's name with ON or OFF; French shows the bare row number with 1 or 0.
TEST_F(CheatsPageTest, TheStatusLineNamesTheSelectedRow) {
  const struct {
    i32 language;
    i32 row;
    i32 on;
    const char* text;
  } cases[] = {
      {LOC_LANG_ENGLISH, 1, 1, "ALLAWARDS:ON"},
      {LOC_LANG_ENGLISH, 9, 0, "BBCMICROPALETTE:OFF"},
      {LOC_LANG_FRENCH, 1, 1, "1:1"},
      {LOC_LANG_FRENCH, 22, 0, "22:0"},
  };
  for (const auto& c : cases) {
    SetUp();
    g_Language = c.language;
    if (c.on) Medal_Unlock(MEDAL_ALL_AWARDS);
    CheatsPage_Update();
    // Set between two updates: the first places the buttons so that the slot is known, the second
    // writes the line for it.
    g_LastSelectedButton = SlotOfId(CHEAT_ID_FIRST + c.row);
    CheatsPage_Update();
    EXPECT_NE(Queued().find(c.text), std::string::npos) << Queued();
  }
}

TEST_F(CheatsPageTest, APressOnThePageActsOnOneRowAndBackLeavesForTheDesktop) {
  PressOnPage(CHEAT_ROW_BBC_MICRO_PALETTE);
  EXPECT_EQ(g_CheatBbcMicroPalette, 1);
  EXPECT_EQ(g_PressedButtonId, CHEAT_ID_FIRST + static_cast<i32>(CHEAT_ROW_BBC_MICRO_PALETTE));
  // The button now shows the ON look, selected.
  CheatsPage_Update();
  const i32 slot = SlotOfId(CHEAT_ID_FIRST + static_cast<i32>(CHEAT_ROW_BBC_MICRO_PALETTE));
  // 228 is one above 227, the image an ON row has while it is not selected.
  EXPECT_EQ(Sprite_GetDef(g_Buttons[slot].sprite), 228);

  // A value other than the desktop page, so that the check of g_ScreenPhase after leaving proves
  // that the page wrote it.
  g_ScreenPhase = 55;
  CheatsPage_Update();
  g_SelectedButton = SlotOfId(FC_ID_BACK);
  g_ButtonLock = 0;
  g_Touch = {};
  Input(With(&InputState::fire));
  CheatsPage_Update();
  // The back button is touch-only: fire does nothing to it; a touch does.
  EXPECT_EQ(g_GameState, CHEAT_STATE);
  Input({});
  g_ButtonLock = 0;
  const ButtonRecord& back = g_Buttons[SlotOfId(FC_ID_BACK)];
  // Touch positions are in units half the size of the button's, hence the factor of 2.
  g_Touch.x = static_cast<i16>(back.x * 2);
  g_Touch.y = static_cast<i16>(back.y * 2);
  g_Touch.down = 1;
  CheatsPage_Update();
  // The touch is let go in this second frame; the page is checked for having been left only after
  // both frames.
  g_Touch.prevDown = 1;
  g_Touch.down = 0;
  CheatsPage_Update();
  EXPECT_EQ(g_GameState, GAME_OS);
  EXPECT_EQ(g_ScreenPhase, FC_PAGE_DESKTOP);
  EXPECT_EQ(g_SfxLastPlayed, 0);
  // Not the cheats page's frame any more.
  const i32 before = g_CheatBbcMicroPalette;
  // With the state now GAME_OS this update must leave the flag as it was.
  CheatsPage_Update();
  EXPECT_EQ(g_CheatBbcMicroPalette, before);
}

}  // namespace
