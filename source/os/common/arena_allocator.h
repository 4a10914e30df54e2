// Our arena allocator: heaps made inside a caller's block, with a two-level
// segregated fit of free chunks (constant-time allocation and free).
//
// - Every block is aligned to 64 bytes; a request of size 0 still gets a
//   unique minimum chunk.
// - Each in-use chunk carries an owner tag naming its heap, so a block is
//   always freed into the heap it came from.
// - Requests of ARENA_DIRECT_THRESHOLD bytes or more are mapped directly and
//   unmapped again when freed.
// - A full heap grows by mapping further segments; nothing is ever trimmed.
//   Arena_Destroy releases every segment and mapping the heap made.
// - No locking: the memory manager serialises every call.
#pragma once
#include <cstddef>

#include "source/os/common/types.h"

struct ArenaHeap;

enum {
  ARENA_ALIGNMENT = 64,
  ARENA_DIRECT_THRESHOLD = 256 * 1024,
  ARENA_GROWTH_GRANULARITY = 64 * 1024,
  ARENA_MAX_HEAPS = 64,
  ARENA_LINE_OUT_OF_MEMORY = 4029,
  ARENA_LINE_FAULT = 4034,
};

// Makes a heap on [base, base + size); its bookkeeping lives inside the block,
// which the caller keeps and frees after Arena_Destroy. Null when the block is
// too small or every heap slot is taken.
ArenaHeap* Arena_Create(void* base, size_t size);
void Arena_Destroy(ArenaHeap* heap);

void* Arena_Malloc(ArenaHeap* heap, size_t size);
void* Arena_Memalign(ArenaHeap* heap, size_t alignment, size_t size);
// Resizes within the block's own heap; heap serves only a null pointer.
void* Arena_Realloc(ArenaHeap* heap, void* pointer, size_t size);
// Frees into the heap named by the block's tag; a bad tag is reported and the
// call ignored.
void Arena_Free(void* pointer);

size_t Arena_FreeBytes(const ArenaHeap* heap);
// Measures after merging every cached small chunk back into the free lists.
size_t Arena_LargestFree(ArenaHeap* heap);
size_t Arena_UsableSize(const void* pointer);
