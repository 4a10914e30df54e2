// Started by the memory tests with too little address space for the default
// heap's arena: every request on the default heap must fail with a report,
// never crash, and a heap on a block of our own must still work.
#include <cstdio>
#include <cstring>
#include <new>

#include "source/os/common/assert.h"
#include "source/os/common/memory.h"

static int s_Reports = 0;
static char s_LastReport[256];

static void Probe_Observe(const char*, u32, const char* message) {
  ++s_Reports;
  snprintf(s_LastReport, sizeof s_LastReport, "%s", message);
}

static int s_Failures = 0;
static void Probe_Check(bool ok, const char* what) {
  if (ok) return;
  printf("FAILED: %s\n", what);
  ++s_Failures;
}

alignas(64) static char s_Block[1 << 20];

int main() {
  Assert_SetObserver(Probe_Observe);
  void* p = Memory_Alloc(100, nullptr, __FILE__, __LINE__);
  Probe_Check(g_DefaultHeap == nullptr, "no default heap without its arena");
  Probe_Check(p == nullptr, "allocation on the default heap fails");
  Probe_Check(strcmp(s_LastReport,
                     "OUT OF MEMORY! Attempted to allocate 100. 0 bytes available (largest chunk = 0).\n") == 0,
              "allocation failure is reported");
  int reports = s_Reports;
  Probe_Check(Memory_AllocAligned(100, 256, nullptr, __FILE__, __LINE__) == nullptr, "aligned allocation fails");
  Probe_Check(Memory_Realloc(nullptr, 100, nullptr) == nullptr, "reallocation fails");
  Probe_Check(new (std::nothrow) int[4] == nullptr, "operator new gives null");
  Probe_Check(s_Reports == reports + 3, "every failure is reported");
  Probe_Check(Memory_Free(nullptr, nullptr) == 1, "freeing null");

  MemoryHeap heap = Memory_CreateHeap(s_Block, sizeof s_Block);
  Probe_Check(heap != nullptr, "a heap on our own block");
  void* q = Memory_Alloc(1000, heap, __FILE__, __LINE__);
  Probe_Check(q != nullptr, "allocation on our own heap");
  if (q) memset(q, 1, 1000);
  Probe_Check(Memory_FreePtr(q) == 1, "freeing it");
  Memory_DestroyHeap(heap);
  printf("probe done\n");
  return s_Failures ? 1 : 0;
}
