// Two-level segregated fit over 64-byte granules.
//
// A chunk starts 16 bytes before the block it hands out, so chunk addresses
// are 48 modulo 64 and every block is 64-aligned:
//
//   chunk + 0   prevFoot  size of the previous chunk while that one is free,
//                         else the previous chunk's owner tag (its footer)
//   chunk + 8   head      chunk size | flags (sizes are multiples of 64)
//   chunk + 16  the block; in a free chunk the free-list links
//
// Free chunks are never adjacent (they are coalesced at once), so a free
// chunk's neighbours are always in use. Each segment ends in a zero-size
// in-use sentinel header, so coalescing never runs off its end.
//
// Free chunks sit in lists indexed by (first level, second level): below
// 2048 bytes one list per 64-byte size, above it 32 lists per power of two.
// Bitmaps of non-empty lists make finding a fitting chunk a few bit scans.
//
// Freed chunks of up to 1 KB first go to a short per-size stack kept in the
// heap record (the quick lists) without coalescing: to their neighbours they
// still look in use, and the next request of that size takes one back
// without touching any list inside the chunks. The quick lists are emptied
// into the free lists before the heap would grow and before the largest free
// chunk is measured.
#include "source/os/common/arena_allocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "source/os/common/assert.h"

namespace {

constexpr size_t kAlign = ARENA_ALIGNMENT;
constexpr size_t kAlignMask = kAlign - 1;
constexpr size_t kHeaderBytes = 16;
constexpr size_t kMinChunk = 64;
constexpr size_t kMaxRequest = size_t(1) << 46;
constexpr size_t kMaxChunk = size_t(1) << 47;
constexpr size_t kCinuse = 1, kPinuse = 2, kMapped = 4, kQuick = 8;
constexpr u32 kQuickClasses = 16;  // chunk sizes 64 to 1024
constexpr u32 kQuickDepth = 32;
constexpr u32 kSlLog2 = 5;
constexpr u32 kSlCount = 1u << kSlLog2;
constexpr u32 kSmallLog2 = 11;  // 64-byte granules times kSlCount
constexpr size_t kSmallLimit = size_t(1) << kSmallLog2;
constexpr u32 kFlCount = 47 - kSmallLog2 + 2;
constexpr size_t kTagMagic = 0x6a09e667f3bcc900ull;
constexpr size_t kHeapCheck = 0x510e527fade682d1ull;

struct ArenaChunk {
  size_t prevFoot;
  size_t head;
  ArenaChunk* next;
  ArenaChunk* prev;
};

// Header of a segment the heap mapped to grow; its first chunk follows at +48.
struct ArenaSegment {
  ArenaSegment* next;
  size_t length;
};

// Record in front of a directly mapped block, followed by its chunk header.
struct ArenaMapped {
  ArenaMapped* next;
  ArenaMapped* prev;
  char* base;
  size_t length;
  size_t tag;
  size_t unused;
};
static_assert(sizeof(ArenaMapped) + kHeaderBytes == kAlign, "mapped record must end where the block starts");

}  // namespace

// The fields that every call touches share the first cache line.
struct alignas(64) ArenaHeap {
  size_t check;  // address ^ kHeapCheck while the heap lives
  size_t freeBytes;
  u64 flBitmap;
  u32 slot;
  u8 quickCount[kQuickClasses];
  u32 slBitmap[kFlCount];
  ArenaChunk* lists[kFlCount][kSlCount];
  ArenaChunk* quick[kQuickClasses][kQuickDepth];
  ArenaSegment* segments;
  ArenaMapped* mapped;
};
static_assert(offsetof(ArenaHeap, slBitmap) <= 64, "hot fields must stay in one cache line");

// Live heaps by slot; a tag names its slot so the owner check is one load.
static std::atomic<ArenaHeap*> s_ArenaHeaps[ARENA_MAX_HEAPS];

static void Arena_ReportOutOfMemory(void) {
  ENGINE_ASSERT_AT(__FILE__, ARENA_LINE_OUT_OF_MEMORY, 0, "Memory Fault : Out of Mem!\n");
}

static void Arena_ReportFault(void) { ENGINE_ASSERT_AT(__FILE__, ARENA_LINE_FAULT, 0, "Memory Fault : Exception\n"); }

static inline size_t Arena_AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }

static inline size_t Arena_PageSize(void) {
  static size_t s_PageSize = 0;
  if (!s_PageSize) s_PageSize = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return s_PageSize;
}

static inline size_t Arena_ChunkSize(const ArenaChunk* chunk) { return chunk->head & ~kAlignMask; }
static inline ArenaChunk* Arena_ChunkAt(const void* at, size_t offset) {
  return reinterpret_cast<ArenaChunk*>(const_cast<char*>(static_cast<const char*>(at)) + offset);
}
static inline ArenaChunk* Arena_ChunkOf(const void* block) {
  return reinterpret_cast<ArenaChunk*>(const_cast<char*>(static_cast<const char*>(block)) - kHeaderBytes);
}
static inline void* Arena_BlockOf(ArenaChunk* chunk) { return reinterpret_cast<char*>(chunk) + kHeaderBytes; }
static inline ArenaMapped* Arena_MappedOf(ArenaChunk* chunk) {
  return reinterpret_cast<ArenaMapped*>(reinterpret_cast<char*>(chunk) - sizeof(ArenaMapped));
}

// Chunk size for a request: block plus header and footer words, in granules.
static inline size_t Arena_PadRequest(size_t size) { return (size + kHeaderBytes + kAlignMask) & ~kAlignMask; }

static inline size_t Arena_Tag(const ArenaHeap* heap) { return (reinterpret_cast<size_t>(heap) | heap->slot) ^ kTagMagic; }

static inline ArenaHeap* Arena_OwnerOfTag(size_t tag) {
  size_t value = tag ^ kTagMagic;
  ArenaHeap* heap = reinterpret_cast<ArenaHeap*>(value & ~kAlignMask);
  if (!heap) return nullptr;
  return s_ArenaHeaps[value & kAlignMask].load(std::memory_order_acquire) == heap ? heap : nullptr;
}

static inline void Arena_MapInsert(size_t size, u32* fl, u32* sl) {
  if (size < kSmallLimit) {
    *fl = 0;
    *sl = static_cast<u32>(size >> 6);
  } else {
    u32 top = 63u - static_cast<u32>(__builtin_clzll(size));
    *sl = static_cast<u32>(size >> (top - kSlLog2)) ^ kSlCount;
    *fl = top - kSmallLog2 + 1;
  }
}

// The list to search from: rounds the size up so that any chunk of that list fits.
static inline void Arena_MapSearch(size_t size, u32* fl, u32* sl) {
  if (size >= kSmallLimit) {
    u32 top = 63u - static_cast<u32>(__builtin_clzll(size));
    size += (size_t(1) << (top - kSlLog2)) - 1;
  }
  Arena_MapInsert(size, fl, sl);
}

static void Arena_Insert(ArenaHeap* heap, ArenaChunk* chunk, size_t size) {
  u32 fl, sl;
  Arena_MapInsert(size, &fl, &sl);
  ArenaChunk* first = heap->lists[fl][sl];
  chunk->next = first;
  chunk->prev = nullptr;
  if (first) first->prev = chunk;
  heap->lists[fl][sl] = chunk;
  heap->flBitmap |= u64(1) << fl;
  heap->slBitmap[fl] |= 1u << sl;
  heap->freeBytes += size;
}

static void Arena_Remove(ArenaHeap* heap, ArenaChunk* chunk, size_t size) {
  u32 fl, sl;
  Arena_MapInsert(size, &fl, &sl);
  if (chunk->next) chunk->next->prev = chunk->prev;
  if (chunk->prev) {
    chunk->prev->next = chunk->next;
  } else {
    heap->lists[fl][sl] = chunk->next;
    if (!chunk->next) {
      heap->slBitmap[fl] &= ~(1u << sl);
      if (!heap->slBitmap[fl]) heap->flBitmap &= ~(u64(1) << fl);
    }
  }
  heap->freeBytes -= size;
}

static ArenaChunk* Arena_FindFit(ArenaHeap* heap, size_t size) {
  u32 fl, sl;
  Arena_MapSearch(size, &fl, &sl);
  if (fl >= kFlCount) return nullptr;
  u32 slMap = heap->slBitmap[fl] & (~0u << sl);
  if (!slMap) {
    u64 flMap = heap->flBitmap & (~u64(0) << (fl + 1));
    if (!flMap) return nullptr;
    fl = static_cast<u32>(__builtin_ctzll(flMap));
    slMap = heap->slBitmap[fl];
  }
  return heap->lists[fl][__builtin_ctz(slMap)];
}

// Frees an in-use chunk of the heap, merging it with free neighbours.
static void Arena_FreeChunk(ArenaHeap* heap, ArenaChunk* chunk) {
  size_t size = Arena_ChunkSize(chunk);
  ArenaChunk* next = Arena_ChunkAt(chunk, size);
  if (!(chunk->head & kPinuse)) {
    size_t prevSize = chunk->prevFoot;
    chunk = Arena_ChunkAt(chunk, 0 - prevSize);
    Arena_Remove(heap, chunk, prevSize);
    size += prevSize;
  }
  if (!(next->head & kCinuse)) {
    size_t nextSize = Arena_ChunkSize(next);
    Arena_Remove(heap, next, nextSize);
    size += nextSize;
    next = Arena_ChunkAt(chunk, size);
  }
  chunk->head = size | kPinuse;
  next->prevFoot = size;
  next->head &= ~kPinuse;
  Arena_Insert(heap, chunk, size);
}

// Lays out one free chunk from first up to a sentinel header at end.
static ArenaChunk* Arena_AddSpace(ArenaHeap* heap, char* first, char* end) {
  ArenaChunk* chunk = Arena_ChunkAt(first, 0);
  ArenaChunk* sentinel = Arena_ChunkAt(end, 0);
  size_t size = static_cast<size_t>(end - first);
  chunk->prevFoot = 0;
  chunk->head = size | kPinuse;
  sentinel->prevFoot = size;
  sentinel->head = kCinuse;
  Arena_Insert(heap, chunk, size);
  return chunk;
}

// Maps a segment holding at least one free chunk of chunkSize bytes and returns that chunk.
static ArenaChunk* Arena_Grow(ArenaHeap* heap, size_t chunkSize) {
  size_t length = Arena_AlignUp(chunkSize + kAlign, ARENA_GROWTH_GRANULARITY);
  void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) {
    Arena_ReportOutOfMemory();
    return nullptr;
  }
  ArenaSegment* segment = static_cast<ArenaSegment*>(base);
  segment->next = heap->segments;
  segment->length = length;
  heap->segments = segment;
  char* bytes = static_cast<char*>(base);
  return Arena_AddSpace(heap, bytes + kAlign - kHeaderBytes, bytes + length - kHeaderBytes);
}

static inline u32 Arena_QuickClass(size_t size) { return static_cast<u32>(size >> 6) - 1; }

// Keeps a freed small chunk on its quick list; false when the list is full.
static inline bool Arena_QuickPush(ArenaHeap* heap, ArenaChunk* chunk, size_t size) {
  if (size > kQuickClasses * kAlign) return false;
  u32 index = Arena_QuickClass(size);
  u32 count = heap->quickCount[index];
  if (count >= kQuickDepth) return false;
  chunk->head |= kQuick;
  heap->quick[index][count] = chunk;
  heap->quickCount[index] = static_cast<u8>(count + 1);
  heap->freeBytes += size;
  return true;
}

static void Arena_QuickFlush(ArenaHeap* heap) {
  for (u32 index = 0; index < kQuickClasses; ++index) {
    for (u32 i = 0; i < heap->quickCount[index]; ++i) {
      ArenaChunk* chunk = heap->quick[index][i];
      chunk->head &= ~kQuick;
      heap->freeBytes -= Arena_ChunkSize(chunk);
      Arena_FreeChunk(heap, chunk);
    }
    heap->quickCount[index] = 0;
  }
}

// Takes an in-use chunk of at least size bytes, growing the heap when nothing fits.
static ArenaChunk* Arena_TakeChunk(ArenaHeap* heap, size_t size) {
  if (size <= kQuickClasses * kAlign) {
    u32 index = Arena_QuickClass(size);
    u32 count = heap->quickCount[index];
    if (count) {
      ArenaChunk* cached = heap->quick[index][count - 1];
      heap->quickCount[index] = static_cast<u8>(count - 1);
      heap->freeBytes -= size;
      cached->head &= ~kQuick;
      return cached;
    }
  }
  ArenaChunk* chunk = Arena_FindFit(heap, size);
  if (!chunk) {
    Arena_QuickFlush(heap);
    chunk = Arena_FindFit(heap, size);
  }
  if (!chunk) chunk = Arena_Grow(heap, size);
  if (!chunk) return nullptr;
  size_t chunkSize = Arena_ChunkSize(chunk);
  Arena_Remove(heap, chunk, chunkSize);
  size_t tag = Arena_Tag(heap);
  if (chunkSize - size >= kMinChunk) {
    ArenaChunk* rest = Arena_ChunkAt(chunk, size);
    size_t restSize = chunkSize - size;
    rest->head = restSize | kPinuse;
    Arena_ChunkAt(rest, restSize)->prevFoot = restSize;
    Arena_Insert(heap, rest, restSize);
    chunk->head = size | kCinuse | kPinuse;
    rest->prevFoot = tag;
  } else {
    chunk->head |= kCinuse;
    ArenaChunk* next = Arena_ChunkAt(chunk, chunkSize);
    next->prevFoot = tag;
    next->head |= kPinuse;
  }
  return chunk;
}

// Gives the tail of an in-use chunk beyond size back to the heap when it makes a chunk of its own.
static void Arena_SplitTail(ArenaHeap* heap, ArenaChunk* chunk, size_t size) {
  size_t chunkSize = Arena_ChunkSize(chunk);
  if (chunkSize - size < kMinChunk) return;
  ArenaChunk* rest = Arena_ChunkAt(chunk, size);
  chunk->head = size | (chunk->head & (kCinuse | kPinuse));
  rest->prevFoot = Arena_Tag(heap);
  rest->head = (chunkSize - size) | kCinuse | kPinuse;
  Arena_FreeChunk(heap, rest);
}

static void* Arena_MapDirect(ArenaHeap* heap, size_t size, size_t alignment) {
  size_t length = Arena_AlignUp(size + kAlign + alignment, Arena_PageSize());
  void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) {
    Arena_ReportOutOfMemory();
    return nullptr;
  }
  char* bytes = static_cast<char*>(base);
  char* block = reinterpret_cast<char*>(Arena_AlignUp(reinterpret_cast<size_t>(bytes) + kAlign, alignment));
  ArenaChunk* chunk = Arena_ChunkOf(block);
  ArenaMapped* record = Arena_MappedOf(chunk);
  record->base = bytes;
  record->length = length;
  record->tag = Arena_Tag(heap);
  record->prev = nullptr;
  record->next = heap->mapped;
  if (heap->mapped) heap->mapped->prev = record;
  heap->mapped = record;
  chunk->prevFoot = 0;
  chunk->head = (static_cast<size_t>(bytes + length - reinterpret_cast<char*>(chunk)) & ~kAlignMask) | kCinuse |
                kPinuse | kMapped;
  return block;
}

static void Arena_UnmapDirect(ArenaHeap* heap, ArenaChunk* chunk) {
  ArenaMapped* record = Arena_MappedOf(chunk);
  if (record->prev) record->prev->next = record->next;
  else heap->mapped = record->next;
  if (record->next) record->next->prev = record->prev;
  munmap(record->base, record->length);
}

// The heap that owns an in-use block, or null when its header or tag is bad.
static ArenaHeap* Arena_OwnerOf(const void* block) {
  if (reinterpret_cast<size_t>(block) & kAlignMask) return nullptr;
  ArenaChunk* chunk = Arena_ChunkOf(block);
  size_t head = chunk->head;
  if ((head & (kCinuse | kQuick)) != kCinuse) return nullptr;
  if (head & kMapped) return Arena_OwnerOfTag(Arena_MappedOf(chunk)->tag);
  size_t size = Arena_ChunkSize(chunk);
  if (size < kMinChunk || size > kMaxChunk) return nullptr;
  ArenaChunk* next = Arena_ChunkAt(chunk, size);
  if (!(next->head & kPinuse)) return nullptr;
  return Arena_OwnerOfTag(next->prevFoot);
}

ArenaHeap* Arena_Create(void* base, size_t size) {
  if (!base) return nullptr;
  if (size > kMaxRequest) size = kMaxRequest;
  size_t start = Arena_AlignUp(reinterpret_cast<size_t>(base), kAlign);
  size_t end = reinterpret_cast<size_t>(base) + size;
  size_t first = start + Arena_AlignUp(sizeof(ArenaHeap), kAlign) + kAlign - kHeaderBytes;
  if (end < first + kMinChunk + kAlign) return nullptr;
  size_t last = ((end - kAlign) & ~kAlignMask) + kAlign - kHeaderBytes;
  if (last < first + kMinChunk) return nullptr;

  ArenaHeap* heap = reinterpret_cast<ArenaHeap*>(start);
  u32 slot = 0;
  for (; slot < ARENA_MAX_HEAPS; ++slot) {
    ArenaHeap* expected = nullptr;
    if (s_ArenaHeaps[slot].compare_exchange_strong(expected, heap, std::memory_order_acq_rel)) break;
  }
  if (slot == ARENA_MAX_HEAPS) return nullptr;
  memset(static_cast<void*>(heap), 0, sizeof(ArenaHeap));
  heap->check = start ^ kHeapCheck;
  heap->slot = slot;
  Arena_AddSpace(heap, reinterpret_cast<char*>(first), reinterpret_cast<char*>(last));
  return heap;
}

void Arena_Destroy(ArenaHeap* heap) {
  if (!heap || heap->check != (reinterpret_cast<size_t>(heap) ^ kHeapCheck)) return;
  heap->check = 0;
  s_ArenaHeaps[heap->slot].store(nullptr, std::memory_order_release);
  for (ArenaMapped* record = heap->mapped; record;) {
    ArenaMapped* next = record->next;
    munmap(record->base, record->length);
    record = next;
  }
  for (ArenaSegment* segment = heap->segments; segment;) {
    ArenaSegment* next = segment->next;
    munmap(segment, segment->length);
    segment = next;
  }
  heap->mapped = nullptr;
  heap->segments = nullptr;
}

void* Arena_Malloc(ArenaHeap* heap, size_t size) {
  if (!heap) return nullptr;
  if (size > kMaxRequest) {
    Arena_ReportOutOfMemory();
    return nullptr;
  }
  if (size >= ARENA_DIRECT_THRESHOLD) return Arena_MapDirect(heap, size, kAlign);
  ArenaChunk* chunk = Arena_TakeChunk(heap, Arena_PadRequest(size));
  return chunk ? Arena_BlockOf(chunk) : nullptr;
}

void* Arena_Memalign(ArenaHeap* heap, size_t alignment, size_t size) {
  if (alignment <= kAlign) return Arena_Malloc(heap, size);
  if (!heap) return nullptr;
  if (alignment > kMaxRequest || size > kMaxRequest) {
    Arena_ReportOutOfMemory();
    return nullptr;
  }
  if (alignment & (alignment - 1)) alignment = size_t(1) << (64 - __builtin_clzll(alignment));
  if (size + alignment >= ARENA_DIRECT_THRESHOLD) return Arena_MapDirect(heap, size, alignment);

  size_t chunkSize = Arena_PadRequest(size);
  ArenaChunk* chunk = Arena_TakeChunk(heap, chunkSize + alignment);
  if (!chunk) return nullptr;
  size_t block = reinterpret_cast<size_t>(Arena_BlockOf(chunk));
  if (block & (alignment - 1)) {
    // Give the leading granules back as a free chunk of their own.
    size_t lead = Arena_AlignUp(block + kAlign, alignment) - block;
    ArenaChunk* aligned = Arena_ChunkAt(chunk, lead);
    aligned->head = (Arena_ChunkSize(chunk) - lead) | kCinuse | kPinuse;
    aligned->prevFoot = Arena_Tag(heap);
    chunk->head = lead | kCinuse | (chunk->head & kPinuse);
    Arena_FreeChunk(heap, chunk);
    chunk = aligned;
  }
  Arena_SplitTail(heap, chunk, chunkSize);
  return Arena_BlockOf(chunk);
}

void* Arena_Realloc(ArenaHeap* heap, void* pointer, size_t size) {
  if (!pointer) return Arena_Malloc(heap, size);
  ArenaHeap* owner = Arena_OwnerOf(pointer);
  if (!owner) {
    Arena_ReportFault();
    return nullptr;
  }
  if (size > kMaxRequest) {
    Arena_ReportOutOfMemory();
    return nullptr;
  }
  ArenaChunk* chunk = Arena_ChunkOf(pointer);
  size_t usable = Arena_UsableSize(pointer);
  if (chunk->head & kMapped) {
    if (size >= ARENA_DIRECT_THRESHOLD && size <= usable) return pointer;
  } else if (size < ARENA_DIRECT_THRESHOLD) {
    size_t wanted = Arena_PadRequest(size);
    size_t chunkSize = Arena_ChunkSize(chunk);
    ArenaChunk* next = Arena_ChunkAt(chunk, chunkSize);
    if (wanted > chunkSize && !(next->head & kCinuse) && chunkSize + Arena_ChunkSize(next) >= wanted) {
      // Grow in place over the free neighbour.
      size_t nextSize = Arena_ChunkSize(next);
      Arena_Remove(owner, next, nextSize);
      chunkSize += nextSize;
      chunk->head = chunkSize | kCinuse | (chunk->head & kPinuse);
      ArenaChunk* after = Arena_ChunkAt(chunk, chunkSize);
      after->prevFoot = Arena_Tag(owner);
      after->head |= kPinuse;
    }
    if (wanted <= chunkSize) {
      Arena_SplitTail(owner, chunk, wanted);
      return pointer;
    }
  }
  void* moved = Arena_Malloc(owner, size);
  if (!moved) return nullptr;
  memcpy(moved, pointer, size < usable ? size : usable);
  Arena_Free(pointer);
  return moved;
}

void Arena_Free(void* pointer) {
  if (!pointer) return;
  ArenaHeap* heap = Arena_OwnerOf(pointer);
  if (!heap) {
    Arena_ReportFault();
    return;
  }
  ArenaChunk* chunk = Arena_ChunkOf(pointer);
  if (chunk->head & kMapped) Arena_UnmapDirect(heap, chunk);
  else if (!Arena_QuickPush(heap, chunk, Arena_ChunkSize(chunk))) Arena_FreeChunk(heap, chunk);
}

size_t Arena_FreeBytes(const ArenaHeap* heap) { return heap ? heap->freeBytes : 0; }

size_t Arena_LargestFree(ArenaHeap* heap) {
  if (!heap) return 0;
  Arena_QuickFlush(heap);
  if (!heap->flBitmap) return 0;
  u32 fl = 63u - static_cast<u32>(__builtin_clzll(heap->flBitmap));
  u32 sl = 31u - static_cast<u32>(__builtin_clz(heap->slBitmap[fl]));
  size_t largest = 0;
  for (const ArenaChunk* chunk = heap->lists[fl][sl]; chunk; chunk = chunk->next) {
    size_t size = Arena_ChunkSize(chunk);
    if (size > largest) largest = size;
  }
  return largest;
}

size_t Arena_UsableSize(const void* pointer) {
  if (!pointer) return 0;
  ArenaChunk* chunk = Arena_ChunkOf(pointer);
  if (chunk->head & kMapped) {
    const ArenaMapped* record = Arena_MappedOf(chunk);
    return static_cast<size_t>(record->base + record->length - static_cast<const char*>(pointer));
  }
  return Arena_ChunkSize(chunk) - kHeaderBytes;
}
