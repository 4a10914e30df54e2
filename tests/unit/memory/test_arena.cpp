// The arena allocator on its own, over blocks from the C runtime. These run
// in every build (the sanitizers then watch the arena's own code).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "source/os/common/arena_allocator.h"
#include "tests/unit/memory/report_watch.h"

namespace {

void Fill(void* p, size_t n, u32 seed) {
  u8* bytes = static_cast<u8*>(p);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<u8>(seed * 131u + i * 7u);
}

bool Holds(const void* p, size_t n, u32 seed) {
  const u8* bytes = static_cast<const u8*>(p);
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != static_cast<u8>(seed * 131u + i * 7u)) return false;
  return true;
}

bool Inside(const void* p, const void* block, size_t bytes) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(block);
  return a >= b && a < b + bytes;
}

class ArenaTest : public ::testing::Test {
 protected:
  ArenaHeap* Make(size_t bytes) {
    void* block = malloc(bytes);
    blocks_.push_back(block);
    ArenaHeap* heap = Arena_Create(block, bytes);
    heaps_.push_back(heap);
    return heap;
  }
  void* Block(int i) const { return blocks_[i]; }
  void TearDown() override {
    for (ArenaHeap* heap : heaps_) Arena_Destroy(heap);
    for (void* block : blocks_) free(block);
  }

 private:
  std::vector<void*> blocks_;
  std::vector<ArenaHeap*> heaps_;
};

TEST_F(ArenaTest, BlocksAreAlignedSizedAndDisjointOverSizesAndAlignments) {
  const size_t kBlock = 16u << 20;
  ArenaHeap* heap = Make(kBlock);
  ASSERT_NE(heap, nullptr);
  const size_t initialFree = Arena_FreeBytes(heap);
  const size_t sizes[] = {0, 1, 15, 47, 48, 49, 63, 64, 65, 100, 1000, 2047, 2048, 2049, 5000, 65536,
                          200000, ARENA_DIRECT_THRESHOLD - 1, ARENA_DIRECT_THRESHOLD, 1u << 20};
  const size_t alignments[] = {0, 8, 64, 96, 128, 256, 4096, 65536};
  struct Live { void* p; size_t n; u32 seed; };
  std::vector<Live> live;
  u32 seed = 1;
  for (size_t alignment : alignments) {
    for (size_t size : sizes) {
      void* p = alignment ? Arena_Memalign(heap, alignment, size) : Arena_Malloc(heap, size);
      ASSERT_NE(p, nullptr) << size << " / " << alignment;
      size_t expected = alignment == 96 ? 128 : (alignment > 64 ? alignment : 64);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % expected, 0u) << size << " / " << alignment;
      EXPECT_GE(Arena_UsableSize(p), size);
      Fill(p, Arena_UsableSize(p), seed);
      live.push_back({p, Arena_UsableSize(p), seed++});
    }
  }
  // Any overlap between blocks (or with the bookkeeping) shows up here.
  for (const Live& l : live) EXPECT_TRUE(Holds(l.p, l.n, l.seed));
  for (const Live& l : live) Arena_Free(l.p);
  EXPECT_EQ(Arena_FreeBytes(heap), initialFree);
  EXPECT_EQ(Arena_LargestFree(heap), initialFree);
}

TEST_F(ArenaTest, SizeZeroGivesDistinctMinimumBlocks) {
  ArenaHeap* heap = Make(1u << 20);
  const size_t initialFree = Arena_FreeBytes(heap);
  std::vector<void*> blocks;
  for (int i = 0; i < 64; ++i) {
    void* p = Arena_Malloc(heap, 0);
    ASSERT_NE(p, nullptr);
    for (void* q : blocks) ASSERT_NE(p, q);
    blocks.push_back(p);
  }
  EXPECT_EQ(initialFree - Arena_FreeBytes(heap), 64u * ARENA_ALIGNMENT);
  for (void* p : blocks) Arena_Free(p);
  EXPECT_EQ(Arena_FreeBytes(heap), initialFree);
}

// A long random mix of every operation: contents survive and freeing
// everything coalesces the heap back into its one initial chunk.
TEST_F(ArenaTest, RandomMixKeepsContentsAndCoalescesBackToOneChunk) {
  ArenaHeap* heap = Make(64u << 20);
  const size_t initialFree = Arena_FreeBytes(heap);
  struct Live { void* p; size_t n; u32 seed; };
  std::vector<Live> live;
  std::mt19937 rng(12345);
  auto pickSize = [&]() -> size_t {
    u32 r = rng() % 100;
    if (r < 70) return rng() % 256;
    if (r < 95) return 256 + rng() % 16000;
    if (r < 99) return 16384 + rng() % 200000;
    return ARENA_DIRECT_THRESHOLD + rng() % 600000;
  };
  for (u32 op = 0; op < 30000; ++op) {
    u32 r = rng() % 10;
    if (live.empty() || r < 4) {
      size_t n = pickSize();
      void* p = (r == 1) ? Arena_Memalign(heap, size_t(128) << (rng() % 6), n) : Arena_Malloc(heap, n);
      ASSERT_NE(p, nullptr);
      Fill(p, n, op);
      live.push_back({p, n, op});
    } else {
      size_t index = rng() % live.size();
      Live& l = live[index];
      ASSERT_TRUE(Holds(l.p, l.n, l.seed)) << "op " << op;
      if (r < 7) {
        size_t n = pickSize();
        void* p = Arena_Realloc(heap, l.p, n);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(Holds(p, n < l.n ? n : l.n, l.seed)) << "op " << op;
        Fill(p, n, op);
        l = {p, n, op};
      } else {
        Arena_Free(l.p);
        live[index] = live.back();
        live.pop_back();
      }
    }
  }
  for (const Live& l : live) {
    ASSERT_TRUE(Holds(l.p, l.n, l.seed));
    Arena_Free(l.p);
  }
  EXPECT_EQ(Arena_FreeBytes(heap), initialFree);
  EXPECT_EQ(Arena_LargestFree(heap), initialFree);
}

// Small blocks kept aside for reuse must not make the heap grow: once
// nothing fits, they are merged back first.
TEST_F(ArenaTest, FreedSmallBlocksMergeBeforeTheHeapGrows) {
  const size_t kBlock = 256u << 10;
  ArenaHeap* heap = Make(kBlock);
  std::vector<void*> blocks;
  while (Arena_FreeBytes(heap) >= 4096) blocks.push_back(Arena_Malloc(heap, 100 + blocks.size() % 900));
  for (void* p : blocks) Arena_Free(p);
  void* large = Arena_Malloc(heap, 100000);
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(Inside(large, Block(0), kBlock));
  Arena_Free(large);
}

TEST_F(ArenaTest, ReallocKeepsContentsAcrossEveryPath) {
  ArenaHeap* heap = Make(8u << 20);
  struct Case { const char* what; size_t from, to; bool blockNeighbour; };
  const Case cases[] = {
      {"shrink in place", 4000, 100, false},
      {"grow over a free neighbour", 100, 3000, false},
      {"grow by moving", 100, 3000, true},
      {"small to mapped", 1000, 600000, true},
      {"mapped to small", 600000, 1000, false},
      {"mapped to larger mapped", 300000, 900000, false},
      {"mapped shrinking but still mapped", 900000, 300000, false},
      {"zero size", 500, 0, false},
  };
  for (const Case& c : cases) {
    void* p = Arena_Malloc(heap, c.from);
    ASSERT_NE(p, nullptr) << c.what;
    void* neighbour = c.blockNeighbour ? Arena_Malloc(heap, 64) : nullptr;
    Fill(p, c.from, 7);
    void* q = Arena_Realloc(heap, p, c.to);
    ASSERT_NE(q, nullptr) << c.what;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(q) % ARENA_ALIGNMENT, 0u) << c.what;
    EXPECT_GE(Arena_UsableSize(q), c.to) << c.what;
    EXPECT_TRUE(Holds(q, c.from < c.to ? c.from : c.to, 7)) << c.what;
    Arena_Free(q);
    Arena_Free(neighbour);
  }
  void* fresh = Arena_Realloc(heap, nullptr, 200);
  ASSERT_NE(fresh, nullptr);
  Arena_Free(fresh);
}

TEST_F(ArenaTest, FullHeapGrowsBySegmentsThatDestroyReleases) {
  const size_t kBlock = 64u << 10;
  ArenaHeap* heap = Make(kBlock);
  ASSERT_NE(heap, nullptr);
  std::vector<void*> outside;
  for (int i = 0; i < 400; ++i) {
    void* p = Arena_Malloc(heap, 1000);
    ASSERT_NE(p, nullptr) << i;
    Fill(p, 1000, static_cast<u32>(i));
    if (!Inside(p, Block(0), kBlock)) outside.push_back(p);
  }
  ASSERT_FALSE(outside.empty());
  for (void* p : outside) EXPECT_TRUE(IsMapped(p));
  void* mapped = Arena_Malloc(heap, 1u << 20);
  ASSERT_NE(mapped, nullptr);
  Arena_Destroy(heap);
  for (void* p : outside) EXPECT_FALSE(IsMapped(p));
  EXPECT_FALSE(IsMapped(mapped));

  // The caller's block can carry a fresh heap at once.
  ArenaHeap* again = Arena_Create(Block(0), kBlock);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Arena_LargestFree(again), Arena_FreeBytes(again));
  Arena_Destroy(again);
}

TEST_F(ArenaTest, LargeRequestsAreMappedDirectlyAndUnmappedOnFree) {
  const size_t kBlock = 4u << 20;
  ArenaHeap* heap = Make(kBlock);
  struct Case { size_t size, alignment; bool direct; };
  const Case cases[] = {
      {ARENA_DIRECT_THRESHOLD - 1, 0, false},
      {ARENA_DIRECT_THRESHOLD, 0, true},
      {3u << 20, 0, true},
      {ARENA_DIRECT_THRESHOLD, 4096, true},
      {100000, 1u << 20, true},
  };
  for (const Case& c : cases) {
    size_t freeBefore = Arena_FreeBytes(heap);
    void* p = c.alignment ? Arena_Memalign(heap, c.alignment, c.size) : Arena_Malloc(heap, c.size);
    ASSERT_NE(p, nullptr) << c.size;
    memset(p, 0xAB, c.size);
    EXPECT_EQ(!Inside(p, Block(0), kBlock), c.direct) << c.size;
    if (c.alignment) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.alignment, 0u);
    }
    if (c.direct) {
      EXPECT_EQ(Arena_FreeBytes(heap), freeBefore) << c.size;
    }
    Arena_Free(p);
    if (c.direct) {
      EXPECT_FALSE(IsMapped(p)) << c.size;
    }
    EXPECT_EQ(Arena_FreeBytes(heap), freeBefore) << c.size;
  }
}

TEST_F(ArenaTest, BadFreesAreReportedAndIgnored) {
  ArenaHeap* heap = Make(1u << 20);
  ArenaHeap* doomed = Make(64u << 10);
  ASSERT_NE(doomed, nullptr);
  void* fromDoomed = Arena_Malloc(doomed, 100);
  Arena_Destroy(doomed);

  void* before = Arena_Malloc(heap, 100);
  void* overrun = Arena_Malloc(heap, 100);
  void* twice = Arena_Malloc(heap, 100);
  void* twiceLarge = Arena_Malloc(heap, 5000);
  void* after = Arena_Malloc(heap, 100);
  // A write past the usable end clobbers the owner tag.
  memset(overrun, 0x5A, Arena_UsableSize(overrun) + sizeof(size_t));
  Arena_Free(twice);
  Arena_Free(twiceLarge);

  struct Case { const char* what; void* p; };
  const Case cases[] = {
      {"overrun tag", overrun},
      {"misaligned", static_cast<char*>(before) + 8},
      {"double free", twice},
      {"double free of a larger block", twiceLarge},
      {"heap destroyed", fromDoomed},
  };
  for (const Case& c : cases) {
    ReportWatch watch;
    size_t freeBefore = Arena_FreeBytes(heap);
    Arena_Free(c.p);
    ASSERT_EQ(watch.Count(), 1) << c.what;
    EXPECT_EQ(watch[0].line, static_cast<u32>(ARENA_LINE_FAULT)) << c.what;
    EXPECT_STREQ(watch[0].message, "Memory Fault : Exception\n") << c.what;
    EXPECT_EQ(Arena_FreeBytes(heap), freeBefore) << c.what;
  }
  // The heap goes on working around the leaked block.
  Arena_Free(before);
  Arena_Free(after);
  void* p = Arena_Malloc(heap, 100);
  EXPECT_NE(p, nullptr);
  Arena_Free(p);
}

TEST_F(ArenaTest, RequestsBeyondAnyHeapReportOutOfMemory) {
  ArenaHeap* heap = Make(1u << 20);
  ReportWatch watch;
  EXPECT_EQ(Arena_Malloc(heap, SIZE_MAX - 8), nullptr);
  EXPECT_EQ(Arena_Memalign(heap, 4096, SIZE_MAX - 8), nullptr);
  ASSERT_EQ(watch.Count(), 2);
  EXPECT_EQ(watch[0].line, static_cast<u32>(ARENA_LINE_OUT_OF_MEMORY));
  EXPECT_STREQ(watch[0].message, "Memory Fault : Out of Mem!\n");
  void* p = Arena_Malloc(heap, 1000);
  EXPECT_NE(p, nullptr);
  Arena_Free(p);
}

TEST_F(ArenaTest, BlockTooSmallForAHeapIsRefused) {
  alignas(64) static char tiny[256];
  EXPECT_EQ(Arena_Create(tiny, sizeof tiny), nullptr);
  EXPECT_EQ(Arena_Create(nullptr, 1u << 20), nullptr);
}

}  // namespace
