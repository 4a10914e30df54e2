// Assertion hooks. Every engine assertion records where it fired and then
// calls Assert_Trace, which does nothing in the game; the few places that
// want a visible box call Assert_MessageBox.
#pragma once
#include "source/os/common/types.h"

extern const char* g_AssertFile;
extern u32 g_AssertLine;

void Assert_Trace(u32 condition, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Assert_MessageBox(u32 condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests (and only tests) may watch what the hook is told. The observer gets
// the recorded file, line and the formatted message of a failed assertion.
typedef void (*AssertObserver)(const char* file, u32 line, const char* message);
void Assert_SetObserver(AssertObserver observer);

#define ENGINE_ASSERT_AT(file, line, cond, ...)      \
  do {                                               \
    g_AssertFile = (file);                           \
    g_AssertLine = (line);                           \
    Assert_Trace((cond) ? 1u : 0u, __VA_ARGS__);     \
  } while (0)

#define ENGINE_ASSERT(cond, ...) ENGINE_ASSERT_AT(__FILE__, __LINE__, cond, __VA_ARGS__)
