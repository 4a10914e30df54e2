// The visible assertion: a box with Abort, Retry and Ignore.
#include <signal.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "source/os/common/assert.h"
#include "source/os/linux/backend.h"
#include "source/os/linux/crash.h"

void Assert_MessageBox(u32 condition, const char* format, ...) {
  if (condition) return;
  char message[256];
  va_list args;
  va_start(args, format);
  vsnprintf(message, sizeof message, format, args);
  va_end(args);
  char text[384];
  snprintf(text, sizeof text, "Assertion Failed!\n\nFile: %s\nLine: %d\n\n%s\n\n( Press Retry to Launch Debugger )\n",
           g_AssertFile ? g_AssertFile : "", static_cast<int>(g_AssertLine), message);
  u32 answer = Backend_MessageBox("Korvane Runtime", text, BACKEND_MB_ABORTRETRYIGNORE);
  if (answer == BACKEND_ID_ABORT) _exit(3);
  if (answer == BACKEND_ID_RETRY) {
    // Without a debugger the breakpoint would be a crash: report it as one.
    if (Crash_IsDebuggerAttached()) raise(SIGTRAP);
    else Crash_Report(SIGTRAP, nullptr);
  }
}
