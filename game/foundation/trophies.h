// Trophies: the 31 online achievements, the medals linked to them, and the
// calls that ask the Steam layer.
#pragma once
#include "source/os/common/types.h"

enum { TROPHY_COUNT = 31 };

i32 IsTrophyUnlocked(i32 trophy);
// 1 when the Steam layer stored the achievement, -1 otherwise.
i32 Trophy_Unlock(i32 trophy);
// The medal linked to a trophy, or -1.
i32 Trophy_GetMedal(i32 trophy);
// The grade of a medal's trophy; grade + 10 while that trophy is not held.
i32 Trophy_GetMedalIconGrade(i32 medal);
