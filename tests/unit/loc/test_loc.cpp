#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/foundation/loc.h"
#include "source/os/linux/file.h"

namespace {

// Builds translation files: a leading row (so the first marker is not at
// byte 0), then tables of 13-cell rows closed by "endtable".
struct CsvBuilder {
  std::string text = "LANGUAGES,,,,,,,,,,,,\n";
  void Open(int table) {
    text += "table ";
    text += std::to_string(table);
    text += ",a,b,c,d,e,f,g,h,i,j,k,l\n";
  }
  void Close() { text += "endtable,,,,,,,,,,,,\n"; }
  // A row whose cell in column `column` is `cell` and whose other cells are "x".
  void Row(int column, const std::string& cell) {
    for (int c = 0; c < LOC_COLUMN_COUNT; ++c) {
      if (c) text += ',';
      text += c == column ? cell : "x";
    }
    text += '\n';
  }
  void Raw(const std::string& s) { text += s; }
  int Apply() { return Loc_ApplyTranslations(text.data(), (u32)text.size()); }
};

class LocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Loc_Reset();
    g_Language = 0;
  }
  void TearDown() override {
    g_Language = 0;
    Loc_Reset();
  }
};

TEST_F(LocTest, LanguageCodesMapToColumns) {
  struct Case {
    i32 code, language;
  } cases[] = {{119, 2}, {172, 3}, {131, 4}, {339, 5}, {405, -1}, {0, -1}, {118, -1}};
  for (const Case& c : cases) EXPECT_EQ(Loc_LanguageFromCode(c.code), c.language) << c.code;
  // The offline stand-in reports no known language: English stays.
  Loc_SelectLanguage();
  EXPECT_EQ(Loc_GetLanguage(), 0);
}

TEST_F(LocTest, CellsOfTheLanguageColumnFillRowsInOrder) {
  g_Language = 4;
  CsvBuilder csv;
  csv.Open(0);
  csv.Row(4, "\"EINS, ZWEI\"");  // quoted commas are text, quotes dropped
  csv.Row(4, "*KEEP");           // "*" keeps the built-in row
  csv.Row(4, "");                // empty cell
  csv.Row(4, "\"MIT \"\"X\"\" \"");  // quotes toggle and vanish
  csv.Row(4, std::string(100, 'W') + "\r");  // cut to 39 bytes, CR dropped
  csv.Close();
  ASSERT_EQ(csv.Apply(), 1);
  EXPECT_STREQ(Loc_Get(0, 0), "EINS, ZWEI");
  EXPECT_STREQ(Loc_Get(0, 1), Loc_BuiltIn(0, 1));
  EXPECT_STREQ(Loc_Get(0, 2), "MISSING TEXT");
  EXPECT_STREQ(Loc_Get(0, 3), "MIT X ");
  EXPECT_EQ(std::string(Loc_Get(0, 4)), std::string(39, 'W'));
  EXPECT_STREQ(Loc_Get(0, 5), Loc_BuiltIn(0, 5));  // beyond the file's rows
  EXPECT_EQ(Loc_GetRowsFilled(0), 5);
  EXPECT_STREQ(Loc_Get(1, 0), Loc_BuiltIn(1, 0));  // never opened
}

TEST_F(LocTest, MarkerAtTheStartOfTheFileOpensNothing) {
  std::string text = "table,,,,,,,,,,,,\n";
  for (int c = 0; c < LOC_COLUMN_COUNT; ++c) text += c ? ",x" : "FIRST";
  text += "\n";
  EXPECT_EQ(Loc_ApplyTranslations(text.data(), (u32)text.size()), 0);
  EXPECT_STREQ(Loc_Get(0, 0), Loc_BuiltIn(0, 0));

  // Three bytes earlier the same marker's "e" lies at offset 7: it opens.
  text = "abc" + text;
  EXPECT_EQ(Loc_ApplyTranslations(text.data(), (u32)text.size()), 1);
  EXPECT_STREQ(Loc_Get(0, 0), "FIRST");
}

TEST_F(LocTest, CloseBeforeAnyOpenIsIgnored) {
  CsvBuilder csv;
  csv.Close();
  csv.Open(0);
  csv.Row(0, "AFTER");
  csv.Close();
  csv.Close();  // a second close outside any table
  ASSERT_EQ(csv.Apply(), 1);
  EXPECT_STREQ(Loc_Get(0, 0), "AFTER");
  EXPECT_EQ(Loc_GetRowsFilled(0), 1);
}

TEST_F(LocTest, MisalignedRowShiftsTheColumnsAfterIt) {
  CsvBuilder csv;
  csv.Open(0);
  csv.Row(0, "ROW0");
  csv.Raw("ROW1,x,x,x,x,x,x,x,x,x,x,x\n");  // one cell short
  csv.Raw("LOST,ROW2,x,x,x,x,x,x,x,x,x,x,x\n");
  csv.Close();
  csv.Apply();
  EXPECT_STREQ(Loc_Get(0, 0), "ROW0");
  EXPECT_STREQ(Loc_Get(0, 1), "ROW1");
  EXPECT_STREQ(Loc_Get(0, 2), "ROW2");
}

TEST_F(LocTest, AtSignsGainASpaceOnlyInTheMailTable) {
  CsvBuilder csv;
  for (int t = 0; t <= LOC_EMAILS; ++t) {
    csv.Open(t);
    csv.Row(0, "A@B@@C");
    if (t == LOC_EMAILS) csv.Row(0, std::string(7000, 'M'));  // beyond the cell buffer
    csv.Close();
  }
  ASSERT_EQ(csv.Apply(), LOC_EMAILS + 1);
  EXPECT_EQ(std::string(Loc_Get(LOC_EMAILS, 1)), std::string(4999, 'M'));
  EXPECT_STREQ(Loc_Get(LOC_EMAILS, 0), "A @B @ @C");
  EXPECT_STREQ(Loc_Get(LOC_ZONE_MESSAGES, 0), "A@B@@C");
  EXPECT_STREQ(Loc_Get(LOC_PLATFORM, 0), Loc_BuiltIn(LOC_PLATFORM, 0));
}

TEST_F(LocTest, TwentyFourthTableEndsTheWalk) {
  CsvBuilder csv;
  for (int t = 0; t < LOC_TABLE_COUNT; ++t) {
    csv.Open(t);
    std::string cell = "T";
    cell += std::to_string(t);
    csv.Row(0, cell);
    csv.Close();
  }
  csv.Open(23);
  csv.Row(0, "EXTRA");
  csv.Close();
  EXPECT_EQ(csv.Apply(), LOC_TABLE_COUNT);
  EXPECT_STREQ(Loc_Get(LOC_PLATFORM, 0), "T22");
  EXPECT_STREQ(Loc_Get(LOC_RATINGS, 0), "T0");
}

TEST_F(LocTest, TrophyTextsReplaceTheirMedalRowsCutToTheMedalSlot) {
  CsvBuilder csv;
  for (int t = 0; t <= LOC_TROPHY_DESCRIPTIONS; ++t) {
    csv.Open(t);
    if (t == LOC_TROPHY_NAMES) csv.Row(0, std::string(54, 'N'));
    if (t == LOC_TROPHY_DESCRIPTIONS) csv.Row(0, std::string(99, 'D'));
    csv.Close();
  }
  csv.Apply();
  Loc_CopyTrophiesToMedals();
  EXPECT_EQ(std::string(Loc_Get(LOC_MEDAL_NAMES, 140)), std::string(29, 'N'));
  EXPECT_EQ(std::string(Loc_Get(LOC_MEDAL_DESCRIPTIONS, 140)), std::string(54, 'D'));
  struct Pair {
    i32 trophy, medal;
  } pairs[] = {{1, 20}, {13, 3}, {23, 1}, {27, 146}, {29, 0}, {30, 135}};
  for (const Pair& p : pairs) {
    EXPECT_EQ(Loc_TrophyMedalRow(p.trophy), p.medal);
    EXPECT_STREQ(Loc_Get(LOC_MEDAL_NAMES, p.medal), Loc_Get(LOC_TROPHY_NAMES, p.trophy));
    EXPECT_STREQ(Loc_Get(LOC_MEDAL_DESCRIPTIONS, p.medal), Loc_Get(LOC_TROPHY_DESCRIPTIONS, p.trophy));
  }
  EXPECT_STREQ(Loc_Get(LOC_MEDAL_NAMES, 7), Loc_BuiltIn(LOC_MEDAL_NAMES, 7));
}

TEST_F(LocTest, QuotedRowsStandWhereTheGameReadsThem) {
  struct Case {
    i32 table, row;
    const char* text;
  } cases[] = {
      {LOC_RATINGS, 0, "WORST EVER"},           {LOC_RATINGS, 33, "SPECIAL"},
      {LOC_CREDITS, 0, "DEVELOPED BY"},         {LOC_CREDITS, 191, "!"},
      {LOC_ZONE_MESSAGES, 0, "BLUE SECURITY DISABLED!"},
      {LOC_ZONE_MESSAGES, 11, "WRONG ORDER!"}, {LOC_ZONE_MESSAGES, 23, "of"},
      {LOC_ZONE_MESSAGES, 47, "QUADRUPLE WHAMMY!"}, {LOC_COLOURS, 6, "cyan"},
      {LOC_ZONE_COMPLETE, 0, "Full Access Victory"}, {LOC_ZONE_INTERFACE, 36, "CONTINUE"},
      {LOC_FC_MENU, 12, "ART"},                  {LOC_INTERFACE, 8, "LOADING"},
      {LOC_BUTTONS, 77, "PAUSED"},               {LOC_BUTTONS, 161, "MASTER LEADERBOARDS"},
      {LOC_BUTTONS, 228, "beyond"},              {LOC_ONLINE, 13, "ELITE"},
      {LOC_WEAPON_NAMES, 7, "EXPERIMENTAL"},     {LOC_COMMS_HEADERS, 0, "Mission Briefing"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Loc_Get(c.table, c.row), c.text) << c.table << "/" << c.row;
  EXPECT_STREQ(Loc_Get(LOC_BUTTONS, 232), "");
  EXPECT_STREQ(Loc_Get(23, 0), "");
}

// The data tool's translation.csv reads back as exactly the built-in rows.
TEST_F(LocTest, GeneratedFileReadsBackAsTheBuiltInTexts) {
  const char* path = "data/translation.csv";
  u32 size = File_GetSize(path);
  ASSERT_GT(size, 0u) << "run from the game folder";
  std::vector<char> data(size);
  ASSERT_EQ(File_ReadAll(path, data.data(), size, nullptr, 0), size);
  for (i32 language : {0, 4}) {
    Loc_Reset();
    g_Language = language;
    ASSERT_EQ(Loc_ApplyTranslations(data.data(), size), LOC_TABLE_COUNT);
    for (i32 t = 0; t < LOC_TABLE_COUNT; ++t) {
      EXPECT_EQ(Loc_GetRowsFilled(t), k_LocLayout[t].rowCount) << t;
      for (i32 r = 0; r < k_LocLayout[t].rowCount; ++r)
        ASSERT_STREQ(Loc_Get(t, r), Loc_BuiltIn(t, r)) << "table " << t << " row " << r;
    }
  }
  // The whole load path: read once, applied, trophies copied.
  Loc_Reset();
  g_Language = 0;
  Loc_LoadTranslations(0);
  EXPECT_STREQ(Loc_Get(LOC_MEDAL_NAMES, 140), Loc_Get(LOC_TROPHY_NAMES, 0));
  EXPECT_STREQ(Loc_Get(LOC_EMAILS, 0), Loc_BuiltIn(LOC_EMAILS, 0));
}

}  // namespace
