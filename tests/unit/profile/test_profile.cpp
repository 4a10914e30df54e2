// The profile block: byte layout through the accessors, the defaults, and
// indices that would reach outside the record.
#include <cstring>

#include "profile_fixture.h"

namespace {

class Profile : public ProfileFixture {};

// Pairs a setter with the getter for the same field and the byte offset where the value must land.
// The lambdas in the table capture nothing, so they convert to these plain function pointers.
struct LayoutCase {
  const char* what;
  void (*write)(i32 value);
  i32 (*read)();
  u32 byteOffset;
};

TEST_F(Profile, AccessorsWriteTheSavedByteLayout) {
  // Offsets are word index times 4, and a slot is 8 words: word 642 sits at 642 * 4 = 2568. Slot
  // values use word 7 of their slot, so slot 128 gives (128 * 8 + 7) * 4 = 4124. Bomb counter n is
  // word 826 + 8n and option n is word 866 + 8n.
  const LayoutCase cases[] = {
      {"music volume word 642", [](i32 v) { Profile_SetWord(642, v); }, [] { return Profile_GetWord(642); }, 2568},
      {"thrust level word 650", [](i32 v) { Profile_SetWord(650, v); }, [] { return Profile_GetWord(650); }, 2600},
      {"coconuts best word 656", [](i32 v) { Profile_SetWord(656, v); }, [] { return Profile_GetWord(656); }, 2624},
      {"bonus XP word 797", [](i32 v) { Profile_SetWord(797, v); }, [] { return Profile_GetWord(797); }, 3188},
      {"kills word 802", [](i32 v) { Stat_AddKills(v); }, [] { return Stat_GetKills(); }, 3208},
      {"short teleports word 810", [](i32 v) { Stat_AddShortTeleports(v); }, [] { return Stat_GetShortTeleports(); }, 3240},
      {"long teleports word 818", [](i32 v) { Stat_AddLongTeleports(v); }, [] { return Stat_GetLongTeleports(); }, 3272},
      {"bomb counter 0 word 826", [](i32 v) { Stat_Add(0, v); }, [] { return Stat_Get(0); }, 3304},
      {"bomb counter 3 word 850", [](i32 v) { Stat_Add(3, v); }, [] { return Stat_Get(3); }, 3400},
      {"multikills word 858", [](i32 v) { Stat_AddMultikills(v); }, [] { return Stat_GetMultikills(); }, 3432},
      {"option 1 word 874", [](i32 v) { Profile_SetOption(1, v); }, [] { return Profile_GetOption(1); }, 3496},
      {"option 3 word 890", [](i32 v) { Profile_SetOption(3, v); }, [] { return Profile_GetOption(3); }, 3560},
      {"glass counter word 898", [](i32 v) { Stat_Add(STAT_GLASS_SMASHED, v); }, [] { return Stat_GetGlassSmashed(); }, 3592},
      {"slot value 128", [](i32 v) { Profile_SetSlotValue(128, v); }, [] { return Profile_GetSlotValue(128); }, 4124},
      {"slot value 136", [](i32 v) { Profile_SetSlotValue(136, v); }, [] { return Profile_GetSlotValue(136); }, 4380},
      {"slot value 156", [](i32 v) { Profile_SetSlotValue(156, v); }, [] { return Profile_GetSlotValue(156); }, 5020},
      {"zone 7 best time", [](i32 v) { Profile_SetSlotWord(7, ZONE_WORD_BEST_TIME, v); },
       [] { return Profile_GetSlotWord(7, ZONE_WORD_BEST_TIME); }, 232},
      {"zone 50 perfect flag", [](i32 v) { Profile_SetSlotWord(50, ZONE_WORD_PERFECT, v); },
       [] { return Profile_GetSlotWord(50, ZONE_WORD_PERFECT); }, 1624},
  };
  for (const LayoutCase& c : cases) {
    // The Stat_Add functions add to what is there, so each case has to start from zero. Leftovers
    // would also upset the count of non-zero bytes.
    memset(g_Profile, 0, sizeof *g_Profile);
    // Four different non-zero bytes, so a wrong byte order shows up and a full write leaves
    // exactly four non-zero bytes.
    c.write(0x11223344);
    EXPECT_EQ(ReadLe32(c.byteOffset), 0x11223344u) << c.what;
    EXPECT_EQ(c.read(), 0x11223344) << c.what;
    std::vector<u8> bytes = Snapshot();
    u32 nonZero = 0;
    for (u8 b : bytes) nonZero += b != 0;
    EXPECT_EQ(nonZero, 4u) << c.what << ": nothing else is written";
  }
}

// Tries the ends of each group of 26, then the whole medal range. Medal 51 is in group 1 (51 /
// 26), slot 125 (100 + 51 mod 26), word 7: (125 * 8 + 7) * 4 = 4028.
TEST_F(Profile, MedalWordsLieInTheirGroupWords) {
  struct MedalCase {
    i32 medal;
    u32 byteOffset;
  };
  // slot 100 + m mod 26, word 4 / 7 / 3 / 6 / 0 / 1 by group
  const MedalCase cases[] = {
      {0, 3216},   {25, 4016},  {26, 3228},  {51, 4028},  {52, 3212},
      {77, 4012},  {78, 3224},  {103, 4024}, {104, 3200}, {129, 4000},
      {130, 3204}, {139, 3492},
  };
  for (const MedalCase& c : cases) {
    memset(g_Profile, 0, sizeof *g_Profile);
    Medal_Unlock(c.medal);
    EXPECT_EQ(ReadLe32(c.byteOffset), 1u) << "medal " << c.medal;
    EXPECT_EQ(Medal_IsUnlocked(c.medal), 1) << "medal " << c.medal;
    Medal_Clear(c.medal);
    EXPECT_EQ(ReadLe32(c.byteOffset), 0u) << "medal " << c.medal;
  }
  // Every medal word is distinct and none is a counter word.
  std::vector<int> seen(PROFILE_WORD_COUNT, -1);
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) {
    i32 w = Medal_WordIndex(m);
    // Slots 100 to 125 cover words 800 to 1007. The bounds are ASSERTs because w indexes seen
    // below.
    ASSERT_GE(w, 800);
    ASSERT_LT(w, 1008);
    // The statistics and options in the layout table lie on word 2 of their slots, for example 802
    // = 100 * 8 + 2, so a medal there would share storage with one.
    EXPECT_NE(w % 8, 2) << "medal " << m << " on a counter word";
    EXPECT_NE(w % 8, 5) << "medal " << m;
    EXPECT_EQ(seen[w], -1) << "medals " << seen[w] << " and " << m << " share a word";
    seen[w] = m;
  }
}

TEST_F(Profile, ResetWritesTheDefaults) {
  Profile_Init();
  EXPECT_EQ(ReadLe32(5120), 0x3F800000u) << "1.0 as a float";
  EXPECT_EQ(ReadLe32(5124), 0u);
  // Junk in the slots keeps a word that the reset fails to write from passing as a default of 0.
  memset(g_Profile->slots, 0x5A, sizeof g_Profile->slots);
  g_Profile->trailerWord = 77;
  Profile_ResetDefaults(12345);

  for (i32 zone = 0; zone < 100; ++zone) {
    for (i32 w = 0; w < 8; ++w) {
      i32 expect = 0;
      // Word 2 of slots 80 and 81 doubles as a setting: 80 * 8 + 2 = 642 is the music volume,
      // which takes the reset's argument, and 81 * 8 + 2 = 650 is the thrust level, which starts
      // at 1.
      if (w == ZONE_WORD_BEST_TIME) expect = zone == 80 ? 12345 : zone == 81 ? 1 : 10000;
      if (w == ZONE_WORD_STATE && zone < 2) expect = 1;
      EXPECT_EQ(Profile_GetSlotWord(zone, w), expect) << "zone " << zone << " word " << w;
    }
  }
  for (i32 slot = 100; slot < 160; ++slot)
    for (i32 w = 0; w < 8; ++w)
      EXPECT_EQ(Profile_GetSlotWord(slot, w), slot == 128 && w == 7 ? 1 : 0) << "slot " << slot << " word " << w;
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_MUSIC_VOLUME), 12345);
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_THRUST_LEVEL), 1);
  EXPECT_EQ(Profile_GetWord(PROFILE_WORD_COCONUTS_BEST), 0);
  EXPECT_EQ(Profile_GetSlotValue(PROFILE_VALUE_ANALOGUE_PAD), 1);
  for (i32 m = 0; m < MEDAL_WORD_COUNT; ++m) EXPECT_EQ(Medal_IsUnlocked(m), 0) << m;
  EXPECT_EQ(g_Profile->trailerScale, 1.0f) << "the trailing words are not the reset's";
  EXPECT_EQ(g_Profile->trailerWord, 77);
}

TEST_F(Profile, IndicesOutsideTheRecordAreRefused) {
  // One snapshot serves all the cases, since a refused call must leave the record as it was.
  std::vector<u8> before = Snapshot();
  struct Refusal {
    const char* what;
    void (*call)();
  };
  // Counter 57 would be word 826 + 57 * 8 = 1282 and counter -104 word -6, both outside the 1280
  // words. Word 8 of slot 3 would still fall inside the record, on word 32 in slot 4, so the word
  // number needs its own check.
  const Refusal cases[] = {
      {"slot value 160", [] { Profile_SetSlotValue(160, 9); }},
      {"slot value -1", [] { Profile_SetSlotValue(-1, 9); }},
      {"slot word 8", [] { Profile_SetSlotWord(3, 8, 9); }},
      {"word 1280", [] { Profile_SetWord(1280, 9); }},
      {"word -1", [] { Profile_SetWord(-1, 9); }},
      {"counter 57", [] { Stat_Add(57, 9); }},
      {"counter -104", [] { Stat_Add(-104, 9); }},
      {"option 52", [] { Profile_SetOption(52, 9); }},
      {"medal 140", [] { Medal_Unlock(140); }},
      {"medal -1", [] { Medal_Unlock(-1); }},
      {"medal 147 cleared", [] { Medal_Clear(147); }},
      {"medal 146 cleared", [] { Medal_Clear(146); }},
  };
  for (const Refusal& c : cases) {
    s_Asserts.clear();
    c.call();
    EXPECT_EQ(s_Asserts.size(), 1u) << c.what << " is reported";
    EXPECT_EQ(Snapshot(), before) << c.what << " wrote into the record";
  }
  // Reads out of range answer 0, the same as an empty field.
  EXPECT_EQ(Profile_GetSlotValue(160), 0);
  EXPECT_EQ(Stat_Get(-200), 0);
  EXPECT_EQ(Medal_IsUnlocked(-1), 0);
  EXPECT_EQ(Medal_IsUnlocked(147), 0);
}

TEST_F(Profile, GlassCounterArmsTheSoundTimerOnlyWhenItRanOut) {
  Stat_AddGlassSmashed();
  EXPECT_EQ(Stat_GetGlassSmashed(), 1);
  EXPECT_EQ(g_GlassSoundTimer, 20);
  // With time left on the timer the smash is still counted, but the timer is not wound back to 20.
  g_GlassSoundTimer = 7;
  Stat_AddGlassSmashed();
  EXPECT_EQ(g_GlassSoundTimer, 7);
  g_GlassSoundTimer = 0;
  Stat_AddGlassSmashed();
  EXPECT_EQ(g_GlassSoundTimer, 20);
  EXPECT_EQ(Stat_GetGlassSmashed(), 3);
}

TEST_F(Profile, AllUrgentPerfectNeedsEveryCriticalZone) {
  const i32 urgent[] = {4, 10, 14, 21, 25, 30, 34, 38, 42, 46, 50};
  for (i32 z : urgent) Profile_SetSlotWord(z, ZONE_WORD_PERFECT, 1);
  EXPECT_EQ(Profile_AllUrgentPerfect(), 1);
  // Clears one zone at a time and sets it again before the next, so a result of 0 comes from that
  // zone alone.
  for (i32 z : urgent) {
    Profile_SetSlotWord(z, ZONE_WORD_PERFECT, 0);
    EXPECT_EQ(Profile_AllUrgentPerfect(), 0) << "zone " << z;
    Profile_SetSlotWord(z, ZONE_WORD_PERFECT, 1);
  }
  SetAllMainZones(ZONE_WORD_PERFECT, 0);
  for (i32 z : urgent) Profile_SetSlotWord(z, ZONE_WORD_PERFECT, 1);
  EXPECT_EQ(Profile_AllUrgentPerfect(), 1) << "other zones do not matter";
}

}  // namespace
