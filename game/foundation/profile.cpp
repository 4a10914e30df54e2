// The profile block and its accessors.
#include "game/foundation/profile.h"

#include <cstring>

#include "source/os/common/assert.h"

// Keeps the profile in one static block and routes reads and writes of its slots through a few
// accessors. Flat word numbers are split into slot and word, while options and counters add their
// index to a base slot. These paths meet in Profile_WordAt, whose null result turns a bad read
// into 0 and a bad write into nothing. The reset and the statistics are built on the same
// accessors.
static ProfileRecord s_ProfileBlock;
ProfileRecord* g_Profile = &s_ProfileBlock;
i32 g_GlassSoundTimer = 0;

static const i32 k_UrgentZones[] = {4, 10, 14, 21, 25, 30, 34, 38, 42, 46, 50};

// The word of slot s, word w, or null (reported) when either is out of range.
static i32* Profile_WordAt(i32 slot, i32 word) {
  bool ok = slot >= 0 && slot < PROFILE_SLOT_COUNT && word >= 0 && word < PROFILE_SLOT_WORDS;
  ENGINE_ASSERT(ok, "Profile word out of range (slot %d, word %d)", slot, word);
  return ok ? &g_Profile->slots[slot].words[word] : nullptr;
}

void Profile_Init(void) {
  g_Profile = &s_ProfileBlock;
  g_Profile->trailerScale = 1.0f;
  g_Profile->trailerWord = 0;
}

void Profile_ResetDefaults(i32 musicVolume) {
  memset(g_Profile->slots, 0, sizeof g_Profile->slots);
  // Must follow the clear, since a best time left at 0 would read as a real time of 0 seconds. It
  // covers slots 0 to 99, so it also puts 10000 into words 642 and 650 (slots 80 and 81, word 2);
  // the music volume and thrust level below have to be written after it.
  for (i32 zone = 0; zone < PROFILE_ZONE_SLOTS; ++zone) g_Profile->slots[zone].words[ZONE_WORD_BEST_TIME] = PROFILE_NO_TIME;
  g_Profile->slots[0].words[ZONE_WORD_STATE] = 1;
  g_Profile->slots[1].words[ZONE_WORD_STATE] = 1;
  Profile_SetSlotValue(PROFILE_VALUE_ANALOGUE_PAD, 1);
  Profile_SetWord(PROFILE_WORD_MUSIC_VOLUME, musicVolume);
  Profile_SetWord(PROFILE_WORD_THRUST_LEVEL, 1);
  Profile_SetWord(PROFILE_WORD_COCONUTS_BEST, 0);
}

i32 Profile_GetSlotWord(i32 slot, i32 word) {
  i32* p = Profile_WordAt(slot, word);
  return p ? *p : 0;
}

void Profile_SetSlotWord(i32 slot, i32 word, i32 value) {
  if (i32* p = Profile_WordAt(slot, word)) *p = value;
}

static bool Profile_WordInRange(i32 word) {
  bool ok = word >= 0 && word < PROFILE_WORD_COUNT;
  ENGINE_ASSERT(ok, "Profile word %d out of range", word);
  return ok;
}

i32 Profile_GetWord(i32 word) {
  // Word 797, for example, splits into slot 99, word 5.
  return Profile_WordInRange(word) ? Profile_GetSlotWord(word / PROFILE_SLOT_WORDS, word % PROFILE_SLOT_WORDS) : 0;
}

void Profile_SetWord(i32 word, i32 value) {
  if (Profile_WordInRange(word)) Profile_SetSlotWord(word / PROFILE_SLOT_WORDS, word % PROFILE_SLOT_WORDS, value);
}

i32 Profile_GetSlotValue(i32 slot) { return Profile_GetSlotWord(slot, PROFILE_VALUE_WORD); }
void Profile_SetSlotValue(i32 slot, i32 value) { Profile_SetSlotWord(slot, PROFILE_VALUE_WORD, value); }

// Counters and options live in word 2 of their slot; the slot number is
// computed from the caller's index, so it is range-checked like any other.
static i32 Counter_Get(i32 slot) { return Profile_GetSlotWord(slot, PROFILE_COUNTER_WORD); }
static void Counter_Add(i32 slot, i32 amount) {
  // Adding as unsigned makes an overflowing counter wrap, where signed overflow would be
  // undefined.
  if (i32* p = Profile_WordAt(slot, PROFILE_COUNTER_WORD)) *p = (i32)((u32)*p + (u32)amount);
}

i32 Profile_GetOption(i32 option) { return Counter_Get(PROFILE_SLOT_OPTIONS + option); }
void Profile_SetOption(i32 option, i32 value) { Profile_SetSlotWord(PROFILE_SLOT_OPTIONS + option, PROFILE_COUNTER_WORD, value); }

// Counter 9 is slot 112, the same word as option 4: from slot 108 up, counter and option numbers
// address the same storage.
i32 Stat_Get(i32 counter) { return Counter_Get(PROFILE_SLOT_COUNTERS + counter); }
void Stat_Add(i32 counter, i32 amount) { Counter_Add(PROFILE_SLOT_COUNTERS + counter, amount); }
i32 Stat_GetKills(void) { return Counter_Get(PROFILE_SLOT_KILLS); }
void Stat_AddKills(i32 amount) { Counter_Add(PROFILE_SLOT_KILLS, amount); }
i32 Stat_GetShortTeleports(void) { return Counter_Get(PROFILE_SLOT_SHORT_TELEPORTS); }
void Stat_AddShortTeleports(i32 amount) { Counter_Add(PROFILE_SLOT_SHORT_TELEPORTS, amount); }
i32 Stat_GetLongTeleports(void) { return Counter_Get(PROFILE_SLOT_LONG_TELEPORTS); }
void Stat_AddLongTeleports(i32 amount) { Counter_Add(PROFILE_SLOT_LONG_TELEPORTS, amount); }
i32 Stat_GetMultikills(void) { return Stat_Get(STAT_MULTIKILLS); }
void Stat_AddMultikills(i32 amount) { Stat_Add(STAT_MULTIKILLS, amount); }
i32 Stat_GetGlassSmashed(void) { return Stat_Get(STAT_GLASS_SMASHED); }

void Stat_AddGlassSmashed(void) {
  Stat_Add(STAT_GLASS_SMASHED, 1);
  // Arms the timer only once it has run out, so glass smashed during the 20 frames is counted
  // without restarting it.
  if (g_GlassSoundTimer < 1) g_GlassSoundTimer = 20;
}

i32 Profile_AllUrgentPerfect(void) {
  // The flag must be exactly 1; the first zone without it settles the answer.
  for (i32 zone : k_UrgentZones)
    if (Profile_GetSlotWord(zone, ZONE_WORD_PERFECT) != 1) return 0;
  return 1;
}
