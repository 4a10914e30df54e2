// Every global operator new and delete of the process goes to the memory
// manager. A failed allocation returns null instead of throwing: callers check
// for null themselves. The first call may come from a static initialiser
// before main; the manager makes its default heap then.
// The sanitizer build keeps the runtime's own operators (it watches them).
#ifndef QUELT_SYSTEM_ALLOCATOR

#include <cstddef>
#include <new>

#include "source/os/common/memory.h"

static inline void* MemoryNew_Aligned(std::size_t size, std::align_val_t alignment) {
  return Memory_AllocAligned(size, static_cast<std::size_t>(alignment), nullptr, nullptr, 0);
}

void* operator new(std::size_t size) { return Memory_AllocDefault(size); }
void* operator new[](std::size_t size) { return Memory_AllocDefault(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Memory_AllocDefault(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Memory_AllocDefault(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return MemoryNew_Aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return MemoryNew_Aligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return MemoryNew_Aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return MemoryNew_Aligned(size, alignment);
}

void operator delete(void* pointer) noexcept { Memory_FreePtr(pointer); }
void operator delete[](void* pointer) noexcept { Memory_FreePtr(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Memory_FreePtr(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Memory_FreePtr(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Memory_FreePtr(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Memory_FreePtr(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { Memory_FreePtr(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { Memory_FreePtr(pointer); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { Memory_FreePtr(pointer); }
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { Memory_FreePtr(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { Memory_FreePtr(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { Memory_FreePtr(pointer); }

#endif
