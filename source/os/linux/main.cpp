// Process entry. The game opens its data relative to the current folder, so
// when ./data is not here we move to the executable's own folder first.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "source/os/linux/crash.h"
#include "source/os/linux/platform.h"

static void Main_EnterGameFolder(void) {
  struct stat st;
  if (stat("data", &st) == 0 && S_ISDIR(st.st_mode)) return;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return;
  self[n] = 0;
  char* slash = strrchr(self, '/');
  if (!slash) return;
  *slash = 0;
  if (chdir(self) != 0) return;
}

int main(int, char**) {
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer build keeps the sanitizer's own crash report instead.
  Crash_Install();
#endif
  Main_EnterGameFolder();
  return Platform_Main();
}
