// The memory manager: its interface in every build, and the arena-backed
// behaviour (heap routing, growth, system refusals) where the arena runs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "source/os/common/arena_allocator.h"
#include "source/os/common/memory.h"
#include "tests/unit/memory/report_watch.h"

namespace {

#ifdef QUELT_SYSTEM_ALLOCATOR
#define SKIP_WITHOUT_ARENA() GTEST_SKIP() << "the system allocator serves this build"
#else
#define SKIP_WITHOUT_ARENA() (void)0
#endif

bool Aligned(const void* p, size_t alignment) { return reinterpret_cast<uintptr_t>(p) % alignment == 0; }

// The report the manager should make now; written into a fixed buffer so
// that making it does not itself change the figures.
struct ExpectedReport {
  char text[256];
};
ExpectedReport Expected(const char* verb, unsigned long long size) {
  ExpectedReport report;
  size_t freeBytes = Arena_FreeBytes(static_cast<ArenaHeap*>(g_DefaultHeap));
  size_t largest = Arena_LargestFree(static_cast<ArenaHeap*>(g_DefaultHeap));
#ifdef QUELT_SYSTEM_ALLOCATOR
  freeBytes = largest = 0;
#endif
  snprintf(report.text, sizeof report.text,
           "OUT OF MEMORY! Attempted to %s %llu. %zu bytes available (largest chunk = %zu).\n", verb, size,
           freeBytes, largest);
  return report;
}

struct alignas(256) WideRecord {
  u8 bytes[300];
};

TEST(Memory, EveryEntryPointKeepsTheAlignmentPromise) {
  const size_t sizes[] = {0, 1, 63, 64, 65, 4000, 70000, 300000};
  const size_t alignments[] = {16, 64, 128, 4096};
  for (size_t size : sizes) {
    void* p = Memory_Alloc(size, nullptr, __FILE__, __LINE__);
    void* d = Memory_AllocDefault(size);
    ASSERT_TRUE(p && d) << size;
    EXPECT_TRUE(Aligned(p, 64) && Aligned(d, 64)) << size;
    void* r = Memory_Realloc(p, size + 1000, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(Aligned(r, 64)) << size;
    Memory_FreePtr(r);
    Memory_Free(d, nullptr);
    for (size_t alignment : alignments) {
      void* a = Memory_AllocAligned(size, alignment, nullptr, __FILE__, __LINE__);
      ASSERT_NE(a, nullptr);
      EXPECT_TRUE(Aligned(a, alignment > 64 ? alignment : 64)) << size << " / " << alignment;
      Memory_FreePtr(a);
    }
  }
  WideRecord* wide = new WideRecord[3];
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(Aligned(wide, alignof(WideRecord)));
  delete[] wide;
  EXPECT_EQ(Memory_Free(nullptr, nullptr), 1u);
  EXPECT_EQ(Memory_FreePtr(nullptr), 1u);
}

TEST(Memory, SizeZeroGivesUniqueBlocks) {
  void* a = Memory_AllocDefault(0);
  void* b = Memory_AllocDefault(0);
  char* c = new char[0];
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_NE(static_cast<void*>(c), a);
  EXPECT_NE(static_cast<void*>(c), b);
  delete[] c;
  Memory_FreePtr(a);
  Memory_FreePtr(b);
}

TEST(Memory, ReallocKeepsContents) {
  u8* p = static_cast<u8*>(Memory_Alloc(1000, nullptr, __FILE__, __LINE__));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 1000; ++i) p[i] = static_cast<u8>(i * 3);
  const size_t steps[] = {5000, 400000, 2000, 100};
  size_t kept = 1000;
  for (size_t size : steps) {
    p = static_cast<u8*>(Memory_Realloc(p, size, nullptr));
    ASSERT_NE(p, nullptr) << size;
    kept = kept < size ? kept : size;
    for (size_t i = 0; i < kept; ++i) ASSERT_EQ(p[i], static_cast<u8>(i * 3)) << size;
  }
  Memory_FreePtr(p);
}

// Sizes from 4 GiB up, and sizes whose padding would wrap, are refused with
// the report instead of being cut down to a small block.
TEST(Memory, HugeRequestsFailCleanlyWithTheReport) {
  struct Case { const char* what; size_t size; };
  const Case cases[] = {
      {"4 GiB", size_t(1) << 32},
      {"just under the top", SIZE_MAX - 8},
      {"all ones", SIZE_MAX},
  };
  for (const Case& c : cases) {
    for (int entry = 0; entry < 3; ++entry) {
      ReportWatch watch;
      void* kept = Memory_AllocDefault(64);
      ASSERT_NE(kept, nullptr);
      memset(kept, 0x3C, 64);
      ExpectedReport expected = Expected(entry == 2 ? "reallocate" : "allocate", c.size);
      void* p = entry == 0   ? Memory_Alloc(c.size, nullptr, __FILE__, __LINE__)
                : entry == 1 ? Memory_AllocAligned(c.size, 128, nullptr, __FILE__, __LINE__)
                             : Memory_Realloc(kept, c.size, nullptr);
      EXPECT_EQ(p, nullptr) << c.what << " entry " << entry;
      ASSERT_EQ(watch.Count(), 1) << c.what << " entry " << entry;
      EXPECT_STREQ(watch[0].file, "memory");
      EXPECT_EQ(watch[0].line, entry == 0 ? 173u : entry == 1 ? 226u : 279u);
      EXPECT_STREQ(watch[0].message, expected.text) << c.what;
      // A failed reallocation leaves the old block alone.
      for (int i = 0; i < 64; ++i) ASSERT_EQ(static_cast<u8*>(kept)[i], 0x3C);
      Memory_FreePtr(kept);
    }
  }
  void* small = Memory_AllocDefault(1000);
  EXPECT_NE(small, nullptr);
  Memory_FreePtr(small);
}

// Many threads allocating, filling, checking and freeing at once.
TEST(Memory, ThreadsShareTheManagerSafely) {
  const int kThreads = 8;
  std::atomic<int> corrupt{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &corrupt]() {
      std::mt19937 rng(1000u + static_cast<u32>(t));
      struct Live { u8* p; size_t n; u8 tag; };
      Live live[64] = {};
      for (int op = 0; op < 20000; ++op) {
        Live& slot = live[rng() % 64];
        if (slot.p) {
          for (size_t i = 0; i < slot.n; ++i)
            if (slot.p[i] != slot.tag) { corrupt.fetch_add(1); break; }
          if (rng() % 4 == 0) {
            size_t n = rng() % 3000;
            u8* q = static_cast<u8*>(Memory_Realloc(slot.p, n, nullptr));
            if (q) {
              size_t kept = n < slot.n ? n : slot.n;
              for (size_t i = 0; i < kept; ++i)
                if (q[i] != slot.tag) { corrupt.fetch_add(1); break; }
              memset(q, slot.tag, n);
              slot.p = q;
              slot.n = n;
              continue;
            }
          }
          Memory_FreePtr(slot.p);
          slot.p = nullptr;
        } else {
          u32 r = rng() % 100;
          size_t n = r < 80 ? rng() % 200 : r < 98 ? rng() % 30000 : 300000;
          slot.p = static_cast<u8*>(r & 1 ? Memory_AllocAligned(n, 256, nullptr, __FILE__, __LINE__)
                                          : Memory_Alloc(n, nullptr, __FILE__, __LINE__));
          if (!slot.p) { corrupt.fetch_add(1); continue; }
          slot.n = n;
          slot.tag = static_cast<u8>(rng());
          memset(slot.p, slot.tag, n);
        }
      }
      for (Live& slot : live) Memory_FreePtr(slot.p);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(corrupt.load(), 0);
}

// A heap on a block of our own, destroyed and freed at the end of the test.
struct SubHeap {
  explicit SubHeap(size_t bytes) : block(malloc(bytes)), bytes(bytes), heap(Memory_CreateHeap(block, bytes)) {}
  ~SubHeap() {
    Memory_DestroyHeap(heap);
    free(block);
  }
  bool Outside(const void* p) const {
    uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(block);
    return a < b || a >= b + bytes;
  }
  ArenaHeap* Arena() const { return static_cast<ArenaHeap*>(heap); }
  void* block;
  size_t bytes;
  MemoryHeap heap;
};

TEST(MemoryArena, DefaultHeapServesOperatorNew) {
  SKIP_WITHOUT_ARENA();
  ArenaHeap* heap = static_cast<ArenaHeap*>(g_DefaultHeap);
  ASSERT_NE(heap, nullptr);
  size_t freeBefore = Arena_FreeBytes(heap);
  std::vector<char>* v = new std::vector<char>(5000, 'x');
  EXPECT_LE(Arena_FreeBytes(heap) + 5000, freeBefore);
  delete v;
  EXPECT_EQ(Arena_FreeBytes(heap), freeBefore);
}

TEST(MemoryArena, SubHeapBlocksReturnToTheirOwnHeapWhateverHeapIsNamed) {
  SKIP_WITHOUT_ARENA();
  SubHeap subHeapOwner(1u << 20);
  MemoryHeap sub = subHeapOwner.heap;
  ASSERT_NE(sub, nullptr);
  ArenaHeap* subHeap = subHeapOwner.Arena();
  ArenaHeap* defaultHeap = static_cast<ArenaHeap*>(g_DefaultHeap);
  size_t subFree = Arena_FreeBytes(subHeap);

  void* plain = Memory_Alloc(5000, sub, __FILE__, __LINE__);
  void* aligned = Memory_AllocAligned(3000, 1024, sub, __FILE__, __LINE__);
  void* grown = Memory_Realloc(Memory_Alloc(100, sub, __FILE__, __LINE__), 9000, nullptr);
  ASSERT_TRUE(plain && aligned && grown);
  EXPECT_LT(Arena_FreeBytes(subHeap), subFree - 17000);
  size_t defaultFree = Arena_FreeBytes(defaultHeap);
  Memory_Free(plain, nullptr);
  Memory_FreePtr(aligned);
  Memory_Free(grown, g_DefaultHeap);
  EXPECT_EQ(Arena_FreeBytes(subHeap), subFree);
  EXPECT_EQ(Arena_FreeBytes(defaultHeap), defaultFree);
}

// Lowers the address-space limit so that the system refuses new mappings.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(size_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    unsigned long pages = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f) {
      if (fscanf(f, "%lu", &pages) != 1) pages = 0;
      fclose(f);
    }
    rlimit lowered = saved_;
    lowered.rlim_cur = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + headroom;
    ok_ = pages && setrlimit(RLIMIT_AS, &lowered) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
  bool ok() const { return ok_; }

 private:
  rlimit saved_;
  bool ok_ = false;
};

TEST(MemoryArena, FullSubHeapGrowsUntilTheSystemRefuses) {
  SKIP_WITHOUT_ARENA();
  SubHeap owner(64u << 10);
  MemoryHeap sub = owner.heap;
  ASSERT_NE(sub, nullptr);
  std::vector<void*> blocks;
  bool grew = false;
  for (int i = 0; i < 200; ++i) {
    void* p = Memory_Alloc(2000, sub, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr) << i;
    memset(p, 0x11, 2000);
    grew = grew || owner.Outside(p);
    blocks.push_back(p);
  }
  EXPECT_TRUE(grew);

  // Fill what is left, then take the system's memory away.
  while (Arena_LargestFree(owner.Arena()) >= 2048)
    blocks.push_back(Memory_Alloc(2000, sub, __FILE__, __LINE__));
  void* refused;
  void* small;
  ReportWatch watch;
  {
    AddressSpaceLimit limit(0);
    ASSERT_TRUE(limit.ok());
    refused = Memory_Alloc(2000, sub, __FILE__, __LINE__);
    small = Memory_Alloc(16, sub, __FILE__, __LINE__);
  }
  EXPECT_EQ(refused, nullptr);
  int systemReport = watch.Find(ARENA_LINE_OUT_OF_MEMORY);
  int managerReport = watch.Find(173);
  ASSERT_GE(systemReport, 0);
  ASSERT_GT(managerReport, systemReport);
  EXPECT_STREQ(watch[systemReport].message, "Memory Fault : Out of Mem!\n");
  EXPECT_STREQ(watch[managerReport].message, Expected("allocate", 2000).text);
  // A small request still fits in what the heap holds.
  EXPECT_NE(small, nullptr);
}

TEST(MemoryArena, RefusedDirectMappingReportsAndLeavesTheHeapUsable) {
  SKIP_WITHOUT_ARENA();
  ReportWatch watch;
  void* refused;
  {
    AddressSpaceLimit limit(64u << 20);
    ASSERT_TRUE(limit.ok());
    refused = Memory_Alloc(size_t(3) << 30, nullptr, __FILE__, __LINE__);
  }
  EXPECT_EQ(refused, nullptr);
  ASSERT_EQ(watch.Count(), 2);
  EXPECT_EQ(watch[0].line, static_cast<u32>(ARENA_LINE_OUT_OF_MEMORY));
  EXPECT_STREQ(watch[1].message, Expected("allocate", size_t(3) << 30).text);
  void* p = Memory_Alloc(100000, nullptr, __FILE__, __LINE__);
  EXPECT_NE(p, nullptr);
  Memory_FreePtr(p);
}

TEST(MemoryArena, DestroyingASubHeapReleasesItsGrowthAndMappings) {
  SKIP_WITHOUT_ARENA();
  SubHeap owner(64u << 10);
  ASSERT_NE(owner.heap, nullptr);
  std::vector<void*> outside;
  for (int i = 0; i < 100; ++i) {
    void* p = Memory_Alloc(3000, owner.heap, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    if (owner.Outside(p)) outside.push_back(p);
  }
  outside.push_back(Memory_Alloc(2u << 20, owner.heap, __FILE__, __LINE__));
  ASSERT_NE(outside.back(), nullptr);
  for (void* p : outside) ASSERT_TRUE(IsMapped(p));
  Memory_DestroyHeap(owner.heap);
  for (void* p : outside) EXPECT_FALSE(IsMapped(p));
}

// When the arena cannot be taken at start, nothing uses a null heap: every
// request on the default heap fails with the report.
TEST(MemoryArena, MissingArenaMakesDefaultRequestsFailCleanly) {
  SKIP_WITHOUT_ARENA();
  FILE* probe = popen("ulimit -v 163840 && exec " MEMORY_INIT_PROBE, "r");
  ASSERT_NE(probe, nullptr);
  char output[2048] = {};
  size_t used = fread(output, 1, sizeof output - 1, probe);
  output[used] = 0;
  int status = pclose(probe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(strstr(output, "probe done"), nullptr) << output;
}

}  // namespace
