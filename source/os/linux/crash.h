// The crash guard: without a debugger attached, a crash signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL) writes a minidump through the Steam layer and ends
// the process with status 255.
#pragma once
#include "source/os/common/types.h"

void Crash_Install(void);
// 1 when /proc/self/status names a tracer.
u32 Crash_IsDebuggerAttached(void);
// The same test on the text of a status file.
u32 Crash_ParseTracerPid(const char* statusText);
// The handler's body: the minidump, then _exit(255). Safe in a signal handler.
[[noreturn]] void Crash_Report(u32 code, void* context);
