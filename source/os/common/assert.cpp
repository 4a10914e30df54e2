/*
 * Formats a failed assertion's message and passes it, with the recorded file and line, to the
 * registered observer; with no observer set, failures are dropped.
 */
#include "source/os/common/assert.h"

#include <cstdarg>
#include <cstdio>

const char* g_AssertFile = "";
u32 g_AssertLine = 0;

static AssertObserver s_AssertObserver = nullptr;

void Assert_SetObserver(AssertObserver observer) { s_AssertObserver = observer; }

void Assert_Trace(u32 condition, const char* format, ...) {
  if (condition || !s_AssertObserver) return;
  // Longer messages are cut to 255 characters.
  char message[256];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  s_AssertObserver(g_AssertFile, g_AssertLine, message);
}
