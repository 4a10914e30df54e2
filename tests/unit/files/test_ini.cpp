/*
 * Checks reading and writing of ini files, byte for byte where the file is written. Reads go
 * through a section and key lookup, then unquoting, then number parsing, and leave the caller's
 * value alone when they find nothing. Writes change or add one key and must keep the rest of the
 * text. Samples are written with LF and expanded to CRLF where both line ends matter. Each test
 * writes its own files in the fixture's temporary folder.
 */
#include <climits>
#include <string>

#include "source/os/linux/file.h"
#include "source/os/linux/ini.h"
#include "tests/unit/files/temp_home.h"

using Ini = TempHome;

// Replaces each '\n' by eol, so one sample and one expected text serve both kinds of file.
static std::string WithLineEnds(const char* lines, const char* eol) {
  std::string out;
  for (const char* p = lines; *p; ++p) {
    if (*p == '\n') out += eol;
    else out += *p;
  }
  return out;
}

// The widths before the section, in another section and repeated after the first match are decoys:
// only 1920 is right for displaysettings.
static const char* const kSample =
    "; written by hand\n"
    "width=99\n"
    "[other]\n"
    "width=98\n"
    "[DisplaySettings]\n"
    "  Width  =  1920  \n"
    "width=111\n"
    "height=\n"
    "fullscreen=-1\n"
    "windowed=yes\n"
    "junk=  42abc\n"
    "quoted=\"  7 \"\n"
    "single='-3'\n"
    "half=\"5\n"
    "big=99999999999\n"
    "small=-99999999999\n"
    "zero=0\n"
    "\n"
    "[after]\n"
    "late=5\n";

TEST_F(Ini, ReadsIntegersAndBooleansByTheProfileRules) {
  // The asBool column shows that a number other than 0 reads as 1, negative ones too. Numbers out
  // of range stop at the nearest limit and do not wrap.
  struct Case { const char* section; const char* key; u32 asInt; u32 asBool; } cases[] = {
      {"displaysettings", "width", 1920, 1},  // case, trimming, first match wins
      {"DISPLAYSETTINGS", "WIDTH", 1920, 1},
      {"other", "width", 98, 1},
      {"displaysettings", "height", 555, 555},   // empty value keeps the caller's
      {"displaysettings", "fullscreen", 0xFFFFFFFFu, 1},
      {"displaysettings", "windowed", 0, 0},     // not a number
      {"displaysettings", "junk", 42, 1},
      {"displaysettings", "quoted", 7, 1},
      {"displaysettings", "single", static_cast<u32>(-3), 1},
      {"displaysettings", "half", 0, 0},         // an unpaired quote stays
      {"displaysettings", "big", static_cast<u32>(INT_MAX), 1},
      {"displaysettings", "small", static_cast<u32>(INT_MIN), 1},
      {"displaysettings", "zero", 0, 0},
      {"displaysettings", "late", 555, 555},     // in another section
      {"missing", "width", 555, 555},
      {"displaysettings", "missing", 555, 555},
      {"after", "late", 5, 1},
  };
  for (const char* eol : {"\n", "\r\n"}) {
    std::string path = root_ + "/sample.ini";
    WriteText(path, WithLineEnds(kSample, eol));
    for (const Case& c : cases) {
      // 555 appears nowhere in the sample, so finding it afterwards means that the call stored
      // nothing.
      u32 i = 555, b = 555;
      Ini_ReadInt(path.c_str(), c.section, c.key, &i);
      Ini_ReadBool(path.c_str(), c.section, c.key, &b);
      EXPECT_EQ(i, c.asInt) << c.section << "/" << c.key << (eol[0] == '\r' ? " CRLF" : " LF");
      EXPECT_EQ(b, c.asBool) << c.section << "/" << c.key << (eol[0] == '\r' ? " CRLF" : " LF");
    }
  }
  u32 v = 555;
  Ini_ReadInt((root_ + "/none.ini").c_str(), "displaysettings", "width", &v);
  EXPECT_EQ(v, 555u) << "a missing file keeps the caller's value";
}

TEST_F(Ini, ParseIntReadsLikeAtoiWithSaturation) {
  // Leading blanks and one sign are accepted, and parsing stops at the first character that is no
  // digit. Saturation goes by value, not by digit count: the 24-digit text with leading zeros is
  // still 12.
  struct Case { const char* text; i32 value; } cases[] = {
      {"42", 42},          {"  42abc", 42},        {"\t-17", -17},      {"+8", 8},
      {"yes", 0},          {"", 0},                {"-", 0},            {"2147483647", INT_MAX},
      {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
      {"000000000000000000000012", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(Ini_ParseInt(c.text), c.value) << c.text;
}

TEST_F(Ini, StringValuesAreUnquotedAndCut) {
  std::string path = root_ + "/s.ini";
  // Longer than INI_VALUE_MAX, so the value is cut there although the 512-byte buffer has room for
  // all of it.
  std::string longValue(300, 'v');
  WriteText(path, "[s]\r\nname = \"Quelt Pilot\" \r\nlong=" + longValue + "\r\nempty=\"\"\r\n");
  char out[512];
  EXPECT_EQ(Ini_ReadString(path.c_str(), "s", "name", out, sizeof out), 11u);
  EXPECT_STREQ(out, "Quelt Pilot");
  EXPECT_EQ(Ini_ReadString(path.c_str(), "s", "long", out, sizeof out), static_cast<u32>(INI_VALUE_MAX));
  EXPECT_EQ(std::string(out), std::string(INI_VALUE_MAX, 'v'));
  char small[6];
  // Six bytes hold five characters and the terminator. The return value counts what was stored,
  // not the full 11.
  EXPECT_EQ(Ini_ReadString(path.c_str(), "s", "name", small, sizeof small), 5u);
  EXPECT_STREQ(small, "Quelt");
  EXPECT_EQ(Ini_ReadString(path.c_str(), "s", "empty", out, sizeof out), 0u);
}

TEST_F(Ini, WritingKeepsEveryOtherLine) {
  const char* before =
      "; hand-written settings\n"
      "[displaysettings]\n"
      "Width = 800   ; mine\n"
      "colour=blue\n"
      "\n"
      "[keyboard]\n"
      "fire=112\n";
  for (const char* eol : {"\n", "\r\n"}) {
    std::string path = root_ + "/w.ini";
    WriteText(path, WithLineEnds(before, eol));
    // The section is found whatever its case and its heading stays as it was. The key's whole line
    // is replaced, so the caller's spelling comes in and the remark after the value goes.
    ASSERT_EQ(Ini_WriteInt(path.c_str(), "DisplaySettings", "width", 1024), 0);
    // A new key goes after the section's last line with text, ahead of the blank line, and not at
    // the end of the file.
    ASSERT_EQ(Ini_WriteString(path.c_str(), "displaysettings", "height", "600"), 0);
    ASSERT_EQ(Ini_WriteString(path.c_str(), "keyboard", "bomb", "69"), 0);
    // A new section goes to the end of the file. The write after it must still change the fire key
    // in keyboard, not the one just added here.
    ASSERT_EQ(Ini_WriteString(path.c_str(), "mouse", "fire", "2"), 0);
    ASSERT_EQ(Ini_WriteString(path.c_str(), "keyboard", "fire", "3"), 0);
    const char* after =
        "; hand-written settings\n"
        "[displaysettings]\n"
        "width=1024\n"
        "colour=blue\n"
        "height=600\n"
        "\n"
        "[keyboard]\n"
        "fire=3\n"
        "bomb=69\n"
        "[mouse]\n"
        "fire=2\n";
    EXPECT_EQ(ReadText(path), WithLineEnds(after, eol));
    u32 w = 0;
    Ini_ReadInt(path.c_str(), "displaysettings", "width", &w);
    EXPECT_EQ(w, 1024u);
  }
}

// A key added after a last line without its line end must start a line of
// its own, also when that line ends in a lone carriage return.
TEST_F(Ini, KeysAddedAfterAnUnterminatedLastLineReadBack) {
  // The old bytes stay and the file's own line end is added after them. In an LF file a lone '\r'
  // thus becomes "\r\n"; in a CRLF file it becomes "\r\r\n". The new last line is left without an
  // end, as the old one was.
  struct Case { const char* before; const char* after; } cases[] = {
      {"[Audio]\nVolume=3", "[Audio]\nVolume=3\nmusic=5"},
      {"[Audio]\nVolume=3\r", "[Audio]\nVolume=3\r\nmusic=5"},
      {"[Audio]\r\nVolume=3\r", "[Audio]\r\nVolume=3\r\r\nmusic=5"},
  };
  for (const Case& c : cases) {
    std::string path = root_ + "/cr.ini";
    WriteText(path, c.before);
    ASSERT_EQ(Ini_WriteString(path.c_str(), "audio", "music", "5"), 0);
    EXPECT_EQ(ReadText(path), c.after);
    u32 music = 0, volume = 0;
    Ini_ReadInt(path.c_str(), "audio", "music", &music);
    Ini_ReadInt(path.c_str(), "audio", "volume", &volume);
    EXPECT_EQ(music, 5u) << c.before;
    EXPECT_EQ(volume, 3u) << c.before;
  }
}

TEST_F(Ini, WritingCreatesTheFileButNotItsFolder) {
  std::string path = root_ + "/new.ini";
  ASSERT_EQ(Ini_WriteString(path.c_str(), "a", "k", "v"), 0);
  // A file made from nothing gets LF line ends.
  EXPECT_EQ(ReadText(path), "[a]\nk=v\n");
  // A last line without its line end.
  WriteText(path, "[a]\nk=v");
  // The first write adds j below k, and the second has to end j's line before it starts the new
  // section.
  ASSERT_EQ(Ini_WriteString(path.c_str(), "a", "j", "w"), 0);
  ASSERT_EQ(Ini_WriteString(path.c_str(), "b", "x", "y"), 0);
  EXPECT_EQ(ReadText(path), "[a]\nk=v\nj=w\n[b]\nx=y\n");
  std::string lost = root_ + "/missing/new.ini";
  // The write fails when the folder is missing, so callers have to make it first.
  EXPECT_NE(Ini_WriteString(lost.c_str(), "a", "k", "v"), 0);
  EXPECT_FALSE(Exists(root_ + "/missing"));
}
