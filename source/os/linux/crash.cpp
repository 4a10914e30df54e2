// Crash signals to the minidump writer. Nothing here allocates: the status
// file is read into a static buffer and the handler runs on its own stack.
#include "source/os/linux/crash.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "steam/steam.h"

// Turns four fatal signals into a minidump followed by process exit. Crash_Install first reads the
// process status text to look for a tracer and leaves the signals alone if it finds one; otherwise
// it registers the alternate stack and then the handler that uses it. The handler passes the
// signal number on as the report code.
static char s_StatusText[4096];
static char s_CrashStack[64 * 1024];

u32 Crash_ParseTracerPid(const char* text) {
  const char* key = "TracerPid:";
  for (const char* line = text; line && *line;) {
    if (strncmp(line, key, strlen(key)) == 0) {
      const char* p = line + strlen(key);
      while (*p == ' ' || *p == '\t') ++p;
      // Only the first digit is tested, as a process id has no leading zero: "TracerPid:\t0" gives
      // 0 and "TracerPid:\t1234" gives 1.
      return *p >= '1' && *p <= '9' ? 1u : 0u;
    }
    line = strchr(line, '\n');
    if (line) ++line;
  }
  return 0;
}

u32 Crash_IsDebuggerAttached(void) {
  int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t total = 0;
  // One read may return only part of the text, so it loops, keeping the last byte for the
  // terminator.
  while (total < static_cast<ssize_t>(sizeof s_StatusText) - 1) {
    ssize_t n = read(fd, s_StatusText + total, sizeof s_StatusText - 1 - static_cast<size_t>(total));
    if (n <= 0) break;
    total += n;
  }
  close(fd);
  s_StatusText[total > 0 ? total : 0] = 0;
  return Crash_ParseTracerPid(s_StatusText);
}

void Crash_Report(u32 code, void* context) {
  Steam_WriteMiniDump(code, context);
  // _exit runs no exit handlers and flushes no streams, which could hang or fault again in a
  // crashed process.
  _exit(255);
}

static void Crash_Handler(int signal, siginfo_t*, void* context) { Crash_Report(static_cast<u32>(signal), context); }

void Crash_Install(void) {
  if (Crash_IsDebuggerAttached()) return;
  stack_t stack = {};
  // After a stack overflow the normal stack has no room left for a handler.
  stack.ss_sp = s_CrashStack;
  stack.ss_size = sizeof s_CrashStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action = {};
  action.sa_sigaction = Crash_Handler;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;  // a fault inside the report ends it
  sigemptyset(&action.sa_mask);
  const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
  for (int s : signals) sigaction(s, &action, nullptr);
}
