// Medals. Only the calls the game spine makes so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_NewMedal;       // some medal was newly unlocked
extern i32 g_NewBonusMedal;  // one of the bonus-unlock medals 95..104 was newly unlocked

i32 Medal_IsUnlocked(i32 medal);
void Medal_Unlock(i32 medal);
