// Stand-in memory manager over the C runtime until the arena lands.
#include <cstdlib>
#include <cstring>

#include "source/os/common/memory.h"

// The allocation calls below ignore their heap argument, so a null default heap works.
MemoryHeap g_DefaultHeap = nullptr;

void Memory_Init(void) {}
// A zero size becomes one byte, because malloc(0) may return null and callers would read that as
// failure.
void* Memory_Alloc(size_t size, MemoryHeap, const char*, u32) { return malloc(size ? size : 1); }
void* Memory_AllocDefault(size_t size) { return malloc(size ? size : 1); }
void* Memory_AllocAligned(size_t size, size_t alignment, MemoryHeap, const char*, u32) {
  // posix_memalign rejects alignments below pointer size: on a 64-bit build a request for 4
  // becomes 8. A larger value that is not a power of two yields null.
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  void* p = nullptr;
  return posix_memalign(&p, alignment, size ? size : 1) == 0 ? p : nullptr;
}
void* Memory_Realloc(void* pointer, size_t size, MemoryHeap) { return realloc(pointer, size); }
u32 Memory_Free(void* pointer, MemoryHeap) { free(pointer); return 1; }
u32 Memory_FreePtr(void* pointer) { free(pointer); return 1; }
MemoryHeap Memory_CreateHeap(void* base, size_t) { return base; }
void Memory_DestroyHeap(MemoryHeap) {}
void* Memory_Set(void* dest, int value, size_t size) { return memset(dest, value, size); }
void* Memory_Copy(void* dest, const void* src, size_t size) { return memcpy(dest, src, size); }
