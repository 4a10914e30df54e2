// Watches what the assertion hook is told. Reports can come from inside the
// allocator while its mutex is held, so the observer copies into fixed
// buffers and never allocates.
#pragma once
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "source/os/common/assert.h"

struct ReportWatch {
  enum { kMax = 8 };
  struct Entry {
    char file[160];
    char message[256];
    u32 line;
  };
  static inline Entry s_Entries[kMax];
  static inline int s_Count = 0;

  static void Observe(const char* file, u32 line, const char* message) {
    if (s_Count < kMax) {
      Entry& e = s_Entries[s_Count];
      snprintf(e.file, sizeof e.file, "%s", file ? file : "");
      snprintf(e.message, sizeof e.message, "%s", message);
      e.line = line;
    }
    ++s_Count;
  }

  ReportWatch() {
    s_Count = 0;
    Assert_SetObserver(&ReportWatch::Observe);
  }
  ~ReportWatch() { Assert_SetObserver(nullptr); }

  int Count() const { return s_Count; }
  const Entry& operator[](int i) const { return s_Entries[i]; }
  // Index of the first report with this line, or -1.
  int Find(u32 line) const {
    for (int i = 0; i < s_Count && i < kMax; ++i)
      if (s_Entries[i].line == line) return i;
    return -1;
  }
};

// True while the page holding p is mapped in this process.
inline bool IsMapped(const void* p) {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* base = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) & ~(page - 1));
  unsigned char residency[1];
  return mincore(base, page, residency) == 0;
}
