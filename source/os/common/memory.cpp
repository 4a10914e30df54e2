// The engine memory manager over our arena allocator. One mutex serialises
// every allocator call; out-of-memory reports are made after it is released.
// With QUELT_SYSTEM_ALLOCATOR (the sanitizer build) the same interface runs
// over the C runtime's allocator, still with 64-byte alignment.
#include "source/os/common/memory.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "source/os/common/arena_allocator.h"
#include "source/os/common/assert.h"
#include "source/os/common/thread.h"

enum {
  MEMORY_ARENA_BYTES = 0x10000000,
  MEMORY_LINE_MUTEX = 50,
  MEMORY_LINE_ALLOC = 173,
  MEMORY_LINE_ALIGNED = 226,
  MEMORY_LINE_REALLOC = 279,
};

// Sizes are 32-bit in the engine's own bookkeeping; anything from 4 GiB up is
// refused outright rather than cut down to a small block.
static const size_t kMemoryMaxRequest = size_t(0xFFFFFFFFu);

MemoryHeap g_DefaultHeap = nullptr;
static u32 s_MemoryInitialised = 0;
// The mutex sits on a cache line of its own: every call of every thread
// writes it, and the read-mostly globals beside it should not pay for that.
struct alignas(64) MemoryMutexLine {
  Mutex mutex;
};
static MemoryMutexLine s_MemoryMutexLine;
static Mutex& s_MemoryMutex = s_MemoryMutexLine.mutex;

static inline void Memory_Lock(void) {
  if (s_MemoryMutex.created) Mutex_Lock(&s_MemoryMutex);
}
static inline void Memory_Unlock(void) {
  if (s_MemoryMutex.created) Mutex_Unlock(&s_MemoryMutex);
}
static inline void Memory_EnsureInit(void) {
  if (!s_MemoryInitialised) Memory_Init();
}

// Allocator calls are short: waiters spin a little before they sleep.
static void Memory_CreateMutex(void) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
  if (Mutex_Create(&s_MemoryMutex, &attributes) != 0)
    ENGINE_ASSERT_AT("memory_pc", MEMORY_LINE_MUTEX, 0, "Error creating memory mutex");
  pthread_mutexattr_destroy(&attributes);
}

#ifdef QUELT_SYSTEM_ALLOCATOR

static void Memory_HeapFigures(size_t* freeBytes, size_t* largest) {
  *freeBytes = 0;
  *largest = 0;
}

static void* Memory_SystemAligned(size_t size, size_t alignment) {
  if (alignment < ARENA_ALIGNMENT) alignment = ARENA_ALIGNMENT;
  if (alignment & (alignment - 1)) alignment = size_t(1) << (64 - __builtin_clzll(alignment));
  void* pointer = nullptr;
  return posix_memalign(&pointer, alignment, size ? size : 1) == 0 ? pointer : nullptr;
}

void Memory_Init(void) {
  if (s_MemoryInitialised) return;
  s_MemoryInitialised = 1;
  Memory_CreateMutex();
}

static void* Memory_HeapAlloc(MemoryHeap, size_t size) { return Memory_SystemAligned(size, ARENA_ALIGNMENT); }
static void* Memory_HeapAligned(MemoryHeap, size_t size, size_t alignment) {
  return Memory_SystemAligned(size, alignment);
}
static void* Memory_HeapRealloc(MemoryHeap, void* pointer, size_t size) {
  // realloc would not keep the 64-byte promise: move by hand.
  void* moved = Memory_SystemAligned(size, ARENA_ALIGNMENT);
  if (!moved) return nullptr;
  if (pointer) {
    size_t old = malloc_usable_size(pointer);
    memcpy(moved, pointer, old < size ? old : size);
    free(pointer);
  }
  return moved;
}
static void Memory_HeapFree(void* pointer) { free(pointer); }

MemoryHeap Memory_CreateHeap(void* base, size_t) {
  Memory_EnsureInit();
  return base;
}
void Memory_DestroyHeap(MemoryHeap) {}

#else

static void* s_MemoryArenaBlock = nullptr;  // the default heap's block, never given back

static void Memory_HeapFigures(size_t* freeBytes, size_t* largest) {
  ArenaHeap* heap = static_cast<ArenaHeap*>(g_DefaultHeap);
  *freeBytes = Arena_FreeBytes(heap);
  *largest = Arena_LargestFree(heap);
}

void Memory_Init(void) {
  if (s_MemoryInitialised) return;
  s_MemoryInitialised = 1;
  s_MemoryArenaBlock = malloc(MEMORY_ARENA_BYTES);
  if (s_MemoryArenaBlock) g_DefaultHeap = Arena_Create(s_MemoryArenaBlock, MEMORY_ARENA_BYTES);
  if (!g_DefaultHeap) {
    // Without the arena there is no default heap: every request on it fails with a report.
    free(s_MemoryArenaBlock);
    s_MemoryArenaBlock = nullptr;
    ENGINE_ASSERT_AT("memory", MEMORY_LINE_ALLOC, 0,
                     "OUT OF MEMORY! Attempted to allocate %d. %d bytes available (largest chunk = %d).\n",
                     MEMORY_ARENA_BYTES, 0, 0);
  }
  Memory_CreateMutex();
}

static inline ArenaHeap* Memory_Heap(MemoryHeap heap) {
  return static_cast<ArenaHeap*>(heap ? heap : g_DefaultHeap);
}
static void* Memory_HeapAlloc(MemoryHeap heap, size_t size) { return Arena_Malloc(Memory_Heap(heap), size); }
static void* Memory_HeapAligned(MemoryHeap heap, size_t size, size_t alignment) {
  return Arena_Memalign(Memory_Heap(heap), alignment, size);
}
static void* Memory_HeapRealloc(MemoryHeap heap, void* pointer, size_t size) {
  return Arena_Realloc(Memory_Heap(heap), pointer, size);
}
static void Memory_HeapFree(void* pointer) { Arena_Free(pointer); }

MemoryHeap Memory_CreateHeap(void* base, size_t size) {
  Memory_EnsureInit();
  Memory_Lock();
  ArenaHeap* heap = Arena_Create(base, size);
  Memory_Unlock();
  return heap;
}

void Memory_DestroyHeap(MemoryHeap heap) {
  // The caller guarantees nobody else uses this heap; the default heap lives for good.
  if (heap && heap != g_DefaultHeap) Arena_Destroy(static_cast<ArenaHeap*>(heap));
}

#endif

static void Memory_ReportOutOfMemory(u32 line, const char* verb, size_t size) {
  size_t freeBytes, largest;
  Memory_Lock();
  Memory_HeapFigures(&freeBytes, &largest);
  Memory_Unlock();
  ENGINE_ASSERT_AT("memory", line, 0, "OUT OF MEMORY! Attempted to %s %zu. %zu bytes available (largest chunk = %zu).\n",
                   verb, size, freeBytes, largest);
}

void* Memory_Alloc(size_t size, MemoryHeap heap, const char* file, u32 line) {
  Memory_EnsureInit();
  void* pointer = nullptr;
  if (size <= kMemoryMaxRequest) {
    Memory_Lock();
    pointer = Memory_HeapAlloc(heap, size);
    Memory_Unlock();
  }
  if (!pointer) Memory_ReportOutOfMemory(MEMORY_LINE_ALLOC, "allocate", size);
  return pointer;
}

void* Memory_AllocDefault(size_t size) { return Memory_Alloc(size, nullptr, nullptr, 0); }

void* Memory_AllocAligned(size_t size, size_t alignment, MemoryHeap heap, const char* file, u32 line) {
  Memory_EnsureInit();
  void* pointer = nullptr;
  if (size <= kMemoryMaxRequest && alignment <= kMemoryMaxRequest) {
    Memory_Lock();
    pointer = Memory_HeapAligned(heap, size, alignment);
    Memory_Unlock();
  }
  if (!pointer) Memory_ReportOutOfMemory(MEMORY_LINE_ALIGNED, "allocate", size);
  return pointer;
}

void* Memory_Realloc(void* pointer, size_t size, MemoryHeap heap) {
  Memory_EnsureInit();
  void* moved = nullptr;
  if (size <= kMemoryMaxRequest) {
    Memory_Lock();
    moved = Memory_HeapRealloc(heap, pointer, size);
    Memory_Unlock();
  }
  if (!moved) Memory_ReportOutOfMemory(MEMORY_LINE_REALLOC, "reallocate", size);
  return moved;
}

u32 Memory_Free(void* pointer, MemoryHeap heap) {
  Memory_EnsureInit();
  if (!pointer) return 1;
  Memory_Lock();
  Memory_HeapFree(pointer);
  Memory_Unlock();
  return 1;
}

u32 Memory_FreePtr(void* pointer) { return Memory_Free(pointer, nullptr); }

void* Memory_Set(void* dest, int value, size_t size) {
  Memory_EnsureInit();
  return memset(dest, value, size);
}

void* Memory_Copy(void* dest, const void* src, size_t size) {
  Memory_EnsureInit();
  return memcpy(dest, src, size);
}
