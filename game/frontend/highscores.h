// High-score screen. Only its open flag is declared so far.
#pragma once
#include "source/os/common/types.h"

extern i32 g_HighScoresOpen;
