// The pre-flight diary's texts, built into the game (they are story text
// and not translated), in fixed 160-byte slots.
#include "game/flightcomputer/flightcomputer.h"

namespace {

constexpr const char* k_DiaryRows[] = {
#include "data/text/diary.inc"
};
static_assert(sizeof(k_DiaryRows) / sizeof(k_DiaryRows[0]) == DIARY_ENTRIES, "diary entry count");

constexpr bool RowsFit(void) {
  for (const char* row : k_DiaryRows) {
    i32 n = 0;
    while (row[n]) ++n;
    if (n > 151) return false;
  }
  return true;
}
static_assert(RowsFit(), "a diary line is longer than 151 characters");

}  // namespace

const char DiaryText[DIARY_ENTRIES][DIARY_SLOT] = {
#include "data/text/diary.inc"
};
