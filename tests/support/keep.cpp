#include "tests/support/keep.h"

#include <cstdlib>

namespace {
// A plain global table: never destroyed, so what it holds stays reachable
// when the leak check runs after the static destructors.
constexpr int k_KeptMax = 4096;
const void* g_Kept[k_KeptMax];
int g_KeptCount = 0;
}  // namespace

void Test_KeepForever(const void* object) {
  if (!object) return;
  if (g_KeptCount == k_KeptMax) std::abort();
  g_Kept[g_KeptCount++] = object;
}
