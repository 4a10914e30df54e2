/*
 * Checks the save file: windows of bytes are written into and read from one enciphered file for
 * each user id. A write merges its window into the old contents and replaces the file through a
 * temporary one, so a failure leaves the old save readable. Save_Write and Save_Read return 1 for
 * success and 0 for failure, and Save_GetLastResult repeats the latest result. Several tests
 * decipher the file themselves, so that a mistake shared by writing and reading would still show.
 */
#include <string>
#include <vector>

#include "source/os/common/rc4.h"
#include "source/os/linux/file.h"
#include "source/os/linux/savefile.h"
#include "steam/steam.h"
#include "tests/unit/files/temp_home.h"

class SaveFile : public TempHome {
 protected:
  std::string SavePath() const {
    return UserFolder() + "/savedata/" + std::to_string(Steam_GetUserId()) + "/data_0.bin";
  }
  // The bytes rise by 7 and wrap at 256: seed 3 gives 3, 10, 17. Two different seeds differ at
  // every position, so old and new data cannot be confused.
  static std::vector<u8> Pattern(u32 n, u8 seed) {
    std::vector<u8> v(n);
    for (u32 i = 0; i < n; ++i) v[i] = static_cast<u8>(seed + i * 7);
    return v;
  }
  // The file deciphered with the key the user's id gives.
  std::vector<u8> PlainOnDisk() const {
    std::string raw = ReadText(SavePath());
    std::vector<u8> plain(raw.begin(), raw.end());
    // The key is put together by hand here, not by Save_FormatKey, to keep this check independent
    // of the code under test.
    std::string key = "\\";
    key += std::to_string(Steam_GetUserId());
    key += '\\';
    // RC4 is its own inverse, so the enciphering call also deciphers. The key stream starts at the
    // file's first byte, so the file has to be run through from its start.
    Rc4_Crypt(plain.data(), plain.data(), static_cast<u32>(plain.size()), key.data(), static_cast<u32>(key.size()));
    return plain;
  }
  std::vector<u8> ReadBack(u32 offset, u32 size) {
    std::vector<u8> v(size, 0xEE);
    EXPECT_EQ(Save_Read(v.data(), offset, size), 1u);
    return v;
  }
};

TEST(SaveKey, IsTheIdFolderTextWithBackslashes) {
  char key[32];
  // Seventeen digits and two backslashes make 19; the terminator is not counted. The largest id
  // needs 22 characters, so 8 bytes are refused with 0.
  EXPECT_EQ(Save_FormatKey(76561197960265729ull, key, sizeof key), 19u);
  EXPECT_STREQ(key, "\\76561197960265729\\");
  EXPECT_EQ(Save_FormatKey(0, key, sizeof key), 3u);
  EXPECT_STREQ(key, "\\0\\");
  EXPECT_EQ(Save_FormatKey(18446744073709551615ull, key, 8), 0u) << "does not fit";
}

TEST_F(SaveFile, FirstWriteCreatesFoldersAndEnciphersUnderTheUserKey) {
  std::vector<u8> image = Pattern(5132, 3);
  ASSERT_EQ(Save_Write(image.data(), 0, 5132), 1u);
  EXPECT_EQ(Save_GetLastResult(), 1u);
  std::string raw = ReadText(SavePath());
  ASSERT_EQ(raw.size(), 5132u);
  EXPECT_NE(std::vector<u8>(raw.begin(), raw.end()), image) << "stored enciphered";
  EXPECT_EQ(PlainOnDisk(), image);
  EXPECT_EQ(ReadBack(0, 5132), image);
  // A read from the middle must use the key stream from position 100, not from its start.
  EXPECT_EQ(ReadBack(100, 10), std::vector<u8>(image.begin() + 100, image.begin() + 110));
}

TEST_F(SaveFile, WindowsMergeIntoTheOldContents) {
  struct Step { u32 offset; u32 size; u8 seed; } steps[] = {
      {0, 50, 1},     // a 50-byte file
      {100, 10, 2},   // past its end: zeros between
      {20, 5, 3},     // inside: everything else kept
      {0, 0, 0},      // an empty window changes nothing
  };
  std::vector<u8> expect;
  for (const Step& s : steps) {
    std::vector<u8> data = Pattern(s.size, s.seed);
    ASSERT_EQ(Save_Write(data.data(), s.offset, s.size), 1u) << s.offset;
    // Models the merge: the file grows to the window's end, 50 and then 110 bytes, and never
    // shrinks. The gap holds zeros in the plain contents, not in the stored bytes.
    if (expect.size() < s.offset + s.size) expect.resize(s.offset + s.size, 0);
    std::copy(data.begin(), data.end(), expect.begin() + s.offset);
    EXPECT_EQ(PlainOnDisk(), expect) << "after the window at " << s.offset;
  }
  ASSERT_EQ(expect.size(), 110u);
  EXPECT_EQ(std::vector<u8>(expect.begin() + 50, expect.begin() + 100), std::vector<u8>(50, 0));
}

TEST_F(SaveFile, ReadsThatCannotBeServedLeaveTheDestination) {
  std::vector<u8> dest(5132, 0xAB);
  EXPECT_EQ(Save_Read(dest.data(), 0, 5132), 0u) << "no file";
  std::vector<u8> small = Pattern(5000, 9);
  ASSERT_EQ(Save_Write(small.data(), 0, 5000), 1u);
  // With 5000 bytes on disk, 4999 + 2 ends one too far, and 5001 is outside even for an empty
  // read. The last two sums wrap in 32 bits, to 0x10 and 0, and would look valid if added that
  // way.
  struct Case { u32 offset; u32 size; } cases[] = {
      {0, 5132}, {4999, 2}, {5001, 0}, {0xFFFFFFF0u, 0x20}, {1, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Save_Read(dest.data(), c.offset, c.size), 0u) << c.offset << "+" << c.size;
    EXPECT_EQ(Save_GetLastResult(), 0u);
  }
  EXPECT_EQ(dest, std::vector<u8>(5132, 0xAB));
  EXPECT_EQ(Save_Read(dest.data(), 4990, 10), 1u) << "the last bytes are there";
}

TEST_F(SaveFile, FailedWritesLeaveTheOldSaveReadable) {
  std::vector<u8> old = Pattern(200, 5);
  ASSERT_EQ(Save_Write(old.data(), 0, 200), 1u);
  std::vector<u8> fresh = Pattern(300, 77);
  // The order matters: the interrupted write leaves its temporary file, which the third case has
  // to remove before it can put a folder in its place.
  struct Case { const char* what; u32 fault; bool blockTemp; } cases[] = {
      {"a write that fails", FILE_FAULT_WRITE, false},
      {"stopped after the temporary file", FILE_FAULT_BEFORE_RENAME, false},
      {"temporary file cannot be made", FILE_FAULT_NONE, true},
  };
  for (const Case& c : cases) {
    if (c.blockTemp) {
      unlink((SavePath() + ".tmp").c_str());  // what the interrupted write left
      // A folder under the temporary file's name keeps that file from being opened for writing.
      ASSERT_EQ(mkdir((SavePath() + ".tmp").c_str(), 0755), 0);
    }
    File_SetWriteFault(c.fault);
    EXPECT_EQ(Save_Write(fresh.data(), 0, 300), 0u) << c.what;
    EXPECT_EQ(Save_GetLastResult(), 0u) << c.what;
    EXPECT_EQ(ReadBack(0, 200), old) << c.what;
    EXPECT_EQ(PlainOnDisk(), old) << c.what;
    // The folder has to go, or the normal write below would fail too.
    if (c.blockTemp) rmdir((SavePath() + ".tmp").c_str());
  }
  // After the interruptions a normal write goes through.
  ASSERT_EQ(Save_Write(fresh.data(), 0, 300), 1u);
  EXPECT_EQ(ReadBack(0, 300), fresh);
  EXPECT_FALSE(Exists(SavePath() + ".tmp"));
}

TEST_F(SaveFile, WindowsBeyondTheLimitAreRefused) {
  u8 byte = 1;
  struct Case { u32 offset; u32 size; } cases[] = {
      {0xFFFFFFFFu, 1},  // wraps in 32 bits
      {0xFFFFFFF0u, 0x20},
      {SAVE_MAX_BYTES, 1},
  };
  // Only one byte stands behind the pointer, so the refusal has to come before any data is read.
  for (const Case& c : cases) EXPECT_EQ(Save_Write(&byte, c.offset, c.size), 0u) << c.offset;
  EXPECT_FALSE(Exists(SavePath()));
}

TEST_F(SaveFile, AnAbsurdlyLongFileIsNeverReadWhole) {
  std::vector<u8> old = Pattern(64, 5);
  ASSERT_EQ(Save_Write(old.data(), 0, 64), 1u);
  // truncate lengthens the file with zeros and leaves the first 64 enciphered bytes as they were,
  // so they still decipher.
  ASSERT_EQ(truncate(SavePath().c_str(), static_cast<off_t>(SAVE_MAX_BYTES) * 64), 0);
  EXPECT_EQ(ReadBack(0, 64), old) << "a read takes only what it needs";
  u8 byte = 1;
  // Even a one-byte write merges into the full old contents, so the length limit applies to the
  // file and not just to the window.
  EXPECT_EQ(Save_Write(&byte, 0, 1), 0u) << "a write would need the whole file";
  EXPECT_EQ(ReadBack(0, 64), old);
}

TEST_F(SaveFile, NoUserFolderFailsBothWays) {
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  u8 data[4] = {1, 2, 3, 4};
  EXPECT_EQ(Save_Write(data, 0, 4), 0u);
  EXPECT_EQ(Save_Read(data, 0, 4), 0u);
  // The failed read must not touch the caller's data.
  EXPECT_EQ(data[0], 1);
}
