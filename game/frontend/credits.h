// Credits screen: the shot and spark records the text renderer reads and
// fills when a shot knocks a letter off.
#pragma once
#include "source/os/common/types.h"

enum { CREDITS_SHOTS = 20, CREDITS_SPARKS = 20 };

struct CreditsShot {
  i32 active;
  float x, y;
};

struct CreditsSpark {
  i32 timer;
  float x, y;
};

extern CreditsShot g_CreditsShots[CREDITS_SHOTS];
extern CreditsSpark g_CreditsSparks[CREDITS_SPARKS];
