// The engine memory manager: one default heap (a 256 MB arena made by the
// first allocation) plus heaps made on callers' blocks. Heap 0 always means
// the default heap. Every global operator new/delete lands here.
#pragma once
#include <cstddef>

#include "source/os/common/types.h"

typedef void* MemoryHeap;

extern MemoryHeap g_DefaultHeap;

void Memory_Init(void);
void* Memory_Alloc(size_t size, MemoryHeap heap, const char* file, u32 line);
void* Memory_AllocDefault(size_t size);
void* Memory_AllocAligned(size_t size, size_t alignment, MemoryHeap heap, const char* file, u32 line);
void* Memory_Realloc(void* pointer, size_t size, MemoryHeap heap);
u32 Memory_Free(void* pointer, MemoryHeap heap);
u32 Memory_FreePtr(void* pointer);
MemoryHeap Memory_CreateHeap(void* base, size_t size);
void Memory_DestroyHeap(MemoryHeap heap);
void* Memory_Set(void* dest, int value, size_t size);
void* Memory_Copy(void* dest, const void* src, size_t size);

#define MEMORY_ALLOC(size) Memory_Alloc((size), 0, __FILE__, __LINE__)
#define MEMORY_ALLOC_ALIGNED(size, align) Memory_AllocAligned((size), (align), 0, __FILE__, __LINE__)
