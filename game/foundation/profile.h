// The player profile: one 5,128-byte block of little-endian words that is the
// whole persistent state (zone records, statistics, medal words, options).
// The save image is this block followed by its CRC-32, so every offset here
// is part of the save format. Everything goes through g_Profile.
#pragma once
#include <bit>

#include "source/os/common/types.h"

enum {
  PROFILE_SLOT_WORDS = 8,
  PROFILE_SLOT_COUNT = 160,
  PROFILE_WORD_COUNT = PROFILE_SLOT_COUNT * PROFILE_SLOT_WORDS,  // 1280 words in the slots
  PROFILE_ZONE_SLOTS = 100,                                       // slots 0..99: zone records
  PROFILE_RECORD_BYTES = 5128,
};

// Words of a zone record (slot n is zone n).
enum ZoneRecordWord {
  ZONE_WORD_BEST_SCORE = 0,
  ZONE_WORD_STATE = 1,  // 0 locked, 1 unlocked, 2 unlocked and milestone read
  ZONE_WORD_BEST_TIME = 2,  // whole seconds; PROFILE_NO_TIME for none
  ZONE_WORD_BEST_RESCUES = 3,
  ZONE_WORD_XP = 5,
  ZONE_WORD_PERFECT = 6,
};

enum {
  PROFILE_NO_TIME = 10000,
  // Values kept in zone-record slots no zone uses (profile word numbers).
  PROFILE_WORD_MUSIC_VOLUME = 642,  // slot 80 word 2
  PROFILE_WORD_THRUST_LEVEL = 650,  // slot 81 word 2
  PROFILE_WORD_COCONUTS_BEST = 656, // slot 82 word 0
  PROFILE_WORD_CLEAR_MARK = 794,    // slot 99 word 2
  PROFILE_WORD_BONUS_XP = 797,      // slot 99 word 5
};

// Counter slots (word 2 of each).
enum {
  PROFILE_SLOT_KILLS = 100,
  PROFILE_SLOT_SHORT_TELEPORTS = 101,
  PROFILE_SLOT_LONG_TELEPORTS = 102,
  PROFILE_SLOT_COUNTERS = 103,  // counter i is slot 103 + i
  PROFILE_SLOT_OPTIONS = 108,   // option i is slot 108 + i
  PROFILE_COUNTER_WORD = 2,
  PROFILE_VALUE_WORD = 7,  // the word Profile_GetSlotValue reads
};

// Counters of Stat_Get / Stat_Add.
enum {
  STAT_BOMB_KILLS = 0,
  STAT_BOMB_FLUNG_SIDEWAYS = 1,
  STAT_BOMB_FLUNG_UP = 2,
  STAT_BOMB_FLUNG_BEHIND = 3,
  STAT_MULTIKILLS = 4,
  STAT_GLASS_SMASHED = 9,
};

// Slot values (word 7 of slots 128..156).
enum {
  PROFILE_VALUE_ANALOGUE_PAD = 128,
  PROFILE_VALUE_ROW2_TOGGLE = 129,
  PROFILE_VALUE_TRAIL = 130,
  PROFILE_VALUE_TIME_PLAYED = 131,
  PROFILE_VALUE_BOMBS_THROWN = 132,
  PROFILE_VALUE_SWITCHES_HIT = 133,
  PROFILE_VALUE_BULLETS_FIRED = 134,
  PROFILE_VALUE_SHIP_DESTROYED = 135,
  PROFILE_VALUE_BUTTONS_PRESSED = 136,
  PROFILE_VALUE_ZONES_COMPLETED = 137,
  PROFILE_VALUE_TOTAL_POINTS = 138,
  PROFILE_VALUE_DISTANCE = 139,
  PROFILE_VALUE_FUEL = 140,
  PROFILE_VALUE_ALIENS_SPAWNED = 141,
  PROFILE_VALUE_PICKUPS = 142,
  PROFILE_VALUE_RESCUED = 143,
  PROFILE_VALUE_MISTAKES = 144,
  PROFILE_VALUE_CHECKED_MAP = 145,
  PROFILE_VALUE_PAUSE_TIME = 146,
  PROFILE_VALUE_PAUSED_GAME = 147,
  PROFILE_VALUE_TRANSITIONS = 148,
  PROFILE_VALUE_FLIGHT_TIME = 149,
  PROFILE_VALUE_BACKDROPS = 150,
  PROFILE_VALUE_MESSAGES = 151,
  PROFILE_VALUE_TELEPORTS = 152,
  PROFILE_VALUE_DESIGNER_ACCESS = 153,
  PROFILE_VALUE_ALARM_MINUTE = 154,
  PROFILE_VALUE_ALARM_ON = 155,
};

struct ProfileSlot {
  i32 words[PROFILE_SLOT_WORDS];
};
static_assert(sizeof(ProfileSlot) == 32, "ProfileSlot layout");

struct ProfileRecord {
  ProfileSlot slots[PROFILE_SLOT_COUNT];
  float trailerScale;  // 1.0 from start-up; kept in place, read by nobody
  i32 trailerWord;     // 0 from start-up; kept in place, read by nobody
};
static_assert(sizeof(ProfileRecord) == PROFILE_RECORD_BYTES, "ProfileRecord layout");
static_assert(offsetof(ProfileRecord, trailerScale) == 5120, "ProfileRecord trailer");
static_assert(offsetof(ProfileRecord, trailerWord) == 5124, "ProfileRecord trailer");
// The block is the save image as it lies on disk: little-endian words.
static_assert(std::endian::native == std::endian::little, "the profile block is stored little-endian");

extern ProfileRecord* g_Profile;
extern i32 g_GlassSoundTimer;  // frames; armed by Stat_AddGlassSmashed, run by the zone tick

// Points g_Profile at the static block and sets the two trailing words.
void Profile_Init(void);
// The default profile (what a profile reset writes); the trailing words stay.
void Profile_ResetDefaults(i32 musicVolume);

// Raw words. Every index is checked: an out-of-range slot or word is refused
// through the assertion hook (reads give 0, writes do nothing).
i32 Profile_GetWord(i32 word);
void Profile_SetWord(i32 word, i32 value);
i32 Profile_GetSlotWord(i32 slot, i32 word);
void Profile_SetSlotWord(i32 slot, i32 word, i32 value);

i32 Profile_GetSlotValue(i32 slot);
void Profile_SetSlotValue(i32 slot, i32 value);
i32 Profile_GetOption(i32 option);
void Profile_SetOption(i32 option, i32 value);

i32 Stat_Get(i32 counter);
void Stat_Add(i32 counter, i32 amount);
i32 Stat_GetKills(void);
void Stat_AddKills(i32 amount);
i32 Stat_GetShortTeleports(void);
void Stat_AddShortTeleports(i32 amount);
i32 Stat_GetLongTeleports(void);
void Stat_AddLongTeleports(i32 amount);
i32 Stat_GetMultikills(void);
void Stat_AddMultikills(i32 amount);
i32 Stat_GetGlassSmashed(void);
void Stat_AddGlassSmashed(void);

// 1 when the eleven "Critical Urgency" zones all hold their perfect flag.
i32 Profile_AllUrgentPerfect(void);
