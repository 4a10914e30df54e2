/*
 * Steps the shared 32-bit state once per draw; the first draw gives 2745024 >> 16 = 41.
 */
#include "game/foundation/random.h"

namespace {
u32 s_RandomState = 1;
u32 s_RandomDraws = 0;
}  // namespace

i32 Random_Next(void) {
  s_RandomState = s_RandomState * 214013u + 2531011u;
  ++s_RandomDraws;
  return (i32)((s_RandomState >> 16) & RANDOM_MAX);
}

u32 Random_DrawCount(void) { return s_RandomDraws; }
