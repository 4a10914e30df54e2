// Stand-in for the profile record until it lands: the static block, the
// slot-value and option words and the medal words of medals 0..139.
#include "game/foundation/medals.h"
#include "game/foundation/profile.h"

// Keeps the profile in a static block, with medal flags stored in the same slots as the counters.
// The word, slot and option accessors index directly, so callers must pass numbers in range. Medal
// numbers go through Medal_Word, and one outside 0 to 139 reads as locked and unlocks nothing.
static ProfileRecord s_Profile = {};
ProfileRecord* g_Profile = &s_Profile;
i32 g_NewMedal = 0;
i32 g_NewBonusMedal = 0;

void Profile_Init(void) {
  g_Profile = &s_Profile;
  s_Profile.trailerScale = 1.0f;
  s_Profile.trailerWord = 0;
}
i32 Profile_GetWord(i32 word) { return g_Profile->slots[word / 8].words[word % 8]; }
void Profile_SetWord(i32 word, i32 value) { g_Profile->slots[word / 8].words[word % 8] = value; }
i32 Profile_GetSlotValue(i32 slot) { return g_Profile->slots[slot].words[PROFILE_VALUE_WORD]; }
void Profile_SetSlotValue(i32 slot, i32 value) { g_Profile->slots[slot].words[PROFILE_VALUE_WORD] = value; }
i32 Profile_GetOption(i32 option) { return g_Profile->slots[PROFILE_SLOT_OPTIONS + option].words[2]; }
void Profile_SetOption(i32 option, i32 value) { g_Profile->slots[PROFILE_SLOT_OPTIONS + option].words[2] = value; }

static i32* Medal_Word(i32 medal) {
  static const i32 k_GroupWord[6] = {4, 7, 3, 6, 0, 1};
  if (medal < 0 || medal >= 140) return nullptr;
  // Medal 95 is group 3, position 17: slot 117, word 6. No group uses word 2, so the counters
  // there stay untouched.
  return &g_Profile->slots[100 + medal % 26].words[k_GroupWord[medal / 26]];
}
i32 Medal_IsUnlocked(i32 medal) {
  const i32* w = Medal_Word(medal);
  return w && *w > 0 ? 1 : 0;
}
void Medal_Unlock(i32 medal) {
  i32* w = Medal_Word(medal);
  if (!w) return;
  // Only a word still at 0 raises the flags, so unlocking a medal again does not.
  if (*w == 0) {
    g_NewMedal = 1;
    if (medal >= 95 && medal <= 104) g_NewBonusMedal = 1;
  }
  *w = 1;
}
