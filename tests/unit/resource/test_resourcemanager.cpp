/*
 * Tests the resource cache through real files in a scratch folder: path normalising, the hash
 * lookup, reference counts, alignment and the user slot. Resources live in the global
 * g_ResourceMap keyed by the hash of the normalised name, so a repeated request returns the same
 * record and only the last release drops it. The fixture changes the process's current directory
 * for each test and puts it back afterwards, and it expects the map to be empty by then.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "source/fw/managers/resourcemanager/resourcemanager.h"
#include "source/os/common/crc32.h"
#include "tests/unit/resource/crc_twin.h"

namespace {

// Each test runs in a fresh folder of its own, since resources are opened
// relative to the current directory.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(m_oldDir, sizeof m_oldDir), nullptr);
    // A writable array, not a pointer to a literal, because mkdtemp replaces the X characters in
    // place.
    char pattern[] = "/tmp/quelt_resource_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    ASSERT_EQ(mkdir("data", 0755), 0);
    ASSERT_EQ(mkdir("data/audio", 0755), 0);
  }
  void TearDown() override {
    // The map outlives the test, so a leftover record would answer a later test's request for the
    // same name with old bytes.
    EXPECT_TRUE(g_ResourceMap.empty()) << "a test left resources loaded";
    // Leaves the scratch folder before deleting it; otherwise the process would stand in a removed
    // directory and getcwd in the next SetUp would fail.
    ASSERT_EQ(chdir(m_oldDir), 0);
    std::string command = "rm -rf '" + m_dir + "'";
    EXPECT_EQ(system(command.c_str()), 0);
  }
  static void Write(const char* path, const std::string& bytes) {
    FILE* f = fopen(path, "wb");
    // A failed assertion returns from this helper only; the calling test is marked failed but runs
    // on.
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  static std::string Bytes(const ResourceRecord* r) {
    // Built from pointer and size, so file contents need no terminator and may hold zero bytes.
    return std::string(static_cast<const char*>(Resource_GetData(r)), Resource_GetSize(r));
  }
  char m_oldDir[4096];
  std::string m_dir;
};

TEST(ResourceNormalize, LowersCapitalsAndTurnsBackslashes) {
  // The characters @ [ ` { sit just outside A-Z and a-z in ASCII. A range check off by one would
  // turn '@' into '`' or '[' into '{'.
  struct Case { const char* in; const char* out; } cases[] = {
      {"DATA\\AUDIO\\X.WAV", "data/audio/x.wav"},
      {"data/textures/foo.tex", "data/textures/foo.tex"},
      {"Mixed\\Case/Path@[`{Z", "mixed/case/path@[`{z"},
      {"\xC4\xD6\x80", "\xC4\xD6\x80"},  // high bytes pass unchanged
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[64];
    // Filling with 'x' shows that the terminator comes from the call, even for the empty path.
    memset(out, 'x', sizeof out);
    EXPECT_EQ(Resource_NormalizePath(out, sizeof out, c.in), 0);
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST(ResourceNormalize, RefusesTooSmallDestinationUnlessInPlace) {
  char out[4] = {'q', 'q', 'q', 'q'};
  // "ABCD" needs five bytes with its terminator and is refused; "ABC" fills the four exactly.
  EXPECT_EQ(Resource_NormalizePath(out, 4, "ABCD"), -1);
  EXPECT_EQ(out[0], 'q') << "a refused copy must not write";
  EXPECT_EQ(Resource_NormalizePath(out, 4, "ABC"), 0);
  EXPECT_STREQ(out, "abc");

  char inPlace[] = "A\\B";
  // With source and destination the same, the size is ignored, here 0: normalising swaps
  // characters one for one, so the result never outgrows the input.
  EXPECT_EQ(Resource_NormalizePath(inPlace, 0, inPlace), 0);
  EXPECT_STREQ(inPlace, "a/b");
}

TEST_F(ResourceTest, SpellingsShareOneRecordUntilTheLastRelease) {
  Write("data/audio/x.wav", "RIFF1234");
  ResourceRecord* first = Resource_Get("DATA\\AUDIO\\X.WAV");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->refCount, 1u);
  // 16 is the length of the lowered path, without its terminator.
  EXPECT_EQ(first->nameHash, Crc32_Compute("data/audio/x.wav", 16));
  EXPECT_EQ(Bytes(first), "RIFF1234");
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Resource_GetData(first)) % 4, 0u);
  EXPECT_EQ(Resource_GetUserData(first), nullptr);

  // The second request must not touch the disk: change the file under it.
  Write("data/audio/x.wav", "changed!");
  ResourceRecord* second = Resource_Get("data/audio/x.wav");
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->refCount, 2u);
  EXPECT_EQ(Bytes(second), "RIFF1234");
  EXPECT_EQ(g_ResourceMap.size(), 1u);

  // The result is 1 only when the record is actually dropped; with another holder left it is 0.
  EXPECT_EQ(Resource_Release(second), 0);
  EXPECT_EQ(Resource_Release(first), 1);
  EXPECT_TRUE(g_ResourceMap.empty());
  EXPECT_EQ(Resource_Release(nullptr), 0);

  // Gone: the next request reads the disk again.
  ResourceRecord* again = Resource_Get("Data/Audio/X.wav");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->refCount, 1u);
  EXPECT_EQ(Bytes(again), "changed!");
  EXPECT_EQ(Resource_Release(again), 1);
}

TEST_F(ResourceTest, MissingFileIsNotRecordedAndIsTriedAgain) {
  EXPECT_EQ(Resource_Get("data/audio/late.wav"), nullptr);
  EXPECT_TRUE(g_ResourceMap.empty());
  Write("data/audio/late.wav", "here");
  ResourceRecord* r = Resource_Get("data/audio/late.wav");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Bytes(r), "here");
  EXPECT_EQ(Resource_Release(r), 1);
}

TEST_F(ResourceTest, OnlyTheNormalisedNameIsOpened) {
  // Everything the game loads is lower case on disk; a capitalised file
  // is not found even when the request spells it exactly.
  Write("data/audio/Upper.wav", "x");
  EXPECT_EQ(Resource_Get("data/audio/Upper.wav"), nullptr);
}

TEST_F(ResourceTest, EmptyFileGivesSizeZero) {
  Write("data/audio/empty.wav", "");
  ResourceRecord* r = Resource_Get("data/audio/empty.wav");
  // An empty file still gives a record, unlike a missing one, so a non-null result does not
  // promise any data.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Resource_GetSize(r), 0u);
  EXPECT_EQ(r->refCount, 1u);
  EXPECT_EQ(Resource_Release(r), 1);
}

TEST_F(ResourceTest, AlignmentAndUserSlot) {
  Write("data/audio/a.bin", std::string(100, '\x5A'));
  ResourceRecord* r = Resource_GetAligned("data/audio/a.bin", 64);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Resource_GetData(r)) % 64, 0u);
  int marker = 0;
  EXPECT_EQ(Resource_SetUserData(r, &marker), 1);
  // A plain request finds the record loaded with 64-byte alignment and shares it, user slot
  // included.
  ResourceRecord* shared = Resource_Get("data/audio/A.BIN");
  EXPECT_EQ(Resource_GetUserData(shared), &marker);
  EXPECT_EQ(Resource_Release(shared), 0);
  EXPECT_EQ(Resource_Release(r), 1);
}

TEST_F(ResourceTest, OverlongNameFailsInsteadOfHashingStaleBuffer) {
  Write("data/audio/x.wav", "abc");
  ResourceRecord* loaded = Resource_Get("data/audio/x.wav");
  ASSERT_NE(loaded, nullptr);
  // The shared buffer now holds "data/audio/x.wav"; a refused name must not
  // find that record.
  std::string longest(511, 'a');
  std::string tooLong(512, 'a');
  std::string muchTooLong(4000, 'B');
  u32 hash = 0;
  // 511 characters and the terminator come to 512 bytes, the longest name accepted; one more
  // character is refused.
  EXPECT_EQ(Resource_HashName(longest.c_str(), &hash), 0);
  EXPECT_EQ(Resource_HashName(tooLong.c_str(), &hash), -1);
  EXPECT_EQ(Resource_Get(tooLong.c_str()), nullptr);
  EXPECT_EQ(Resource_Get(muchTooLong.c_str()), nullptr);
  EXPECT_EQ(Resource_Get(nullptr), nullptr);
  // A refused name that had matched the loaded record would have raised this count to 2.
  EXPECT_EQ(loaded->refCount, 1u);
  EXPECT_EQ(Resource_Release(loaded), 1);
}

// Two names whose normalised forms hash alike are one resource.
TEST_F(ResourceTest, NamesWithOneHashShareTheFirstFile) {
  const std::string a = "data/audio/one.wav";
  std::string twin = CrcTwin_Make(a, "data/audio/tw");
  ASSERT_FALSE(twin.empty());

  Write(a.c_str(), "first");
  ResourceRecord* r1 = Resource_Get(a.c_str());
  ASSERT_NE(r1, nullptr);
  // No file is written under the twin's name, so this succeeds only because the lookup compares
  // hashes and finds the first record before any file is opened.
  ResourceRecord* r2 = Resource_Get(twin.c_str());
  EXPECT_EQ(r2, r1);
  EXPECT_EQ(Bytes(r2), "first");
  EXPECT_EQ(Resource_Release(r2), 0);
  EXPECT_EQ(Resource_Release(r1), 1);
}

}  // namespace
